/*
 * Tests the 8-point DCT helpers directly and the "DctDenoise" stage through the StageTest fixture.
 * The helper tests build the cosine table with BuildDctCosines and pass it to DctTransform8 or
 * DctTransformColumns8, where a last argument of 1 means forward and 0 means inverse. The stage
 * tests queue "DctDenoise" with a threshold and a display flag. They check three things: threshold
 * 0 keeps the picture up to truncation in the colour round trip, a huge threshold gives mid grey
 * only inside the run rectangle, and display mode shows coefficients.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "imagelib/numeric.h"
#include "stages/neighbourhood/dct_transform.h"
#include "tests/support/stage_fixture.h"

namespace {

class DctBlockDenoise : public StageTest {};

// Takes red, green, blue in that order and stores them in DibPixel's blue, green, red field order,
// with alpha 255 and the last two fields 0 and 1.
DibPixel Colour(int32_t red, int32_t green, int32_t blue) {
    return DibPixel{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red), 255, 0, 1};
}

TEST(DctTransform, ForwardThenInverseReturnsTheValuesAndAConstantHasOnlyADcTerm) {
    DctCosines cosines;
    BuildDctCosines(cosines);
    // Every other element, transformed in place.
    double values[16] = {};
    const double input[8] = {12.5, -3.0, 250.0, 0.0, 7.25, -128.0, 64.0, 1.0};
    for (int32_t i = 0; i < 8; ++i) values[2 * i] = input[i];
    // Forward (1) then inverse (0), both in place, must give back every input to within 1e-9.
    DctTransform8(cosines, values, values, 2, 1);
    DctTransform8(cosines, values, values, 2, 0);
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(values[2 * i], input[i], 1e-9) << i;
        EXPECT_EQ(values[2 * i + 1], 0.0);
    }
    const double flat[8] = {10, 10, 10, 10, 10, 10, 10, 10};
    double out[8];
    DctTransform8(cosines, out, flat, 1, 1);
    // The sum of eight 10s is 80, and the DC term is that sum times the scale 0.176776695, to
    // within a few units in the last place.
    EXPECT_DOUBLE_EQ(out[0], 80 * 0.176776695);
    for (int32_t k = 1; k < 8; ++k) EXPECT_NEAR(out[k], 0.0, 1e-12) << k;
}

TEST(DctTransform, ColumnsSideBySideGiveEachColumnsOwnTransform) {
    DctCosines cosines;
    BuildDctCosines(cosines);
    for (int32_t forward : {1, 0}) {
        double block[64];
        double single[64];
        // Both arrays get the same values, so the two routes can be compared with exact equality.
        for (int32_t i = 0; i < 64; ++i) block[i] = single[i] = (i * 37 % 61) * 1.37 - 40.0 + (i % 7) * 0.001;
        DctTransformColumns8(cosines, block, forward);
        // The block is row-major with stride 8, so column c starts at single + c.
        for (int32_t c = 0; c < 8; ++c) DctTransform8(cosines, single + c, single + c, 8, forward);
        // Exact equality: the column routine must produce the same doubles as eight separate
        // strided transforms.
        for (int32_t i = 0; i < 64; ++i) EXPECT_EQ(block[i], single[i]) << forward << " " << i;
    }
}

TEST_F(DctBlockDenoise, ThresholdZeroKeepsGreysAndSubsampledColours) {
    // Random greys: no chroma, so only the truncation can take one level off.
    DibPtr greys = MakeImageFrom(37, 21, 24, [](int32_t x, int32_t y) {
        // R = G = B gives levels 0 to 250; 37 x 21 leaves partial blocks at the right and bottom.
        const auto g = static_cast<uint8_t>((x * 7919 + y * 104729) % 251);
        return DibPixel{g, g, g, 255, 0, 1};
    });
    DibPtr out = RunStage(greys.get(), "DctDenoise", {0, 0});
    ASSERT_NE(out, nullptr);
    for (int32_t y = 0; y < 21; ++y) {
        for (int32_t x = 0; x < 37; ++x) {
            const int32_t want = PixelAt(greys.get(), x, y).green;
            const DibPixel got = PixelAt(out.get(), x, y);
            EXPECT_LE(std::abs(got.green - want), 1) << x << "," << y;
            EXPECT_LE(std::abs(got.red - want), 1) << x << "," << y;
            EXPECT_LE(std::abs(got.blue - want), 1) << x << "," << y;
        }
    }
    // One colour: the conversion back with its own constants.
    DibPtr flat = MakeImageFrom(16, 16, 24, [](int32_t, int32_t) { return Colour(200, 40, 90); });
    DibPtr back = RunStage(flat.get(), "DctDenoise", {0, 0});
    // Worked through: y = 93.54, cb = -1.944, cr = 75.935, giving red 200.0009 -> 200, green
    // 39.9989 -> 39, blue 90.0045 -> 90, so truncation costs green one level.
    const double y = 0.299 * 200 + 0.587 * 40 + 0.114 * 90;
    const double cb = 0.5 * 90 - 0.3316 * 40 - 0.1684 * 200;
    const double cr = 0.5 * 200 - 0.4187 * 40 - 0.0813 * 90;
    const DibPixel want = Colour(TruncToInt32(y + 1.402 * cr), TruncToInt32(y - 0.3441 * cb - 0.7139 * cr),
                                 TruncToInt32(y + 1.7718 * cb - 0.0012 * cr));
    // The two pixels lie in different 8 x 8 blocks.
    EXPECT_TRUE(SameColour(PixelAt(back.get(), 5, 9), want));
    EXPECT_TRUE(SameColour(PixelAt(back.get(), 15, 15), want));
}

TEST_F(DctBlockDenoise, AHugeThresholdGivesMidGreyOverPartialBlocksOnly) {
    DibPtr image = MakeStageImage(40, 30);
    // Left, top, right, bottom with exclusive right and bottom; 20 = 8 + 8 + 4 wide and 19 = 8 + 8
    // + 3 tall.
    const int32_t rect[4] = {3, 5, 23, 24};   // 20 x 19: partial blocks at the right and bottom
    Reset();
    Queue("DctDenoise", {100000, 0});
    DibPtr out = Run(image.get(), rect);
    ASSERT_NE(out, nullptr);
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            const bool inside = x >= rect[0] && x < rect[2] && y >= rect[1] && y < rect[3];
            // Every block inside the rectangle, partial ones included, decodes to 128 in each
            // channel, while pixels outside keep the stage pattern.
            const DibPixel want = inside ? Colour(128, 128, 128) : StagePatternPixel(x, y);
            EXPECT_TRUE(SameColour(PixelAt(out.get(), x, y), want)) << x << "," << y;
        }
    }
}

TEST_F(DctBlockDenoise, DisplayShowsLuminanceCoefficientsAndIgnoresTheThreshold) {
    Reset();
    Queue("DctDenoise", {500, 1});
    // Queuing the display mode stores the threshold argument as 0.
    EXPECT_EQ(engine->stages[0].args[0], 0);
    // A flat grey 138 has the DC term 2 x (138 - 128) in each quarter and nothing else.
    DibPtr flat = UniformGreyImage(16, 16, 138);
    DibPtr out = RunStage(flat.get(), "DctDenoise", {500, 1});
    ASSERT_NE(out, nullptr);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x) {
            const int32_t g = PixelAt(out.get(), x, y).green;
            // Only each block's top-left coefficient position shows a level, 160 within 1 here;
            // every other position is 0.
            if (x % 8 == 0 && y % 8 == 0) {
                EXPECT_NEAR(g, 160, 1) << x << "," << y;
            } else {
                EXPECT_EQ(g, 0) << x << "," << y;
            }
        }
    }
}

}  // namespace
