#pragma once
// Every modal dialog of the program runs through RunModal, so tests can
// drive a dialog's own controls and end it in place of a user; the file,
// colour, message and text-entry dialogs run through Dialogs(). Both mark
// the dialog open while it runs, and give the keyboard focus back when it
// closes.

#include <functional>
#include <vector>

#include <wx/weakref.h>
#include <wx/window.h>

class wxDialog;

// Works the dialog and returns the code it ends with (wxID_OK, wxID_CANCEL).
using ModalHook = std::function<int(wxDialog& dialog)>;

// ShowModal, kept on the screen (ShowModalOnScreen), or the hook when one
// is set.
int RunModal(wxDialog& dialog);
// nullptr goes back to ShowModal.
void SetModalHook(ModalHook hook);

// Esc closes the dialog as its close box does, also when it has no Cancel
// button for the toolkit's own Esc handling to press.
void CloseOnEscape(wxDialog& dialog);

// Marks a modal dialog or a question as open while it lives, and keeps the
// keyboard focus of every window the user may go back to. GTK gives a
// window's focus to nothing when a dialog disables it, the main window's
// also when the dialog was opened from one of its tool windows; at the end
// of the scope each window that lost its focus has it back where it was,
// or on the window's fallback when that window has gone or hides. A window
// still disabled when the scope ends is left to a scope round the
// disabling, which a dialog that disables its parent itself opens.
class ModalDialogScope {
public:
    ModalDialogScope();
    ~ModalDialogScope();
    ModalDialogScope(const ModalDialogScope&) = delete;
    ModalDialogScope& operator=(const ModalDialogScope&) = delete;

private:
    // A top-level window shown when the scope began, and its focus then.
    struct KeptFocus {
        wxWeakRef<wxWindow> topLevel;
        wxWeakRef<wxWindow> focus;
    };
    static void GiveFocusBack(const KeptFocus& kept);

    std::vector<KeptFocus> kept_;
};

// Window takes the keyboard focus of its top-level window after a dialog,
// when the window that had it before has gone or hides (the main window's
// editing view). Not owned; a window destroyed drops out by itself.
void SetFocusAfterDialogs(wxWindow& window);

// Whether the window thread is inside a modal dialog or a question of the
// program's, or inside a nested event loop (a toolkit dialog's own, or the
// main loop yielding for work under way). What the event loop hands out
// then runs inside that dialog or work, not after it.
bool InsideModalWork();
