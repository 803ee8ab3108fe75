/*
 * Checks BlendRow, which blends a row of top pixels onto base pixels into out under a mode number
 * and an opacity, with an optional alpha pass selected by kBlendAlphaPass. A table fixes every
 * mode's colour at opacities 100 and 50, and opacity 0 must give back the base. Further tests
 * cover opacity past 100, modes with no colour blend, which fields out keeps, alpha compositing,
 * out aliasing either input, and the two semicolon-separated lists of mode names. Results follow
 * base + ((X - base) * weight >> 8), X being the mode's full-strength colour and weight the
 * opacity in 256ths, clamped to 0..255.
 */
#include "imagelib/blend_kernel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Rgb {
    int blue, green, red;
};

// Builds a pixel marked inside with key 0; alpha defaults to opaque.
DibPixel Px(Rgb c, int alpha = 255) {
    return DibPixel{static_cast<uint8_t>(c.blue), static_cast<uint8_t>(c.green), static_cast<uint8_t>(c.red),
                    static_cast<uint8_t>(alpha), 0, 1};
}

// Blends a single pixel and returns only its colour, so alpha, key and inside are not checked
// through this helper.
Rgb Blend(uint32_t mode, Rgb base, Rgb top, int32_t opacity) {
    const DibPixel b = Px(base);
    const DibPixel t = Px(top);
    DibPixel out{};
    BlendRow(mode, &out, &b, &t, 1, opacity);
    return {out.blue, out.green, out.red};
}

constexpr Rgb kBase{200, 100, 30};
constexpr Rgb kTop{60, 150, 220};

// At opacity 50 the weight is 128, so the plain row's blue is 200 + ((60 - 200) * 128 >> 8) = 130
// and its green 100 + (50 * 128 >> 8) = 125.
struct ModeCase {
    uint32_t mode;
    Rgb base;
    Rgb top;
    Rgb full;  // opacity 100
    Rgb half;  // opacity 50
};

// Expected values worked out from each mode's formula. The common pair puts
// the three channels on different branches (base above and below 128, top
// above and below 128).
const ModeCase kModeCases[] = {
    {kBlendPlain, kBase, kTop, {60, 150, 220}, {130, 125, 125}},
    {kBlendLuminance, kBase, kTop, {255, 170, 100}, {235, 135, 65}},
    {kBlendColour, kBase, kTop, {0, 80, 150}, {95, 90, 90}},
    {kBlendHue, kBase, kTop, {30, 100, 200}, {115, 100, 115}},
    {kBlendHue, kBase, {77, 77, 77}, {30, 100, 200}, {115, 100, 115}},  // grey top: ties rank red first
    {kBlendSaturation, kBase, kTop, {200, 106, 40}, {200, 103, 35}},
    {kBlendSaturation, {100, 100, 110}, {0, 0, 200}, {71, 71, 110}, {85, 85, 110}},  // damped near grey
    {kBlendBrightness, kBase, kTop, {219, 109, 32}, {209, 104, 31}},
    {kBlendBrightness, {100, 100, 110}, {0, 0, 220}, {217, 217, 220}, {158, 158, 165}},  // pulled to grey
    {kBlendBrightness, {0, 0, 0}, {10, 20, 30}, {30, 30, 30}, {15, 15, 15}},
    {kBlendBrightness, kBase, {50, 20, 10}, {50, 25, 7}, {125, 62, 18}},  // darkening
    {kBlendAlpha1, kBase, kTop, {86, 162, 224}, {143, 131, 127}},
    {kBlendAlpha2, kBase, kTop, {79, 143, 193}, {139, 121, 111}},
    {kBlendAlpha3, kBase, {10, 20, 5}, {80, 49, 14}, {140, 74, 22}},
    {kBlendAlphaAbsolute, kBase, kTop, {99, 134, 215}, {149, 117, 122}},
    {kBlendDarken, kBase, kTop, {60, 100, 30}, {130, 100, 30}},
    {kBlendLighten, kBase, kTop, {200, 150, 220}, {200, 125, 125}},
    {kBlendAdd, kBase, kTop, {255, 250, 250}, {227, 175, 140}},
    {kBlendSubtract, kBase, kTop, {140, 0, 0}, {170, 50, 15}},
    {kBlendMultiply, kBase, kTop, {47, 58, 25}, {123, 79, 27}},
    {kBlendDivide, kBase, kTop, {255, 170, 35}, {227, 135, 32}},
    {kBlendScreen, kBase, kTop, {213, 192, 225}, {206, 146, 127}},
    {kBlendOverlay, kBase, kTop, {171, 117, 51}, {185, 108, 40}},
    {kBlendHardLight, kBase, kTop, {94, 128, 194}, {147, 114, 112}},
    {kBlendSoftLight, kBase, kTop, {144, 104, 148}, {172, 102, 88}},
    {kBlendVividLight, kBase, kTop, {137, 121, 108}, {168, 110, 69}},
    {kBlendLinearLight, kBase, kTop, {65, 145, 215}, {132, 122, 122}},
    {kBlendPinLight, kBase, kTop, {120, 100, 185}, {160, 100, 107}},
    {kBlendHardMix, kBase, kTop, {255, 0, 0}, {227, 50, 15}},
    {kBlendDodge, kBase, kTop, {255, 242, 218}, {227, 171, 124}},
    {kBlendDodge, {0, 1, 200}, {255, 255, 255}, {0, 255, 255}, {0, 128, 227}},  // top 255 treated as 254
    {kBlendLinearDodge, kBase, kTop, {255, 250, 250}, {227, 175, 140}},
    {kBlendBurn, kBase, kTop, {22, 0, 0}, {111, 50, 15}},  // -233.75 truncates to -233
    {kBlendBurn, {0, 128, 255}, {0, 0, 0}, {0, 0, 0}, {0, 64, 127}},  // top 0 gives 0
    {kBlendLinearBurn, kBase, kTop, {5, 0, 0}, {102, 50, 15}},
    {kBlendDifference, kBase, kTop, {140, 50, 190}, {170, 75, 110}},
    {kBlendExclusion, kBase, kTop, {165, 132, 198}, {182, 116, 114}},
    {kBlendOr, kBase, kTop, {252, 246, 222}, {226, 173, 126}},
    {kBlendAnd, kBase, kTop, {8, 4, 28}, {104, 52, 29}},
    {kBlendXor, kBase, kTop, {244, 242, 194}, {222, 171, 112}},
};

void ExpectRgb(Rgb actual, Rgb expected, const std::string& what) {
    EXPECT_EQ(actual.blue, expected.blue) << what;
    EXPECT_EQ(actual.green, expected.green) << what;
    EXPECT_EQ(actual.red, expected.red) << what;
}

}  // namespace

TEST(BlendKernel, EveryModeAtOpacityZeroFiftyAndHundred) {
    for (const ModeCase& c : kModeCases) {
        const std::string what = "mode " + std::to_string(c.mode);
        ExpectRgb(Blend(c.mode, c.base, c.top, 100), c.full, what + " at 100");
        ExpectRgb(Blend(c.mode, c.base, c.top, 50), c.half, what + " at 50");
        // Opacity 0 gives weight 0, so every mode must return the base colour unchanged.
        ExpectRgb(Blend(c.mode, c.base, c.top, 0), c.base, what + " at 0");
    }
}

TEST(BlendKernel, OpacityAboveHundredExtrapolatesAndClamps) {
    // Plain: 100 + ((200 - 100) * 384 >> 8) = 250.
    ExpectRgb(Blend(kBlendPlain, {100, 100, 100}, {200, 200, 200}, 150), {250, 250, 250}, "plain 150");
    // Opacity 200 doubles the step: 100 + ((250 - 100) * 512 >> 8) = 400, clamped to 255.
    ExpectRgb(Blend(kBlendPlain, {100, 100, 100}, {250, 250, 250}, 200), {255, 255, 255}, "plain 200");
    // Other modes run the same mix formula and clamp: multiply X = (47, 58, 25).
    ExpectRgb(Blend(kBlendMultiply, kBase, kTop, 200), {0, 16, 20}, "multiply 200");
}

TEST(BlendKernel, ModesWithoutColourBlendWriteNothing) {
    // These mode numbers select no colour blend, and out's colour and alpha must be left exactly
    // as they were.
    for (uint32_t mode : {0u, 34u, 255u, 0x1234500u}) {
        const DibPixel base = Px(kBase);
        const DibPixel top = Px(kTop);
        DibPixel out{1, 2, 3, 4, 5, 6};
        BlendRow(mode, &out, &base, &top, 1, 100);
        EXPECT_EQ(out.blue, 1);
        EXPECT_EQ(out.green, 2);
        EXPECT_EQ(out.red, 3);
        EXPECT_EQ(out.alpha, 4);
    }
}

TEST(BlendKernel, KeyInsideAndAlphaStayWithoutAlphaPass) {
    const DibPixel base = Px(kBase, 10);
    const DibPixel top = Px(kTop, 20);
    // Without kBlendAlphaPass out's alpha, key and inside keep their earlier values although base
    // and top carry alphas 10 and 20; only the colour changes, blue 213 being the screen result
    // from the table.
    DibPixel out{0, 0, 0, 77, 88, 99};
    BlendRow(kBlendScreen, &out, &base, &top, 1, 100);
    EXPECT_EQ(out.alpha, 77);
    EXPECT_EQ(out.key, 88);
    EXPECT_EQ(out.inside, 99);
    EXPECT_EQ(out.blue, 213);
}

struct AlphaCase {
    const char* what;
    uint32_t mode;
    Rgb base;
    int baseAlpha;
    Rgb top;
    int topAlpha;
    Rgb outBefore;  // what out holds before the call (matters for mode 0)
    Rgb colour;
    int alpha;
};

// In the mode 0 case the base is mixed with out's prior colour, weights 127 and 128 as in the
// comment below: blue is (10 * 127 + 50 * 128) / 255 = 7670 / 255 = 30.
const AlphaCase kAlphaCases[] = {
    {"transparent top brings the base back", kBlendPlain, {10, 20, 30}, 255, {200, 200, 200}, 0, {0, 0, 0},
     {10, 20, 30}, 255},
    {"opaque top keeps the blend", kBlendPlain, {10, 20, 30}, 0, {200, 200, 200}, 255, {0, 0, 0},
     {200, 200, 200}, 255},
    {"half top over transparent base", kBlendPlain, {0, 0, 0}, 0, {200, 200, 200}, 128, {0, 0, 0},
     {200, 200, 200}, 128},
    // k = 127, w = 127: (0 * 127 + 200 * 128) / 255 = 100.
    {"half top over opaque base", kBlendPlain, {0, 0, 0}, 255, {200, 200, 200}, 128, {0, 0, 0},
     {100, 100, 100}, 255},
    {"transparent over transparent stays clear", kBlendPlain, {10, 20, 30}, 0, {200, 200, 200}, 0, {0, 0, 0},
     {200, 200, 200}, 0},
    // No colour blend: the pass re-mixes the base with what out already holds.
    {"mode 0 re-mixes out's colour", 0, {10, 20, 30}, 255, {0, 0, 0}, 128, {50, 60, 70}, {30, 40, 50}, 255},
    {"mode 34 as mode 0", 34, {10, 20, 30}, 255, {0, 0, 0}, 128, {50, 60, 70}, {30, 40, 50}, 255},
};

TEST(BlendKernel, AlphaPassComposites) {
    for (const AlphaCase& c : kAlphaCases) {
        const DibPixel base = Px(c.base, c.baseAlpha);
        const DibPixel top = Px(c.top, c.topAlpha);
        // out starts with alpha 33 and key 44, so the checks show the pass overwrites alpha but
        // keeps the key.
        DibPixel out = Px(c.outBefore, 33);
        out.key = 44;
        BlendRow(c.mode | kBlendAlphaPass, &out, &base, &top, 1, 100);
        ExpectRgb({out.blue, out.green, out.red}, c.colour, c.what);
        EXPECT_EQ(out.alpha, c.alpha) << c.what;
        EXPECT_EQ(out.key, 44) << c.what;
    }
}

TEST(BlendKernel, OutMayAliasBaseOrTop) {
    std::vector<DibPixel> base, top;
    for (int i = 0; i < 8; ++i) {
        // Each of the eight pixels gets different colours and alphas, so the in-place runs meet a
        // spread of cases.
        base.push_back(Px({i * 30, 255 - i * 20, i * 7}, 255 - i * 30));
        top.push_back(Px({250 - i * 25, i * 33, 128}, i * 36));
    }
    for (uint32_t mode : {kBlendPlain | kBlendAlphaPass, kBlendSaturation | kBlendAlphaPass, kBlendSoftLight}) {
        std::vector<DibPixel> separate(base.size());
        // The result into a separate buffer is the reference the two in-place runs must match.
        BlendRow(mode, separate.data(), base.data(), top.data(), 8, 70);
        std::vector<DibPixel> onBase = base;
        // Using one buffer as both out and base, then as out and top, requires each pixel's inputs
        // to be read before that pixel is written.
        BlendRow(mode, onBase.data(), onBase.data(), top.data(), 8, 70);
        std::vector<DibPixel> onTop = top;
        BlendRow(mode, onTop.data(), base.data(), onTop.data(), 8, 70);
        for (int i = 0; i < 8; ++i) {
            for (auto channel : {&DibPixel::blue, &DibPixel::green, &DibPixel::red}) {
                EXPECT_EQ(onBase[i].*channel, separate[i].*channel) << "mode " << mode << " pixel " << i;
                EXPECT_EQ(onTop[i].*channel, separate[i].*channel) << "mode " << mode << " pixel " << i;
            }
            // Alpha is compared only with the alpha pass, since otherwise out keeps its previous
            // alpha, which differs among the three buffers: zero in separate, the base's or top's
            // alpha in the copies.
            if ((mode & kBlendAlphaPass) != 0) {
                EXPECT_EQ(onBase[i].alpha, separate[i].alpha);
                EXPECT_EQ(onTop[i].alpha, separate[i].alpha);
            }
        }
    }
}

TEST(BlendModes, ListsHoldThirtyThreeEntriesDifferingOnlyInTheFirst) {
    // Every ';' ends a part and the text after the last one is one more part, so "a;b" gives two
    // parts and a trailing ';' adds an empty one.
    auto split = [](const std::string& text) {
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t p = text.find(';'); p != std::string::npos; p = text.find(';', start)) {
            parts.push_back(text.substr(start, p - start));
            start = p + 1;
        }
        parts.push_back(text.substr(start));
        return parts;
    };
    const auto layers = split(kBlendModeListLayers);
    const auto filters = split(kBlendModeListFilters);
    ASSERT_EQ(layers.size(), kBlendModeCount);
    ASSERT_EQ(filters.size(), kBlendModeCount);
    EXPECT_EQ(layers[0], "通常");
    EXPECT_EQ(filters[0], "合成処理未指定");
    // Only entry 0 may differ between the two lists; every later name must match exactly.
    for (uint32_t i = 1; i < kBlendModeCount; ++i) {
        EXPECT_EQ(layers[i], filters[i]);
    }
    // The list is read as indexed by mode minus one.
    EXPECT_EQ(layers[kBlendColour - 1], "ｶﾗｰ");
    EXPECT_EQ(layers[kBlendVividLight - 1], "ﾋﾞﾋﾞｯﾄﾞﾗｲﾄ");
    EXPECT_EQ(layers[kBlendXor - 1], "排他的論理和");
}
