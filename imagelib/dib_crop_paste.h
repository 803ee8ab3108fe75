#pragma once
// Cropping an image to a rectangle and pasting one image into another.
// Rectangles are int32_t[4]: left, top, right, bottom (right and bottom
// exclusive). Each function returns a new block, or nullptr on failure; the
// caller owns it and frees it with free(). Sources are never changed.

#include <cstdint>

#include "imagelib/packed_dib.h"

// Copy of image's rectangle, clipped to the image (nullptr, an empty
// rectangle or one covering the image gives a plain copy). Paletted images
// stay paletted with their colour table; 16-bit images give 24 bits.
PackedDib* DibCrop(PackedDib* image, const int32_t* rect);

// Copy of base (24 bits, or 32 when either image has more than 24) with
// pasted resized to rect and mixed over it by pasted's alpha; the higher
// alpha of the two is kept. A rect whose width or height is outside
// 1..kDibMaxSide (or nullptr) means the whole base image. Parts of the
// pasted image beyond base's edges are dropped.
PackedDib* DibPaste(PackedDib* base, PackedDib* pasted, const int32_t* rect);
