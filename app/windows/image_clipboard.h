#pragma once
// The image clipboard shared with other programs: copy offers PNG (alpha
// kept) and BMP at once, each made only when a program asks for it; a paste
// takes BMP first, then PNG, decoded by the program's own readers. Whether
// the clipboard holds an image is remembered, set by a copy and asked again
// beside the window's event loop when another program takes the clipboard
// and when a menu opens; a question without an answer is asked again a
// little later. The window never waits on another program (the paste's own
// reading is in clipboard_paste.h).

#include <cstdint>
#include <span>
#include <string>

#include "imagelib/packed_dib.h"

class wxWindow;

// The clipboard formats a picture is taken from, the first preferred.
extern const char* const kClipboardPictureFormats[2];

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
// A picture from the bytes of one of kClipboardPictureFormats, read by the
// program's own hardened readers whoever wrote them (caller owns); nullptr
// when they hold none, or when its block cannot be had (errno is ENOMEM
// then). The bytes are read where they are, not copied. Safe on any thread.
PackedDib* DecodeClipboardPicture(const std::string& format, std::span<const uint8_t> bytes);
// The picture a window of this program put on the clipboard (caller owns),
// or nullptr: the toolkit answers its own clipboard at once.
PackedDib* ReadOwnClipboardPicture();
// The remembered answer, and asking the clipboard again: the answer arrives
// on the window thread a moment later.
bool ClipboardHasImage();
void RefreshClipboardHasImage();
// Whether the last question could not be asked (its thread did not start,
// its work failed, not even its job could be had), so that the remembered
// answer may be out of date; until one is answered.
bool ClipboardQuestionFailed();
// How many questions about the clipboard have been asked since the program
// started, and how many of them ended without an answer (or could not be
// asked).
struct ClipboardQuestionCounts {
    int32_t asked = 0;
    int32_t unanswered = 0;
};
ClipboardQuestionCounts ClipboardQuestions();
// Refreshes the answer when frame's menus open and when another program
// takes the clipboard (once a second where the display cannot tell of that),
// and leaves the clipboard's data to the system when frame goes.
void WatchClipboard(wxWindow& frame);
