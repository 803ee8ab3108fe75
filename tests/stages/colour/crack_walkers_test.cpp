#include <set>

#include "tests/stages/colour/same_colours.h"
#include "tests/support/stage_fixture.h"

namespace {

class CrackWalkerTest : public StageTest {};

// The distinct grey levels of an image; -1 for a pixel that is not grey.
std::set<int32_t> GreysOf(PackedDib* image, int32_t width, int32_t height) {
    std::set<int32_t> greys;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const DibPixel p = PixelAt(image, x, y);
            greys.insert(p.red == p.green && p.green == p.blue ? p.red : -1);
        }
    }
    return greys;
}

}  // namespace

TEST_F(CrackWalkerTest, StoneCellsAreDarkPathsOnMidGreyAndRepeatForOneSeed) {
    DibPtr image = MakeStageImage(37, 29);
    DibPtr first = RunStage(image.get(), "StoneNoise", {0, 4, 6, 0, 0}, SeededRun(3));
    DibPtr second = RunStage(image.get(), "StoneNoise", {0, 4, 6, 0, 0}, SeededRun(3));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(SameColours(first.get(), second.get(), 37, 29));
    // Stone walkers never fade: every path pixel is at the full level 64.
    EXPECT_EQ(GreysOf(first.get(), 37, 29), (std::set<int32_t>{64, 128}));
    // No cells divide by a count of 0: it counts as one walker.
    DibPtr none = RunStage(image.get(), "StoneNoise", {0, 0, 6, 0, 0}, SeededRun(3));
    DibPtr one = RunStage(image.get(), "StoneNoise", {0, 1, 6, 0, 0}, SeededRun(3));
    ASSERT_NE(none, nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(SameColours(none.get(), one.get(), 37, 29));
}

TEST_F(CrackWalkerTest, CracksStartBrightAtTheCentreOnBlackAndFade) {
    DibPtr image = MakeStageImage(41, 41);
    DibPtr out = RunStage(image.get(), "StoneNoise", {2, 3, 50, 0, 0}, SeededRun(9));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(PixelAt(out.get(), 20, 20).red, 255);
    const std::set<int32_t> greys = GreysOf(out.get(), 41, 41);
    EXPECT_FALSE(greys.count(-1));
    EXPECT_TRUE(greys.count(0));
    EXPECT_GT(greys.size(), 3u);  // faded levels along the paths
    // Thick paths light at least as many pixels as thin ones.
    DibPtr thick = RunStage(image.get(), "StoneNoise", {2, 3, 50, 1, 0}, SeededRun(9));
    ASSERT_NE(thick, nullptr);
    int32_t thin = 0;
    int32_t wide = 0;
    for (int32_t y = 0; y < 41; ++y) {
        for (int32_t x = 0; x < 41; ++x) {
            thin += PixelAt(out.get(), x, y).red != 0;
            wide += PixelAt(thick.get(), x, y).red != 0;
        }
    }
    EXPECT_GT(wide, thin);
}

TEST_F(CrackWalkerTest, LightningOnAShortSelectionKeepsASegmentOfOneStep) {
    DibPtr image = MakeStageImage(30, 3);
    DibPtr out = RunStage(image.get(), "StoneNoise", {1, 2, 100, 0, 0}, SeededRun(4));
    ASSERT_NE(out, nullptr);
    EXPECT_FALSE(GreysOf(out.get(), 30, 3).count(-1));
}
