/*
 * Checks ShredderStage and TearOffStripStage through the StageTest fixture. Each test builds a
 * position image, runs one stage with an argument list and run settings (seeded, auxiliary or
 * default), then compares result pixels with the source or with a second run. The shredder tests
 * pin down where segments sit at zero amount, which rows may shift, and what a fixed seed does.
 * The strip tests check the white rims of a single strip and that nothing happens without a
 * canvas.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "stages/geometry/geometry_stages.h"
#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/stage_fixture.h"

namespace {

class ShredderAndTornStrips : public StageTest {};

// Each segment of five pixels ends in a black pixel and a gap that shows
// the working image.
void ExpectSegmentsInPlace(PackedDib* image, PackedDib* result, int32_t row) {
    // Over 20 columns, x % 5 == 3 picks the fourth pixel of each five-pixel segment, which must be
    // opaque black. For example x = 8 gives 3 and must be black, while x = 9 must match the
    // source.
    for (int32_t x = 0; x < 20; ++x) {
        const DibPixel got = PixelAt(result, x, row);
        if (x % 5 == 3) {
            EXPECT_TRUE(SameColour(got, DibPixel{0, 0, 0, 255, 0, 1})) << x << "," << row;
        } else {
            EXPECT_TRUE(SameColour(got, PixelAt(image, x, row))) << x << "," << row;
        }
    }
}

TEST_F(ShredderAndTornStrips, ShredderAtAmountZeroKeepsEverySegmentWithItsDarkEndAndGap) {
    DibPtr image = PositionImage(20, 6);
    // Zero as the second argument gives zero amount, so every one of the six rows must keep its
    // segments in place.
    DibPtr result = RunStage(image.get(), "ShredderStage", {5, 0, 0}, SeededRun(113));
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 6; ++y) ExpectSegmentsInPlace(image.get(), result.get(), y);
}

TEST_F(ShredderAndTornStrips, ShredderWithoutFixedSeedNeverShiftsTheFirstRow) {
    DibPtr image = PositionImage(20, 6);
    // Amount 100 with a zero third argument: row 0 must still match the source, while row 5 must
    // differ in more than 4 of its 20 pixels.
    DibPtr result = RunStage(image.get(), "ShredderStage", {5, 100, 0}, SeededRun(113));
    ASSERT_NE(result, nullptr);
    ExpectSegmentsInPlace(image.get(), result.get(), 0);
    int32_t moved = 0;
    for (int32_t x = 0; x < 20; ++x)
        moved += SameColour(PixelAt(result.get(), x, 5), PixelAt(image.get(), x, 5)) ? 0 : 1;
    EXPECT_GT(moved, 4) << "the last row shifts";
}

TEST_F(ShredderAndTornStrips, FixedSeedMakesTheShreddingIndependentOfTheSeedBase) {
    DibPtr image = PositionImage(20, 6);
    // A nonzero third argument (999) is paired with two different seed bases (113 and 226). The
    // results must match exactly, with tolerance 0.
    DibPtr one = RunStage(image.get(), "ShredderStage", {5, 100, 999}, SeededRun(113));
    DibPtr two = RunStage(image.get(), "ShredderStage", {5, 100, 999}, SeededRun(226));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    ExpectImageNear(one.get(), two.get(), 0, "fixed seed");
}

TEST_F(ShredderAndTornStrips, OneStraightStripTakesTheWholeImageWithWhiteRims) {
    DibPtr image = PositionImage(16, 21);
    // Strip counts 1 and 0 must both give the same single strip, so a count of 0 acts as one.
    for (const int32_t strips : {1, 0}) {
        DibPtr result = RunStage(image.get(), "TearOffStripStage", {strips, 0, 0}, AuxRun());
        ASSERT_NE(result, nullptr);
        const DibPixel white{255, 255, 255, 255, 0, 1};
        for (int32_t y = 0; y < 21; ++y) {
            for (int32_t x = 0; x < 16; ++x) {
                const DibPixel got = PixelAt(result.get(), x, y);
                // On this 16-wide image, columns 0-3, columns 12-15 and row 0 must be white. Rows
                // 5-16 of columns 4-11 must equal the source, and the rows in between are not
                // checked.
                if (x < 4 || x >= 12 || y == 0) {
                    EXPECT_TRUE(SameColour(got, white)) << x << "," << y;
                } else if (y >= 5 && y <= 16) {
                    EXPECT_TRUE(SameColour(got, PixelAt(image.get(), x, y))) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(ShredderAndTornStrips, TornStripWithoutCanvasDoesNothing) {
    DibPtr image = PositionImage(16, 21);
    // Default run settings supply no AuxRun canvas, so the result must equal the source with
    // tolerance 0.
    DibPtr result = RunStage(image.get(), "TearOffStripStage", {3, 1, 20});
    ExpectImageNear(image.get(), result.get(), 0, "no canvas");
}

}  // namespace
