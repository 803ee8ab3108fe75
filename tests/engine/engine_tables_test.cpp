/*
 * Pins the engine's precomputed tables, constant pixels and small helper routines to exact values
 * at their ends and at sample points. Each test takes the engine from the EngineTest fixture, sets
 * only the fields the routine under test reads, such as the random state, the accumulators or the
 * centre point, then calls it and checks the fields it writes. The signed lookup tables are
 * indexed with an offset of 256, so index -256 sits in slot 0. Random routines are checked either
 * from a pinned state or by properties that must hold for every seed tried.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine_test_images.h"

TEST_F(EngineTest, LookupTablesHoldTheirEdgeValues) {
    // Index -256 gives square 65025 and absolute 255, so the magnitude saturates at 255 before
    // squaring. Zero counts as non-negative, and negativeTable is checked as the complement of
    // nonNegativeTable.
    struct Case { int32_t index; int32_t square; int32_t absolute; int32_t nonNegative; } const cases[] = {
        {-256, 65025, 255, 0}, {-1, 1, 1, 0}, {0, 0, 0, 1}, {16, 256, 16, 1}, {255, 65025, 255, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(engine->squareTable[c.index + 256], c.square);
        EXPECT_EQ(engine->absoluteTable[c.index + 256], c.absolute);
        EXPECT_EQ(engine->nonNegativeTable[c.index + 256], c.nonNegative);
        EXPECT_EQ(engine->negativeTable[c.index + 256], 1 - c.nonNegative);
    }
    // Both ends saturate: -256 in slot 0 gives 0, and 300 and 511 in the top slots give 255.
    EXPECT_EQ(engine->clampTable[-256 + 256], 0);
    EXPECT_EQ(engine->clampTable[300 + 256], 255);
    EXPECT_EQ(engine->clampTable[511 + 256], 255);
    EXPECT_EQ(engine->clampTable[77 + 256], 77);
}

TEST_F(EngineTest, CurveTablesFollowTheirFormulas) {
    const auto& curve = engine->curveTable;
    // Worked values: 128 x 128 / 255 = 64, and the inverse square gives 255 - 16129 / 255 = 192.
    EXPECT_EQ(curve[kCurveSquare][128], 128 * 128 / 255);
    EXPECT_EQ(curve[kCurveInverseSquare][128], 255 - 127 * 127 / 255);
    // The S curve splits at 127: below it the curve uses x squared over 127, and above it 255
    // minus (255 - x) squared over 128, so 200 gives 255 - 3025 / 128 = 232.
    EXPECT_EQ(curve[kCurveS][100], 100 * 100 / 127);
    EXPECT_EQ(curve[kCurveS][127], 127);
    EXPECT_EQ(curve[kCurveS][200], 255 - 55 * 55 / 128);
    EXPECT_EQ(curve[kCurveInverseS][100], 127 - 27 * 27 / 127);
    EXPECT_EQ(curve[kCurveInverseS][200], 127 + 73 * 73 / 128);
    EXPECT_EQ(curve[kCurvePower300][0], 0);
    EXPECT_EQ(curve[kCurvePower300][255], 255);
    EXPECT_EQ(curve[kCurvePower300][64], 174);  // 255 * (1 - (191 / 255)^4)
}

TEST_F(EngineTest, ConstantPixelsAreBlackWhiteAndGrey) {
    // Only the distinctive fields are checked: the background is clear in alpha and inside, white
    // is full in red and inside, and grey's key is at mid scale.
    EXPECT_EQ(engine->backgroundPixel.alpha, 0);
    EXPECT_EQ(engine->backgroundPixel.inside, 0);
    EXPECT_EQ(engine->whitePixel.red, 255);
    EXPECT_EQ(engine->whitePixel.inside, 255);
    EXPECT_EQ(engine->greyPixel.key, 128);
}

TEST_F(EngineTest, StepRandomSeedSquaresTheMaskedState) {
    engine->randomState = 0;
    // Each step adds the square of the state with its low bit set: 0 gives 0 + 1 = 1, 1 gives 1 +
    // 1 = 2, and 2 gives 2 + 3 x 3 = 11.
    EXPECT_EQ(engine->StepRandomSeed(), 1);
    EXPECT_EQ(engine->StepRandomSeed(), 2);          // 1 + 1^2
    EXPECT_EQ(engine->StepRandomSeed(), 2 + 9);      // (2 | 1)^2
    // From -1 the terms are masked to 0x3FFFFFFF and 0x7FFF, so the sum 1073741823 + 1073676289 =
    // 2147418112 stays below 2^31.
    engine->randomState = -1;                          // masks keep the state positive
    EXPECT_EQ(engine->StepRandomSeed(), 0x3FFFFFFF + 0x7FFF * 0x7FFF);
    EXPECT_GE(engine->randomState, 0);
}

TEST_F(EngineTest, RandomPermutationIsOneCycle) {
    int32_t one[1] = {7};
    engine->RandomPermutation(one, 1);
    EXPECT_EQ(one[0], 0);
    // With two entries the only single cycle is the swap, so the result must be the same for every
    // seed, the negative one included.
    for (int32_t seed : {0, 1, 12345, -99}) {
        engine->randomState = seed;
        int32_t two[2];
        engine->RandomPermutation(two, 2);
        EXPECT_EQ(two[0], 1);
        EXPECT_EQ(two[1], 0);

        std::vector<int32_t> values(50);
        engine->RandomPermutation(values.data(), 50);
        // Following the values from slot 0 must visit all 50 slots before it returns to 0. The
        // length <= 50 bound ends the walk if it falls into a shorter loop that never passes
        // through 0.
        int32_t position = 0;
        int32_t length = 0;
        do {
            position = values[static_cast<size_t>(position)];
            ++length;
        } while (position != 0 && length <= 50);
        EXPECT_EQ(length, 50) << "seed " << seed;
    }
}

TEST_F(EngineTest, AverageColourCountsInsideRecordsOnly) {
    const DibPixel outside[2] = {{10, 20, 30, 255, 0, 0}, {50, 60, 70, 255, 0, 0}};
    // Every record here has a final field of 0, so none is counted and both the averages and the
    // count stay 0.
    engine->AverageColour(2, outside, 1, 0);
    EXPECT_EQ(engine->averageRed, 0);
    EXPECT_EQ(engine->accumCount, 0);

    const DibPixel records[3] = {{10, 20, 30, 255, 0, 1}, {20, 40, 60, 0, 0, 1}, {90, 90, 90, 255, 0, 0}};
    // Only the two records whose final field is 1 are averaged: their third fields, 30 and 60,
    // give an averageRed of 45, and their first fields give an averageBlue of 15.
    engine->AverageColour(3, records, 1, 0);
    EXPECT_EQ(engine->averageBlue, 15);
    EXPECT_EQ(engine->averageGreen, 30);
    EXPECT_EQ(engine->averageRed, 45);
    EXPECT_EQ(engine->accumCount, 2);

    // With weighting on, each record counts by its alpha of 255 or 0, so the total weight is 255
    // and the averages are those of the opaque record alone, giving red 30.
    engine->AverageColour(3, records, 1, 1);  // the transparent record has no weight
    EXPECT_EQ(engine->averageRed, 30);
    EXPECT_EQ(engine->accumCount, 255);
}

TEST_F(EngineTest, WeightedAverageOfALargeAreaDoesNotOverflow) {
    // 64 Mi opaque white pixels: sum of 255 * 255 each needs more than 32 bits.
    std::vector<DibPixel> line(8192, DibPixel{255, 255, 255, 255, 0, 1});
    engine->AverageColour(0, nullptr, 1, 1);
    for (int32_t row = 0; row < 8192; ++row) engine->AverageColour(8192, line.data(), 0, 1);
    // 8192 x 8192 x 255 = 17112760320, which is more than 2^32, so only a 64-bit total can hold it
    // exactly.
    EXPECT_EQ(engine->accumCount, int64_t{8192} * 8192 * 255);
    engine->AverageColour(1, line.data(), 1, 1);
    EXPECT_EQ(engine->averageRed, 255);
}

TEST_F(EngineTest, JitterColourFoldsAtTheEnds) {
    // Colour jitter of 0 adds (s mod 10000) / 10000 = 0 and folds c + 4096,
    // which leaves each channel unchanged.
    engine->accumRed = 0;
    engine->accumGreen = 128;
    engine->accumBlue = 255;
    engine->randomState = 5;
    engine->JitterColour(0);
    EXPECT_EQ(engine->accumRed, 0);
    EXPECT_EQ(engine->accumGreen, 128);
    EXPECT_EQ(engine->accumBlue, 255);
    EXPECT_EQ(engine->accumCount, 1);

    // A large jitter keeps every channel inside 0..255 by reflection.
    for (int32_t seed = 0; seed < 200; ++seed) {
        engine->accumRed = 250;
        engine->accumGreen = 3;
        engine->accumBlue = 128;
        engine->randomState = seed * 7919;
        engine->JitterColour(seed % 2 == 0 ? 1000 : -1000);
        for (int64_t c : {engine->accumRed, engine->accumGreen, engine->accumBlue}) {
            EXPECT_GE(c, 0);
            EXPECT_LE(c, 255);
        }
    }
}

TEST_F(EngineTest, BrightnessJitterMovesAllChannelsTogether) {
    engine->accumRed = 100;
    engine->accumGreen = 100;
    engine->accumBlue = 100;
    engine->randomState = 777;
    // A negative amount shifts all three channels by one shared offset, so they stay equal, and
    // the shift is at most 50.
    engine->JitterColour(-50);
    EXPECT_EQ(engine->accumRed, engine->accumGreen);
    EXPECT_EQ(engine->accumGreen, engine->accumBlue);
    EXPECT_LE(std::abs(engine->accumRed - 100), 50);
}

TEST_F(EngineTest, LevelWeightsPeakAtTheLevel) {
    int32_t weights[256];
    engine->BuildLevelWeights(weights, 0x00000040, 0);  // width byte 0
    for (int32_t i = 0; i < 256; ++i) EXPECT_EQ(weights[i], i == 64 ? 255 : 0) << i;

    // The second byte holds 9, giving a width of 10. The weights reach 0 at 118 and 138, and three
    // below the level they are larger than five above it.
    engine->BuildLevelWeights(weights, 0x00090080, 0);  // width 10 around 128
    EXPECT_EQ(weights[128], 255);
    EXPECT_EQ(weights[138], 0);
    EXPECT_EQ(weights[118], 0);
    EXPECT_GT(weights[125], weights[133]);
    EXPECT_GT(weights[133], 0);

    // The level word is 0 here, and the third arg asks for the centre pixel. Red 255 weighs 255 x
    // 299 / 1000 = 76, so the single weight of 255 sits at index 76.
    engine->centreSet = -1;  // with a centre point the level is the centre pixel's luminance
    engine->centrePixel = DibPixel{0, 0, 255, 255, 0, 1};
    engine->BuildLevelWeights(weights, 0x00000000, 1);
    EXPECT_EQ(weights[76], 255);
}

TEST_F(EngineTest, CentrePointAngleTurnsFromTheTop) {
    int32_t point[2] = {-1, -1};
    EXPECT_EQ(engine->CentrePointAngle(), -1.0);
    engine->centrePoint = point;
    // Points use a 0..10000 scale around a middle of 5000, 5000. The angle grows from the top
    // through the left edge at 90 and the right edge at 270. A negative coordinate gives -1, the
    // same as an unset point.
    struct Case { int32_t x, y; double angle; } const cases[] = {
        {5000, 0, 0.0}, {0, 5000, 90.0}, {5000, 10000, 180.0}, {10000, 5000, 270.0}, {-1, 5000, -1.0}};
    for (const Case& c : cases) {
        point[0] = c.x;
        point[1] = c.y;
        EXPECT_NEAR(engine->CentrePointAngle(), c.angle, 1e-6) << c.x << "," << c.y;
    }
}

TEST_F(EngineTest, ResetKeepsTablesApplyRunAndCentrePoint) {
    int32_t point[2] = {1, 2};
    engine->centrePoint = point;
    engine->applyRun = 1;
    engine->firstOpen = 1;
    engine->seedBase = 9;
    engine->running = 1;
    engine->pendingAdjust[5] = 3;
    engine->randomState = 42;
    // LoadLine runs once with running set and once with it cleared before the reset, so the reset
    // is checked after both paths have touched the engine.
    engine->LoadLine();
    engine->running = 0;
    engine->LoadLine();
    engine->ResetEngine();
    // centrePoint, applyRun, firstOpen, randomState and the tables must survive the reset.
    // seedBase, running, the pending words, the stage count and the stage list must go back to
    // zero or empty.
    EXPECT_EQ(engine->centrePoint, point);
    EXPECT_EQ(engine->applyRun, 1);
    EXPECT_EQ(engine->firstOpen, 1);
    EXPECT_EQ(engine->randomState, 42);
    EXPECT_EQ(engine->seedBase, 0);
    EXPECT_EQ(engine->running, 0);
    EXPECT_EQ(engine->pendingAdjust[5], 0);
    EXPECT_EQ(engine->stageCount, 0);
    EXPECT_TRUE(engine->stages.empty());
    EXPECT_EQ(engine->squareTable[0], 65025);
}

TEST_F(EngineTest, ColourCodeToPixelKeepsKeyAndInside) {
    DibPixel p{1, 2, 3, 4, 5, 6};
    // The low byte goes to red, the next to green and the third to blue. Alpha becomes 255, while
    // key and inside keep the 5 and 6 they held before.
    engine->ColourCodeToPixel(&p, 0x00332211);
    EXPECT_EQ(p.red, 0x11);
    EXPECT_EQ(p.green, 0x22);
    EXPECT_EQ(p.blue, 0x33);
    EXPECT_EQ(p.alpha, 255);
    EXPECT_EQ(p.key, 5);
    EXPECT_EQ(p.inside, 6);
}
