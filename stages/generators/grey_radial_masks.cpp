// Grey masks round the effect centre or the selection middle: a flame or
// teardrop, concentric rings, a crescent, stepped shape bands, segmented
// arc rings, stacked ring arcs, a spiked ring and discs on an orbit. The
// filters colour and blend the grey with post-operations.
//
// A zero radius, size, length or dividing aspect (or a selection one pixel
// across) has no shape: such a stage paints background.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/drawing.h"
#include "imagelib/numeric.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Upper bound on the flame profile's sectors; the count is clamped to 1..360 so the profile fits
// the stage scratch as doubles.
constexpr int32_t kMaxSectors = 360;
// Entries in the band table; a distance h below 1 indexes it as TruncToInt32(5000 * h), which
// stays in 0..4999.
constexpr int32_t kBandEntries = 5000;

// x - floor(x): the fraction in 0..1 of any x.
double FloorFraction(double x) { return x - std::floor(x); }

// A 0..1 value as a grey byte, truncated: 0.5 gives 127.
int32_t GreyOf(double value) { return TruncToInt32(value * 255.0); }

// Visits the pixels of the current line with their offsets from a centre.
template <typename PixelFunction>
void ForEachPixel(CFilterEngine& e, double cx, double cy, PixelFunction paint) {
    // Positions start at the line's first pixel and move by the line's step. Passing a centre of
    // 0, 0 hands the painter absolute selection positions instead of offsets.
    int32_t x = e.lineX;
    int32_t y = e.lineY;
    for (int32_t i = 0; i < e.lineLength; ++i, x += e.stepX, y += e.stepY) paint(&e.outputLine[i], i, x - cx, y - cy);
}

void PaintBackground(CFilterEngine& e) {
    for (int32_t i = 0; i < e.lineLength; ++i) WriteBackground(e, &e.outputLine[i]);
}

bool HasLine(const CFilterEngine& e) { return e.outputLine != nullptr && e.lineLength > 0; }

// One ring or disc of a table built on the first line. StackedRingArcs uses every field;
// OrbitDiscs uses only x and y. Positions are in the same coordinates as centreX and centreY.
struct ArcRing {
    double x;
    double y;
    double radius;
    double sine;
    double cosine;
};

}  // namespace

void CFilterEngine::FlameShapeMask(int32_t size, int32_t sectors, int32_t dent, int32_t aspect, int32_t angle) {
    if (!running) {
        AddStage5(&CFilterEngine::FlameShapeMask, 1, 1, 1, size, sectors, dent, aspect, angle);
        return;
    }
    if (!HasLine(*this)) return;
    const int32_t n = std::clamp(sectors, 1, kMaxSectors);
    double* profile = StageScratchAs<double>(*this);
    static_assert(FitsStageScratch<double>(kMaxSectors));
    if (firstLine) {
        // Fills the profile from both ends at once, so sector i and sector n-1-i share one value.
        // For n = 4, i = 0 sets sectors 0 and 3 (t = 1) and i = 1 sets sectors 1 and 2 (t =
        // 270/360 = 0.75). For odd n the middle sector is written twice with the same value.
        for (int32_t i = 0; i < (n + 1) / 2; ++i) {
            const double t = std::clamp((360 - i * 360 / n) / 360.0, 0.0, 1.0);
            // Each pair steps the seed once. With dent 500, a draw of 0 and t = 1 the value is 1 -
            // 0.05 = 0.95. A smaller value shortens the scaled distance, so the flame reaches
            // further in that sector.
            const double value = 1.0 - t * t * (dent + StepRandomSeed() % 500) * 0.0001;
            profile[n - 1 - i] = value;
            profile[i] = value;
        }
    }
    // Size is in quarters of a percent of the selection radius: size 100 with radius 200 gives a
    // shape radius of 50 and k = 0.02.
    const double k = InverseOrZero(size * selection.radius * 0.0025);
    if (k == 0.0 || aspect == 0) {
        PaintBackground(*this);
        return;
    }
    const Rotation r = RotationOf(AngleFrom360000Minus(angle));
    const double across = aspect / 100.0;
    ForEachPixel(*this, centreX, centreY, [&](DibPixel* out, int32_t, double dx, double dy) {
        const ShapeOffsets o = RotateOffsets(r, dx * k, dy * k);
        const double u = o.u;
        // Dividing the across offset by aspect/100 widens the shape across its axis as aspect
        // grows.
        const double v = o.v / across;
        const SectorPosition s = SectorOf(PolarTurns(v, u), n);
        // The distance is scaled by the profile, interpolated between the two sectors the pixel's
        // turn falls between.
        const double d = std::sqrt(u * u + v * v) * ((1.0 - s.fraction) * profile[s.first] + s.fraction * profile[s.second]);
        // Grey falls with the square of the scaled distance: d = 0.5 gives 0.75 * 255, which is
        // 191, and d of 1 or more gives 0.
        WriteGrey(out, TruncToInt32((1.0 - std::min(1.0, d * d)) * 255.0));
    });
}

void CFilterEngine::ConcentricRings(int32_t radius, int32_t exponent, int32_t rings, int32_t aspect, int32_t angle) {
    if (!running) {
        AddStage5(&CFilterEngine::ConcentricRings, 1, 1, 1, radius, exponent, rings, aspect, angle);
        // Line-local: paints its line from its position.
        MarkLineLocal(1);
        return;
    }
    if (!HasLine(*this)) return;
    const double k = InverseOrZero(radius * 0.01 * selection.radius);
    if (k == 0.0 || aspect == 0) {
        PaintBackground(*this);
        return;
    }
    const Rotation r = RotationOf(AngleFrom36000Minus(angle));
    const double power = exponent / 100.0;
    // aspect 50 doubles the across offset, so the rings are half as wide across as along.
    const double across = 100.0 / aspect;
    ForEachPixel(*this, centreX, centreY, [&](DibPixel* out, int32_t, double dx, double dy) {
        const ShapeOffsets o = RotateOffsets(r, dx, dy);
        const double w = k * o.u;
        const double t = k * across * o.v;
        const double a = std::sqrt(w * w + t * t);
        // Outside the unit ellipse the pixel takes the background, so only radius-sized rings are
        // drawn.
        if (a >= 1.0) {
            WriteBackground(*this, out);
            return;
        }
        // Position within the current ring: rings 4 at a = 0.3 gives 1.2 and f = 0.2. The grey
        // rises as f^power and drops to 0 sharply as f nears 1 through 1 - f^64; with power 1, f =
        // 0.2 gives 51.
        const double f = FloorFraction(rings * a);
        WriteGrey(out, GreyOf(std::min(std::pow(f, power), 1.0 - std::pow(f, 64.0))));
    });
}

void CFilterEngine::CrescentMask(int32_t radius, int32_t side) {
    if (!running) {
        AddStage2(&CFilterEngine::CrescentMask, 1, 1, 1, radius, side);
        // Line-local: paints its line from its position.
        MarkLineLocal(1);
        return;
    }
    if (!HasLine(*this)) return;
    const double k = InverseOrZero(radius * selection.radius / 100.0);
    if (k == 0.0) {
        PaintBackground(*this);
        return;
    }
    const double shift = side == 0 ? 0.25 : -0.25;
    // Centred on the selection middle, not the effect centre.
    ForEachPixel(*this, selection.halfWidth, selection.halfHeight, [&](DibPixel* out, int32_t, double dx, double dy) {
        const double g = k * dy;
        const double h = k * dx;
        if (g * g + h * h >= 1.0) {
            // Outside the unit disc the grey is 0, not background.
            WriteGrey(out, 0);
            return;
        }
        const double g2 = g + 0.25;
        const double h2 = h + shift;
        // Inside the disc, pixels outside a second unit circle shifted a quarter radius up and a
        // quarter radius to one side get 128; side picks that side. The rest stay 0.
        WriteGrey(out, g2 * g2 + h2 * h2 > 1.0 ? 128 : 0);
    });
}

void CFilterEngine::SteppedShapeBands(int32_t shape, int32_t radius, int32_t bands) {
    if (!running) {
        AddStage3(&CFilterEngine::SteppedShapeBands, 1, 1, 1, shape, radius, bands);
        // Line-local: paints its line from its position; the band table depends on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    if (!HasLine(*this)) return;
    uint8_t* table = StageScratchAs<uint8_t>(*this);
    static_assert(FitsStageScratch<uint8_t>(kBandEntries));
    if (firstLine) {
        for (int32_t i = 0; i < kBandEntries; ++i) {
            const double l = static_cast<double>(i) * bands / kBandEntries;
            const double f = TruncFraction(l);
            // Within each band the value rises from 0.25 to 1 over the first nine tenths, then
            // drops back to 0.25 over the last tenth. The last band drops to 0 instead. For bands
            // 2, i = 2000 gives l = 0.8, value 0.9167 and entry 220. Entries never exceed 240.
            const double value = f < 0.9                       ? f / 0.9 * 0.75 + 0.25
                                 : TruncToInt32(l) < bands - 1 ? (1.0 - f) * 7.5 + 0.25
                                                               : (1.0 - f) * 10.0;
            table[i] = static_cast<uint8_t>(TruncToInt32(240.0 * value));
        }
    }
    // The max keeps k finite; a radius below 1 is still sent to background by the next check.
    const double k = InverseOrZero(std::max(radius, 1) * selection.radius / 100.0);
    if (radius < 1 || k == 0.0) {
        PaintBackground(*this);
        return;
    }
    ForEachPixel(*this, selection.halfWidth, selection.halfHeight, [&](DibPixel* out, int32_t, double dx, double dy) {
        const double l = dy * k;
        const double p = dx * k;
        double h;
        switch (shape) {
            case 1: h = std::max(std::fabs(l), std::fabs(p)); break;
            case 2: h = std::fabs(l) + std::fabs(p); break;
            case 3:
                h = std::sqrt(l * l + p * p);
                if (h < 1.0) {
                    // The circle shape gets six lobes: a runs from -1 to 1 across each sixth of a
                    // turn. It scales h by sqrt(1.3) (about 1.14) at a sector's middle and by 1 at
                    // its edges, pulling the edge in at sector middles.
                    const double a = TruncFraction(PolarTurns(p, l) * 6.0) * 2.0 - 1.0;
                    h *= std::sqrt(1.3 - 0.3 * a * a);
                }
                break;
            default: h = std::sqrt(l * l + p * p); break;  // the circle, also for unknown shapes
        }
        if (h >= 1.0) {
            WriteBackground(*this, out);
            return;
        }
        WriteGrey(out, table[TruncToInt32(kBandEntries * h)]);
    });
}

void CFilterEngine::ArcSegmentRings(int32_t radius, int32_t segments, int32_t angle, int32_t repeat) {
    if (!running) {
        AddStage4(&CFilterEngine::ArcSegmentRings, 1, 1, 1, radius, segments, angle, repeat);
        // Line-local: paints its line from its position.
        MarkLineLocal(1);
        return;
    }
    if (!HasLine(*this)) return;
    // There is no background check: a zero k gives t = 0 for every pixel, which falls below w, so
    // the whole line keeps the background written first.
    const double k = InverseOrZero(std::max(radius, 1) * selection.radius / 100.0);
    ForEachPixel(*this, centreX, centreY, [&](DibPixel* out, int32_t, double dx, double dy) {
        WriteBackground(*this, out);
        const double t = k * std::sqrt(dx * dx + dy * dy);
        // Inside the radius, the ring is the part from 0.6 to 1. Beyond it, u doubles with
        // distance and the band starts at 0.2. Without repeat, u above 1 is rejected, so only the
        // inner ring shows. With repeat, outer rings recur every half radius, and each one adds
        // 1.5 segments per unit of u.
        double u = t < 1.0 ? t : 2.0 * t;
        const double w = t < 1.0 ? 0.6 : 0.2;
        const int32_t ring = TruncToInt32(u);
        if (repeat != 0) u = TruncFraction(u);
        if (u < w || u > 1.0) return;
        const double f = angle / 360.0 + PolarTurns(dx, dy);
        const int32_t n = TruncToInt32(segments + 1.5 * ring);
        double g = FloorFraction(n * FloorFraction(f));
        // Each segment's sawtooth rises as 1.25g up to 1 at g = 0.8, then falls along a parabola
        // to 0 at g = 1.
        g = g > 0.8 ? 1.0 - (1.0 - (1.0 - g) * 5.0) * (1.0 - (1.0 - g) * 5.0) : 1.25 * g;
        const double b = (u - w) / (1.0 - w);
        // h is a tent across the ring band, peaking at 0.5 in its middle, so 2h reaches 1 there.
        const double h = std::min(b, 1.0 - b);
        WriteGrey(out, GreyOf(g * 2.0 * h));
    });
}

void CFilterEngine::StackedRingArcs(int32_t size, int32_t length, int32_t angle, int32_t rings, int32_t funnel,
                                    int32_t grow) {
    if (!running) {
        AddStage6(&CFilterEngine::StackedRingArcs, 1, 1, 1, size, length, angle, rings, funnel, grow);
        // Line-local: paints its line from its position, with the rings
        // drawn as on the pass's first line. A table too large for the stage
        // scratch would sit in the run block the bands share.
        if (FitsStageScratch<ArcRing>(static_cast<size_t>(std::max(rings, 1)))) MarkLineLocal(1);
        return;
    }
    if (!HasLine(*this)) return;
    const int32_t n = std::max(rings, 0);
    // With no table the stage returns and leaves the line unwritten.
    ArcRing* table = StageTable<ArcRing>(*this, static_cast<size_t>(std::max(n, 1)));
    if (table == nullptr) return;
    const double w = size * selection.radius * 0.01;
    if (firstLine) SetUpAsOnFirstLine([&] {
        const Rotation e = RotationOf(AngleFromPlus36000(angle));
        // With neither funnel nor grow, the rings sit symmetrically about the centre, each with a
        // random turn. For n = 5, j runs 2, 1, 0, -1, -2. Otherwise they run back from the centre
        // along the axis, all turned alike.
        const bool centred = funnel == 0 && grow == 0;
        double lateral = 0.0;
        for (int32_t i = 0; i < n; ++i) {
            // With grow, each ring after the first drifts sideways by up to a quarter of w. The
            // radius is 0.5 to 1 times w, scaled from 1 up toward 3 across the rings. Changing the
            // order of these seed draws changes every ring for the same seed.
            if (i > 0 && grow != 0) lateral += (StepRandomSeed() % 10000 - 5000) * w * 0.00005;
            const int32_t j = centred ? n / 2 - i : -i;
            const double along = static_cast<double>(j) / (std::max(n, 2) - 1) * length * 0.01 * w;
            ArcRing& ring = table[i];
            ring.x = centreX + lateral * e.cosine - along * e.sine;
            ring.y = centreY + along * e.cosine + lateral * e.sine;
            ring.radius = (StepRandomSeed() % 5001 + 5000) * 0.0001 * w * (grow != 0 ? 2.0 * i / n + 1.0 : 1.0);
            const int32_t turn = centred ? StepRandomSeed() % 360 : 0;
            const Rotation o = RotationOf(AngleFrom36000Minus(turn + angle));
            ring.sine = o.sine;
            ring.cosine = o.cosine;
        }
    });
    // The table is built before this check, so the seed steps alike whether or not the line is
    // painted.
    if (w == 0.0 || length == 0) {
        PaintBackground(*this);
        return;
    }
    const Rotation body = RotationOf(AngleFrom36000Minus(angle));
    const double inverseW = 1.0 / w;
    ForEachPixel(*this, 0.0, 0.0, [&](DibPixel* out, int32_t, double x, double y) {
        double f = 0.0;
        if (funnel != 0) {
            const ShapeOffsets o = RotateOffsets(body, x - centreX, y - centreY);
            const double jj = inverseW * (100.0 / length) * o.u * 1.5 + 0.75;
            const double kk = inverseW * o.v * 2.0;
            // The funnel covers the square where both scaled offsets lie in -1..1. It fades
            // linearly along the axis, stays flat across it until it falls off at the edge, and
            // peaks at 0.5.
            if (std::max(std::fabs(jj), std::fabs(kk)) <= 1.0) f = (1.0 - std::fabs(jj)) * (1.0 - std::pow(kk, 64.0)) * 0.5;
        }
        for (int32_t i = 0; i < n; ++i) {
            const ArcRing& ring = table[i];
            if (ring.radius == 0.0) continue;
            const double dx = x - ring.x;
            const double dy = y - ring.y;
            double p = (ring.cosine * dy + ring.sine * dx) / ring.radius * 3.0;
            const double q = (ring.cosine * dx - ring.sine * dy) / ring.radius;
            const double m = p * p + q * q;
            // Only an elliptic annulus from 0.75 to 1 of the ring's radius is drawn, squashed
            // three times along its axis.
            if (m < 0.5625 || m > 1.0) continue;
            // band is 0 at normalised radius 0.875 and 1 at both edges. The clamped p shades the
            // ring from 0 on one side to 1 on the other. The brightest of the funnel and all rings
            // wins.
            const double band = std::fabs(((std::sqrt(m) - 0.75) * 4.0 - 0.5) * 2.0);
            p = std::clamp(p, -1.0, 1.0);
            f = std::max(f, (p + 1.0) * 0.5 * (1.0 - band));
        }
        WriteGrey(out, GreyOf(f));
    });
}

void CFilterEngine::SpikedRing(int32_t radius, int32_t spikes, int32_t exponent, int32_t aspect, int32_t colourCode) {
    if (!running) {
        AddStage5(&CFilterEngine::SpikedRing, 1, 1, 1, radius, spikes, exponent, aspect, colourCode);
        return;
    }
    if (!HasLine(*this)) return;
    const int32_t n = spikes;
    const bool coloured = colourCode != -1;
    // Sized for at least one spike plus a leading entry.
    double* table = StageTable<double>(*this, static_cast<size_t>(std::max(n, 1)) + 1);
    if (table == nullptr) return;
    // Entry 0 keeps the colour (as blue, green, red bytes); the spikes follow.
    auto* colour = reinterpret_cast<DibPixel*>(table);
    double* spike = table + 1;
    if (firstLine) {
        if (coloured) ColourCodeToPixel(colour, colourCode);
        for (int32_t i = 0; i < n; ++i) {
            // Odd spikes are longer than even ones. Coloured spikes run from 0.5 to 0.75 plus 0.25
            // on odd spikes; grey spikes run from 0 to 0.5 plus 0.5 on odd spikes.
            spike[i] = coloured ? (StepRandomSeed() % 2500) * 0.0001 + 0.25 * (i & 1) + 0.5
                                : (StepRandomSeed() % 5000) * 0.0001 + 0.5 * (i & 1);
        }
    }
    const double k = InverseOrZero(radius * selection.radius / 100.0);
    // aspect 50 is round. aspect 100 gives xs = 2k and ys = 0.5k, which narrows the ring across
    // and stretches it up and down; aspect 0 does the reverse.
    const double xs = k * (aspect > 50 ? 1.0 + (aspect - 50) * 0.02 : 1.0 - (50 - aspect) * 0.01);
    const double ys = k * (aspect > 50 ? 1.0 - (aspect - 50) * 0.01 : 1.0 + (50 - aspect) * 0.02);
    if (xs == 0.0 || ys == 0.0) {
        PaintBackground(*this);
        return;
    }
    const double g = exponent / 100.0;
    ForEachPixel(*this, centreX, centreY, [&](DibPixel* out, int32_t i, double dx, double dy) {
        const double a = dy * ys;
        const double b = dx * xs;
        const double q = a * a + b * b;
        int32_t v = 0;
        if (q <= 1.0) {
            const double e2 = 2.0 * std::sqrt(q);
            // A tent over the radius: 0 at the centre, 1 at half the radius, 0 at the edge.
            const double f = e2 > 1.0 ? 2.0 - e2 : e2;
            double h;
            if (n <= 0) {
                // With no spikes, -n is the percent chance of a random speck at each pixel. A
                // second seed step happens only on a hit, and specks reach at most about 255.
                const int32_t chance = StepRandomSeed() % 100;
                const int32_t speck = chance < -int64_t{n} ? StepRandomSeed() % 10000 : 0;
                h = speck * std::pow(f, g) * 0.0255;
            } else {
                // The eighth-turn offset moves where sector 0 starts.
                const SectorPosition s = SectorOf(TruncFraction(PolarTurns(b, a) + 0.125), n);
                h = std::pow(f, g) * ((1.0 - s.fraction) * spike[s.first] + s.fraction * spike[s.second]) * 255.0;
            }
            v = DoubleSCurve(*this, std::clamp(TruncToInt32(h), 0, 255));
        }
        if (!coloured) {
            WriteGrey(out, v);
            return;
        }
        const DibPixel& in = inputLine[i];
        // v weights the colour against the input pixel: 255 gives the colour, 0 keeps the input.
        out->blue = static_cast<uint8_t>((colour->blue * v + in.blue * (255 - v)) / 255);
        out->green = static_cast<uint8_t>((colour->green * v + in.green * (255 - v)) / 255);
        out->red = static_cast<uint8_t>((colour->red * v + in.red * (255 - v)) / 255);
    });
}

void CFilterEngine::OrbitDiscs(int32_t radius, int32_t orbit, int32_t aspect, int32_t angle, int32_t discs,
                               int32_t link) {
    if (!running) {
        AddStage6(&CFilterEngine::OrbitDiscs, 1, 1, 0, radius, orbit, aspect, angle, discs, link);
        return;
    }
    if (!HasLine(*this)) return;
    const int32_t n = std::max(discs, 0);
    ArcRing* table = StageTable<ArcRing>(*this, static_cast<size_t>(std::max(n, 1)));
    if (table == nullptr) return;
    if (firstLine) {
        const double ro = orbit * selection.radius * 0.01;
        const Rotation e = RotationOf(AngleFromPlus36000(angle));
        // The discs sit evenly on an orbit of radius ro, scaled across by aspect/100 and turned by
        // angle. For n = 4 at angle 0, disc 0 lies at centreY + ro * aspect/100, straight below
        // the centre.
        for (int32_t k = 0; k < n; ++k) {
            const double phi = k * 360.0 / n * kGeometryDegreesToRadians;
            const double x0 = -std::sin(phi) * ro;
            const double y0 = ro * std::cos(phi) * aspect / 100.0;
            table[k].x = x0 * e.cosine - y0 * e.sine + centreX;
            table[k].y = y0 * e.cosine + x0 * e.sine + centreY;
        }
    }
    const double inverse = InverseOrZero(radius * selection.radius * 0.01);
    if (inverse == 0.0) {
        PaintBackground(*this);
    } else {
        const double inverse2 = inverse * inverse;
        ForEachPixel(*this, 0.0, 0.0, [&](DibPixel* out, int32_t, double x, double y) {
            double w = 0.0;
            for (int32_t k = 0; k < n; ++k) {
                const double dx = x - table[k].x;
                const double dy = y - table[k].y;
                const double q = (dx * dx + dy * dy) * inverse2;
                // Overlapping discs combine: each disc multiplies the remaining darkness by
                // sqrt(q). One disc at q = 0.25 gives 0.5; a second there gives 0.75; any disc
                // centre gives 1.
                if (q <= 1.0) w = 1.0 - (1.0 - w) * std::sqrt(q);
            }
            WriteGrey(out, GreyOf(w));
        });
    }
    // Each line goes to the working image so that, after the last line, the links are drawn over
    // the finished mask.
    WriteLineTo(&workingImage, outputLine);
    if (lastLine && link != 0 && n >= 1) {
        for (int32_t k = 0; k < n; ++k) {
            const ArcRing& a = table[k];
            const ArcRing& b = table[(k + 1) % n];
            // Disc positions are moved from selection to image coordinates. Each disc links to the
            // next, and the last wraps to the first, closing the loop; a single disc links to
            // itself.
            const int32_t points[4] = {TruncToInt32(a.x) + selection.left, TruncToInt32(a.y) + selection.top,
                                       TruncToInt32(b.x) + selection.left, TruncToInt32(b.y) + selection.top};
            DrawPolyline(&workingImage, points, 2, &whitePixel);
        }
    }
}
