#pragma once
// The one-line text prompt: a caption, one edit box, OK and Cancel.

#include <string>

#include <wx/dialog.h>

class wxTextCtrl;

class CInputDialog : public wxDialog {
public:
    explicit CInputDialog(wxWindow* parent);
    // Either text may be empty. True exactly when the dialog ended with OK;
    // text then holds the edit's final text.
    bool Run(const std::string& caption, const std::string& initial);

    std::string text;

private:
    wxTextCtrl* edit_;
};
