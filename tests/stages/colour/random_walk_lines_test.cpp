#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imagelib/numeric.h"
#include "stages/colour/random_walk_lines.h"

namespace {

// The walk's line as one loop drew it: the three channels' draws taken in
// turn at each position, then each channel's mean kept as a running sum.
void ReferenceWalkLine(CrtRandom& random, int32_t n, int32_t step, const int32_t widths[3],
                       std::vector<int32_t>* values, std::vector<int32_t>* next) {
    for (int32_t j = 0; j < n; ++j) {
        for (int32_t c = 0; c < 3; ++c) {
            int32_t& v = values[c][static_cast<size_t>(j)];
            v = FoldWalk(v + random.Next() % widths[c] - step);
        }
    }
    for (int32_t c = 0; c < 3; ++c) {
        const int32_t* in = values[c].data();
        int32_t* out = next[c].data();
        int32_t sum = 0;
        for (int32_t j = 0; j < std::min(4, n); ++j) sum += in[j];
        for (int32_t j = 0; j < n; ++j) {
            if (j + 4 < n) sum += in[j + 4];
            if (j - 5 >= 0) sum -= in[j - 5];
            const int32_t count = std::min(j + 4, n - 1) - std::max(j - 4, 0) + 1;
            out[j] = sum / count;
        }
    }
}

}  // namespace

// Every line length about the eight lanes and the line's ends, widths about
// the quotient's multiplier ranges (1, powers of two, 2^15 and beyond) and
// steps that fold once, many times or at the ends of the int32_t range:
// lines walked one after another give the reference loop's values, means
// and generator state.
TEST(RandomWalkLines, LinesWalkAsTheReferenceLoop) {
    struct Case {
        int32_t length;
        int32_t step;
        int32_t widths[3];
        int32_t lines;
    } const cases[] = {
        {4000, 24, {49, 50, 51}, 4},        {3, 80, {161, 163, 165}, 9},   {1, 80, {161, 1, 2}, 5},
        {8, 0, {1, 2, 3}, 7},               {9, 128, {257, 260, 263}, 6},  {17, 255, {511, 512, 513}, 5},
        {23, 256, {513, 514, 515}, 5},      {40, 1000, {2000, 2100, 2200}, 5},
        {33, -50, {1, 1, 1}, 5},            {64, 16384, {32767, 32768, 32769}, 4},
        {50, 7, {4095, 4096, 4097}, 4},     {31, INT32_MIN, {1, 1, 1}, 3}, {31, INT32_MAX, {1, 1, 1}, 3},
        {29, -2147483647, {2147483647, 1073741825, 65535}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "length " << c.length << ", step " << c.step << ", widths "
                                          << c.widths[0] << " " << c.widths[1] << " " << c.widths[2]);
        const int32_t n = c.length;
        std::vector<int32_t> values[3];
        std::vector<int32_t> next[3];
        std::vector<int16_t> walk[2][3];
        CrtRandom start(static_cast<uint32_t>(n * 7919 + c.step));
        for (int32_t ch = 0; ch < 3; ++ch) {
            values[ch].resize(static_cast<size_t>(n));
            next[ch].resize(static_cast<size_t>(n));
            walk[0][ch].resize(static_cast<size_t>(n));
            walk[1][ch].resize(static_cast<size_t>(n));
            for (int32_t j = 0; j < n; ++j) {
                values[ch][static_cast<size_t>(j)] = start.Next() & 255;
                walk[0][ch][static_cast<size_t>(j)] = static_cast<int16_t>(values[ch][static_cast<size_t>(j)]);
            }
        }
        const WalkLines lines = MakeWalkLines(n, c.step, c.widths);
        std::vector<uint16_t> draws(static_cast<size_t>(n));
        CrtRandom reference(0xC0FFEEu);
        uint32_t state = reference.State();
        for (int32_t line = 0; line < c.lines; ++line) {
            ReferenceWalkLine(reference, n, c.step, c.widths, values, next);
            const int32_t p = line & 1;
            for (int32_t ch = 0; ch < 3; ++ch) {
                StepWalkChannel(lines, state, ch, n, walk[p][ch].data(), walk[1 - p][ch].data(), draws.data());
                for (int32_t j = 0; j < n; ++j) {
                    ASSERT_EQ(walk[p][ch][static_cast<size_t>(j)], values[ch][static_cast<size_t>(j)])
                        << "moved, line " << line << " channel " << ch << " at " << j;
                    ASSERT_EQ(walk[1 - p][ch][static_cast<size_t>(j)], next[ch][static_cast<size_t>(j)])
                        << "mean, line " << line << " channel " << ch << " at " << j;
                }
                values[ch] = next[ch];
            }
            state = lines.lineSkip.Apply(state);
            ASSERT_EQ(state, reference.State()) << "line " << line;
        }
    }
}
