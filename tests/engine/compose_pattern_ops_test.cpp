/*
 * Checks the position-driven and random pattern operations of ComposeLine. Most tests use UseRow
 * to place the engine on one row of a selection of a chosen size, with every output pixel set to
 * A, then run one triple and compare the output line. FixedResults repeats each case on every row
 * of an 8 x 8 selection, so a result must not depend on position. The last test instead runs a
 * whole stage on an image through LoadLine, ComposeLine and RunStages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "compose_line_harness.h"
#include "engine_test_images.h"

// Position and random patterns.

namespace {

// ORs flag bits such as kComposeConstant into the op code, giving the single flags word that
// ComposeLine takes as its first argument.
constexpr int32_t Flags(uint32_t bits, int32_t op) { return static_cast<int32_t>(bits | static_cast<uint32_t>(op)); }

// Adds UseRow, which sizes the lines, picks the selection and the row, and fills the output with A
// in one call.
class ComposePatternOps : public ComposeHarness {
protected:
    // Row y of a width x height selection, every output pixel a.
    void UseRow(int32_t width, int32_t height, int32_t y, DibPixel a = Rgb(100, 150, 200)) {
        // SetLength must come first: it reassigns every buffer and resets the selection to n x 1
        // and lineY to 0, which would undo the three assignments below.
        SetLength(width);
        engine->selection.width = width;
        engine->selection.height = height;
        engine->lineY = y;
        // The fill has to follow SetLength, whose assign leaves the output zeroed; the input line
        // stays all-zero DibPixel.
        for (DibPixel& p : output) p = a;
    }
};

}  // namespace

TEST_F(ComposePatternOps, EllipseCutKeepsTheLargestCentredCircle) {
    // 5 x 5: hw = hh = 2; value 100, arg 0: radius 2 around (2, 2).
    UseRow(5, 5, 2);
    // Row 2 runs through the centre, and every one of its five pixels lies within radius 2, so all
    // must stay opaque.
    engine->ComposeLine(kComposeEllipseCut, 100, 0);
    for (const DibPixel& p : output) EXPECT_EQ(p.alpha, 255);
    // On row 0 only column 2 is exactly 2 from (2, 2); column 1 is about 2.24 away, so it and the
    // outer columns turn transparent.
    UseRow(5, 5, 0);
    engine->ComposeLine(kComposeEllipseCut, 100, 0);
    EXPECT_EQ(output[0].alpha, 0);
    EXPECT_EQ(output[1].alpha, 0);
    EXPECT_EQ(output[2].alpha, 255) << "the top of the circle";
    EXPECT_EQ(output[4].alpha, 0);
}

TEST_F(ComposePatternOps, RimDiscIsBlackInsideAndAAtTheRim) {
    // 21 x 21, centre (10, 10), value 100: k = 1 / 10.
    UseRow(21, 21, 10, Rgb(100, 40, 200));
    // The disc is centred through these fields rather than through the selection size.
    engine->centreX = 10.0;
    engine->centreY = 10.0;
    engine->ComposeLine(kComposeRimDisc, 100, 0);
    // Column 10 is the centre and column 3 is 7 pixels out (r = 0.7), so both lie inside the black
    // part of the disc.
    EXPECT_RGB(output[10], 0, 0, 0);
    EXPECT_RGB(output[3], 0, 0, 0);
    // r = 0.9: about 2 A limited to 255; r = 1: about A.
    EXPECT_NEAR(output[1].red, 200, 1);
    EXPECT_NEAR(output[1].blue, 255, 1);
    EXPECT_NEAR(output[0].red, 100, 1);
    EXPECT_NEAR(output[0].green, 40, 1);
}

TEST_F(ComposePatternOps, FixedResults) {
    // Cases carry no B: the input line stays all-zero from SetLength.
    struct Case {
        const char* name;
        int32_t op, value, arg;
        DibPixel a;
        int32_t red, green, blue;
    } const cases[] = {
        {"cross-hatching on white is level 5: white", kComposeCrossHatching, 100, 0x00080004, Rgb(255, 255, 255), 255,
         255, 255},
        {"cross-hatching with period 0 leaves D", kComposeCrossHatching, 100, 0x00000004, Rgb(1, 2, 3), 1, 2, 3},
        {"radial ramp at 0 is white", kComposeRadialRamp, 0, 0, Rgb(1, 2, 3), 255, 255, 255},
        {"random by luminance on white", kComposeRandomByLuma, 0, 0, Rgb(255, 255, 255), 255, 255, 255},
        {"random by luminance on black", kComposeRandomByLuma, 0, 0, Rgb(0, 0, 0), 0, 0, 0},
        {"random channels on white", kComposeRandomChannels, 0, 0, Rgb(255, 255, 255), 255, 255, 255},
        {"primary dots with byte 0 of value 0 keep A", kComposePrimaryDots, 0x00006400, 0, Rgb(1, 2, 3), 1, 2, 3},
        {"sixteen-bit noise with arg 0 keeps A", kComposeSixteenBitNoise, 100, 0, Rgb(1, 2, 3), 1, 2, 3},
        {"hatching on black with arg 0", kComposeHatching, 50, 0, Rgb(0, 0, 0), 127, 127, 127},
        {"grid lines with arg 0 leave D", kComposeGridLines, 100, 0, Rgb(1, 2, 3), 1, 2, 3},
        {"grid lines with a negative arg leave D", kComposeGridLines, 100, -3, Rgb(1, 2, 3), 1, 2, 3},
        {"stripes with arg 0 leave D", kComposeStripes, 100, 0, Rgb(1, 2, 3), 1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All 8 rows are run, so a case passes only if its colour holds at every position of the
        // selection.
        for (int32_t y = 0; y < 8; ++y) {
            UseRow(8, 8, y, c.a);
            // firstLine is 1 only for row 0, overriding the 1 that SetLength sets, so rows 1 to 7
            // run as later lines of the same stage.
            engine->firstLine = y == 0 ? 1 : 0;
            engine->ComposeLine(c.op, c.value, c.arg);
            for (const DibPixel& p : output) EXPECT_RGB(p, c.red, c.green, c.blue);
        }
    }
}

TEST_F(ComposePatternOps, EllipseGradientWithZeroSizeIsBackground) {
    UseRow(4, 4, 1);
    // Value 0 with arg 50 on a 4 x 4 selection: every pixel must come out black with alpha 0.
    engine->ComposeLine(kComposeEllipseGradient, 0, 50);
    for (const DibPixel& p : output) {
        EXPECT_RGB(p, 0, 0, 0);
        EXPECT_EQ(p.alpha, 0);
    }
}

TEST_F(ComposePatternOps, VerticalFadeFromAToAlmostBlack) {
    // Row 0 of a 10-row selection keeps A as it is; the second call takes row 9, the last.
    UseRow(3, 10, 0, Rgb(200, 200, 200));
    engine->ComposeLine(kComposeVerticalFade, 100, 0);
    EXPECT_RGB(output[0], 200, 200, 200);
    UseRow(3, 10, 9, Rgb(200, 200, 200));
    // With t = 26 out of 256, 200 x 26 >> 8 = 20.
    engine->ComposeLine(kComposeVerticalFade, 100, 0);
    // t = 256 - 230 = 26.
    EXPECT_RGB(output[0], 20, 20, 20);
}

TEST_F(ComposePatternOps, ClearBorderOnAHundredByFifty) {
    // The rows sit on both sides of the band edges at 5 and 45; the asserts expect a border 5
    // pixels wide on every side.
    for (const int32_t y : {0, 4, 5, 25, 44, 45, 49}) {
        SCOPED_TRACE(y);
        UseRow(100, 50, y, Rgb(1, 2, 3, 9));
        engine->ComposeLine(kComposeClearBorder, 10, 0);
        for (int32_t x = 0; x < 100; ++x) {
            const bool border = y < 5 || y >= 45 || x < 5 || x >= 95;
            // ASSERT stops at the first wrong pixel, so a bad row reports one x instead of a
            // hundred failures.
            ASSERT_EQ(output[static_cast<size_t>(x)].alpha, border ? 0 : 255) << x;
            // Red is checked as well to show that only alpha changes while the colour of A is
            // kept.
            ASSERT_EQ(output[static_cast<size_t>(x)].red, 1);
        }
    }
}

TEST_F(ComposePatternOps, StripesOfFourRows) {
    for (int32_t y = 0; y < 12; ++y) {
        SCOPED_TRACE(y);
        UseRow(2, 12, y, Rgb(100, 100, 100));
        // With arg 4 rows 0 to 3 and 8 to 11 darken 100 to 50, and rows 4 to 7 lighten to (12800 +
        // 32640) >> 8 = 177.
        engine->ComposeLine(kComposeStripes, 50, 4);
        // a = 128: darkened rows (100 x 128) >> 8, lightened rows toward white.
        const int32_t expected = (y / 4) % 2 == 0 ? 50 : (100 * 128 + 255 * 128) >> 8;
        EXPECT_RGB(output[0], expected, expected, expected);
    }
}

TEST_F(ComposePatternOps, PrimaryDotsOverTheBackground) {
    UseRow(6, 1, 0, Rgb(1, 2, 3));
    // Byte 1 of value is 0x64 and byte 0 is 0, as in the FixedResults case, but arg 1 turns every
    // pixel transparent black, where arg 0 kept A.
    engine->ComposeLine(kComposePrimaryDots, 0x00006400, 1);
    for (const DibPixel& p : output) {
        EXPECT_RGB(p, 0, 0, 0);
        EXPECT_EQ(p.alpha, 0);
    }
}

TEST_F(ComposePatternOps, RandomDashesStartAfreshOnEveryLine) {
    UseRow(40, 2, 0);
    // The same seed is set before both calls, so the second line must repeat the first line's
    // alpha pattern pixel for pixel.
    engine->randomState = 1234;
    engine->ComposeLine(kComposeRandomDashes, 6, 0);
    const std::vector<DibPixel> first = output;
    int32_t changes = 0;
    // Counts neighbours whose alpha differs; any change means at least one transparent and one
    // opaque run.
    for (size_t i = 1; i < first.size(); ++i) changes += first[i].alpha != first[i - 1].alpha ? 1 : 0;
    EXPECT_GT(changes, 0) << "runs of both kinds";
    // Each pixel is either transparent or has red 255.
    for (const DibPixel& p : first) EXPECT_TRUE(p.alpha == 0 || p.red == 255);
    engine->randomState = 1234;
    engine->ComposeLine(kComposeRandomDashes, 6, 0);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(output[i].alpha, first[i].alpha) << i;
}

TEST_F(EngineTest, GridLinesCarryTheirBandFromLineToLine) {
    // Black A over a grey operand, along columns of a 10 x 6 image: grid
    // cells are white and the rest stays grey. Along a column of 6,
    // step = 5 / 2 + 1 = 3 and the grid rows are 0, 2, 4 and 5; across
    // the 10 columns, band = (x x 5) / 9, so columns 0, 2, 4, 6, 8 and 9
    // start a new band and are white from top to bottom.
    DibPtr image(DibCreate(10, 6, 24, kDibCreateFillZero));
    // Both orientation fields are set before LoadLine; the expected grid below assumes the
    // column-wise pass the comment above works out.
    engine->firstOrientation = 1;
    engine->fixedOrientation = 1;
    engine->LoadLine();
    engine->ComposeLine(Flags(kComposeConstant, kComposeGridLines), 100, 2);
    // The constant operand doubles as arg; the arg is also the cell count,
    // so B is the plain colour 0x000002: red 2.
    DibPtr result(engine->RunStages(image.get(), nullptr));
    // The result is checked before PixelAt reads from it.
    ASSERT_NE(result, nullptr);
    for (int32_t x = 0; x < 10; ++x) {
        const bool bandColumn = x == 0 || x == 2 || x == 4 || x == 6 || x == 8 || x == 9;
        for (int32_t y = 0; y < 6; ++y) {
            // A pixel is white when its column starts a band or its row is a grid row; every other
            // pixel keeps the constant colour red 2.
            const bool grid = bandColumn || y == 0 || y == 2 || y == 4 || y == 5;
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const DibPixel p = PixelAt(result.get(), x, y);
            if (grid) {
                EXPECT_RGB(p, 255, 255, 255);
            } else {
                EXPECT_RGB(p, 2, 0, 0);
            }
        }
    }
}
