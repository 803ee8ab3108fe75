#include <gtest/gtest.h>

#include "tests/stages/neighbourhood/smoother_fixture.h"

namespace {

using ShapedExtremumTest = SmootherTest;

constexpr int32_t kDarkest = 0x400000;
constexpr int32_t kCalmest = 0x100000;

// Largest radius r in both halves of the radii word.
constexpr int32_t Radii(int32_t low, int32_t high) { return (high << 16) | low; }

}  // namespace

TEST_F(ShapedExtremumTest, SquareAtRadiusSevenTakesTheDarkestPixelWithinSixSteps) {
    // One dark pixel in a bright field: it spreads over offsets -6..6 only.
    const Picture picture = MakePicture(21, 21, [](int32_t x, int32_t y) { return Grey(x == 10 && y == 10 ? 10 : 200); });
    const Picture out = Run(picture, [](CFilterEngine& e) { e.ShapedExtremumFilter(1 | kDarkest, Radii(7, 7), 100); });
    for (int32_t y = 0; y < 21; ++y)
        for (int32_t x = 0; x < 21; ++x) {
            const bool reached = std::abs(x - 10) <= 6 && std::abs(y - 10) <= 6;
            ASSERT_EQ(out.at(x, y).red, reached ? 10 : 200) << x << "," << y;
        }
}

TEST_F(ShapedExtremumTest, BarsLookOnlyAlongOrAcrossTheLine) {
    const Picture picture = MakePicture(15, 15, [](int32_t x, int32_t y) { return Grey(x == 7 && y == 7 ? 10 : 200); });
    const Picture along = Run(picture, [](CFilterEngine& e) {
        e.fixedOrientation = 1;
        e.ShapedExtremumFilter(5 | kDarkest, Radii(7, 7), 100);
    });
    EXPECT_EQ(along.at(3, 7).red, 10);
    EXPECT_EQ(along.at(7, 6).red, 200);
    const Picture across = Run(picture, [](CFilterEngine& e) {
        e.fixedOrientation = 1;
        e.ShapedExtremumFilter(6 | kDarkest, Radii(7, 7), 100);
    });
    EXPECT_EQ(across.at(7, 3).red, 10);
    EXPECT_EQ(across.at(6, 7).red, 200);
}

TEST_F(ShapedExtremumTest, AmountMixesAndCalmBlockKeepsAFlatArea) {
    const Picture flat = MakePicture(9, 9, [](int32_t, int32_t) { return Rgb(10, 120, 250); });
    EXPECT_TRUE(SameColours(Run(flat, [](CFilterEngine& e) { e.ShapedExtremumFilter(0 | kCalmest, Radii(2, 7), 100); }), flat));
    const Picture noise = NoisePicture(16, 16, 3);
    EXPECT_TRUE(SameColours(Run(noise, [](CFilterEngine& e) { e.ShapedExtremumFilter(7 | kDarkest, Radii(3, 5), 0); }), noise));
    // Half the way toward the darkest pixel.
    const Picture dot = MakePicture(9, 9, [](int32_t x, int32_t y) { return Grey(x == 4 && y == 4 ? 0 : 200); });
    const Picture half = Run(dot, [](CFilterEngine& e) { e.ShapedExtremumFilter(1 | kDarkest, Radii(2, 2), 50); });
    EXPECT_EQ(half.at(3, 3).red, (200 * (256 - 128)) >> 8);
}

TEST_F(ShapedExtremumTest, LowRadiusWordAboveTheHighOneWinsAndOddFlagsAreSafe) {
    const Picture dot = MakePicture(21, 21, [](int32_t x, int32_t y) { return Grey(x == 10 && y == 10 ? 0 : 200); });
    // Radii (7, 2): both 7, so offsets up to 6 are reached.
    const Picture out = Run(dot, [](CFilterEngine& e) { e.ShapedExtremumFilter(1 | kDarkest, Radii(7, 2), 100); });
    EXPECT_EQ(out.at(4, 10).red, 0);
    EXPECT_EQ(out.at(3, 10).red, 200);
    // A shape without a template and an unlisted key kind act as shape 0 and kind 0.
    const Picture noise = NoisePicture(12, 12, 4);
    const Picture odd = Run(noise, [](CFilterEngine& e) { e.ShapedExtremumFilter(0x0300009, Radii(2, 7), 100); });
    const Picture plain = Run(noise, [](CFilterEngine& e) { e.ShapedExtremumFilter(0, Radii(2, 7), 100); });
    EXPECT_TRUE(SameColours(odd, plain));
}

TEST_F(ShapedExtremumTest, TiesGoToTheEarlierColumnAndTheUpperLine) {
    // Two colours of the same dark key, 299 R + 587 G + 114 B = 3876.
    const DibPixel first = Rgb(0, 0, 34);
    const DibPixel second = Rgb(11, 1, 0);
    Picture along = MakePicture(15, 15, [](int32_t, int32_t) { return Grey(200); });
    along.at(6, 7) = first;
    along.at(8, 7) = second;
    const Picture rows = Run(along, [](CFilterEngine& e) {
        e.fixedOrientation = 1;
        e.ShapedExtremumFilter(5 | kDarkest, Radii(7, 7), 100);
    });
    EXPECT_EQ(rows.at(7, 7).blue, 34);
    Picture across = MakePicture(15, 15, [](int32_t, int32_t) { return Grey(200); });
    across.at(7, 6) = first;
    across.at(7, 8) = second;
    const Picture columns = Run(across, [](CFilterEngine& e) {
        e.fixedOrientation = 1;
        e.ShapedExtremumFilter(6 | kDarkest, Radii(7, 7), 100);
    });
    EXPECT_EQ(columns.at(7, 7).blue, 34);
}
