/*
 * Each routine steps the random state with NextRandomSeed once per draw and returns the stepped
 * state, so chaining the routines gives one unbroken sequence of draws.
 */
#include "stages/generators/linear_noise_lines.h"

#include "engine/random_seed.h"
#include "stages/generators/generator_conventions.h"

namespace {

constexpr int32_t kWalkDraw = 10000;
// A multiple of 512 that keeps the folded level positive.
constexpr int32_t kFoldBias = 25600000;

}  // namespace

int32_t StartLinearWalk(int32_t state, int32_t amplitude, int32_t n, int32_t* levels) {
    const int32_t spread = 2 * amplitude + 1;
    state = NextRandomSeed(state);
    // With a non-negative state, state % 10000 scales to a start level of 0..255.
    int32_t level = state % kWalkDraw * 256 / kWalkDraw;
    for (int32_t i = 0; i < n; ++i) {
        state = NextRandomSeed(state);
        level += state % kWalkDraw * spread / kWalkDraw - amplitude;
        levels[i] = level;
    }
    return state;
}

int32_t DrawLinearOffsets(int32_t state, int32_t amplitude, int32_t n, int32_t* offsets) {
    const int32_t spread = 2 * amplitude + 1;
    for (int32_t k = 0; k < n; ++k) {
        state = NextRandomSeed(state);
        offsets[k] = spread * (state % kWalkDraw) / kWalkDraw - amplitude;
    }
    return state;
}

void WalkLinearLine(const int32_t* offsets, int32_t n, bool backward, int32_t* levels) {
    if (n <= 0) return;
    if (backward) {
        int32_t level = levels[n - 1];
        for (int32_t k = 0; k < n; ++k) {
            // Forward example: levels 10, 20 with offsets 4, 0 become (4+10+10)>>1 = 12, then
            // (0+20+12)>>1 = 16.
            level = (offsets[k] + levels[n - 1 - k] + level) >> 1;
            levels[n - 1 - k] = level;
        }
    } else {
        int32_t level = levels[0];
        for (int32_t k = 0; k < n; ++k) {
            level = (offsets[k] + levels[k] + level) >> 1;
            levels[k] = level;
        }
    }
}

void WriteLinearGreys(const int32_t* levels, int32_t n, DibPixel* line) {
    for (int32_t i = 0; i < n; ++i) {
        // The bias is a multiple of 512, so bit 256 flips every 256 levels and mirrors the grey:
        // level 300 gives 255 - 44 = 211, and level -10 gives 255 - 246 = 9.
        const int32_t folded = levels[i] + kFoldBias;
        const int32_t grey = folded & 255;
        WriteGrey(&line[i], (folded & 256) ? 255 - grey : grey);
    }
}
