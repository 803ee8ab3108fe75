/*
 * Tests four stages: pipe lens, shatter, flag wave and pixel shift. Each check compares one run's
 * pixels with the source image, with another run or with a value computed from the arguments.
 * AlphaRun supplies a fixed seed and keeps alpha, so transparent gaps and holes can be told apart
 * from the picture. SamePixel adds the alpha check that colour comparison alone would not make.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/pixel_at.h"
#include "tests/support/stage_fixture.h"

namespace {

class PipeShatterTest : public StageTest {};

// Compares alpha as well as colour, so a transparent gap with the same colour as the picture is
// not mistaken for it.
bool SamePixel(const DibPixel& a, const DibPixel& b) { return SameColour(a, b) && a.alpha == b.alpha; }

// Seed 452 makes random stages repeatable, and alphaWanted keeps the transparency that the gap and
// hole checks read.
StageRunSettings AlphaRun() {
    StageRunSettings settings = SeededRun(452);
    settings.alphaWanted = true;
    return settings;
}

}  // namespace

// With gap 0 every pixel is opaque. With gap 100 every pixel equals pixel (0, 0), which must
// itself be transparent.
TEST_F(PipeShatterTest, PipesWithoutGapsAreOpaqueAndPipesWithoutWidthAreAllGap) {
    DibPtr image = MakeStageImage(31, 21, 32);
    DibPtr full = RunStage(image.get(), "PipeLensStage", {6, 0, 0, 0}, AlphaRun());
    DibPtr none = RunStage(image.get(), "PipeLensStage", {6, 100, 0, 0}, AlphaRun());
    ASSERT_NE(full, nullptr);
    ASSERT_NE(none, nullptr);
    for (int32_t y = 0; y < 21; ++y)
        for (int32_t x = 0; x < 31; ++x) {
            EXPECT_EQ(PixelAt(full.get(), x, y).alpha, 255);
            EXPECT_TRUE(SamePixel(PixelAt(none.get(), x, y), PixelAt(none.get(), 0, 0)));
        }
    EXPECT_EQ(PixelAt(none.get(), 0, 0).alpha, 0);
}

// The all-gap pixel from a run with gap 100 serves as the reference. Each column must be gap or
// picture along its full height, which shows the pipes run vertically at angle 0.
TEST_F(PipeShatterTest, PipesAtAngleZeroAreVertical) {
    DibPtr image = MakeStageImage(31, 21, 32);
    DibPtr result = RunStage(image.get(), "PipeLensStage", {4, 40, 0, 0}, AlphaRun());
    ASSERT_NE(result, nullptr);
    const DibPixel gap = PixelAt(RunStage(image.get(), "PipeLensStage", {4, 100, 0, 0}, AlphaRun()).get(), 0, 0);
    int32_t gapColumns = 0;
    for (int32_t x = 0; x < 31; ++x) {
        const bool top = SamePixel(PixelAt(result.get(), x, 0), gap);
        // The bool adds 1 for each column whose top pixel is gap.
        gapColumns += top;
        for (int32_t y = 1; y < 21; ++y) EXPECT_EQ(SamePixel(PixelAt(result.get(), x, y), gap), top) << x << "," << y;
    }
    // Requiring some gap columns and some picture columns rules out a result that is all one or
    // the other.
    EXPECT_GT(gapColumns, 0);
    EXPECT_LT(gapColumns, 31);
}

// Pipe count 0 and shard count -2 must both match a count of 1 exactly. Both shatter runs use seed
// 7 so that their random layouts agree.
TEST_F(PipeShatterTest, DegenerateCountsActAsOne) {
    DibPtr image = MakeStageImage(25, 19);
    ExpectImageNear(RunStage(image.get(), "PipeLensStage", {1, 20, 10, 0}).get(),
                    RunStage(image.get(), "PipeLensStage", {0, 20, 10, 0}).get(), 0, "pipes");
    ExpectImageNear(RunStage(image.get(), "ShatterStage", {1, 40}, SeededRun(7)).get(),
                    RunStage(image.get(), "ShatterStage", {-2, 40}, SeededRun(7)).get(), 0, "shards");
}

// With distance 0 each pixel is either identical to the source, alpha included, or fully
// transparent.
TEST_F(PipeShatterTest, ShatterWithoutDistanceKeepsThePictureButForHolesAndCracks) {
    DibPtr image = MakeStageImage(41, 37, 32);
    DibPtr result = RunStage(image.get(), "ShatterStage", {8, 0}, AlphaRun());
    ASSERT_NE(result, nullptr);
    int32_t kept = 0;
    for (int32_t y = 0; y < 37; ++y)
        for (int32_t x = 0; x < 41; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            if (SamePixel(p, PixelAt(image.get(), x, y))) {
                ++kept;
            } else {
                EXPECT_EQ(p.alpha, 0) << x << "," << y;
            }
        }
    // The middle is a hole, the corners lie beyond every crack ring.
    EXPECT_EQ(PixelAt(result.get(), 20, 18).alpha, 0);
    EXPECT_TRUE(SamePixel(PixelAt(result.get(), 0, 0), PixelAt(image.get(), 0, 0)));
    // More than 41 * 37 / 2 = 758 of the 1517 pixels must be kept.
    EXPECT_GT(kept, 41 * 37 / 2);
}

// With the second and third arguments 0 the result is an exact copy. The last two arguments, 30
// and 128, move red halfway to white: red 0 gives (0 + 32640) >> 8 = 127.
TEST_F(PipeShatterTest, FlagWithoutAmplitudeOrShadeOnlyLightens) {
    DibPtr image = MakeStageImage(23, 17);
    ExpectImageNear(image.get(), RunStage(image.get(), "FlagWaveStage", {2, 0, 0, 20, 0, 0}).get(), 0, "copy");
    DibPtr lighter = RunStage(image.get(), "FlagWaveStage", {2, 0, 0, 20, 30, 128});
    ASSERT_NE(lighter, nullptr);
    for (int32_t y = 0; y < 17; ++y)
        for (int32_t x = 0; x < 23; ++x) {
            const DibPixel in = PixelAt(image.get(), x, y);
            EXPECT_EQ(PixelAt(lighter.get(), x, y).red, (in.red * 128 + 255 * 128) >> 8);
        }
}

// Shift (0, 0) is an exact copy. Shift (3, -2) moves the picture 3 right and 2 up, so result (x,
// y) shows source (x - 3, y + 2).
TEST_F(PipeShatterTest, PixelShiftMovesByWholePixels) {
    DibPtr image = MakeStageImage(19, 14);
    ExpectImageNear(image.get(), RunStage(image.get(), "PixelShiftStage", {0, 0}).get(), 0, "copy");
    DibPtr moved = RunStage(image.get(), "PixelShiftStage", {3, -2});
    ASSERT_NE(moved, nullptr);
    // Rows stop at 12 and columns start at 3, so that the source pixel (x - 3, y + 2) stays inside
    // the 19 x 14 image.
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 3; x < 19; ++x)
            EXPECT_TRUE(SameColour(PixelAt(moved.get(), x, y), PixelAt(image.get(), x - 3, y + 2)));
}
