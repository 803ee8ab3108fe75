/*
 * Checks the MotionBlur stage against values worked out in the test. At angle 0 the output must
 * match a vertical box mean over 2 * length + 1 rows, clipped to the image. At angle 90, rows that
 * are constant along x must come through unchanged. The second argument either blends the source
 * with that mean or sharpens away from it, and a length of zero or below must copy the input. The
 * last test queues stages without running them and reads engine->firstOrientation.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/stage_fixture.h"

namespace {

class MotionBlurStage : public StageTest {};

// Vertical box mean of 2 * length + 1 rows, over the rows present.
int32_t ColumnMean(int32_t x, int32_t y, int32_t length, int32_t height, uint8_t DibPixel::*channel) {
    double sum = 0.0;
    int32_t count = 0;
    // The bounds are clipped to rows 0 .. height - 1, so fewer rows count near the edges: with y =
    // 0, length 2 and height 9 only rows 0..2 are averaged and count is 3.
    for (int32_t k = std::max(y - length, 0); k <= std::min(y + length, height - 1); ++k) {
        sum += StagePatternPixel(x, k).*channel;
        ++count;
    }
    // The cast truncates the non-negative mean, matching integer division; callers still allow a
    // difference of one level.
    return static_cast<int32_t>(sum / count);
}

TEST_F(MotionBlurStage, AngleZeroIsAVerticalBoxMean) {
    DibPtr image = MakeStageImage(7, 9);
    // Length 2, amount -100 (the plain mean), angle 0.
    DibPtr out = RunStage(image.get(), "MotionBlur", {2, -100, 0, 0});
    ASSERT_NE(out, nullptr);
    for (int32_t y = 0; y < 9; ++y) {
        for (int32_t x = 0; x < 7; ++x) {
            const DibPixel p = PixelAt(out.get(), x, y);
            EXPECT_NEAR(p.red, ColumnMean(x, y, 2, 9, &DibPixel::red), 1) << x << "," << y;
            EXPECT_NEAR(p.blue, ColumnMean(x, y, 2, 9, &DibPixel::blue), 1) << x << "," << y;
        }
    }
}

TEST_F(MotionBlurStage, AngleNinetyAveragesAlongRowsOnColumns) {
    // Rows constant along x do not change under a horizontal motion.
    DibPtr image = MakeImageFrom(8, 6, 24, [](int32_t, int32_t y) {
        // Blue and red depend only on y, so any average taken along a row gives back the same
        // value.
        return DibPixel{static_cast<uint8_t>(y * 40), 7, static_cast<uint8_t>(255 - y * 30), 255, 0, 1};
    });
    DibPtr out = RunStage(image.get(), "MotionBlur", {3, -100, 90, 0});
    ASSERT_NE(out, nullptr);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            EXPECT_NEAR(PixelAt(out.get(), x, y).blue, y * 40, 1);
            EXPECT_NEAR(PixelAt(out.get(), x, y).red, 255 - y * 30, 1);
        }
    }
}

TEST_F(MotionBlurStage, AmountFormsAndNonPositiveLengths) {
    DibPtr image = MakeStageImage(6, 8);
    DibPtr mean = RunStage(image.get(), "MotionBlur", {2, -100, 0, 0});
    DibPtr half = RunStage(image.get(), "MotionBlur", {2, -50, 0, 0});
    DibPtr sharp = RunStage(image.get(), "MotionBlur", {2, 100, 0, 0});
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            const int32_t source = StagePatternPixel(x, y).green;
            const int32_t m = PixelAt(mean.get(), x, y).green;
            // Amount -50 weighs mean and source at 128 of 256 each: a mean of 100 and a source of
            // 60 give (12800 + 7680) >> 8 = 80.
            EXPECT_NEAR(PixelAt(half.get(), x, y).green, (m * 128 + source * 128) >> 8, 1);
            // Amount 100 moves the source away from the mean by their difference, clamped to
            // 0..255; the tolerance here is two levels.
            EXPECT_NEAR(PixelAt(sharp.get(), x, y).green, std::clamp(2 * source - m, 0, 255), 2);
        }
    }
    // A length of 0 or -4 at angle 30 must leave every pixel equal to the source pattern.
    for (int32_t length : {0, -4}) {
        DibPtr same = RunStage(image.get(), "MotionBlur", {length, -100, 30, 0});
        for (int32_t y = 0; y < 8; ++y) {
            for (int32_t x = 0; x < 6; ++x) EXPECT_TRUE(SameColour(PixelAt(same.get(), x, y), StagePatternPixel(x, y)));
        }
    }
}

TEST_F(MotionBlurStage, SteepAngleTurnsTheQueueToColumns) {
    Reset();
    Queue("MotionBlur", {4, -100, 90, 0});
    // With angle 90 the queue starts on columns (1); with angle 0 it stays on rows (0).
    EXPECT_EQ(engine->firstOrientation, 1);
    Reset();
    Queue("MotionBlur", {4, -100, 0, 0});
    EXPECT_EQ(engine->firstOrientation, 0);
    // A second stage in the queue would run on columns; a flat motion turns the queue.
    Reset();
    Queue("MotionBlur", {4, -100, 0, 0});
    Queue("MotionBlur", {4, -100, 10, 0});
    EXPECT_EQ(engine->firstOrientation, 1);
}

}  // namespace
