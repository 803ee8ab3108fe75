/*
 * Checks BacklightFlare, StarburstFlash and SpiralStreaks with symmetry and level tests rather
 * than fixed bytes. These cover round glows, rays that repeat under a quarter turn, ghosts drawn
 * the same by row or by column, grey cores that fade outwards, straight or twisted streaks and the
 * seam between the last and first streak. Each test builds a fixture image, runs a stage through
 * RunStage or through Reset, Queue and Run, and reads pixels with PixelAt. The odd-sized images
 * have their centres on whole pixels, which the symmetry checks need.
 */
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "tests/stages/colour/same_colours.h"
#include "tests/support/stage_fixture.h"

namespace {

class FlareTest : public StageTest {};

// True when red, green and blue are equal; alpha is ignored.
bool IsGrey(const DibPixel& p) { return p.red == p.green && p.green == p.blue; }

// Flare arguments: circle ghosts, glow size, ray count and strength, no
// colour mix (a white ring), white flare; ghosts of the given strength.
std::vector<int32_t> FlareArgs(int32_t glowSize, int32_t rays, int32_t rayStrength, int32_t direction,
                               int32_t ghostStrength, int32_t flareHue = -1, int32_t flareLightness = 50) {
    // Fifteen arguments: glow size at index 1, ray count at 2, flare hue and lightness at 5 and 6,
    // ray strength at 7, direction at 11 and ghost strength at 14; the rest are fixed.
    return {0, glowSize, rays, 0, 0, flareHue, flareLightness, rayStrength, 160, 50, 120, direction, 30, 50,
            ghostStrength};
}

// The point at distance radius from (cx, cy) at polar angle turn (0 at the
// top, a quarter turn at the left).
void PointAt(int32_t cx, int32_t cy, double radius, double turn, int32_t* x, int32_t* y) {
    // Turn is a fraction of a full circle: turn 0 gives (cx, cy - radius) and 0.25 gives (cx -
    // radius, cy); lround rounds halves away from zero.
    const double angle = turn * 6.283185307179586;
    *x = cx + static_cast<int32_t>(std::lround(-std::sin(angle) * radius));
    *y = cy + static_cast<int32_t>(std::lround(-std::cos(angle) * radius));
}

}  // namespace

TEST_F(FlareTest, FlareWithoutRaysIsRoundAndItsGlowFadesFromWhiteToBlack) {
    DibPtr image = MakeStageImage(31, 31);
    for (int32_t seed : {0, 9}) {
        SCOPED_TRACE(seed);
        // SeededRun gets 0 and then 1017.
        Reset(SeededRun(113 * seed));
        // Ray strength 0 and ghost strength 0 leave only the glow.
        const std::vector<int32_t> args = FlareArgs(100, 6, 0, 225, 0);
        Queue("BacklightFlare", args);
        DibPtr out = Run(image.get());
        ASSERT_NE(out, nullptr);
        EXPECT_TRUE(SameColour(PixelAt(out.get(), 15, 15), DibPixel{255, 255, 255, 0, 0, 0}));
        // Every quarter turn about the centre gives the same levels.
        for (int32_t d = 1; d <= 15; ++d) {
            const DibPixel right = PixelAt(out.get(), 15 + d, 15);
            ASSERT_TRUE(IsGrey(right));
            EXPECT_TRUE(SameColour(right, PixelAt(out.get(), 15 - d, 15))) << d;
            EXPECT_TRUE(SameColour(right, PixelAt(out.get(), 15, 15 + d))) << d;
            EXPECT_TRUE(SameColour(right, PixelAt(out.get(), 15, 15 - d))) << d;
        }
    }
    // A small glow leaves the corners black.
    DibPtr small = RunStage(image.get(), "BacklightFlare", {0, 10, 6, 0, 0, -1, 50, 0, 160, 50, 120, 225, 30, 50, 0});
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(SameColour(PixelAt(small.get(), 0, 0), DibPixel{0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(SameColour(PixelAt(small.get(), 15, 15), DibPixel{255, 255, 255, 0, 0, 0}));
}

TEST_F(FlareTest, RaysSpanWholeSectorsWithoutASeedBaseAndVaryWithOne) {
    DibPtr image = MakeStageImage(41, 41);
    // Four rays: without a seed base a quarter turn maps every ray onto the next.
    const std::vector<int32_t> args = FlareArgs(200, 4, 100, 225, 0);
    // Reset with no seeded settings gives the unseeded run.
    Reset();
    Queue("BacklightFlare", args);
    DibPtr plain = Run(image.get());
    Reset(SeededRun(7));
    Queue("BacklightFlare", args);
    DibPtr seeded = Run(image.get());
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(seeded, nullptr);
    bool varied = false;
    for (int32_t dy = -20; dy <= 20; ++dy) {
        for (int32_t dx = -20; dx <= 20; ++dx) {
            const DibPixel p = PixelAt(plain.get(), 20 + dx, 20 + dy);
            // The point (dx, dy) turned a quarter turn about (20, 20) is (dy, -dx); the two levels
            // must agree within one.
            const DibPixel turned = PixelAt(plain.get(), 20 + dy, 20 - dx);
            ASSERT_TRUE(NearColour(p, turned, 1)) << dx << "," << dy;
            // At least one pixel must change once a seed is set.
            varied |= !SameColour(p, PixelAt(seeded.get(), 20 + dx, 20 + dy));
        }
    }
    EXPECT_TRUE(varied);
}

TEST_F(FlareTest, SteepGhostRowsRunOverColumnsAndDrawTheSameEitherWay) {
    struct Case {
        int32_t direction;
        int32_t columns;
    };
    // 45 gives 0 and 46 gives 1, so the switch to columns lies between them; 134 still gives
    // columns and 180 gives rows.
    for (const Case& c : {Case{90, 1}, Case{270, 1}, Case{46, 1}, Case{134, 1}, Case{45, 0}, Case{225, 0},
                          Case{0, 0}, Case{-90, 1}, Case{180, 0}}) {
        Reset();
        Queue("BacklightFlare", FlareArgs(100, 6, 50, c.direction, 100));
        // Read after Queue and before any Run, so the value is set by queuing alone.
        EXPECT_EQ(engine->firstOrientation, c.columns) << c.direction;
    }
    // Ghosts at 90 degrees lie to the right of the centre; listed per column
    // or per row they are drawn alike.
    DibPtr image = MakeStageImage(61, 41);
    // Glow size 4, no rays and ghost strength 100.
    const std::vector<int32_t> args = FlareArgs(4, 6, 0, 90, 100);
    Reset();
    Queue("BacklightFlare", args);
    DibPtr columns = Run(image.get());
    Reset();
    Queue("BacklightFlare", args);
    // Forcing rows after queuing must not change the picture.
    engine->firstOrientation = 0;
    DibPtr rows = Run(image.get());
    ASSERT_NE(columns, nullptr);
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(SameColours(columns.get(), rows.get(), 61, 41));
    int32_t litRight = 0;
    for (int32_t y = 0; y < 41; ++y) {
        for (int32_t x = 0; x < 61; ++x) {
            const DibPixel p = PixelAt(columns.get(), x, y);
            const bool lit = p.red != 0 || p.green != 0 || p.blue != 0;
            // The centre column is 30: nothing may be lit left of 25, and something must be lit
            // right of 35.
            if (x < 25) {
                EXPECT_FALSE(lit) << x << "," << y;
            }
            if (x > 35) litRight += lit;
        }
    }
    EXPECT_GT(litRight, 0);
}

TEST_F(FlareTest, FlareColourOfLuminanceZeroStillGlows) {
    // Lightness 200 halves to 0: a black flare colour. Its glow is still
    // white at the centre and black far away.
    DibPtr image = MakeStageImage(31, 31);
    // Hue 120, lightness 200, glow size 20.
    DibPtr out = RunStage(image.get(), "BacklightFlare", {0, 20, 6, 0, 0, 120, 200, 0, 160, 50, 120, 225, 30, 50, 0});
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(SameColour(PixelAt(out.get(), 15, 15), DibPixel{255, 255, 255, 0, 0, 0}));
    EXPECT_TRUE(SameColour(PixelAt(out.get(), 0, 0), DibPixel{0, 0, 0, 0, 0, 0}));
}

TEST_F(FlareTest, StarburstWithoutSpikesIsAWhiteCoreFadingIntoBlack) {
    DibPtr image = MakeStageImage(41, 41);
    DibPtr out = RunStage(image.get(), "StarburstFlash", {50, 16, 0, 100, (120 + 360) << 16 | 100 << 8 | 50, 1});
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(SameColour(PixelAt(out.get(), 20, 20), DibPixel{255, 255, 255, 0, 0, 0}));
    EXPECT_TRUE(SameColour(PixelAt(out.get(), 0, 0), DibPixel{0, 0, 0, 0, 0, 0}));
    int32_t previous = 255;
    // Walking right from the centre, the levels stay grey and never rise.
    for (int32_t x = 20; x < 41; ++x) {
        const DibPixel p = PixelAt(out.get(), x, 20);
        ASSERT_TRUE(IsGrey(p)) << x;
        EXPECT_LE(p.red, previous) << x;
        previous = p.red;
    }
    // By the edge the level has fallen below white.
    EXPECT_LT(previous, 255);
}

TEST_F(FlareTest, StarburstSpikesAreColouredAndTheSixthArgumentIsNotRead) {
    DibPtr image = MakeStageImage(41, 41);
    const int32_t hue = (120 + 360) << 16 | 100 << 8 | 50;
    DibPtr out = RunStage(image.get(), "StarburstFlash", {20, 15, 200, 100, hue, 1}, SeededRun(5));
    // Only the sixth argument differs, 1 against 777, and the two results must match.
    DibPtr other = RunStage(image.get(), "StarburstFlash", {20, 15, 200, 100, hue, 777}, SeededRun(5));
    // A plain colour word is taken as it stands.
    DibPtr plain = RunStage(image.get(), "StarburstFlash", {20, 15, 200, 100, 0x0000FF, 1}, SeededRun(5));
    ASSERT_NE(out, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(SameColours(out.get(), other.get(), 41, 41));
    int32_t coloured = 0;
    int32_t reddish = 0;
    for (int32_t y = 0; y < 41; ++y) {
        for (int32_t x = 0; x < 41; ++x) {
            coloured += !IsGrey(PixelAt(out.get(), x, y));
            const DibPixel p = PixelAt(plain.get(), x, y);
            reddish += p.red > p.green && p.red > p.blue;
        }
    }
    // At least one pixel has unequal channels.
    EXPECT_GT(coloured, 0);
    EXPECT_GT(reddish, 0);
}

TEST_F(FlareTest, UntwistedStreaksRunStraightOutFromTheCentre) {
    DibPtr image = MakeStageImage(61, 61);
    // Grey levels: white inside, black streak colour, no rainbow.
    auto spiral = [&](int32_t twist) {
        return RunStage(image.get(), "SpiralStreaks", {12, 1, twist, 0, 0, 0xFFFFFF, 0, 0}, SeededRun(11));
    };
    DibPtr straight = spiral(0);
    DibPtr twisted = spiral(100);
    ASSERT_NE(straight, nullptr);
    ASSERT_NE(twisted, nullptr);
    int32_t bent = 0;
    for (const auto& [dx, dy] : {std::pair{2, 1}, std::pair{-1, 3}, std::pair{-3, -2}, std::pair{1, -1},
                                 std::pair{0, 1}, std::pair{1, 0}}) {
        // Points 3 and 9 steps out along one direction from the centre lie on the same ray.
        const DibPixel near = PixelAt(straight.get(), 30 + 3 * dx, 30 + 3 * dy);
        const DibPixel far = PixelAt(straight.get(), 30 + 9 * dx, 30 + 9 * dy);
        ASSERT_TRUE(IsGrey(near));
        EXPECT_TRUE(SameColour(near, far)) << dx << "," << dy;
        // Counts directions where the twisted run differs between the near and far points; at
        // least one must differ.
        bent += !SameColour(PixelAt(twisted.get(), 30 + 3 * dx, 30 + 3 * dy),
                            PixelAt(twisted.get(), 30 + 9 * dx, 30 + 9 * dy));
    }
    EXPECT_GT(bent, 0);
}

TEST_F(FlareTest, PatternedStreaksAlternateAndTheLastStreakBlendsIntoTheFirst) {
    DibPtr image = MakeStageImage(101, 101);
    // Pattern 100: odd streaks 60..100 percent bright, even ones 0..39.
    DibPtr out = RunStage(image.get(), "SpiralStreaks", {8, 1, 0, 0, 0, 0xFFFFFF, 0, 100}, SeededRun(3));
    ASSERT_NE(out, nullptr);
    int32_t darkestOdd = 255;
    int32_t brightestEven = 0;
    for (int32_t j = 0; j < 8; ++j) {
        int32_t x;
        int32_t y;
        // A tenth of the way into streak j, on a circle of radius 40 about (50, 50).
        PointAt(50, 50, 40, (j + 0.1) / 8, &x, &y);
        const int32_t level = PixelAt(out.get(), x, y).red;
        if (j & 1) {
            darkestOdd = std::min(darkestOdd, level);
        } else {
            brightestEven = std::max(brightestEven, level);
        }
    }
    // At these points every odd streak is brighter than every even one.
    EXPECT_GT(darkestOdd, brightestEven);
    // Just right of the top (the end of the last streak) the level meets the
    // one just left of it (the start of the first), whatever the levels.
    for (int32_t seed = 1; seed <= 8; ++seed) {
        // Pattern 0, with eight seed bases.
        DibPtr plain = RunStage(image.get(), "SpiralStreaks", {8, 1, 0, 0, 0, 0xFFFFFF, 0, 0}, SeededRun(113 * seed));
        ASSERT_NE(plain, nullptr);
        // (49, 10) lies just left of the top, at the start of the first streak, and (51, 10) just
        // right, at the end of the last; the two may differ by at most 12 levels.
        const int32_t left = PixelAt(plain.get(), 49, 10).red;
        const int32_t right = PixelAt(plain.get(), 51, 10).red;
        EXPECT_LE(std::abs(left - right), 12) << seed << ": " << left << " " << right;
    }
}

TEST_F(FlareTest, DarkStreaksShowTheStreakColourOrTheInputPixel) {
    DibPtr image = MakeStageImage(23, 17);
    // A size this large keeps every streak at level 0.
    DibPtr out = RunStage(image.get(), "SpiralStreaks", {8, 100000, 50, 30, 50, 0xFFFFFF, -1, 0});
    // The word 0x204080 has red 0x80 in the low byte, so the expected pixel lists blue 0x20, green
    // 0x40 and red 0x80.
    DibPtr painted = RunStage(image.get(), "SpiralStreaks", {8, 100000, 50, 30, 50, 0xFFFFFF, 0x204080, 0});
    ASSERT_NE(out, nullptr);
    ASSERT_NE(painted, nullptr);
    // A streak colour of -1 leaves every pixel as the input.
    EXPECT_TRUE(SameColours(out.get(), image.get(), 23, 17));
    for (int32_t y = 0; y < 17; ++y) {
        for (int32_t x = 0; x < 23; ++x) {
            ASSERT_TRUE(SameColour(PixelAt(painted.get(), x, y), DibPixel{0x20, 0x40, 0x80, 0, 0, 0}));
        }
    }
}

TEST_F(FlareTest, NegativeSizeLeavesABrightRingAndDarkensTheMiddle) {
    DibPtr image = MakeStageImage(81, 81);
    DibPtr out = RunStage(image.get(), "SpiralStreaks", {8, -100, 0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0});
    ASSERT_NE(out, nullptr);
    // The ring peaks about half way to the nearer side (40 pixels).
    EXPECT_EQ(PixelAt(out.get(), 40, 40).red, 0);
    EXPECT_GT(PixelAt(out.get(), 60, 40).red, 200);
    EXPECT_LT(PixelAt(out.get(), 79, 40).red, PixelAt(out.get(), 60, 40).red);
}
