/*
 * Checks the per-pixel alpha and tag operations of ComposeLine one pixel at a time. Each case
 * feeds A and B through Apply with an op, value and arg, then compares all four channels of the
 * result. The second test covers the tag bits kept in the lowest bit of each channel, which are
 * set or cleared by a luminance range and can be copied from B.
 */
#include <gtest/gtest.h>

#include "compose_line_harness.h"

namespace {

// One row of the table; b stays empty for ops that read only A.
struct AlphaCase {
    const char* name;
    int32_t op, value, arg;
    DibPixel a;
    DibPixel b;
    DibPixel expected;   // red, green, blue and alpha are compared
};

}  // namespace

TEST_F(ComposeHarness, AlphaOperations) {
    // Worked values: brightness into alpha scales the colour so its largest channel becomes 255
    // (50 x 255 / 100 = 127) and stores that channel, 100, as alpha. Inverted grey is 255 - 77 =
    // 178, multiplying alphas gives 200 x 128 / 256 = 100, and inverting gives 255 - 55 = 200. The
    // luminance of pure red is 76.
    const AlphaCase cases[] = {
        {"contrast at alpha 255", kComposeAlphaContrast, 0, 0, Rgb(1, 2, 3, 255), Rgb(0, 0, 0, 9), Rgb(1, 2, 3, 255)},
        {"contrast at alpha 127", kComposeAlphaContrast, 0, 0, Rgb(1, 2, 3, 127), Rgb(0, 0, 0, 9), Rgb(1, 2, 3, 0)},
        {"contrast where B is clear", kComposeAlphaContrast, 0, 0, Rgb(1, 2, 3, 255), Rgb(0, 0, 0, 0),
         Rgb(1, 2, 3, 0)},
        {"brightness of black", kComposeBrightnessToAlpha, 0, 0, Rgb(0, 0, 0, 9), {}, Rgb(0, 0, 0, 0)},
        {"brightness into alpha", kComposeBrightnessToAlpha, 0, 0, Rgb(100, 50, 0, 9), {}, Rgb(255, 127, 0, 100)},
        {"dark to clear at 32", kComposeDarkToClear, 0, 0, Rgb(0, 32, 0, 9), {}, Rgb(0, 32, 0, 255)},
        {"dark to clear at 10", kComposeDarkToClear, 0, 0, Rgb(10, 0, 0, 9), {}, Rgb(10, 0, 0, 79)},
        {"midtone mask at 0", kComposeMidtoneMask, 0, 0, Rgb(0, 0, 0, 9), {}, Rgb(255, 255, 255, 255)},
        {"midtone mask at 128", kComposeMidtoneMask, 0, 0, Rgb(128, 128, 128, 9), {}, Rgb(0, 0, 0, 0)},
        {"midtone mask at 200", kComposeMidtoneMask, 0, 0, Rgb(200, 200, 200, 9), {}, Rgb(255, 255, 255, 255)},
        {"alpha as grey", kComposeAlphaAsGrey, 0, 0, Rgb(1, 2, 3, 77), {}, Rgb(77, 77, 77, 255)},
        {"alpha as inverted grey", kComposeAlphaAsGrey, 0, 1, Rgb(1, 2, 3, 77), {}, Rgb(178, 178, 178, 255)},
        {"alpha to colour", kComposeAlphaToColour, 0, 0, Rgb(1, 2, 3, 77), {}, Rgb(77, 77, 77, 77)},
        {"alpha by largest channel", kComposeAlphaByMax, 0, 0, Rgb(200, 100, 50, 255), {}, Rgb(200, 100, 50, 200)},
        {"alpha by inverted luminance", kComposeAlphaByLuma, 0, 1, Rgb(0, 0, 0, 100), {}, Rgb(0, 0, 0, 100)},
        {"luminance to alpha over B's colour", kComposeLumaToAlpha, 0, 0, Rgb(255, 0, 0, 9), Rgb(7, 8, 9, 1),
         Rgb(7, 8, 9, 76)},
        {"largest channel to alpha", kComposeMaxToAlpha, 0, 0, Rgb(3, 90, 4, 9), {}, Rgb(3, 90, 4, 90)},
        {"multiply alphas", kComposeMultiplyAlpha, 0, 0, Rgb(1, 2, 3, 200), Rgb(0, 0, 0, 128), Rgb(1, 2, 3, 100)},
        {"invert alpha", kComposeInvertAlpha, 0, 0, Rgb(1, 2, 3, 55), {}, Rgb(1, 2, 3, 200)},
        {"opaque", kComposeOpaque, 0, 0, Rgb(1, 2, 3, 55), {}, Rgb(1, 2, 3, 255)},
        {"alpha curve 0 is the identity", kComposeAlphaCurve, 0, 0, Rgb(1, 2, 3, 55), {}, Rgb(1, 2, 3, 55)},
        {"alpha power curve 0 is the identity", kComposeAlphaPowerCurve, 0, 0, Rgb(1, 2, 3, 55), {},
         Rgb(1, 2, 3, 55)},
        {"alpha power curve brightens", kComposeAlphaPowerCurve, 100, 0, Rgb(1, 2, 3, 64), {}, Rgb(1, 2, 3, 111)},
    };
    for (const AlphaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs as a first line.
        engine->firstLine = 1;
        const DibPixel d = Apply(c.op, c.value, c.arg, c.a, c.b);
        EXPECT_RGB(d, c.expected.red, c.expected.green, c.expected.blue);
        EXPECT_EQ(d.alpha, c.expected.alpha);
    }
}

TEST_F(ComposeHarness, TagBitsByRangeAndCopy) {
    // The low half holds the lower bound 128 and bits 16..23 the upper bound 255.
    const int32_t range = 0x00FF0080;  // luminance 128..255
    // B's luminance of 200 is in range, so red and green lose their lowest bit and blue's is set
    // (15 stays 15). At luminance 100 blue's bit is cleared, turning 15 into 14.
    EXPECT_RGB(Apply(kComposeTagByRange, range, 0, Rgb(11, 13, 15), Rgb(200, 200, 200)), 10, 12, 15);
    EXPECT_RGB(Apply(kComposeTagByRange, range, 0, Rgb(11, 13, 15), Rgb(100, 100, 100)), 10, 12, 14);
    // With arg, B's alpha is the level tested.
    EXPECT_RGB(Apply(kComposeTagByRange, range, 1, Rgb(11, 13, 14), Rgb(0, 0, 0, 130)), 10, 12, 15);
    // Copying puts B's lowest bits into A: 10, 11, 12 combined with 1, 0, 1 becomes 11, 10, 13.
    EXPECT_RGB(Apply(kComposeCopyTags, 0, 0, Rgb(10, 11, 12), Rgb(1, 0, 1)), 11, 10, 13);
}
