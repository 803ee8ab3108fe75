#pragma once
// A modal showing that ends with the dialog on the screen, as the toolkit,
// GTK and the X server each see it.
//
// The toolkit marks a top-level window shown whenever GTK reports that the
// window manager mapped it, also when the report comes after the window was
// hidden again: a showing that a key typed ahead of it ends before the
// window manager has put the window up leaves the window hidden, and the
// toolkit holding it shown. The next Show then does nothing, and the modal
// loop runs on a window that nobody can see or reach.

class wxDialog;

// ShowModal, with the toolkit's record put right first so that the showing
// shows the window. While the dialog's loop runs the window is looked at
// until it is shown for the toolkit, visible and mapped for GTK, and
// viewable on the X server, and shown again where it is not.
int ShowModalOnScreen(wxDialog& dialog);
