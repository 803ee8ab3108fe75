#include <gtest/gtest.h>

#include <cstdint>

#include "stages/generators/generator_conventions.h"
#include "tests/support/stage_fixture.h"

namespace {

constexpr int32_t kWhiteHue = HueCode(0, 0, 100);  // a hue code: a fixed drip colour
constexpr int32_t kAverage = HueCode(-1, 100, 50);  // no hue code: the run's average

class PaintDripTest : public StageTest {
protected:
    // width x height, 32 bits, opaque black except the first `clear` rows,
    // which are transparent in grey `runGrey`.
    static DibPtr Canvas(int32_t width, int32_t height, int32_t clear, uint8_t runGrey) {
        return MakeImageFrom(width, height, 32, [=](int32_t, int32_t y) {
            if (y < clear) return DibPixel{runGrey, runGrey, runGrey, 0, 0, 1};
            return DibPixel{0, 0, 0, 255, 0, 1};
        });
    }
    DibPtr Drip(PackedDib* image, std::initializer_list<int32_t> args, int32_t seedBase = 0) {
        StageRunSettings settings = SeededRun(seedBase);
        settings.alphaWanted = true;
        return RunStage(image, "PaintDripStage", args, settings);
    }
};

}  // namespace

TEST_F(PaintDripTest, CapBlendsTheShadedColourOverTheSourceExactly) {
    // Half width 2: drips five pixels wide. The cap's middle column has
    // coverage 25 on its top row and 158 on the next (gloss 0: no shade).
    DibPtr image = Canvas(5, 40, 1, 0);
    DibPtr result = Drip(image.get(), {2, 0, 100, 0, kWhiteHue});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(PixelAt(result.get(), 2, 0).red, 255 * 25 * 256 >> 16);
    EXPECT_EQ(PixelAt(result.get(), 2, 1).red, 255 * 158 * 256 >> 16);
    EXPECT_EQ(PixelAt(result.get(), 2, 0).alpha, 255);

    // The average of the run's colours in place of the fixed colour.
    DibPtr grey = Canvas(5, 40, 1, 200);
    result = Drip(grey.get(), {2, 0, 100, 0, kAverage});
    EXPECT_EQ(PixelAt(result.get(), 2, 1).red, 200 * 158 * 256 >> 16);
    EXPECT_EQ(PixelAt(result.get(), 2, 1).green, 200 * 158 * 256 >> 16);
}

TEST_F(PaintDripTest, DripsHangDownWhereverTheStageIsQueued) {
    // Second in the queue the stage would run along columns; the queue is
    // turned so that it runs along rows and the cap is the same.
    DibPtr image = Canvas(5, 40, 1, 0);
    StageRunSettings settings;
    settings.alphaWanted = true;
    Reset(settings);
    Queue("PixelShiftStage", {0, 0});
    Queue("PaintDripStage", {2, 0, 100, 0, kWhiteHue});
    DibPtr result = Run(image.get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(PixelAt(result.get(), 2, 1).red, 255 * 158 * 256 >> 16);
}

TEST_F(PaintDripTest, NoSegmentsGiveCapTeardropAndLastSegment) {
    // The middle column is painted down to the end of the last segment: a
    // cap of 5 rows, a teardrop of 5 to 20 rows, a segment of 10 rows.
    DibPtr image = Canvas(5, 60, 1, 0);
    for (int32_t seed = 0; seed < 6; ++seed) {
        SCOPED_TRACE(seed);
        DibPtr result = Drip(image.get(), {2, 0, 100, 0, kWhiteHue}, 113 * seed);
        ASSERT_NE(result, nullptr);
        int32_t end = 0;
        while (end < 60 && PixelAt(result.get(), 2, end).red != 0) ++end;
        EXPECT_TRUE(end == 20 || end == 25 || end == 30 || end == 35) << end;
        for (int32_t y = end; y < 60; ++y) ASSERT_EQ(PixelAt(result.get(), 2, y).red, 0) << y;
    }
}

TEST_F(PaintDripTest, NoDripStartsInsideAnotherDrip) {
    // Both top rows are transparent; the first row's drip covers the
    // second, so the second row's pixel keeps the first cap's coverage.
    DibPtr image = Canvas(5, 40, 2, 0);
    DibPtr result = Drip(image.get(), {2, 0, 100, 0, kWhiteHue});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(PixelAt(result.get(), 2, 1).red, 255 * 158 * 256 >> 16);
}

TEST_F(PaintDripTest, OpaqueImageGetsNoDripAndOnlyTurnsOpaque) {
    DibPtr opaque = MakeImageFrom(13, 9, 32, [](int32_t x, int32_t y) {
        DibPixel p = StagePatternPixel(x, y);
        p.alpha = static_cast<uint8_t>(128 + (x + y) % 100);
        return p;
    });
    DibPtr result = Drip(opaque.get(), {1, 5, 100, 100, kWhiteHue});
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 9; ++y) {
        for (int32_t x = 0; x < 13; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            ASSERT_TRUE(SameColour(p, StagePatternPixel(x, y))) << x << "," << y;
            ASSERT_EQ(p.alpha, 255);
        }
    }
    // Opacity 0: drips form but keep the source colours, made opaque.
    DibPtr clear = MakeImageFrom(13, 9, 32, [](int32_t x, int32_t y) {
        DibPixel p = StagePatternPixel(x, y);
        p.alpha = 0;
        return p;
    });
    result = Drip(clear.get(), {1, 3, 0, 100, kAverage});
    for (int32_t y = 0; y < 9; ++y) {
        for (int32_t x = 0; x < 13; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            ASSERT_TRUE(SameColour(p, StagePatternPixel(x, y))) << x << "," << y;
            ASSERT_EQ(p.alpha, 255);
        }
    }
}

TEST_F(PaintDripTest, HalfWidthZeroCountsAsOne) {
    DibPtr image = Canvas(3, 30, 1, 0);
    DibPtr zero = Drip(image.get(), {0, 2, 100, 50, kWhiteHue}, 7);
    DibPtr one = Drip(image.get(), {1, 2, 100, 50, kWhiteHue}, 7);
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_NE(PixelAt(one.get(), 1, 1).red, 0);
    for (int32_t y = 0; y < 30; ++y) EXPECT_TRUE(SameColour(PixelAt(zero.get(), 1, y), PixelAt(one.get(), 1, y)));
}

TEST_F(PaintDripTest, WideDripsBuildTheirPiecesOnTheHeap) {
    // Half width 150: the pieces take more than the stage scratch.
    DibPtr image = Canvas(301, 8, 1, 0);
    DibPtr result = Drip(image.get(), {150, 0, 100, 0, kWhiteHue});
    ASSERT_NE(result, nullptr);
    EXPECT_GT(PixelAt(result.get(), 150, 1).red, 0);
    EXPECT_EQ(PixelAt(result.get(), 150, 7).alpha, 255);
}
