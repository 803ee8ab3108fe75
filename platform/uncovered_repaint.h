#pragma once
// Long operations run inside the command that started them and dispatch
// nothing, so a window closed just before one (the filter dialog before its
// run) would stay painted over the main window until the end. This paints
// the main window at once, waiting (briefly, letting only paint and size
// events through) for the window system to take the closed window off the
// screen and report what it uncovered.

class wxRect;
class wxWindow;

// frame repaints where a window on screenRect, now hidden, covered it.
void RepaintUncoveredNow(wxWindow& frame, const wxRect& screenRect);
