#include <gtest/gtest.h>

#include "tests/stages/neighbourhood/smoother_fixture.h"

namespace {

using SelectiveSmootherTest = SmootherTest;

}  // namespace

TEST_F(SelectiveSmootherTest, SnnTakesTheNearerMemberOfEachPairAndTheFirstOnATie) {
    Picture picture = MakePicture(3, 3, [](int32_t, int32_t) { return Grey(100); });
    picture.at(0, 0) = Grey(90);    // NW against SE 200: NW
    picture.at(2, 2) = Grey(200);
    picture.at(1, 0) = Grey(50);    // N against S 150: a tie, N
    picture.at(1, 2) = Grey(150);
    picture.at(0, 1) = Grey(0);     // W against E 180: E
    picture.at(2, 1) = Grey(180);
    const auto out = CallOnRow(picture, 1, [](CFilterEngine& e) { e.SnnFilter(1); });
    EXPECT_EQ(out[1].green, (90 + 50 + 100 + 180) / 4);
}

TEST_F(SelectiveSmootherTest, HdrRealismTakesTheUpperMemberOnTies) {
    // Above the centre line 90, below 110, the centre line 90 left and 110 right.
    const Picture picture = MakePicture(9, 9, [](int32_t x, int32_t y) {
        if (y == 4) return Grey(x < 4 ? 90 : x == 4 ? 100 : 110);
        return Grey(y < 4 ? 90 : 110);
    });
    const auto out = CallOnRow(picture, 4, [](CFilterEngine& e) { e.HdrRealism(); });
    EXPECT_EQ(out[4].red, 90);
}

TEST_F(SelectiveSmootherTest, KuwaharaKeepsTheCentreAtRadiusOneAndStepsAtRadiusEight) {
    const Picture noise = NoisePicture(10, 9, 4);
    EXPECT_TRUE(SameColours(Run(noise, [](CFilterEngine& e) { e.KuwaharaFilter(1); }), noise));
    // A black-white step: the mixed regions measure about 2 * 10^8.
    const Picture step = MakePicture(24, 20, [](int32_t x, int32_t) { return Grey(x < 12 ? 0 : 255); });
    const Picture out = Run(step, [](CFilterEngine& e) { e.KuwaharaFilter(8); });
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 24; ++x) ASSERT_EQ(out.at(x, y).red, x < 12 ? 0 : 255) << x << "," << y;
    // An earlier region wins a tie: pixel (3, 3) of a picture dark above row 3
    // and on the left of column 3 sees the regions' means 0 (region 0) first.
    const Picture corner = MakePicture(8, 8, [](int32_t x, int32_t y) { return Grey(x <= 3 && y <= 3 ? 10 : 200); });
    EXPECT_EQ(Run(corner, [](CFilterEngine& e) { e.KuwaharaFilter(2); }).at(3, 3).red, 10);
}

TEST_F(SelectiveSmootherTest, ShockSignsAreInImageTermsAndCountOneKeepsThePicture) {
    // A soft diagonal ramp with some texture.
    const Picture picture = MakePicture(14, 12, [](int32_t x, int32_t y) {
        return Rgb(std::clamp((x + y) * 14 - 60, 0, 255), (x * 7 + y * 3) % 256, std::clamp(x * 20 - y * 5, 0, 255));
    });
    EXPECT_TRUE(SameColours(Run(picture, [](CFilterEngine& e) { e.ShockFilter(1); }), picture));
    const Picture rowsFirst = Run(picture, [](CFilterEngine& e) { e.ShockFilter(2); });
    const Picture columnsFirst = Run(picture, [](CFilterEngine& e) {
        e.firstOrientation = 1;
        e.ShockFilter(2);
    });
    EXPECT_FALSE(SameColours(rowsFirst, picture));
    EXPECT_TRUE(SameColours(rowsFirst, columnsFirst));
    const Picture flat = MakePicture(7, 7, [](int32_t, int32_t) { return Rgb(5, 50, 150); });
    EXPECT_TRUE(SameColours(Run(flat, [](CFilterEngine& e) { e.ShockFilter(8); }), flat));
}

TEST_F(SelectiveSmootherTest, ShockCountStaysARepeatCount) {
    struct Case { int32_t iterations, stages; } const cases[] = {{0, 1}, {-7, 1}, {5, 5}, {100000, 256}};
    for (const Case& c : cases) {
        engine->ResetEngine();
        engine->ShockFilter(c.iterations);
        EXPECT_EQ(engine->stageCount, c.stages) << c.iterations;
        EXPECT_EQ(engine->stages[0].tileWidth, 0);
    }
}
