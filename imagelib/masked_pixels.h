#pragma once
// Pixel rows whose channels sit under bit masks (a screen grab's layout) as
// a packed bitmap.

#include <cstdint>

#include "imagelib/packed_dib.h"

struct MaskedPixelRows {
    const uint8_t* data = nullptr;  // the top row first
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerLine = 0;
    int32_t bitsPerPixel = 0;  // 16, 24 or 32
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    bool mostSignificantFirst = false;  // byte order of each pixel
};

// A new bottom-up 24-bit block of the rows (caller owns), or nullptr when the
// layout is not one of the above, the size is outside 1..kDibMaxSide or the
// line length cannot hold a row.
PackedDib* DibFromMaskedPixels(const MaskedPixelRows& rows);
