#pragma once
// Helpers for the tests of the stages that draw white lines on black.

#include "tests/stages/colour/colour_stage_harness.h"

inline DibPtr BlackImage(int32_t w, int32_t h) {
    return MakeImage(w, h, 24, [](int32_t, int32_t) { return Rgb(0, 0, 0); });
}

inline int32_t WhiteCount(PackedDib* image) {
    int32_t count = 0;
    for (const DibPixel& p : AllPixels(image)) count += (p.red == 255 && p.green == 255 && p.blue == 255) ? 1 : 0;
    return count;
}
