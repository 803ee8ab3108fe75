#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "stages/generators/generator_conventions.h"
#include "tests/stages/generators/generator_test_support.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class QuadTreeTest : public StageTest {};

// The mean of the source rectangle, channel by channel.
DibPixel MeanOf(PackedDib* image, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int32_t sum[3] = {0, 0, 0};
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            const DibPixel p = PixelAt(image, x, y);
            sum[0] += p.blue;
            sum[1] += p.green;
            sum[2] += p.red;
        }
    }
    const int32_t n = (x1 - x0) * (y1 - y0);
    return DibPixel{static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n), static_cast<uint8_t>(sum[2] / n),
                    255, 0, 1};
}

}  // namespace

TEST_F(QuadTreeTest, UniformTileIsOneBevelledLeaf) {
    DibPtr image = UniformGreyImage(8, 8, 100);
    for (const char* name : {"QuadTreeTiles", "BinarySplitTiles"}) {
        DibPtr result = RunStage(image.get(), name, {6, 8, 0, 5, 0});
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(SameColour(PixelAt(result.get(), 7, 3), Grey(50))) << name;
        EXPECT_TRUE(SameColour(PixelAt(result.get(), 3, 7), Grey(50))) << name;
        EXPECT_TRUE(SameColour(PixelAt(result.get(), 0, 3), Grey(138))) << name;
        EXPECT_TRUE(SameColour(PixelAt(result.get(), 3, 0), Grey(138))) << name;
        for (int32_t y = 1; y < 7; ++y) {
            for (int32_t x = 1; x < 7; ++x) EXPECT_TRUE(SameColour(PixelAt(result.get(), x, y), Grey(100))) << name;
        }
    }
}

TEST_F(QuadTreeTest, ThresholdOrDepthMakesEveryTileOneLeaf) {
    DibPtr image = Busy(12, 8);
    for (const char* name : {"QuadTreeTiles", "BinarySplitTiles"}) {
        for (const auto& args : {std::initializer_list<int32_t>{6, 4, 0, 9, 255}, {6, 4, 0, 0, 0}}) {
            DibPtr result = RunStage(image.get(), name, args);
            ASSERT_NE(result, nullptr);
            for (int32_t ty = 0; ty < 8; ty += 4) {
                for (int32_t tx = 0; tx < 12; tx += 4) {
                    const DibPixel mean = MeanOf(image.get(), tx, ty, tx + 4, ty + 4);
                    EXPECT_TRUE(SameColour(PixelAt(result.get(), tx + 1, ty + 2), mean)) << name << " " << tx;
                    EXPECT_TRUE(SameColour(PixelAt(result.get(), tx + 2, ty + 1), mean)) << name << " " << tx;
                    const DibPixel dark{static_cast<uint8_t>(mean.blue >> 1), static_cast<uint8_t>(mean.green >> 1),
                                        static_cast<uint8_t>(mean.red >> 1), 255, 0, 1};
                    EXPECT_TRUE(SameColour(PixelAt(result.get(), tx + 3, ty + 1), dark)) << name << " " << tx;
                    EXPECT_EQ(PixelAt(result.get(), tx + 3, ty + 1).alpha, 255);
                }
            }
        }
    }
}

TEST_F(QuadTreeTest, SideOfFiveSplitsIntoTwoAndThree) {
    DibPtr image = Busy(5, 5);
    DibPtr result = RunStage(image.get(), "QuadTreeTiles", {6, 5, 0, 10, 0});
    ASSERT_NE(result, nullptr);
    // Leaves [0,2) and [2,5) in both directions; the 3 x 3 leaf's middle is its mean.
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 3, 3), MeanOf(image.get(), 2, 2, 5, 5)));
    const DibPixel topLeft = MeanOf(image.get(), 0, 0, 2, 2);
    const DibPixel dark{static_cast<uint8_t>(topLeft.blue >> 1), static_cast<uint8_t>(topLeft.green >> 1),
                        static_cast<uint8_t>(topLeft.red >> 1), 255, 0, 1};
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 1, 1), dark));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 1, 0), dark));
}

TEST_F(QuadTreeTest, BinarySplitCutsAcrossTheStrongerVariation) {
    // Black in columns 0..2, white elsewhere: the left and right quadrant
    // pairs differ most, so the first cut is at x = 5 and the right half is
    // one white leaf over every row.
    DibPtr image = MakeImageFrom(10, 10, 24, [](int32_t x, int32_t) { return Grey(x < 3 ? 0 : 255); });
    DibPtr result = RunStage(image.get(), "BinarySplitTiles", {6, 10, 0, 8, 0});
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 5, 4), Grey(255)));  // light left column
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 6, 4), Grey(255)));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 9, 4), Grey(127)));  // dark right column
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 6, 9), Grey(127)));  // dark bottom row
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 6, 8), Grey(255)));
}

TEST_F(QuadTreeTest, JitterReflectsIntoRangeAndFollowsTheLeafState) {
    DibPtr image = UniformGreyImage(32, 32, 0);
    const int32_t jitter = 5;
    const int32_t seed = 113 * 9;
    DibPtr result = RunStage(image.get(), "QuadTreeTiles", {1, 1, jitter, 3, 0}, SeededRun(seed));
    ASSERT_NE(result, nullptr);
    int32_t low = 255;
    int32_t high = 0;
    for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 0; x < 32; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            for (const int32_t c : {p.blue, p.green, p.red}) {
                low = std::min(low, c);
                high = std::max(high, c);
            }
        }
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, jitter);
    // The first leaf's red, green and blue are the first three steps of a
    // state seeded with the seed base, whatever the runner's line seeds.
    CFilterEngine reference;
    reference.randomState = seed;
    int32_t expect[3];
    for (int32_t& c : expect) c = FoldIntoByte(reference.StepRandomSeed() % (2 * jitter + 1) - jitter);
    // (A black leaf colour paints nothing over black: the same bytes.)
    const DibPixel first = PixelAt(result.get(), 0, 0);
    EXPECT_EQ(first.red, expect[0]);
    EXPECT_EQ(first.green, expect[1]);
    EXPECT_EQ(first.blue, expect[2]);
}

TEST_F(QuadTreeTest, LightenOnlyRepaintsDarkerPixelsAndKeepsLighterOnes) {
    // One leaf of mean grey 127 over black and white halves.
    DibPtr image = MakeImageFrom(8, 8, 24, [](int32_t x, int32_t) { return Grey(x < 4 ? 0 : 255); });
    DibPtr result = RunStage(image.get(), "QuadTreeTiles", {1, 8, 0, 5, 255});
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            EXPECT_TRUE(SameColour(PixelAt(result.get(), x, y), Grey(x < 4 ? 127 : 255))) << x << "," << y;
        }
    }
    // Styles outside 0..7 do the same over the leaf rectangle.
    DibPtr other = RunStage(image.get(), "QuadTreeTiles", {40, 8, 0, 5, 255});
    EXPECT_TRUE(SameBlock(other.get(), result.get()));
    // The ellipse leaves the corners of the leaf alone.
    DibPtr ellipse = RunStage(image.get(), "QuadTreeTiles", {0, 8, 0, 5, 255});
    EXPECT_TRUE(SameColour(PixelAt(ellipse.get(), 0, 0), Grey(0)));
    EXPECT_TRUE(SameColour(PixelAt(ellipse.get(), 2, 4), Grey(127)));
}
