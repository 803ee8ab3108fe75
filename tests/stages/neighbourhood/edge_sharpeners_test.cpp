/*
 * Tests the sharpening stages through StageTest. WarpSharp runs either as a single warp pass or as
 * the four-stage recipe in WarpRecipe: edge map (last argument 0), TentBlur, LoadLine, then warp
 * (last argument 1), queued in that order. The warp tests also read the cubic table that the
 * engine keeps in neighbourhoodState. MSharpenFilter is checked at thresholds 0 and 256, alone and
 * after a box blur. XSharpenFilter runs with its output routed to the luma key through
 * AttachWindowTransform.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/window_transform_settings.h"
#include "tests/support/stage_fixture.h"

namespace {

class EdgeSharpeners : public StageTest {
protected:
    // The warp sharpener's recipe: edge map, 16-bit blur, source line, warp.
    DibPtr WarpRecipe(PackedDib* image, int32_t depth, int32_t bump, int32_t cubic) {
        // Reset clears the queue so that only the four recipe stages run.
        Reset();
        Queue("WarpSharp", {depth, 3, bump, cubic, 0});
        Queue("TentBlur", {3, 3, 0});
        Queue("LoadLine", {});
        Queue("WarpSharp", {depth, 3, bump, cubic, 1});
        return Run(image);
    }
};

// Dark (blue 30, green 40, red 50) left of x = 6, bright (200, 210, 220) from x = 6 on.
DibPixel Step(int32_t x, int32_t) {
    return x < 6 ? DibPixel{30, 40, 50, 255, 0, 1} : DibPixel{200, 210, 220, 255, 0, 1};
}

TEST_F(EdgeSharpeners, WarpWithoutDisplacementReturnsEachPixel) {
    DibPtr image = MakeStageImage(11, 9);
    // Depth 0 in the warp pass alone must return every pixel within one level.
    for (const auto& args : {std::initializer_list<int32_t>{0, 3, 128, 5, 1}}) {
        DibPtr out = RunStage(image.get(), "WarpSharp", args);
        ASSERT_NE(out, nullptr);
        for (int32_t y = 0; y < 9; ++y) {
            for (int32_t x = 0; x < 11; ++x) {
                EXPECT_TRUE(NearColour(PixelAt(out.get(), x, y), StagePatternPixel(x, y), 1)) << x << "," << y;
            }
        }
    }
    // Bump 0 makes every edge value 0 in the recipe, so nothing moves.
    DibPtr flat = WarpRecipe(image.get(), 128, 0, 5);
    ASSERT_NE(flat, nullptr);
    for (int32_t y = 0; y < 9; ++y) {
        for (int32_t x = 0; x < 11; ++x) EXPECT_TRUE(NearColour(PixelAt(flat.get(), x, y), StagePatternPixel(x, y), 1));
    }
}

DibPixel Ramp(int32_t x, int32_t) {
    // Flat 30 up to x = 4, then 25 a step (x = 5 gives 55, x = 11 gives 205), with x = 12 reaching
    // 230 and clamping to 220.
    const auto v = static_cast<uint8_t>(std::clamp(30 + (x - 4) * 25, 30, 220));
    return DibPixel{v, v, v, 255, 0, 1};
}

TEST_F(EdgeSharpeners, WarpSteepensASoftEdgeAndKeepsItsTable) {
    DibPtr image = MakeImageFrom(16, 7, 24, Ramp);
    DibPtr out = WarpRecipe(image.get(), 256, 256, 5);
    ASSERT_NE(out, nullptr);
    int32_t changed = 0;
    for (int32_t y = 0; y < 7; ++y) {
        for (int32_t x = 0; x < 16; ++x) changed += SameColour(PixelAt(out.get(), x, y), Ramp(x, y)) ? 0 : 1;
        EXPECT_TRUE(SameColour(PixelAt(out.get(), 0, y), Ramp(0, y)));   // far from the edge
    }
    EXPECT_GT(changed, 0);
    const NeighbourhoodStageState& state = engine->neighbourhoodState;
    EXPECT_EQ(state.warpCubicParameter, 5);
    // Each row of four taps sums to 16384 within 3.
    for (const auto& taps : state.warpCubicTable) {
        EXPECT_NEAR(taps[0] + taps[1] + taps[2] + taps[3], 16384, 3);
    }
    // Since the taps sum to 16384, row 0 has its full weight on the second tap and about 0 on the
    // other three.
    EXPECT_EQ(state.warpCubicTable[0][1], 16384);
}

TEST_F(EdgeSharpeners, MSharpenThresholds) {
    DibPtr image = MakeImageFrom(12, 7, 24, Step);
    // Threshold 256 sharpens nothing.
    DibPtr none = RunStage(image.get(), "MSharpenFilter", {256, 255});
    DibPtr all = RunStage(image.get(), "MSharpenFilter", {0, 255});
    ASSERT_NE(none, nullptr);
    ASSERT_NE(all, nullptr);
    for (int32_t y = 0; y < 7; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
            EXPECT_TRUE(SameColour(PixelAt(none.get(), x, y), Step(x, y)));
            // Unblurred input: h = 4u - 3u = u, so every pixel stays itself.
            EXPECT_TRUE(SameColour(PixelAt(all.get(), x, y), Step(x, y)));
        }
    }
    // After a box blur the threshold-0 pass brightens the bright side of the step.
    Reset();
    Queue("BoxSoftenSharpen", {1, -100, INT32_MIN, 0});
    Queue("MSharpenFilter", {0, 255});
    DibPtr sharp = Run(image.get());
    ASSERT_NE(sharp, nullptr);
    // Pixel 6 is the first bright pixel (red 220) and pixel 5 the last dark one (red 50);
    // sharpening pushes them apart.
    EXPECT_GT(PixelAt(sharp.get(), 6, 3).red, 220);
    EXPECT_LT(PixelAt(sharp.get(), 5, 3).red, 50);
}

TEST_F(EdgeSharpeners, XSharpenSnapsToTheNearerExtremeAndTiesGoUp) {
    // Columns of grey 0, 100 and 200: the middle column is equally far from both.
    auto columns = [](int32_t x, int32_t) {
        const auto g = static_cast<uint8_t>(x % 3 == 0 ? 0 : x % 3 == 1 ? 100 : 200);
        return DibPixel{g, g, g, 255, 0, 1};
    };
    DibPtr image = MakeImageFrom(9, 5, 24, columns);
    Reset();
    // The output channel must be set to the luma key before AttachWindowTransform and before the
    // stage is queued.
    engine->pendingWindowTransform[kWindowChannelOutput] = kChannelLumaKey;
    engine->AttachWindowTransform();
    Queue("XSharpenFilter", {255, 255});
    DibPtr out = Run(image.get());
    ASSERT_NE(out, nullptr);
    // A tie between 0 and 200 goes to the upper extreme.
    EXPECT_EQ(PixelAt(out.get(), 4, 2).green, 200);   // 100 between 0 and 200
    EXPECT_EQ(PixelAt(out.get(), 5, 2).green, 200);   // 200 is the maximum already
    Reset();
    engine->pendingWindowTransform[kWindowChannelOutput] = kChannelLumaKey;
    engine->AttachWindowTransform();
    // The same columns stay unchanged when the threshold is raised to 50.
    Queue("XSharpenFilter", {50, 255});   // distance 100 is not below 50
    DibPtr kept = Run(image.get());
    EXPECT_EQ(PixelAt(kept.get(), 4, 2).green, 100);
}

}  // namespace
