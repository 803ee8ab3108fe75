// Tip shapes 1 to 66: ellipses, wedges, stars, hairlines, crosses, sprays,
// bars and their jittered and speckled forms; and the wave, centre and
// post-pass tables of the whole catalogue.

#include <cmath>
#include <cstdint>

#include "stages/geometry/geometric_conventions.h"
#include "stages/generators/brush_tip_shapes.h"

using namespace brush_shape;

namespace {

constexpr double kThreeHalfPi = 4.7123889803850005;
// The reciprocal of 2π, turning radians into turns for the star of shape 6.
constexpr double kInverseTwoPi = 0.15915494309188485;

// The detail variant of shape 20: a short bristle dot.
uint8_t BristleDot(const BrushCellInput& in) {
    // Jitter 1, with the across distance stretched 16 times and the along distance 4 times, gives
    // a thin, short dot.
    const Jittered p = JitterBy(in, 1);
    return Hard(Euclid(in, 16.0 * p.au, 4.0 * p.av));
}

// Spray of the measure w.
uint8_t Sprayed(const BrushCellInput& in, double w) { return Spray(in, w) ? kBrushCoverFull : 0; }

// The hollow bar of shape 17: 0.5..1, strongest at 0.75.
uint8_t HollowBar(const BrushCellInput& in) {
    const double w = Stick(in, 3.0, 1.0) * in.k;
    // Only the band 0.5 ≤ w ≤ 1 is covered. Coverage peaks at 128 on w = 0.75 and falls to 0 at
    // both edges, e.g. 64 at w = 0.625.
    if (w < 0.5 || w > 1.0) return 0;
    return Cover((1.0 - 4.0 * std::fabs(w - 0.75)) * 128.0);
}

// The soft cross of shape 14.
uint8_t SoftCross(const BrushCellInput& in) {
    // The arms are cut at au = c/(2k) across and at av = c/k along.
    if (2.0 * in.au * in.k > in.c || in.av * in.k > in.c) return 0;
    // t is the distance to the nearer axis: within 1 the cell is full, and from 1 to 2 it fades,
    // e.g. 64 at t = 1.5.
    const double t = std::min(in.au, in.av);
    if (t < 1.0) return kBrushCoverFull;
    if (t <= 2.0) return Cover((2.0 - t) * 128.0);
    return 0;
}

// A pair of shades: table t with shade value.
void Shade(BrushTipCell& cell, uint8_t table, double shade) {
    cell.table = table;
    cell.shade = Cover(shade);
}

}  // namespace

// f maps u − c = −c/3 to 0 and u − c = c/3 to 1. With c = 10 the gaps are u − c in −2..−1.33 and
// in 0.67..2.
bool BrushStripeGap(const BrushCellInput& in, double u) {
    const double f = ((u - in.c) * 3.0 / in.c + 1.0) / 2.0;
    return (f >= 0.2 && f <= 0.3) || (f >= 0.6 && f <= 0.8);
}

// A bar w <= 1 with the comb of shape 63 on the side u < c.
uint8_t BrushCombCell(const BrushCellInput& in, double u, double w) {
    // Cells with u ≥ c are solid; on the side u < c only two stripes, each two columns wide,
    // survive. With c = 16, (c/4)>>1 = 2 and (c/2)>>1 = 4, so the kept cells have a whole-number
    // distance c − u of 4–5 or 8–9.
    if (w > 1.0) return 0;
    if (u >= in.c) return kBrushCoverFull;
    const int32_t stripe = TruncToInt32(in.c - u) >> 1;
    return stripe == (TruncToInt32(in.c / 4.0) >> 1) || stripe == (TruncToInt32(in.c / 2.0) >> 1) ? kBrushCoverFull
                                                                                                    : 0;
}

// Returns an offset for u that depends on v/size, scaled by size·amount. The builder adds it
// before the shape rule runs, so it bends the listed shapes along the stroke. Adding 100 keeps the
// argument positive for corner cells, where v can fall to about −0.42c. Unlisted shapes get 0, as
// do 27 and 32 in detail.
double BrushShapeWave(int32_t shape, bool detail, double v, int32_t size, int32_t rotation) {
    const double f = v / size;
    double argument = 0.0;
    double amount = 0.0;
    switch (shape) {
        // Shape 8 doubles the wave's frequency at odd rotations.
        case 8: argument = f * (1 + (rotation & 1)) + 100.0; amount = 0.2; break;
        case 9: case 16: case 28: case 52: argument = 2.0 * f + 100.0; amount = 0.1; break;
        // Shape 27 is the bar of shape 28 and takes its wave, unwaved as detail.
        case 27: if (detail) return 0.0; argument = 2.0 * f + 100.0; amount = 0.1; break;
        case 17: case 42: case 44: case 77: argument = 2.0 * f + 100.0; amount = 0.05; break;
        case 29: case 36: case 51: case 68: case 87: argument = f + 100.0; amount = 0.1; break;
        case 30: case 31: case 124: argument = 2.0 * f + 100.0; amount = 0.025; break;
        case 32: if (detail) return 0.0; argument = f + 100.0; amount = 0.1; break;
        case 85: argument = f + 100.0; amount = 0.025; break;
        default: return 0.0;
    }
    return (SmoothWave(Frac(argument)) / 2.0 - 0.5) * size * amount;
}

// The builder reads the first field as the outline offset d and the second as the smoothing
// switch: shape 106 gets d = 1, 112 gets d = 2, and 119..122 get d = 2 plus smoothing.
BrushShapePasses BrushShapePassesOf(int32_t shape) {
    if (shape == 106) return {1, false};
    if (shape == 112) return {2, false};
    if (shape >= 119 && shape <= 122) return {2, true};
    return {0, false};
}

// The builder forces the middle cell of these shapes to full coverage after their rule runs.
bool BrushShapeHasCentre(int32_t shape) {
    switch (shape) {
        case 20: case 21: case 22: case 25: case 26: case 27: case 32: case 50: case 51: case 52: case 53: case 54:
        case 55: case 60: case 62: case 63: case 64: case 70: case 77: case 82: case 87: case 93: case 94: case 123:
            return true;
        default: return false;
    }
}

// Writes the cell for shapes 1..66 and leaves any other number untouched; the line-and-shaded
// catalogue also calls it with 20 for shape 123. The builder calls it before
// ShapeLineAndShadedCell on each cell.
void ShapeRoundAndBarCell(int32_t shape, const BrushCellInput& in, BrushTipCell& cell) {
    const double k = in.k;
    const double au = in.au;
    const double av = in.av;
    uint8_t& cover = cell.coverage;
    switch (shape) {
        case 1: cover = Hard(Euclid(in, 2 * au, av) * k); break;
        case 2: cover = Hard(Cheb(in, 2 * au, 1.25 * av) * k); break;
        case 3: cover = Hard(Manh(in, 2 * au, av) * k); break;
        // A wedge: w ≤ 1 means au ≤ (c − v·c/size)/(2k), so with k = 1 the half-width is c/2 at v
        // = 0 and shrinks to 0 at v = size.
        case 4: cover = Hard((2 * au + in.v * in.c / in.size) / in.c * k); break;
        case 5: {
            const double w = (2 * au + in.v * in.c / in.size) / in.c * k;
            // The rim band 0.8..1 peaks at 128 on w = 0.9, e.g. 64 at 0.85. Inside it, cells keep
            // coverage 1 unless the value, which equals in.q, is 9000 or more.
            if (w >= 0.8 && w <= 1.0) {
                cover = Cover((1.0 - 10.0 * std::fabs(w - 0.9)) * 128.0);
            } else if (w < 0.8) {
                cover = (in.r + 1234 * in.rotation) % 10000 < 9000 ? 1 : 0;
            } else {
                cover = 0;
            }
            break;
        }
        case 6: {
            // a is the cell's angle in turns, and f is a triangle wave with five peaks per turn.
            // The radius scale f + 1 is 1 at the points and 2 between them, which halves the
            // radius there.
            const double a = Frac((kThreeHalfPi - std::atan2(in.v - in.c, in.u - in.c)) * kInverseTwoPi + 1000000.0);
            double f = 2.0 * Frac(5.0 * a);
            if (f > 1.0) f = 2.0 - f;
            cover = Hard((f + 1.0) * Euclid(in, au, av) * k);
            break;
        }
        case 7:
            // A crescent: the disc minus the same disc moved c/2 toward smaller u.
            cover = Euclid(in, au, av) <= 1.0 && Euclid(in, in.u - in.c + in.c / 2, in.v - in.c) > 1.0 ? kBrushCoverFull
                                                                                                     : 0;
            break;
        case 8: {
            // A hairline: across gives 128 for au ≤ 0.75, 64 at 1.25 and 1 from 1.75 out to the
            // cut at 6.75; along fades with (av/c)⁴, and the lower of the two wins.
            if (au >= 6.75) {
                cover = 0;
                break;
            }
            const double t = std::clamp(au, 0.75, 6.75);
            const int32_t across = std::clamp(TruncToInt32((1.75 - t) * 128.0), 1, kBrushCoverFull);
            const int32_t along = TruncToInt32((1.0 - std::pow(std::min(av / in.c, 1.0), 4.0)) * 128.0);
            cover = Cover(std::min(across, along));
            break;
        }
        case 9: {
            const double t = std::clamp(au, 1.0, 4.0);
            // Coverage is 128 for au ≤ 1, 64 at au = 2.5 and 0 from 4. The black shade is its
            // complement, so a cell with coverage 64 gets shade 64.
            cover = Cover((4.0 - t) / 3.0 * 128.0);
            if (cover != 0) Shade(cell, kShadeBlack, kBrushCoverFull - cover);
            break;
        }
        case 10:
            // The anti-diagonal iu + iv = size − 1, inside the disc. Shapes 11, 12 and 13 below
            // are the centre row and column, with 13 shaded full black.
            cover = in.iu + in.iv == in.size - 1 && Euclid(in, au, av) <= 1.0 ? kBrushCoverFull : 0;
            break;
        case 11: cover = in.iv == in.ci && au <= in.c ? kBrushCoverFull : 0; break;
        case 12: cover = in.iu == in.ci && av <= in.c ? kBrushCoverFull : 0; break;
        case 13:
            cover = in.iu == in.ci && av <= in.c ? kBrushCoverFull : 0;
            if (cover != 0) Shade(cell, kShadeBlack, kBrushCoverFull);
            break;
        case 14: cover = SoftCross(in); break;
        // Cells with r % 10000 above 7499 are dropped before the cross is tested.
        case 15: cover = in.r % 10000 > 7499 ? 0 : SoftCross(in); break;
        case 16: cover = GateR(in, 6666) ? HollowBar(in) : 0; break;
        case 17: cover = HollowBar(in); break;
        case 18: {
            // av is |v − c|, so the ring is centred at v = c ± 0.375c and appears twice. Only the
            // band 0.75 ≤ w ≤ 1 is covered, and detail shrinks it by 1.5.
            const double w = std::hypot(1.5 * au / in.c, av / in.c - 0.375) / 0.5 * (in.detail ? 1.5 : 1.0);
            cover = w >= 0.75 && w <= 1.0 ? kBrushCoverFull : 0;
            break;
        }
        case 19: cover = Sprayed(in, Euclid(in, au, av)); break;
        case 20:
            cover = in.detail ? BristleDot(in) : Sprayed(in, Euclid(in, 2 * au, av));
            break;
        case 21: {
            const Jittered p = JitterBy(in, 2);
            cover = Soft(Stick(in, 2, 1, p.au, p.av) * k * k);
            break;
        }
        case 22: case 26: {
            const Jittered p = JitterBy(in, in.size);
            // One more CrtRand draw for sizes of 16 and up shifts every later draw of this build.
            if (in.size >= 16) CrtRand();
            if (shape == 22) {
                cover = Hard(Euclid(in, 2 * p.au, p.av) * k);
            } else {
                const double w = Euclid(in, p.au, p.av) * k;
                // Shape 26 has coverage 128 at the centre and 64 at w = 1.
                cover = w <= 1.0 ? Cover((2.0 - w * w) * 64.0) : 0;
            }
            break;
        }
        case 23: {
            const double w = Euclid(in, 2 * au, av);
            if (in.detail) {
                // Detail form: a hard dot an eighth the size of the plain measure.
                cover = Hard(8.0 * w);
            } else {
                cover = w <= 1.0 ? Sprayed(in, w) : 0;
            }
            break;
        }
        case 24: {
            const double w = (0.3 * Euclid(in, 4 * au, av) + 0.7 * Cheb(in, 4 * au, av)) * k;
            // A 30/70 blend of the round and square measures; cells with r % 10000 above 7499 are
            // left empty.
            cover = w < 1.0 && in.r % 10000 <= 7499 ? Falloff(w, 4.0) : 0;
            break;
        }
        case 25: {
            const Jittered p = JitterBy(in, 4);
            cover = Euclid(in, 2 * p.au, p.av) * k <= 1.0 && in.r % 10000 <= 7499 ? kBrushCoverFull : 0;
            break;
        }
        case 27: {
            if (in.detail) {
                cover = in.iu == in.ci && 4 * av <= in.c ? kBrushCoverFull : 0;
                break;
            }
            const Jittered p = JitterBy(in, 4);
            // rotation % 3 picks the form: 0 gives sparse bristles, 1 a comb and 2 a spray, e.g.
            // rotation 5 gives the spray.
            switch (in.rotation % 3) {
                case 0: {
                    const double w = Stick(in, 3, 1, p.au, p.av) * k;
                    // (1 − w)·q < 500 lets almost every cell pass near the edge but, at the
                    // centre, only those with q below 500.
                    cover = w <= 1.0 && TruncToInt32((1.0 - w) * in.q) < 500 ? kBrushCoverFull : 0;
                    break;
                }
                case 1: cover = BrushCombCell(in, p.u, Stick(in, 2, 1, p.au, p.av) * k); break;
                default: cover = Sprayed(in, Euclid(in, p.au, p.av)); break;
            }
            break;
        }
        case 28: {
            const double w = Stick(in, 3, 1) * k;
            cover = w <= 1.0 ? Cover((1.0 - std::pow(w, 4.0)) * 112.0 + 16.0) : 0;
            // Coverage runs 16..128. The side u ≤ c darkens and the other lightens, reaching 32
            // from au = c/3 outward.
            if (cover != 0) Shade(cell, in.u <= in.c ? kShadeBlack : kShadeWhite, std::min(3 * au / in.c, 1.0) * 32.0);
            break;
        }
        case 29: {
            const double w = Stick(in, 4, 1) * (in.detail ? 2.0 : 1.0);
            cover = w <= 1.0 ? Cover((1.0 - std::pow(w, 4.0)) * 112.0 + 16.0) : 0;
            if (cover != 0) {
                // The inverse-square table is used inside w = 0.5 and the square table outside.
                // The shade is 128 at w = 0 and w = 1 and 0 at w = 0.5.
                Shade(cell, w <= 0.5 ? kShadeInverseSquare : kShadeSquare, 2.0 * std::fabs(w - 0.5) * 128.0);
            }
            break;
        }
        case 30: {
            const double w = Stick(in, 8, 1) * k;
            cover = Falloff(w, 2.0);
            const double dy = in.y - in.c;
            // Uses grid y, not v, so the top half lightens and the bottom darkens whatever the
            // rotation; shape 31 below uses v instead.
            if (cover != 0) Shade(cell, dy < 0 ? kShadeWhite : kShadeBlack, std::min(std::fabs(dy) / in.c, 1.0) * 64.0);
            break;
        }
        case 31: {
            const double s = in.detail ? 3.0 : 1.0;
            cover = Falloff(Stick(in, 6, s), 8.0);
            const double dv = in.v - in.c;
            if (cover != 0) {
                Shade(cell, dv < 0 ? kShadeWhite : kShadeBlack, std::min(std::fabs(s * dv / in.c), 1.0) * 64.0);
            }
            break;
        }
        case 32: {
            if (in.detail) {
                const Jittered p = JitterBy(in, 1);
                // Detail form: three jittered columns within 1 of ci, a quarter of c long each
                // side.
                cover = std::abs(p.iu - in.ci) <= 1 && 4 * p.av <= in.c ? kBrushCoverFull : 0;
            } else {
                cover = Falloff(Stick(in, 3, 1) * k, 4.0);
            }
            break;
        }
        case 33: {
            const double w = Euclid(in, au, av);
            // Cells that pass Spray inside the disc fade from 128 at the centre toward the rim.
            cover = Spray(in, w) && w < 1.0 ? Cover((1.0 - w) * 128.0) : 0;
            break;
        }
        case 34: {
            if (in.detail) {
                cover = BristleDot(in);
                break;
            }
            const Jittered p = JitterBy(in, 2);
            // The stripe gaps are cut on the jittered u, so their edges wander.
            cover = Euclid(in, au, av) <= 1.0 && !BrushStripeGap(in, p.u) ? kBrushCoverFull : 0;
            break;
        }
        case 35: {
            const double w = Euclid(in, au, av) * k;
            if (w <= 1.0) {
                cover = FaintRim(w, 4.0);
                Shade(cell, kShadeWhite, std::pow(w, 4.0) * 64.0);
            } else {
                cover = 0;
            }
            break;
        }
        case 36: {
            const double s = in.detail ? 3.0 : 1.0;
            // Cells with q of 9000 or more are left empty; detail triples both stick scales.
            cover = in.q < 9000 ? Falloff(Stick(in, 3 * s, s), 4.0) : 0;
            break;
        }
        case 37: case 38: case 39: {
            // FaintRim's argument is 0 for w ≤ 0.4 and 1 from w = 0.5, e.g. 0.5 at w = 0.45.
            const double w = (shape == 37 ? Cheb(in, 1.5 * au, av) : shape == 38 ? Euclid(in, 1.5 * au, av)
                                                                                 : Manh(in, 1.5 * au, av)) * k;
            cover = w <= 1.0 ? FaintRim(std::clamp((w - 0.4) * 10.0, 0.0, 1.0), 8.0) : 0;
            break;
        }
        case 40: {
            const double w = Euclid(in, 1.5 * au, av);
            cover = FaintRim(1.25 * std::min(w, 0.8), 4.0);
            break;
        }
        case 41: {
            if (in.detail) {
                cover = BristleDot(in);
                break;
            }
            const Jittered p = JitterBy(in, 1);
            cover = Stick(in, 3, 1, p.au, p.av) <= 1.0 && !BrushStripeGap(in, p.u) ? 80 : 0;
            break;
        }
        case 42: cover = Falloff(Stick(in, 16, k), 2.0); break;
        case 43: {
            if (av * k > in.c) {
                cover = 0;
                break;
            }
            const int32_t d = std::abs(in.iu - in.ci);
            // Within the length c/k, the centre column gets 128, its neighbours 64, and columns up
            // to 4 away 1.
            cover = d == 0 ? kBrushCoverFull : d == 1 ? 64 : d <= 4 ? 1 : 0;
            break;
        }
        case 44: {
            const double w = Stick(in, 6, k);
            cover = Falloff(w, 4.0);
            // The black shade w²·96 darkens toward the edge.
            if (cover != 0) Shade(cell, kShadeBlack, w * w * 96.0);
            break;
        }
        case 45: cover = Falloff(Euclid(in, 4 * au, av) * k, 2.0); break;
        case 46: {
            const double w = Stick(in, 4, 1) * k;
            // Coverage is 128 at the centre with a floor of 32 at the edge; shape 48 below is the
            // linear form.
            cover = w <= 1.0 ? Cover(((1.0 - std::pow(w, 4.0)) * 0.75 + 0.25) * 128.0) : 0;
            break;
        }
        case 47: cover = Hard(Stick(in, 8, k)); break;
        case 48: {
            const double w = Stick(in, 4, 1) * k;
            cover = w <= 1.0 ? Cover(((1.0 - w) * 0.75 + 0.25) * 128.0) : 0;
            break;
        }
        case 49: {
            const Jittered p = JitterBy(in, 1);
            cover = Soft(Stick(in, 3, k, p.au, p.av));
            break;
        }
        // Shapes 50, 51 and 52 share this rule and differ only in the wave the builder adds for 51
        // and 52.
        case 50: case 51: case 52: cover = Falloff(Euclid(in, 8 * au, av), 4.0); break;
        case 53: {
            const Jittered p = JitterBy(in, 1);
            cover = Falloff(Euclid(in, 8 * p.au, p.av), 4.0);
            break;
        }
        case 54: case 55: {
            if (in.detail) {
                if (shape == 55) {
                    const Jittered p = JitterBy(in, 2);
                    cover = Hard(Euclid(in, p.au, p.av));
                } else {
                    cover = Hard(Euclid(in, au, av));
                }
                break;
            }
            const Jittered p = JitterBy(in, 2);
            // The CrtRand draw happens only when w ≤ 1, because && stops at the first false test.
            const double w = Stick(in, 3, 1, p.au, p.av);
            // The random multiple: w times a draw of 0..1499.
            cover = w <= 1.0 && TruncToInt32(w * (CrtRand() % 1500)) < 1000 ? 96 : 0;
            break;
        }
        case 56: cover = Falloff(Stick(in, 5, 1) * k, 2.0); break;
        case 57: {
            const double f = std::clamp(in.v / in.size, 0.0, 1.0);
            const double w = Stick(in, 3, 1);
            // Coverage is the lower of a fade along v and a sharp edge. The white shade grows as
            // f², e.g. 32 at v = size/2.
            cover = w <= 1.0 ? Cover(std::min(1.0 - f, 1.0 - std::pow(w, 16.0)) * 128.0) : 0;
            if (cover != 0) Shade(cell, kShadeWhite, f * f * 128.0);
            break;
        }
        case 58: {
            const int32_t a = in.ci;
            // Lines at ci, 3·size/8 and 5·size/8 in both directions, clipped to a square of half
            // the measure's reach.
            const int32_t b = 3 * in.size / 8;
            const int32_t d = 5 * in.size / 8;
            const bool line = in.iu == a || in.iu == b || in.iu == d || in.iv == a || in.iv == b || in.iv == d;
            cover = Cheb(in, 2 * au, 2 * av) <= 1.0 && line ? 80 : 0;
            break;
        }
        case 59:
            // A cross through the centre, clipped to a box half as wide across as along.
            cover = Cheb(in, 2 * au, av) <= 1.0 && (in.iu == in.ci || in.iv == in.ci) ? 80 : 0;
            break;
        case 60:
            // rotation & 4 is either 0 or 4, so rotations 4..7 and 12..15 use the scale 16 and the
            // rest use 8.
            cover = in.detail ? Soft(Stick(in, 16, 4)) : Soft(Stick(in, 8 + 2 * (in.rotation & 4), 1));
            break;
        case 61: {
            double w = 1e9;
            // Three thin bars at u − c = −0.33c, 0 and 0.33c, each measured by the mean of the
            // round and square distances.
            for (const double o : {-0.33 * in.c, 0.0, 0.33 * in.c}) {
                w = std::min(w, (Euclid(in, 32 * (in.u - in.c - o), av) + Cheb(in, 32 * (in.u - in.c - o), av)) / 2.0);
            }
            cover = Soft(w);
            break;
        }
        case 62: cover = in.detail ? Soft(Stick(in, 16, 4)) : Sprayed(in, Stick(in, 3, 1)); break;
        case 63: case 64: {
            if (in.detail) {
                cover = Hard(Euclid(in, au, av) * k);
                break;
            }
            const double w = Stick(in, 2, 1);
            // Shape 63 keeps cells that pass GateR with 7500, and 64 those that pass with 5000.
            // The detail form of both is a hard disc.
            cover = GateR(in, shape == 63 ? 7500 : 5000) ? BrushCombCell(in, in.u, w) : 0;
            break;
        }
        case 65: {
            const double w = Stick(in, 3, 1) * k;
            cover = w <= 1.0 ? Cover((2.0 - w) * 64.0) : 0;
            break;
        }
        case 66:
            cover = Hard(Cheb(in, 1.25 * au, av) * k);
            // group counts pairs of 0.3-wide steps across, capped by size − 1. For example, au =
            // 1.5 gives 3.3333·1.5 ≈ 4.99995, truncated to 4, so the group is 2.
            cell.group = static_cast<uint8_t>(std::min(TruncToInt32(3.3333 * au), in.size - 1) >> 1);
            break;
        default: break;
    }
}
