#pragma once
// Integer helpers the colour-adjustment steps share.

#include <cstdint>

// The triangle waves of the tone lists and the value wave: period 510,
// peak 255, the phase moved on by ten periods before the remainder.
constexpr int32_t kTriangleWavePeriod = 510;
constexpr int32_t kTriangleWavePhaseOffset = 5100;

// x mod m taken into 0..m-1 for any x and m > 0.
constexpr int32_t NonNegativeRemainder(int32_t x, int32_t m) {
    const int32_t r = x % m;
    return r < 0 ? r + m : r;
}
