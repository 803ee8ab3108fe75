/*
 * Tests how the colour chain builds its tone curves and applies the tone pass, all through
 * ColourChainHarness. Each test writes adjustment words into the block, either through BuildTone
 * or by filling the block itself and calling BuildToneCurves. It then reads the resulting
 * per-channel tables through Tone, or runs ApplyTonePass over pixels in output. The cases cover
 * single tone steps, thresholds, neutral lists, filling from the common list, triangle-wave phase
 * wrap and the luminance shift.
 */
#include <gtest/gtest.h>

#include "colour_chain_harness.h"

using namespace AdjustWord;

TEST_F(ColourChainHarness, ToneStepsMapValuesAsListed) {
    struct Point { int32_t in, out; };
    struct Case {
        const char* name;
        int32_t entry;   // slot within the red list
        int32_t value;
        std::vector<Point> points;
    } const cases[] = {
        {"gamma 50", AdjustWord::gamma, 50, {{0, 0}, {128, 64}, {255, 255}}},
        {"input range 50..200", inputRange, 50 | (200 << 16), {{40, 0}, {125, 127}, {230, 255}}},
        {"input range swapped", inputRange, 200 | (50 << 16), {{40, 0}, {125, 127}, {230, 255}}},
        {"input range 100..100", inputRange, 100 | (100 << 16), {{0, 128}, {100, 128}, {255, 128}}},
        {"output range 100..200", outputRange, 100 | (200 << 16), {{0, 100}, {255, 200}}},
        {"solarise 128", solarize, 128, {{0, 255}, {127, 128}, {128, 128}, {255, 255}}},
        {"solarise -128", solarize, -128, {{0, 0}, {127, 127}, {128, 127}, {255, 0}}},
        {"posterise 4", posterize, 4, {{63, 0}, {64, 85}, {127, 85}, {128, 170}, {191, 170}, {192, 255}}},
        {"add 40", addValue, 40, {{0, 40}, {215, 255}, {250, 255}}},
        {"divide by 4", multiply, -4, {{255, 63}, {3, 0}}},
        {"modulo 100", modulo, 100, {{250, 50}, {99, 99}}},
        {"rotate left 1", rotate, 1, {{0x81, 0x03}}},
        {"rotate right 1", rotate, -1, {{0x81, 0xC0}}},
        {"shift right 2", shift, -2, {{0xFF, 0x3F}}},
        {"bit reversal", bitReverse, 1, {{0x01, 0x80}, {0xF0, 0x0F}}},
        {"floor 100", lowerClamp, 100, {{0, 100}, {200, 200}}},
        {"ceiling 100", upperClamp, 100, {{0, 0}, {200, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every listed case is expected to switch toneActive on.
        BuildTone(toneRed + c.entry, c.value);
        EXPECT_EQ(engine->colourChain.toneActive, 1);
        for (const Point& p : c.points) EXPECT_EQ(Tone(p.in).red, p.out) << "at " << p.in;
        // Green at 77 must stay 77, so a red-list entry leaves the other channels at identity.
        EXPECT_EQ(Tone(77).green, 77);
    }
}

TEST_F(ColourChainHarness, ThresholdEntriesCutAtTheirValue) {
    int32_t* block = Block();
    std::fill(block, block + kColourAdjustWords, 0);
    // Posterise 2 is set beside the threshold, and the expected cut still lands exactly at 100.
    block[toneRed + posterize] = 2;
    block[toneRed + threshold] = 100;
    engine->BuildToneCurves();
    EXPECT_EQ(Tone(99).red, 0);
    EXPECT_EQ(Tone(100).red, 255);
}

TEST_F(ColourChainHarness, NeutralListsLeaveToneOff) {
    // Gamma 0, 100 and -50 all count as neutral, so toneActive stays 0 and 128 still maps to 128.
    for (const int32_t gammaValue : {0, 100, -50}) {
        SCOPED_TRACE(gammaValue);
        BuildTone(toneRed + AdjustWord::gamma, gammaValue);
        EXPECT_EQ(engine->colourChain.toneActive, 0);
        EXPECT_EQ(Tone(128).red, 128);
    }
}

TEST_F(ColourChainHarness, CommonListFillsOnlyTheZeroEntriesOfTheColourLists) {
    int32_t* block = Block();
    std::fill(block, block + kColourAdjustWords, 0);
    block[RgbOffset] = 10;
    block[RedOffset] = 20;
    engine->BuildToneCurves();
    // Red keeps its own 20 instead of the common 10, so 100 becomes 120, while green and blue take
    // the common 10.
    EXPECT_EQ(Tone(100).red, 120);
    EXPECT_EQ(Tone(100).green, 110);
    EXPECT_EQ(Tone(100).blue, 110);
    EXPECT_EQ(Tone(100).luma, 100);
    // The filling stays in the block.
    EXPECT_EQ(block[GreenOffset], 10);
    EXPECT_EQ(block[RedOffset], 20);
    EXPECT_EQ(block[toneLuma + addValue], 0);
    // Margins repeat the end entries.
    EXPECT_EQ(Tone(-256).red, Tone(0).red);
    EXPECT_EQ(Tone(511).green, Tone(255).green);
}

TEST_F(ColourChainHarness, TrianglePhaseFarBelowStaysInsideTheTable) {
    int32_t* block = Block();
    std::fill(block, block + kColourAdjustWords, 0);
    block[toneRed + waveCount] = 3;
    block[toneRed + wavePhase] = -100000;
    engine->BuildToneCurves();
    for (int32_t d = 0; d < 256; ++d) {
        // Worked example for d = 0: -94900 % 510 is -40, plus 510 gives 470, and 255 - |255 - 470|
        // = 40.
        const int32_t x = ((d * 3 - 100000 + 5100) % 510 + 510) % 510;
        EXPECT_EQ(Tone(d).red, 255 - std::abs(255 - x)) << d;
    }
    // A phase that makes the product wrap.
    block[toneRed + waveCount] = 0x7FFFFFFF;
    engine->BuildToneCurves();
    EXPECT_LE(Tone(255).red, 255);
}

TEST_F(ColourChainHarness, TonePassShiftsByTheLuminanceCurveFirst) {
    SetLength(3);
    BuildTone(toneLuma + addValue, 50);
    // With luma add 50, the first pixel 200/100/50 becomes 250/150/100, and 230 + 50 clamps to
    // 255.
    Put(output, {Rgb(200, 100, 50), Rgb(230, 100, 50), Rgb(10, 20, 30, 7)});
    engine->ApplyTonePass();
    EXPECT_RGB(output[0], 250, 150, 100);
    EXPECT_RGB(output[1], 255, 150, 100);
    EXPECT_EQ(output[2].alpha, 7);

    // Only red raised, green and blue stay.
    BuildTone(RedOffset, 40);
    Put(output, {Rgb(200, 100, 50), Rgb(230, 100, 50), Rgb(10, 20, 30)});
    engine->ApplyTonePass();
    EXPECT_RGB(output[0], 240, 100, 50);
    EXPECT_RGB(output[1], 255, 100, 50);
}
