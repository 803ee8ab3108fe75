#pragma once
// Periodic shapes that position-based steps share.

#include <cmath>

#include "imagelib/numeric.h"

// 3/2 pi and 1/(2 pi) as the polar angles use them.
constexpr double kThreeHalvesPi = 4.7123889803850005;
constexpr double kInverseTwoPi = 0.15915494309188485;
constexpr double kTurnsOffset = 1000000.0;
constexpr double kDegreesToRadians = 0.01745329251994;

// u minus its integer part, truncated toward zero.
inline double FractionOf(double u) { return u - TruncToInt32(u); }

// A smooth triangle between 0 and 2 of period 1, for u in 0..1.
inline double SmoothWave(double u) {
    if (u < 0.25) return (4 * u) * (4 * u);
    if (u < 0.5) return 2 - (2 - 4 * u) * (2 - 4 * u);
    if (u < 0.75) return 2 - (4 * u - 2) * (4 * u - 2);
    return (4 - 4 * u) * (4 - 4 * u);
}

// The polar angle of (dx, dy) in turns before the fraction is taken, with
// y growing downward: 0 at the top, 0.25 at the left.
inline double PolarTurnsUnwrapped(double dx, double dy) {
    return (kThreeHalvesPi - std::atan2(dy, dx)) * kInverseTwoPi + kTurnsOffset;
}
