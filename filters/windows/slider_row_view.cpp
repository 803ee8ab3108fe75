/*
 * Builds one slider row's four controls, adds them to the given sizer and turns their toolkit
 * events into (part, code) pairs for onNotify. A thumb drag is reported as kThumbTrackCode; the
 * release, each keyboard or page step and each spin click are reported as their code followed by
 * kEndScrollCode, so the owner acts on each as a finished scroll. User edits of the text arrive as
 * kEditChangedCode. The setters write the controls without sending a notice back, and the spin
 * button never keeps a value of its own.
 */
#include "filters/windows/slider_row_view.h"

#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/one_line_height.h"
#include "platform/text_convert.h"

namespace {
// A height of -1 lets the sizer choose it; only the widths are fixed.
const wxSize kTrackSize(160, -1);
const wxSize kEditSize(64, -1);
}  // namespace

SliderRowControls::SliderRowControls(wxWindow* parent, wxSizer* sizer, int labelId, int trackId, int editId,
                                     int spinId)
    : label_(new wxStaticText(parent, labelId, wxEmptyString)),
      track_(new wxSlider(parent, trackId, 0, 0, 1, wxDefaultPosition, kTrackSize, wxSL_HORIZONTAL)),
      edit_(new wxTextCtrl(parent, editId, wxEmptyString, wxDefaultPosition, kEditSize)),
      spin_(new wxSpinButton(parent, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL)) {
    KeepOneLineHeight(*edit_, kEditSize.GetWidth());
    // The spin button only reports steps; the group keeps the value.
    spin_->SetRange(-1000000, 1000000);
    // The same centring and 2-pixel border for all four; the track bar alone also expands.
    const wxSizerFlags centred = wxSizerFlags().CentreVertical().Border(wxALL, 2);
    sizer->Add(label_, centred);
    sizer->Add(track_, wxSizerFlags(centred).Expand());
    sizer->Add(edit_, centred);
    sizer->Add(spin_, centred);
    // The edit follows the thumb while it is dragged; the end of the drag and
    // every step then report the end of the scroll.
    track_->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { Notify(SliderPart::kTrackBar, kThumbTrackCode); });
    // The release repeats the drag code and then ends the scroll, so the owner sees the final
    // position with the end.
    track_->Bind(wxEVT_SCROLL_THUMBRELEASE, [this](wxScrollEvent&) { OnTrackStep(kThumbTrackCode); });
    // Scroll codes of the steps, as a scroll bar numbers them.
    track_->Bind(wxEVT_SCROLL_LINEUP, [this](wxScrollEvent&) { OnTrackStep(kSpinLineUp); });
    track_->Bind(wxEVT_SCROLL_LINEDOWN, [this](wxScrollEvent&) { OnTrackStep(kSpinLineDown); });
    track_->Bind(wxEVT_SCROLL_PAGEUP, [this](wxScrollEvent&) { OnTrackStep(2); });
    track_->Bind(wxEVT_SCROLL_PAGEDOWN, [this](wxScrollEvent&) { OnTrackStep(3); });
    track_->Bind(wxEVT_SCROLL_TOP, [this](wxScrollEvent&) { OnTrackStep(6); });
    track_->Bind(wxEVT_SCROLL_BOTTOM, [this](wxScrollEvent&) { OnTrackStep(7); });
    // SetEditText uses ChangeValue, which sends no wxEVT_TEXT, so only the user's edits reach this
    // handler.
    edit_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Notify(SliderPart::kEdit, kEditChangedCode); });
    spin_->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& event) { OnSpin(event, kSpinLineUp); });
    spin_->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& event) { OnSpin(event, kSpinLineDown); });
}

void SliderRowControls::Notify(SliderPart part, int32_t code) {
    // With no handler set, the event is dropped.
    if (onNotify) onNotify(part, code);
}

void SliderRowControls::OnTrackStep(int32_t code) {
    // For example, a page-down step reports (kTrackBar, 3) and then (kTrackBar, kEndScrollCode).
    Notify(SliderPart::kTrackBar, code);
    Notify(SliderPart::kTrackBar, kEndScrollCode);
}

void SliderRowControls::OnSpin(wxSpinEvent& event, int32_t code) {
    // The toolkit reports no end of a spin: each click ends one.
    Notify(SliderPart::kSpin, code);
    Notify(SliderPart::kSpin, kEndScrollCode);
    // The value goes back to 0 and the change is vetoed, so the button holds no value; the group
    // keeps it.
    spin_->SetValue(0);
    event.Veto();
}

void SliderRowControls::SetLabel(const std::string& text) { label_->SetLabel(ToWx(text)); }

void SliderRowControls::SetTrackRange(int32_t maximum, int32_t page) {
    // The range is at least 0..1 and the page at least 1: SetTrackRange(0, 0) gives range 0..1
    // with page 1.
    track_->SetRange(0, maximum > 0 ? maximum : 1);
    track_->SetPageSize(page > 0 ? page : 1);
}

void SliderRowControls::SetTrackPosition(int32_t position) { track_->SetValue(position); }

int32_t SliderRowControls::TrackPosition() const { return track_->GetValue(); }

void SliderRowControls::SetEditText(const std::string& text) { edit_->ChangeValue(ToWx(text)); }

std::string SliderRowControls::EditText() const { return FromWx(edit_->GetValue()); }

void SliderRowControls::EnableControls(bool on) {
    // All four controls are enabled or disabled together.
    for (wxWindow* control : {static_cast<wxWindow*>(label_), static_cast<wxWindow*>(track_),
                              static_cast<wxWindow*>(edit_), static_cast<wxWindow*>(spin_)}) {
        control->Enable(on);
    }
}

// The row's own state: the dialog itself is disabled while hidden.
bool SliderRowControls::ControlsEnabled() const { return track_->IsThisEnabled(); }

void SliderRowControls::SetDrawing(bool on, bool visible) {
    // With on false the call changes nothing; visibility only changes while drawing is on.
    if (!on) return;
    for (wxWindow* control : {static_cast<wxWindow*>(label_), static_cast<wxWindow*>(track_),
                              static_cast<wxWindow*>(edit_), static_cast<wxWindow*>(spin_)}) {
        control->Show(visible);
        control->Refresh();
    }
}
