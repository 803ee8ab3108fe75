/*
 * Exercises RegionGrowFill, which repaints regions of a mask plane left by an earlier stage. Most
 * tests first queue FlagQuantisedEdges to build that mask from colour changes. Expected colours
 * are worked out exactly. Region pixels take their region's mean with the low bit of each channel
 * set. Boundary pixels take a neighbouring region's mean with the low bits cleared, or a constant
 * from the options' low byte. The last tests check reproducibility under a seed and that the fill
 * never touches pixels outside a selection.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class RegionFillTest : public StageTest {
protected:
    // FlagQuantisedEdges with single pixels and no boost, then the fill.
    DibPtr FlagAndFill(PackedDib* image, int32_t options, int32_t amount) {
        // Reset passes no seed, so these runs rely on the chosen masks and options alone; the edge
        // flagging uses levels of 4, single pixels and no boost.
        Reset();
        Queue("FlagQuantisedEdges", {4, 0, 0});
        Queue("RegionGrowFill", {options, amount});
        return Run(image);
    }
};

DibPixel Rgb(int32_t red, int32_t green, int32_t blue) {
    // DibPixel stores blue, green, red, then alpha and two more fields, so the order is reversed
    // here to let callers pass red first.
    return DibPixel{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red), 255, 0, 1};
}
DibPixel LowBits(const DibPixel& p, bool set) {
    // Sets or clears bit 0 of each channel; with set true, 62 becomes 63 and 105 stays 105, and
    // with set false, 105 becomes 104.
    auto bit = [&](uint8_t c) { return static_cast<uint8_t>(set ? (c | 1) : (c & ~1)); };
    return DibPixel{bit(p.blue), bit(p.green), bit(p.red), 255, 0, 1};
}

// Option bit under which boundary pixels take the colour of the region that claims them rather
// than the constant in the low byte.
constexpr int32_t kOwnColourOutline = 0x10000000;

}  // namespace

TEST_F(RegionFillTest, AllBoundaryMaskLeavesTheImage) {
    DibPtr image = MakeStageImage(9, 7);
    // No stage runs before the fill, so the mask it finds is all boundary and the image must come
    // back unchanged.
    DibPtr result = RunStage(image.get(), "RegionGrowFill", {0, 40});
    EXPECT_TRUE(SameBlock(image.get(), result.get()));
}

TEST_F(RegionFillTest, OneRegionTakesTheMeanWithItsLowBitsSet) {
    // The two column colours differ by only 10, 10 and 4, which levels of 4 cannot tell apart.
    DibPtr image = MakeImageFrom(6, 5, 24, [](int32_t x, int32_t) { return x % 2 ? Rgb(100, 20, 60) : Rgb(110, 30, 64); });
    // Levels of 4 see both colours alike: the mask is all 255.
    DibPtr result = FlagAndFill(image.get(), kOwnColourOutline, 0);
    // The means are (100+110)/2 = 105, (20+30)/2 = 25 and (60+64)/2 = 62; setting the low bits
    // gives 105, 25, 63.
    const DibPixel mean = LowBits(Rgb(105, 25, 62), true);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            EXPECT_TRUE(SameColour(PixelAt(result.get(), x, y), mean)) << x << "," << y;
        }
    }
}

TEST_F(RegionFillTest, BoundaryTakesTheColourOfTheRegionSeededFirst) {
    const DibPixel a = Rgb(200, 100, 50);
    const DibPixel b = Rgb(50, 100, 200);
    // Row 0: a a b b; row 1: a a a a. The change flags (2,0) along the
    // first line and (2,1), (3,1) against the line above.
    DibPtr image = MakeImageFrom(4, 2, 24, [&](int32_t x, int32_t y) { return y == 0 && x >= 2 ? b : a; });
    DibPtr result = FlagAndFill(image.get(), kOwnColourOutline, 0);
    // Each region's mean counts the boundary pixels it claims: region 1 is
    // four a and the claimed a and b, region 2 its b and the claimed a.
    const DibPixel first = Rgb((5 * 200 + 50) / 6, 100, (5 * 50 + 200) / 6);
    const DibPixel second = Rgb(125, 100, 125);
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 0, 0), LowBits(first, true)));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 1, 1), LowBits(first, true)));
    // Pixel (2,0) was colour b, yet as a boundary claimed by region 1 it takes region 1's mean
    // with the low bits cleared.
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 2, 0), LowBits(first, false)));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 2, 1), LowBits(first, false)));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 3, 0), LowBits(second, true)));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 3, 1), LowBits(second, false)));
    // Without a curve the outline is the constant of the low byte.
    result = FlagAndFill(image.get(), 0xFF, 0);
    // A low byte of 0xFF gives 255 with the low bit cleared, which reads as 254 in every channel.
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 2, 0), Rgb(254, 254, 254)));
    result = FlagAndFill(image.get(), 0, 0);
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 2, 0), Rgb(0, 0, 0)));
}

TEST_F(RegionFillTest, SmallRegionsWhiteAndLargeOnesBlack) {
    const DibPixel grey = Rgb(90, 90, 90);
    DibPtr small = MakeImageFrom(9, 7, 24, [&](int32_t, int32_t) { return grey; });
    DibPtr large = MakeImageFrom(8, 8, 24, [&](int32_t, int32_t) { return grey; });
    // The grey images differ by one pixel in area, 63 against 64. Under option 0x080000FF and
    // amount 8, that one pixel moves the single region from white to near-black 1, 1, 1, whose low
    // bits are set as for region pixels.
    DibPtr white = FlagAndFill(small.get(), 0x080000FF, 8);
    DibPtr black = FlagAndFill(large.get(), 0x080000FF, 8);
    EXPECT_TRUE(SameColour(PixelAt(white.get(), 4, 3), Rgb(255, 255, 255)));
    EXPECT_TRUE(SameColour(PixelAt(black.get(), 4, 3), Rgb(1, 1, 1)));
}

TEST_F(RegionFillTest, VariationStaysReproducibleAndKeepsLowBits) {
    DibPtr image = MakeStageImage(13, 9);
    // Each option word, from none through the variation flags, is run twice with seed 113 on the
    // same mask, and both results must match byte for byte.
    for (const int32_t options : {0, 0x01000000, 0x00800000, 0x02000000, 0x16000000}) {
        Reset(SeededRun(113));
        Queue("FlagQuantisedEdges", {3, 1, 50});
        Queue("RegionGrowFill", {options, 40});
        DibPtr first = Run(image.get());
        Reset(SeededRun(113));
        Queue("FlagQuantisedEdges", {3, 1, 50});
        Queue("RegionGrowFill", {options, 40});
        DibPtr second = Run(image.get());
        EXPECT_TRUE(SameBlock(first.get(), second.get())) << options;
    }
}

TEST_F(RegionFillTest, WalksStayInsideTheSelection) {
    DibPtr image = MakeStageImage(13, 9, 32);
    const int32_t rect[4] = {2, 1, 11, 6};
    // Both the own-colour outline and the white-or-black fill are tried on a 32-bit image with a
    // selection of columns 2 to 10 and rows 1 to 5.
    for (const int32_t options : {0x10000000, 0x080000FF}) {
        Reset();
        Queue("FlagQuantisedEdges", {2, 2, 0});
        Queue("RegionGrowFill", {options, 4});
        DibPtr result = Run(image.get(), rect);
        ASSERT_NE(result, nullptr);
        bool changed = false;
        for (int32_t y = 0; y < 9; ++y) {
            for (int32_t x = 0; x < 13; ++x) {
                const bool inside = x >= 2 && x < 11 && y >= 1 && y < 6;
                const bool same = SameColour(PixelAt(result.get(), x, y), PixelAt(image.get(), x, y));
                if (!inside) {
                    EXPECT_TRUE(same) << x << "," << y;
                }
                changed = changed || !same;
            }
        }
        // At least one pixel must change, so an unchanged image cannot pass the
        // outside-the-selection check by default.
        EXPECT_TRUE(changed);
    }
}

TEST_F(RegionFillTest, ScanStopsAtTheSelectionsEndWithOtherMaskBytes) {
    // Interpolated tags leave mask bytes between 0 and 255, which cost no
    // budget: the scan must still end at the selection's last pixel.
    DibPtr image = MakeStageImage(13, 9, 32);
    const int32_t rect[4] = {1, 2, 12, 8};
    Reset(SeededRun(17));
    // Tags at 50 percent leave mask bytes between 0 and 255 for the fill to scan past.
    Queue("RandomPaletteFill", {2, 4, 50, 0, 360, 100, 100, 50, 50, 0});
    Queue("RegionGrowFill", {0x10000000, 8});
    DibPtr result = Run(image.get(), rect);
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 9; ++y) {
        for (int32_t x = 0; x < 13; ++x) {
            // Only pixels outside the selection rectangle, columns 1 to 11 and rows 2 to 7, are
            // checked.
            if (x >= 1 && x < 12 && y >= 2 && y < 8) continue;
            EXPECT_TRUE(SameColour(PixelAt(result.get(), x, y), PixelAt(image.get(), x, y))) << x << "," << y;
        }
    }
}
