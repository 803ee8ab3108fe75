#pragma once
// Pictures and comparisons the inverse-mapped stage tests share.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "tests/support/stage_fixture.h"

// Colour steps per pixel of PositionImage.
constexpr int32_t kPositionRamp = 7;

// Red holds the column and green the row, times kPositionRamp: a bilinear
// sample of it tells where it was taken.
inline DibPtr PositionImage(int32_t width, int32_t height) {
    return MakeImageFrom(width, height, 24, [](int32_t x, int32_t y) {
        return DibPixel{90, static_cast<uint8_t>(y * kPositionRamp), static_cast<uint8_t>(x * kPositionRamp), 255, 0,
                        1};
    });
}

// A smooth picture, for mappings there and back.
inline DibPtr SmoothImage(int32_t width, int32_t height) {
    return MakeImageFrom(width, height, 24, [](int32_t x, int32_t y) {
        return DibPixel{static_cast<uint8_t>(128 + 100 * std::sin(x * 0.2)), static_cast<uint8_t>(4 * y + 10),
                        static_cast<uint8_t>(3 * x + y), 255, 0, 1};
    });
}

// Every colour of result within tolerance of the picture's.
inline void ExpectImageNear(PackedDib* picture, PackedDib* result, int32_t tolerance, const std::string& what) {
    DibInfo info;
    ASSERT_TRUE(DibGetInfo(picture, &info));
    ASSERT_NE(result, nullptr) << what;
    for (int32_t y = 0; y < info.height; ++y)
        for (int32_t x = 0; x < info.width; ++x)
            ASSERT_TRUE(NearColour(PixelAt(result, x, y), PixelAt(picture, x, y), tolerance))
                << what << " at " << x << "," << y;
}
