#pragma once
// The image clipboard shared with other programs: copy offers PNG (alpha
// kept) and BMP, the BMP made at once and the PNG only when a program asks
// for it; paste takes BMP first, then PNG, decoded by the program's own
// readers. Whether the clipboard holds an image is remembered, set by a copy
// and asked again only when a menu opens and once a second.

#include <cstdint>

#include "imagelib/packed_dib.h"

class wxWindow;

// Puts image on the clipboard; false when it could not.
bool CopyImageToClipboard(PackedDib* image);
// How many PNG forms copies have made since the program started: a copy
// makes its PNG form only when a program asks for it, and then once.
int32_t ClipboardPngFormsMade();
// A new image from the clipboard (caller owns), or nullptr.
PackedDib* ReadClipboardImage();
// The remembered answer, and asking the clipboard again.
bool ClipboardHasImage();
void RefreshClipboardHasImage();
// Refreshes the answer when frame's menus open and once a second, and leaves
// the clipboard's data to the system when frame goes.
void WatchClipboard(wxWindow& frame);
