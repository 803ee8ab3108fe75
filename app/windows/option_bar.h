#pragma once
// The tool-option bar: the eight tool buttons, then the current tool's
// option controls with 12-pixel gaps between groups. Controls are made on
// first use and afterwards only shown, hidden and moved, so they keep what
// they hold across tool changes.

#include <cstdint>
#include <map>
#include <string>

#include <wx/panel.h>

class CMainFrame;
class wxBitmapToggleButton;
class wxSizer;

class COptionBar : public wxPanel {
public:
    COptionBar(wxWindow* parent, CMainFrame& frame);

    // Lays out toolId's controls after the tool buttons.
    void Rebuild(int32_t toolId);
    // Presses the current tool's button and greys the push buttons by their
    // rules.
    void UpdateStates(int32_t toolId, bool committedHasCoverage);

    // The control of id (61206-61225), or nullptr before its first use.
    wxWindow* Control(int32_t id) const;
    // The text as "%d"; nothing without the control. Writing reports no change.
    void SetEditInt(int32_t id, int32_t value);
    // The text's leading number; 0 without the control.
    int32_t GetEditInt(int32_t id) const;
    std::string GetText(int32_t id) const;
    bool IsChecked(int32_t id) const;
    void SetChecked(int32_t id, bool checked);
    // The selected item of a list, -1 without one.
    int32_t GetSelection(int32_t id) const;

private:
    wxWindow* MakeControl(int32_t id);
    // Gives a control the larger of its listed width and what it needs.
    void FitControl(int32_t id);
    // Fits the controls of the current tool's layout and lays the bar out.
    void FitLayout();
    void OnControl(int32_t id);
    // The height of the row the tool buttons make.
    int ToolButtonHeight() const;

    CMainFrame& frame_;
    wxSizer* sizer_ = nullptr;
    std::map<int32_t, wxBitmapToggleButton*> toolButtons_;
    std::map<int32_t, wxWindow*> controls_;
    int32_t toolId_ = 0;
    // The current layout's controls were measured on screen and fit.
    bool layoutMeasured_ = false;
};

// The width a bar control needs to show its widest value whole: a number
// field's widest number (OptionWidestValue), or the toolkit's best width of
// a list, check box or button; 0 for the multi-line text and for a list the
// program fills at run time (the font names), which keep their listed widths.
int32_t OptionControlNeededWidth(wxWindow& control, int32_t id);
