/*
 * A reusable one-line prompt. The constructor lays out the edit box above an OK/Cancel row pushed
 * to the right. Each Run sets the caption and starting text, shows the dialog modally through
 * RunModal, and copies the edit's final text into the public text field.
 */
#include "app/windows/input_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "platform/modal_hook.h"
#include "platform/text_convert.h"
#include "resources/app_strings.h"
#include "resources/dialog_ids.h"

namespace {
// 240 pixels wide; the height of -1 leaves the edit at its default one-line height.
const wxSize kEditSize(240, -1);
}  // namespace

CInputDialog::CInputDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString),
      edit_(new wxTextCtrl(this, kIdcInputEdit, wxEmptyString, wxDefaultPosition, kEditSize)) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, ToWx(kOkText));
    ok->SetDefault();  // Enter in the edit box confirms
    buttons->Add(ok, wxSizerFlags().Border(wxALL, 4));
    buttons->Add(new wxButton(this, wxID_CANCEL, ToWx(kCancelText)), wxSizerFlags().Border(wxALL, 4));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(edit_, wxSizerFlags().Expand().Border(wxALL, 8));
    top->Add(buttons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 4));
    SetSizerAndFit(top);
}

bool CInputDialog::Run(const std::string& caption, const std::string& initial) {
    SetTitle(ToWx(caption));
    // ChangeValue, unlike SetValue, sends no text-changed event, so loading the starting text
    // looks like no edit.
    edit_->ChangeValue(ToWx(initial));
    const int result = RunModal(*this);
    // The text is taken also when the dialog is cancelled; callers ignore it then.
    text = FromWx(edit_->GetValue());
    return result == wxID_OK;
}
