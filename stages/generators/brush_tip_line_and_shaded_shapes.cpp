// Tip shapes 67 to 133: soft and fading lines, bristles, lattices, dashed
// and diagonal bands, lit balls, beads, gems, bars and tiles, clone shapes
// and the plain discs, squares and diamonds.
//
// Where a row fixes only the measure, the tables and the sides, the facets
// and highlights take the simplest rule: facets alternate the lightening
// and darkening tables by sector of the polar angle with a shade of 32, and
// a highlight is a disc of radius 0.3 c lightening toward its centre.

#include <cmath>
#include <cstdint>

#include "stages/generators/brush_tip_shapes.h"

using namespace brush_shape;

namespace {

constexpr double kRadiansToDegrees = 57.29577951307855;
constexpr double kThreeHalfPi = 4.7123889803850005;
constexpr uint8_t kFacetShade = 32;

// A copy of the helper in the round-and-bar file; both sit in anonymous namespaces, so each file
// links its own.
void Shade(BrushTipCell& cell, uint8_t table, double shade) {
    cell.table = table;
    cell.shade = Cover(shade);
}

// Polar angle of the cell around the grid centre, degrees 0..360.
double PolarDegrees(const BrushCellInput& in) {
    // Measured in the turned (u, v) frame, so the angle turns with the tip. atan2's −180..180 is
    // moved up, e.g. −90 becomes 270.
    const double a = std::atan2(in.v - in.c, in.u - in.c) * kRadiansToDegrees;
    return a < 0 ? a + 360.0 : a;
}

// Facets: sectors of sectorDegrees alternate lightening and darkening.
void Facets(BrushTipCell& cell, double degrees, double sectorDegrees) {
    // floor rounds sectors toward minus infinity. Even sectors lighten and odd ones darken, e.g.
    // 100° in 45° sectors is sector 2, white.
    const int32_t sector = TruncToInt32(std::floor(degrees / sectorDegrees));
    Shade(cell, (sector & 1) == 0 ? kShadeWhite : kShadeBlack, kFacetShade);
}

// A highlight disc at (1.3 c, 1.5 c) of the grid, radius 0.3 c.
void Highlight(const BrushCellInput& in, BrushTipCell& cell) {
    // Uses grid x and y, not u and v, so the highlight stays in place as the tip turns. With c = 4
    // the disc is centred at (5.2, 6) with radius 1.2, and cell (5, 6) gets h ≈ 0.17 and a shade
    // near 107.
    const double h = std::hypot(in.x - 1.3 * in.c, in.y - 1.5 * in.c) / (0.3 * in.c);
    if (h <= 1.0) Shade(cell, kShadeWhite, (1.0 - h) * 128.0);
}

// The measure of shapes 106, 107, 109 and 122 before the power: a bar
// widening along the stroke.
double WideningBar(const BrushCellInput& in) {
    // The across factor (v/size + 1)·1.25·k grows from 1.25k at v = 0 to 2.5k at v = size. With k
    // = 1 the covered half-width is 0.56c at v = 0 and 0.28c at v = size, and the half-length is
    // 0.7c.
    return BrushDistChebyshev((in.v / in.size + 1.0) * in.au * in.k * 1.25, in.av, in.c) / 0.7;
}

// Which of the twelve part-squares of shape 102 covers the cell: halves,
// quadrants, then three quarters (all but one quadrant).
bool InPartSquare(const BrushCellInput& in, int32_t part) {
    // Parts 0..3 are the halves u < c, u ≥ c, v < c and v ≥ c. Parts 4..7 keep one quadrant,
    // numbered from 0 for u < c, v < c to 3 for u ≥ c, v ≥ c. Parts 8..11 keep every quadrant but
    // that one.
    const bool right = in.u >= in.c;
    const bool lower = in.v >= in.c;
    const int32_t quadrant = (lower ? 2 : 0) + (right ? 1 : 0);
    if (part < 4) {
        const bool values[4] = {!right, right, !lower, lower};
        return values[part];
    }
    if (part < 8) return quadrant == part - 4;
    return quadrant != part - 8;
}

}  // namespace

// Writes the cell for shapes 67..133 through the coverage reference, and for the shaded shapes
// also the table and shade; any other shape falls to default and leaves the cell as it came. The
// measures are built from au and av, the distances from the centre in the turned frame, and many
// of them scale by k, which is 2 in the detail variant.
void ShapeLineAndShadedCell(int32_t shape, const BrushCellInput& in, BrushTipCell& cell) {
    const double k = in.k;
    const double au = in.au;
    const double av = in.av;
    const double c = in.c;
    uint8_t& cover = cell.coverage;
    switch (shape) {
        case 67: case 68:
            // Coverage is 128 on the centre line, 64.5 at au = 1 and 1 from au = 2 out to 3, with
            // the length cut at av·k = c. Shape 68 differs only by the wave the builder adds to u.
            cover = au <= 3.0 && av * k <= c ? Cover((2.0 - std::min(au, 2.0)) * 63.5 + 1.0) : 0;
            break;
        case 69: {
            const double w = Euclid(in, c * au, av) * k;
            cover = w <= 1.0 ? Cover((1.0 - w) * 128.0) : 0;
            break;
        }
        case 70: {
            const Jittered p = JitterBy(in, 1);
            // A single jittered column reaching a quarter of c each side. Shape 70 is also a
            // centre shape, so the builder forces the middle cell full.
            cover = p.iu == in.ci && 4.0 * std::fabs(p.v - c) <= c ? 96 : 0;
            break;
        }
        case 71: case 72: case 73: {
            double pu = au;
            double pv = av;
            // Shape 71 uses the plain frame; 72 and 73 take the jittered distances and position.
            double along = in.v;
            if (shape != 71) {
                const Jittered p = JitterBy(in, 1);
                pu = p.au;
                pv = p.av;
                along = p.v;
            }
            const double w = Stick(in, 16, k, pu, pv);
            // Fade along the stroke: with k = 1 and size 32, a cell on the centre line at v = 16
            // gets (1 − 0.5)·128 = 64.
            const double f = std::clamp(along * k / in.size, 0.0, 1.0);
            cover = w <= 1.0 ? Cover((1.0 - f) * (1.0 - w * w) * 128.0) : 0;
            // Only the jittered forms are shaded, on the square table: 32 for shape 72 and 128 for
            // 73.
            if (shape != 71 && cover != 0) Shade(cell, kShadeSquare, shape == 72 ? 32 : 128);
            break;
        }
        case 74: cover = Falloff(Stick(in, 16, k), 3.0); break;
        case 75: cover = Hard(Stick(in, 16, k)); break;
        case 76: {
            const double w = std::pow(Euclid(in, 4 * au, k * av) / 3.0 + 2.0 * Cheb(in, 4 * au, k * av) / 3.0, 8.0);
            cover = w <= 1.0 ? Cover((1.0 - w) * 128.0) : 0;
            break;
        }
        case 77: {
            if (in.detail) {
                // Detail form: three columns with iu within 1 of ci, a quarter of c long each
                // side.
                cover = std::abs(in.iu - in.ci) <= 1 && 4 * av <= c ? 96 : 0;
                break;
            }
            // The plain form is a bar with stripes cut out along u by BrushStripeGap.
            cover = Stick(in, 3, 1) <= 1.0 && !BrushStripeGap(in, in.u) ? 96 : 0;
            break;
        }
        case 78: cover = BrushCombCell(in, in.u, Stick(in, 2, 1) * k); break;
        case 79: {
            const double s = in.detail ? 1.5 : 1.0;
            const double w = Cheb(in, 2 * s * au, s * av);
            // Coverage runs from 128 at the centre to 32 at w = 1. The side u < c lightens and the
            // other darkens, by 64·au/c up to 64, e.g. 32 at au = c/2.
            cover = w <= 1.0 ? Cover((1.0 - std::pow(w, 4.0)) * 96.0 + 32.0) : 0;
            if (cover != 0) Shade(cell, in.u < c ? kShadeWhite : kShadeBlack, std::min(au / c, 1.0) * 64.0);
            break;
        }
        case 80: {
            const double w = Euclid(in, au, av) * (in.detail ? 1.5 : 1.0);
            cover = w <= 1.0 ? FaintRim(std::min(w, 0.6) / 0.6, 4.0) : 0;
            if (cover != 0) Shade(cell, kShadeBlack, 32);
            break;
        }
        case 81: {
            const double w = Euclid(in, au, av);
            cover = w <= 1.0 ? Cover((1.0 - w) * 128.0) : 0;
            break;
        }
        case 82: {
            const Jittered p = JitterBy(in, 2);
            // The CrtRand draw is made only for cells inside the disc, because && stops at the
            // first false test; only even draws keep the cell.
            cover = Euclid(in, p.au, p.av) * k <= 1.0 && (CrtRand() & 1) == 0 ? 64 : 0;
            break;
        }
        case 83: {
            // For size 16 the side columns sit at 6 and 10, or at 7 and 9 in detail, where 2·av
            // also halves the length.
            const int32_t a = in.detail ? 7 * in.size / 16 : 3 * in.size / 8;
            const int32_t b = in.detail ? 9 * in.size / 16 : 5 * in.size / 8;
            const double reach = in.detail ? 2.0 * av : av;
            cover = (in.iu == in.ci || in.iu == a || in.iu == b) && reach <= c ? kBrushCoverFull : 0;
            break;
        }
        case 84: {
            if (Manh(in, k * au, k * av) > 1.0) {
                cover = 0;
                break;
            }
            double d = 1e9;
            // d is the distance to the nearest of three ridges at u − c = −0.3c/k, 0 and 0.3c/k;
            // coverage is 80 on a ridge and 32 at distance 1.
            for (const double o : {-0.3 * c / k, 0.0, 0.3 * c / k}) d = std::min(d, std::fabs(in.u - c - o));
            cover = d <= 1.0 ? Cover((1.0 - d) * 48.0 + 32.0) : 0;
            break;
        }
        case 85: {
            const int32_t s = in.size;
            // For size 32 the other columns are at 8, 12, 20 and 24.
            const bool column = in.iu == in.ci || in.iu == 2 * s / 8 || in.iu == 3 * s / 8 || in.iu == 5 * s / 8 ||
                                in.iu == 6 * s / 8;
            cover = column && av <= c ? kBrushCoverFull : 0;
            break;
        }
        case 86: {
            const int32_t a = 2 * in.size / 8;
            const int32_t b = 6 * in.size / 8;
            // The lines run across the whole grid in both directions, with no outer bound.
            const bool line = in.iu == in.ci || in.iu == a || in.iu == b || in.iv == in.ci || in.iv == a || in.iv == b;
            cover = line ? kBrushCoverFull : 0;
            break;
        }
        case 87: {
            double w = 1e9;
            // Three thin bars each way, at offsets −c/2, 0 and c/2; the factor 16 on the offset
            // distance keeps each bar thin.
            for (const double o : {-c / 2, 0.0, c / 2}) {
                w = std::min(w, Cheb(in, 16 * (in.u - c - o), av));
                w = std::min(w, Cheb(in, au, 16 * (in.v - c - o)));
            }
            cover = Hard(w);
            break;
        }
        case 88:
            // Five dashes over the tip's length: cells whose fraction of 5v/size is at most 2/3
            // are full, and the gaps keep coverage 1 so they stay in the tip.
            cover = Cheb(in, 12 * au, av) <= 1.0 ? (Frac(5.0 * in.v / in.size) <= 2.0 / 3.0 ? kBrushCoverFull : 1) : 0;
            break;
        case 89: {
            const Jittered p = JitterBy(in, 4);
            const double w = Cheb(in, 4 * p.au, k * p.av);
            // The random factor: a draw of 64..128 in 1/128.
            cover = w <= 1.0 ? Cover(Soft(w) * (64 + CrtRand() % 65) / 128) : 0;
            break;
        }
        case 90: {
            const Jittered p = JitterBy(in, 1);
            const double w = Stick(in, 8, 1, p.au, p.av) * k;
            // Cells whose q is 2500 or more are left empty, which thins the bristle.
            cover = in.q < 2500 ? Falloff(w, 3.0) : 0;
            break;
        }
        case 91: case 92: {
            // d is 0 on the anti-diagonal iu + iv = size − 1, e.g. iu = 7, iv = 8 for size 16.
            // Shape 91 keeps a band of ±2 and 92 a band of ±1, both inside the disc.
            const int32_t d = in.size - 1 - in.iu - in.iv;
            const int32_t band = shape == 91 ? 2 : 1;
            const bool inside = d >= -band && d <= band && Euclid(in, au, av) <= 1.0;
            if (shape == 92) {
                cover = inside ? kBrushCoverFull : 0;
            } else {
                // Shape 91 makes every third row of v faint (32) and the rest 112.
                cover = inside ? (in.iv % 3 == 0 ? 32 : 112) : 0;
            }
            break;
        }
        case 93: case 94: {
            if (in.detail) {
                const Jittered p = JitterBy(in, 1);
                // Detail form: a small jittered dot, its measure multiplied by 4, and by 16
                // across.
                cover = Hard(4.0 * Euclid(in, 4 * p.au, p.av));
                break;
            }
            const double w = Stick(in, shape == 93 ? 8 : 4, 1);
            // Shape 93 keeps cells with q below 5000 and shape 94 those below 2500. b lifts 94's
            // coverage at the bar edge to 64, and 94 also leaves a faint 32 in the gated-out cells
            // with q % 1000 < 500.
            const int32_t gate = shape == 93 ? 5000 : 2500;
            const double b = shape == 93 ? 0.0 : 64.0;
            if (w > 1.0) {
                cover = 0;
            } else if (in.q < gate) {
                cover = Cover((128.0 - b) * (1.0 - w * w) + b);
            } else {
                cover = shape == 94 && in.q % 1000 < 500 ? 32 : 0;
            }
            break;
        }
        case 95: {
            const double d = std::fabs(in.u - in.size / 2);
            // A five-cell column, |iu − size/2| ≤ 2. The table alternates between square and
            // inverse square every two rows, with shade 40 per unit of distance from size/2, e.g.
            // 80 at distance 2.
            cover = std::abs(in.iu - in.size / 2) <= 2 ? kBrushCoverFull : 0;
            if (cover != 0) Shade(cell, ((in.iv >> 1) & 1) == 0 ? kShadeSquare : kShadeInverseSquare, d * 40.0);
            break;
        }
        case 96: {
            double w = Euclid(in, 1.5 * au, av);
            // Even rotations split the shape into two lobes centred 0.16c either side of c along
            // u.
            if ((in.rotation & 1) == 0) {
                w = std::min(Euclid(in, 1.5 * (in.u - c + 0.16 * c), av), Euclid(in, 1.5 * (in.u - c - 0.16 * c), av));
            }
            cover = w <= 1.0 ? Cover(64 + TruncToInt32(64.0 * (1.0 - w * w))) : 0;
            // Coverage runs from 128 in the middle to 64 at the rim. The shade is 128 at w = 0 and
            // w = 1 and 0 at w = 0.5, where white turns to black.
            if (cover != 0) Shade(cell, w < 0.5 ? kShadeWhite : kShadeBlack, std::fabs(w - 0.5) * 256.0);
            break;
        }
        case 97: {
            const double w = Euclid(in, au, av);
            // t is 0 on the ring w = 0.5 and 1 at the centre and the rim. The 32nd power keeps
            // coverage near 128 except close to those points, and the black shade t⁴·128 darkens
            // toward them.
            const double t = 2.0 * std::fabs(w - 0.5);
            cover = w <= 1.0 ? Cover((1.0 - std::pow(t, 32.0)) * 128.0) : 0;
            if (cover != 0) Shade(cell, kShadeBlack, std::pow(t, 4.0) * 128.0);
            break;
        }
        case 98: {
            const double w = Euclid(in, au, av) * k;
            // Three zones: 112..128 inside w = 0.6 (120 at w = 0.3), a drop from 128 to 64 over
            // 0.6..0.7 (96 at 0.65), and a faint rim of 1 out to w = 1.
            if (w < 0.6) {
                cover = Cover(112 + TruncToInt32(16.0 * w / 0.6));
            } else if (w <= 0.7) {
                cover = Cover(64 + TruncToInt32(64.0 * (1.0 - 10.0 * (w - 0.6))));
            } else {
                cover = w <= 1.0 ? 1 : 0;
            }
            break;
        }
        case 99: {
            // Measured on grid x and y, so the square ignores rotation. Its border ring m = limit
            // is black and the inside white, with limit c, or c/3 in detail.
            const int32_t m = std::max(TruncToInt32(std::fabs(in.x - c)), TruncToInt32(std::fabs(in.y - c)));
            const int32_t limit = in.detail ? TruncToInt32(c / 3.0) : TruncToInt32(c);
            cover = m <= limit ? kBrushCoverFull : 0;
            if (cover != 0) Shade(cell, m == limit ? kShadeBlack : kShadeWhite, kBrushCoverFull);
            break;
        }
        case 100: case 101: {
            const double w = (shape == 100 ? Cheb(in, au, av) : Euclid(in, au, av)) * k;
            cover = w < 1.0 ? kBrushCoverFull : 0;
            // The body gets shade 0 on the black table; only the outer tenth, w ≥ 0.9, gets full
            // black.
            if (cover != 0) Shade(cell, kShadeBlack, w >= 0.9 ? kBrushCoverFull : 0);
            break;
        }
        case 102: {
            const double w = Cheb(in, au, av) * k;
            // Grades 0..2 and 15 give the whole square. Grades 3..14 pick part grade − 3, e.g.
            // grade 7 is part 4, the quadrant u < c, v < c, while the rest of the square inside w
            // = 0.9 keeps coverage 1.
            if (in.grade <= 2 || in.grade >= 15) {
                cover = Hard(w);
            } else if (w > 1.0) {
                cover = 0;
            } else {
                cover = InPartSquare(in, in.grade - 3) ? kBrushCoverFull : (w <= 0.9 ? 1 : 0);
            }
            break;
        }
        case 103: {
            cover = Falloff(Euclid(in, au, av), 32.0);
            // The facets turn 22.5° per rotation step: a cell at 10° with rotation 3 reads 77.5°,
            // which is sector 1, so it darkens.
            if (cover != 0) Facets(cell, PolarDegrees(in) + in.rotation * 22.5, 45.0);
            break;
        }
        case 104: {
            const double w = Cheb(in, 2 * au, 1.25 * av) * k;
            cover = w <= 1.0 ? Cover((1.0 - std::pow(w, 32.0)) * 96.0) : 0;
            if (cover != 0) Shade(cell, kShadeWhite, std::pow(w, 4.0) * 128.0);
            break;
        }
        case 105: {
            cover = Falloff(Stick(in, 2, 1) * k, 8.0);
            if (cover != 0) {
                // The angle is taken from 3π/2 going the other way, plus 45°; the last factor is
                // 1/360, turning degrees into a fraction of a turn, and the 90° sectors give four
                // facets.
                const double turn = Frac(((kThreeHalfPi - std::atan2(in.v - c, in.u - c)) * kRadiansToDegrees +
                                          360000.0 + 45.0) * 0.002777777777777778);
                Facets(cell, turn * 360.0, 90.0);
            }
            break;
        }
        case 106: case 107: {
            // The 16th power sharpens the edge, and coverage runs from 128 down to 1. The white
            // shade equals size, e.g. 32 for size 32. Shape 106 also gets an outline pass with d =
            // 1.
            const double w = std::pow(WideningBar(in), 16.0);
            cover = w <= 1.0 ? Cover((1.0 - w) * 127.0 + 1.0) : 0;
            if (cover != 0) Shade(cell, kShadeWhite, in.size / 64.0 * 64.0);
            break;
        }
        case 108: {
            const double w = Cheb(in, 2 * au, 1.25 * av) * k;
            cover = Falloff(w, 32.0);
            if (cover != 0) {
                // lit falls from 1 at x = 0 to 0.5 at x = size, and it falls further with the edge
                // term 1 − w⁸. Above 0.5 the cell lightens and below it darkens, e.g. x = 0, w = 0
                // gives white 128.
                const double lit = (1.0 - in.x / (2.0 * in.size)) * (1.0 - std::pow(w, 8.0));
                if (lit >= 0.5) {
                    Shade(cell, kShadeWhite, (lit - 0.5) * 256.0);
                } else {
                    Shade(cell, kShadeBlack, (0.5 - lit) * 256.0);
                }
            }
            break;
        }
        case 109: {
            const double w = std::pow(WideningBar(in), 16.0);
            cover = w <= 1.0 ? Cover((1.0 - w) * 127.0 + 1.0) : 0;
            // side is negative above the grid anti-diagonal x + y = size, where the cell lightens,
            // and positive below it, where it darkens, up to 96 at the corners.
            const double side = (in.x + in.y) / static_cast<double>(in.size) - 1.0;
            if (cover != 0) Shade(cell, side < 0 ? kShadeWhite : kShadeBlack, std::fabs(side) * 96.0);
            break;
        }
        case 110: {
            cover = Falloff(Euclid(in, au, av), 16.0);
            if (cover != 0) Highlight(in, cell);
            break;
        }
        case 111: {
            const double w = Euclid(in, au, av) * k;
            if (w < 0.5) {
                // The inner half is a rim over 2w with a white shade falling from 128 at the
                // centre; the outer half keeps coverage 1.
                cover = FaintRim(2.0 * w, 1.0);
                Shade(cell, kShadeWhite, std::pow(1.0 - 2.0 * w, 4.0) * 128.0);
            } else {
                cover = w <= 1.0 ? 1 : 0;
            }
            break;
        }
        case 112: {
            const double w = Cheb(in, 2.5 * au, 1.25 * av) * k;
            cover = Hard(w);
            // The black shade w⁸·32 darkens only near the edge; the pass table adds an outline
            // with d = 2.
            if (cover != 0) Shade(cell, kShadeBlack, std::pow(w, 8.0) * 32.0);
            break;
        }
        case 113: case 114: case 115: {
            const double w = (shape == 113 ? Cheb(in, au, av) : shape == 114 ? Euclid(in, au, av) : Manh(in, au, av)) * k;
            // With the graded bit the shape has two levels: full inside w = 0.75, and 1 out to w =
            // 1.
            if ((in.flags & kBrushGradedBit) != 0) {
                cover = w <= 1.0 ? (w <= 0.75 ? kBrushCoverFull : 1) : 0;
            } else {
                cover = Falloff(w, 32.0);
            }
            break;
        }
        case 116: case 117: case 118: {
            const double w = shape == 116 ? Cheb(in, au, av) : shape == 117 ? Euclid(in, au, av) : Manh(in, au, av);
            // Flat coverage of 80, with no scaling by k.
            cover = w <= 1.0 ? 80 : 0;
            break;
        }
        case 119: case 120: case 121: {
            const double w =
                (shape == 119 ? Euclid(in, au, av) : shape == 120 ? Cheb(in, au, av) : Manh(in, au, av)) * k * 1.25;
            cover = Hard(w);
            if (cover != 0 && shape == 121) Shade(cell, kShadeBlack, 64);
            break;
        }
        case 122: {
            const double w = WideningBar(in);
            cover = Hard(w);
            // The widening bar of 106 without the power, black-shaded by w⁴·64.
            if (cover != 0) Shade(cell, kShadeBlack, std::pow(w, 4.0) * 64.0);
            break;
        }
        // Reuses shape 20's rule, including its detail bristle dot; 123 is also a centre shape.
        case 123: ShapeRoundAndBarCell(20, in, cell); break;
        case 124: {
            double w = 1e9;
            // A lattice of three bars each way at offsets −0.33c, 0 and 0.33c, shaded full black.
            for (const double o : {-0.33 * c, 0.0, 0.33 * c}) {
                w = std::min(w, Cheb(in, 16 * (in.u - c - o), av) * k);
                w = std::min(w, Cheb(in, 4 * au, 16 * (in.v - c - o)) * k);
            }
            cover = Falloff(w, 4.0);
            if (cover != 0) Shade(cell, kShadeBlack, kBrushCoverFull);
            break;
        }
        // No rule here, so every cell keeps the full coverage the builder starts it with and the
        // tip is the whole square.
        case 125: break;
        case 126: {
            const double w = Euclid(in, au, av) * 1.05;
            // A rim over 1.05 times the disc, lit white on the side v < c and dark on the other,
            // up to 64 at av = c.
            cover = w <= 1.05 ? FaintRim(w / 1.05, 8.0) : 0;
            if (cover != 0) Shade(cell, in.v < c ? kShadeWhite : kShadeBlack, std::min(av / c, 1.0) * 64.0);
            break;
        }
        case 127: {
            // A diamond in four tones: black 16 or 32 where u > c, white 32 or 16 where u ≤ c,
            // chosen by the side of v.
            cover = Hard((au + av) / c * k);
            if (cover != 0) {
                if (in.u > c) {
                    Shade(cell, kShadeBlack, in.v <= c ? 16 : 32);
                } else {
                    Shade(cell, kShadeWhite, in.v <= c ? 32 : 16);
                }
            }
            break;
        }
        case 128: {
            const double w = Euclid(in, au, av) * k;
            // The (1.5w)¹⁶ term stays small inside w = 2/3 and grows fast past it; at w = 0.5 the
            // coverage is about 126.7.
            cover = w <= 1.0 ? Cover((1.0 - std::pow(1.5 * w, 16.0)) * 128.0) : 0;
            if (cover != 0) Highlight(in, cell);
            break;
        }
        case 129: {
            cover = Falloff(Euclid(in, au, av), 32.0);
            // Unlike shape 103, these facets sit at a fixed 135° offset and get no extra 22.5° per
            // rotation step.
            if (cover != 0) Facets(cell, PolarDegrees(in) + 135.0, 45.0);
            break;
        }
        case 130: {
            cover = Falloff(Euclid(in, au, av), 16.0);
            if (cover != 0) Highlight(in, cell);
            break;
        }
        case 131: cover = Hard(Euclid(in, au, av) * k); break;
        case 132: cover = Hard(Cheb(in, au, av) * k); break;
        case 133: cover = Hard(Manh(in, au, av) * k); break;
        default: break;
    }
}
