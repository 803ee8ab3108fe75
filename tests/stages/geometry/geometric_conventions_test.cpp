/*
 * Checks the shared helpers in geometric_conventions against a table of edge values. It then tests
 * ShrinkIntoRange on a set area, and the centre and inverse-distance fields the engine fills in
 * for a run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "stages/geometry/geometric_conventions.h"
#include "tests/support/stage_fixture.h"

TEST(GeometricConventions, SharedFunctionsAtTheirEdgeCases) {
    // Worked rows: MirrorFold(-23, 10) folds to 23, then to 3, and 25 folds to 5. ShapeDistance of
    // (3, -4) is 5 for a circle, 4 for a rectangle and 7 for a diamond. 0x101 selects the
    // rectangle by its low byte. ReflectByte maps -1 to 0, 256 to 255 and 511 to 0.
    struct Case {
        const char* what;
        double got;
        double expected;
    } const cases[] = {
        {"fold -0.5", MirrorFold(-0.5, 10, 0.1), 0.5},
        {"fold 10.5", MirrorFold(10.5, 10, 0.1), 9.5},
        {"fold 25", MirrorFold(25, 10, 0.1), 5},
        {"fold 3 inside", MirrorFold(3, 10, 0.1), 3},
        {"fold -23", MirrorFold(-23, 10, 0.1), 3},
        {"fold span 0", MirrorFold(7.25, 0, 1), 0},
        {"fold span 0 negative", MirrorFold(-3, 0, 1), 0},
        {"turns up", PolarTurns(0, -1), 0},
        {"turns left", PolarTurns(-1, 0), 0.25},
        {"turns down", PolarTurns(0, 1), 0.5},
        {"turns right", PolarTurns(1, 0), 0.75},
        {"wave 0", SmoothWave(0), 0},
        {"wave 0.25", SmoothWave(0.25), 1},
        {"wave 0.5", SmoothWave(0.5), 2},
        {"wave 0.75", SmoothWave(0.75), 1},
        {"wave 0.875", SmoothWave(0.875), 0.25},
        {"scales 100 x", ShapeScales(100, 50).x, 1},
        {"scales 100 y", ShapeScales(100, 50).y, 1},
        {"scales 0 x", ShapeScales(0, 50).x, 200},
        {"scales 0 y", ShapeScales(0, 50).y, 200},
        {"scales aspect 100 x", ShapeScales(100, 100).x, 2},
        {"scales aspect 100 y", ShapeScales(100, 100).y, 0.5},
        {"scales aspect 0 x", ShapeScales(100, 0).x, 0.5},
        {"scales aspect 0 y", ShapeScales(100, 0).y, 2},
        {"circle", ShapeDistance(0, 3, -4, 0), 5},
        {"rectangle", ShapeDistance(1, 3, -4, 0), 4},
        {"diamond", ShapeDistance(2, 3, -4, 0), 7},
        {"sine wave up", ShapeDistance(3, 0, -1, 8), 1},
        {"sine wave at a crest", ShapeDistance(3, -1, 0, 2), 2},
        {"shape by its low byte", ShapeDistance(0x101, 3, -4, 0), 4},
        {"unknown shape", ShapeDistance(4, 3, -4, 0), kNoShapeDistance},
        {"reflect -256", ReflectByte(-256), 255},
        {"reflect -1", ReflectByte(-1), 0},
        {"reflect 0", ReflectByte(0), 0},
        {"reflect 255", ReflectByte(255), 255},
        {"reflect 256", ReflectByte(256), 255},
        {"reflect 511", ReflectByte(511), 0},
    };
    // One tolerance of 1e-9 for every row. The case text names the failing row.
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-9) << c.what;
}

TEST(GeometricConventions, ShrinkIntoRangeFadesToTheBorder) {
    DibArea area{};
    // An area 11 pixels wide and 21 tall, with its middle at (5, 10).
    int32_t rect[4] = {0, 0, 11, 21};
    ASSERT_TRUE(DibSetArea(nullptr, &area, rect));
    // At the middle the target is returned unchanged; on the last column, at (10, 3), the point
    // itself comes back.
    const SourcePoint middle = ShrinkIntoRange(area, 5, 10, 100, -40);
    EXPECT_DOUBLE_EQ(middle.x, 100);
    EXPECT_DOUBLE_EQ(middle.y, -40);
    const SourcePoint edge = ShrinkIntoRange(area, 10, 3, 100, -40);
    EXPECT_DOUBLE_EQ(edge.x, 10);
    EXPECT_DOUBLE_EQ(edge.y, 3);
    // Row 15 is 5 of the 10 rows from the middle to the edge, so m = 0.5. The result is halfway
    // from (5, 15) to (9, 9), which is (7, 12).
    const SourcePoint half = ShrinkIntoRange(area, 5, 15, 9, 9);  // m = 0.5 from the rows
    EXPECT_DOUBLE_EQ(half.x, 7);
    EXPECT_DOUBLE_EQ(half.y, 12);
}

class GeometryRunTest : public StageTest {};

// Click coordinates run 0..10000 across the image: 5000 of 40 columns is 20, and 10000 is 40, one
// beyond the last column.
TEST_F(GeometryRunTest, CentreGeometryAsTheRunnerGivesIt) {
    DibPtr image = MakeStageImage(40, 30);
    struct Case {
        bool click;
        int32_t px, py;
        double centreX, centreY;
        double invRight, invBottom;
    } const cases[] = {
        {true, 10000, 10000, 40, 30, 0, 0},                 // one pixel beyond the last column and row
        {true, 5000, 0, 20, 0, 1.0 / 19, 1.0 / 29},
        {false, 0, 0, 19.5, 14.5, 1.0 / 19.5, 1.0 / 14.5},  // even sides: a half-pixel middle
    };
    // Each case resets with its own settings.
    for (const Case& c : cases) {
        StageRunSettings settings;
        settings.clickCentre = c.click;
        settings.centrePoint[0] = c.px;
        settings.centrePoint[1] = c.py;
        Reset(settings);
        // LoadLine is called before Run in every case.
        engine->LoadLine();
        DibPtr result = Run(image.get());
        ASSERT_NE(result, nullptr);
        EXPECT_DOUBLE_EQ(engine->centreX, c.centreX);
        EXPECT_DOUBLE_EQ(engine->centreY, c.centreY);
        // With the centre at column 20 and row 0, the last column 39 is 19 away and the last row
        // 29 is 29 away, giving 1/19 and 1/29. A centre beyond the last column and row gives 0.
        EXPECT_DOUBLE_EQ(engine->invCentreToRight, c.invRight);
        EXPECT_DOUBLE_EQ(engine->invCentreToBottom, c.invBottom);
        // BorderRatio must stay finite even when both inverses are 0.
        const BorderRatios edge = BorderRatio(*engine, 3, 0);
        EXPECT_TRUE(std::isfinite(edge.x) && std::isfinite(edge.square));
    }
}
