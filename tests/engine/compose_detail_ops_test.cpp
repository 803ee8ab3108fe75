#include <gtest/gtest.h>

#include "compose_line_harness.h"

// Detail, difference and colouring: A is usually the smoothed line and B
// the unfiltered one.

namespace {

constexpr int32_t Flags(uint32_t bits, int32_t op) { return static_cast<int32_t>(bits | static_cast<uint32_t>(op)); }
constexpr int32_t Word(uint32_t w) { return static_cast<int32_t>(w); }

class ComposeDetailOps : public ComposeHarness {
protected:
    void Check(std::initializer_list<ComposeCase> cases) { CheckComposeCases(*this, &ComposeDetailOps::Apply, cases); }
};

}  // namespace

TEST_F(ComposeDetailOps, DetailAndDifferenceTransfers) {
    const DibPixel a = Rgb(100, 150, 200);
    const DibPixel b = Rgb(30, 60, 90);
    Check({
        {"detail with value 0 and arg 0 is B", kComposeDetailTransfer, 0, 0, a, b, 30, 60, 90},
        {"both halves 100 give A", kComposeLumaChromaMix, 0x00640064, 0, a, b, 100, 150, 200},
        {"both halves 0 give B", kComposeLumaChromaMix, 0, 0, a, b, 30, 60, 90},
        {"limited change: any amount darker", kComposeLimitedChange, 0x002000FF, 0, Rgb(0, 0, 0), Rgb(200, 200, 200), 0,
         0, 0},
        {"limited change: at most 32 brighter", kComposeLimitedChange, 0x002000FF, 0, Rgb(255, 120, 0),
         Rgb(100, 100, 100), 132, 120, 0},
        // s1 = -100 (A - B at full strength), t = 0, lim = 8.
        {"unsharp limited to 8", kComposeUnsharpLimit, Word(0x0800FF9C), 0, Rgb(100, 52, 0), Rgb(50, 50, 50), 58, 52,
         42},
        // s1 = 100, lim 255: B + (B - A) = 260 folds to 251.
        {"unsharp folds above 255", kComposeUnsharpFold, Word(0xFF000064), 0, Rgb(240, 60, 100), Rgb(250, 50, 100), 251,
         40, 100},
        {"luminance relief inside the dead zone is grey", kComposeLumaRelief, 100, 10, Rgb(100, 100, 100),
         Rgb(105, 105, 105), 128, 128, 128},
        {"relief outside it", kComposeLumaRelief, 100, 10, Rgb(100, 100, 100), Rgb(120, 120, 120), 138, 138, 138},
    });
}

TEST_F(ComposeDetailOps, ClosestChannelTakesTheSmallerOnATie) {
    // IN is the input line; B is the operand line here.
    operand[0] = Rgb(110, 110, 50);
    const DibPixel d =
        Apply(Flags(kComposeOperandAsIs, kComposeClosestChannel), 0, 0, Rgb(90, 105, 60), Rgb(100, 100, 100));
    EXPECT_RGB(d, 90, 105, 60);
    operand[0] = Rgb(110, 95, 0);
    EXPECT_RGB(Apply(Flags(kComposeOperandAsIs, kComposeClosestChannel), 0, 0, Rgb(90, 120, 255), Rgb(100, 100, 100)),
               90, 95, 0);
}

TEST_F(ComposeDetailOps, DifferenceOfGaussiansWithPhiZeroIsWhiteAndLeavesTheSourceLine) {
    // eps 0.5 and phi 0: below eps f = 1 + tanh(0) = 1, above it f = 1.
    saved[0] = Rgb(7, 7, 7);
    const DibPixel d = Apply(kComposeDifferenceOfGaussians, 20, 50, Rgb(10, 200, 30), Rgb(250, 0, 90));
    EXPECT_RGB(d, 255, 255, 255);
    // Without a source image the run reads the background pixel.
    EXPECT_RGB(saved[0], 0, 0, 0);
    EXPECT_EQ(saved[0].inside, 0);
    EXPECT_RGB(Apply(kComposeDifferenceOfGaussians, 0x00010014, 50, Rgb(10, 200, 30), Rgb(250, 0, 90)), 255, 255, 255);
}

TEST_F(ComposeDetailOps, RepeatedOverlays) {
    const DibPixel mid = Rgb(128, 128, 128);
    Check({
        {"twice: 129, then 130", kComposeOverlayTwice, 100, 0, mid, mid, 130, 130, 130},
        {"three times", kComposeOverlayThrice, 100, 0, mid, mid, 131, 131, 131},
        {"arg times, 2", kComposeOverlayRepeated, 100, 2, mid, mid, 130, 130, 130},
        {"arg 0: no overlay", kComposeOverlayRepeated, 100, 0, mid, mid, 128, 128, 128},
        // Overlaying white on white stays white however often it repeats.
        {"a huge count settles", kComposeOverlayRepeated, 100, 2147483647, Rgb(255, 0, 128), Rgb(255, 0, 128), 255, 0,
         255},
    });
}

TEST_F(ComposeDetailOps, Colouring) {
    const DibPixel grey = Rgb(100, 100, 100);
    Check({
        {"duotone: grey areas take colour 1 at A's brightness",
         kComposeDuotone,
         0x000000FF,
         0x00FF0000,
         grey,
         {},
         100,
         0,
         0},
        {"duotone: saturated areas take colour 2",
         kComposeDuotone,
         0x000000FF,
         0x00FF0000,
         Rgb(255, 0, 0),
         {},
         0,
         0,
         255},
        {"gradient map at black", kComposeGradientMap, 0x000000FF, 0x00FF0000, Rgb(0, 0, 0), {}, 255, 0, 0},
        {"gradient map at white", kComposeGradientMap, 0x000000FF, 0x00FF0000, Rgb(255, 255, 255), {}, 0, 0, 255},
        {"colourise at mid-grey gives the colour",
         kComposeColourise,
         100,
         0x003264C8,
         Rgb(128, 128, 128),
         {},
         200,
         100,
         50},
        {"tint at full brightness", kComposeTint, 100, 0x0000FF00, Rgb(255, 255, 255), Rgb(0, 0, 0), 0, 255, 0},
    });
}

TEST_F(ComposeDetailOps, SaturatingSumAddsAlphaToo) {
    const DibPixel d = Apply(kComposeSaturatingSum, 0, 0, Rgb(200, 200, 200, 200), Rgb(200, 200, 200, 200));
    EXPECT_RGB(d, 255, 255, 255);
    EXPECT_EQ(d.alpha, 255);
}

TEST_F(ComposeDetailOps, GradientMapLeavesAlphaKeyAndInside) {
    const DibPixel a{0, 0, 0, 33, 7, 1};
    const DibPixel d = Apply(kComposeGradientMap, 0x000000FF, 0x00FF0000, a);
    EXPECT_EQ(d.alpha, 33);
    EXPECT_EQ(d.key, 7);
}

TEST_F(ComposeDetailOps, WindowReliefNeedsTheWindow) {
    // The harness stage table is empty, so there is no window: D stays A.
    EXPECT_RGB(Apply(kComposeWindowRelief, 100, 0, Rgb(0, 0, 0), Rgb(200, 200, 200)), 0, 0, 0);
}

TEST_F(ComposeDetailOps, TaggedUnsharpTakesItsThresholdFromTheInputTag) {
    // s1 = 100, byte 2 (untagged threshold) 0, byte 3 (tagged) 50; B is the
    // operand line, the tag bit is the lowest bit of the input's red.
    const int32_t value = Word(0x32000064);
    for (const int32_t op : {kComposeUnsharpTagged, kComposeUnsharpLuma}) {
        SCOPED_TRACE(op);
        operand[0] = Rgb(120, 120, 120);
        EXPECT_RGB(Apply(Flags(kComposeOperandAsIs, op), value, 0, Rgb(100, 100, 100), Rgb(2, 0, 0)), 140, 140, 140);
        operand[0] = Rgb(120, 120, 120);
        EXPECT_RGB(Apply(Flags(kComposeOperandAsIs, op), value, 0, Rgb(100, 100, 100), Rgb(3, 0, 0)), 120, 120, 120);
    }
}
