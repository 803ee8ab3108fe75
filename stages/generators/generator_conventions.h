#pragma once
// What the generator stages share: the three forms that turn an angle
// argument into a rotation, rotated offsets, directions from the centre,
// sectors of a turn, hue codes, the integer blends, the double S-curve and
// the ways a generator writes its output pixel.

#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

// Angle argument a (whole degrees) to a rotation in degrees, in the three
// forms the stages name; all three agree for every a from -36000 upward
// up to a multiple of 360.
constexpr int32_t AngleFrom36000Minus(int32_t a) { return (36000 - a) % 360; }
constexpr int32_t AngleFrom360000Minus(int32_t a) { return (360000 - a) % 360; }
constexpr int32_t AngleFromPlus36000(int32_t a) { return (a + 36000) % 360; }

// Sine and cosine of a rotation in whole degrees.
struct Rotation {
    double sine;
    double cosine;
};
inline Rotation RotationOf(int32_t degrees) {
    const double theta = degrees * kGeometryDegreesToRadians;
    return {std::sin(theta), std::cos(theta)};
}

// Offsets turned into the shape's frame: u along its long axis, v across.
struct ShapeOffsets {
    double u;
    double v;
};
inline ShapeOffsets RotateOffsets(const Rotation& r, double dx, double dy) {
    return {r.cosine * dy + r.sine * dx, r.cosine * dx - r.sine * dy};
}

// The unit direction at angle phi (radians) from the centre: 0 up, 90
// degrees right (y grows downward).
struct Direction {
    double x;
    double y;
};
inline Direction DirectionAt(double phi) { return {std::sin(phi), -std::cos(phi)}; }

// A turn T split into n sectors: the two table entries to interpolate
// between and the fraction toward the second.
struct SectorPosition {
    int32_t first;
    int32_t second;
    double fraction;
};
inline SectorPosition SectorOf(double turn, int32_t n) {
    if (n < 1) return {0, 0, 0.0};
    const double t = n * turn;
    const int32_t k = TruncToInt32(t);
    return {((k % n) + n) % n, (((k + 1) % n) + n) % n, t - k};
}

// Colour specification word of a hue the generator builds itself; hue -1
// gives no hue code (a high word of 359), which decodes to grey 128.
constexpr int32_t kNeutralLightness = 50;
constexpr int32_t HueCode(int32_t hue, int32_t saturation, int32_t lightness) {
    return static_cast<int32_t>((static_cast<uint32_t>(360 + hue) << 16) | (static_cast<uint32_t>(saturation) << 8) |
                                static_cast<uint32_t>(lightness));
}

// x reflected into 0..255 at 0 and 255, for any x: bit 8 set complements
// the low byte (-1 gives 0, 256 gives 255, 512 gives 0).
constexpr int32_t FoldIntoByte(int32_t x) {
    const int32_t low = x & 255;
    return (x & 256) != 0 ? 255 - low : low;
}

// x limited to a channel byte.
constexpr uint8_t ClampByte(int32_t x) { return static_cast<uint8_t>(x < 0 ? 0 : x > 255 ? 255 : x); }

// m mod n in 0..n-1 for n > 0, for negative m as well.
constexpr int32_t NonNegativeMod(int64_t m, int32_t n) {
    const int64_t r = m % n;
    return static_cast<int32_t>(r < 0 ? r + n : r);
}

// Integer blends of channels 0..255 (divisions truncate).
constexpr int32_t ScreenBlend(int32_t a, int32_t b) { return 255 - (255 - a) * (255 - b) / 255; }
constexpr int32_t OverlayBlend(int32_t top, int32_t base) {
    return top > 127 ? 255 - 2 * (255 - base) * (255 - top) / 255 : 2 * top * base / 255;
}
constexpr int32_t MixPercent(int32_t base, int32_t colour, int32_t percent) {
    return (base * (100 - percent) + colour * percent) / 100;
}
constexpr int32_t Mix256(int32_t base, int32_t colour, int32_t weight) {
    return (colour * weight + base * (256 - weight)) >> 8;
}
// A value passed twice through the engine's S-curve.
inline int32_t DoubleSCurve(const CFilterEngine& engine, int32_t value) {
    return engine.curveTable[kCurveS][engine.curveTable[kCurveS][value & 0xFF]];
}

// Outputs: grey writes blue, green and red and leaves the other bytes as
// the line held them; background is the engine's background pixel whole.
inline void WriteGrey(DibPixel* pixel, int32_t grey) {
    pixel->blue = pixel->green = pixel->red = static_cast<uint8_t>(grey);
}
inline void WriteColour(DibPixel* pixel, const DibPixel& colour) {
    pixel->blue = colour.blue;
    pixel->green = colour.green;
    pixel->red = colour.red;
}
inline void WriteBackground(const CFilterEngine& engine, DibPixel* pixel) { *pixel = engine.backgroundPixel; }

// 1 / value, or 0 when value is not positive: a zero radius, half side,
// span or aspect gives no position instead of an infinite one, and the
// generator paints background there.
inline double InverseOrZero(double value) { return value > 0.0 ? 1.0 / value : 0.0; }
