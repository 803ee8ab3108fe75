/*
 * Runs one dialog in resize or new-image mode. Run picks the starting size, and InitRows registers
 * both rows with group_ and sets the options for the mode. After the modal loop, Finish reads the
 * results. In new-image mode, Finish also stores the size, transparency and colour in
 * RememberedNewImage(), which outlives the dialog.
 */
#include "app/windows/resize_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "app/windows/two_slider_rows.h"
#include "filters/windows/slider_row_view.h"
#include "imagelib/numeric.h"
#include "platform/dialog_provider.h"
#include "platform/modal_hook.h"
#include "platform/text_convert.h"
#include "resources/app_strings.h"
#include "resources/dialog_ids.h"

// A function-local static made on first call; every dialog and mode shares it for the rest of the
// run.
NewImageMemory& RememberedNewImage() {
    static NewImageMemory memory;
    return memory;
}

CResizeDialog::CResizeDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxEmptyString) {
    // Row notifications go to group_, which gets its rows and ranges only when Run calls InitRows.
    wxFlexGridSizer* rowsSizer = MakeTwoSliderRows(
        this, rows_, [this](SliderRowControls* view, SliderPart part, int32_t code) {
            group_.OnControlNotify(view, part, code);
        });
    check_ = new wxCheckBox(this, kIdcSizeCheck, ToWx(kKeepProportionText));
    colourButton_ = new wxButton(this, kIdcSizeColour, ToWx(kChooseColourText));
    check_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnCheck(); });
    colourButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseColour(); });

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    options->Add(check_, wxSizerFlags().CentreVertical().Border(wxALL, 4));
    options->AddStretchSpacer();
    options->Add(colourButton_, wxSizerFlags().Border(wxALL, 4));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, ToWx(kOkText));
    ok->SetDefault();  // Enter in an edit box confirms
    buttons->Add(ok, wxSizerFlags().Border(wxALL, 4));
    buttons->Add(new wxButton(this, wxID_CANCEL, ToWx(kCancelText)), wxSizerFlags().Border(wxALL, 4));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(rowsSizer, wxSizerFlags().Expand().Border(wxALL, 6));
    top->Add(options, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 6));
    top->Add(buttons, wxSizerFlags().Expand().Border(wxALL, 6));
    SetSizerAndFit(top);
}

CResizeDialog::~CResizeDialog() = default;

bool CResizeDialog::Run(int32_t startWidth, int32_t startHeight, const std::string& caption,
                        SizeDialogMode mode) {
    mode_ = mode;
    // Only when both are zero; a single zero is passed on as it is.
    if (startWidth == 0 && startHeight == 0) {
        startWidth = RememberedNewImage().width;
        startHeight = RememberedNewImage().height;
    }
    SetTitle(ToWx(caption));
    InitRows(startWidth, startHeight);
    // Needed again because InitRows shows or hides the colour button and relabels the check box,
    // which changes the dialog's size.
    Layout();
    Fit();
    const int result = RunModal(*this);
    // Called on Cancel too, so in new-image mode the remembered size and transparency change even
    // when cancelled.
    Finish();
    return result == wxID_OK;
}

void CResizeDialog::InitRows(int32_t startWidth, int32_t startHeight) {
    // Resetting first keeps a second Run from registering the rows twice.
    group_.Reset();
    group_.AddRow(rows_[0].get());
    group_.AddRow(rows_[1].get());
    // Only resize mode gives the rows the link word; in new-image mode they are set up unlinked.
    const uint32_t link = mode_ == SizeDialogMode::kResize ? kSizeLinkWord : 0;
    group_.SetupRow(kWidthLabel, kSizeMin, kSizeMax, startWidth, 1, link);
    group_.SetupRow(kHeightLabel, kSizeMin, kSizeMax, startHeight, 1, link);
    // Resize mode starts with the box checked, matching this mask; unchecking it sets the mask to
    // 0 in OnCheck.
    group_.SetLinkMask(kSizeLinkMask);
    if (mode_ == SizeDialogMode::kResize) {
        colourButton_->Hide();
        check_->SetLabel(ToWx(kKeepProportionText));
        check_->SetValue(true);
    } else {
        colourButton_->Show();
        check_->SetLabel(ToWx(kTransparentText));
        check_->SetValue(RememberedNewImage().transparent != 0);
        // The colour button is greyed while transparency is remembered as on.
        colourButton_->Enable(RememberedNewImage().transparent == 0);
    }
}

void CResizeDialog::OnCheck() {
    if (mode_ == SizeDialogMode::kResize) {
        group_.SetLinkMask(check_->GetValue() ? kSizeLinkMask : 0);
    } else {
        colourButton_->Enable(!check_->GetValue());
    }
}

void CResizeDialog::OnChooseColour() {
    // The chosen colour is remembered at once, even if the dialog is then cancelled.
    if (const std::optional<uint32_t> chosen = Dialogs().PickColour(RememberedNewImage().colour)) {
        RememberedNewImage().colour = *chosen;
    }
}

void CResizeDialog::Finish() {
    // The group's values are truncated to whole pixels.
    width = TruncToInt32(group_.GetValue(0));
    height = TruncToInt32(group_.GetValue(1));
    // In resize mode, transparent and colour are not set here.
    if (mode_ != SizeDialogMode::kNewImage) return;
    NewImageMemory& memory = RememberedNewImage();
    memory.width = width;
    memory.height = height;
    transparent = check_->GetValue() ? 1 : 0;
    memory.transparent = transparent;
    // Taken from memory, where OnChooseColour wrote any colour picked during this run.
    colour = memory.colour;
}
