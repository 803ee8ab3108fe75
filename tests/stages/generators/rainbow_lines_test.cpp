/*
 * Checks the rainbow and light-line generator stages through the stage fixture. The tests look at
 * what stays background, how arguments outside their range are clamped, and which bytes a painted
 * pixel keeps. Background means blue, green, red and alpha all zero, so the tests that count it
 * run 32-bit images with alpha wanted. Several tests compare two runs with SameBlock to show that
 * two argument values act alike. The last test runs each stage with and without alpha wanted and
 * compares the alpha each pixel ends with.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "stages/generators/generator_conventions.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class RainbowLineTest : public StageTest {
protected:
    // A seeded run with alpha wanted, so the result's alpha comes from the stage output and not
    // from the source.
    static StageRunSettings AlphaRun(int32_t seedBase = 0) {
        StageRunSettings settings = SeededRun(seedBase);
        settings.alphaWanted = true;
        return settings;
    }
};

// A painted black pixel still carries alpha, so only a pixel with all four bytes zero counts as
// background.
bool IsBackground(const DibPixel& p) { return (p.blue | p.green | p.red | p.alpha) == 0; }

int32_t CountBackground(PackedDib* image, int32_t width, int32_t height) {
    int32_t count = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) count += IsBackground(PixelAt(image, x, y));
    }
    return count;
}

}  // namespace

TEST_F(RainbowLineTest, RingGlintIsBackgroundOutsideItsBands) {
    // A 41 x 41 image has its centre at (20, 20) and a shorter half side of 20.
    DibPtr image = MakeStageImage(41, 41, 32);
    // Radius 100 % of the shorter half side: 20 pixels; bands at 5..10 and 15..20.
    DibPtr result = RunStage(image.get(), "RainbowRingGlint", {100, 100, 0, HueCode(0, 100, 50)}, AlphaRun());
    ASSERT_NE(result, nullptr);
    int32_t lit = 0;
    for (int32_t y = 0; y < 41; ++y) {
        for (int32_t x = 0; x < 41; ++x) {
            // b is the distance from the centre as a fraction of the 20-pixel radius.
            const double b = std::hypot(x - 20.0, y - 20.0) / 20.0;
            // f is the fractional part of 2b, so f >= 0.5 marks the bands b = 0.25..0.5 and
            // 0.75..1.
            const double f = 2.0 * b - std::floor(2.0 * b);
            const DibPixel p = PixelAt(result.get(), x, y);
            // A 0.01 margin keeps band edges out of the check; for example (32, 20) has b = 0.6
            // and f = 0.2, so it must be background.
            if (b > 1.01 || (f > 0.01 && f < 0.49)) {
                ASSERT_TRUE(IsBackground(p)) << x << "," << y;
            }
            lit += (p.blue | p.green | p.red) != 0;
        }
    }
    // Requiring more than 100 lit pixels shows that the bands are really painted.
    EXPECT_GT(lit, 100);
    // Radii below 1 count as 1; a zero aspect has no bands at all.
    DibPtr zero = RunStage(image.get(), "RainbowRingGlint", {0, 100, 0, HueCode(0, 100, 50)}, AlphaRun());
    DibPtr one = RunStage(image.get(), "RainbowRingGlint", {1, 100, 0, HueCode(0, 100, 50)}, AlphaRun());
    // Radius 0 is clamped to 1, so both runs must match byte for byte.
    EXPECT_TRUE(SameBlock(zero.get(), one.get()));
    DibPtr flat = RunStage(image.get(), "RainbowRingGlint", {100, 0, 0, HueCode(0, 100, 50)}, AlphaRun());
    // With the second argument at zero, every one of the 41 * 41 pixels must stay background.
    EXPECT_EQ(CountBackground(flat.get(), 41, 41), 41 * 41);
}

TEST_F(RainbowLineTest, VignetteKeepsTheMiddlePixel) {
    DibPtr image = MakeStageImage(21, 17);
    for (const int32_t amount : {0, 50, 100, 400}) {
        for (const int32_t code : {HueCode(0, 100, 50), HueCode(200, 60, 30), HueCode(-1, 100, 50)}) {
            DibPtr result = RunStage(image.get(), "RainbowVignette", {amount, code});
            ASSERT_NE(result, nullptr);
            // Pixel (10, 8) is the middle of 21 x 17 and must keep its source colour for every
            // amount and colour code.
            EXPECT_TRUE(SameColour(PixelAt(result.get(), 10, 8), PixelAt(image.get(), 10, 8))) << amount << " " << code;
        }
    }
    // Every pixel keeps its luminance while the corners take the ramp's hue
    // (a weak ramp on mid grey, so that no channel clamps).
    DibPtr grey = MakeImageFrom(21, 17, 24, [](int32_t, int32_t) { return DibPixel{128, 128, 128, 255, 0, 1}; });
    DibPtr result = RunStage(grey.get(), "RainbowVignette", {0, HueCode(0, 30, 50)});
    int32_t coloured = 0;
    for (int32_t y = 0; y < 17; ++y) {
        for (int32_t x = 0; x < 21; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            // The weights 299, 587 and 114 in thousandths give the luminance, which must stay
            // within 1 of the source's 128.
            EXPECT_NEAR((299 * p.red + 587 * p.green + 114 * p.blue) / 1000, 128, 1) << x << "," << y;
            coloured += !(p.red == p.green && p.green == p.blue);
        }
    }
    // More than 100 of the 357 pixels must end up with unequal channels, so the hue really reached
    // them.
    EXPECT_GT(coloured, 100);
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 10, 8), DibPixel{128, 128, 128, 0, 0, 0}));
}

TEST_F(RainbowLineTest, CrossLinesWidthIndicesOutsideTheRangeTakeTheEnds) {
    DibPtr image = MakeStageImage(33, 29);
    for (const int32_t mode : {0, 1, 2}) {
        // The third argument is the width index: 0 must act as 1 and 6 as 5, while 1 and 5 must
        // differ, so 1..5 is the range used.
        DibPtr below = RunStage(image.get(), "CrossLightLines", {mode, 80, 0, 20, 30, 60, 50});
        DibPtr first = RunStage(image.get(), "CrossLightLines", {mode, 80, 1, 20, 30, 60, 50});
        DibPtr above = RunStage(image.get(), "CrossLightLines", {mode, 80, 6, 20, 30, 60, 50});
        DibPtr last = RunStage(image.get(), "CrossLightLines", {mode, 80, 5, 20, 30, 60, 50});
        ASSERT_NE(below, nullptr);
        EXPECT_TRUE(SameBlock(below.get(), first.get())) << mode;
        EXPECT_TRUE(SameBlock(above.get(), last.get())) << mode;
        EXPECT_FALSE(SameBlock(first.get(), last.get())) << mode;
    }
    // At the centre both directions are full white light.
    DibPtr result = RunStage(image.get(), "CrossLightLines", {2, 80, 3, 0, 0, -1, 0});
    // Pixel (16, 14) is the centre of 33 x 29.
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 16, 14), DibPixel{255, 255, 255, 0, 0, 0}));
    // A zero size paints background.
    DibPtr image32 = MakeStageImage(33, 29, 32);
    // With size 0 every pixel stays background, even though alpha is wanted.
    DibPtr none = RunStage(image32.get(), "CrossLightLines", {2, 0, 3, 0, 0, -1, 50}, AlphaRun());
    EXPECT_EQ(CountBackground(none.get(), 33, 29), 33 * 29);
}

TEST_F(RainbowLineTest, RaggedRampShorterThanAPixelIsTransparent) {
    DibPtr image = MakeStageImage(40, 23, 32);
    // A first argument of 0 leaves every pixel of every line as background.
    DibPtr none = RunStage(image.get(), "RaggedColumnRamp", {0, HueCode(0, 100, 50), 50}, AlphaRun(7));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(CountBackground(none.get(), 40, 23), 40 * 23);
    // The first line's ramp covers (39 - 19.5) / 40 of the line: 19 pixels
    // rising to white at the line's end, black before them. Later lines
    // follow the random walk: a ramp ending in white, or none at all.
    DibPtr ramp = RunStage(image.get(), "RaggedColumnRamp", {100, HueCode(0, 100, 50), 50}, AlphaRun(7));
    // Column 20 lies just before the 19 ramp pixels 21..39, so it is painted black with nonzero
    // alpha rather than left as background.
    EXPECT_TRUE(SameColour(PixelAt(ramp.get(), 20, 0), DibPixel{}));
    EXPECT_FALSE(IsBackground(PixelAt(ramp.get(), 20, 0)));
    int32_t painted = 0;
    for (int32_t y = 0; y < 23; ++y) {
        // A line's last pixel tells whether it has a ramp; if it is background, the loop below
        // checks that the whole line is background.
        const bool none = IsBackground(PixelAt(ramp.get(), 39, y));
        painted += !none;
        if (!none) {
            EXPECT_TRUE(SameColour(PixelAt(ramp.get(), 39, y), DibPixel{255, 255, 255, 0, 0, 0})) << y;
        }
        for (int32_t x = 0; x < 40 && none; ++x) ASSERT_TRUE(IsBackground(PixelAt(ramp.get(), x, y))) << x << "," << y;
    }
    // At least one line must carry a ramp ending in white.
    EXPECT_GT(painted, 0);
}

TEST_F(RainbowLineTest, FlickerStreaksTakeOneLineInEachHundredth) {
    DibPtr image = MakeStageImage(40, 200, 32);
    // A first argument of 0 gives no streak lines, so all 40 * 200 pixels stay background.
    DibPtr none = RunStage(image.get(), "FlickerStreakLines", {0, HueCode(0, 100, 50), 50}, AlphaRun(3));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(CountBackground(none.get(), 40, 200), 40 * 200);
    DibPtr all = RunStage(image.get(), "FlickerStreakLines", {100, HueCode(0, 100, 50), 50}, AlphaRun(3));
    // 200 lines: slot j of 100 marks line 2j, so each pair of lines holds
    // one streak line; the odd lines stay background.
    int32_t streaks = 0;
    for (int32_t pair = 0; pair < 100; ++pair) {
        bool lit = false;
        for (int32_t x = 0; x < 40; ++x) {
            // A pair counts as lit when any pixel of its even line is not black; its odd line must
            // stay background in every column.
            lit = lit || !SameColour(PixelAt(all.get(), x, 2 * pair), DibPixel{});
            ASSERT_TRUE(IsBackground(PixelAt(all.get(), x, 2 * pair + 1))) << pair;
        }
        streaks += lit;
    }
    // More than 90 of the 100 pairs must be lit, which leaves room for a streak whose pixels all
    // compare as black.
    EXPECT_GT(streaks, 90);
    // There are only a hundred slots: more streak lines count as 100.
    DibPtr more = RunStage(image.get(), "FlickerStreakLines", {250, HueCode(0, 100, 50), 50}, AlphaRun(3));
    // An argument of 250 must produce the same image as 100.
    EXPECT_TRUE(SameBlock(more.get(), all.get()));
}

TEST_F(RainbowLineTest, ArcsPaintOnlyWithOpacityAndNeverOnASinglePixel) {
    DibPtr image = MakeStageImage(31, 31);
    DibPtr clear = RunStage(image.get(), "RainbowArcs", {80, 30, 6, 0}, SeededRun(5));
    ASSERT_NE(clear, nullptr);
    DibPtr painted = RunStage(image.get(), "RainbowArcs", {80, 30, 6, 100}, SeededRun(5));
    int32_t lit = 0;
    for (int32_t y = 0; y < 31; ++y) {
        for (int32_t x = 0; x < 31; ++x) {
            // With the last argument at 0, every pixel's colour must be black, which here means
            // zero opacity paints nothing.
            ASSERT_TRUE(SameColour(PixelAt(clear.get(), x, y), DibPixel{})) << x << "," << y;
            lit += !SameColour(PixelAt(painted.get(), x, y), DibPixel{});
        }
    }
    EXPECT_GT(lit, 0);
    DibPtr dot = MakeStageImage(1, 1, 32);
    DibPtr single = RunStage(dot.get(), "RainbowArcs", {80, 30, 6, 100}, AlphaRun(5));
    // On a single pixel the arcs leave only background, even at full opacity.
    EXPECT_TRUE(IsBackground(PixelAt(single.get(), 0, 0)));
}

TEST_F(RainbowLineTest, PaintedPixelsKeepTheLinesOtherBytes) {
    // Stages that paint every pixel of these runs write blue, green and red
    // only: alpha stays what the output line held.
    struct Case {
        const char* stage;
        std::initializer_list<int32_t> args;
    };
    const Case cases[] = {
        {"RainbowArcs", {80, 30, 6, 70}},
        {"RainbowVignette", {40, HueCode(0, 100, 50)}},
        {"CrossLightLines", {2, 100, 3, 30, 0, -1, 40}},
    };
    DibPtr image = MakeStageImage(9, 5, 32);
    for (const Case& c : cases) {
        // With alpha wanted, each pixel's alpha must equal the output line's pattern alpha at that
        // column.
        DibPtr stale = RunStage(image.get(), c.stage, c.args, AlphaRun(9));
        // Without alpha wanted, the source alpha must survive, and the colours must match those of
        // the alpha-wanted run.
        DibPtr kept = RunStage(image.get(), c.stage, c.args, SeededRun(9));
        ASSERT_NE(stale, nullptr) << c.stage;
        for (int32_t y = 0; y < 5; ++y) {
            for (int32_t x = 0; x < 9; ++x) {
                EXPECT_EQ(PixelAt(stale.get(), x, y).alpha, OutputLinePattern(x).alpha) << c.stage;
                EXPECT_EQ(PixelAt(kept.get(), x, y).alpha, PixelAt(image.get(), x, y).alpha) << c.stage;
                EXPECT_TRUE(SameColour(PixelAt(stale.get(), x, y), PixelAt(kept.get(), x, y))) << c.stage;
            }
        }
    }
}
