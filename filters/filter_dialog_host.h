#pragma once
// What the filter dialog model asks of its window. The window attaches
// itself as the host; without one the model runs headless (the filter
// runner, tests), and FilterRunDialog returns at once.

#include <cstdint>
#include <string>

#include "filters/slider_row_group.h"

class GlyphSource;

// Exit codes of the modal loop.
constexpr int32_t kDialogOk = 1;
constexpr int32_t kDialogCancel = 2;

class FilterDialogHost {
public:
    virtual ~FilterDialogHost() = default;
    // Creates the window once, hidden and disabled; false when it cannot.
    virtual bool CreateHidden() = 0;
    // The controls of slider row row (0..15), or nullptr for a row without.
    virtual SliderRowView* RowView(int32_t row) = 0;
    // The model has assigned its control queue and values: the view shows
    // the list, check boxes and combo boxes as the model now holds them.
    virtual void ControlsLaidOut() = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // Disables the main window, shows the dialog and runs its modal loop,
    // then hides it and enables the main window again; kDialogOk or
    // kDialogCancel. Every change the user makes is written into the model
    // before anything reads it.
    virtual int32_t RunModalLoop() = 0;
    // The device the glyph builder borrows, or nullptr for the screen's.
    virtual GlyphSource* PreviewGlyphSource() { return nullptr; }
    // Whether Ctrl is held down: previews wait for its release.
    virtual bool CtrlHeld() { return false; }
    // The model's preview picture or visibility changed: repaint it.
    virtual void PreviewChanged() {}
    // The wait cursor, on around previews and Apply.
    virtual void BeginWait() {}
    virtual void EndWait() {}
    // A message for pane 0 of the main window's status bar.
    virtual void ShowStatus(const std::string& text) {}
};
