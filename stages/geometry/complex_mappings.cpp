/*
 * Builds the constants of a Droste spiral and maps a point through it in log-polar form.
 */
#include "stages/geometry/complex_mappings.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.28318530718;
constexpr double kPi = 3.14159265359;

}  // namespace

DrosteSpiral MakeDrosteSpiral(double inner, double outer) {
    DrosteSpiral s{inner, outer, std::log(outer / inner), 0.0};
    const double alpha = std::atan(s.logRatio / kTwoPi);
    // The sine over the cosine of atan(L / 2π) is L / 2π itself: radii 10 and 100 give L ≈ 2.3026
    // and 0.3665.
    s.tanAlpha = std::sin(alpha) / std::cos(alpha);
    return s;
}

bool DrosteSpiralUsable(const DrosteSpiral& spiral) {
    return spiral.inner != 0 && std::isfinite(spiral.logRatio) && spiral.logRatio != 0;
}

ComplexPoint DrosteMap(const DrosteSpiral& spiral, double u, double v) {
    const double rho = std::log(std::hypot(u, v));
    const double phi = std::atan2(v, u) + kPi;
    // fmod keeps the sign of its first argument, so c lies in -|L|..|L| and the radius lies
    // between inner / e^|L| and inner * e^|L|.
    const double c = std::fmod(phi * spiral.tanAlpha + rho, spiral.logRatio);
    const double d = std::fmod(phi - rho * spiral.tanAlpha, kTwoPi);
    const double grow = std::exp(c);
    return ComplexPoint{grow * std::cos(d) * spiral.inner, grow * std::sin(d) * spiral.inner};
}
