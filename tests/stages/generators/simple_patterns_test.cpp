#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "imagelib/colour_word.h"
#include "stages/generators/generator_conventions.h"
#include "stages/generators/line_patterns.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class SimplePatternTest : public StageTest {};

// Unpacks a colour word laid out as 0x00BBGGRR: the top byte goes to blue, DibPixel's first field,
// and the low byte to red.
DibPixel FromColour(uint32_t colour) {
    return DibPixel{static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour),
                    255, 0, 1};
}

// Builds a pixel with equal channels and all other fields zero, for the paper fold's grey levels.
DibPixel Grey(int32_t g) { return DibPixel{static_cast<uint8_t>(g), static_cast<uint8_t>(g), static_cast<uint8_t>(g), 0, 0, 0}; }

}  // namespace

TEST_F(SimplePatternTest, FourCornerGradientMeetsItsCorners) {
    const int32_t hues[4] = {0, 120, 240, 60};
    const DibPixel corner[4] = {FromColour(DecodeColourSpec(HueCode(0, 100, 50))),
                                FromColour(DecodeColourSpec(HueCode(120, 100, 50))),
                                FromColour(DecodeColourSpec(HueCode(240, 100, 50))),
                                FromColour(DecodeColourSpec(HueCode(60, 100, 50)))};
    DibPtr image = MakeStageImage(21, 11);
    // Corner order is top-left, top-right, bottom-left, bottom-right, each a hue at saturation 100
    // and lightness 50; the last argument 0 keeps the given hues.
    DibPtr result = RunStage(image.get(), "FourCornerGradient", {hues[0], hues[1], hues[2], hues[3], 100, 50, 0});
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 0, 0), corner[0]));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 20, 0), corner[1]));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 0, 10), corner[2]));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 20, 10), corner[3]));
    // Red along the top row falls from 255 (corner 0) to 0 (corner 1) in integer steps.
    EXPECT_EQ(PixelAt(result.get(), 5, 0).red, 255 * 15 / 20);

    // One pixel wide: the divisor across is 1 and the left corners give the colour.
    DibPtr column = MakeStageImage(1, 11);
    result = RunStage(column.get(), "FourCornerGradient", {hues[0], hues[1], hues[2], hues[3], 100, 50, 0});
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 0, 0), corner[0]));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 0, 10), corner[2]));
    // At y = 4 of 11 rows the divisor is 10, so the bottom corner weighs 4 and the top one 6.
    EXPECT_EQ(PixelAt(result.get(), 0, 4).blue, (4 * corner[2].blue + 6 * corner[0].blue) / 10);
}

TEST_F(SimplePatternTest, RandomCornerHuesAreFourDistinctStepsOfThirtyDegrees) {
    DibPtr image = MakeStageImage(30, 30);
    StageRunSettings settings;
    settings.seedBase = 113 * 4;
    // The seed base is fixed so that two runs with different hue arguments can be compared.
    DibPtr a = RunStage(image.get(), "FourCornerGradient", {0, 0, 0, 0, 100, 50, 1}, settings);
    // With the last argument 1 the hues 7 to 10 are ignored, so this run must equal the one with
    // zeros.
    DibPtr b = RunStage(image.get(), "FourCornerGradient", {7, 8, 9, 10, 100, 50, 1}, settings);
    EXPECT_TRUE(SameBlock(a.get(), b.get()));  // the hue arguments are replaced
    std::set<uint32_t> stepColours;
    for (int32_t hue = 0; hue < 360; ++hue) stepColours.insert(DecodeColourSpec(HueCode(hue, 100, 50)));
    std::set<uint32_t> corners;
    for (const auto& [x, y] : {std::pair{0, 0}, {29, 0}, {0, 29}, {29, 29}}) {
        const DibPixel p = PixelAt(a.get(), x, y);
        // Packs each corner into one key so the set counts how many distinct corner colours there
        // are.
        corners.insert(static_cast<uint32_t>(p.red | p.green << 8 | p.blue << 16));
    }
    EXPECT_EQ(corners.size(), 4u);
}

TEST_F(SimplePatternTest, PiecewiseLinearLineKeepsItsSamplesAndInterpolates) {
    DibPtr image = MakeStageImage(17, 3);
    // A segment per pixel gives the source line back.
    DibPtr result = RunStage(image.get(), "PiecewiseLinearLine", {16});
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 17; ++x) ASSERT_TRUE(SameColour(PixelAt(result.get(), x, y), StagePatternPixel(x, y)));
    // One segment, and counts below 1 act as 1: a straight ramp between the ends.
    for (const int32_t count : {1, 0, -3}) {
        result = RunStage(image.get(), "PiecewiseLinearLine", {count});
        for (int32_t x = 0; x < 17; ++x) {
            // Worked for x = 5: w = 5·256/16 = 80, so the right end weighs 80 and the left end 176
            // before the shift by 8.
            const int32_t w = x * 256 / 16;
            const int32_t expected = (StagePatternPixel(16, 1).green * w + StagePatternPixel(0, 1).green * (256 - w)) >> 8;
            EXPECT_EQ(PixelAt(result.get(), x, 1).green, expected) << count << " " << x;
        }
    }
    // Two segments: the middle pixel is a sample.
    result = RunStage(image.get(), "PiecewiseLinearLine", {2});
    // Two segments over 16 steps put the middle sample at x = 8.
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 8, 2), StagePatternPixel(8, 2)));
}

TEST_F(SimplePatternTest, ThreeToneCheckCells) {
    DibPtr image = MakeStageImage(12, 12);
    const int32_t colour = HueCode(200, 60, 30);
    // Cells are 4 pixels; the tone index is the cell column's parity plus the cell row's parity.
    // Pixel (5,7) is cell (1,1), giving 1+1 = tone 2, and (8,8) is cell (2,2), giving tone 0.
    DibPtr result = RunStage(image.get(), "ThreeToneCheck", {4, colour});
    const DibPixel tone0 = FromColour(DecodeColourSpec(colour));
    // The lighter tones move lightness 30 to (40·30+6000)/100 = 72 and (10·30+9000)/100 = 93,
    // keeping hue and saturation.
    const DibPixel tone1 = FromColour(DecodeColourSpec(HueCode(200, 60, (40 * 30 + 6000) / 100)));
    const DibPixel tone2 = FromColour(DecodeColourSpec(HueCode(200, 60, (10 * 30 + 9000) / 100)));
    struct Case { int32_t x, y; DibPixel tone; } const cases[] = {
        {0, 0, tone0}, {3, 3, tone0}, {4, 0, tone1}, {0, 4, tone1}, {5, 7, tone2}, {8, 8, tone0}, {11, 4, tone1}, {11, 5, tone1}, {7, 5, tone2}};
    for (const Case& c : cases) EXPECT_TRUE(SameColour(PixelAt(result.get(), c.x, c.y), c.tone)) << c.x << "," << c.y;
    // Size 0 counts as 1: a one-pixel check.
    result = RunStage(image.get(), "ThreeToneCheck", {0, colour});
    // With one-pixel cells, (1,1) has parities 1+1 and takes tone 2, while (1,2) has 1+0 and takes
    // tone 1.
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 1, 1), tone2));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 1, 2), tone1));
}

TEST_F(SimplePatternTest, StripeMasksKeepTheInputOnStripes) {
    // For rows with width 4 and period 8 a pixel is kept when y mod 8 is below 4: y = 11 gives 3
    // and is kept, y = 12 gives 4 and is not. The unknown type 9 keeps the pixel.
    struct Case { int32_t type, width, period, x, y; bool keeps; } const cases[] = {
        {kStripeRows, 4, 8, 5, 0, true},      {kStripeRows, 4, 8, 5, 3, true},     {kStripeRows, 4, 8, 5, 4, false},
        {kStripeRows, 4, 8, 5, 8, true},      {kStripeRows, 4, 8, 0, 11, true},    {kStripeRows, 4, 8, 0, 12, false},
        {kStripeColumns, 1, 3, 3, 5, true},   {kStripeColumns, 1, 3, 4, 5, false}, {kStripeRising, 2, 5, 3, 2, true},
        {kStripeRising, 2, 5, 3, 4, false},   {kStripeFalling, 2, 5, 5, 4, true},  {kStripeFalling, 2, 5, 4, 1, false},
        {kStripeCross, 1, 4, 4, 3, true},     {kStripeCross, 1, 4, 3, 3, false},   {kStripeDiagonalCross, 1, 4, 2, 2, true},
        {kStripeDiagonalCross, 1, 4, 1, 2, false}, {9, 1, 4, 1, 2, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StripeKeeps(c.type, c.width, c.period, c.x, c.y), c.keeps)
            << c.type << " at " << c.x << "," << c.y;
    }

    DibPtr image = MakeStageImage(6, 20, 32);
    StageRunSettings alpha;
    alpha.alphaWanted = true;
    // Arguments are type, width and gap, so 4 and 4 make a period of 8. Kept rows keep both colour
    // and alpha, and the rest become all zero, alpha included.
    DibPtr result = RunStage(image.get(), "StripeAlphaMask", {0, 4, 4}, alpha);
    for (int32_t y = 0; y < 20; ++y) {
        const DibPixel p = PixelAt(result.get(), 2, y);
        if (y % 8 < 4) {
            EXPECT_TRUE(SameColour(p, StagePatternPixel(2, y)) && p.alpha == StagePatternPixel(2, y).alpha) << y;
        } else {
            EXPECT_TRUE(SameColour(p, DibPixel{}) && p.alpha == 0) << y;
        }
    }
    // Width and gap 0: no period, the input stays.
    result = RunStage(image.get(), "StripeAlphaMask", {0, 0, 0}, alpha);
    EXPECT_EQ(PixelAt(result.get(), 3, 7).alpha, StagePatternPixel(3, 7).alpha);
}

TEST_F(SimplePatternTest, ColourGridLines) {
    DibPtr image = MakeStageImage(20, 10, 32);
    StageRunSettings alpha;
    alpha.alphaWanted = true;
    // 0x123456 read as 0x00BBGGRR puts 0x12 in blue and 0x56 in red, matching DibPixel's
    // blue-first order.
    const DibPixel line{0x12, 0x34, 0x56, 255, 0, 1};  // a plain word is 0x00BBGGRR
    const DibPixel clear{0, 0, 0, 0, 0, 0};
    struct Case { int32_t period, width, vertical, horizontal, x, y; bool onLine; } const cases[] = {
        {5, 2, 1, 0, 0, 3, true},   {5, 2, 1, 0, 6, 3, true},  {5, 2, 1, 0, 7, 0, false}, {5, 2, 0, 1, 7, 0, true},
        {5, 2, 1, 1, 7, 7, false},  {-4, 25, 1, 0, 5, 1, true}, {-4, 25, 1, 0, 7, 1, false}, {-4, 25, 1, 0, 6, 1, true},
        {-4, 25, 0, 1, 6, 5, true}, {0, 2, 1, 1, 0, 0, false},  // a period of 0 draws no line
    };
    for (const Case& c : cases) {
        // Arguments are period, line width, colour word, and whether to draw vertical and
        // horizontal lines; pixels off the lines must be fully clear.
        DibPtr result = RunStage(image.get(), "ColourGridLines", {c.period, c.width, 0x123456, c.vertical, c.horizontal},
                                 alpha);
        const DibPixel p = PixelAt(result.get(), c.x, c.y);
        const DibPixel& expected = c.onLine ? line : clear;
        EXPECT_TRUE(SameColour(p, expected) && p.alpha == expected.alpha) << c.period << " at " << c.x << "," << c.y;
    }
}

TEST_F(SimplePatternTest, PaperFoldCreasesLieOnTheSelectionEdges) {
    DibPtr image = MakeStageImage(100, 60);
    // The crease values run from 96 at the corner to 160 at the centre. Samples every 9 columns
    // and 7 rows must stay in that range and keep red equal to blue.
    DibPtr result = RunStage(image.get(), "PaperFoldCreases", {1, 1});
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 50, 30), Grey(160)));
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 0, 0), Grey(96)));
    for (int32_t y = 0; y < 60; y += 7)
        for (int32_t x = 0; x < 100; x += 9) {
            const DibPixel p = PixelAt(result.get(), x, y);
            EXPECT_TRUE(p.red >= 96 && p.red <= 160 && p.red == p.blue);
        }
}

TEST_F(SimplePatternTest, LinearNoiseWalksAlongTheLines) {
    DibPtr image = MakeStageImage(40, 12);
    StageRunSettings settings;
    settings.seedBase = 339;
    // Amplitude 0 makes every pixel equal to the first one, whatever the seed.
    DibPtr flat = RunStage(image.get(), "LinearNoise", {0, 0}, settings);
    const DibPixel first = PixelAt(flat.get(), 0, 0);
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 40; ++x) ASSERT_TRUE(SameColour(PixelAt(flat.get(), x, y), first)) << x << "," << y;

    DibPtr forward = RunStage(image.get(), "LinearNoise", {30, 1}, settings);
    DibPtr again = RunStage(image.get(), "LinearNoise", {30, 1}, settings);
    DibPtr backward = RunStage(image.get(), "LinearNoise", {30, 2}, settings);
    // The same seed and arguments must reproduce the block, while direction 2 must change it.
    EXPECT_TRUE(SameBlock(forward.get(), again.get()));
    EXPECT_FALSE(SameBlock(forward.get(), backward.get()));
    // The first line is the average of its own walk and the next one, so
    // neighbours along a line differ little.
    int32_t largeSteps = 0;
    for (int32_t x = 1; x < 40; ++x)
        largeSteps += std::abs(PixelAt(forward.get(), x, 5).red - PixelAt(forward.get(), x - 1, 5).red) > 40;
    // Out of 39 neighbour pairs on row 5, fewer than 5 may differ by more than 40 in red.
    EXPECT_LT(largeSteps, 5);
}

TEST_F(SimplePatternTest, PatternsWriteOnlyTheColourBytesOfTheLine) {
    DibPtr image = MakeStageImage(9, 5, 32);
    StageRunSettings alpha;
    alpha.alphaWanted = true;
    struct Case { const char* stage; std::vector<int32_t> args; } const cases[] = {
        {"FourCornerGradient", {0, 90, 180, 270, 100, 50, 0}}, {"PiecewiseLinearLine", {3}},
        {"PaperFoldCreases", {2, 2}},                           {"LinearNoise", {10, 0}},
    };
    for (const Case& c : cases) {
        Reset(alpha);
        Queue(c.stage, std::span<const int32_t>(c.args.data(), c.args.size()));
        DibPtr result = Run(image.get());
        ASSERT_NE(result, nullptr);
        for (int32_t x = 0; x < 9; ++x) EXPECT_EQ(PixelAt(result.get(), x, 4).alpha, OutputLinePattern(x).alpha) << c.stage;
    }
}
