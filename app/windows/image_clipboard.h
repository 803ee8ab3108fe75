#pragma once
// The image clipboard shared with other programs: copy offers PNG (alpha
// kept) and BMP at once, each made only when a program asks for it; paste
// takes BMP first, then PNG, decoded by the program's own readers. Whether
// the clipboard holds an image is remembered, set by a copy and asked again,
// without waiting for the answer, when a menu opens and once a second. The
// window waits on another program only to paste, and a paste gives up on a
// program that keeps silent.

#include <cstdint>

#include "imagelib/packed_dib.h"

class wxWindow;

// Puts image on the clipboard, which keeps it; false when it could not.
bool CopyImageToClipboard(DibPtr image);
// How many file forms of copies have been made since the program started,
// of each kind: a copy makes a form only when a program asks for it, and
// then once.
struct ClipboardFormCounts {
    int32_t bmp = 0;
    int32_t png = 0;
};
ClipboardFormCounts ClipboardFormsMade();
// A new image from the clipboard (caller owns), or nullptr.
PackedDib* ReadClipboardImage();
// The remembered answer, and asking the clipboard again: the answer arrives
// as an event.
bool ClipboardHasImage();
void RefreshClipboardHasImage();
// Refreshes the answer when frame's menus open and once a second, and leaves
// the clipboard's data to the system when frame goes.
void WatchClipboard(wxWindow& frame);
