#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "tests/stages/neighbourhood/window_stage_support.h"

namespace {

class EdgeOperatorTest : public window_test::WindowStageTest {
protected:
    // Runs one type on a line of n pixels from pixel(dy, x) in run mode with
    // the distance and strength as stored.
    void Run(int32_t n, int32_t type, int32_t distance, int32_t strength,
             const std::function<DibPixel(int32_t, int32_t)>& pixel) {
        SetWindow(n, pixel);
        engine->EdgeOperator(type, distance, strength);
    }
};

DibPixel Grey(int32_t v) {
    return DibPixel{static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v), 77, 9, 1};
}

}  // namespace

TEST_F(EdgeOperatorTest, FlatAreaGivesTheNoEdgeLevelOfEachType) {
    for (int32_t type = 0; type <= 18; ++type) {
        for (int32_t strength : {100, 50, 400}) {
            Run(3, type, 1, strength, [](int32_t, int32_t) { return Grey(90); });
            const int32_t f = strength * 256 / 100;
            int32_t want = 255;
            if (type <= 2 || type == 18) want = 128;
            if (type == 16) want = 255 - std::min(255, f);
            for (int32_t m = 0; m < 3; ++m) {
                EXPECT_EQ(output[static_cast<size_t>(m)].blue, want) << "type " << type << " strength " << strength;
                EXPECT_EQ(output[static_cast<size_t>(m)].red, want) << "type " << type;
                EXPECT_EQ(output[static_cast<size_t>(m)].alpha, 77);
                EXPECT_EQ(output[static_cast<size_t>(m)].key, 9);
            }
        }
    }
}

TEST_F(EdgeOperatorTest, TypesBeyondEighteenCopyTheLine) {
    for (int32_t type : {19, 40, -1}) {
        Run(4, type, 1, 100, [](int32_t dy, int32_t x) { return Grey(10 * x + dy + 50); });
        for (int32_t m = 0; m < 4; ++m) EXPECT_EQ(output[static_cast<size_t>(m)].green, 10 * m + 50) << type;
    }
}

TEST_F(EdgeOperatorTest, EmbossQueuesAForwardDifferenceAtDoubleStrength) {
    engine->ResetEngine();
    engine->EdgeOperator(0, 1, 50);
    engine->EdgeOperator(3, 2, 30);
    engine->EdgeOperator(5, 2, 30);
    EXPECT_EQ(engine->stages[0].args[1], 0);
    EXPECT_EQ(engine->stages[0].args[2], 100);
    EXPECT_EQ(engine->stages[1].args[1], 1);
    EXPECT_EQ(engine->stages[1].args[2], 60);
    EXPECT_EQ(engine->stages[2].args[1], 2);
    EXPECT_EQ(engine->stages[2].args[2], 30);
    // Stored distance 0: the value is p(+1, +1) - X.
    Run(1, 0, 0, 100, [](int32_t dy, int32_t x) { return Grey(dy == 1 && x == 1 ? 150 : 100); });
    EXPECT_EQ(output[0].blue, 128 + 50);
}

TEST_F(EdgeOperatorTest, ValuesOnAStep) {
    // A vertical step: 0 at positions below 2, 255 from 2 on.
    auto step = [](int32_t, int32_t x) { return Grey(x < 2 ? 0 : 255); };
    struct Case {
        int32_t type;
        int32_t position;
        int32_t strength;
        int32_t want;
    };
    const Case cases[] = {
        {6, 1, 100, 0},                                  // range 255 next to the step
        {6, 2, 100, 0},                                  // W is still 0
        {6, 3, 100, 255},                                // flat again
        {1, 1, 100, std::clamp(128 - 255, 0, 255)},      // Laplacian: E - X = 255
        {1, 2, 10, 128 - ((-255 * 25) >> 8)},            // W - X = -255 at strength 10
        {5, 1, 25, 255 - ((4 * 255 * 64) >> 8 > 255 ? 255 : (4 * 255 * 64) >> 8)},
        {5, 1, 1, 255 - ((1020 * 2) >> 8)},              // Sobel: |NW + 2W + SW - NE - 2E - SE| = 1020
        {7, 1, 1, 255 - ((3825 * 2) >> 8)},              // Kirsch: 5 x (NE + E + SE)
        {16, 1, 1, 255 - (((2 * 1020 - 256) * 2) >> 8)},  // gx = 1020, gy = 0
        {17, 1, 100, 0xFF},                              // every neighbour >= 0
    };
    for (const Case& c : cases) {
        Run(6, c.type, 1, c.strength, step);
        EXPECT_EQ(output[static_cast<size_t>(c.position)].red, c.want) << "type " << c.type << " at " << c.position;
    }
    // Pattern at the first 255: N, S, E, SE, NE >= X, W-side ones below.
    Run(6, 17, 1, 100, step);
    EXPECT_EQ(output[2].red, 0b10001111);
}

TEST_F(EdgeOperatorTest, DeadZoneIgnoresSmallDifferences) {
    CrtRandom random(5);
    Run(8, 18, 1, 400, [&](int32_t dy, int32_t x) {
        if (dy == 0 && x >= 0 && x < 8 && (x & 1) == 0) return Grey(100);
        return Grey(100 + (random.Next() % 11) - 5);
    });
    for (int32_t m = 0; m < 8; m += 2) EXPECT_EQ(output[static_cast<size_t>(m)].blue, 128) << m;
    // A difference of 9 counts as 4.
    Run(1, 18, 1, 100, [](int32_t dy, int32_t x) { return Grey(dy == -1 && x == 0 ? 109 : 100); });
    EXPECT_EQ(output[0].blue, 128 - 4);
}

TEST_F(EdgeOperatorTest, DistanceAboveEightWorksAsEight) {
    auto ramp = [](int32_t dy, int32_t x) { return Grey(std::clamp(128 + 7 * dy + 3 * x, 0, 255)); };
    for (int32_t type : {1, 5, 8, 12}) {
        Run(4, type, 8, 100, ramp);
        const auto eight = output;
        Run(4, type, 30, 100, ramp);
        for (size_t m = 0; m < 4; ++m) EXPECT_EQ(output[m].green, eight[m].green) << type;
    }
}

TEST_F(EdgeOperatorTest, LineDetectorsRespondToALineOfTheirDirection) {
    // A one-pixel bright line along the current line: the along-line masks
    // (9, 11, 13, 14, 15) see 2 x 3 x 100 = 600 before scaling, so white
    // turns black; the across mask (10) sees a negative value, white.
    auto line = [](int32_t dy, int32_t) { return Grey(dy == 0 ? 100 : 0); };
    struct Case {
        int32_t type;
        int32_t want;
    };
    // The diagonal masks (12) balance out to 0 on it.
    const Case cases[] = {{9, 0}, {10, 255}, {11, 0}, {13, 0}, {14, 0}, {15, 0}, {12, 255}};
    for (const Case& c : cases) {
        Run(3, c.type, 1, 100, line);
        EXPECT_EQ(output[1].blue, c.want) << "type " << c.type;
    }
}
