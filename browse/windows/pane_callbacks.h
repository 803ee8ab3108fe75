#pragma once
// How the browsing panes reach the main frame and the document without
// depending on the frame's window class: the frame installs these.

#include <cstdint>
#include <functional>
#include <string>

#include "imagelib/packed_dib.h"

class wxWindow;

// The pane notification: the code and the sending pane.
using PaneNotifyFn = std::function<void(uint32_t code, wxWindow* sender)>;
// Hands an opened image and its path to the document, which takes the image
// (also on failure); true when the document took it as its current image.
// image is nullptr when the reader ran out of memory for it: the document
// tells the user so.
using DocumentOpenFn = std::function<bool(PackedDib* image, const std::string& path)>;
// True while the document holds an image.
using DocumentHasImageFn = std::function<bool()>;
