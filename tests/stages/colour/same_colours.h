#pragma once
// Whole-image colour comparison for the colour stage tests.

#include <cstdint>

#include "tests/support/stage_fixture.h"

// True when blue, green and red agree at every pixel of the width x height
// area of both images.
inline bool SameColours(PackedDib* a, PackedDib* b, int32_t width, int32_t height) {
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (!SameColour(PixelAt(a, x, y), PixelAt(b, x, y))) return false;
        }
    }
    return true;
}
