/*
 * Checks the HalftoneScreen stage on flat grey and patterned pictures. The cases are per-channel
 * cell averaging at angle zero, checker offsets, luma dots, two-way dots, and pass-through when
 * the engine refuses block runs. Grey and GreyImage build uniform opaque pictures so that every
 * expected value can be worked out by hand. Reset, Queue and Run chain several stage calls on one
 * image, while RunStage runs a single call.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class HalftoneTest : public StageTest {};

DibPixel Grey(int32_t g) {
    return DibPixel{static_cast<uint8_t>(g), static_cast<uint8_t>(g), static_cast<uint8_t>(g), 255, 0, 1};
}
DibPtr GreyImage(int32_t w, int32_t h, int32_t g) {
    return MakeImageFrom(w, h, 24, [&](int32_t, int32_t) { return Grey(g); });
}

}  // namespace

// Three queued passes use cell size 4 and third argument 0, 1 and 2. Each output pixel must equal
// the truncated mean of the source pattern over its 4 x 4 cell, with edge cells clipped to the 11
// x 7 picture. For example, pixel (9, 5) averages the 3 x 3 block from (8, 4) to (10, 6).
TEST_F(HalftoneTest, FlatCellsAtAngleZeroAreAnAxisAlignedMosaic) {
    DibPtr image = MakeStageImage(11, 7);
    Reset();
    Queue("HalftoneScreen", {4, 0, 0, 0, 0});
    Queue("HalftoneScreen", {4, 0, 1, 0, 0});
    Queue("HalftoneScreen", {4, 0, 2, 0, 0});
    DibPtr result = Run(image.get());
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 7; ++y) {
        for (int32_t x = 0; x < 11; ++x) {
            int32_t sums[3] = {0, 0, 0};
            int32_t n = 0;
            // Integer division snaps x and y down to the cell's top-left corner, and std::min
            // clips the cell at the picture's edge.
            for (int32_t v = y / 4 * 4; v < std::min(y / 4 * 4 + 4, 7); ++v) {
                for (int32_t u = x / 4 * 4; u < std::min(x / 4 * 4 + 4, 11); ++u) {
                    const DibPixel p = StagePatternPixel(u, v);
                    sums[0] += p.red;
                    sums[1] += p.green;
                    sums[2] += p.blue;
                    ++n;
                }
            }
            const DibPixel p = PixelAt(result.get(), x, y);
            // The mean is truncated by integer division, so the stage's averages must truncate the
            // same way.
            EXPECT_EQ(p.red, sums[0] / n) << x << "," << y;
            EXPECT_EQ(p.green, sums[1] / n) << x << "," << y;
            EXPECT_EQ(p.blue, sums[2] / n) << x << "," << y;
        }
    }
}

// On flat grey 100 with the checker flag and cell size 4, red moves up by 4 in cells (0, 0) and
// (1, 1) and down by 4 in cell (1, 0). Green stays at 100 under third argument 0.
TEST_F(HalftoneTest, CheckerShiftsAlternateCellsByFour) {
    DibPtr image = GreyImage(8, 8, 100);
    DibPtr result = RunStage(image.get(), "HalftoneScreen", {4, 0, 0, 0, 1});
    EXPECT_EQ(PixelAt(result.get(), 0, 0).red, 104);
    EXPECT_EQ(PixelAt(result.get(), 4, 0).red, 96);
    EXPECT_EQ(PixelAt(result.get(), 4, 4).red, 104);
    EXPECT_EQ(PixelAt(result.get(), 0, 0).green, 100);
}

// On black with cell size 8, the dots merge, leaving the cell middle (12, 12) black and its corner
// (8, 8) white. On white at angle 45, no dot is drawn, so all 256 pixels stay white.
TEST_F(HalftoneTest, LumaDotsMergeOnBlackAndVanishOnWhite) {
    DibPtr black = GreyImage(16, 16, 0);
    DibPtr result = RunStage(black.get(), "HalftoneScreen", {8, 0, 3, 1, 0});
    // Cell (1, 1) covers 8..15: its middle is black, its corner white.
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 12, 12), Grey(0)));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 8, 8), Grey(255)));
    DibPtr white = GreyImage(16, 16, 255);
    result = RunStage(white.get(), "HalftoneScreen", {8, 45, 3, 1, 0});
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x) EXPECT_TRUE(SameColour(PixelAt(result.get(), x, y), Grey(255)));
    }
}

// Mid-grey 127 and 128 must both come back unchanged at angle 30 in mode 4. On dark grey 20, the
// middle of cell (1, 1), at (9, 9), must drop below 127 while its corner (6, 6) reads exactly 127.
TEST_F(HalftoneTest, TwoWayDotsOnMidGreyAreFlat) {
    for (const int32_t grey : {127, 128}) {
        DibPtr image = GreyImage(12, 12, grey);
        DibPtr result = RunStage(image.get(), "HalftoneScreen", {6, 30, 4, 1, 0});
        for (int32_t y = 0; y < 12; ++y) {
            for (int32_t x = 0; x < 12; ++x) EXPECT_TRUE(SameColour(PixelAt(result.get(), x, y), Grey(grey)));
        }
    }
    // Dark areas get black dots on mid-grey.
    DibPtr dark = GreyImage(12, 12, 20);
    DibPtr result = RunStage(dark.get(), "HalftoneScreen", {6, 0, 4, 1, 0});
    EXPECT_LT(PixelAt(result.get(), 9, 9).red, 127);
    EXPECT_EQ(PixelAt(result.get(), 6, 6).red, 127);
}

TEST_F(HalftoneTest, WithoutTheCellArrayTheImagePassesThrough) {
    DibPtr image = MakeStageImage(9, 6);
    Reset();
    // failRunBlocks makes the engine refuse block runs, so the stage has no cell array and must
    // copy its input. The flag is cleared straight after Run so that it does not outlast this run.
    engine->failRunBlocks = true;
    Queue("HalftoneScreen", {3, 20, 0, 1, 0});
    DibPtr result = Run(image.get());
    engine->failRunBlocks = false;
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(SameBlock(image.get(), result.get()));
}
