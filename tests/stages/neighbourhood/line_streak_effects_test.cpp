#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "tests/support/stage_fixture.h"

namespace {

class LineStreakEffects : public StageTest {};

// A distinct colour per column, the same on every row.
DibPtr ColumnImage(int32_t width, int32_t height) {
    return MakeImageFrom(width, height, 24, [](int32_t x, int32_t) {
        return DibPixel{static_cast<uint8_t>(10 + x), static_cast<uint8_t>(200 - x), 50, 255, 0, 1};
    });
}

// The shift of row y against the column image: -99 when the row does not
// read as one shift.
int32_t RowShift(PackedDib* result, int32_t width, int32_t y) {
    for (int32_t o = -20; o <= 20; ++o) {
        bool match = true;
        for (int32_t x = 0; x < width && match; ++x) {
            const DibPixel p = PixelAt(result, x, y);
            const int32_t from = x + o;
            if (from >= 0 && from < width) {
                match = p.blue == 10 + from && p.green == 200 - from;
            } else {
                match = p.blue == 0 && p.green == 0 && p.red == 0;
            }
        }
        if (match) return o;
    }
    return -99;
}

TEST_F(LineStreakEffects, JitterShiftsWholeRowsByAtMostEight) {
    DibPtr image = ColumnImage(30, 40);
    DibPtr full = RunStage(image.get(), "JitterNoise", {100}, SeededRun(5));
    DibPtr half = RunStage(image.get(), "JitterNoise", {50}, SeededRun(5));
    ASSERT_NE(full, nullptr);
    bool shifted = false;
    int32_t previous = 0;
    for (int32_t y = 0; y < 40; ++y) {
        const int32_t o = RowShift(full.get(), 30, y);
        ASSERT_NE(o, -99) << y;
        EXPECT_LE(std::abs(o), 8);
        EXPECT_LE(std::abs(o - previous), 4) << y;
        previous = o;
        shifted = shifted || o != 0;
        // Half the amount: the same walk, halved toward zero.
        EXPECT_EQ(RowShift(half.get(), 30, y), 50 * o / 100) << y;
    }
    EXPECT_TRUE(shifted);
}

TEST_F(LineStreakEffects, OldMovieTintsAtMostNLinesAndClampsN) {
    DibPtr image = MakeStageImage(12, 50);
    auto changedRows = [&](PackedDib* result) {
        int32_t rows = 0;
        for (int32_t y = 0; y < 50; ++y) {
            bool changed = false;
            for (int32_t x = 0; x < 12; ++x) {
                changed = changed || !SameColour(PixelAt(result, x, y), StagePatternPixel(x, y));
            }
            rows += changed ? 1 : 0;
        }
        return rows;
    };
    DibPtr none = RunStage(image.get(), "OldMovieStage", {0, 100});
    EXPECT_EQ(changedRows(none.get()), 0);
    DibPtr some = RunStage(image.get(), "OldMovieStage", {10, 100}, SeededRun(8));
    EXPECT_GT(changedRows(some.get()), 0);
    EXPECT_LE(changedRows(some.get()), 10);
    // More than the hundred slots, or fewer than none, stay inside them.
    DibPtr all = RunStage(image.get(), "OldMovieStage", {100, 100}, SeededRun(8));
    DibPtr beyond = RunStage(image.get(), "OldMovieStage", {5000, 100}, SeededRun(8));
    DibPtr below = RunStage(image.get(), "OldMovieStage", {-7, 100}, SeededRun(8));
    for (int32_t y = 0; y < 50; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
            ASSERT_TRUE(SameColour(PixelAt(all.get(), x, y), PixelAt(beyond.get(), x, y)));
            ASSERT_TRUE(SameColour(PixelAt(below.get(), x, y), StagePatternPixel(x, y)));
        }
    }
}

TEST_F(LineStreakEffects, LightStreakFadesOverItsLength) {
    // One white pixel per row at x = 5 on black; 20 x 10 selection, length
    // 50 percent of 10 gives d = 5 and a decay of 510000 per pixel.
    DibPtr image = MakeImageFrom(20, 10, 24, [](int32_t x, int32_t) {
        const uint8_t v = x == 5 ? 255 : 0;
        return DibPixel{v, v, v, 255, 0, 1};
    });
    const uint8_t trail[] = {255, 204, 153, 102, 51, 0};
    for (int32_t reverse : {0, 1}) {
        DibPtr result = RunStage(image.get(), "LightStreaks", {50, reverse, 1});
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 10; ++y) {
            for (int32_t k = 0; k < 6; ++k) {
                const int32_t x = reverse ? 5 - k : 5 + k;
                EXPECT_EQ(PixelAt(result.get(), x, y).red, trail[k]) << x << "," << y << " reverse " << reverse;
            }
            const int32_t before = reverse ? 6 : 4;
            EXPECT_EQ(PixelAt(result.get(), before, y).red, 0);
        }
    }
}

TEST_F(LineStreakEffects, LightStreakPeriodLengthensTheMiddleLine) {
    DibPtr image = MakeImageFrom(40, 40, 24, [](int32_t x, int32_t) {
        const uint8_t v = x == 0 ? 255 : 0;
        return DibPixel{v, v, v, 255, 0, 1};
    });
    DibPtr result = RunStage(image.get(), "LightStreaks", {50, 0, 5});
    auto trailLength = [&](int32_t y) {
        int32_t n = 0;
        while (n < 40 && PixelAt(result.get(), n, y).red != 0) ++n;
        return n;
    };
    // Period 5: lines 0 and 4 of each period have d = 1, line 2 the full 20.
    EXPECT_EQ(trailLength(0), 1);
    EXPECT_EQ(trailLength(4), 1);
    EXPECT_EQ(trailLength(2), 20);
    EXPECT_GT(trailLength(1), 1);
    EXPECT_LT(trailLength(1), 20);
    EXPECT_EQ(trailLength(7), 20);
}

TEST_F(LineStreakEffects, SplashAlphaTrailAndColours) {
    // Opaque except one transparent pixel per row at x = 3.
    DibPtr image = MakeImageFrom(24, 6, 32, [](int32_t x, int32_t y) {
        return DibPixel{static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 30), 77,
                        static_cast<uint8_t>(x == 3 ? 0 : 255), 0, 1};
    });
    StageRunSettings settings = SeededRun(6);
    settings.alphaWanted = true;
    DibPtr result = RunStage(image.get(), "SplashStage", {50, 0, 0}, settings);
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 24; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            const DibPixel in = PixelAt(image.get(), x, y);
            // Before the hole and after the trail (d = 3) the output alpha
            // is 0; inside the trail it is opaque-ish.
            if (x < 3 || x >= 6) {
                EXPECT_EQ(p.alpha, 0) << x << "," << y;
            } else {
                EXPECT_GT(p.alpha, 0) << x << "," << y;
            }
            // Each colour is the input's or the latched one (black until the
            // hole's trail latches the pixel at x = 3).
            const bool own = SameColour(p, in);
            const bool latched = x < 3 ? (p.blue == 0 && p.green == 0 && p.red == 0) : SameColour(p, PixelAt(image.get(), 3, y));
            EXPECT_TRUE(own || latched) << x << "," << y;
        }
    }
}

}  // namespace
