#pragma once
// The palette dialog: the colour table of a paletted image as a 16 x 16
// grid, the RGB and HSB read-outs of the entry under the pointer, entries
// edited with the colour dialog, and the table exported as text from the
// grid's context menu. Esc and the close box close it.

#include <functional>

#include <wx/dialog.h>
#include <wx/panel.h>

#include "app/palette_model.h"

constexpr int kIdcPaletteGrid = 1051;
constexpr int kIdcPaletteRed = 1090;
constexpr int kIdcPaletteGreen = 1091;
constexpr int kIdcPaletteBlue = 1092;
constexpr int kIdcPaletteHue = 1093;
constexpr int kIdcPaletteSaturation = 1094;
constexpr int kIdcPaletteBrightness = 1095;
constexpr int kIdcPaletteIndex = 1096;

// The owner-drawn grid.
class CPaletteButton : public wxPanel {
public:
    struct HoveredEntry {
        int32_t red = 0, green = 0, blue = 0, index = 0;
    };

    CPaletteButton(wxWindow* parent, const LogicalPalette& palette, std::function<void()> onHover);

    // The pointer at (x, y) of the grid: the cell becomes current and the
    // hovered entry is reported.
    void PointAt(int32_t x, int32_t y);
    // The entry at (x, y) edited through the colour dialog.
    void EditAt(int32_t x, int32_t y);
    // Writes the palette as text in layout to a file the user names.
    void Export(PaletteTextLayout layout);

    const LogicalPalette& Palette() const { return palette_; }
    bool Changed() const { return changed_; }
    int32_t CurrentIndex() const { return currentIndex_; }
    const HoveredEntry& Hovered() const { return hovered_; }

private:
    void Paint();
    void ShowExportMenu();

    LogicalPalette palette_;
    bool changed_ = false;
    int32_t currentIndex_ = -1;
    HoveredEntry hovered_;
    std::function<void()> onHover_;
};

class CPaletteDialog : public wxDialog {
public:
    CPaletteDialog(wxWindow* parent, const LogicalPalette& palette);
    CPaletteButton& Grid() { return *grid_; }

private:
    void ShowHovered();
    CPaletteButton* grid_;
};

// Runs the dialog over image's colour table. Returns a copy of image with
// the edited table (caller owns), or nullptr when nothing was changed or the
// image has no colour table; std::bad_alloc when the copy cannot be had.
PackedDib* RunPaletteDialog(wxWindow* parent, PackedDib* image);
