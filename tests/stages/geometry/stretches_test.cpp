/*
 * Checks the stretch stages (corner, polygon, lobed, barrel, power, drip and centre shift).
 * Neutral arguments must leave the picture within one level, degenerate counts must act like valid
 * ones, and real arguments must move many pixels. Cases whose run settings differ go through
 * Reset, Queue and Run, so each case gets its own settings, including a clicked point. The others
 * use RunStage.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/same_block.h"
#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/stage_fixture.h"

namespace {

class StretchTest : public StageTest {
protected:
};

}  // namespace

TEST_F(StretchTest, NeutralArgumentsLeaveThePicture) {
    // Each case holds a stage name, its arguments, and whether it runs with a clicked point at
    // (3000, 4000).
    struct Case {
        const char* stage;
        std::vector<int32_t> args;
        bool clicked;
    } const cases[] = {
        {"CornerStretchStage", {0, 0}, false},           {"CornerStretchStage", {0, 1}, false},
        {"PolygonStretchStage", {0, 5, 0}, false},       {"PolygonStretchStage", {0, 3, 1}, false},
        {"LobedStretchStage", {0, 4, 0, 0}, false},      {"LobedStretchStage", {0, 6, 1, 0}, false},
        {"BarrelDistortStage", {0, 0, 0, 200, 200}, false}, {"BarrelDistortStage", {1, 0, 0, 200, 200}, false},
        {"BarrelDistortStage", {2, 0, 0, 200, 200}, false}, {"PowerStretchStage", {0, 0, 0, 0, 0}, false},
        {"PowerStretchStage", {0, 0, 0, 0, 1}, true},    {"DripStretchStage", {0, 0}, true},
        {"DripStretchStage", {0, 1}, false},
    };
    DibPtr image = MakeStageImage(33, 25);
    for (const Case& c : cases) {
        // Each case resets the fixture with its own settings before queueing, so a click set for
        // one case does not carry into the next.
        Reset(c.clicked ? ClickedRun(3000, 4000) : StageRunSettings{});
        Queue(c.stage, std::span<const int32_t>(c.args.data(), c.args.size()));
        // Colours may differ by 1 per channel. The failure label joins the stage name with the
        // first argument, since some stages appear more than once.
        ExpectImageNear(image.get(), Run(image.get()).get(), 1, c.stage + std::to_string(c.args[0]));
    }
}

TEST_F(StretchTest, CentreShiftWithoutAPointTurnsOnlyBlackToBlue) {
    DibPtr image = MakeImageFrom(21, 15, 24, [](int32_t x, int32_t y) {
        // Pixels on every third anti-diagonal ((x + y) % 3 == 0) are pure opaque black, and the
        // rest follow the stage pattern.
        return (x + y) % 3 == 0 ? DibPixel{0, 0, 0, 255, 0, 1} : StagePatternPixel(x, y);
    });
    DibPtr result = RunStage(image.get(), "CentreShiftStage", {0, 0});
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 15; ++y) {
        for (int32_t x = 0; x < 21; ++x) {
            DibPixel expected = PixelAt(image.get(), x, y);
            // Without a clicked point, pure black must come back with blue 1 and every other pixel
            // must be unchanged.
            if (expected.blue == 0 && expected.green == 0 && expected.red == 0) expected.blue = 1;
            ASSERT_TRUE(SameColour(PixelAt(result.get(), x, y), expected)) << x << "," << y;
        }
    }
    // A clicked point moves the picture.
    DibPtr moved = RunStage(image.get(), "CentreShiftStage", {0, 0}, ClickedRun(2000, 2000));
    // The same arguments with a clicked point at (2000, 2000) must give a different block from the
    // unclicked run.
    EXPECT_FALSE(SameBlock(moved.get(), result.get()));
}

TEST_F(StretchTest, DegenerateCornerCountsAndDripRowsAreSound) {
    DibPtr image = MakeStageImage(33, 25);
    // Corner counts 0, 1, 2 and -4 must each give exactly the same block as 3 corners, at strength
    // 150.
    for (const int32_t corners : {0, 1, 2, -4}) {
        DibPtr few = RunStage(image.get(), "PolygonStretchStage", {150, corners, 0});
        DibPtr three = RunStage(image.get(), "PolygonStretchStage", {150, 3, 0});
        ASSERT_NE(few, nullptr);
        EXPECT_TRUE(SameBlock(few.get(), three.get())) << corners;
    }
    // The centre on the last row: everything above stays, and so does that row.
    DibPtr drip = RunStage(image.get(), "DripStretchStage", {100, 1}, ClickedRun(5000, 9700));
    ASSERT_NE(drip, nullptr);
    ExpectImageNear(image.get(), drip.get(), 0, "drip on the last row");
}

TEST_F(StretchTest, StretchesMoveThePictureInsideTheirShape) {
    DibPtr image = MakeStageImage(33, 25);
    // Every case uses strong nonzero arguments, unlike the neutral table above.
    for (const auto& [stage, args] : std::vector<std::pair<const char*, std::vector<int32_t>>>{
             {"CornerStretchStage", {-150, 0}},
             {"PolygonStretchStage", {200, 5, 0}},
             {"LobedStretchStage", {200, 4, 1, 0}},
             {"BarrelDistortStage", {0, 60, 60, 200, 200}},
             {"PowerStretchStage", {40, -60, 80, 20, 0}}}) {
        Reset();
        Queue(stage, std::span<const int32_t>(args.data(), args.size()));
        DibPtr result = Run(image.get());
        ASSERT_NE(result, nullptr);
        int32_t changed = 0;
        for (int32_t y = 0; y < 25; ++y)
            for (int32_t x = 0; x < 33; ++x)
                changed += !NearColour(PixelAt(result.get(), x, y), PixelAt(image.get(), x, y), 1);
        // More than 100 of the 825 pixels must move by more than one level.
        EXPECT_GT(changed, 100) << stage;
        // The corner pixel stays: outside the shape or on a fixed border.
        if (std::string(stage) != "BarrelDistortStage") {
            EXPECT_TRUE(NearColour(PixelAt(result.get(), 0, 0), PixelAt(image.get(), 0, 0), 1)) << stage;
        }
    }
}
