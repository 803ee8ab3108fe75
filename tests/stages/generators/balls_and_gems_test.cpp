/*
 * Tests generators that write alpha: "ShadedBall", "FacetedGem", "DotBallGrid", and
 * "RandomFacetTiles", whose auxiliary image is read back through "SphereShadeStage". Most runs use
 * RunWithAlpha on a blank image of the given size. Pixels are checked for transparency, symmetry,
 * lighting direction and exact grey levels.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "stages/generators/generator_conventions.h"
#include "tests/support/same_block.h"
#include "tests/support/alpha_stage_fixture.h"

namespace {

class BallsTest : public AlphaStageTest {};

// True only when blue, green and red all equal g, so the check ignores alpha.
bool IsGrey(const DibPixel& p, int32_t g) { return p.blue == g && p.green == g && p.red == g; }

}  // namespace

TEST_F(BallsTest, ShadedBallSizeZeroOrFlatIsTransparentGrey) {
    // The first argument set has size 0, and the other two set the second argument to 0 and 100.
    // Each must leave grey 128 at alpha 0 at the centre and off-centre points.
    for (const auto& args : {std::initializer_list<int32_t>{0, 50, 50, 0, 0x0000FF}, {80, 0, 50, 0, 0x0000FF},
                             {80, 100, 50, 0, 0x0000FF}}) {
        DibPtr result = RunWithAlpha(21, 21, "ShadedBall", args);
        ASSERT_NE(result, nullptr);
        for (const auto& [x, y] : {std::pair{10, 10}, {0, 0}, {15, 3}}) {
            const DibPixel p = PixelAt(result.get(), x, y);
            EXPECT_TRUE(IsGrey(p, 128)) << x << "," << y;
            EXPECT_EQ(p.alpha, 0);
        }
    }
}

TEST_F(BallsTest, ShadedBallRatioFiftyIsRoundAndLitFromTheUpperLeft) {
    DibPtr result = RunWithAlpha(41, 41, "ShadedBall", {80, 50, 50, 0, 0x00C0C0C0});
    ASSERT_NE(result, nullptr);
    // At ratio 50, alpha at equal distances right and below, and left and above, the centre must
    // match, so the ball is round.
    for (const int32_t d : {4, 9, 15}) {
        EXPECT_EQ(PixelAt(result.get(), 20 + d, 20).alpha, PixelAt(result.get(), 20, 20 + d).alpha) << d;
        EXPECT_EQ(PixelAt(result.get(), 20 - d, 20).alpha, PixelAt(result.get(), 20, 20 - d).alpha) << d;
    }
    EXPECT_EQ(PixelAt(result.get(), 20, 20).alpha, 255);
    EXPECT_EQ(PixelAt(result.get(), 0, 0).alpha, 0);
    // The upper-left pixel (14, 14) must be brighter than its mirror (26, 26).
    EXPECT_GT(PixelAt(result.get(), 14, 14).red, PixelAt(result.get(), 26, 26).red);
    // Ratio 25 halves the width: a pixel 10 to the side is outside, 10 down inside.
    DibPtr narrow = RunWithAlpha(41, 41, "ShadedBall", {80, 25, 50, 0, 0x00C0C0C0});
    EXPECT_EQ(PixelAt(narrow.get(), 30, 20).alpha, 0);
    EXPECT_GT(PixelAt(narrow.get(), 20, 30).alpha, 0);
}

TEST_F(BallsTest, FacetedGemSizeZeroIsTransparent) {
    DibPtr none = RunWithAlpha(21, 21, "FacetedGem", {0});
    ASSERT_NE(none, nullptr);
    for (int32_t y = 0; y < 21; ++y)
        for (int32_t x = 0; x < 21; ++x) ASSERT_TRUE(IsBackground(PixelAt(none.get(), x, y))) << x << "," << y;
    DibPtr gem = RunWithAlpha(21, 21, "FacetedGem", {100});
    EXPECT_EQ(PixelAt(gem.get(), 10, 10).alpha, 255);
    EXPECT_TRUE(IsBackground(PixelAt(gem.get(), 0, 0)));
    // Column 20 is the last column of the 21-wide image and stays background, but column 19
    // already has some alpha.
    EXPECT_TRUE(IsBackground(PixelAt(gem.get(), 20, 10)));
    EXPECT_GT(PixelAt(gem.get(), 19, 10).alpha, 0);
}

TEST_F(BallsTest, RandomFacetTilesRampTheirTilesIntoAuxOne) {
    // Shown through the sphere shade's full fade: the colours of auxiliary image 1.
    const int32_t showAux = static_cast<int32_t>(0xA0000000u);
    DibPtr grey = UniformGreyImage(10, 10, 100);
    // AuxRun supplies auxiliary image 1, which RandomFacetTiles writes into and SphereShadeStage
    // then shows.
    StageRunSettings settings = AuxRun();
    settings.alphaWanted = true;
    Reset(settings);
    Queue("RandomFacetTiles", {5});
    Queue("SphereShadeStage", {showAux, 0, 0});
    DibPtr result = Run(grey.get());
    ASSERT_NE(result, nullptr);
    // With a tile side of 5 on a 10 by 10 image, these four points are the tile origins.
    for (const auto& [x, y] : {std::pair{0, 0}, {5, 0}, {0, 5}, {5, 5}}) {
        // 228 is 100 + 128. One pixel across the level falls by 25, and at (4, 4) it falls by 204,
        // giving 100 + 24.
        EXPECT_TRUE(IsGrey(PixelAt(result.get(), x, y), 228)) << x << "," << y;
        EXPECT_TRUE(IsGrey(PixelAt(result.get(), x + 1, y), 100 + 128 - 25)) << x << "," << y;
        EXPECT_TRUE(IsGrey(PixelAt(result.get(), x + 4, y + 4), 100 + 128 - 204)) << x << "," << y;
    }
    // A tile as large as the selection writes nothing: aux 1 keeps its copy.
    Reset(settings);
    Queue("RandomFacetTiles", {10});
    Queue("SphereShadeStage", {showAux, 0, 0});
    result = Run(grey.get());
    // Both corners keep the grey 100 of aux 1's copy, so nothing was written there.
    EXPECT_TRUE(IsGrey(PixelAt(result.get(), 0, 0), 100));
    EXPECT_TRUE(IsGrey(PixelAt(result.get(), 9, 9), 100));
    // Without auxiliary image 1 nothing happens.
    StageRunSettings plain;
    plain.alphaWanted = true;
    DibPtr none = RunStage(grey.get(), "RandomFacetTiles", {5}, plain);
    EXPECT_TRUE(IsGrey(PixelAt(none.get(), 0, 0), 100));
}

TEST_F(BallsTest, DotBallGridChanceZeroDrawsGreyBalls) {
    // The last argument, named chance by the test, is 0, and the fifth sets the grey 30 that the
    // balls are drawn on.
    DibPtr result = RunWithAlpha(41, 41, "DotBallGrid", {4, -1, 100, 50, 30, 0});
    ASSERT_NE(result, nullptr);
    bool lighter = false;
    for (int32_t y = 0; y < 41; ++y) {
        for (int32_t x = 0; x < 41; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            // Every pixel must be neutral grey and opaque, and at least one must be lighter than
            // the 30 ground.
            ASSERT_TRUE(p.red == p.green && p.green == p.blue) << x << "," << y;
            ASSERT_EQ(p.alpha, 255);
            lighter = lighter || p.red > 30;
        }
    }
    EXPECT_TRUE(lighter);
    // Chance 100 with a fixed hue: coloured balls on the grey.
    DibPtr red = RunWithAlpha(41, 41, "DotBallGrid", {4, 0, 100, 50, 30, 100});
    int32_t coloured = 0;
    for (int32_t y = 0; y < 41; ++y)
        for (int32_t x = 0; x < 41; ++x) coloured += PixelAt(red.get(), x, y).red > PixelAt(red.get(), x, y).blue;
    EXPECT_GT(coloured, 50);
    // Fewer than one cell: grey everywhere.
    DibPtr none = RunWithAlpha(21, 21, "DotBallGrid", {0, -1, 100, 50, 77, 100});
    for (int32_t y = 0; y < 21; ++y)
        for (int32_t x = 0; x < 21; ++x) ASSERT_TRUE(IsGrey(PixelAt(none.get(), x, y), 77));
}
