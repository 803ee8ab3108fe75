/*
 * Shows a paletted image's colour table as a grid of kPaletteGridCells by kPaletteGridCells cells,
 * drawn on a panel that holds its own copy of the palette. Pointer motion makes the cell under it
 * current and fills the hovered entry, then calls onHover, which the dialog uses to write the RGB,
 * HSB and index read-outs. A left click edits an entry through the colour picker and marks the
 * copy changed. The context menu exports the table as text. RunPaletteDialog loads the table, runs
 * the dialog modally and builds an edited copy only if something changed.
 */
#include "app/windows/palette_dialog.h"

#include <cerrno>
#include <cstdio>

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/image_memory.h"
#include "app/save_path.h"
#include "platform/dialog_provider.h"
#include "platform/modal_hook.h"
#include "platform/text_convert.h"
#include "resources/app_strings.h"

namespace {

// Initial size only; cell bounds are computed from the current client size, so the grid follows
// any other size.
const wxSize kGridSize(256, 256);

// One read-out row: the id of the value text that ShowHovered writes to, and its label.
struct ReadOut {
    int id;
    const char* label;
};
constexpr ReadOut kRgbReadOuts[] = {{kIdcPaletteRed, "赤色"}, {kIdcPaletteGreen, "緑色"}, {kIdcPaletteBlue, "青色"}};
constexpr ReadOut kHsbReadOuts[] = {
    {kIdcPaletteHue, "色相"}, {kIdcPaletteSaturation, "彩度"}, {kIdcPaletteBrightness, "明度"}};

// Labels and values are parented to the static box. Each value text is right-aligned, 40 pixels
// wide and not auto-resized, so changing numbers do not relayout the dialog.
wxStaticBoxSizer* ReadOutGroup(wxWindow* parent, const char* caption, const ReadOut* rows, size_t count) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, ToWx(caption));
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 2));
    for (size_t i = 0; i < count; ++i) {
        grid->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, ToWx(rows[i].label)));
        grid->Add(new wxStaticText(group->GetStaticBox(), rows[i].id, "", wxDefaultPosition, wxSize(40, -1),
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE));
    }
    group->Add(grid, 0, wxALL, 4);
    return group;
}

}  // namespace

CPaletteButton::CPaletteButton(wxWindow* parent, const LogicalPalette& palette, std::function<void()> onHover)
    : wxPanel(parent, kIdcPaletteGrid, wxDefaultPosition, kGridSize), palette_(palette), onHover_(std::move(onHover)) {
    // wxAutoBufferedPaintDC in Paint needs the paint background style; without it the grid
    // flickers as it is erased.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& event) { PointAt(event.GetX(), event.GetY()); });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { EditAt(event.GetX(), event.GetY()); });
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { ShowExportMenu(); });
}

// Refreshes only when the pointer enters another cell, but reports the hovered entry on every
// motion.
void CPaletteButton::PointAt(int32_t x, int32_t y) {
    const wxSize size = GetClientSize();
    const int32_t index = PaletteCellAt(x, y, size.x, size.y);
    if (index != currentIndex_) {
        currentIndex_ = index;
        Refresh();
    }
    hovered_ = HoveredEntry{};
    // Cells past palette_.count, or a negative index, leave red, green and blue at 0.
    if (index >= 0 && index < palette_.count) {
        hovered_.red = palette_.entries[index].red;
        hovered_.green = palette_.entries[index].green;
        hovered_.blue = palette_.entries[index].blue;
    }
    // Keeps the low byte only: an index of -1 is reported as 255.
    hovered_.index = index & 0xFF;
    if (onHover_) onHover_();
}

void CPaletteButton::EditAt(int32_t x, int32_t y) {
    const wxSize size = GetClientSize();
    const int32_t index = PaletteCellAt(x, y, size.x, size.y);
    if (index < 0 || index >= palette_.count) return;
    PaletteEntry& entry = palette_.entries[index];
    // Packs red into the low byte, then green and blue; for example red 0x12, green 0x34, blue
    // 0x56 gives 0x563412.
    const uint32_t initial = entry.red | (entry.green << 8) | (uint32_t(entry.blue) << 16);
    const std::optional<uint32_t> chosen = Dialogs().PickColour(initial);
    // A cancelled picker, or the same 24-bit colour, leaves the entry and changed_ untouched.
    if (!chosen || (*chosen & 0xFFFFFF) == initial) return;
    entry.red = *chosen & 0xFF;
    entry.green = (*chosen >> 8) & 0xFF;
    entry.blue = (*chosen >> 16) & 0xFF;
    changed_ = true;
    Refresh();
}

void CPaletteButton::Export(PaletteTextLayout layout) {
    const std::optional<std::filesystem::path> chosen = Dialogs().SaveFile("", "ﾃｷｽﾄ文書|*.txt", "無題.txt");
    if (!chosen) return;
    const std::string path = PaletteExportPath(chosen->string());
    std::error_code error;
    // Checked with an error_code, so a failed check counts as no file and writes without asking;
    // any answer other than Yes abandons the export.
    if (std::filesystem::exists(path, error) &&
        Dialogs().ShowMessage(path + kOverwriteQuestion, "", MessageButtons::kYesNo) != MessageAnswer::kYes) {
        return;
    }
    // Cleared so the failure message reports the errno left by the write itself.
    errno = 0;
    if (!WriteTextFile(path, PaletteExportText(palette_, layout))) {
        Dialogs().ShowMessage(SaveFailedMessage(errno), "", MessageButtons::kOk);
    }
}

void CPaletteButton::ShowExportMenu() {
    wxMenu menu;
    // Items get ids wxID_HIGHEST+1 to +3, and the id minus that base is the layout, 0 to 2.
    for (int i = 0; i < 3; ++i) menu.Append(wxID_HIGHEST + 1 + i, ToWx(kPaletteExportMenu[i]));
    const int chosen = GetPopupMenuSelectionFromUser(menu, ScreenToClient(wxGetMousePosition()));
    // A dismissed menu returns an id outside this range, and nothing is exported.
    if (chosen >= wxID_HIGHEST + 1 && chosen <= wxID_HIGHEST + 3) {
        Export(static_cast<PaletteTextLayout>(chosen - wxID_HIGHEST - 1));
    }
}

void CPaletteButton::Paint() {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    // Every grid cell is drawn, including those past palette_.count.
    for (int32_t index = 0; index < kPaletteGridCells * kPaletteGridCells; ++index) {
        const PaletteCellBounds cell = PaletteCellRect(index, size.x, size.y);
        const int32_t width = cell.right - cell.left;
        const int32_t height = cell.bottom - cell.top;
        dc.SetPen(*wxTRANSPARENT_PEN);
        // The current cell's one-pixel frame is white; the others are black.
        dc.SetBrush(index == currentIndex_ ? *wxWHITE_BRUSH : *wxBLACK_BRUSH);
        dc.DrawRectangle(cell.left, cell.top, width, height);
        const wxColour inside = index < palette_.count
                                    ? wxColour(palette_.entries[index].red, palette_.entries[index].green,
                                               palette_.entries[index].blue)
                                    : wxColour(0x80, 0x80, 0x80);
        dc.SetBrush(wxBrush(inside));
        // Cells 2 pixels or less across show only their frame.
        if (width > 2 && height > 2) dc.DrawRectangle(cell.left + 1, cell.top + 1, width - 2, height - 2);
    }
}

// The read-outs stay blank until the pointer first moves over the grid.
CPaletteDialog::CPaletteDialog(wxWindow* parent, const LogicalPalette& palette)
    : wxDialog(parent, wxID_ANY, ToWx(" ﾊﾟﾚｯﾄ一覧表")) {
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    grid_ = new CPaletteButton(this, palette, [this] { ShowHovered(); });
    top->Add(grid_, 0, wxALL, 6);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(ReadOutGroup(this, "RGB", kRgbReadOuts, std::size(kRgbReadOuts)), 0, wxEXPAND | wxALL, 4);
    right->Add(ReadOutGroup(this, "HSB", kHsbReadOuts, std::size(kHsbReadOuts)), 0, wxEXPAND | wxALL, 4);
    auto* indexRow = new wxBoxSizer(wxHORIZONTAL);
    indexRow->Add(new wxStaticText(this, wxID_ANY, ToWx("番号")), 0, wxRIGHT, 8);
    indexRow->Add(new wxStaticText(this, kIdcPaletteIndex, "", wxDefaultPosition, wxSize(40, -1),
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE));
    right->Add(indexRow, 0, wxALL, 8);
    top->Add(right, 0, wxEXPAND);
    SetSizerAndFit(top);
    CloseOnEscape(*this);
}

void CPaletteDialog::ShowHovered() {
    const CPaletteButton::HoveredEntry& entry = grid_->Hovered();
    const HueSaturationBrightness hsb = RgbToHsb(entry.red, entry.green, entry.blue);
    const std::pair<int, int32_t> values[] = {
        {kIdcPaletteIndex, entry.index}, {kIdcPaletteRed, entry.red},     {kIdcPaletteGreen, entry.green},
        {kIdcPaletteBlue, entry.blue},   {kIdcPaletteHue, hsb.hue},       {kIdcPaletteSaturation, hsb.saturation},
        {kIdcPaletteBrightness, hsb.brightness}};
    for (const auto& [id, value] : values) {
        char text[16];
        // Formats each value as "%3d "; the read-outs are found by the ids they were created with.
        std::snprintf(text, sizeof text, "%3d ", static_cast<int>(value));
        if (wxWindow* window = FindWindow(id)) window->SetLabel(text);
    }
}

// Returns nullptr if the image has no colour table or no entry was changed.
PackedDib* RunPaletteDialog(wxWindow* parent, PackedDib* image) {
    LogicalPalette palette;
    if (!LoadPalette(image, &palette)) return nullptr;
    CPaletteDialog dialog(parent, palette);
    // How the dialog closes does not matter; any edit made is used.
    RunModal(dialog);
    if (!dialog.Grid().Changed()) return nullptr;
    return MakeImageOrThrow([&] { return PaletteEditedCopy(image, dialog.Grid().Palette()); });
}
