#pragma once
// The clipboard as the toolkit sees it: whether a window of this program
// owns it, the display it lives on, and a notice when its owner changes.
// The toolkit answers a read of its own clipboard at once, without the
// event loop; a read from another program has to go through X and may wait
// on that program.

#include <functional>
#include <string>

bool ClipboardOwnedHere();
// The name of the X display the toolkit's windows are on ("" without one),
// which a command-line option may have chosen over the environment's.
std::string ToolkitDisplayName();
// Calls changed on the window thread whenever a program, this one included,
// takes the clipboard, in place of any earlier function, for the life of the
// program; what changed throws is thrown again from a queued call, in the
// main loop's net. False where the display cannot tell: changed is then
// never called, and only asking again finds out.
bool WatchClipboardOwner(std::function<void()> changed);
