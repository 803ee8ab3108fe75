#pragma once
// The brush window: the tip library, the colour picker with its hue strip,
// the ten colour slots with hue, saturation and brightness controls, the
// stamp spacing and random placement, all over the frame's brush model. A
// tool window with a caption and no close box; Enter and Esc leave it open.

#include <functional>

#include <wx/dialog.h>

class BrushModel;
class CYemDoc;
class wxCheckBox;
class wxListCtrl;
class wxPanel;
class wxSlider;
class wxTextCtrl;

constexpr int kIdcBrushSlots = 1222;
constexpr int kIdcBrushPicker = 1223;
constexpr int kIdcBrushHue = 1226;
constexpr int kIdcBrushSaturation = 1227;
constexpr int kIdcBrushBrightness = 1185;
constexpr int kIdcBrushHueEdit = 1228;
constexpr int kIdcBrushSaturationEdit = 1229;
constexpr int kIdcBrushBrightnessEdit = 1158;
constexpr int kIdcBrushTips = 1238;
constexpr int kIdcBrushRandom = 1239;
constexpr int kIdcBrushSpacing = 1241;

class CBrushDialog : public wxDialog {
public:
    // onColourChanged runs after each colour change (the frame redraws a
    // text preview with it).
    CBrushDialog(wxWindow* parent, BrushModel& brush, CYemDoc& doc, std::function<void()> onColourChanged);

    // colour (0x00BBGGRR) overrides the slots; -1 goes back to the current
    // slot's colour. The colour in use becomes the drawing colour.
    void SetColour(int32_t colour);
    // Clicks in the picker and the slot strip, relative to each control.
    void ClickPicker(int32_t x, int32_t y);
    void ClickSlots(int32_t x);
    // The list's tip index becomes the current tip.
    void ChooseTip(int32_t index);
    // Shows the current slot in the track bars and edits.
    void ShowSlot();

    wxPanel* Picker() const { return picker_; }
    wxPanel* Slots() const { return slots_; }
    wxListCtrl* Tips() const { return tips_; }

private:
    void FillTips();
    void PaintPicker();
    void PaintSlots();
    void OnTrackEnd();
    void OnEdit(int id);

    BrushModel& brush_;
    CYemDoc& doc_;
    std::function<void()> onColourChanged_;
    bool busy_ = true;
    wxListCtrl* tips_ = nullptr;
    wxPanel* picker_ = nullptr;
    wxPanel* slots_ = nullptr;
    wxCheckBox* random_ = nullptr;
    wxSlider* spacing_ = nullptr;
    wxSlider* hue_ = nullptr;
    wxSlider* saturation_ = nullptr;
    wxSlider* brightness_ = nullptr;
    wxTextCtrl* hueEdit_ = nullptr;
    wxTextCtrl* saturationEdit_ = nullptr;
    wxTextCtrl* brightnessEdit_ = nullptr;
};
