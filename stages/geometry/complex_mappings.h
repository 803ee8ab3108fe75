#pragma once
// The complex-plane maps of the fractal trace and the Droste spiral, as
// plain functions of doubles.

#include <cstdint>

struct ComplexPoint {
    double x;
    double y;
};

// z = c, then depth times z = z * z + c, with no escape test; c itself for
// a depth below 1. Inline: the fractal trace calls it for every pixel.
inline ComplexPoint MandelbrotIterate(int32_t depth, ComplexPoint c) {
    ComplexPoint z = c;
    for (int32_t i = 0; i < depth; ++i) z = ComplexPoint{z.x * z.x - z.y * z.y + c.x, 2 * z.x * z.y + c.y};
    return z;
}

// The constants of one Droste spiral: the inner and outer radius in pixels,
// the log of their ratio and the tangent of the spiral angle.
struct DrosteSpiral {
    double inner;         // r1
    double outer;         // r2
    double logRatio;      // L = ln(r2 / r1)
    double tanAlpha;
};

// The spiral of an inner and outer radius in pixels.
DrosteSpiral MakeDrosteSpiral(double inner, double outer);

// True when the spiral maps points to finite positions: an inner radius
// that is not 0 and two radii of one sign that differ.
bool DrosteSpiralUsable(const DrosteSpiral& spiral);

// The sample offset (P, Q) of the point (u, v), y pointing up, relative to
// the effect centre; not finite at (0, 0).
ComplexPoint DrosteMap(const DrosteSpiral& spiral, double u, double v);
