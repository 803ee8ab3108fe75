/*
 * Tests PaletteMapStage on the ColourChainHarness. They check the entry counts of the built-in
 * palettes and how plain and specification words become entries. They check that palette words
 * outside the table change no pixel and draw no random value, and that amount 0 still draws three
 * values a pixel. The last test recomputes every mapped pixel from its own seeded random draws,
 * the nearest-entry search and the luminance and chroma blend, and asserts exact equality across
 * palettes and noise settings.
 */
#include <gtest/gtest.h>

#include "colour_chain_harness.h"

namespace {

// Random states after n steps from `seed`.
int32_t StateAfter(int32_t seed, int32_t n) {
    // A separate engine is used so that stepping it does not touch the engine under test; only its
    // randomState is read.
    CFilterEngine reference;
    reference.randomState = seed;
    // Each StepRandomSeed call advances randomState by one draw. For example, StateAfter(4321, 15)
    // is the state five pixels leave when each pixel draws three times.
    for (int32_t i = 0; i < n; ++i) reference.StepRandomSeed();
    return reference.randomState;
}

}  // namespace

TEST_F(ColourChainHarness, BuiltinPalettesHoldTheirColourCounts) {
    // One expected count for each built-in palette, in palette order: counts[n - 1] belongs to
    // palette n.
    const int32_t counts[kBuiltinPaletteCount] = {33, 30, 33, 33, 24, 29, 22, 24, 33, 26, 26, 16, 32, 31, 32,
                                                  23, 35, 20, 28, 32, 32, 36, 32, 8,  17, 8,  9,  8,  9,  14};
    for (int32_t n = 1; n <= kBuiltinPaletteCount; ++n) {
        // The word is n with 0x1200 set above its low bits, and the count must still be palette
        // n's, so those upper bits do not change which palette is picked.
        engine->PaletteMapStage(n | 0x1200, 100, 0, 100, 100);
        EXPECT_EQ(engine->colourChain.paletteCount, counts[n - 1]) << n;
    }
    // Plain words are red in the low byte: palette 24 starts with 191F21.
    engine->PaletteMapStage(24, 100, 0, 100, 100);
    // The hex 191F21 is read from the low byte up: red is 0x19 and blue is 0x21.
    EXPECT_EQ(engine->colourChain.paletteRed[0], 0x19);
    EXPECT_EQ(engine->colourChain.paletteBlue[0], 0x21);
    // Palette 30 holds specification words: black, then white.
    engine->PaletteMapStage(30, 100, 0, 100, 100);
    // Specification entries are decoded before use, so black gives luma 0 and white gives luma
    // 255.
    EXPECT_EQ(engine->colourChain.paletteLuma[0], 0);
    EXPECT_EQ(engine->colourChain.paletteLuma[1], 255);
}

TEST_F(ColourChainHarness, PaletteWordsOutsideTheTableChangeAndStepNothing) {
    SetLength(4);
    // 31 is one past the last built-in palette. 256 and 0 fall outside the table too.
    for (const int32_t palette : {31, 256, 0}) {
        SCOPED_TRACE(palette);
        Put(output, {Rgb(1, 2, 3), Rgb(40, 50, 60), Rgb(255, 0, 9), Rgb(7, 7, 7)});
        // The state is reset each round so that any draw at all would show as a change from 99.
        engine->randomState = 99;
        engine->PaletteMapStage(palette, 100, 50, 100, 100);
        EXPECT_EQ(engine->randomState, 99);
        EXPECT_RGB(output[1], 40, 50, 60);
    }
}

TEST_F(ColourChainHarness, AmountZeroKeepsPixelsButStillStepsThreeTimesAPixel) {
    SetLength(5);
    for (DibPixel& p : output) p = Rgb(40, 50, 60);
    engine->randomState = 4321;
    engine->PaletteMapStage(1, 0, 25, 25, 90);
    // Five pixels times three draws is 15 steps, although amount 0 leaves every pixel as it was,
    // so the number of draws does not depend on the amount.
    EXPECT_EQ(engine->randomState, StateAfter(4321, 15));
    for (const DibPixel& p : output) EXPECT_RGB(p, 40, 50, 60);
}

TEST_F(ColourChainHarness, NearestPaletteColourAndItsShares) {
    SetLength(3);
    // (75, 90, 102) lies as far from 4A4244 as from 527684: the first wins.
    Put(output, {Rgb(75, 90, 102), Rgb(0x52, 0x76, 0x84), Rgb(250, 10, 10)});
    // Amount 100, noise 0 and both shares at 100 make each pixel become its nearest entry exactly.
    engine->PaletteMapStage(24, 100, 0, 100, 100);
    EXPECT_RGB(output[0], 0x4A, 0x42, 0x44);
    EXPECT_RGB(output[1], 0x52, 0x76, 0x84);
    // The third pixel's exact entry is not pinned down. It only has to equal one of palette 24's
    // eight entries.
    const int32_t r = output[2].red, g = output[2].green, b = output[2].blue;
    bool inPalette = false;
    for (int32_t k = 0; k < 8; ++k) {
        const ColourChainState& c = engine->colourChain;
        inPalette |= c.paletteRed[k] == r && c.paletteGreen[k] == g && c.paletteBlue[k] == b;
    }
    EXPECT_TRUE(inPalette);

    // Luminance share 0 keeps the pixel's luminance, with the entry's chroma.
    Put(output, {Rgb(75, 90, 102), Rgb(0x52, 0x76, 0x84), Rgb(250, 10, 10)});
    // With luminance share 0, base is the pixel's own luminance lp, and each channel is lp plus
    // the entry's offset from its own luma.
    engine->PaletteMapStage(24, 100, 0, 0, 100);
    const int32_t lp = Luminance(75, 90, 102);
    const int32_t le = Luminance(0x4A, 0x42, 0x44);
    EXPECT_RGB(output[0], lp + 0x4A - le, lp + 0x42 - le, lp + 0x44 - le);
}

TEST_F(ColourChainHarness, PaletteStepMatchesItsFormulasAtEveryNoise) {
    SetLength(64);
    for (const int32_t palette : {1, 12, 22, 24, 30}) {
        // Noise above 100 and below 0 is included, and the reference uses it unclamped in the
        // blend below.
        for (const int32_t noise : {0, 25, 100, 1000, 1001, -1000, -5000, 100000}) {
            SCOPED_TRACE(testing::Message() << "palette " << palette << " noise " << noise);
            FillScattered(output, 12345u + static_cast<uint32_t>(noise));
            const std::vector<DibPixel> before = output;
            engine->randomState = 777;
            engine->PaletteMapStage(palette, 70, noise, 25, 90);
            const ColourChainState& c = engine->colourChain;

            CFilterEngine reference;
            reference.randomState = 777;
            for (size_t i = 0; i < before.size(); ++i) {
                const int32_t r = before[i].red, g = before[i].green, b = before[i].blue;
                const int32_t lp = Luminance(r, g, b);
                int32_t n[3];
                // Three draws a pixel, for red, green and blue in that order. Each draw's
                // remainder by 10000 is scaled by 256/10000, so a remainder of 5000 gives 128.
                for (int32_t& v : n) v = (reference.StepRandomSeed() % 10000) * 256 / 10000;
                // Noise blends each channel toward its random value. At noise 25, r = 200 and n =
                // 100 give (200*75 + 100*25)/100 = 175.
                int32_t rn = (r * (100 - noise) + n[0] * noise) / 100;
                int32_t gn = (g * (100 - noise) + n[1] * noise) / 100;
                int32_t bn = (b * (100 - noise) + n[2] * noise) / 100;
                // All three channels are moved by the luminance the noise added or removed, before
                // the nearest entry is searched for.
                const int32_t shift = lp - Luminance(rn, gn, bn);
                rn += shift, gn += shift, bn += shift;
                int32_t best = 99999999, chosen = 0;
                for (int32_t k = 0; k < c.paletteCount; ++k) {
                    const int32_t d = (bn - c.paletteBlue[k]) * (bn - c.paletteBlue[k]) +
                                      (gn - c.paletteGreen[k]) * (gn - c.paletteGreen[k]) +
                                      (rn - c.paletteRed[k]) * (rn - c.paletteRed[k]);
                    // The comparison is strict, so on a tie the lowest-index entry is kept. This
                    // is why the first of two equally near entries wins in the test above.
                    if (d < best) best = d, chosen = k;
                }
                const int32_t le = c.paletteLuma[chosen];
                // The luminance share of 25 makes the base 75% pixel and 25% entry: lp 100 and le
                // 200 give (7500 + 5000)/100 = 125.
                const int32_t base = (lp * 75 + le * 25) / 100;
                auto channel = [&](int32_t entry, int32_t own) {
                    // The chroma offset is 90% the entry's offset from its luma and 10% the
                    // pixel's own, added to the base and clamped to 0..255.
                    const int32_t v = std::clamp(base + (90 * (entry - le) + 10 * (own - lp)) / 100, 0, 255);
                    // Amount 70 appears as 179/256, since 70 * 256 / 100 = 179.2 is rounded down;
                    // the other 77/256 is the original channel.
                    return (v * 179 + own * (256 - 179)) >> 8;
                };
                ASSERT_EQ(output[i].red, channel(c.paletteRed[chosen], r)) << i;
                ASSERT_EQ(output[i].green, channel(c.paletteGreen[chosen], g)) << i;
                ASSERT_EQ(output[i].blue, channel(c.paletteBlue[chosen], b)) << i;
            }
        }
    }
}
