/*
 * Builds a dialog of four slider rows in a grid, a ratio-lock check box, a transparency check box
 * and a colour button, all starting from KeptMarginValues(). The rows are made first, and their
 * views are then handed to rows_ together. The ratio-lock box drives rows_.SetEqual, and the
 * transparency box enables or greys the colour button. DoModal runs the dialog and collects the
 * values through rows_.Close whatever the answer.
 */
#include "app/windows/margin_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "platform/dialog_provider.h"
#include "app/windows/two_slider_rows.h"
#include "platform/modal_hook.h"
#include "platform/text_convert.h"

namespace {

// Control ids for each row, passed to MakeGroupRow in row order; the row order is the order of the
// views given to rows_.Setup.
constexpr SliderRowIds kRowIds[4] = {{1187, 1183, 1156, 1185},
                               {1188, 1184, 1157, 1186},
                               {1189, 1190, 1159, 1191},
                               {1192, 1193, 1160, 1194}};

}  // namespace

CMarginDialog::CMarginDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx(" 余白追加")), colour_(KeptMarginValues().colour) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Four columns with gaps of 4 horizontally and 2 vertically; column 1 grows, so it takes any
    // extra width.
    auto* grid = new wxFlexGridSizer(4, wxSize(4, 2));
    grid->AddGrowableCol(1);
    // Non-owning pointers for Setup; views_ keeps ownership of the row controls.
    SliderRowView* views[4];
    for (int row = 0; row < 4; ++row) {
        views_[row] = MakeGroupRow(this, grid, kRowIds[row], rows_.Group());
        views[row] = views_[row].get();
    }
    top->Add(grid, 1, wxEXPAND | wxALL, 6);
    equal_ = new wxCheckBox(this, kIdcMarginEqual, ToWx("比率固定(&A)"));
    transparent_ = new wxCheckBox(this, kIdcMarginTransparent, ToWx("透過色(&O)"));
    colourButton_ = new wxButton(this, kIdcMarginColour, ToWx("色指定(&C)...."));
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    options->Add(equal_, 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    options->Add(transparent_, 0, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    options->Add(colourButton_, 0, wxALL, 4);
    top->Add(options, 0, wxALL, 2);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, ToWx("ｷｬﾝｾﾙ")), 0, wxALL, 4);
    top->Add(buttons, 0, wxEXPAND | wxALL, 4);
    SetSizerAndFit(top);

    // Runs only after every row view exists and the dialog is fitted.
    rows_.Setup(views);
    equal_->SetValue(KeptMarginValues().equal);
    transparent_->SetValue(KeptMarginValues().transparent);
    // With transparency kept checked, the colour button starts greyed.
    colourButton_->Enable(!transparent_->GetValue());
    equal_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { rows_.SetEqual(equal_->GetValue()); });
    transparent_->Bind(wxEVT_CHECKBOX,
                       [this](wxCommandEvent&) { colourButton_->Enable(!transparent_->GetValue()); });
    colourButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // A cancelled picker leaves colour_ as it was; a chosen colour is kept at once, so
        // cancelling the dialog afterwards does not undo it.
        if (const std::optional<uint32_t> chosen = Dialogs().PickColour(colour_)) {
            colour_ = *chosen;
            KeptMarginValues().colour = colour_;
        }
    });
}

bool CMarginDialog::DoModal() {
    const int answer = RunModal(*this);
    // Read on OK and Cancel alike; only the return value tells them apart.
    values_ = rows_.Close(colour_, equal_->GetValue(), transparent_->GetValue());
    return answer == wxID_OK;
}
