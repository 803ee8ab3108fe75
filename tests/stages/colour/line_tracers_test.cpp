#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "stages/colour/line_tracers.h"
#include "tests/stages/colour/colour_stage_harness.h"

namespace {

class LineTracers : public ColourStageTest {
protected:
    // The stage run with auxiliary image 1 made (a copy of the image).
    DibPtr RunWithAux(PackedDib* image, const char* stage, std::vector<int32_t> args) {
        const StageEntry* entry = FindStage(stage);
        EXPECT_NE(entry, nullptr) << stage;
        if (entry == nullptr) return nullptr;
        engine->ResetEngine();
        engine->wantAuxImage1 = 1;
        CallStageEntry(*engine, *entry, args);
        return DibPtr(engine->RunStages(image, nullptr));
    }
};

bool IsWhite(const DibPixel& p) { return p.red == 255 && p.green == 255 && p.blue == 255; }
bool IsBlack(const DibPixel& p) { return p.red == 0 && p.green == 0 && p.blue == 0; }

// A white picture with dark pixels where dark(x, y).
template <typename Dark>
DibPtr EdgePicture(int32_t w, int32_t h, Dark dark) {
    return MakeImage(w, h, 24, [&](int32_t x, int32_t y) { return dark(x, y) ? Rgb(0, 20, 0) : Rgb(255, 255, 255); });
}

// The black pixels of a result as (x, y) pairs in row order.
std::vector<std::pair<int32_t, int32_t>> BlackPixels(PackedDib* image, int32_t w) {
    std::vector<std::pair<int32_t, int32_t>> found;
    const auto pixels = AllPixels(image);
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (IsBlack(pixels[i])) found.emplace_back(static_cast<int32_t>(i % w), static_cast<int32_t>(i / w));
    }
    return found;
}

std::vector<std::pair<int32_t, int32_t>> RowSpan(int32_t y, int32_t x0, int32_t x1) {
    std::vector<std::pair<int32_t, int32_t>> span;
    for (int32_t x = x0; x <= x1; ++x) span.emplace_back(x, y);
    return span;
}

TEST_F(LineTracers, AWhitePictureStaysWhite) {
    DibPtr image = EdgePicture(13, 9, [](int32_t, int32_t) { return false; });
    for (const char* stage : {"TracePolylines", "TraceBezierCurves"}) {
        SCOPED_TRACE(stage);
        DibPtr out = Run(image.get(), stage, {4, 200});
        ASSERT_NE(out, nullptr);
        for (const DibPixel& p : AllPixels(out.get())) EXPECT_TRUE(IsWhite(p));
    }
}

TEST_F(LineTracers, PolylinesRedrawChainsAndLengthenShortOnes) {
    struct Case {
        int32_t shortest;
        int32_t x0;
        int32_t x1;      // dark pixels x0..x1 on row 3
        int32_t drawn0;  // the black span of the result
        int32_t drawn1;
    };
    const Case cases[] = {
        {4, 2, 12, 2, 10},  // chord 9 of (2,3)..(11,3): drawn as it is
        {6, 7, 9, 4, 9},    // chord 1 lengthened about 7.5 to 6
        {0, 7, 9, 7, 7},    // no lengthening
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortest);
        DibPtr image = EdgePicture(16, 7, [&](int32_t x, int32_t y) { return y == 3 && x >= c.x0 && x <= c.x1; });
        DibPtr out = Run(image.get(), "TracePolylines", {200, c.shortest});
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(BlackPixels(out.get(), 16), RowSpan(3, c.drawn0, c.drawn1));
    }
}

TEST_F(LineTracers, TheLongestChainCutsAChain) {
    // Chains of at most 4 listed points: 2, 2, 3, 4 are listed and 5 starts
    // the next; the chain 11, 11 has no length and 12 is one pixel.
    DibPtr image = EdgePicture(16, 7, [](int32_t x, int32_t y) { return y == 3 && x >= 2 && x <= 12; });
    DibPtr out = Run(image.get(), "TracePolylines", {4, 1});
    ASSERT_NE(out, nullptr);
    const auto black = BlackPixels(out.get(), 16);
    EXPECT_EQ(black, (std::vector<std::pair<int32_t, int32_t>>{{2, 3}, {3, 3}, {5, 3}, {6, 3}, {8, 3}, {9, 3}}));
}

TEST_F(LineTracers, BezierCurvesFollowChainsOfTheShortestLength) {
    DibPtr image = EdgePicture(16, 7, [](int32_t x, int32_t y) { return y == 3 && x >= 2 && x <= 12; });
    DibPtr out = Run(image.get(), "TraceBezierCurves", {2, 500});
    ASSERT_NE(out, nullptr);
    // The curve's samples of row 3 may land a hair above it.
    std::vector<int32_t> columns(16, 0);
    for (const auto& [x, y] : BlackPixels(out.get(), 16)) {
        EXPECT_TRUE(x >= 2 && x <= 11 && (y == 2 || y == 3)) << x << "," << y;
        columns[x] = 1;
    }
    for (int32_t x = 2; x <= 10; ++x) EXPECT_EQ(columns[x], 1) << x;
    DibPtr none = Run(image.get(), "TraceBezierCurves", {20, 500});
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(BlackPixels(none.get(), 16).empty());
}

TEST_F(LineTracers, ProfilesRiseFromTheirBaseLine) {
    // Without auxiliary image 1 every profile is flat: rows i - n h / 2.
    DibPtr black = MakeImage(6, 20, 24, [](int32_t, int32_t) { return Rgb(0, 0, 0); });
    DibPtr flat = Run(black.get(), "LumaProfileLines", {5, 2});
    ASSERT_NE(flat, nullptr);
    const auto a = AllPixels(flat.get());
    for (int32_t y = 0; y < 20; ++y) {
        for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(IsWhite(a[y * 6 + x]), y == 0 || y == 5 || y == 10) << x << "," << y;
    }
    // Blue from column 4 on: luminance 29, v = 29 * 40 >> 8 = 4; lines 20
    // and 30 start at rows 0 and 10.
    DibPtr step = MakeImage(8, 40, 24, [](int32_t x, int32_t) { return Rgb(0, 0, x >= 4 ? 255 : 0); });
    DibPtr out = RunWithAux(step.get(), "LumaProfileLines", {10, 4});
    ASSERT_NE(out, nullptr);
    const auto b = AllPixels(out.get());
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const int32_t r = y % 10;
            const bool inBand = y < 20;
            const bool expected = inBand && (x < 4 ? r == 0 : x == 4 ? r >= 1 && r <= 4 : r == 4);
            EXPECT_EQ(IsWhite(b[y * 8 + x]), expected) << x << "," << y;
        }
    }
}

TEST_F(LineTracers, HalftoneBarsGrowWithBrightness) {
    DibPtr black = MakeImage(18, 2, 24, [](int32_t, int32_t) { return Rgb(0, 0, 0); });
    DibPtr dots = Run(black.get(), "LineHalftoneBars", {6});
    ASSERT_NE(dots, nullptr);
    const auto a = AllPixels(dots.get());
    for (int32_t x = 0; x < 18; ++x) EXPECT_EQ(IsWhite(a[x]), x % 6 == 3) << x;

    DibPtr white = MakeImage(18, 2, 24, [](int32_t, int32_t) { return Rgb(255, 255, 255); });
    DibPtr bars = Run(white.get(), "LineHalftoneBars", {6});
    ASSERT_NE(bars, nullptr);
    const auto b = AllPixels(bars.get());
    for (int32_t x = 0; x < 18; ++x) {
        const int32_t r = x % 6;
        const int32_t expected = r >= 2 && r <= 4 ? 255 : (r == 1 || r == 5 ? 254 : 0);
        EXPECT_EQ(b[x].green, expected) << x;
    }
}

TEST_F(LineTracers, LinifyStrokesOnlyOddPixels) {
    // Half length 0: every stroke is its own pixel, at about the darkness
    // of black, so after the inversion odd pixels are nearly black.
    DibPtr image = MakeImage(11, 9, 24, [](int32_t, int32_t) { return Rgb(0, 0, 0); });
    DibPtr out = Run(image.get(), "LinifyLines", {0, 4, 100, 0});
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    for (int32_t y = 0; y < 9; ++y) {
        for (int32_t x = 0; x < 11; ++x) {
            const DibPixel p = a[y * 11 + x];
            if ((x + y) % 2 == 0) {
                EXPECT_TRUE(IsWhite(p)) << x << "," << y;
            } else {
                EXPECT_LE(std::max({p.red, p.green, p.blue}), 15) << x << "," << y;
            }
        }
    }
}

TEST_F(LineTracers, OverlappingStrokesDarkenTheResult) {
    // On black, strokes of half length 0 leave the even pixels white; longer
    // strokes cover every pixel several times and screen towards white
    // before the inversion.
    DibPtr image = MakeImage(21, 21, 24, [](int32_t, int32_t) { return Rgb(0, 0, 0); });
    DibPtr single = Run(image.get(), "LinifyLines", {0, 4, 50, 0});
    DibPtr overlapping = Run(image.get(), "LinifyLines", {3, 4, 50, 0});
    ASSERT_NE(single, nullptr);
    ASSERT_NE(overlapping, nullptr);
    int64_t lightSingle = 0;
    int64_t lightOverlapping = 0;
    const auto a = AllPixels(single.get());
    const auto b = AllPixels(overlapping.get());
    for (int32_t y = 5; y < 16; ++y) {
        for (int32_t x = 5; x < 16; ++x) {
            lightSingle += a[y * 21 + x].red;
            lightOverlapping += b[y * 21 + x].red;
        }
    }
    EXPECT_LT(lightOverlapping, lightSingle);
}

TEST(RoundHalfAway, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(RoundHalfAway(2.5), 3);
    EXPECT_EQ(RoundHalfAway(-2.5), -3);
    EXPECT_EQ(RoundHalfAway(0.49), 0);
    EXPECT_EQ(RoundHalfAway(-4.51), -5);
    EXPECT_EQ(RoundHalfAway(std::nan("")), std::numeric_limits<int32_t>::min());
}

}  // namespace
