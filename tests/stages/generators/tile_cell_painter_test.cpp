#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class TileCellTest : public StageTest {};

DibPixel Solid(int32_t red, int32_t green, int32_t blue) {
    return DibPixel{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red), 255, 0, 1};
}
DibPtr SolidImage(int32_t w, int32_t h, const DibPixel& colour) {
    return MakeImageFrom(w, h, 24, [&](int32_t, int32_t) { return colour; });
}

// The integer mean of the pattern image over a rectangle.
DibPixel PatternMean(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int32_t r = 0, g = 0, b = 0, n = 0;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            const DibPixel p = StagePatternPixel(x, y);
            r += p.red;
            g += p.green;
            b += p.blue;
            ++n;
        }
    }
    return Solid(r / n, g / n, b / n);
}

constexpr int32_t kOutlineBlackWhite = 0x08000000;
constexpr int32_t kOutlineColour = 0x04000000;
constexpr int32_t kSkip = 0x10000000;

}  // namespace

TEST_F(TileCellTest, OpacityZeroWritesTilesBackAndHundredReplacesThem) {
    DibPtr image = MakeStageImage(12, 8, 32);
    StageRunSettings alpha;
    alpha.alphaWanted = true;
    DibPtr kept = RunStage(image.get(), "PaintTileCell", {0, 4, 4, 0, 0, 0, 0}, alpha);
    DibPtr painted = RunStage(image.get(), "PaintTileCell", {0, 4, 4, 100, 0, 0, 0});
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(painted, nullptr);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
            const DibPixel k = PixelAt(kept.get(), x, y);
            EXPECT_TRUE(SameColour(k, StagePatternPixel(x, y)));
            EXPECT_EQ(k.alpha, 255);
            const int32_t tx = x / 4 * 4;
            const int32_t ty = y / 4 * 4;
            EXPECT_TRUE(SameColour(PixelAt(painted.get(), x, y), PatternMean(tx, ty, tx + 4, ty + 4))) << x << "," << y;
        }
    }
}

TEST_F(TileCellTest, PaintProbabilityZeroPaintsNoTileAndHundredEveryTileInPlace) {
    DibPtr image = MakeStageImage(12, 8);
    DibPtr none = RunStage(image.get(), "PaintTileCell", {kSkip, 4, 4, 100, 0, 0, 70});
    DibPtr every = RunStage(image.get(), "PaintTileCell", {kSkip, 4, 4, 100, 0, 0, 100 << 16});
    DibPtr plain = RunStage(image.get(), "PaintTileCell", {0, 4, 4, 100, 0, 0, 0});
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 12; ++x) EXPECT_TRUE(SameColour(PixelAt(none.get(), x, y), StagePatternPixel(x, y)));
    }
    EXPECT_TRUE(SameBlock(every.get(), plain.get()));
    // Full displacement takes each tile's colour from elsewhere: some tile changes.
    DibPtr moved = RunStage(image.get(), "PaintTileCell", {kSkip, 4, 4, 100, 0, 0, (100 << 16) | 100}, SeededRun(5));
    EXPECT_FALSE(SameBlock(moved.get(), plain.get()));
}

TEST_F(TileCellTest, BlackAndWhiteOutlineMarksOnlyColourChanges) {
    DibPtr image = MakeStageImage(12, 8);
    // Style 0 is flat in every tile: all white.
    DibPtr flat = RunStage(image.get(), "PaintTileCell", {kOutlineBlackWhite, 4, 4, 100, 0, 0, 0});
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 12; ++x) EXPECT_TRUE(SameColour(PixelAt(flat.get(), x, y), Solid(255, 255, 255)));
    }
    // Style 41 (white first row and column): black where the white meets the tile colour.
    DibPtr grid = RunStage(SolidImage(8, 8, Solid(10, 20, 30)).get(), "PaintTileCell",
                           {41 | kOutlineBlackWhite, 4, 4, 100, 0, 0, 0});
    EXPECT_TRUE(SameColour(PixelAt(grid.get(), 0, 0), Solid(255, 255, 255)));  // white on both sides
    EXPECT_TRUE(SameColour(PixelAt(grid.get(), 1, 0), Solid(0, 0, 0)));
    EXPECT_TRUE(SameColour(PixelAt(grid.get(), 3, 0), Solid(0, 0, 0)));
    EXPECT_TRUE(SameColour(PixelAt(grid.get(), 0, 3), Solid(0, 0, 0)));
    EXPECT_TRUE(SameColour(PixelAt(grid.get(), 3, 1), Solid(255, 255, 255)));  // last column compares with itself
    EXPECT_TRUE(SameColour(PixelAt(grid.get(), 2, 2), Solid(255, 255, 255)));
    EXPECT_TRUE(SameColour(PixelAt(grid.get(), 3, 3), Solid(255, 255, 255)));
}

TEST_F(TileCellTest, ColourOutlineLiesInTheMiddleRange) {
    DibPtr image = MakeStageImage(12, 8);
    DibPtr result = RunStage(image.get(), "PaintTileCell", {2 | kOutlineColour, 4, 4, 100, 0, 0, 300});
    bool edge = false;
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            if (p.red == 0 && p.green == 0 && p.blue == 0) continue;  // background
            edge = true;
            EXPECT_GE(p.red, 64);
            EXPECT_LE(p.red, 191);
            EXPECT_GE(p.blue, 64);
            EXPECT_LE(p.blue, 191);
        }
    }
    EXPECT_TRUE(edge);
}

TEST_F(TileCellTest, StaggeredEdgeTileAveragesOnlyInsidePixels) {
    DibPtr image = MakeStageImage(12, 8);
    DibPtr result = RunStage(image.get(), "PaintTileCell", {0, 4, 4, 100, 1, 0, 0});
    // The second band is staggered by two pixels: its first tile covers
    // columns -2..1, of which 0..1 are inside.
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 0, 5), PatternMean(0, 4, 2, 8)));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 2, 5), PatternMean(2, 4, 6, 8)));
    // Style 1 averages the whole buffer, outside pixels included: its first
    // tile differs from the mean of the inside pixels of each row.
    DibPtr rows = RunStage(image.get(), "PaintTileCell", {1, 4, 4, 100, 1, 0, 0});
    bool differs = false;
    for (int32_t y = 4; y < 8; ++y) differs = differs || !SameColour(PixelAt(rows.get(), 0, y), PatternMean(0, y, 2, y + 1));
    EXPECT_TRUE(differs);
}

TEST_F(TileCellTest, AdaptiveSplitOnAUniformTileKeepsTheFirstCut) {
    const DibPixel colour = Solid(100, 150, 200);
    DibPtr image = SolidImage(8, 8, colour);
    struct Case {
        int32_t style;
        int32_t region1Col;  // a pixel of the odd region of the winning cut
        int32_t region1Row;
        int32_t region0Col;
        int32_t region0Row;
    };
    // 33: halves, cut 2 (x >= 0.5 is region 4); 34, 35: cut 0 (x + y < 1 is region 1);
    // 36: cut 0 (x^2 + y^2 < 1 is region 1).
    for (const Case c : {Case{33, 0, 3, 7, 3}, Case{34, 0, 0, 7, 7}, Case{35, 0, 0, 7, 7}, Case{36, 1, 1, 7, 7}}) {
        DibPtr result = RunStage(image.get(), "PaintTileCell", {c.style, 8, 8, 100, 0, 0, 0});
        const DibPixel odd = PixelAt(result.get(), c.region1Col, c.region1Row);
        const DibPixel even = PixelAt(result.get(), c.region0Col, c.region0Row);
        EXPECT_EQ(odd.red, 100) << c.style;
        EXPECT_EQ(odd.green, 150) << c.style;
        EXPECT_EQ(odd.blue, 201) << c.style;
        EXPECT_EQ(even.blue, 200) << c.style;
        EXPECT_EQ(even.red, 100) << c.style;
    }
}

TEST_F(TileCellTest, KnitStitchColours) {
    DibPtr dark = SolidImage(8, 8, Solid(40, 40, 40));
    DibPtr light = SolidImage(8, 8, Solid(200, 200, 200));
    // Column 1, row 0: sx = -5/7·... the stitch's outer arm.
    DibPtr result = RunStage(dark.get(), "PaintTileCell", {22, 8, 8, 100, 0, 0, -1});
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 1, 1), Solid(40 * 7 / 8 + 32, 40 * 7 / 8 + 32, 40 * 7 / 8 + 32)));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 3, 1), Solid(0, 0, 0)));  // the open middle
    result = RunStage(dark.get(), "PaintTileCell", {22, 8, 8, 100, 0, 0, 0});
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 1, 1), Solid(255, 0, 0)));
    result = RunStage(light.get(), "PaintTileCell", {22, 8, 8, 100, 0, 0, 0});
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 1, 1), Solid(255, 255, 255)));
}

TEST_F(TileCellTest, HalftoneBlocksOnBlackPaintOnlyTheBackground) {
    DibPtr black = SolidImage(9, 9, Solid(0, 0, 0));
    for (int32_t style = 16; style <= 20; ++style) {
        Reset();
        Queue("PaintTileCell", {style, 9, 9, 100, 0, 0, 0});
        DibPtr result = Run(black.get());
        const DibPixel background = engine->backgroundPixel;
        for (int32_t y = 0; y < 9; ++y) {
            for (int32_t x = 0; x < 9; ++x) EXPECT_TRUE(SameColour(PixelAt(result.get(), x, y), background)) << style;
        }
    }
    // A white tile in style 16 paints a full disc: the centre is white.
    DibPtr white = SolidImage(9, 9, Solid(255, 255, 255));
    DibPtr disc = RunStage(white.get(), "PaintTileCell", {16, 9, 9, 100, 0, 0, 0});
    EXPECT_TRUE(SameColour(PixelAt(disc.get(), 4, 4), Solid(255, 255, 255)));
}

TEST_F(TileCellTest, StylesWithTheirOwnAlphaIgnoreOpacityAndOutlines) {
    DibPtr image = MakeStageImage(12, 8, 32);
    StageRunSettings alpha;
    alpha.alphaWanted = true;
    for (const int32_t style : {21, 26, 30}) {
        DibPtr full = RunStage(image.get(), "PaintTileCell", {style, 4, 4, 100, 0, 0, 40}, alpha);
        DibPtr faded = RunStage(image.get(), "PaintTileCell", {style | kOutlineBlackWhite, 4, 4, 0, 0, 0, 40}, alpha);
        EXPECT_TRUE(SameBlock(full.get(), faded.get())) << style;
    }
    // Style 30: tiles near the selection's middle are transparent.
    DibPtr wide = MakeStageImage(24, 16, 32);
    DibPtr bricks = RunStage(wide.get(), "PaintTileCell", {30, 4, 4, 100, 0, 0, 0}, alpha);
    EXPECT_EQ(PixelAt(bricks.get(), 12, 8).alpha, 0);
    EXPECT_EQ(PixelAt(bricks.get(), 0, 0).alpha, 255);
}

TEST_F(TileCellTest, OnePixelTilesOfDividingStylesStayAsRead) {
    DibPtr image = MakeStageImage(6, 5, 32);
    StageRunSettings alpha;
    alpha.alphaWanted = true;
    for (const int32_t style : {5, 7, 13, 15, 24}) {
        DibPtr result = RunStage(image.get(), "PaintTileCell", {style, 1, 3, 100, 0, 0, 0}, alpha);
        for (int32_t y = 0; y < 5; ++y) {
            for (int32_t x = 0; x < 6; ++x) {
                const DibPixel p = PixelAt(result.get(), x, y);
                EXPECT_TRUE(SameColour(p, StagePatternPixel(x, y))) << style;
                EXPECT_EQ(p.alpha, 255);
            }
        }
    }
    // A tile side of 0 is no tile mode: nothing changes.
    DibPtr result = RunStage(image.get(), "PaintTileCell", {0, 0, 0, 100, 0, 0, 0});
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 3, 3), StagePatternPixel(3, 3)));
}

TEST_F(TileCellTest, TranslucentAverageSkipsOpaquePixels) {
    // Left half opaque red, right half translucent blue: the tile colour is blue.
    DibPtr image = MakeImageFrom(4, 4, 32, [](int32_t x, int32_t) {
        return x < 2 ? DibPixel{0, 0, 255, 255, 0, 1} : DibPixel{255, 0, 0, 100, 0, 1};
    });
    StageRunSettings alpha;
    alpha.alphaWanted = true;
    DibPtr result = RunStage(image.get(), "PaintTileCell", {0x20000000, 4, 4, 100, 0, 0, 0}, alpha);
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 0, 0), Solid(0, 0, 255)));
    // No translucent pixel: the tile stays as read, alpha 255.
    DibPtr opaque = MakeImageFrom(4, 4, 32, [](int32_t, int32_t) { return DibPixel{0, 0, 255, 255, 0, 1}; });
    result = RunStage(opaque.get(), "PaintTileCell", {0x20000000 | 7, 4, 4, 100, 0, 0, 0}, alpha);
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 0, 0), Solid(255, 0, 0)));
    EXPECT_EQ(PixelAt(result.get(), 0, 0).alpha, 255);
}

TEST_F(TileCellTest, CurveShapesBlackAndWhiteAndSecondColour) {
    DibPtr image = MakeStageImage(8, 8);
    // Style 46 draws its shape (a quarter disc of radius 1 round a corner)
    // at random: three corners lie inside it (black), one outside (white).
    DibPtr result = RunStage(image.get(), "PaintTileCell", {46 | 0x01000000, 8, 8, 100, 0, 0, 0});
    int32_t black = 0, white = 0;
    for (const auto& [x, y] : {std::pair{0, 0}, {7, 0}, {0, 7}, {7, 7}}) {
        const DibPixel p = PixelAt(result.get(), x, y);
        black += SameColour(p, Solid(0, 0, 0));
        white += SameColour(p, Solid(255, 255, 255));
    }
    EXPECT_EQ(black, 3);
    EXPECT_EQ(white, 1);
    // The second colour replaces region 1, unless black and white is asked for as well.
    result = RunStage(image.get(), "PaintTileCell", {46 | 0x02000000, 8, 8, 100, 0, 0, 0x0000FF00});
    int32_t green = 0;
    for (const auto& [x, y] : {std::pair{0, 0}, {7, 0}, {0, 7}, {7, 7}}) green += SameColour(PixelAt(result.get(), x, y), Solid(0, 255, 0));
    EXPECT_EQ(green, 1);
}

TEST_F(TileCellTest, StylesOnAUniformTileAtKnownPixels) {
    // Tile colour (100, 150, 200) on one 9 x 9 tile; w - 1 = h - 1 = 8.
    const DibPixel colour = Solid(100, 150, 200);
    DibPtr image = SolidImage(9, 9, colour);
    struct Case {
        int32_t style;
        int32_t x;
        int32_t y;
        DibPixel expected;
    };
    const DibPixel background = engine->backgroundPixel;
    const Case cases[] = {
        {4, 0, 0, Solid(228, 255, 255)},             // + 128 at the top-left
        {6, 3, 5, colour},                           // quarter means of a uniform tile
        {7, 4, 4, colour},                           // disc centre at full strength
        {7, 0, 0, Solid(0, 0, 0)},                   // outside the disc
        {8, 4, 4, Solid(164, 214, 255)},             // pyramid top + 64
        {8, 0, 0, Solid(36, 86, 136)},               // pyramid rim - 64
        {9, 0, 0, Solid(0, 0, 0)},                   // grout
        {9, 1, 1, Solid(175, 225, 255)},             // bevel +75
        {9, 2, 1, Solid(200, 250, 255)},             // bevel +100
        {9, 1, 2, Solid(150, 200, 250)},             // bevel +50
        {9, 7, 7, Solid(25, 75, 125)},               // bevel -75
        {11, 4, 0, Solid(0, 0, 0)},                  // vertical strip's end
        {11, 4, 4, colour},                          // strip middle line
        {12, 0, 0, colour},                          // lit corner
        {12, 6, 6, Solid(25, 37, 50)},               // factor 64
        {13, 0, 0, Solid(0, 0, 0)},                  // outside the ball
        {14, 4, 4, colour},                          // palette disc centre
        {14, 0, 0, Solid(255, 255, 255)},            // faded to white
        {15, 4, 4, colour},                          // capsule centre, shade 0.5
        {15, 0, 0, Solid(background.red, background.green, background.blue)},
        {27, 4, 4, colour},                          // inside the grid circle
        {27, 0, 0, Solid(161, 212, 244)},            // light grid line: screen
        {32, 2, 3, colour},                          // symmetry of a uniform tile
        {37, 0, 0, Solid(50, 75, 100)},              // relief ring factor 128
        {38, 0, 4, Solid(161, background.green, background.blue)},
        {38, 4, 0, Solid(background.red, background.green, background.blue)},
        {41, 0, 3, Solid(255, 255, 255)},
        {41, 3, 3, colour},
    };
    for (const Case& c : cases) {
        DibPtr result = RunStage(image.get(), "PaintTileCell", {c.style, 9, 9, 100, 0, 0, 0});
        const DibPixel p = PixelAt(result.get(), c.x, c.y);
        EXPECT_TRUE(SameColour(p, c.expected)) << "style " << c.style << " at " << c.x << "," << c.y << ": " << int{p.red}
                                               << " " << int{p.green} << " " << int{p.blue};
    }
}

TEST_F(TileCellTest, TilesLargerThanTheScratchComeFromTheHeap) {
    // 900 x 800 pixels in two tile buffers need more than the stage scratch.
    DibPtr image = MakeImageFrom(900, 800, 24, [](int32_t x, int32_t) { return x < 450 ? Solid(10, 20, 30) : Solid(30, 40, 50); });
    DibPtr result = RunStage(image.get(), "PaintTileCell", {25, 900, 800, 100, 0, 0, 0});
    ASSERT_NE(result, nullptr);
    // Style 25 also keeps its hue table in the block: the outer ring is background, the inside a tint.
    const DibPixel background = engine->backgroundPixel;
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 0, 0), background));
    DibPtr flat = RunStage(image.get(), "PaintTileCell", {0, 900, 800, 100, 0, 0, 0});
    EXPECT_TRUE(SameColour(PixelAt(flat.get(), 10, 10), Solid(20, 30, 40)));
    EXPECT_TRUE(SameColour(PixelAt(flat.get(), 899, 799), Solid(20, 30, 40)));
}
