/*
 * Checks the stripe and line generator stages by running each one through the shared stage fixture
 * and comparing chosen pixels with values worked out by hand. Each test builds a source image and
 * calls RunStage with a stage name, an integer argument list and, where needed, seeded, clicked or
 * alpha-wanted run settings. It then reads pixels back with PixelAt. SameColour compares single
 * colours. SameBlock compares whole images, either to show that two argument values act alike or
 * that a run left the source untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "imagelib/colour_word.h"
#include "stages/generators/generator_conventions.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class LineStripeTest : public StageTest {};

// Takes red, green and blue in that order and stores them blue first, as DibPixel lays them out,
// so the expected colours below read as RGB; alpha is 255.
DibPixel Rgb(int32_t r, int32_t g, int32_t b) {
    return DibPixel{static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r), 255, 0, 0};
}

// Every pixel gets the same grey level, so a stage that reads the source sees one value
// everywhere.
DibPtr Flat(int32_t w, int32_t h, uint8_t level, int32_t depth = 24) {
    return MakeImageFrom(w, h, depth, [&](int32_t, int32_t) { return DibPixel{level, level, level, 255, 0, 1}; });
}

}  // namespace

TEST_F(LineStripeTest, ColourBarsGiveOnePixelPerBarOnSevenColumns) {
    // Seven columns give each of the seven upper bars exactly one pixel, and 32 bits keep the
    // alpha the stage writes readable.
    DibPtr image = MakeStageImage(7, 10, 32);
    StageRunSettings alpha;
    alpha.alphaWanted = true;
    DibPtr result = RunStage(image.get(), "ColourBars", {}, alpha);
    ASSERT_NE(result, nullptr);
    const DibPixel upper[7] = {Rgb(255, 255, 255), Rgb(255, 255, 0), Rgb(0, 255, 255), Rgb(0, 255, 0),
                               Rgb(255, 0, 255), Rgb(255, 0, 0), Rgb(0, 0, 255)};
    const DibPixel middle[7] = {Rgb(0, 0, 255), Rgb(0, 0, 0), Rgb(255, 0, 255), Rgb(0, 0, 0),
                                Rgb(0, 255, 255), Rgb(0, 0, 0), Rgb(255, 255, 255)};
    // Rows 0 and 6 are expected in the upper band and row 7 in the middle band of the ten rows.
    for (int32_t x = 0; x < 7; ++x) {
        EXPECT_TRUE(SameColour(PixelAt(result.get(), x, 0), upper[x])) << x;
        EXPECT_TRUE(SameColour(PixelAt(result.get(), x, 6), upper[x])) << x;
        EXPECT_TRUE(SameColour(PixelAt(result.get(), x, 7), middle[x])) << x;
        EXPECT_EQ(PixelAt(result.get(), x, 0).alpha, 255);
    }
    // Six bars below: x * 6 / 7.
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 0, 9), Rgb(64, 96, 160)));
    // Column 2 gives 2 * 6 / 7 = 1, the second lower bar; column 3 gives 18 / 7 = 2, the third.
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 2, 9), Rgb(255, 255, 255)));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 3, 9), Rgb(96, 64, 192)));
    // Column 6 gives 36 / 7 = 5, the last of the six lower bars.
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 6, 9), Rgb(0, 0, 0)));
}

TEST_F(LineStripeTest, BorderFrameWithoutBevelIsPlain) {
    DibPtr image = MakeStageImage(20, 16);
    const int32_t code = HueCode(120, 100, 50);
    const uint32_t c = DecodeColourSpec(code);
    // The decoded colour holds red in bits 16..23, green in 8..15 and blue in 0..7, and the
    // expected pixel is cut from those shifts.
    const DibPixel e{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c), 0, 0, 0};
    DibPtr result = RunStage(image.get(), "SimpleBorderFrame", {25, 0, code});
    ASSERT_NE(result, nullptr);
    // A = 25 * 16 / 100 = 4.
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            // Cutting the 4-pixel border from every side of 20 x 16 leaves the 12 x 8 rectangle
            // from (4, 4) to (15, 11).
            const bool inside = x >= 4 && x < 16 && y >= 4 && y < 12;
            // Inside the frame the source pattern must come through unchanged.
            const DibPixel want = inside ? StagePatternPixel(x, y) : e;
            ASSERT_TRUE(SameColour(PixelAt(result.get(), x, y), want)) << x << "," << y;
        }
    }
    // With a bevel the inner side of the right and bottom borders is half the colour.
    result = RunStage(image.get(), "SimpleBorderFrame", {25, 50, code});
    // Each channel is halved with integer division, so an odd 255 becomes 127.
    const DibPixel half{static_cast<uint8_t>(e.blue / 2), static_cast<uint8_t>(e.green / 2),
                        static_cast<uint8_t>(e.red / 2), 0, 0, 0};
    // Column 16 is the first column of the right border, on its inner side, so it takes the halved
    // colour.
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 16, 8), half));
    // Column 18 lies further out in the right border and keeps the full colour; the left border at
    // column 2 keeps it too.
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 18, 8), e));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 2, 8), e));
}

TEST_F(LineStripeTest, StripesByColumnsAlternateTenColumns) {
    DibPtr image = MakeStageImage(40, 5);
    const int32_t base = HueCode(0, 0, 100);
    DibPtr result = RunStage(image.get(), "ColourStripes", {10, HueCode(-360, 100, 50), base, 0}, SeededRun(3));
    ASSERT_NE(result, nullptr);
    const DibPixel white{255, 255, 255, 0, 0, 0};
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            // Stripes 0, 2 and so on (columns 0..9, 20..29) must hold the base colour, checked as
            // white; the other stripes must not be white.
            if ((x / 10) % 2 == 0) {
                ASSERT_TRUE(SameColour(p, white)) << x << "," << y;
            } else {
                ASSERT_FALSE(SameColour(p, white)) << x << "," << y;
                // Each odd-stripe pixel must match its stripe's last column on row 0, for example
                // x = 13 against (19, 0), so a stripe is one colour over all rows.
                ASSERT_TRUE(SameColour(p, PixelAt(result.get(), x / 10 * 10 + 10 - 1, 0))) << x << "," << y;
            }
        }
    }
    // Periods below 1 count as 1: every other column.
    for (const int32_t period : {0, -7}) {
        DibPtr tiny = RunStage(image.get(), "ColourStripes", {period, HueCode(30, 100, 50), base, 0});
        ASSERT_NE(tiny, nullptr);
        // With a period of 1, column 2 falls in an even stripe and column 3 in an odd one.
        EXPECT_TRUE(SameColour(PixelAt(tiny.get(), 2, 0), white));
        EXPECT_FALSE(SameColour(PixelAt(tiny.get(), 3, 0), white));
    }
}

TEST_F(LineStripeTest, ShapeDitherDrawsNothingAtOrAboveTheThreshold) {
    DibPtr image = Flat(24, 24, 120);
    // The value 120 reaches the threshold 120: nothing is drawn, whatever the step.
    for (const int32_t step : {0, 1, 3}) {
        // The third argument is the threshold, and the same run is repeated for steps 0, 1 and 3.
        DibPtr result = RunStage(image.get(), "ShapeDither", {0, 6, 120, step}, SeededRun(17));
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(SameBlock(result.get(), image.get())) << step;
    }
    // Above the value, shapes of the background colour appear.
    DibPtr result = RunStage(image.get(), "ShapeDither", {0, 6, 255, 3}, SeededRun(17));
    int32_t black = 0;
    for (int32_t y = 0; y < 24; ++y) {
        // The source red is 120 everywhere, so any pixel with red 0 was drawn by the stage.
        for (int32_t x = 0; x < 24; ++x) black += PixelAt(result.get(), x, y).red == 0;
    }
    EXPECT_GT(black, 0);
}

TEST_F(LineStripeTest, CentreToCentreCurvesStartAtTheCentre) {
    DibPtr image = Flat(31, 31, 0);
    // Spread 0 puts every point on the centre: only the centre is drawn (the
    // curve's samples may round to a neighbour).
    DibPtr still = RunStage(image.get(), "RandomCurves", {0, 3, 0}, SeededRun(5));
    ASSERT_NE(still, nullptr);
    for (int32_t y = 0; y < 31; ++y) {
        for (int32_t x = 0; x < 31; ++x) {
            // The centre of 31 is 15, and the 3 x 3 block around it is skipped because curve
            // samples may round onto a neighbour.
            if (std::abs(x - 15) <= 1 && std::abs(y - 15) <= 1) continue;
            // ORing the three channels is zero only when the pixel stayed black.
            ASSERT_EQ(PixelAt(still.get(), x, y).red | PixelAt(still.get(), x, y).green | PixelAt(still.get(), x, y).blue, 0)
                << x << "," << y;
        }
    }
    // Shape 2 keeps the centre as the first and last point of every curve;
    // a clicked centre moves it there.
    DibPtr result = RunStage(image.get(), "RandomCurves", {100, 4, 2}, ClickedRun(2000, 3000));
    // The click maps to 31 * 2000 / 10000 = 6 and 31 * 3000 / 10000 = 9, so the curves must pass
    // through (6, 9).
    const DibPixel centre = PixelAt(result.get(), 31 * 2000 / 10000, 31 * 3000 / 10000);
    EXPECT_NE(centre.red | centre.green | centre.blue, 0);
}

TEST_F(LineStripeTest, FlowCurvesNeedTwoPerDirection) {
    DibPtr image = MakeStageImage(23, 17);
    DibPtr none = RunStage(image.get(), "LumaFlowCurves", {0});
    DibPtr two = RunStage(image.get(), "LumaFlowCurves", {2});
    ASSERT_NE(none, nullptr);
    // A count of 0 must give the same picture as 2, and that picture must differ from the source.
    EXPECT_TRUE(SameBlock(none.get(), two.get()));
    EXPECT_FALSE(SameBlock(two.get(), image.get()));
}
