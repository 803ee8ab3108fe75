#pragma once
// The document's slide show and thumbnail cache commands in the main
// window: the slide show (command, tool bar, the panes' menu items and the
// list's Space key), creating and emptying the cache folder, and the
// router's gate that swallows every command while a show runs.

#include <cstdint>

class CMainFrame;
class CSlideShowWnd;
class wxWindow;

// Starts the slide show over the thumbnail list at item index (-1: play
// from the first item); focus gets the focus back when it ends. The show's
// object is made on first use and kept until the main window goes.
void StartSlideShow(wxWindow* focus, int32_t index);
// True when no show object exists or it is not showing.
bool IsSlideShowStopped();
// The show's object, or nullptr before the first show.
CSlideShowWnd* SlideShowWindow();

// Registers the commands with frame's router (ahead of the command table),
// its pane actions and its gate.
void RegisterSlideShowAndCacheCommands(CMainFrame& frame);
