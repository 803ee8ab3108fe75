#pragma once
// One slider row on screen: a label, a track bar, an edit box and a spin
// button, created in a dialog and added to a four-column sizer. It shows
// what a CSliderGroup writes and reports the user's changes to onNotify,
// which the owner forwards to the group.

#include <cstdint>
#include <functional>

#include "filters/slider_row_group.h"

class wxSizer;
class wxSlider;
class wxSpinButton;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// Codes a row reports besides the spin steps: the track bar while its thumb
// is dragged, and the end of a scroll (the thumb released, a keyboard or
// page step, a spin click), after which the owner may act on the new value.
constexpr int32_t kThumbTrackCode = 5;
constexpr int32_t kEndScrollCode = 8;

class SliderRowControls : public SliderRowView {
public:
    // ids: label, track bar, edit box, spin button.
    SliderRowControls(wxWindow* parent, wxSizer* sizer, int labelId, int trackId, int editId, int spinId);

    void SetLabel(const std::string& text) override;
    void SetTrackRange(int32_t maximum, int32_t page) override;
    void SetTrackPosition(int32_t position) override;
    int32_t TrackPosition() const override;
    void SetEditText(const std::string& text) override;
    std::string EditText() const override;
    void EnableControls(bool on) override;
    bool ControlsEnabled() const override;
    void SetDrawing(bool on, bool visible) override;

    std::function<void(SliderPart part, int32_t code)> onNotify;

    wxStaticText* Label() const { return label_; }
    wxSlider* TrackBar() const { return track_; }
    wxTextCtrl* Edit() const { return edit_; }
    wxSpinButton* Spin() const { return spin_; }

private:
    void Notify(SliderPart part, int32_t code);
    void OnSpin(wxSpinEvent& event, int32_t code);
    void OnTrackStep(int32_t code);

    wxStaticText* label_;
    wxSlider* track_;
    wxTextCtrl* edit_;
    wxSpinButton* spin_;
};
