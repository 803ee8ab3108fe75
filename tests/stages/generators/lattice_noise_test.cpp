/*
 * Tests the lattice noise code in two ways: the value-noise hash and the improved Perlin
 * permutation directly, and the ValueNoise and ImprovedPerlinNoise stages through the fixture.
 * ValueNoise output is checked pixel by pixel against ReferenceValueNoise, which rebuilds each
 * octave from ValueNoiseHash. Before that check, Offsets replays the engine's random steps to find
 * the x and y offsets a seed gives. Further tests pin how the seed, the seed base, the alpha
 * setting and the scale argument change the output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "stages/generators/lattice_noise.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class LatticeNoiseTest : public StageTest {
protected:
    // The offsets a seed gives on a width x height selection.
    void Offsets(int32_t seed, int32_t width, int32_t height, int32_t* xOff, int32_t* yOff) {
        // Setting randomState directly replays the seeding, so the two StepRandomSeed calls must
        // come in the stage's order, x first. Each draw modulo 10000 becomes a fraction of the
        // size: a draw of 25000 on width 37 gives 5000 * 37 / 10000 = 18.
        engine->randomState = seed;
        *xOff = engine->StepRandomSeed() % 10000 * width / 10000;
        *yOff = engine->StepRandomSeed() % 10000 * height / 10000;
    }
};

// Value noise straight from its definition, one octave after another.
int32_t ReferenceValueNoise(int32_t x, int32_t y, int32_t octaves, bool stretch) {
    // The starting value is the hash of the point itself, before any octave is blended in. 57 is
    // the row stride that folds x and y into one index.
    int32_t value = ValueNoiseHash(x + 57 * y);
    // Shifts run from 9 down to 11 - octaves. One octave therefore blends nothing, two octaves
    // blend only g = 9, and ten octaves run g from 9 down to 1.
    for (int32_t g = 9; g >= 11 - octaves; --g) {
        // Shifting left by g and then right by 10 scales the coordinates by 2^(g - 10). A lattice
        // cell is then 2^(10 - g) pixels wide, and fx and fy are the 10-bit fractions inside it;
        // at g = 9 a cell spans two pixels.
        const int32_t px = x << g;
        const int32_t py = y << g;
        const int32_t n = (px >> 10) + 57 * (py >> 10);
        const int32_t fx = px & 1023;
        const int32_t fy = py & 1023;
        // Bilinear blend of the four corner hashes. The weights total 1024 * 1024, so shifting
        // right by 20 returns the result to the hash's scale.
        const int32_t b = (fy * (ValueNoiseHash(n + 57) * (1024 - fx) + ValueNoiseHash(n + 58) * fx) +
                           (1024 - fy) * (ValueNoiseHash(n) * (1024 - fx) + ValueNoiseHash(n + 1) * fx)) >>
                          20;
        // Each octave keeps 160/256 of the running value and adds 96/256 of the new blend. For
        // value 100 and b = 200 this gives (16000 + 19200) >> 8 = 137.
        value = (160 * value + 96 * b) >> 8;
    }
    if (stretch) {
        // Stretch clamps the value into [m, 255 - m] and rescales it to 0..255, with m indexed by
        // the octave count, which must be 1..10. At three octaves m = 32, so 100 becomes (100 -
        // 32) * 255 / 191 = 90.
        const int32_t margins[10] = {0, 16, 32, 48, 54, 60, 64, 68, 70, 72};
        const int32_t m = margins[octaves - 1];
        value = (std::clamp(value, m, 255 - m) - m) * 255 / (255 - 2 * m);
    }
    return value;
}

}  // namespace

// The entry for -1 checks that a negative index hashes under 32-bit wraparound.
TEST(LatticeNoise, HashAnchorsWrapIn32Bits) {
    struct Case { int32_t n, hash; } const cases[] = {{0, 8}, {1, 43}, {57, 92}, {-1, 160}};
    for (const Case& c : cases) EXPECT_EQ(ValueNoiseHash(c.n), c.hash) << c.n;
}

// Placing the 256 bytes in a set and getting 256 distinct entries proves the table is a
// permutation of 0..255. The first three and last two entries are pinned.
TEST(LatticeNoise, PerlinPermutationIsTheReferenceOne) {
    const uint8_t* p = ImprovedPerlinPermutation();
    EXPECT_EQ(std::set<int32_t>(p, p + 256).size(), 256u);
    EXPECT_EQ(p[0], 151);
    EXPECT_EQ(p[1], 160);
    EXPECT_EQ(p[2], 137);
    EXPECT_EQ(p[254], 156);
    EXPECT_EQ(p[255], 180);
}

// With one octave there is no blend. On a 1 x 1 picture any draw scales to offset 0, so the pixel
// is the hash of index 0, which the hash test pins at 8.
TEST_F(LatticeNoiseTest, OnePixelWithOneOctaveIsTheHashOfTheOrigin) {
    DibPtr image = MakeStageImage(1, 1);
    DibPtr result = RunStage(image.get(), "ValueNoise", {1, 0, 0});
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 0, 0), DibPixel{8, 8, 8, 0, 0, 0}));
}

TEST_F(LatticeNoiseTest, ValueNoiseFollowsItsDefinitionAlongRowsAndColumns) {
    DibPtr image = MakeStageImage(37, 23);
    // The reference column shows how out-of-range octave counts behave: 0 and -4 act as 1, and 11
    // acts as 10. Some cases run columns first, which must not change any value.
    struct Case { int32_t octaves, seed, stretch, reference; bool columns; } const cases[] = {
        {6, 4321, 0, 6, false}, {6, 4321, 0, 6, true}, {10, 77, 1, 10, false}, {3, 5, 1, 3, true},
        {0, 9, 0, 1, false},    {11, 9, 1, 10, false}, {-4, 9, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.octaves) + (c.columns ? " columns" : " rows"));
        StageRunSettings settings;
        settings.columnsFirst = c.columns;
        settings.seedBase = 555;  // replaced by the seed argument
        DibPtr result = RunStage(image.get(), "ValueNoise", {c.octaves, c.seed, c.stretch}, settings);
        ASSERT_NE(result, nullptr);
        int32_t xOff = 0, yOff = 0;
        // Offsets replays the seed argument rather than the seed base, which is what the 555 base
        // is there to check.
        Offsets(c.seed, 37, 23, &xOff, &yOff);
        for (int32_t y = 0; y < 23; ++y) {
            for (int32_t x = 0; x < 37; ++x) {
                const int32_t v = ReferenceValueNoise(x + xOff, y + yOff, c.reference, c.stretch != 0);
                const DibPixel p = PixelAt(result.get(), x, y);
                ASSERT_TRUE(SameColour(p, DibPixel{static_cast<uint8_t>(v), static_cast<uint8_t>(v),
                                                   static_cast<uint8_t>(v), 0, 0, 0}))
                    << x << "," << y;
            }
        }
    }
}

// Seed 0 defers to the seed base, so equal bases give equal pictures and different bases give
// different ones. Seed 42 gives the same picture whatever the base.
TEST_F(LatticeNoiseTest, SeedZeroFollowsTheSeedBaseAndASeedReplacesIt) {
    DibPtr image = MakeStageImage(64, 8);
    auto run = [&](int32_t seed, int32_t seedBase) {
        StageRunSettings settings;
        settings.seedBase = seedBase;
        return RunStage(image.get(), "ValueNoise", {6, seed, 0}, settings);
    };
    DibPtr a = run(0, 113), b = run(0, 113), c = run(0, 226), d = run(42, 113), e = run(42, 226);
    EXPECT_TRUE(SameBlock(a.get(), b.get()));
    EXPECT_FALSE(SameBlock(a.get(), c.get()));
    EXPECT_TRUE(SameBlock(d.get(), e.get()));
    // With seed 0 the first line's state is the seed base itself.
    int32_t xOff = 0, yOff = 0;
    // With seed 0, the offsets come from base 226, so the reference must reproduce pixel (5, 3) of
    // run c.
    Offsets(226, 64, 8, &xOff, &yOff);
    EXPECT_EQ(PixelAt(c.get(), 5, 3).red, ReferenceValueNoise(5 + xOff, 3 + yOff, 6, false));
}

// Each noise is run with alpha wanted and without. With alpha wanted, the alpha bytes must match
// OutputLinePattern, the fixture's fill of the output line. Without it, they keep the source
// alpha. In both runs the colour bytes must agree.
TEST_F(LatticeNoiseTest, NoisesWriteOnlyTheColourBytesOfTheLine) {
    DibPtr image = MakeStageImage(9, 4, 32);
    for (const char* stage : {"ValueNoise", "ImprovedPerlinNoise"}) {
        StageRunSettings settings;
        settings.alphaWanted = true;
        DibPtr stale = RunStage(image.get(), stage, {4, 3}, settings);
        DibPtr kept = RunStage(image.get(), stage, {4, 3});
        ASSERT_NE(stale, nullptr);
        ASSERT_NE(kept, nullptr);
        for (int32_t y = 0; y < 4; ++y) {
            for (int32_t x = 0; x < 9; ++x) {
                EXPECT_EQ(PixelAt(stale.get(), x, y).alpha, OutputLinePattern(x).alpha) << stage;
                EXPECT_EQ(PixelAt(kept.get(), x, y).alpha, PixelAt(image.get(), x, y).alpha) << stage;
                EXPECT_TRUE(SameColour(PixelAt(stale.get(), x, y), PixelAt(kept.get(), x, y))) << stage;
            }
        }
    }
}

// With scale 1, every pixel is a lattice point where the gradient noise is zero, so all 31 x 17
// pixels must read green 0.
TEST_F(LatticeNoiseTest, PerlinNoiseIsBlackOnTheLattice) {
    DibPtr image = MakeStageImage(31, 17);
    // Scale 1 puts every pixel on a lattice point; scales below 1 count as 1.
    for (const int32_t scale : {1, 0, -7}) {
        DibPtr result = RunStage(image.get(), "ImprovedPerlinNoise", {scale, 11});
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 17; ++y)
            for (int32_t x = 0; x < 31; ++x) ASSERT_EQ(PixelAt(result.get(), x, y).green, 0) << scale;
    }
    // Scale 4: black on every fourth row and column only, grey between.
    DibPtr result = RunStage(image.get(), "ImprovedPerlinNoise", {4, 11});
    int32_t between = 0;
    for (int32_t y = 0; y < 17; ++y) {
        for (int32_t x = 0; x < 31; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            EXPECT_TRUE(p.blue == p.green && p.green == p.red);
            if (x % 4 == 0 && y % 4 == 0) {
                EXPECT_EQ(p.red, 0) << x << "," << y;
            }
            if (x % 4 == 2 && y % 4 == 2) between += p.red != 0;
        }
    }
    EXPECT_GT(between, 10);
}

// The table is doubled to 512 entries because improved Perlin noise indexes p past 255. Stepping x
// by 0.01 across six cells, the value must stay within [-1, 1] and never jump by 0.05 or more.
TEST(LatticeNoise, PerlinValuesAreSmoothAndBounded) {
    int32_t p[512];
    for (int32_t i = 0; i < 512; ++i) p[i] = ImprovedPerlinPermutation()[i & 255];
    double previous = ImprovedPerlinAt(p, 3.0, 5.5);
    for (double x = 3.01; x < 9.0; x += 0.01) {
        const double v = ImprovedPerlinAt(p, x, 5.5);
        EXPECT_LE(std::abs(v), 1.0);
        EXPECT_LT(std::abs(v - previous), 0.05) << x;
        previous = v;
    }
    // The lattice wraps every 256 cells.
    EXPECT_DOUBLE_EQ(ImprovedPerlinAt(p, 1.25, 2.75), ImprovedPerlinAt(p, 257.25, 514.75));
}
