/*
 * Checks DecodeColourSpec, which turns a colour word into 0x00BBGGRR: -1 gives black, other
 * negative words and words up to 0x00FFFFFF come back unchanged, and larger words hold a hue,
 * saturation and lightness that are converted to a colour. The example table covers each branch
 * and its clamps; a second test sweeps plain words.
 */
#include "imagelib/colour_word.h"

#include <gtest/gtest.h>

namespace {

// An encoded word as filters build it: hue + 360, saturation, lightness.
constexpr int32_t Hsl(int32_t encodedHue, int32_t saturation, int32_t lightness) {
    // Hue goes in the top 16 bits, saturation in bits 8 to 15 and lightness in the low byte; hue
    // 360 gives 0x01680000.
    return encodedHue * 0x10000 + saturation * 256 + lightness;
}

struct SpecCase {
    const char* what;
    int32_t word;
    uint32_t expected;  // 0x00BBGGRR
};

const SpecCase kSpecCases[] = {
    {"-1 is black", -1, 0x000000},
    {"plain zero", 0, 0x000000},
    {"plain colour unchanged", 0x00123456, 0x00123456},
    {"plain white unchanged", 0x00FFFFFF, 0x00FFFFFF},
    {"other negative words unchanged", -2, 0xFFFFFFFEu},
    {"most negative word unchanged", INT32_MIN, 0x80000000u},
    {"red, full saturation, neutral lightness", 0x01680000 + 100 * 256 + 50, 0x000000FF},
    {"red at lightness 0", Hsl(360, 100, 0), 0x000000},
    {"red at lightness 100", Hsl(360, 100, 100), 0xFFFFFF},
    {"lightness above 100 is white", Hsl(360, 100, 200), 0xFFFFFF},
    {"green without saturation is its luminance grey", Hsl(480, 0, 50), 0x959595},
    {"blue", Hsl(600, 100, 50), 0xFF0000},
    {"orange between sectors", Hsl(390, 100, 50), 0x007FFF},
    {"hues wrap every 360", Hsl(720, 100, 50), 0x0000FF},
    {"half saturation pulls toward luminance", Hsl(360, 50, 50), 0x2626A5},
    {"saturation above 100 counts as 100", Hsl(360, 200, 50), 0x0000FF},
    {"lightness 75 mixes halfway to white", Hsl(360, 100, 75), 0x7F7FFF},
    {"lightness 25 mixes halfway to black", Hsl(360, 100, 25), 0x00007F},
    {"hue 256..359 is neutral grey", Hsl(300, 100, 50), 0x808080},
    {"lowest encoded word is neutral grey", Hsl(256, 0, 50), 0x808080},
};

}  // namespace

TEST(ColourSpec, DecodesExamples) {
    for (const SpecCase& c : kSpecCases) {
        EXPECT_EQ(DecodeColourSpec(c.word), c.expected) << c.what << std::hex << " word 0x" << c.word;
    }
}

TEST(ColourSpec, EveryPlainWordIsReturnedUnchanged) {
    // Steps by 0x07070A, sampling plain words across all three bytes without visiting all 16
    // million.
    for (int32_t word = 0; word <= 0x00FFFFFF; word += 0x010101 * 7 + 3) {
        ASSERT_EQ(DecodeColourSpec(word), static_cast<uint32_t>(word));
    }
    // The stride never lands on the top plain word, so it is checked on its own.
    EXPECT_EQ(DecodeColourSpec(0x00FFFFFF), 0x00FFFFFFu);
}
