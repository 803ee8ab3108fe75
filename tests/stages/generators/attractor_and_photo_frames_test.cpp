/*
 * Tests the "StrangeAttractor" and "PhotoFrames" stages on grey or stage images. ChangedPixels
 * counts differing pixels and SameBlock compares whole results. The tests check that zero
 * coefficients plot a single point, that seeded runs repeat, that frame counts are clamped, and
 * what one frame looks like.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class AttractorTest : public StageTest {};

// Counts the positions in the w by h area where the two images differ by SameColour.
int32_t ChangedPixels(PackedDib* a, PackedDib* b, int32_t w, int32_t h) {
    int32_t n = 0;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) n += SameColour(PixelAt(a, x, y), PixelAt(b, x, y)) ? 0 : 1;
    }
    return n;
}

}  // namespace

TEST_F(AttractorTest, ZeroCoefficientsPlotTheFixedPointOverAndOver) {
    DibPtr image = UniformGreyImage(40, 30, 60);
    DibPtr result = RunStage(image.get(), "StrangeAttractor", {0, 100, 0, 0, 0, 0, 120, 100, 500, 0});
    ASSERT_NE(result, nullptr);
    // With all-zero coefficients every iteration lands on the same point, so exactly one pixel
    // changes.
    EXPECT_EQ(ChangedPixels(image.get(), result.get(), 40, 30), 1);
    // (-1, -1) at scale 30 / 4: 20 + trunc(-7.5 + 0) = 13 across, 15 - 7 = 8 down.
    const DibPixel p = PixelAt(result.get(), 13, 8);
    EXPECT_FALSE(SameColour(p, PixelAt(image.get(), 13, 8)));
    // Screened again and again with pure green.
    EXPECT_EQ(p.green, 255);
    // Screening with a zero channel leaves that channel as it was, so red keeps the grey 60 while
    // green saturates.
    EXPECT_EQ(p.red, 60);
}

TEST_F(AttractorTest, RandomCoefficientsRepeatForASeed) {
    DibPtr image = UniformGreyImage(48, 32, 20);
    DibPtr a = RunStage(image.get(), "StrangeAttractor", {1, 80, 0, 0, 0, 0, -1, 100, 500, 1}, SeededRun(113 * 2));
    DibPtr b = RunStage(image.get(), "StrangeAttractor", {1, 80, 0, 0, 0, 0, -1, 100, 500, 1}, SeededRun(113 * 2));
    DibPtr c = RunStage(image.get(), "StrangeAttractor", {1, 80, 0, 0, 0, 0, -1, 100, 500, 1}, SeededRun(113 * 3));
    // The same seed must reproduce the block exactly, while a different seed must change it.
    EXPECT_TRUE(SameBlock(a.get(), b.get()));
    EXPECT_FALSE(SameBlock(a.get(), c.get()));
    // More than one changed pixel shows the random coefficients do not collapse to a fixed point.
    EXPECT_GT(ChangedPixels(image.get(), a.get(), 48, 32), 1);
}

TEST_F(AttractorTest, PhotoFrameCountsAndSizes) {
    DibPtr image = MakeStageImage(41, 33);
    // A frame count of 0 and a size of 0 each return a copy identical to the input.
    for (const auto& args : {std::initializer_list<int32_t>{0, 50}, {6, 0}}) {
        DibPtr copied = RunStage(image.get(), "PhotoFrames", args);
        ASSERT_NE(copied, nullptr);
        EXPECT_TRUE(SameBlock(copied.get(), image.get())) << *args.begin();
    }
    DibPtr most = RunStage(image.get(), "PhotoFrames", {20, 40}, SeededRun(5));
    DibPtr more = RunStage(image.get(), "PhotoFrames", {500, 40}, SeededRun(5));
    // With the same seed, a count of 500 draws exactly what 20 draws, so the count is capped at or
    // below 20.
    EXPECT_TRUE(SameBlock(most.get(), more.get()));
    EXPECT_FALSE(SameBlock(most.get(), image.get()));
}

TEST_F(AttractorTest, OneFrameShowsThePhotoInsideAWhiteBorder) {
    DibPtr image = UniformGreyImage(61, 61, 100);
    DibPtr framed = RunStage(image.get(), "PhotoFrames", {1, 60}, SeededRun(56));  // a frame near the middle
    ASSERT_NE(framed, nullptr);
    int32_t white = 0;
    int32_t dark = 0;
    int32_t photo = 0;
    for (int32_t y = 0; y < 61; ++y) {
        for (int32_t x = 0; x < 61; ++x) {
            // The input is grey 100, so green alone separates the border (above 200), the shadow
            // (below 90) and untouched photo (exactly 100).
            const int32_t g = PixelAt(framed.get(), x, y).green;
            white += g > 200 ? 1 : 0;
            dark += g < 90 ? 1 : 0;
            photo += g == 100 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 40);
    EXPECT_GT(dark, 3);  // the shadow shows along two sides
    EXPECT_GT(photo, 100);
}
