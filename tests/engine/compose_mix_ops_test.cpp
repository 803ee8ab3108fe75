#include <gtest/gtest.h>

#include "compose_line_harness.h"

// Selective and masked mixes: how much of A replaces B, pixel by pixel.

namespace {

constexpr int32_t Flags(uint32_t bits, int32_t op) { return static_cast<int32_t>(bits | static_cast<uint32_t>(op)); }

class ComposeMixOps : public ComposeHarness {
protected:
    void Check(std::initializer_list<ComposeCase> cases) { CheckComposeCases(*this, &ComposeMixOps::Apply, cases); }

    // A 3 x 3 selection; the line is row y.
    void UseRowOfSquare(int32_t y) {
        SetLength(3);
        engine->selection.width = 3;
        engine->selection.height = 3;
        engine->lineY = y;
    }
};

}  // namespace

TEST_F(ComposeMixOps, WeightMasksFromTheColourOfB) {
    const DibPixel a = Rgb(0, 0, 0);
    // C1[100] = 161 and C1[161] = 221.
    Check({
        {"red dominant: C1[C1[largest - middle]]", kComposeRedAreas, 100, 1, a, Rgb(200, 100, 50), 221, 221, 221},
        {"red not the largest", kComposeRedAreas, 100, 1, a, Rgb(100, 200, 50), 0, 0, 0},
        {"green dominant", kComposeGreenAreas, 100, 1, a, Rgb(100, 200, 50), 221, 221, 221},
        {"yellow areas: blue smallest", kComposeYellowAreas, 100, 1, a, Rgb(200, 150, 50), 221, 221, 221},
        {"shadows of black are 255", kComposeChannelShadows, 100, 1, a, Rgb(0, 0, 0), 255, 255, 255},
        {"midtones at 127 and 128", kComposeChannelMidtones, 100, 1, a, Rgb(127, 128, 127), 254, 254, 254},
        {"midtones at the ends", kComposeChannelMidtones, 100, 1, a, Rgb(0, 255, 0), 0, 0, 0},
        // Per channel at arg 0: w = 254 on 128 and 0 on 255.
        {"midtones mix A into B", kComposeChannelMidtones, 100, 0, Rgb(0, 0, 0), Rgb(128, 255, 128), 0, 255, 0},
        {"luminance highlights", kComposeHighlightAreas, 100, 1, a, Rgb(100, 100, 100), 100, 100, 100},
    });
}

TEST_F(ComposeMixOps, ColourRangeWithoutACentrePointKeepsB) {
    engine->centreSet = 0;
    Check({
        {"arg 0: B", kComposeColourRange, 30, 0, Rgb(10, 20, 30), Rgb(200, 100, 50), 200, 100, 50},
        {"arg nonzero: a black mask", kComposeColourRange, 30, 1, Rgb(10, 20, 30), Rgb(200, 100, 50), 0, 0, 0},
    });
    engine->centreSet = -1;
    engine->centrePixel = Rgb(200, 100, 50);
    Check({{"the centre colour itself takes A", kComposeColourRange, 30, 0, Rgb(10, 20, 30), Rgb(200, 100, 50), 10, 20,
            30}});
}

TEST_F(ComposeMixOps, MaskPlaneRangeSelectsA) {
    // lo16 = 128, hi16 = 255: mask bytes 128..255 take A, the rest B.
    for (const int32_t m : {0, 127, 128, 200, 255}) {
        SCOPED_TRACE(m);
        mask[0] = static_cast<uint8_t>(m);
        const DibPixel d = Apply(kComposeByMaskPlane, 100, 0x00FF0080, Rgb(200, 150, 100), Rgb(10, 20, 30));
        if (m >= 128) {
            EXPECT_RGB(d, 200, 150, 100);
        } else {
            EXPECT_RGB(d, 10, 20, 30);
        }
    }
    mask[0] = 51;
    // arg 0: w = m
    EXPECT_RGB(Apply(kComposeByMaskPlane, 100, 0, Rgb(255, 255, 255), Rgb(0, 0, 0)), 51, 51, 51);
}

TEST_F(ComposeMixOps, RoundedVignetteGoesFromBAtTheCentreToAAtTheCorners) {
    // value 0x00640000: lo 0, hi 100.
    UseRowOfSquare(1);
    Put(output, {Rgb(200, 200, 200), Rgb(200, 200, 200), Rgb(200, 200, 200)});
    Put(input, {Rgb(0, 0, 0), Rgb(0, 0, 0), Rgb(0, 0, 0)});
    engine->ComposeLine(kComposeRoundVignette, 0x00640000, 0);
    // w = 0 at the centre
    EXPECT_RGB(output[1], 0, 0, 0);
    // u' = -0.85: u'^4 = 0.522, w = 52.
    EXPECT_RGB(output[0], 104, 104, 104);

    UseRowOfSquare(0);
    Put(output, {Rgb(200, 200, 200), Rgb(200, 200, 200), Rgb(200, 200, 200)});
    engine->ComposeLine(kComposeRoundVignette, 0x00640000, 0);
    // u'^4 + v'^4 above 1 at the corner: w = 100
    EXPECT_RGB(output[0], 200, 200, 200);
    EXPECT_RGB(output[2], 200, 200, 200);
}

TEST_F(ComposeMixOps, OtherMixesAtTheirEdges) {
    const DibPixel a = Rgb(200, 150, 100);
    const DibPixel b = Rgb(10, 20, 30);
    Check({
        {"hue mix with value 0 keeps B", kComposeHueMix, 0, 120, a, b, 10, 20, 30},
        {"hue mix with a negative arg changes nothing", kComposeHueMix, 100, -1, a, b, 200, 150, 100},
        // Hue 0 is pure red: red takes A fully, green and blue keep B.
        {"hue mix at red", kComposeHueMix, 100, 0, a, b, 200, 20, 30},
        {"square vignette with arg 0 is amix(A, B)", kComposeSquareVignette, 50, 0, a, b, 105, 85, 65},
        {"level slice on B's largest 255: t = h gives B", kComposeLevelSlice, 0x00050006, 0, a, Rgb(255, 0, 0), 255, 0,
         0},
        {"level slice on black: white", kComposeLevelSlice, 0x00050006, 0, a, Rgb(0, 0, 0), 255, 255, 255},
        {"more saturated keeps A", kComposeMoreSaturated, 100, 0, Rgb(255, 0, 0), Rgb(100, 90, 80), 255, 0, 0},
        {"more saturated keeps B", kComposeMoreSaturated, 100, 0, Rgb(100, 90, 80), Rgb(255, 0, 0), 255, 0, 0},
    });
}

TEST_F(ComposeMixOps, CutWhereBIsNotBrighter) {
    const DibPixel darker = Apply(kComposeCutNotBrighter, 0, 0, Rgb(200, 200, 200), Rgb(10, 10, 10));
    EXPECT_RGB(darker, 0, 0, 0);
    EXPECT_EQ(darker.alpha, 0) << "transparent background";
    EXPECT_EQ(darker.inside, 0);
    const DibPixel brighter = Apply(kComposeCutNotBrighter, 0, 0, Rgb(10, 10, 10, 9), Rgb(200, 200, 200, 77));
    EXPECT_RGB(brighter, 200, 200, 200);
    EXPECT_EQ(brighter.alpha, 77) << "all of B";
}

TEST_F(ComposeMixOps, CentreRadialMixNeedsACentrePoint) {
    engine->centreSet = 0;
    EXPECT_RGB(Apply(kComposeCentreColourMix, 50, 0, Rgb(1, 2, 3), Rgb(100, 100, 100)), 1, 2, 3);
    // With f = 100 percent A wins everywhere.
    engine->centreSet = -1;
    EXPECT_RGB(Apply(kComposeCentreColourMix, 0x00640064, 0, Rgb(1, 2, 3), Rgb(100, 100, 100)), 1, 2, 3);
    // On a one-pixel selection r < 1 makes both offsets 256; q = 8 gives
    // d = 255 and w = C2[C1[255]] = 255.
    EXPECT_RGB(Apply(kComposeCentreColourMix, 1, 0, Rgb(1, 2, 3), Rgb(100, 100, 100)), 1, 2, 3);
}

TEST_F(ComposeMixOps, PickPreviewInvertsTheColoursTheToleranceTakes) {
    SetLength(3);
    engine->selection.width = 3;
    engine->selection.height = 3;
    engine->lineY = 1;
    engine->centreX = 1.0;
    engine->centreY = 1.0;
    engine->centreSet = -1;
    engine->centrePixel = Rgb(100, 100, 100);
    engine->applyRun = 0;
    Put(input, {Rgb(100, 105, 100), Rgb(100, 100, 100), Rgb(0, 0, 0)});
    // Radius 100 percent, tolerance 10: k = 1, so every pixel of the row is
    // inside the circle (s^2 = 1 at the ends).
    engine->ComposeLine(kComposePickOrDodgeBurn, 100, 0x0064000A);
    EXPECT_RGB(output[0], 155, 150, 155);
    EXPECT_RGB(output[1], 155, 155, 155);
    // too far from the centre colour: B
    EXPECT_RGB(output[2], 0, 0, 0);
    // The real run is the dodge-burn transfer: A = 0 gives k = 0, E = B.
    engine->applyRun = 1;
    Put(output, {Rgb(0, 0, 0), Rgb(0, 0, 0), Rgb(0, 0, 0)});
    engine->ComposeLine(kComposePickOrDodgeBurn, 100, 0x0064000A);
    EXPECT_RGB(output[0], 100, 105, 100);
}
