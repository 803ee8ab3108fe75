#pragma once
// The tip shape catalogue: what the tip builder hands a shape for one cell,
// the measures, profiles, gates and jitters the shapes are made of, and the
// two halves of the catalogue.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "imagelib/numeric.h"
#include "stages/generators/brush_tip.h"

// One grid cell as a shape sees it: c the grid centre, (u, v) the cell in
// the tip's turned frame (v along the stroke, u across), au = |u - c|,
// av = |v - c|, (x, y) the grid column and row, k = 2 for the detail
// variant, r the cell's draw of randomState modulo 123456789, q = (r + 1234
// rotation) mod 10000.
struct BrushCellInput {
    double c;
    double u;
    double v;
    double au;
    double av;
    double k;
    int32_t iu;
    int32_t iv;
    int32_t ci;
    int32_t x;
    int32_t y;
    int32_t size;
    int32_t rotation;
    int32_t grade;
    int32_t r;
    int32_t q;
    uint32_t flags;
    bool detail;
};

// The post-passes a shape asks for.
struct BrushShapePasses {
    int32_t outline;   // outline offset d, 0 = none
    bool smoothing;
};

// The displacement the waved shapes add to u before au and iu are taken;
// 0 for every other shape.
double BrushShapeWave(int32_t shape, bool detail, double v, int32_t size, int32_t rotation);
BrushShapePasses BrushShapePassesOf(int32_t shape);
// True for the shapes whose centre cell is always covered.
bool BrushShapeHasCentre(int32_t shape);

// Shapes 1..66 and 67..133; a number outside the half leaves the cell alone.
void ShapeRoundAndBarCell(int32_t shape, const BrushCellInput& in, BrushTipCell& cell);
void ShapeLineAndShadedCell(int32_t shape, const BrushCellInput& in, BrushTipCell& cell);
// The comb of shape 63 over a bar measure w: full on the side u >= c, two
// thin stripes on the other.
uint8_t BrushCombCell(const BrushCellInput& in, double u, double w);
// True in the two stripes along the stroke that shapes 34, 41 and 77 leave out.
bool BrushStripeGap(const BrushCellInput& in, double u);

namespace brush_shape {

inline double Euclid(const BrushCellInput& in, double a, double b) { return BrushDistEuclid(a, b, in.c); }
inline double Cheb(const BrushCellInput& in, double a, double b) { return BrushDistChebyshev(a, b, in.c); }
inline double Manh(const BrushCellInput& in, double a, double b) { return BrushDistManhattan(a, b, in.c); }
// The rounded bar of half-width c / A and half-length c / B.
inline double Stick(const BrushCellInput& in, double a, double b, double au, double av) {
    return (Euclid(in, a * au, b * av) + Cheb(in, a * au, b * av)) / 2.0;
}
inline double Stick(const BrushCellInput& in, double a, double b) { return Stick(in, a, b, in.au, in.av); }

inline uint8_t Cover(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, kBrushCoverFull)); }
inline uint8_t Cover(double value) { return Cover(TruncToInt32(value)); }
inline uint8_t Hard(double w) { return w <= 1.0 ? kBrushCoverFull : 0; }
// The falloff int((1 - w^n) 128) inside the measure, 0 outside.
inline uint8_t Falloff(double w, double n) { return w <= 1.0 ? Cover((1.0 - std::pow(w, n)) * 128.0) : 0; }
// A profile named only as soft.
inline uint8_t Soft(double w) { return Falloff(w, 2.0); }
// The faint-rim profile 1 + int(127 (1 - t^n)).
inline uint8_t FaintRim(double t, double n) { return Cover(1 + TruncToInt32(127.0 * (1.0 - std::pow(t, n)))); }
// Covered with probability falling as 1 / (4 w).
inline bool Spray(const BrushCellInput& in, double w) { return TruncToInt32(in.q * w) < 2500; }
inline bool GateR(const BrushCellInput& in, int32_t below) { return in.r % 10000 < below; }

// A point moved by whole cells drawn from CrtRand: two draws, u then v.
struct Jittered {
    double u;
    double v;
    double au;
    double av;
    int32_t iu;
    int32_t iv;
};
inline Jittered JitterBy(const BrushCellInput& in, int32_t j) {
    const int32_t du = CrtRand() % (2 * j + 1) - j;
    const int32_t dv = CrtRand() % (2 * j + 1) - j;
    Jittered p;
    p.u = in.u + du;
    p.v = in.v + dv;
    p.au = std::fabs(p.u - in.c);
    p.av = std::fabs(p.v - in.c);
    p.iu = TruncToInt32(p.u);
    p.iv = TruncToInt32(p.v);
    return p;
}
inline double Frac(double value) { return value - std::floor(value); }

}  // namespace brush_shape
