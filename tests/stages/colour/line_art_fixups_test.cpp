/*
 * Tests the line-art stages DrawLineEndPads, ExtendLineEnds, ChannelDistanceTransform,
 * SortLineChannels, SortChannelsSpiral and AlphaEdgeCutter. Each test builds a small image through
 * the ColourStageTest harness, runs one stage with its argument list, and reads the result back as
 * a row-major pixel vector that At indexes. The expected pixels are worked out by hand from the
 * shape of the input, so the sizes and coordinates in each image must stay in step with the
 * expectations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/stages/colour/colour_stage_harness.h"

namespace {

class LineArtFixups : public ColourStageTest {};

// Row-major lookup; width must be the width of the image the vector came from, or the index lands
// on the wrong row.
DibPixel At(const std::vector<DibPixel>& pixels, int32_t width, int32_t x, int32_t y) {
    return pixels[static_cast<size_t>(y) * width + x];
}

bool IsWhite(const DibPixel& p) { return p.red == 255 && p.green == 255 && p.blue == 255; }
bool IsBlack(const DibPixel& p) { return p.red == 0 && p.green == 0 && p.blue == 0; }

TEST_F(LineArtFixups, PadsGoOnFreeEndsOnly) {
    // A white segment x = 5..9 on row 5, and a closed 4 x 4 ring at the right.
    DibPtr image = MakeImage(20, 11, 24, [](int32_t x, int32_t y) {
        const bool segment = y == 5 && x >= 5 && x <= 9;
        const bool ring = x >= 14 && x <= 17 && y >= 2 && y <= 5 && (x == 14 || x == 17 || y == 2 || y == 5);
        return segment || ring ? Rgb(255, 255, 255) : Rgb(0, 0, 0);
    });
    // Pads go on as 3 x 3 white squares centred on the segment's ends (5, 5) and (9, 5).
    DibPtr out = Run(image.get(), "DrawLineEndPads", {1, 128});
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    for (int32_t y = 4; y <= 6; ++y) {
        for (int32_t x : {4, 5, 6, 8, 9, 10}) EXPECT_TRUE(IsWhite(At(a, 20, x, y))) << x << "," << y;
    }
    // The segment's middle at x = 7 gets no pad, and nothing reaches past x = 4 and x = 10.
    EXPECT_TRUE(IsBlack(At(a, 20, 7, 4)));
    EXPECT_TRUE(IsBlack(At(a, 20, 3, 5)));
    EXPECT_TRUE(IsBlack(At(a, 20, 11, 5)));
    const auto b = AllPixels(image.get());
    // Columns 12 to 19 hold the closed ring, which has no free end, so they must match the input
    // exactly.
    for (int32_t y = 0; y < 11; ++y) {
        for (int32_t x = 12; x < 20; ++x) EXPECT_TRUE(SameColour(At(a, 20, x, y), At(b, 20, x, y))) << x << "," << y;
    }
}

TEST_F(LineArtFixups, DotsGoAndLineEndsGrowByOnePixel) {
    // A dot at (2, 2), a horizontal segment x = 5..8 on row 2, a vertical
    // segment y = 5..7 in column 3.
    DibPtr image = MakeImage(14, 10, 24, [](int32_t x, int32_t y) {
        // Here the lines are black on white.
        const bool black = (x == 2 && y == 2) || (y == 2 && x >= 5 && x <= 8) || (x == 3 && y >= 5 && y <= 7);
        return black ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
    });
    DibPtr out = Run(image.get(), "ExtendLineEnds", {});
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    int32_t black = 0;
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 0; x < 14; ++x) {
            const DibPixel p = At(a, 14, x, y);
            EXPECT_TRUE(p.red == p.green && p.blue == p.green) << "grey at " << x << "," << y;
            // The isolated dot at (2, 2) disappears, the horizontal segment grows from 5..8 to
            // 4..9 and the vertical one from 5..7 to 4..8.
            const bool expected = (y == 2 && x >= 4 && x <= 9) || (x == 3 && y >= 4 && y <= 8);
            EXPECT_EQ(IsBlack(p), expected) << x << "," << y;
            black += IsBlack(p) ? 1 : 0;
        }
    }
    // 6 pixels on the horizontal line plus 5 on the vertical one.
    EXPECT_EQ(black, 6 + 5);
}

TEST_F(LineArtFixups, DistanceSpreadsDarkValuesAtAFixedCost) {
    const int32_t values[] = {200, 200, 30, 200, 200, 200, 90};
    DibPtr image = MakeImage(7, 2, 24, [&](int32_t x, int32_t) { return Rgb(values[x], 255 - values[x], 100); });
    struct Case {
        int32_t step;
        int32_t red[7];
    };
    // With a non-negative step each red becomes the lowest source red plus step per pixel of
    // distance; for step 40 at x = 5 that is min(200, 30 + 3 * 40, 90 + 40) = 130.
    const Case cases[] = {
        {255, {200, 200, 30, 200, 200, 200, 90}},
        {0, {30, 30, 30, 30, 30, 30, 30}},
        {40, {110, 70, 30, 70, 110, 130, 90}},
        {-5, {0, 0, 0, 0, 0, 5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        DibPtr out = Run(image.get(), "ChannelDistanceTransform", {c.step});
        ASSERT_NE(out, nullptr);
        const auto a = AllPixels(out.get());
        for (int32_t x = 0; x < 7; ++x) {
            EXPECT_EQ(a[x].red, c.red[x]) << x;
            // Only red is checked exactly; green must never rise above its input.
            EXPECT_LE(a[x].green, 255 - values[x]);
        }
    }
}

TEST_F(LineArtFixups, LineSortsPlaceRanksByTheFlags) {
    const int32_t reds[] = {50, 10, 40, 20, 30};
    // Red and blue are not ordered alike across columns, so the expected sorted rows show each
    // channel is sorted on its own.
    const int32_t blues[] = {1, 5, 2, 4, 3};
    DibPtr image = MakeImage(5, 3, 24, [&](int32_t x, int32_t y) { return Rgb(reds[x] + y, 7, blues[x]); });
    struct Case {
        int32_t flags;
        int32_t red[5];
        int32_t blue[5];
    };
    // Bit 0 reverses the order; bit 1 lays the sorted ranks out going right on odd ranks and back
    // on even ones, giving a peak in the middle, or a valley when both bits are set.
    const Case cases[] = {
        {0, {10, 20, 30, 40, 50}, {1, 2, 3, 4, 5}},
        {1, {50, 40, 30, 20, 10}, {5, 4, 3, 2, 1}},
        {2, {10, 30, 50, 40, 20}, {1, 3, 5, 4, 2}},
        {3, {50, 30, 10, 20, 40}, {5, 3, 1, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        DibPtr out = Run(image.get(), "SortLineChannels", {c.flags});
        ASSERT_NE(out, nullptr);
        const auto a = AllPixels(out.get());
        for (int32_t y = 0; y < 3; ++y) {
            for (int32_t x = 0; x < 5; ++x) {
                // Red carries the row number as an offset, so each row is sorted separately and
                // keeps its own offset.
                EXPECT_EQ(At(a, 5, x, y).red, c.red[x] + y) << x << "," << y;
                EXPECT_EQ(At(a, 5, x, y).blue, c.blue[x]) << x << "," << y;
                EXPECT_EQ(At(a, 5, x, y).green, 7);
            }
        }
    }
}

TEST_F(LineArtFixups, TheSpiralRunsClockwiseInwardFromTheSmallest) {
    // Red holds 11 - (row-major index) so every value moves.
    DibPtr image = MakeImage(4, 3, 24, [](int32_t x, int32_t y) {
        // Red falls from 110 at (0, 0), so the smallest value starts at the far corner and must
        // travel to (0, 0).
        const int32_t v = 11 - (y * 4 + x);
        return Rgb(v * 10, 200 - v, v);
    });
    DibPtr out = Run(image.get(), "SortChannelsSpiral", {});
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    // The clockwise path: along the top row, down the right column, back along the bottom, up the
    // left, then the inner row.
    const int32_t order[12][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2},
                                  {2, 2}, {1, 2}, {0, 2}, {0, 1}, {1, 1}, {2, 1}};
    for (int32_t k = 0; k < 12; ++k) {
        const DibPixel p = At(a, 4, order[k][0], order[k][1]);
        EXPECT_EQ(p.red, k * 10) << k;
        EXPECT_EQ(p.blue, k) << k;
        // Green is 200 - v, so it also rises along the spiral, from 189 to 200.
        EXPECT_EQ(p.green, 189 + k) << k;
    }
}

TEST_F(LineArtFixups, TheSpiralLeavesOnePixelAndAFailedMapAlone) {
    DibPtr dot = MakeImage(1, 1, 24, [](int32_t, int32_t) { return Rgb(9, 80, 200); });
    DibPtr one = Run(dot.get(), "SortChannelsSpiral", {});
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(SameColour(AllPixels(one.get())[0], Rgb(9, 80, 200)));

    DibPtr image = MakeNoiseImage(9, 6, 24, 5);
    // While failRunBlocks is set the stage must return the image unchanged; clearing it straight
    // after keeps the flag out of later runs.
    engine->failRunBlocks = true;
    DibPtr out = Run(image.get(), "SortChannelsSpiral", {});
    engine->failRunBlocks = false;
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    const auto b = AllPixels(image.get());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(SameColour(a[i], b[i])) << i;
}

TEST_F(LineArtFixups, TheCutterWhitensOpaqueImagesAndBitesNearTransparency) {
    DibPtr opaque = MakeNoiseImage(12, 9, 24, 6);
    DibPtr white = Run(opaque.get(), "AlphaEdgeCutter", {4, 2, 30, 10000});
    ASSERT_NE(white, nullptr);
    // An image with no transparency comes out entirely white.
    for (const DibPixel& p : AllPixels(white.get())) EXPECT_TRUE(IsWhite(p));

    // Transparent left of column 10, opaque from there; bites look up to
    // 10 pixels to the left and reach one pixel further.
    DibPtr image = MakeImage(32, 6, 32, [](int32_t x, int32_t) {
        DibPixel p = Rgb(40, 60, 80);
        p.alpha = x < 10 ? 0 : 255;
        return p;
    });
    DibPtr out = Run(image.get(), "AlphaEdgeCutter", {3, 1, 10, 10000});
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    int32_t bitten = 0;
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 10; x < 32; ++x) {
            const DibPixel p = At(a, 32, x, y);
            // From column 21 on a pixel is beyond any bite and must be white; bitten counts pixels
            // that keep the input colour and must be above 0.
            if (x >= 21) {
                EXPECT_TRUE(IsWhite(p)) << x << "," << y;
            }
            bitten += SameColour(p, Rgb(40, 60, 80)) ? 1 : 0;
        }
    }
    EXPECT_GT(bitten, 0);
}

}  // namespace
