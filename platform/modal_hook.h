#pragma once
// Every modal dialog of the program runs through RunModal, so tests can
// drive a dialog's own controls and end it in place of a user; the file,
// colour, message and text-entry dialogs run through Dialogs(). Both mark
// the dialog open while it runs.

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

// Marks a modal dialog or a question as open while it lives.
class ModalDialogScope {
public:
    ModalDialogScope();
    ~ModalDialogScope();
    ModalDialogScope(const ModalDialogScope&) = delete;
    ModalDialogScope& operator=(const ModalDialogScope&) = delete;
};

// Whether the window thread is inside a modal dialog or a question of the
// program's, or inside a nested event loop (a toolkit dialog's own, or the
// main loop yielding for work under way). What the event loop hands out
// then runs inside that dialog or work, not after it.
bool InsideModalWork();
