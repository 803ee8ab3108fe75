/*
 * Checks line- and disc-drawing generator stages by running each one on a plain image and looking
 * at which pixels come out white, or, under an alpha run, which are left as background. Each test
 * builds its input with Black or MakeImageFrom and runs one stage by name through the StageTest
 * fixture's RunStage, passing a positional argument list. It then reads pixels back with PixelAt
 * and compares their positions with the image centre or with fixed grid rows and columns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "tests/stages/generators/generator_test_support.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

// Adds nothing to StageTest; it groups these tests and supplies the fixture's RunStage.
class DrawnLineTest : public StageTest {};

// Sets blue, green and red to zero in every pixel; depth defaults to 24, and callers pass 32 when
// the stage runs with an alpha run.
DibPtr Black(int32_t w, int32_t h, int32_t depth = 24) {
    return MakeImageFrom(w, h, depth, [](int32_t, int32_t) { return DibPixel{0, 0, 0, 255, 0, 1}; });
}

// Only the three colour channels are compared, so a pixel counts as white whatever its other
// fields hold; a channel of 254 is not white.
bool IsWhite(const DibPixel& p) { return p.blue == 255 && p.green == 255 && p.red == 255; }

}  // namespace

TEST_F(DrawnLineTest, NarrowSpreadDrawsEveryLineStraightUp) {
    DibPtr image = Black(41, 41);
    // A spread of 0 and a negative spread must give the same picture: every white pixel sits in
    // column 20, the centre of 41 columns, and no lower than row 20, the centre row, so every line
    // runs straight up from the centre.
    for (const int32_t spread : {0, -10}) {
        DibPtr result = RunStage(image.get(), "RadialJaggedLines", {90, 2, 5, 4, 0, 0, spread, 0, 0});
        ASSERT_NE(result, nullptr);
        int32_t white = 0;
        for (int32_t y = 0; y < 41; ++y) {
            for (int32_t x = 0; x < 41; ++x) {
                if (!IsWhite(PixelAt(result.get(), x, y))) continue;
                ++white;
                EXPECT_EQ(x, 20) << y;
                EXPECT_LE(y, 20);
            }
        }
        // Without this floor, an image with no white pixel at all would pass the position checks
        // above.
        EXPECT_GT(white, 10);
    }
    // One line per group draws nothing.
    DibPtr none = RunStage(image.get(), "RadialJaggedLines", {90, 3, 1, 6, 40, 0, 360, 0, 0});
    // SameBlock compares the whole result with the unchanged input, so a single drawn pixel fails
    // it.
    EXPECT_TRUE(SameBlock(none.get(), image.get()));
}

TEST_F(DrawnLineTest, SpanningLinesNeedTwoLinesOfTwoPoints) {
    DibPtr image = Black(13, 9);
    // One line of one point counts as two lines of two points: the top and
    // bottom rows, each without its end point.
    DibPtr result = RunStage(image.get(), "SpanningJaggedLines", {1, 1, 1, 0, 0});
    ASSERT_NE(result, nullptr);
    // Columns 0 to 11 of both outer rows must be white, while row 4, midway down the 9 rows, stays
    // black, so nothing is drawn between the two lines.
    for (int32_t x = 0; x < 12; ++x) {
        EXPECT_TRUE(IsWhite(PixelAt(result.get(), x, 0))) << x;
        EXPECT_TRUE(IsWhite(PixelAt(result.get(), x, 8))) << x;
        EXPECT_FALSE(IsWhite(PixelAt(result.get(), x, 4))) << x;
    }
    // Column 12 is the last of the 13 columns: the end point that each row leaves out.
    EXPECT_FALSE(IsWhite(PixelAt(result.get(), 12, 0)));
}

TEST_F(DrawnLineTest, OneGlowDiscIsFullAndMoreCapTheFirst) {
    DibPtr image = Black(41, 41);
    DibPtr one = RunStage(image.get(), "GlowDiscsAndStreaks", {50, 0, 0, 1, 0});
    DibPtr two = RunStage(image.get(), "GlowDiscsAndStreaks", {50, 0, 0, 2, 0});
    // One disc at argument 50 lights the centre fully; with two discs the centre drops to 191,
    // which is 255 * 3 / 4 rounded down.
    EXPECT_EQ(PixelAt(one.get(), 20, 20).red, 255);
    EXPECT_EQ(PixelAt(two.get(), 20, 20).red, 191);
    // The corner stays black, so one disc does not fill the whole 41 x 41 image.
    EXPECT_EQ(PixelAt(one.get(), 0, 0).red, 0);
    DibPtr alpha = Black(21, 21, 32);
    // A first argument of 0 on a 32-bit image under AlphaRun must leave every pixel as background,
    // whatever the other arguments ask for.
    DibPtr none = RunStage(alpha.get(), "GlowDiscsAndStreaks", {0, 100, 6, 3, 0}, AlphaRun());
    for (int32_t y = 0; y < 21; ++y) {
        for (int32_t x = 0; x < 21; ++x) EXPECT_TRUE(IsBackground(PixelAt(none.get(), x, y)));
    }
}

TEST_F(DrawnLineTest, WebsWithoutJitterAreTheGrid) {
    DibPtr image = Black(21, 11);
    for (const char* name : {"JitteredLineWeb", "JitteredPolylineWeb"}) {
        DibPtr result = RunStage(image.get(), name, {3, 0});
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 11; ++y) {
            for (int32_t x = 0; x < 21; ++x) {
                // The grid lines fall on columns 0 and 10 and rows 0 and 5 of the 21 x 11 image.
                // Both stages must whiten exactly these pixels, so the gaps are checked as
                // strictly as the lines.
                const bool grid = x == 0 || x == 10 || y == 0 || y == 5;
                EXPECT_EQ(IsWhite(PixelAt(result.get(), x, y)), grid) << name << " " << x << "," << y;
            }
        }
    }
    // The curves' samples may round one pixel short of the grid line (the
    // last lines, at x = 21 and y = 11, then fall on the image).
    DibPtr curves = RunStage(image.get(), "JitteredCurveWeb", {3, 0});
    int32_t white = 0;
    for (int32_t y = 0; y < 11; ++y) {
        for (int32_t x = 0; x < 21; ++x) {
            if (!IsWhite(PixelAt(curves.get(), x, y))) continue;
            ++white;
            // Allowed are columns 0, 1, 9, 10 and 20 and rows 0, 1, 4, 5 and 10: each grid line
            // and the pixel beside it, with column 20 and row 10 standing for the lines at 21 and
            // 11.
            EXPECT_TRUE(x <= 1 || x == 9 || x == 10 || x == 20 || y <= 1 || y == 4 || y == 5 || y == 10) << x << "," << y;
        }
    }
    // Requiring at least 41 white pixels stops an empty curve web from passing.
    EXPECT_GT(white, 40);
}

TEST_F(DrawnLineTest, MagicCircleIsTransparentOutsideAndLiftedInside) {
    DibPtr image = Black(41, 41, 32);
    DibPtr result = RunStage(image.get(), "MagicCircle", {80}, AlphaRun());
    ASSERT_NE(result, nullptr);
    int32_t lines = 0;
    for (int32_t y = 0; y < 41; ++y) {
        for (int32_t x = 0; x < 41; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            // The disc is taken as radius 16 around (20, 20); f and g are the offsets in radii, so
            // f*f + g*g > 1 means the pixel lies outside.
            const double f = (y - 20) / 16.0;
            const double g = (x - 20) / 16.0;
            if (f * f + g * g > 1.0) {
                EXPECT_TRUE(IsBackground(p)) << x << "," << y;
            } else {
                // Every inside pixel has blue and red of at least 32 although the input was black;
                // the centre's red is exactly that floor.
                EXPECT_GE(p.blue, 32);
                EXPECT_GE(p.red, 32);
                lines += IsWhite(p) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(PixelAt(result.get(), 20, 20).red, 32);
    // More than 60 fully white pixels inside show that the circle's lines were drawn over the
    // lifted fill.
    EXPECT_GT(lines, 60);
}

TEST_F(DrawnLineTest, ZeroRadiusDrawsNothingAndPaintsBackground) {
    DibPtr image = MakeStageImage(17, 13, 32);
    DibPtr circle = RunStage(image.get(), "MagicCircle", {0}, AlphaRun());
    DibPtr curves = RunStage(image.get(), "FadedRadialCurves", {0, 8, 100}, AlphaRun());
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(curves, nullptr);
    for (int32_t y = 0; y < 13; ++y) {
        for (int32_t x = 0; x < 17; ++x) {
            // Both stages get a first argument of 0 on the same input, and every pixel of both
            // results must read as background.
            EXPECT_TRUE(IsBackground(PixelAt(circle.get(), x, y)));
            EXPECT_TRUE(IsBackground(PixelAt(curves.get(), x, y)));
        }
    }
}

TEST_F(DrawnLineTest, FadedCurvesFadeWithTheDistance) {
    DibPtr image = MakeImageFrom(41, 41, 32, [](int32_t, int32_t) { return DibPixel{200, 200, 200, 255, 0, 1}; });
    DibPtr result = RunStage(image.get(), "FadedRadialCurves", {50, 6, 100}, AlphaRun());
    ASSERT_NE(result, nullptr);
    // Radius 10 pixels: 5 pixels out keeps half; beyond 10, background.
    EXPECT_NEAR(PixelAt(result.get(), 25, 21).green, 200 * (1.0 - std::sqrt(26.0) / 10.0), 1.0);
    // (31, 20) is 11 pixels right of the centre, past the 10-pixel radius.
    EXPECT_TRUE(IsBackground(PixelAt(result.get(), 31, 20)));
    EXPECT_TRUE(IsBackground(PixelAt(result.get(), 0, 0)));
}
