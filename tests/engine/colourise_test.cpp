/*
 * Checks ColouriseStage, which recolours a line of pixels from up to eight colour words, a mode
 * and a keep amount. GreyRamp fills the output line with one grey per level, so after the stage
 * each entry shows the colour chosen for that luminance. Colourise hands the words to the stage as
 * a fresh first line. The tests cover gradient ends, tints built from colour specs, keep mixing
 * with the edge vectors, and lookup modes checked against the stage's own tint table. The last
 * test runs the whole colour adjustment through the stage chain on several shapes and checks that
 * repeated runs agree.
 */
#include <gtest/gtest.h>

#include <array>

#include "colour_chain_harness.h"
#include "imagelib/colour_word.h"

namespace {

// Colour words keep red in the low byte and blue in the third byte, as the expected outputs below
// show.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;

class ColouriseTest : public ColourChainHarness {
protected:
    // One pixel per grey level 0..255.
    void GreyRamp() {
        SetLength(256);
        // Index i holds grey i, so output[i] later reads the colour the stage picks for luminance
        // i.
        for (int32_t i = 0; i < 256; ++i) output[static_cast<size_t>(i)] = Rgb(i, i, i);
    }
    void Colourise(std::initializer_list<int32_t> colours, int32_t mode, int32_t keep) {
        // Unused colour slots stay zero, and at most eight colours fit in the array.
        int32_t words[8] = {};
        std::copy(colours.begin(), colours.end(), words);
        // Every call is set up as the first line of a pass.
        engine->firstLine = 1;
        engine->ColouriseStage(words, mode, keep);
    }
};

}  // namespace

TEST_F(ColouriseTest, TwoColourGradientWithAndWithoutBlackAndWhiteEnds) {
    GreyRamp();
    // Mode 11 spreads the two colours from level 0 to level 255, so level 128 gets just under half
    // of each: 127, 0, 127.
    Colourise({kRed, kBlue}, 11, 0);
    EXPECT_RGB(output[0], 255, 0, 0);
    EXPECT_RGB(output[255], 0, 0, 255);
    EXPECT_RGB(output[128], 127, 0, 127);
    GreyRamp();
    // The top bit adds black and white ends, giving four stops (black, red, blue and white) at
    // levels 0, 85, 170 and 255, since 255 splits into three steps of 85.
    Colourise({kRed, kBlue}, static_cast<int32_t>(0x8000000Bu), 0);
    EXPECT_RGB(output[0], 0, 0, 0);
    EXPECT_RGB(output[85], 255, 0, 0);
    EXPECT_RGB(output[170], 0, 0, 255);
    EXPECT_RGB(output[255], 255, 255, 255);
}

TEST_F(ColouriseTest, TintAtNeutralLightnessPassesThroughTheTint) {
    // Hue 210 sits from bit 16 up, offset by kColourSpecHueBase, with 80 in the second byte and 50
    // in the low byte.
    const int32_t colour = (210 + kColourSpecHueBase) << 16 | 80 << 8 | 50;
    const uint32_t tint = DecodeColourSpec(colour);
    const int32_t r = tint & 0xFF;
    const int32_t g = (tint >> 8) & 0xFF;
    const int32_t b = (tint >> 16) & 0xFF;
    // At grey level m, which is the luminance of the tint itself, the stage must return the tint
    // unchanged.
    const int32_t m = Luminance(r, g, b);
    GreyRamp();
    Colourise({colour}, 0, 0);
    EXPECT_RGB(output[static_cast<size_t>(m)], r, g, b);
    EXPECT_RGB(output[0], 0, 0, 0);
    EXPECT_RGB(output[255], 255, 255, 255);
    // Below the tint's luminance the entries scale toward black.
    EXPECT_RGB(output[static_cast<size_t>(m / 2)], r * (m / 2) / m, g * (m / 2) / m, b * (m / 2) / m);
    // A white tint bent beyond lightness 100 stays in range.
    GreyRamp();
    Colourise({(0 + kColourSpecHueBase) << 16 | 0 << 8 | 255}, 0, 0);
    EXPECT_RGB(output[255], 255, 255, 255);
}

TEST_F(ColouriseTest, KeepMixesTheLuminanceModesAndNegativeKeepAddsTheEdge) {
    std::vector<int32_t> vectors(4, 0);
    engine->edgeVectors = reinterpret_cast<uint8_t*>(vectors.data());
    const DibPixel pixel = Rgb(100, 150, 50);
    // The red-to-blue gradient at the pixel's luminance.
    const int32_t t = Luminance(100, 150, 50) * 256 / 255;
    // Luminance is rescaled from 0..255 to 0..256, and red and blue are weighted (256 - t) and t
    // out of 256, as the mode-11 gradient mixes them.
    const int32_t red = (255 * (256 - t)) >> 8;
    const int32_t blue = (255 * t) >> 8;
    // Keep 100 returns the pixel and keep 0 the gradient, while 50 mixes each channel 128/256 from
    // each. A negative keep gives the gradient plus the edge value, clamped, so an edge of -200
    // drives every channel to 0.
    struct Case { int32_t keep, edge; int32_t r, g, b; } const cases[] = {
        {100, 0, 100, 150, 50},
        {0, 0, red, 0, blue},
        {50, 0, (red * 128 + 100 * 128) >> 8, (150 * 128) >> 8, (blue * 128 + 50 * 128) >> 8},
        {-20, 10, red + 10, 10, blue + 10},
        {-20, -200, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        // The stage reads the edge amount from the fourth vector.
        vectors[3] = c.edge;
        output[0] = pixel;
        Colourise({kRed, kBlue}, 11, c.keep);
        EXPECT_RGB(output[0], c.r, c.g, c.b);
    }
    // A lookup mode ignores keep, apart from the edge of a negative keep.
    vectors[3] = 7;
    for (const int32_t keep : {100, -1}) {
        output[0] = pixel;
        Colourise({kRed}, 1, keep);
        // Mode 1 indexes the table with the red channel, 100 here. Entries are stored blue, green,
        // red, which is why the byte order is reversed.
        const uint8_t* entry = engine->colourChain.tintTable[100];
        // Only a negative keep adds the edge of 7, capped at 255.
        const int32_t add = keep < 0 ? 7 : 0;
        EXPECT_RGB(output[0], std::min(entry[2] + add, 255), std::min(entry[1] + add, 255), std::min(entry[0] + add, 255));
    }
}

TEST_F(ColouriseTest, LookupModesIndexByTheirValue) {
    // From (200, 40, 90), modes 1 to 8 pick red, green, blue, the smallest channel, the middle of
    // smallest and largest, the largest, the mean and the spread. For mode 9, (450000 - 132640 -
    // 336800) / 10000 truncates to -1, giving 126. For mode 10, (1000000 - 167480 - 73170) / 10000
    // is 75, giving 203.
    struct Case { int32_t mode; int32_t index; } const cases[] = {
        {1, 200}, {2, 40}, {3, 90}, {4, 40}, {5, 120}, {6, 200}, {7, 110}, {8, 160},
        {9, 127 + (5000 * 90 - 3316 * 40 - 1684 * 200) / 10000},
        {10, 128 + (5000 * 200 - 4187 * 40 - 813 * 90) / 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        output[0] = Rgb(200, 40, 90);
        Colourise({kRed, kBlue}, c.mode | 0x0B00, 0);   // the gradient comes only from modes 11..17
        // Tint of colour 1 = red at lightness 255 (its low byte): compare with the table itself.
        EXPECT_EQ(output[0].red, engine->colourChain.tintTable[c.index][2]);
        EXPECT_EQ(output[0].blue, engine->colourChain.tintTable[c.index][0]);
    }
}

TEST_F(ColourChainRunTest, ColouriseAndMaskModesRunRepeatablyOnEveryShape) {
    using namespace AdjustWord;
    // The shapes are a single pixel, a single column, a single row, and a 7 by 5 image that is
    // also 32-bit and runs with a selection rectangle.
    struct Shape { int32_t w, h; } const shapes[] = {{1, 1}, {1, 5}, {6, 1}, {7, 5}};
    const uint32_t maskModes[] = {60u, 0x00800000u | 80, 0x80000000u | 100, 0x40000000u | 40, 0x20000000u | 100,
                                  0x10000000u | 70, 0x02000000u | 100, 0x04000000u | 50, 0x08000000u | 100,
                                  0x01000000u | 90, 0x00400000u | 50};
    const int32_t rect[4] = {1, 0, 5, 4};
    for (const Shape& s : shapes) {
        DibPtr image = MakeGradientImage(s.w, s.h, s.w == 7 ? 32 : 24);
        for (int32_t mode = 0; mode <= 17; ++mode) {
            for (const uint32_t ends : {0u, 0x80000000u}) {
                for (const bool windowed : {true, false}) {
                    // Mask modes cycle through the eleven entries by mode number.
                    const uint32_t maskMode = maskModes[static_cast<size_t>(mode) % std::size(maskModes)];
                    const auto run = [&] {
                        // The queue is rebuilt on every call of the lambda, so each repeat starts
                        // from the same queue.
                        OpenQueue(windowed, 3);
                        engine->EdgeStage(25, 2, 100);
                        int32_t* w = engine->pendingAdjust;
                        w[tintColour1] = 0x1686432;
                        w[tintColour2] = 0x00FF00;
                        w[tintColour3] = -1;
                        // ends is either 0 or the top bit that adds black and white ends, and the
                        // mode fills the low bits.
                        w[tintMode] = static_cast<int32_t>(ends | static_cast<uint32_t>(mode));
                        // Every third mode takes a negative keep, so the edge path runs as well.
                        w[colouriseKeep] = mode % 3 == 0 ? -20 : 40;
                        w[MaskPlaneMix] = static_cast<int32_t>(maskMode);
                        engine->ApplyColourAdjust(0);
                        return DibPtr(engine->RunStages(image.get(), s.w == 7 ? rect : nullptr));
                    };
                    ASSERT_TRUE(RunsAlike(run)) << mode << " " << ends;
                }
            }
        }
    }
}
