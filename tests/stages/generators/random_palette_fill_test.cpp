/*
 * Checks the RandomPaletteFill stage through the shared stage fixture. Each test builds an image
 * and runs the stage with a fixed seed, either alone or queued before RegionGrowFill. It then
 * reads pixels back and compares distinct-colour counts, rows or whole blocks. The tests treat the
 * second argument as the slot size and the third as the tag percentage; the other arguments are
 * only varied where a test names them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class PaletteFillTest : public StageTest {};

// Packs a pixel's red, green and blue into one 24-bit key so colours can be counted in a std::set;
// red 1, green 2, blue 3 gives 0x010203.
uint32_t Code(const DibPixel& p) { return uint32_t{p.red} << 16 | uint32_t{p.green} << 8 | p.blue; }

// True only when every pixel in the first width columns of row y0 matches the pixel below or above
// it in row y1; a single mismatch returns false at once.
bool SameRow(PackedDib* image, int32_t width, int32_t y0, int32_t y1) {
    for (int32_t x = 0; x < width; ++x) {
        if (!SameColour(PixelAt(image, x, y0), PixelAt(image, x, y1))) return false;
    }
    return true;
}

}  // namespace

TEST_F(PaletteFillTest, SlotsOfOnePixelInBlocksAreNewOnEveryLine) {
    DibPtr image = MakeStageImage(40, 6);
    // Mode 0 with one-pixel slots: the first row of 40 pixels must hold more than 20 distinct
    // colours, and each line must differ from the line before it.
    DibPtr result = RunStage(image.get(), "RandomPaletteFill", {0, 1, 0, 0, 360, 0, 100, 20, 80, 0}, SeededRun(7));
    ASSERT_NE(result, nullptr);
    std::set<uint32_t> colours;
    for (int32_t x = 0; x < 40; ++x) colours.insert(Code(PixelAt(result.get(), x, 0)));
    EXPECT_GT(colours.size(), 20u);
    for (int32_t y = 1; y < 6; ++y) EXPECT_FALSE(SameRow(result.get(), 40, y - 1, y)) << y;
    // Slots of 0 or less count as one pixel.
    DibPtr zero = RunStage(image.get(), "RandomPaletteFill", {0, 0, 0, 0, 360, 0, 100, 20, 80, 0}, SeededRun(7));
    // All three runs use seed 7, so the whole blocks are comparable and any difference can come
    // only from the slot argument.
    EXPECT_TRUE(SameBlock(result.get(), zero.get()));
    DibPtr negative = RunStage(image.get(), "RandomPaletteFill", {0, -5, 0, 0, 360, 0, 100, 20, 80, 0}, SeededRun(7));
    EXPECT_TRUE(SameBlock(result.get(), negative.get()));
}

TEST_F(PaletteFillTest, ColumnBandsAreTheSameOnEveryLine) {
    DibPtr image = MakeStageImage(33, 7);
    // Mode 2 with slots of 8 makes colour depend on the column alone, so every later row must
    // equal row 0.
    DibPtr result = RunStage(image.get(), "RandomPaletteFill", {2, 8, 0, 0, 360, 100, 100, 50, 50, 0}, SeededRun(3));
    for (int32_t y = 1; y < 7; ++y) EXPECT_TRUE(SameRow(result.get(), 33, 0, y)) << y;
    // Band starts take their slot's colour; in between the colour changes smoothly.
    std::set<uint32_t> starts;
    // Samples the band starts at x = 0, 8, 16, 24 and 32; more than one distinct colour among them
    // shows the slots did not all draw the same colour.
    for (int32_t x = 0; x < 33; x += 8) starts.insert(Code(PixelAt(result.get(), x, 0)));
    EXPECT_GT(starts.size(), 1u);
    for (int32_t x = 1; x < 33; ++x) {
        // A tolerance of 40 between horizontal neighbours fails on a hard edge between bands, so
        // this checks the smooth change between slot colours.
        EXPECT_TRUE(NearColour(PixelAt(result.get(), x, 0), PixelAt(result.get(), x - 1, 0), 40)) << x;
    }
}

TEST_F(PaletteFillTest, TagPercentageReachesTheMaskPlane) {
    // A fill of the mask's 255 slots makes one region of the whole image.
    DibPtr image = MakeStageImage(12, 6);
    // Seed 11 and option 0x10000000 are used for both tag values. At 100 every pixel ends up in
    // the single region, so the 12x6 image comes out in one colour; at 0 the result must keep more
    // than four colours.
    for (const int32_t tags : {0, 100}) {
        Reset(SeededRun(11));
        Queue("RandomPaletteFill", {2, 1, tags, 0, 360, 50, 100, 30, 70, 0});
        Queue("RegionGrowFill", {0x10000000, 0});
        DibPtr result = Run(image.get());
        std::set<uint32_t> colours;
        for (int32_t y = 0; y < 6; ++y) {
            for (int32_t x = 0; x < 12; ++x) colours.insert(Code(PixelAt(result.get(), x, y)));
        }
        if (tags == 100) {
            EXPECT_EQ(colours.size(), 1u);
        } else {
            EXPECT_GT(colours.size(), 4u);
        }
    }
}

TEST_F(PaletteFillTest, OneLineSelectionStillDrawsBothRows) {
    DibPtr tall = MakeStageImage(20, 5);
    DibPtr flat = MakeStageImage(20, 1);
    DibPtr a = RunStage(tall.get(), "RandomPaletteFill", {0, 4, 0, 30, 90, 100, 100, 50, 50, 0}, SeededRun(9));
    // The tall and the one-line image use the same seed and arguments, so their first rows can be
    // compared pixel for pixel.
    DibPtr b = RunStage(flat.get(), "RandomPaletteFill", {0, 4, 0, 30, 90, 100, 100, 50, 50, 0}, SeededRun(9));
    // The first line shows the second row drawn (row weight 0) in both.
    for (int32_t x = 0; x < 20; ++x) EXPECT_TRUE(SameColour(PixelAt(a.get(), x, 0), PixelAt(b.get(), x, 0)));
    // Grey palettes have no hue.
    DibPtr grey = RunStage(tall.get(), "RandomPaletteFill", {1, 1, 0, 0, 360, 100, 100, 0, 100, 1});
    for (int32_t y = 0; y < 5; ++y) {
        const DibPixel p = PixelAt(grey.get(), 3, y);
        EXPECT_EQ(p.red, p.green);
        EXPECT_EQ(p.green, p.blue);
    }
}
