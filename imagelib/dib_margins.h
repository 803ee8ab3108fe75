#pragma once
// Removing and adding margins around an image. Each function that makes an
// image returns a new block, or nullptr on failure; the caller owns it and
// frees it with free(). Sources are never changed.

#include <cstdint>

#include "imagelib/packed_dib.h"

// Threshold of the remove-margins command: rows and columns whose channels
// vary by less than this are margins.
constexpr int32_t kTrimThreshold = 64;
// Colour value of DibAddMargins that asks for transparent margins.
constexpr int32_t kMarginTransparent = -1;

// For a run of count records: the OR of all alpha bytes in bits 16..23 and,
// in bits 0..15, the largest of the red, green and blue ranges (maximum
// minus minimum).
uint32_t ColourRange(const DibPixel* run, int32_t count);

// Crop of the rectangle (int32_t[4], clipped; nullptr for the whole image)
// without its margin rows and columns at the four edges. A row or column is
// a margin while its channel range is below threshold; in 32-bit images
// while it is fully transparent. nullptr when nothing would remain.
PackedDib* DibTrimMargins(PackedDib* image, const int32_t* rect, int32_t threshold);

// image with left, top, right and bottom pixels added at its sides (none
// may be negative). colour is 0x00BBGGRR (red in the low byte) painted
// opaque, or kMarginTransparent for transparent black margins. The result
// is 32-bit for transparent margins or a source above 24 bits, else 24-bit.
// nullptr when a margin is negative or a side would exceed kDibMaxSide.
PackedDib* DibAddMargins(PackedDib* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                         int32_t colour);
