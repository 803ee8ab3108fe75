/*
 * One-channel tone curves: two power-curve shapes share one helper, and two maps are linear
 * integer arithmetic. Results are truncated, not rounded.
 */
#include "imagelib/tone_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imagelib/numeric.h"

namespace {

constexpr double kPercent = 0.01;
constexpr double kHalfRange = 127.5;

// The power curve on x in 0..1 that both curve functions share.
double PowerCurve(double x, int32_t s) {
    if (s < 0) {
        // Negative s raises x to a power above 1. Positive s mirrors the curve: s = 100 gives 1 -
        // (1 - x)^2, so 0.5 becomes 0.75.
        return std::pow(x, (100 - s) * kPercent);
    }
    return 1.0 - std::pow(1.0 - x, (s + 100) * kPercent);
}

}  // namespace

int32_t ToneCurvePower(int32_t v, int32_t s) {
    if (s == 0) {
        return v;
    }
    return TruncToInt32(PowerCurve(v / 255.0, s) * 255.0);
}

int32_t ToneCurveS(int32_t v, int32_t s) {
    if (s == 0) {
        return v;
    }
    // The curve works on the distance from 127.5 scaled to 0..1, and the result goes back on v's
    // side. Distance 1 stays 1, so 0 and 255 stay fixed.
    const double y = PowerCurve(std::fabs(v - kHalfRange) / kHalfRange, s);
    return TruncToInt32(y * (v < 128 ? -kHalfRange : kHalfRange) + kHalfRange);
}

int32_t ToneBrightness(int32_t v, int32_t s) {
    if (s == 0) {
        return v;
    }
    if (s < 0) {
        return (100 + s) * v / 100;
    }
    return (255 * s + (100 - s) * v) / 100;
}

int32_t ToneContrast(int32_t v, int32_t s) {
    int64_t result;
    if (s < 0) {
        // Values below 128 flatten toward 127, the others toward 128.
        const int64_t t = std::min<int64_t>(-static_cast<int64_t>(s), 100);
        // v >> 7 is 0 below 128 and 1 from 128 up, which picks the target 127 or 128. For s = -50
        // and v = 0: 50 * 127 / 100 = 63.
        result = (t * ((v >> 7) + 127) + (100 - t) * v) / 100;
    } else {
        // Scales v - 127.5 by (s + 100) / 100 in doubled units to avoid halves. For s = 100 and v
        // = 200: (145 * 200 / 100 + 255) >> 1 = 272, clamped to 255.
        result = (((2 * static_cast<int64_t>(v) - 255) * (static_cast<int64_t>(s) + 100)) / 100 + 255) >> 1;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(result, 0, 255));
}
