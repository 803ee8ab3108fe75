#include <gtest/gtest.h>

#include "tests/stages/colour/line_art_support.h"

namespace {

class RadialDrawings : public ColourStageTest {};

TEST_F(RadialDrawings, ABurstWithoutSpreadIsOneStraightRay) {
    DibPtr image = BlackImage(21, 21);
    DibPtr out = Run(image.get(), "RadialBurstCurves", {5, 180, 0});
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    // Angle 180 points down the centre column.
    int32_t onRay = 0;
    for (int32_t y = 10; y < 21; ++y) onRay += a[y * 21 + 10].red == 255 ? 1 : 0;
    EXPECT_GE(onRay, 9);
    EXPECT_LE(WhiteCount(out.get()), onRay + 2);  // truncation may step one column aside
}

TEST_F(RadialDrawings, AWebOfTwoRingsHasOnlyItsThreads) {
    DibPtr image = BlackImage(41, 41);
    DibPtr threads = Run(image.get(), "SpiderWebLines", {100, 4, 2});
    DibPtr web = Run(image.get(), "SpiderWebLines", {100, 4, 5});
    ASSERT_NE(threads, nullptr);
    ASSERT_NE(web, nullptr);
    const auto a = AllPixels(threads.get());
    // Four threads: down, left, up, right from the centre, each without its end point.
    EXPECT_EQ(a[30 * 41 + 20].red, 255);
    EXPECT_EQ(a[20 * 41 + 10].red, 255);
    EXPECT_EQ(a[15 * 41 + 15].red, 0);
    EXPECT_EQ(WhiteCount(threads.get()), 4 * 20 - 3);
    EXPECT_GT(WhiteCount(web.get()), WhiteCount(threads.get()));
}

TEST_F(RadialDrawings, WavyArmsAreBlackBehindTheCentre) {
    DibPtr image = MakeImage(41, 41, 24, [](int32_t, int32_t) { return Rgb(90, 90, 90); });
    DibPtr out = Run(image.get(), "RadialWavePattern", {30, 100, 0, 0, 1, 0});
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    // The single arm points up: along the axis below the centre beyond a quarter of rho it is black.
    EXPECT_EQ(a[35 * 41 + 20].red, 0);
    EXPECT_EQ(a[38 * 41 + 20].red, 0);
    EXPECT_GT(a[2 * 41 + 20].red, 0);
}

TEST_F(RadialDrawings, StrandsAreDrawnInWhite) {
    DibPtr image = BlackImage(31, 31);
    DibPtr out = Run(image.get(), "RadialRandomStrands", {3, 80, 30, 0, 0, 1}, nullptr, 3);
    ASSERT_NE(out, nullptr);
    EXPECT_GT(WhiteCount(out.get()), 8);
}

TEST_F(RadialDrawings, ShapesFillTheBackgroundFirst) {
    DibPtr image = BlackImage(15, 15);
    DibPtr out = Run(image.get(), "RandomColourShapes", {0, 0, 30, 50, 0x00FF00});
    ASSERT_NE(out, nullptr);
    for (const DibPixel& p : AllPixels(out.get())) EXPECT_EQ(p.green, 255);
}

}  // namespace
