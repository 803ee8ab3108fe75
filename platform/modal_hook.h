#pragma once
// Every modal dialog of the program runs through RunModal, so tests can
// drive a dialog's own controls and end it in place of a user.

#include <functional>

class wxDialog;

// Works the dialog and returns the code it ends with (wxID_OK, wxID_CANCEL).
using ModalHook = std::function<int(wxDialog& dialog)>;

// ShowModal, or the hook when one is set.
int RunModal(wxDialog& dialog);
// nullptr goes back to ShowModal.
void SetModalHook(ModalHook hook);

// Esc closes the dialog as its close box does, also when it has no Cancel
// button for the toolkit's own Esc handling to press.
void CloseOnEscape(wxDialog& dialog);
