#pragma once
// Reading one pixel of a block in a test's checks.

#include <cstdint>

#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"

// Pixel (x, y) as DibReadPixels counts rows; all zero when image is not a
// block that reads.
inline DibPixel PixelAt(PackedDib* image, int32_t x, int32_t y) {
    DibInfo info{};
    DibPixel pixel{};
    if (DibGetInfo(image, &info) != 0) DibReadPixels(&info, x, y, DibRunWord(1, 1), kRunRect, &pixel);
    return pixel;
}
