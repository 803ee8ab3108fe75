#pragma once
// The 16 x 16 pictures of the tool-bar buttons: the toolkit's stock art
// where one fits, else a small drawing of our own.

#include <cstdint>

#include <wx/bitmap.h>

constexpr int32_t kToolPictureSize = 16;

wxBitmap ToolBarPicture(int32_t commandId);
