#pragma once
// Mirroring an image or a rectangle of it. Returns a new block, or nullptr on
// failure; the caller owns it and frees it with free(). The source is never
// changed.

#include <cstdint>

#include "imagelib/packed_dib.h"

// Plain copy of image (same format) with the rectangle (int32_t[4] left,
// top, right, bottom; clipped to the image, nullptr or empty for the whole
// image) mirrored top to bottom when vertical is nonzero, else left to
// right. Pixels outside the rectangle stay as they are.
PackedDib* DibFlip(PackedDib* image, const int32_t* rect, int32_t vertical);

// The same mirroring done on image itself, for a caller that keeps no copy
// of the original: afterwards image holds the bytes DibFlip(image, rect,
// vertical) would return. No new block is made. Returns 1, or 0 (image
// untouched) when it is not a valid block.
int32_t DibFlipInPlace(PackedDib* image, const int32_t* rect, int32_t vertical);
