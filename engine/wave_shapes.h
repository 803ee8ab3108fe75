#pragma once
// Periodic shapes and small level helpers that the stage families share:
// the smooth wave, the polar angle in turns, the mirror fold, the screen
// combination, the channel fold and constant integer powers.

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

// The polar angle of (dx, dy) in turns 0..1: 0 at the top, 0.25 at the left.
inline double PolarTurnsOf(double dx, double dy) { return FractionOf(PolarTurnsUnwrapped(dx, dy)); }

// A normalised coordinate folded into 0..1, mirrored on every odd period.
inline double MirrorFoldUnit(double q) {
    const double t = q + 10000.0;
    const int32_t n = TruncToInt32(t);
    const double f = t - n;
    return (n & 1) ? 1.0 - f : f;
}

// Screen combination of two levels 0..255.
constexpr int32_t ScreenLevels(int32_t p, int32_t q) { return 255 - (255 - p) * (255 - q) / 255; }

// A jittered channel reflected back into 0..255: 256 gives 255, -1 gives 0.
constexpr int32_t FoldChannel(int32_t value) { return (value & 0x100) ? (~value & 0xFF) : (value & 0xFF); }

// x raised to a constant whole exponent by squaring and multiplying, so that
// N^4, N^64 and the like cost a few products instead of a pow call.
constexpr double PowerOf(double x, int32_t exponent) {
    double result = 1.0;
    double base = x;
    for (int32_t e = exponent; e > 0; e >>= 1) {
        if (e & 1) result *= base;
        base *= base;
    }
    return result;
}
