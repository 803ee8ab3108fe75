#pragma once
// The add-margins dialog: four margins, equal or not, in a colour or
// transparent; its values are kept for the rest of the run (also on Cancel).

#include <memory>

#include <wx/dialog.h>

#include "app/margin_settings.h"
#include "filters/windows/slider_row_view.h"

class wxButton;
class wxCheckBox;

constexpr int kIdcMarginEqual = 1158;
constexpr int kIdcMarginTransparent = 1167;
constexpr int kIdcMarginColour = 1165;

class CMarginDialog : public wxDialog {
public:
    explicit CMarginDialog(wxWindow* parent);
    // Runs the dialog; true exactly when it ended with OK. The values are
    // read whatever the answer.
    bool DoModal();
    const MarginValues& Values() const { return values_; }

private:
    std::unique_ptr<SliderRowControls> views_[4];
    MarginRows rows_;
    MarginValues values_;
    uint32_t colour_;
    wxCheckBox* equal_;
    wxCheckBox* transparent_;
    wxButton* colourButton_;
};
