/*
 * Runs the engine's per-pixel colour steps on the harness output pixels and checks the channels
 * they produce. The steps covered are permutation, channel replacement, hue/saturation/value
 * turning, saturation, constant fills, random corner dots, the value curve, warmth and
 * middle-channel spread. Most tests push one pixel through a step. The last two recompute
 * saturation and the hue step from their formulas for every pixel of scattered images, whose
 * lengths are not whole numbers of runs, so tail pixels are checked too.
 */
#include <gtest/gtest.h>

#include "colour_chain_harness.h"
#include "imagelib/colour_word.h"
#include "imagelib/tone_functions.h"

TEST_F(ColourChainHarness, PermuteChannelsMixesByTheAmount) {
    // Permutation 3 rotates (10, 20, 30) to (20, 30, 10). At amount 50 the result is halfway
    // between input and permutation: (10+20)/2 = 15, (20+30)/2 = 25, (30+10)/2 = 20. Permutation 0
    // swaps red and green, and -1 leaves the pixel unchanged.
    struct Case { int32_t amount, permutation; DibPixel in; int32_t r, g, b; } const cases[] = {
        {100, 3, Rgb(10, 20, 30), 20, 30, 10},
        {50, 3, Rgb(10, 20, 30), 15, 25, 20},
        {100, 0, Rgb(10, 20, 30), 20, 10, 30},
        {100, -1, Rgb(10, 20, 30), 10, 20, 30},
        {100, 12, Rgb(128, 128, 128), 128, 128, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.permutation);
        output[0] = c.in;
        engine->PermuteChannels(c.amount, c.permutation);
        EXPECT_RGB(output[0], c.r, c.g, c.b);
    }
}

TEST_F(ColourChainHarness, ReplaceChannelPutsTheSourceIntoTheDestination) {
    output[0] = Rgb(200, 100, 50);
    engine->ReplaceChannel(100, 3, 0);
    // Source 3 is the pixel's weighted luminance: (598000 + 587000 + 57000)/10000 = 124 goes into
    // red, destination 0.
    EXPECT_RGB(output[0], (2990 * 200 + 5870 * 100 + 1140 * 50) / 10000, 100, 50);
    output[0] = Rgb(200, 100, 50);
    // Destination 9 changes nothing.
    engine->ReplaceChannel(100, 0, 9);
    EXPECT_RGB(output[0], 200, 100, 50);
}

TEST_F(ColourChainHarness, HueSatValueTurnsAndGreys) {
    // A 120-degree turn takes pure red to pure green. A grey has no hue to turn. Saturation -100
    // leaves grey at the largest channel (200), not at the luminance.
    struct Case { int32_t hue, sat, value; DibPixel in; int32_t r, g, b; } const cases[] = {
        {120, 0, 0, Rgb(255, 0, 0), 0, 255, 0},
        {77, 0, 0, Rgb(90, 90, 90), 90, 90, 90},
        {0, -100, 0, Rgb(200, 100, 50), 200, 200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hue);
        output[0] = c.in;
        engine->AdjustHueSatValue(c.hue, c.sat, c.value);
        EXPECT_RGB(output[0], c.r, c.g, c.b);
    }
}

TEST_F(ColourChainHarness, HueFarBelowZeroTurnsLikeItsRemainder) {
    output[0] = Rgb(255, 128, 0);
    // A turn of 359 is the reference that -1 and the other hues below must match.
    engine->AdjustHueSatValue(359, 0, 0);
    const DibPixel expected = output[0];
    // -36001 and -72001 differ from -1 by exactly 100 and 200 whole turns of 360.
    for (const int32_t hue : {-1, -36001, -72001}) {
        SCOPED_TRACE(hue);
        output[0] = Rgb(255, 128, 0);
        engine->AdjustHueSatValue(hue, 0, 0);
        EXPECT_RGB(output[0], expected.red, expected.green, expected.blue);
    }
    // A sum that wraps still lands in a sector.
    output[0] = Rgb(255, 128, 0);
    // 0x80000001 makes the hue sum wrap. The check only asks that the pixel does not come out
    // black.
    engine->AdjustHueSatValue(static_cast<int32_t>(0x80000001u), 0, 0);
    EXPECT_EQ(output[0].red + output[0].green + output[0].blue > 0, true);
}

TEST_F(ColourChainHarness, SaturationSteps) {
    output[0] = Rgb(200, 100, 50);
    engine->AdjustSaturation(-100);
    const int32_t l = Luminance(200, 100, 50);
    EXPECT_RGB(output[0], l, l, l);

    // Positive: pushed apart, then the luminance put back.
    output[0] = Rgb(200, 100, 50);
    // Here s = 128: red goes to 200 + (250*128 >> 8) = 325 and blue to 50 - 100 = -50, both
    // clamped before the luminance is restored.
    engine->AdjustSaturation(50);
    EXPECT_GT(output[0].red, 200);
    EXPECT_LT(output[0].blue, 50);
    EXPECT_NEAR(Luminance(output[0].red, output[0].green, output[0].blue), l, 1);

    output[0] = Rgb(200, 100, 50);
    // Only red is replaced by the full pixel's luminance; green and blue are kept.
    engine->AdjustChannelSaturation(-100, 0, 0);
    EXPECT_RGB(output[0], l, 100, 50);
}

TEST_F(ColourChainHarness, ConstantColourFromAPlainWordOrASpecification) {
    SetLength(2);
    output[1] = Rgb(1, 2, 3, 9);
    // 0x800000FF is read as a plain word with FF in the low byte, so the fill is pure red. Pixel
    // 1's alpha of 9 is kept.
    engine->FillConstantColour(static_cast<int32_t>(0x800000FFu));
    EXPECT_RGB(output[0], 255, 0, 0);
    EXPECT_RGB(output[1], 255, 0, 0);
    EXPECT_EQ(output[1].alpha, 9);

    const int32_t word = 0x1686432;   // hue 0, saturation 100, lightness 50
    // The expected colour comes from DecodeColourSpec, whose result holds red in the low byte,
    // then green, then blue.
    const uint32_t decoded = DecodeColourSpec(word);
    engine->FillConstantColour(word);
    EXPECT_RGB(output[0], static_cast<int32_t>(decoded & 255), static_cast<int32_t>((decoded >> 8) & 255),
               static_cast<int32_t>((decoded >> 16) & 255));
}

TEST_F(ColourChainHarness, CornerDotsStepTheRandomStateOncePerPixel) {
    SetLength(1000);
    for (DibPixel& p : output) p = Rgb(100, 100, 100);
    engine->randomState = 12345;
    CFilterEngine reference;
    reference.randomState = 12345;
    int32_t expectedDots = 0;
    // One draw a pixel. A pixel gets a dot when its draw's remainder by 1234567 falls below 12345,
    // so counting those draws here gives the exact number of dots.
    for (int32_t i = 0; i < 1000; ++i) expectedDots += reference.StepRandomSeed() % 1234567 < 1234567 / 100;
    engine->ScatterCornerDots(1, 100, 0);
    EXPECT_EQ(engine->randomState, reference.randomState);
    int32_t dots = 0;
    for (const DibPixel& p : output) {
        const bool changed = p.red != 100 || p.green != 100 || p.blue != 100;
        dots += changed;
        if (changed) {
            // Each dotted pixel has red and blue at 0 or 255.
            EXPECT_TRUE(p.red == 0 || p.red == 255);
            EXPECT_TRUE(p.blue == 0 || p.blue == 255);
        }
    }
    EXPECT_EQ(dots, expectedDots);
    EXPECT_GT(dots, 0);
}

TEST_F(ColourChainHarness, ValueAndWarmthSteps) {
    output[0] = Rgb(0, 0, 0);
    // Black stays black under the value curve, while the coloured pixel's red rises above 100.
    engine->ApplyValueCurve(50);
    EXPECT_RGB(output[0], 0, 0, 0);
    output[0] = Rgb(100, 50, 0);
    engine->ApplyValueCurve(50);
    EXPECT_GT(output[0].red, 100);

    output[0] = Rgb(100, 100, 100);
    // Positive warmth raises red and lowers blue on grey; negative warmth does the opposite.
    engine->ApplyWarmth(100);
    EXPECT_GT(output[0].red, 100);
    EXPECT_LT(output[0].blue, 100);
    output[0] = Rgb(100, 100, 100);
    engine->ApplyWarmth(-100);
    EXPECT_LT(output[0].red, 100);
    EXPECT_GT(output[0].blue, 100);

    // The middle channel moves away from the smallest, up to the largest.
    output[0] = Rgb(200, 150, 50);
    engine->SpreadMidChannel(100);
    // With +100, the middle value of 150 reaches the largest channel, 200. With -100 it drops to
    // 100, between 150 and the smallest value of 50.
    EXPECT_RGB(output[0], 200, 200, 50);
    output[0] = Rgb(200, 150, 50);
    engine->SpreadMidChannel(-100);
    EXPECT_RGB(output[0], 200, 100, 50);
}

TEST_F(ColourChainHarness, SaturationMatchesItsFormulaAtEveryAmount) {
    SetLength(203);   // not a whole number of runs
    // The amounts run far past 100 and up to the int32 maximum, so s grows well beyond 256.
    for (const int32_t amount : {1, 2, 30, 99, 100, 101, 500, 799, 800, 801, 1000, 100000, 0x7FFFFFFF}) {
        SCOPED_TRACE(amount);
        FillScattered(output, 12345u + static_cast<uint32_t>(amount));
        const std::vector<DibPixel> before = output;
        engine->AdjustSaturation(amount);
        // s is the amount in 256ths: 30 gives 30 * 256 / 100 = 76.
        const int32_t s = (amount < 0 ? -amount : amount) * 256 / 100;
        auto clamp = [](int32_t v) { return std::clamp(v, 0, 255); };
        for (size_t i = 0; i < before.size(); ++i) {
            const int32_t r = before[i].red, g = before[i].green, b = before[i].blue;
            const int32_t l = Luminance(r, g, b);
            // Each channel moves away from the other two by s/256 of the difference. For (200,
            // 100, 50) and s = 76, red is 200 + (250*76 >> 8) = 274, clamped to 255.
            int32_t nr = clamp(r + (((2 * r - g - b) * s) >> 8));
            int32_t ng = clamp(g + (((2 * g - r - b) * s) >> 8));
            int32_t nb = clamp(b + (((2 * b - r - g) * s) >> 8));
            // Two passes move all channels by the luminance lost. Clamping in the first pass can
            // leave a difference that the second pass reduces.
            for (int32_t pass = 0; pass < 2; ++pass) {
                const int32_t delta = l - Luminance(nr, ng, nb);
                nr = clamp(nr + delta), ng = clamp(ng + delta), nb = clamp(nb + delta);
            }
            ASSERT_EQ(output[i].red, nr) << i;
            ASSERT_EQ(output[i].green, ng) << i;
            ASSERT_EQ(output[i].blue, nb) << i;
        }
    }
}

TEST_F(ColourChainHarness, HueStepMatchesItsFormulaAtEverySetting) {
    SetLength(77);   // not a whole number of runs
    struct Case { int32_t hue, sat, strength; } const cases[] = {
        {0, 0, 0},     {20, 10, 0},     {-90, -40, 30},  {359, 100, -60}, {720, -100, 100},
        {-36001, 5, 0}, {1 << 30, 0, 0}, {(1 << 30) + 1, 0, 0}, {45, 101, 0}, {45, -101, 0}, {10, 20, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hue << " " << c.sat << " " << c.strength);
        FillScattered(output, 7u + static_cast<uint32_t>(c.hue + c.sat));
        // Black and grey have range 0 and so hue 0, and yellow (255, 255, 0) exercises the
        // red-green tie.
        output[0] = Rgb(0, 0, 0);
        output[1] = Rgb(90, 90, 90);
        output[2] = Rgb(255, 255, 0);
        const std::vector<DibPixel> before = output;
        engine->AdjustHueSatValue(c.hue, c.sat, c.strength);
        const int32_t s = (c.sat < 0 ? -c.sat : c.sat) * 256 / 100;
        for (size_t i = 0; i < before.size(); ++i) {
            const int32_t r = before[i].red, g = before[i].green, b = before[i].blue;
            // The largest channel picks the base sector; red wins ties with green or blue, and
            // green wins ties with blue. Second and third are the next channels after it in the
            // red, green, blue cycle.
            int32_t base = 240, largest = b, second = r, third = g;
            if (r >= g && r >= b) {
                base = 0, largest = r, second = g, third = b;
            } else if (g >= b) {
                base = 120, largest = g, second = b, third = r;
            }
            const int32_t smallest = std::min(second, third);
            int32_t range = largest - smallest;
            int32_t h = 0;
            if (range != 0) {
                // Only one of the two fractions is non-zero, since the smallest channel is either
                // second or third. For (255, 128, 0): 128*60/255 = 30, plus base 0. The added
                // 36000 is 100 turns, which keeps moderately negative sums non-negative.
                h = ((smallest - third) * 60 / range + (second - smallest) * 60 / range + base + 36000 + c.hue) % 360;
                if (h < 0) h += 360;
            }
            const int32_t v = ToneCurvePower(largest, c.strength);
            // Negative saturation narrows the range by s/256; at -100, s = 256 and the range
            // becomes 0.
            if (c.sat < 0) range = (range * (256 - s)) >> 8;
            // f is the position inside the 60-degree sector in 256ths: h = 90 gives 30*256/60 =
            // 128.
            const int32_t f = (h % 60) * 256 / 60;
            const int32_t up = v - (((256 - f) * range) >> 8), down = v - ((f * range) >> 8), low = v - range;
            // One row for each 60-degree sector, giving red, green and blue from v, the two ramps
            // and the low value v - range.
            const int32_t table[6][3] = {{v, up, low}, {down, v, low}, {low, v, up},
                                         {low, down, v}, {up, low, v}, {v, low, down}};
            int32_t n[3] = {table[h / 60][0], table[h / 60][1], table[h / 60][2]};
            if (c.sat > 0) {
                const int32_t o[3] = {n[0], n[1], n[2]};
                // Positive saturation pushes each channel away from the other two, with the same
                // formula as AdjustSaturation but no luminance correction.
                for (int32_t k = 0; k < 3; ++k) n[k] = o[k] + (((2 * o[k] - o[(k + 1) % 3] - o[(k + 2) % 3]) * s) >> 8);
            }
            // Each channel is clamped to 0..v, then compared as the uint8_t the output channel
            // holds.
            for (int32_t& x : n) x = std::max(0, std::min(x, v));
            ASSERT_EQ(output[i].red, static_cast<uint8_t>(n[0])) << i;
            ASSERT_EQ(output[i].green, static_cast<uint8_t>(n[1])) << i;
            ASSERT_EQ(output[i].blue, static_cast<uint8_t>(n[2])) << i;
        }
    }
}
