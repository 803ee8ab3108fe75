/*
 * Checks TwistStage, DarkCoreSwirlStage and VortexStage. Zero amounts must leave the picture,
 * twist changes must stay inside a circle, the dark core swirl must have a black core, and the
 * vortex must darken by distance. Tests compute each pixel's distance from the middle, normalised
 * by the shape radius, to decide which pixels must match the source and which must change. The
 * twist test also reads the engine's wantAuxImage flags, which are already set after Queue and
 * before Run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stages/geometry/geometric_conventions.h"
#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class SwirlTest : public StageTest {};

}  // namespace

TEST_F(SwirlTest, TwistWithoutAmountLeavesThePicture) {
    DibPtr image = MakeStageImage(33, 21);
    // Each case has a zero third argument and a seventh argument of 0, 1 or 2. Two of the cases
    // use a clicked centre.
    struct Case { std::vector<int32_t> args; bool click; } const cases[] = {
        {{100, 50, 0, 4, 0, 0, 0}, false}, {{80, 20, 0, 8, 3, -4, 0}, true}, {{80, 70, 0, 8, 2, 5, 0}, false},
        {{100, 50, 0, 4, 0, 0, 1}, false}, {{60, 50, 0, 4, 1, 0, 2}, true},
    };
    for (const Case& c : cases) {
        StageRunSettings settings;
        settings.clickCentre = c.click;
        // The centre point is set for every case, but it only counts when clickCentre is true.
        settings.centrePoint[0] = 7000;
        settings.centrePoint[1] = 2000;
        Reset(settings);
        Queue("TwistStage", std::span<const int32_t>(c.args.data(), c.args.size()));
        // After Queue, a nonzero seventh argument must request auxiliary image 1, and only the
        // value 2 must also request image 2.
        EXPECT_EQ(engine->wantAuxImage1, c.args[6] != 0 ? 1 : 0);
        EXPECT_EQ(engine->wantAuxImage2, c.args[6] == 2 ? 1 : 0);
        DibPtr result = Run(image.get());
        ASSERT_NE(result, nullptr);
        ExpectImageNear(image.get(), result.get(), 1, "twist source " + std::to_string(c.args[6]));
    }
}

TEST_F(SwirlTest, TwistTurnsOnlyInsideItsShape) {
    DibPtr image = MakeStageImage(41, 41);
    DibPtr result = RunStage(image.get(), "TwistStage", {50, 50, -100, 4, 0, 0, 0});
    ASSERT_NE(result, nullptr);
    int32_t changedInside = 0;
    for (int32_t y = 0; y < 41; ++y) {
        for (int32_t x = 0; x < 41; ++x) {
            const double d = std::hypot(x - 20.0, y - 20.0) / 10.0;  // half of the half side is the shape's radius
            // Pixels outside the radius must match exactly. Only the ring 0.2 < d < 0.8 counts
            // changes, and pixels near the centre and the rim are not checked.
            if (d > 1.0) {
                ASSERT_TRUE(SameColour(PixelAt(result.get(), x, y), PixelAt(image.get(), x, y))) << x << "," << y;
            } else if (d > 0.2 && d < 0.8) {
                changedInside += !NearColour(PixelAt(result.get(), x, y), PixelAt(image.get(), x, y), 1);
            }
        }
    }
    // With amount -100, more than 100 pixels in the ring must move by more than one level.
    EXPECT_GT(changedInside, 100);
    // Frame variant: pixels nearer than half the shape distance are copied.
    result = RunStage(image.get(), "TwistStage", {50, 50, -100, 4, 0, 3, 0});
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 22, 20), PixelAt(image.get(), 22, 20)));
    EXPECT_FALSE(SameColour(PixelAt(result.get(), 38, 36), PixelAt(image.get(), 38, 36)));
}

TEST_F(SwirlTest, DarkCoreSwirlHasABlackCoreAndKeepsTheOutside) {
    DibPtr image = MakeStageImage(41, 41);
    DibPtr result = RunStage(image.get(), "DarkCoreSwirlStage", {100, 80});
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 41; ++y) {
        for (int32_t x = 0; x < 41; ++x) {
            // The normalising radius is 20 px. Pixels with q > 1 must be unchanged, and pixels
            // within 5 px (q <= 0.25) must equal the zero pixel.
            const double q = std::hypot(x - 20.0, y - 20.0) / 20.0;
            const DibPixel p = PixelAt(result.get(), x, y);
            if (q > 1.0) {
                ASSERT_TRUE(SameColour(p, PixelAt(image.get(), x, y))) << x << "," << y;
            } else if (q <= 0.25) {
                ASSERT_TRUE(SameColour(p, DibPixel{})) << x << "," << y;
            }
        }
    }
    // The rim turns nothing: at q = 1 the colour is the source's, full strength.
    EXPECT_TRUE(NearColour(PixelAt(result.get(), 40, 20), PixelAt(image.get(), 40, 20), 1));
    // A one-pixel-high selection has no radius: every pixel is kept.
    const int32_t rect[4] = {3, 10, 30, 11};
    result = RunStage(image.get(), "DarkCoreSwirlStage", {100, 80}, {}, rect);
    for (int32_t x = 3; x < 30; ++x) EXPECT_TRUE(SameColour(PixelAt(result.get(), x, 10), PixelAt(image.get(), x, 10)));
}

TEST_F(SwirlTest, VortexWithoutAmountDarkensTowardTheRim) {
    DibPtr image = MakeStageImage(31, 25);
    DibPtr withAux = RunStage(image.get(), "VortexStage", {100, 0}, AuxRun());
    // Without the auxiliary image the source is read in its place.
    DibPtr withoutAux = RunStage(image.get(), "VortexStage", {100, 0});
    ASSERT_NE(withAux, nullptr);
    ASSERT_NE(withoutAux, nullptr);
    // The vortex with an auxiliary image and without one must give identical blocks.
    EXPECT_TRUE(SameBlock(withAux.get(), withoutAux.get()));
    for (int32_t y = 0; y < 25; ++y) {
        for (int32_t x = 0; x < 31; ++x) {
            // Distance is normalised by 12 px. Outside, the pixel must be zero. Inside, each
            // channel is scaled by 1 - m and truncated: at m = 0.5 a channel of 200 must come out
            // near 100.
            const double m = std::hypot(x - 15.0, y - 12.0) / 12.0;
            const DibPixel p = PixelAt(withAux.get(), x, y);
            if (m > 1.0) {
                ASSERT_TRUE(SameColour(p, DibPixel{})) << x << "," << y;
                continue;
            }
            DibPixel expected = PixelAt(image.get(), x, y);
            for (uint8_t* c : {&expected.blue, &expected.green, &expected.red}) *c = static_cast<uint8_t>(*c * (1.0 - m));
            ASSERT_TRUE(NearColour(p, expected, 1)) << x << "," << y;
        }
    }
    // A zero radius is all outside: background everywhere.
    DibPtr none = RunStage(image.get(), "VortexStage", {0, 50});
    for (int32_t x = 0; x < 31; x += 5) EXPECT_TRUE(SameColour(PixelAt(none.get(), x, 12), DibPixel{}));
}
