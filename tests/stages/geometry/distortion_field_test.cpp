/*
 * Tests DistortStage on position and pattern images. With strength 0 the field reduces to a fixed
 * resampling. Option bits in the first argument keep borders, the centre or opaque pixels in
 * place, or limit the distortion to one channel. Fixed seeds make the random field repeatable, and
 * the last test shows the field also depends on where the stage stands in the queue.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class DistortTest : public StageTest {};

}  // namespace

TEST_F(DistortTest, NoStrengthShrinksTowardTheTopLeftByTwelveBitPositions) {
    DibPtr image = PositionImage(27, 19);
    for (const int32_t shape : {0, 1, 2}) {
        DibPtr result = RunStage(image.get(), "DistortStage", {shape, 0}, SeededRun(113));
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 19; ++y) {
            for (int32_t x = 0; x < 27; ++x) {
                // Each place is first cut to a 12-bit fraction of the size and then scaled by size
                // - 1, so it lands short: x = 26 gives 26 * 4096 / 27 = 3944, and 3944 * 26 / 4096
                // = 25.04, not 26.
                const double sx = (x * 4096 / 27) * 26.0 / 4096.0;
                const double sy = (y * 4096 / 19) * 18.0 / 4096.0;
                const DibPixel p = PixelAt(result.get(), x, y);
                ASSERT_NEAR(p.red, sx * kPositionRamp, 1.0) << x << "," << y;
                ASSERT_NEAR(p.green, sy * kPositionRamp, 1.0) << x << "," << y;
            }
        }
    }
}

TEST_F(DistortTest, WeightsKeepBordersTheCentreAndOpaquePixels) {
    DibPtr image = MakeStageImage(33, 25, 32);
    DibPtr moved = RunStage(image.get(), "DistortStage", {0, 80}, SeededRun(226));
    ASSERT_NE(moved, nullptr);
    int32_t changed = 0;
    for (int32_t y = 0; y < 25; ++y)
        for (int32_t x = 0; x < 33; ++x) changed += !SameColour(PixelAt(moved.get(), x, y), PixelAt(image.get(), x, y));
    // At strength 80 more than 300 of the 825 pixels must change.
    EXPECT_GT(changed, 300);

    // Bit 29 keeps the top and bottom rows and the right column; the left column is not checked
    // here.
    DibPtr border = RunStage(image.get(), "DistortStage", {0x20000000, 80}, SeededRun(226));
    for (int32_t x = 0; x < 33; ++x) {
        EXPECT_TRUE(SameColour(PixelAt(border.get(), x, 0), PixelAt(image.get(), x, 0))) << x;
        EXPECT_TRUE(SameColour(PixelAt(border.get(), x, 24), PixelAt(image.get(), x, 24))) << x;
    }
    for (int32_t y = 0; y < 25; ++y) EXPECT_TRUE(SameColour(PixelAt(border.get(), 32, y), PixelAt(image.get(), 32, y)));

    // Bit 28 keeps the centre pixel (16, 12) of the 33 by 25 image.
    DibPtr centre = RunStage(image.get(), "DistortStage", {0x10000000, 80}, SeededRun(226));
    EXPECT_TRUE(SameColour(PixelAt(centre.get(), 16, 12), PixelAt(image.get(), 16, 12)));

    StageRunSettings opaque = SeededRun(226);
    DibPtr solid = MakeImageFrom(33, 25, 32, [](int32_t x, int32_t y) {
        DibPixel p = StagePatternPixel(x, y);
        p.alpha = 255;
        return p;
    });
    // Bit 24 keeps opaque pixels; every pixel of this image has alpha 255, so the whole block must
    // come back unchanged.
    DibPtr kept = RunStage(solid.get(), "DistortStage", {0x01000000, 80}, opaque);
    EXPECT_TRUE(SameBlock(kept.get(), solid.get()));
}

TEST_F(DistortTest, OneChannelOptionsTakeTheOthersBackFromTheInput) {
    DibPtr image = MakeStageImage(33, 25);
    DibPtr all = RunStage(image.get(), "DistortStage", {0, 80}, SeededRun(339));
    // Bit 26 distorts green only and bit 27 blue only. The other channels come from the input, and
    // the distorted channel matches the all-channel run under the same seed.
    DibPtr green = RunStage(image.get(), "DistortStage", {0x04000000, 80}, SeededRun(339));
    DibPtr blue = RunStage(image.get(), "DistortStage", {0x08000000, 80}, SeededRun(339));
    for (int32_t y = 0; y < 25; ++y) {
        for (int32_t x = 0; x < 33; ++x) {
            const DibPixel in = PixelAt(image.get(), x, y);
            const DibPixel a = PixelAt(all.get(), x, y);
            const DibPixel g = PixelAt(green.get(), x, y);
            const DibPixel b = PixelAt(blue.get(), x, y);
            ASSERT_TRUE(g.blue == in.blue && g.red == in.red && g.green == a.green) << x << "," << y;
            ASSERT_TRUE(b.green == in.green && b.red == in.red && b.blue == a.blue) << x << "," << y;
        }
    }
}

TEST_F(DistortTest, TwoStagesOfOneQueueDrawDifferentFields) {
    DibPtr image = MakeStageImage(33, 25);
    DibPtr alone = RunStage(image.get(), "DistortStage", {0, 80}, SeededRun(113));
    Reset(SeededRun(113));
    Queue("LoadLine", {});
    // Same seed, but the distort stage now stands second, behind LoadLine, and its field must
    // differ from the first run's.
    Queue("DistortStage", {0, 80});
    DibPtr second = Run(image.get());
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(SameBlock(alone.get(), second.get()));
    // The same stage at the same place draws the same field.
    Reset(SeededRun(113));
    Queue("DistortStage", {0, 80});
    DibPtr again = Run(image.get());
    EXPECT_TRUE(SameBlock(alone.get(), again.get()));
}
