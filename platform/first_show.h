#pragma once
// The first show of a top-level window without the toolkit's wait for the
// window manager's frame extents.

#include <wx/toplevel.h>

// Makes the window's first Show map it at once. Left to itself, wxGTK holds
// the first show until the window manager reports its decorations and then
// maps the window with a stand-in allocation two pixels wide; every bar and
// control inside is laid out in those two pixels once, and GTK complains
// about each one given less than its minimum. Call before the first Show.
void ShowWithoutWaitingForDecorations(wxTopLevelWindow& window);
