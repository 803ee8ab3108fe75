/*
 * Checks the split linear-noise line functions against one reference loop that draws, walks and
 * folds each position in a single pass. For every case, StartLinearWalk must build the first
 * line's levels and return the same random state as a running-sum reference. Five more lines then
 * go through DrawLinearOffsets, WalkLinearLine and WriteLinearGreys in that order. After each
 * line, the levels, the returned state and the grey bytes must all equal the reference.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/random_seed.h"
#include "stages/generators/linear_noise_lines.h"

namespace {

// Each random state is taken modulo this and divided by it again, which scales the spread by a
// fraction below one.
constexpr int32_t kWalkDraw = 10000;
// This is 50000 * 512, so adding it leaves bits 0..8 of the level unchanged; those are the only
// bits the fold reads.
constexpr int32_t kFoldBias = 25600000;

struct ReferenceLine {
    int32_t state;
    // Advances the state and returns the new value, so each call uses up exactly one random step.
    int32_t Step() { return state = NextRandomSeed(state); }
};

// The walk as one loop drew, walked and folded it, position by position.
void ReferenceWalk(ReferenceLine& random, int32_t amplitude, bool backward, std::vector<int32_t>& previous,
                   std::vector<uint8_t>& greys) {
    const int32_t n = static_cast<int32_t>(previous.size());
    const int32_t spread = 2 * amplitude + 1;
    const int32_t start = backward ? n - 1 : 0;
    const int32_t step = backward ? -1 : 1;
    // The running level starts at the previous line's level at the first position visited, which
    // is the last position when walking backward.
    int32_t level = previous[static_cast<size_t>(start)];
    for (int32_t k = 0, i = start; k < n; ++k, i += step) {
        // Each level is the arithmetic half of the scaled draw, the previous line's level and the
        // running level; spread 301 with draw 5000 gives 150 - 150 = 0, so the level becomes
        // (previous + level) >> 1.
        level = (spread * (random.Step() % kWalkDraw) / kWalkDraw + previous[static_cast<size_t>(i)] + level -
                 amplitude) >> 1;
        // The new level replaces the old one, so the next line walks from this line.
        previous[static_cast<size_t>(i)] = level;
        const int32_t folded = level + kFoldBias;
        const int32_t grey = folded & 255;
        // Bit 8 picks the low byte or its mirror, giving a triangle wave: level 300 has low byte
        // 44 with bit 8 set, so its grey is 211.
        greys[static_cast<size_t>(i)] = static_cast<uint8_t>((folded & 256) ? 255 - grey : grey);
    }
}

}  // namespace

// Lines walked forward, backward and alternately, from the first line's
// walk, with amplitudes whose spread wraps the int32_t range too: the levels,
// greys and random states of the reference loop.
TEST(LinearNoiseLines, LinesWalkAsTheReferenceLoop) {
    struct Case {
        int32_t length;
        int32_t amplitude;
        int32_t direction;   // 0 alternate, 1 forward, 2 backward
    } const cases[] = {
        {4000, 150, 0}, {1, 30, 0}, {2, 30, 2}, {7, 0, 1}, {33, 150, 2}, {64, 255, 1},
        {17, -40, 0},   {9, 1 << 20, 0}, {12, 2147483647, 1}, {12, INT32_MIN, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "length " << c.length << ", amplitude " << c.amplitude << ", direction "
                                          << c.direction);
        const int32_t n = c.length;
        // Each length gets its own seed, so cases do not share a random sequence.
        const int32_t seed = 339 + n;
        ReferenceLine reference{seed};
        std::vector<int32_t> previous(static_cast<size_t>(n));
        const int32_t spread = 2 * c.amplitude + 1;
        // The first draw sets the starting level in 0..255 before any step is added.
        int32_t level = reference.Step() % kWalkDraw * 256 / kWalkDraw;
        for (int32_t i = 0; i < n; ++i) {
            level += reference.Step() % kWalkDraw * spread / kWalkDraw - c.amplitude;
            previous[static_cast<size_t>(i)] = level;
        }
        std::vector<int32_t> levels(static_cast<size_t>(n));
        std::vector<int32_t> offsets(static_cast<size_t>(n));
        int32_t state = StartLinearWalk(seed, c.amplitude, n, levels.data());
        ASSERT_EQ(levels, previous);
        ASSERT_EQ(state, reference.state);
        std::vector<uint8_t> greys(static_cast<size_t>(n));
        // Filling the line with bytes 1..6 shows which bytes WriteLinearGreys leaves alone; alpha
        // must still be 4.
        std::vector<DibPixel> line(static_cast<size_t>(n), DibPixel{1, 2, 3, 4, 5, 6});
        for (int32_t k = 0; k < 5; ++k) {
            const bool backward = c.direction == 2 || (c.direction == 0 && (k & 1) != 0);
            // Lines after the first start from a random state of their own.
            if (k > 0) reference.state = state = seed * 7 + k;
            ReferenceWalk(reference, c.amplitude, backward, previous, greys);
            state = DrawLinearOffsets(state, c.amplitude, n, offsets.data());
            WalkLinearLine(offsets.data(), n, backward, levels.data());
            WriteLinearGreys(levels.data(), n, line.data());
            ASSERT_EQ(levels, previous) << "line " << k;
            ASSERT_EQ(state, reference.state) << "line " << k;
            for (int32_t i = 0; i < n; ++i) {
                const DibPixel& p = line[static_cast<size_t>(i)];
                ASSERT_EQ(p.red, greys[static_cast<size_t>(i)]) << "line " << k << " at " << i;
                ASSERT_TRUE(p.green == p.red && p.blue == p.red && p.alpha == 4) << "line " << k << " at " << i;
            }
        }
    }
}
