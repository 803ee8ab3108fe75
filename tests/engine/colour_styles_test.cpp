#include <gtest/gtest.h>

#include <array>

#include "colour_chain_harness.h"
#include "imagelib/colour_word.h"
#include "imagelib/tone_functions.h"

namespace {

using namespace AdjustWord;

// Styles on a line the test owns, with edge vectors it sets.
class ColourStyleTest : public ColourChainHarness {
protected:
    void SetUp() override {
        ColourChainHarness::SetUp();
        SetLength(4);
        vectors.assign(4 * 4, 0);
        engine->edgeVectors = reinterpret_cast<uint8_t*>(vectors.data());
    }
    void Style(uint32_t word, std::array<int32_t, 4> params = {}) {
        int32_t* block = Block();
        block[colourStyle] = static_cast<int32_t>(word);
        for (int32_t k = 0; k < 4; ++k) block[colourStyleParam1 + k] = params[static_cast<size_t>(k)];
        engine->firstLine = 1;
        engine->ColourStyleStage();
    }
    void Combined(int32_t value) {
        for (size_t i = 0; i < vectors.size(); i += 4) vectors[i + 3] = value;
    }
    std::vector<int32_t> vectors;
};

const DibPixel kPixels[4] = {Rgb(10, 200, 30), Rgb(90, 90, 90), Rgb(250, 3, 128), Rgb(0, 0, 0)};

void Fill(std::vector<DibPixel>& line) { std::copy(kPixels, kPixels + 4, line.begin()); }

}  // namespace

TEST_F(ColourStyleTest, StylesOutsideTheListAndZeroEdgesOfStyleOneChangeNothing) {
    for (const uint32_t word : {0u, 45u, 0x1000002Du, 1u, 0x10000001u, 0x20000001u}) {
        SCOPED_TRACE(word);
        Fill(output);
        Style(word);
        for (int32_t i = 0; i < 4; ++i) EXPECT_RGB(output[i], kPixels[i].red, kPixels[i].green, kPixels[i].blue);
    }
}

TEST_F(ColourStyleTest, StyleOneBlendsTowardACurveByTheEdge) {
    Fill(output);
    Combined(-256);
    Style(0x80000001u);
    const uint8_t* c0 = engine->curveTable[0];
    const auto a1 = [&](int32_t v) { return c0[c0[v * 224 / 255]]; };
    for (int32_t i = 0; i < 4; ++i) EXPECT_RGB(output[i], a1(kPixels[i].red), a1(kPixels[i].green), a1(kPixels[i].blue));
    // Bit 31 wins over bit 30.
    Fill(output);
    Style(0xC0000001u);
    EXPECT_RGB(output[0], a1(10), a1(200), a1(30));
    // Bit 29 adds each channel's own value.
    Fill(output);
    vectors[0] = 5;
    vectors[1] = -7;
    vectors[2] = 300;
    Style(0x20000001u);
    EXPECT_RGB(output[0], 15, 193, 255);
}

TEST_F(ColourStyleTest, SmallStylesOfTheCatalogue) {
    // Style 14 on grey: e = the pixel, so only Ec moves it.
    Fill(output);
    Combined(12);
    Style(14);
    EXPECT_RGB(output[1], 102, 102, 102);
    // Style 18 with Ec 0 and p1 0: blue becomes (B + 3G) / 4.
    Fill(output);
    Combined(0);
    Style(18);
    EXPECT_RGB(output[0], 10, 200, (30 + 600) / 4);
    EXPECT_RGB(output[2], 250, 3, (128 + 9) / 4);
    // Style 18 at p1 100 keeps the old pixel.
    Fill(output);
    Style(18, {100, 0, 0, 0});
    EXPECT_RGB(output[0], 10, 200, 30);
}

TEST_F(ColourStyleTest, StyleThirtyWithFiveIsAFourStepStaircase) {
    SetLength(4);
    engine->edgeVectors = reinterpret_cast<uint8_t*>(vectors.data());
    output[0] = Rgb(0, 64, 128);
    output[1] = Rgb(192, 255, 32);
    Style(30, {5, 0, 1, 0});
    EXPECT_RGB(output[0], 0, 63, 127);
    // Between the steps the risers follow the curve (straight at p2 0):
    // 255 is 3 steps and 251/256 of the fourth, 32 half of the first.
    EXPECT_RGB(output[1], 191, 253, 31);
}

TEST_F(ColourChainRunTest, StyleTwentyTwoKeepsItsOwnColouriseTable) {
    DibPtr image = MakeGradientImage(5, 4);
    DibPtr result = RunBlock(image.get(), [](int32_t* w) {
        w[tintColour1] = 0x0000FF;   // red to blue for the chain's own step
        w[tintColour2] = 0xFF0000;
        w[tintMode] = 11;
        w[colourStyle] = 22;
    });
    ASSERT_NE(result, nullptr);
    const uint8_t* first = engine->colourChain.tintTable[0];
    EXPECT_EQ(first[2], 255);
    EXPECT_EQ(first[0], 0);
    // The style's table runs from black to white.
    EXPECT_EQ(engine->colourChain.styleTintTable[0][2], 0);
    EXPECT_EQ(engine->colourChain.styleTintTable[255][2], 255);
}

TEST_F(ColourChainRunTest, EveryStyleWithEveryFrameworkBitStaysInRangeAndRepeats) {
    using namespace AdjustWord;
    DibPtr image = MakeGradientImage(5, 3, 32);
    const int32_t params[] = {-1000, -100, 0, 100, 1000};
    const uint32_t bits[] = {0u, 0x10000000u, 0x20000000u, 0x40000000u, 0x80000000u};
    for (int32_t style = 0; style <= 45; ++style) {
        for (const int32_t p : params) {
            for (const uint32_t bit : bits) {
                for (const bool windowed : {true, false}) {
                    const auto run = [&] {
                        OpenQueue(windowed, 7);
                        engine->SetEdgeAndStyle(15, 1, 100, static_cast<int32_t>(bit | static_cast<uint32_t>(style)), p,
                                                p, p, p);
                        engine->ApplyColourAdjust(0);
                        return DibPtr(engine->RunStages(image.get(), nullptr));
                    };
                    ASSERT_TRUE(RunsAlike(run))
                        << style << " " << p << " " << std::hex << bit;
                }
            }
        }
    }
}

TEST_F(ColourChainRunTest, EdgeAndStyleDarkenEdgesOfARealImageAndKeepFlatAreas) {
    // A flat field with one bright square.
    DibPtr image(DibCreate(16, 16, 24, 0));
    ASSERT_NE(image, nullptr);
    DibInfo info;
    DibGetInfo(image.get(), &info);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x) {
            const DibPixel p = x >= 5 && x < 11 && y >= 5 && y < 11 ? Rgb(220, 220, 220) : Rgb(90, 90, 90);
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    engine->ResetEngine();
    engine->LoadLine();
    engine->SetEdgeAndStyle(15, 1, 100, 1, 0, 0, 0, 0);
    engine->ApplyColourAdjust(1);
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    const auto in = AllPixels(image.get());
    const auto out = AllPixels(result.get());
    const auto at = [](int32_t x, int32_t y) { return static_cast<size_t>(y * 16 + x); };
    EXPECT_EQ(out[at(1, 1)].red, 90);
    EXPECT_EQ(out[at(8, 8)].red, 220);
    EXPECT_LT(out[at(5, 8)].red, in[at(5, 8)].red);
    EXPECT_LT(out[at(4, 8)].red, in[at(4, 8)].red);
}

TEST_F(ColourStyleTest, StylesThatRenderAlphaAndTheVectors) {
    // Style 42: alpha as grey.
    output[0] = Rgb(10, 20, 30, 0);
    output[1] = Rgb(10, 20, 30, 255);
    Style(42);
    EXPECT_RGB(output[0], 0, 0, 0);
    EXPECT_RGB(output[1], 255, 255, 255);
    // Style 39 with zero vectors: white.
    Fill(output);
    Style(39);
    EXPECT_RGB(output[2], 255, 255, 255);
    // Style 37 with zero vectors and polarity 0: mid grey, key 128, inside 255.
    Fill(output);
    Block()[edgePolarity] = 0;
    Style(37);
    EXPECT_RGB(output[1], 128, 128, 128);
    EXPECT_EQ(output[1].key, 128);
    EXPECT_EQ(output[1].inside, 255);
    // With the polarity set, the negated vector: black for zero vectors.
    Fill(output);
    Block()[edgePolarity] = 1;
    vectors[0] = -40;
    Style(37);
    EXPECT_RGB(output[0], 40, 0, 0);
    // Style 39 saturates the vectors in the buffer.
    vectors[0] = 10;
    vectors[1] = 0;
    vectors[2] = 0;
    Style(39);
    EXPECT_EQ(vectors[0], 30);
    EXPECT_EQ(vectors[1], -10);
}

TEST_F(ColourStyleTest, BalanceAndHueStyles) {
    // Style 25 with every byte 100 leaves the line.
    Fill(output);
    Style(25, {0x646464, 0x646464, 0, 0});
    for (int32_t i = 0; i < 4; ++i) EXPECT_RGB(output[i], kPixels[i].red, kPixels[i].green, kPixels[i].blue);
    // Factor 0 for positive I removes it: a reddish pixel (positive I) loses red.
    output[0] = Rgb(200, 80, 80);
    Style(25, {0x646400, 0x646464, 0, 0});
    EXPECT_LT(output[0].red, 200);
    EXPECT_GT(output[0].green, 80);
    // Style 23 on black subtracts hue entry 0 and restores luminance 0 plus Ec.
    output[3] = Rgb(0, 0, 0);
    Combined(9);
    Style(23, {120, 0, 0, 0});
    EXPECT_RGB(output[3], 9, 9, 9);
    // Style 44: p2 = 0 is the smallest scale, as any p2 below 0.5.
    Combined(0);
    Fill(output);
    Style(44, {30, 0, 10, 0});
    const std::vector<DibPixel> zero(output.begin(), output.end());
    Fill(output);
    Style(44, {30, -70, 10, 0});
    for (int32_t i = 0; i < 4; ++i) EXPECT_RGB(output[i], zero[i].red, zero[i].green, zero[i].blue);
    // Style 43 with p4 far below -1 goes round the hue circle backwards.
    Fill(output);
    Style(43, {-500, 100, 50, -1000});
    const double ld = 0.299 * 10 + 0.587 * 200 + 0.114 * 30;
    const int32_t h = ((static_cast<int32_t>(ld * (-999 * 1.40625)) % 360) + 360) % 360;
    const uint32_t z = DecodeColourSpec(((h + 220) % 360 + kColourSpecHueBase) << 16 | 100 << 8 | 50);
    const int32_t zr = z & 0xFF;
    const int32_t zg = (z >> 8) & 0xFF;
    const int32_t zb = (z >> 16) & 0xFF;
    const int32_t d = Luminance(10, 200, 30) - Luminance(zr, zg, zb);
    const auto curve = [](int32_t v) { return ToneCurvePower(std::clamp(v, 0, 255), 0); };
    EXPECT_RGB(output[0], curve(zr + d), curve(zg + d), curve(zb + d));
}
