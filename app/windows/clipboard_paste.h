#pragma once
// Taking the clipboard's picture for Paste and the four joins. A picture
// this program put there arrives at once. Another program's is read and
// decoded on a thread of its own, beside the window's event loop, so that
// the window repaints and answers the user however slow the other program
// is: meanwhile the picture shows the wait cursor and the status row says
// that the program waits for the other one. Esc or the right button
// cancels the wait, and so does the user's next action (UserActs): a paste
// never outlives it. Only handing the finished picture to the document
// runs on the window thread, and only between the user's actions: a
// picture that arrives while a dialog or a question is open, or while a
// mouse action is under way, is given up. A paste that ends with nothing
// says why in the status row; one whose picture finds no memory, whether in
// the reading, the decoding or the document's taking of it, says that the
// picture is too large, and one whose thread cannot be started, or whose
// work otherwise runs short of memory, that memory ran short. The program
// goes on.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "imagelib/packed_dib.h"
#include "platform/clipboard_bytes.h"

class wxFrame;

// What the picture is for; it runs on the window thread, only for a paste
// that was neither cancelled nor replaced by a newer one. It may throw a
// want of memory (want_of_memory.h), having put back what it changed.
using ClipboardPictureUse = std::function<void(DibPtr picture)>;

// Starts taking the clipboard's picture for use, cancelling a paste that
// still waits. frame shows the wait and its outcome.
void PasteClipboardPicture(wxFrame& frame, ClipboardPictureUse use);
// Whether a paste waits for another program.
bool ClipboardPasteWaits();
// Ends a waiting paste with nothing changed; the status row says so.
void CancelClipboardPaste();
// Whether the other program's picture of a waiting paste has arrived and
// waits for the window thread to take it over.
bool ClipboardPasteAnswered();
// Cancels a waiting paste and every question about the clipboard, and waits
// for the threads that run them: for the window's closing.
void EndClipboardWork();

// Stand-ins for the memory the worker of another program's paste takes,
// so that tests can make it run out without using it up. resize grows the
// block the bytes are read into (nullptr: realloc); decode makes the
// picture of one format's bytes (nullptr: DecodeClipboardPicture), and one
// that runs out of memory returns nullptr with errno ENOMEM, as the
// decoders do. Set them while no paste waits.
using ClipboardPictureDecode = PackedDib* (*)(const std::string& format, std::span<const uint8_t> bytes);
void SetClipboardPasteStandIns(ClipboardBytes::Resize resize, ClipboardPictureDecode decode);
