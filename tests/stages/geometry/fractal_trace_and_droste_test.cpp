/*
 * Tests the complex-plane mappings: MandelbrotIterate and the Droste spiral helpers are called
 * directly, then FractalTraceStage and DrosteStage run through the stage engine. The
 * ComplexMappingTest fixture's RunArgs resets the engine with the given settings, queues one stage
 * with its integer arguments and runs it on an image. Because each RunArgs call starts with Reset,
 * separate runs in one test are independent. The queue test is the exception: it resets once and
 * queues two stages before a single Run. AllBackground then compares every pixel with the engine's
 * background pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "stages/geometry/complex_mappings.h"
#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/pixel_at.h"
#include "tests/support/stage_fixture.h"

namespace {

class ComplexMappingTest : public StageTest {
protected:
    // Reset comes before Queue so that this call's settings apply to the run. The span only views
    // the caller's vector, so args must outlive the Queue call.
    DibPtr RunArgs(PackedDib* image, const char* stage, const std::vector<int32_t>& args,
                   const StageRunSettings& settings = {}) {
        Reset(settings);
        Queue(stage, std::span<const int32_t>(args.data(), args.size()));
        return Run(image);
    }

    // True when every pixel of the width x height result is the run's background.
    bool AllBackground(PackedDib* result, int32_t width, int32_t height) {
        // Returns at the first pixel that differs, so a true result means every pixel in the width
        // by height block matched.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                if (!SameColour(PixelAt(result, x, y), engine->backgroundPixel)) return false;
        return true;
    }
};

}  // namespace

TEST(MandelbrotIterate, ZeroStaysAndMinusOneAlternates) {
    // Depths -3 and 0 must return the start point unchanged. Zero is a fixed point of z * z + c
    // when c is 0, so it stays 0 at every depth.
    for (int32_t depth : {-3, 0, 1, 2, 7, 64}) {
        const ComplexPoint z = MandelbrotIterate(depth, ComplexPoint{0, 0});
        EXPECT_EQ(z.x, 0.0);
        EXPECT_EQ(z.y, 0.0);
        const ComplexPoint w = MandelbrotIterate(depth, ComplexPoint{-1, 0});
        // From -1 the orbit goes -1 * -1 + -1 = 0, then 0 + -1 = -1. Odd positive depths therefore
        // end at 0 and all other depths at -1.
        EXPECT_EQ(w.x, depth > 0 && depth % 2 == 1 ? 0.0 : -1.0) << depth;
        EXPECT_EQ(w.y, 0.0);
    }
    // One step from c = 0.5 + 0.25i gives c * c + c. The real part is 0.25 - 0.0625 + 0.5 = 0.6875
    // and the imaginary part is 2 * 0.5 * 0.25 + 0.25 = 0.5.
    const ComplexPoint once = MandelbrotIterate(1, ComplexPoint{0.5, 0.25});
    EXPECT_DOUBLE_EQ(once.x, 0.25 - 0.0625 + 0.5);
    EXPECT_DOUBLE_EQ(once.y, 0.25 + 0.25);
}

TEST(DrosteMap, EveryPointLandsWithinTheRingsScaledByTheirRatio) {
    const DrosteSpiral spiral = MakeDrosteSpiral(10, 40);
    ASSERT_TRUE(DrosteSpiralUsable(spiral));
    EXPECT_DOUBLE_EQ(spiral.logRatio, std::log(4.0));
    // The grid of steps 7.3 and 5.9 covers -50..50 on both axes. Every mapped point must lie
    // between 10 / 4 = 2.5 and 40 from the origin, allowing 1e-9 for rounding.
    for (double u = -50; u <= 50; u += 7.3) {
        for (double v = -50; v <= 50; v += 5.9) {
            const ComplexPoint pq = DrosteMap(spiral, u, v);
            const double r = std::hypot(pq.x, pq.y);
            EXPECT_GE(r, 2.5 - 1e-9) << u << "," << v;
            EXPECT_LE(r, 40 + 1e-9) << u << "," << v;
        }
    }
    // An inner radius of zero, equal radii (log ratio 0) and a negative inner radius all make the
    // spiral unusable.
    EXPECT_FALSE(DrosteSpiralUsable(MakeDrosteSpiral(0, 40)));
    EXPECT_FALSE(DrosteSpiralUsable(MakeDrosteSpiral(30, 30)));
    EXPECT_FALSE(DrosteSpiralUsable(MakeDrosteSpiral(-10, 40)));
}

TEST_F(ComplexMappingTest, FractalTraceOfDepthZeroKeepsThePicture) {
    DibPtr image = SmoothImage(27, 21);
    // Depth 0 and a negative depth both return the picture within 1 per channel, whatever the
    // other four arguments are.
    ExpectImageNear(image.get(), RunArgs(image.get(), "FractalTraceStage", {-200, 100, -150, 150, 0}).get(), 1,
                    "depth 0");
    ExpectImageNear(image.get(), RunArgs(image.get(), "FractalTraceStage", {50, -70, 30, 90, -4}).get(), 1,
                    "negative depth");
}

TEST_F(ComplexMappingTest, FractalTraceSamplesWhereTheOrbitEndsFoldedIntoTheSelection) {
    // Twenty columns over 0..1: pixel x starts at c = x / 20 and after one
    // step ends at c * c + c, i.e. column 20 (c * c + c).
    DibPtr image = PositionImage(20, 5);
    DibPtr out = RunArgs(image.get(), "FractalTraceStage", {0, 100, 0, 100, 1});
    ASSERT_NE(out, nullptr);
    struct Case {
        int32_t x;
        double column;
    } const cases[] = {{0, 0.0}, {4, 4.8}, {10, 15.0}, {16, 19 - (28.8 - 19)}};
    for (const Case& c : cases) {
        const DibPixel p = PixelAt(out.get(), c.x, 0);
        EXPECT_NEAR(p.red, c.column * kPositionRamp, 1.0) << c.x;
        // Row 0 has imaginary part 0 and stays on it, so green, which holds the row, stays 0.
        EXPECT_EQ(p.green, 0) << c.x;
    }
}

TEST_F(ComplexMappingTest, FractalTraceWithoutScaleOrWithEscapingOrbitsLeavesTheBackground) {
    DibPtr image = MakeStageImage(15, 11);
    for (const std::vector<int32_t>& args : std::vector<std::vector<int32_t>>{
             {40, 40, -100, 100, 2}, {-100, 100, 30, 30, 2}, {40, 40, 30, 30, 0}}) {
        DibPtr out = RunArgs(image.get(), "FractalTraceStage", args);
        ASSERT_NE(out, nullptr);
        // The third row of arguments has depth 0, yet the result must still be all background. The
        // zero-width window therefore wins over the depth-0 copy.
        EXPECT_TRUE(AllBackground(out.get(), 15, 11)) << args[0] << " " << args[2];
    }
    // Starting points a hundred units out escape: finite beyond the fold
    // after five steps, past any double after twelve.
    for (int32_t depth : {5, 12}) {
        DibPtr out = RunArgs(image.get(), "FractalTraceStage", {-10000, 10000, -10000, 10000, depth});
        ASSERT_NE(out, nullptr);
        // Only two corners are checked, for both depths.
        EXPECT_TRUE(SameColour(PixelAt(out.get(), 0, 0), engine->backgroundPixel)) << depth;
        EXPECT_TRUE(SameColour(PixelAt(out.get(), 14, 10), engine->backgroundPixel)) << depth;
    }
}

TEST_F(ComplexMappingTest, DrosteAtAFullTurnIsDrosteAtZero) {
    DibPtr image = SmoothImage(31, 25);
    for (const StageRunSettings& settings : {StageRunSettings{}, ClickedRun(3000, 6500)}) {
        DibPtr zero = RunArgs(image.get(), "DrosteStage", {20, 100, 0}, settings);
        DibPtr full = RunArgs(image.get(), "DrosteStage", {20, 100, 360}, settings);
        DibPtr back = RunArgs(image.get(), "DrosteStage", {20, 100, -360}, settings);
        // Tolerance 0: turning by +360 or -360 degrees must give identical bytes, with the default
        // centre and with a clicked one.
        ExpectImageNear(zero.get(), full.get(), 0, "360");
        ExpectImageNear(zero.get(), back.get(), 0, "-360");
    }
}

TEST_F(ComplexMappingTest, DrosteLeavesTheBackgroundAtTheCentreAndWithoutTwoRadii) {
    DibPtr image = MakeStageImage(21, 21);
    // At angle 0 the effect centre is pixel (10, 10).
    DibPtr out = RunArgs(image.get(), "DrosteStage", {25, 50, 0});
    ASSERT_NE(out, nullptr);
    // The centre pixel is background while the rest of the image is not.
    EXPECT_TRUE(SameColour(PixelAt(out.get(), 10, 10), engine->backgroundPixel));
    EXPECT_FALSE(AllBackground(out.get(), 21, 21));
    // These are the same three unusable radius pairs as in DrosteMap (inner 0, equal radii,
    // negative inner). Each must leave the whole image as background.
    for (const std::vector<int32_t>& args : std::vector<std::vector<int32_t>>{{0, 50, 40}, {30, 30, 0}, {-20, 50, 0}}) {
        DibPtr flat = RunArgs(image.get(), "DrosteStage", args);
        ASSERT_NE(flat, nullptr);
        EXPECT_TRUE(AllBackground(flat.get(), 21, 21)) << args[0] << " " << args[1];
    }
}

TEST_F(ComplexMappingTest, EachDrosteStageOfAQueueUsesItsOwnSpiral) {
    // Both stages sample the source, so the second one's result is all
    // that is left: the same as the second alone when it built its own spiral.
    DibPtr image = SmoothImage(29, 23);
    for (const auto& [first, second] : {std::pair{std::vector<int32_t>{20, 100, 0}, std::vector<int32_t>{30, 60, 45}},
                                        std::pair{std::vector<int32_t>{30, 60, 45}, std::vector<int32_t>{20, 100, 0}}}) {
        // One Reset and two Queue calls, so both stages run in the same Run.
        Reset();
        Queue("DrosteStage", std::span<const int32_t>(first.data(), first.size()));
        Queue("DrosteStage", std::span<const int32_t>(second.data(), second.size()));
        DibPtr both = Run(image.get());
        DibPtr alone = RunArgs(image.get(), "DrosteStage", second);
        // Tolerance 0. The order is swapped in the second pair, so each spiral is checked as the
        // second stage.
        ExpectImageNear(alone.get(), both.get(), 0, "second spiral " + std::to_string(second[0]));
    }
}
