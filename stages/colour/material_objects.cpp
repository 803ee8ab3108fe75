/*
 * Paints per-pixel objects around the selection centre: a compact-disc ring with a hue sweep, a
 * stain and a burnt hole that share wobbly outline tables, and a slime blob or set of rings. A
 * fifth effect reads auxiliary image 1 at positions offset by each pixel's luminance. Each method
 * registers itself as a stage when the engine is not running, and paints one output line per call
 * when it is. Their tables are built on the pass's first line, in the stage scratch or a stage
 * table, and reused by every later line.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/numeric.h"

// Objects painted round the run's centre, each a closed formula per pixel:
// a compact disc, a stain, a burnt hole, a slime blob, and a displacement of
// auxiliary image 1 by the luminance.

namespace {

// Entries in the stain's rim profile, indexed by squared distance in radii times 4096.
constexpr int32_t kRimSteps = 4096;
// A power of two, so TableAt can wrap its indices with a mask.
constexpr int32_t kWobbleSteps = 256;

// Turns a zero size into a zero scale instead of a division by zero.
double InverseOrZero(double value) { return value != 0.0 ? 1.0 / value : 0.0; }

uint8_t ToByte(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The shorter half side of the selection.
double ShortHalfSide(const CFilterEngine& e) { return std::min(e.selection.halfWidth, e.selection.halfHeight); }

// One colour per degree of hue plus the disc's base colour, built on the first line.
struct DiscTables {
    DibPixel hues[360];
    DibPixel base;
};
static_assert(FitsStageScratch<DiscTables>(1));

// The stain's and the burn's outline: a wobble per column and per row, and
// the stain's rim profile, followed in the same table by the wobbles.
struct SpotHeader {
    double radius;
    DibPixel colour;
    int32_t rim[kRimSteps];
};
// The header's size rounded up to whole doubles, so the column offsets that follow it in the same
// table start aligned.
constexpr size_t kSpotHeaderDoubles = (sizeof(SpotHeader) + sizeof(double) - 1) / sizeof(double);

struct SpotTables {
    SpotHeader* header;
    const double* columns;   // X, one per column
    const double* rows;      // Y, one per row
};

// The tables, built on the first line; header nullptr when they cannot be made.
SpotTables SpotTablesOf(CFilterEngine& e, int32_t radius, int32_t wobble, int32_t colour, double columnStep) {
    const int32_t w = e.selection.width;
    const int32_t h = e.selection.height;
    // One request covers the header, one offset per column and one per row; the header overlays
    // the table's start.
    double* table = StageTable<double>(e, kSpotHeaderDoubles + static_cast<size_t>(w) + static_cast<size_t>(h));
    if (table == nullptr) return {nullptr, nullptr, nullptr};
    SpotHeader* t = reinterpret_cast<SpotHeader*>(table);
    double* columns = table + kSpotHeaderDoubles;
    double* rows = columns + w;
    if (e.firstLine) {
        t->radius = radius * ShortHalfSide(e) * 0.01;
        e.ColourCodeToPixel(&t->colour, colour);
        const double invR = InverseOrZero(t->radius);
        for (int32_t i = 0; i < w; ++i) {
            // A column's offset moves y in SpotDistance and a row's offset moves x, so the outline
            // wobbles both ways. Each amplitude is the wobble percent of the moved axis's span,
            // times 0.25.
            columns[i] = (SmoothWave(FractionOf(i * columnStep * invR + 0.3)) * 0.5 - 0.5) * wobble * (h - 1) * 0.0025;
        }
        for (int32_t j = 0; j < h; ++j) {
            rows[j] = (SmoothWave(FractionOf(j * 2 * invR + 0.7)) * 0.5 - 0.5) * wobble * (w - 1) * 0.0025;
        }
        // m is the distance for squared distance k / 4096. Inside 0.975 the profile is (m /
        // 0.975)^4 floored at 0.1; beyond, it falls linearly from 1 to 0 at m = 1. For k = 1024 (m
        // = 0.5) the floor gives 0.1, stored as 25.
        for (int32_t k = 0; k < kRimSteps; ++k) {
            const double m = std::sqrt(k / 4096.0);
            const double value =
                m >= 0.975 ? (1 - m) * 39.999999999999964 : std::max(PowerOf(m * 1.025641025641025772, 4), 0.1);
            t->rim[k] = TruncToInt32(value * 255);
        }
    }
    return {t, columns, rows};
}

// The squared distance of (x, y) from the centre through the wobble tables,
// in radii.
double SpotDistance(const CFilterEngine& e, const SpotTables& t, int32_t x, int32_t y) {
    // x and y index the tables directly, so they must lie within the selection's columns and rows.
    const double a = (y + t.columns[x] - e.centreY) / t.header->radius;
    const double b = (x + t.rows[y] - e.centreX) / t.header->radius;
    return a * a + b * b;
}

struct SlimeTables {
    double phaseX;
    double phaseY;
    double inverseRadius;
    double frequencyX;
    double frequencyY;
    double gainX;
    double gainY;
    DibPixel colour;
    double first[kWobbleSteps];
    double second[kWobbleSteps];
};
static_assert(FitsStageScratch<SlimeTables>(1));

double TableAt(const double* table, double a) {
    const int32_t i = TruncToInt32(a);
    const double f = a - i;
    return table[i & (kWobbleSteps - 1)] * (1 - f) + table[(i + 1) & (kWobbleSteps - 1)] * f;
}

}  // namespace

void CFilterEngine::CompactDiscShade(int32_t radius, int32_t angle, int32_t colour) {
    if (!running) {
        AddStage3(&CFilterEngine::CompactDiscShade, 1, 1, 1, radius, angle, colour);
        // Line-local: reads its input line and the pixel position.
        MarkLineLocal(1);
        return;
    }
    DiscTables& t = *StageScratchAs<DiscTables>(*this);
    if (firstLine) {
        for (int32_t i = 0; i < 360; ++i) ColourCodeToPixel(&t.hues[i], ((i + 360) << 16) | (100 << 8) | 75);
        ColourCodeToPixel(&t.base, colour);
    }
    const double s = ShortHalfSide(*this);
    // k converts pixel offsets into disc radii, the radius being a percentage of the shorter half
    // side. A radius of 0 makes k huge, so only the centre maps within 1, and it lies in the hole.
    // A non-positive half side gives k = 0, so every pixel falls in the hole.
    const double k = s > 0 ? (radius == 0 ? 99999999.0 : 100.0 / radius) / s : 0.0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j, x += stepX, y += stepY) {
        DibPixel& out = outputLine[j];
        const double u = (x - centreX) * k;
        const double v = (y - centreY) * k;
        const double l = std::sqrt(u * u + v * v);
        // The disc is the ring from a third of the radius to the full radius; the hole and the
        // outside take the background.
        if (!(l >= 0.3333 && l <= 1)) {
            out = backgroundPixel;
            continue;
        }
        // m is the pixel's angle in degrees, 3π/2 less atan2, plus 360000, a multiple of 360.
        const int32_t m = TruncToInt32((kThreeHalvesPi - std::atan2(v, u)) * 57.29577951307855 + 360000);
        // o is 0 at angles 45 and 225 and 90 at 135 and 315. q falls from 256 to 0 and is then
        // squared, so o = 45 gives 128 and then 64. The hue thus shows fully at o = 0 and the base
        // colour at o = 90.
        int32_t o = (m - 45) % 180;
        if (o > 89) o = 180 - o;
        // Doubling the angle makes the hue table cycle twice round the disc; a negative result is
        // clamped to index 0.
        int32_t hue = (angle + m) * 2 % 360;
        if (hue < 0) hue = 0;
        int32_t q = 256 - o * 256 / 90;
        q = q * q >> 8;
        const DibPixel& h = t.hues[hue];
        out = inputLine[j];
        out.blue = ToByte((t.base.blue * (256 - q) + q * h.blue) >> 8);
        out.green = ToByte((t.base.green * (256 - q) + q * h.green) >> 8);
        out.red = ToByte((t.base.red * (256 - q) + q * h.red) >> 8);
        // e maps the ring from l = 1/3 to l = 1 onto about -1..1. e^64 stays near 0 over most of
        // the ring, so alpha drops towards 0 only at its inner and outer edges.
        const double e = (l - 0.66665) * 2.999850007499625;
        out.alpha = ToByte(255 - TruncToInt32(PowerOf(e, 64) * 255));
    }
}

void CFilterEngine::StainSpot(int32_t radius, int32_t wobble, int32_t colour) {
    if (!running) {
        AddStage3(&CFilterEngine::StainSpot, 1, 1, 1, radius, wobble, colour);
        // Line-local: reads its input line and the pixel position.
        MarkLineLocal(1);
        return;
    }
    const SpotTables t = SpotTablesOf(*this, radius, wobble, colour, 1.5);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j, x += stepX, y += stepY) {
        DibPixel& out = outputLine[j];
        out = backgroundPixel;
        // A zero radius or a table that could not be made leaves the background.
        if (radius == 0 || t.header == nullptr || t.header->radius == 0) continue;
        // Pixels at or beyond one radius give k >= 4096 and keep the background.
        const int32_t k = TruncToInt32(SpotDistance(*this, t, x, y) * 4096);
        if (k < 0 || k >= kRimSteps) continue;
        // Alpha comes from the rim profile: 25 in the middle, 255 at 0.975 radii.
        out = t.header->colour;
        out.alpha = ToByte(t.header->rim[k]);
    }
}

void CFilterEngine::BurnSpot(int32_t radius, int32_t wobble, int32_t colour) {
    if (!running) {
        AddStage3(&CFilterEngine::BurnSpot, 1, 1, 1, radius, wobble, colour);
        // Line-local: reads its input line and the pixel position.
        MarkLineLocal(1);
        return;
    }
    const SpotTables t = SpotTablesOf(*this, radius, wobble, colour, 2.0);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j, x += stepX, y += stepY) {
        const DibPixel& in = inputLine[j];
        DibPixel& out = outputLine[j];
        out = in;
        if (radius <= 0 || t.header == nullptr || t.header->radius == 0) continue;
        const double l = std::sqrt(SpotDistance(*this, t, x, y));
        if (!(l <= 1)) continue;
        // m is 0 up to 0.75 radii and 1 at the edge. o = m² × 256 is the input's weight, so the
        // inner part gets colour × m (black at m = 0) and the edge returns to the input. At l =
        // 0.875, m = 0.5 and o = 64.
        const double m = (std::max(l, 0.75) - 0.75) * 4;
        const int32_t o = TruncToInt32(m * m * 256);
        // Alpha ramps from 0 at l = 0.745 to 255 at l = 0.755, times the input alpha, so the hole
        // is transparent inside that ramp.
        out.alpha = ToByte(TruncToInt32((std::clamp(l, 0.745, 0.755) - 0.745) * 25500) * in.alpha / 255);
        const DibPixel& c = t.header->colour;
        out.blue = ToByte(((256 - o) * TruncToInt32(c.blue * m) + o * in.blue) >> 8);
        out.green = ToByte(((256 - o) * TruncToInt32(c.green * m) + o * in.green) >> 8);
        out.red = ToByte(((256 - o) * TruncToInt32(c.red * m) + o * in.red) >> 8);
    }
}

void CFilterEngine::SlimeSurface(int32_t waves, int32_t wobble, int32_t size, int32_t colour, int32_t rings,
                                 int32_t seed) {
    if (!running) {
        AddStage6(&CFilterEngine::SlimeSurface, 1, 1, 1, waves, wobble, size, colour, rings, seed);
        return;
    }
    SlimeTables& t = *StageScratchAs<SlimeTables>(*this);
    const double hw = selection.halfWidth;
    const double hh = selection.halfHeight;
    const double s = ShortHalfSide(*this);
    if (firstLine) {
        // A non-zero seed restarts the engine's random state, so the phases and tables repeat for
        // that seed.
        if (seed != 0) randomState = seed;
        t.phaseX = StepRandomSeed() % 10000 * 0.0001;
        t.phaseY = StepRandomSeed() % 10000 * 0.0001;
        const double c = std::max<double>(size, 0.5);
        // c is the blob radius as a percentage of the shorter half side; sizes below 0.5 count as
        // 0.5.
        t.inverseRadius = s > 0 ? 100 / c / s : 0.0;
        const double d = c * s * 0.01;
        const int32_t extra = std::max(waves - 1, 0);
        // The wave count per axis is the half side over the blob radius plus waves − 1, kept
        // within 1..16. Half width 200, radius 50 pixels and waves 2 give 5.
        t.frequencyX = std::clamp(hw * InverseOrZero(d) + extra, 1.0, 16.0);
        t.frequencyY = std::clamp(hh * InverseOrZero(d) + extra, 1.0, 16.0);
        t.gainX = s * InverseOrZero(hw) * std::abs(wobble) * 0.01;
        t.gainY = s * InverseOrZero(hh) * std::abs(wobble) * 0.01;
        ColourCodeToPixel(&t.colour, colour);
        for (int32_t i = 0; i < kWobbleSteps; ++i) {
            // (r % 9001 + 1000) × 0.0001 gives 0.1 for remainder 0 and 1.0 for 9000; with seedBase
            // 0 every amplitude is 1.
            t.first[i] = seedBase != 0 ? (StepRandomSeed() % 9001 + 1000) * 0.0001 : 1.0;
        }
        for (int32_t i = 0; i < kWobbleSteps; ++i) {
            t.second[i] = seedBase != 0 ? (StepRandomSeed() % 9001 + 1000) * 0.0001 : 1.0;
        }
    }
    const double lastX = selection.width - 1;
    const double lastY = selection.height - 1;
    const double invX = InverseOrZero(lastX);
    const double invY = InverseOrZero(lastY);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j, x += stepX, y += stepY) {
        DibPixel& out = outputLine[j];
        double dx = 0;
        double dy = 0;
        if (waves >= 1) {
            // The wave along x moves y and the wave along y moves x, each scaled by an amplitude
            // interpolated from its table at the same phase.
            const double a = x * t.frequencyX * invX + t.phaseX;
            const double b = y * t.frequencyY * invY + t.phaseY;
            dy = (SmoothWave(FractionOf(a)) * 0.5 - 0.5) * TableAt(t.first, a);
            dx = (SmoothWave(FractionOf(b)) * 0.5 - 0.5) * TableAt(t.second, b);
        }
        // The displaced position becomes a fraction of the last column and row, is folded by
        // MirrorFoldUnit, and is then measured from the centre in blob radii.
        const double fx = MirrorFoldUnit((x + dx * lastX * t.gainX) * invX);
        const double fy = MirrorFoldUnit((y + dy * t.gainY * lastY) * invY);
        const double u = (fx * lastX - centreX) * t.inverseRadius;
        const double v = (fy * lastY - centreY) * t.inverseRadius;
        double n = std::sqrt(u * u + v * v);
        // rings < 0 turns the distance into a sawtooth between 0.4 and 0.9, so every pixel is
        // drawn. rings > 0 draws only the odd-numbered rings, with n running from 1 at each ring's
        // borders to 0 at its middle.
        if (rings < 0) {
            n = std::abs(FractionOf(n) - 0.5) + 0.4;
        } else if (rings > 0) {
            if ((TruncToInt32(n) & 1) == 0) {
                out = backgroundPixel;
                continue;
            }
            n = std::abs(2 * FractionOf(n) - 1);
        }
        if (!(n <= 1)) {
            out = backgroundPixel;
            continue;
        }
        // Folding into 0..0.5 makes the highlight arc peak at turn 0.25 and vanish at 0 and 0.5.
        double turn = FractionOf(PolarTurnsOf(u, v) + 0.125);
        if (turn >= 0.5) turn = 1 - turn;
        const double edge = 1 - PowerOf(n, 32);
        const double ridge = std::min(1.0, std::abs((n - 0.6666) * 1.5001500150015001));
        const double arc = 1 - PowerOf((turn - 0.25) * 4, 2);
        // At n = 0.6666 on the arc's peak, ridge is 0, highlight 1 and lit 0, giving white.
        const double highlight = PowerOf(1 - ridge, 2) * arc;
        const double shade = (2 - n * n) * 0.5;
        const double lit = (1 - highlight) * shade * edge;
        out = inputLine[j];
        out.blue = ToByte(TruncToInt32(highlight * 255 + lit * t.colour.blue));
        out.green = ToByte(TruncToInt32(highlight * 255 + lit * t.colour.green));
        out.red = ToByte(TruncToInt32(highlight * 255 + lit * t.colour.red));
        out.alpha = ToByte(TruncToInt32(edge * 255));
    }
}

void CFilterEngine::LumaSineDisplace(int32_t amount, int32_t phase) {
    if (!running) {
        // Asks for auxiliary image 1 for the pass.
        wantAuxImage1 = 1;
        AddStage2(&CFilterEngine::LumaSineDisplace, 1, 1, 1, amount, phase);
        // Line-local: reads its input line and auxiliary image 1, which its pass leaves alone.
        MarkSamplesImage(1);
        return;
    }
    const double lastX = selection.width - 1;
    const double lastY = selection.height - 1;
    const double invX = InverseOrZero(lastX);
    const double invY = InverseOrZero(lastY);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j, x += stepX, y += stepY) {
        const DibPixel& in = inputLine[j];
        DibPixel& out = outputLine[j];
        out = in;
        // Without auxiliary image 1 the input pixel passes through.
        if (auxImage1.bits == nullptr) continue;
        // The factor maps luminance 0..255 onto 0..360 degrees, so one sine period spans the
        // luminance range.
        const double luma = 0.587 * in.green + 0.299 * in.red + 0.114 * in.blue;
        // The same offset moves both axes: amount 10 with a sine of 1 shifts the sample by a tenth
        // of the width and height.
        const double d = amount * 0.01 * std::sin((phase + 360 + luma * 1.411764705882353) * kDegreesToRadians);
        const double sx = MirrorFoldUnit(x * invX + d);
        const double sy = MirrorFoldUnit(y * invY + d);
        SampleBilinear(&auxImage1, selection.left + sx * lastX, selection.top + sy * lastY, &out);
    }
}
