/*
 * Checks the four tone functions, each of which maps a channel value v in 0..255 with a signed
 * strength s to a new value. They are tested first against a table of worked examples and then for
 * range and order over every v.
 */
#include "imagelib/tone_functions.h"

#include <gtest/gtest.h>

namespace {

using ToneFn = int32_t (*)(int32_t, int32_t);

// One example: the function under test, its inputs, the value it must return, and a name printed
// on failure.
struct ToneCase {
    const char* name;
    ToneFn fn;
    int32_t v;
    int32_t s;
    int32_t expected;
};

// The power examples match their formulas taken down to a whole number, for instance 255 - 127 *
// 127 / 255 = 191.75 giving 191; likewise brightness 50 on 100 gives 100 + 155 * 50 / 100 = 177.5,
// expected as 177.
const ToneCase kToneCases[] = {
    {"power, strength 0 keeps v", ToneCurvePower, 77, 0, 77},
    {"power keeps white when darkening", ToneCurvePower, 255, -50, 255},
    {"power keeps black when brightening", ToneCurvePower, 0, 50, 0},
    {"power brightens", ToneCurvePower, 128, 100, 191},   // 1 - (127/255)^2
    {"power darkens", ToneCurvePower, 128, -100, 64},     // (128/255)^2
    {"power beyond 100", ToneCurvePower, 128, 300, 239},  // 1 - (127/255)^4
    {"S, strength 0 keeps v", ToneCurveS, 64, 0, 64},
    {"S keeps the ends", ToneCurveS, 0, 50, 0},
    {"S keeps the ends", ToneCurveS, 255, 50, 255},
    {"S pushes away from the middle", ToneCurveS, 64, 100, 32},
    {"S pulls toward the middle", ToneCurveS, 64, -100, 95},
    {"S above the middle", ToneCurveS, 191, 100, 222},
    {"brightness, strength 0 keeps v", ToneBrightness, 100, 0, 100},
    {"brightness darkens by scaling", ToneBrightness, 100, -50, 50},
    {"brightness brightens toward white", ToneBrightness, 100, 50, 177},
    {"brightness 100 is white", ToneBrightness, 0, 100, 255},
    {"brightness -100 is black", ToneBrightness, 200, -100, 0},
    {"contrast 0 keeps v", ToneContrast, 200, 0, 200},
    {"contrast 100 clamps high", ToneContrast, 200, 100, 255},
    {"contrast 100 clamps low", ToneContrast, 10, 100, 0},
    {"contrast -100 flattens the upper half to 128", ToneContrast, 200, -100, 128},
    {"contrast -100 flattens the lower half to 127", ToneContrast, 10, -100, 127},
    {"contrast below -100 counts as -100", ToneContrast, 200, -150, 128},
    {"contrast divides toward zero", ToneContrast, 100, 30, 92},  // -71.5 -> -71, not -72
};

}  // namespace

// The streamed name, v and s identify which row of the table failed.
TEST(ToneFunctions, Examples) {
    for (const ToneCase& c : kToneCases) {
        EXPECT_EQ(c.fn(c.v, c.s), c.expected) << c.name << ": v " << c.v << " s " << c.s;
    }
}

// For each function and strengths from -100 to 100, including the uneven -37, all 256 outputs must
// stay in 0..255 and never fall as v rises; previous starts at -1, so the first output only needs
// to be non-negative.
TEST(ToneFunctions, CurvesStayInRangeAndMonotonic) {
    for (ToneFn fn : {ToneCurvePower, ToneCurveS, ToneBrightness, ToneContrast}) {
        for (int32_t s : {-100, -37, 1, 64, 100}) {
            int32_t previous = -1;
            for (int32_t v = 0; v <= 255; ++v) {
                const int32_t r = fn(v, s);
                ASSERT_GE(r, 0) << "v " << v << " s " << s;
                ASSERT_LE(r, 255) << "v " << v << " s " << s;
                ASSERT_GE(r, previous) << "v " << v << " s " << s;
                previous = r;
            }
        }
    }
}
