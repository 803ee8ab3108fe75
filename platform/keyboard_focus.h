#pragma once
// Where the keyboard focus is, as GTK keeps it.
//
// GTK gives the focus to nothing when it hides the window that has it, and
// when it disables a window the focus is in (a dialog that disables its
// parent while it runs). In a top-level window left so, only the menu bar's
// own shortcuts still work: neither the window's accelerator table nor any
// pane sees a key. Code that hides a window asks first whether the focus is
// inside, and then hands it on; a dialog hands it back when it closes (see
// ModalDialogScope).

class wxWindow;

// True when the focus of window's top-level window is window or inside it.
// The toolkit's own record can be out of date: it does not see GTK take the
// focus from a control built of several widgets (a drop-down list).
bool HoldsKeyboardFocus(const wxWindow& window);

// The innermost window of top-level window top (top itself included) that
// holds top's focus; nullptr when GTK gives top's focus to nothing.
wxWindow* KeyboardFocusIn(wxWindow& top);

// Makes window the focus of its top-level window, as SetFocus does, also
// while that top-level window is not the active one. There the toolkit's
// SetFocus would note window as its pending focus, which FindFocus reports
// until the next focus-in, while the keys still go to the active window;
// GTK's own call only sets the window's focus, and the toolkit learns of
// it when the window is activated.
void GiveKeyboardFocus(wxWindow& window);
