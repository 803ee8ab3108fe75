#include <gtest/gtest.h>

#include <array>

#include "colour_chain_harness.h"
#include "imagelib/colour_word.h"

namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;

class ColouriseTest : public ColourChainHarness {
protected:
    // One pixel per grey level 0..255.
    void GreyRamp() {
        SetLength(256);
        for (int32_t i = 0; i < 256; ++i) output[static_cast<size_t>(i)] = Rgb(i, i, i);
    }
    void Colourise(std::initializer_list<int32_t> colours, int32_t mode, int32_t keep) {
        int32_t words[8] = {};
        std::copy(colours.begin(), colours.end(), words);
        engine->firstLine = 1;
        engine->ColouriseStage(words, mode, keep);
    }
};

}  // namespace

TEST_F(ColouriseTest, TwoColourGradientWithAndWithoutBlackAndWhiteEnds) {
    GreyRamp();
    Colourise({kRed, kBlue}, 11, 0);
    EXPECT_RGB(output[0], 255, 0, 0);
    EXPECT_RGB(output[255], 0, 0, 255);
    EXPECT_RGB(output[128], 127, 0, 127);
    GreyRamp();
    Colourise({kRed, kBlue}, static_cast<int32_t>(0x8000000Bu), 0);
    EXPECT_RGB(output[0], 0, 0, 0);
    EXPECT_RGB(output[85], 255, 0, 0);
    EXPECT_RGB(output[170], 0, 0, 255);
    EXPECT_RGB(output[255], 255, 255, 255);
}

TEST_F(ColouriseTest, TintAtNeutralLightnessPassesThroughTheTint) {
    const int32_t colour = (210 + kColourSpecHueBase) << 16 | 80 << 8 | 50;
    const uint32_t tint = DecodeColourSpec(colour);
    const int32_t r = tint & 0xFF;
    const int32_t g = (tint >> 8) & 0xFF;
    const int32_t b = (tint >> 16) & 0xFF;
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
    const int32_t red = (255 * (256 - t)) >> 8;
    const int32_t blue = (255 * t) >> 8;
    struct Case { int32_t keep, edge; int32_t r, g, b; } const cases[] = {
        {100, 0, 100, 150, 50},
        {0, 0, red, 0, blue},
        {50, 0, (red * 128 + 100 * 128) >> 8, (150 * 128) >> 8, (blue * 128 + 50 * 128) >> 8},
        {-20, 10, red + 10, 10, blue + 10},
        {-20, -200, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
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
        const uint8_t* entry = engine->colourChain.tintTable[100];
        const int32_t add = keep < 0 ? 7 : 0;
        EXPECT_RGB(output[0], std::min(entry[2] + add, 255), std::min(entry[1] + add, 255), std::min(entry[0] + add, 255));
    }
}

TEST_F(ColouriseTest, LookupModesIndexByTheirValue) {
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
