/*
 * Tests for the TexturePattern stage, run on generated pictures. Mode 11 must be an exact checker
 * of 16-pixel squares. Modes past 18 must leave the picture as it was. Each mode from 0 to 18 must
 * give the same output for the same seed, and modes 12 to 18 must be grey. Mode 14 must produce a
 * fixed weave that does not depend on the input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "imagelib/colour_word.h"
#include "stages/generators/generator_conventions.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class TextureTest : public StageTest {};

}  // namespace

TEST_F(TextureTest, CheckerIsTheDefaultColourPlusOrMinus32) {
    const uint32_t p = DecodeColourSpec(HueCode(210, 5, 60));
    // In the decoded word, bits 16 to 23 are compared with blue, 8 to 15 with green and 0 to 7
    // with red.
    const int32_t channel[3] = {static_cast<int32_t>((p >> 16) & 0xFF), static_cast<int32_t>((p >> 8) & 0xFF),
                                static_cast<int32_t>(p & 0xFF)};
    DibPtr image = MakeStageImage(40, 35);
    DibPtr result = RunStage(image.get(), "TexturePattern", {11, 0, 0, 0});
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 35; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            // Bit 4 of x XOR y chooses the square. For (16, 0) the bits differ, giving +32; for
            // (16, 16) they match, giving -32. Results are clamped to 0..255.
            const int32_t add = ((x ^ y) & 16) != 0 ? 32 : -32;
            const DibPixel q = PixelAt(result.get(), x, y);
            ASSERT_EQ(q.blue, std::clamp(channel[0] + add, 0, 255)) << x << "," << y;
            ASSERT_EQ(q.green, std::clamp(channel[1] + add, 0, 255)) << x << "," << y;
            ASSERT_EQ(q.red, std::clamp(channel[2] + add, 0, 255)) << x << "," << y;
        }
    }
}

TEST_F(TextureTest, ModesBeyondTheListKeepThePicture) {
    DibPtr image = MakeStageImage(17, 9);
    // 19 is the first mode past the list, and 0x1FF is far beyond it.
    for (const int32_t mode : {19, 200, 0x1FF}) {
        DibPtr result = RunStage(image.get(), "TexturePattern", {mode, 10, 10, 10});
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(SameBlock(result.get(), image.get())) << mode;
    }
}

TEST_F(TextureTest, EveryModeRepeatsForOneSeedAndGreyModesAreGrey) {
    DibPtr image = MakeStageImage(70, 40);
    for (int32_t mode = 0; mode <= 18; ++mode) {
        DibPtr a = RunStage(image.get(), "TexturePattern", {mode, 20, 10, -10}, SeededRun(113 * 2));
        DibPtr b = RunStage(image.get(), "TexturePattern", {mode, 20, 10, -10}, SeededRun(113 * 2));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(SameBlock(a.get(), b.get())) << mode;
        EXPECT_FALSE(SameBlock(a.get(), image.get())) << mode;
        // Only modes 12 and above must be grey. Every third pixel in each direction is sampled.
        if (mode < 12) continue;
        for (int32_t y = 0; y < 40; y += 3) {
            for (int32_t x = 0; x < 70; x += 3) {
                const DibPixel q = PixelAt(a.get(), x, y);
                ASSERT_TRUE(q.blue == q.green && q.green == q.red) << mode << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(TextureTest, ClothsWeaveIsFixed) {
    DibPtr image = MakeStageImage(6, 6);
    DibPtr result = RunStage(image.get(), "TexturePattern", {14, 0, 0, 0});
    // Green is min(255, a[(x + y) % 3] * b[y % 5] >> 9). At (0, 0) that is 96 * 320 >> 9 = 60; at
    // (1, 0) it is 224 * 320 >> 9 = 140; at (0, 3) it is 96 * 384 >> 9 = 72.
    const int32_t a[3] = {96, 224, 288};
    const int32_t b[5] = {320, 256, 192, 384, 128};
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            EXPECT_EQ(PixelAt(result.get(), x, y).green, std::min(255, (a[(x + y) % 3] * b[y % 5]) >> 9));
        }
    }
}
