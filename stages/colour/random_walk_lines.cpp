#include "stages/colour/random_walk_lines.h"

#include <algorithm>
#include <cstring>

// The lines run in 16-bit lanes: draws lie in 0 .. 2^15 - 1, walk values in
// 0..255, moved values (when they fold once) within -511..511 and sums of
// nine values below 2^12, so the compiler's vector code takes eight at once.

namespace {

constexpr int32_t kDrawBits = 15;
constexpr int32_t kLanes = 8;

// Eight generator lanes side by side, in the compiler's generic vectors
// (whatever the target's vector unit, or plain registers).
using Lanes = uint32_t __attribute__((vector_size(4 * kLanes)));
using Draws = uint16_t __attribute__((vector_size(2 * kLanes)));

}  // namespace

int32_t FoldWalk(int32_t value) {
    // Two reflections above 511 take 511 off, so the fold is taken in one
    // step, in 64 bits: -INT_MIN is no int32_t.
    int64_t v = value < 0 ? -int64_t{value} : int64_t{value};
    if (v > 511) v = (v - 1) % 511 + 1;
    if (v > 255) v = 511 - v;
    return static_cast<int32_t>(v);
}

WalkLines MakeWalkLines(int32_t length, int32_t step, const int32_t widths[3]) {
    WalkLines lines{};
    lines.step = step;
    lines.foldsOnce = true;
    for (int32_t c = 0; c < 3; ++c) {
        const int32_t w = widths[c];
        lines.widths[c] = w;
        // With 2^(l-1) < w <= 2^l and m = 2^(15+l) / w + 1, (x * m) >> (15 + l)
        // is x / w for every x below 2^15; m < 2^16 once w >= 2.
        int32_t l = 0;
        while (l < 31 && (int64_t{1} << l) < w) ++l;
        const int64_t m = (int64_t{1} << (kDrawBits + l)) / std::max(w, 1) + 1;
        lines.fast[c] = w >= 2 && w <= (1 << kDrawBits) && m <= 0xFFFF;
        lines.multipliers[c] = lines.fast[c] ? static_cast<uint16_t>(m) : 0;
        lines.shifts[c] = lines.fast[c] ? l - 1 : 0;
        const int64_t widest = std::min<int64_t>(std::max(w, 1), int64_t{1} << kDrawBits);
        const int64_t lowest = -int64_t{step};
        const int64_t highest = 255 + (widest - 1) - int64_t{step};
        lines.foldsOnce = lines.foldsOnce && lowest >= -511 && highest <= 511;
    }
    for (int32_t c = 0; c < 3; ++c) {
        for (int32_t k = 0; k < kLanes; ++k) lines.laneStarts[c][k] = CrtRandom::CrtSkip::Of(3 * k + c + 1);
    }
    lines.laneStep = CrtRandom::CrtSkip::Of(3 * kLanes);
    lines.lineSkip = CrtRandom::CrtSkip::Of(3 * static_cast<uint64_t>(std::max(length, 0)));
    return lines;
}

namespace {

// Channel c's draws of the line from state `start`, eight at a time.
void DrawChannel(const WalkLines& lines, uint32_t start, int32_t c, int32_t n, uint16_t* __restrict draws) {
    Lanes lane;
    for (int32_t k = 0; k < kLanes; ++k) lane[k] = lines.laneStarts[c][k].Apply(start);
    int32_t j = 0;
    for (; j + kLanes <= n; j += kLanes) {
        const Draws x = __builtin_convertvector((lane >> 16) & 0x7FFFu, Draws);
        std::memcpy(draws + j, &x, sizeof(x));
        lane = lane * lines.laneStep.multiplier + lines.laneStep.increment;
    }
    for (int32_t k = 0; j + k < n; ++k) draws[j + k] = static_cast<uint16_t>((lane[k] >> 16) & 0x7FFFu);
}

// Moves the values by the draws reduced modulo the width, less the step.
void MoveChannel(const WalkLines& lines, int32_t c, int32_t n, const uint16_t* __restrict draws,
                 int16_t* __restrict values) {
    const int32_t step = lines.step;
    if (lines.fast[c] && lines.foldsOnce) {
        const uint16_t m = lines.multipliers[c];
        const int32_t shift = lines.shifts[c];
        const uint16_t w = static_cast<uint16_t>(lines.widths[c]);
        const int16_t step16 = static_cast<int16_t>(step);
        for (int32_t j = 0; j < n; ++j) {
            const uint16_t x = draws[j];
            const uint16_t q = static_cast<uint16_t>(((static_cast<uint32_t>(x) * m) >> 16) >> shift);
            const int16_t moved = static_cast<int16_t>(values[j] + static_cast<int16_t>(x - q * w) - step16);
            const int16_t a = moved < 0 ? static_cast<int16_t>(-moved) : moved;
            values[j] = std::min(a, static_cast<int16_t>(511 - a));
        }
        return;
    }
    const int32_t w = std::max(lines.widths[c], 1);
    for (int32_t j = 0; j < n; ++j) values[j] = static_cast<int16_t>(FoldWalk(values[j] + draws[j] % w - step));
}

// The mean of the values within 4 positions of each, the line's ends
// counting only the positions they have. Every value lies in 0..255.
void MeanOfNine(const int16_t* __restrict values, int32_t n, int16_t* __restrict next) {
    const auto edge = [&](int32_t j) {
        const int32_t from = std::max(j - 4, 0);
        const int32_t to = std::min(j + 4, n - 1);
        int32_t sum = 0;
        for (int32_t k = from; k <= to; ++k) sum += values[k];
        next[j] = static_cast<int16_t>(sum / (to - from + 1));
    };
    const int32_t inner = std::max(std::min(4, n), 0);
    for (int32_t j = 0; j < inner; ++j) edge(j);
    for (int32_t j = 4; j < n - 4; ++j) {
        const auto sum = static_cast<uint16_t>(values[j - 4] + values[j - 3] + values[j - 2] + values[j - 1] +
                                               values[j] + values[j + 1] + values[j + 2] + values[j + 3] +
                                               values[j + 4]);
        // (s * 7282) >> 16 is s / 9 for every s below 2^15.
        next[j] = static_cast<int16_t>((static_cast<uint32_t>(sum) * 7282u) >> 16);
    }
    for (int32_t j = std::max(n - 4, inner); j < n; ++j) edge(j);
}

}  // namespace

void StepWalkChannel(const WalkLines& lines, uint32_t start, int32_t c, int32_t count, int16_t* values,
                     int16_t* next, uint16_t* draws) {
    if (count <= 0) return;
    DrawChannel(lines, start, c, count, draws);
    MoveChannel(lines, c, count, draws, values);
    MeanOfNine(values, count, next);
}
