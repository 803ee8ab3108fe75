#pragma once
// Short messages in pane 0 of the main window's status bar, shown at once:
// long operations dispatch nothing while they run, so the pane is redrawn
// and only paint and size events are let through, never user input.

#include <string>

class wxStatusBar;

// The main window's status bar, or nullptr.
wxStatusBar* FindMainStatusBar();
// Sets pane 0 of bar and redraws it now. Does nothing for nullptr.
void SetStatusPaneNow(wxStatusBar* bar, const std::string& utf8Text);
// "処理完了...." when done, else "処理が中断されました....".
void ShowDoneMessage(bool done);
