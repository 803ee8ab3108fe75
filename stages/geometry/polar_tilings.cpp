// Polar tilings and radial scales about the effect centre: the angle and
// radius unrolled into copies, concentric folds, random and angular scales,
// the iterated zoom, the angle multiplication and petals.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

// The random scale table is 16 angle rows by 80 radius columns. Angle rows wrap around the turn,
// and the column index is clamped to 78 so that the column after it always exists.
constexpr int32_t kScaleGridRows = 16;
constexpr int32_t kScaleGridColumns = 80;
constexpr int32_t kLargestRadiusSteps = 20;

// A remainder of a span of 0 is 0.
double SpanRemainder(double value, double span) { return span > 0 ? std::fmod(value, span) : 0.0; }

}  // namespace

// Tiles the source around the effect centre. The turn picks the source column and the radius picks
// the source row, each wrapped into the selection's span, so the picture repeats once around the
// turn and repeats times per unit radius. The two phases shift the copies by a percentage of a
// span.
void CFilterEngine::PolarTileStage(int32_t repeats, int32_t anglePhase, int32_t radiusPhase) {
    if (!running) {
        AddStage3(&CFilterEngine::PolarTileStage, 1, 0, 1, repeats, anglePhase, radiusPhase);
        // Line-local: samples its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const double p = std::clamp(anglePhase, 0, 100);
    const double q = std::clamp(radiusPhase, 0, 100);
    const double spanX = selection.lastColumn;
    const double spanY = selection.lastRow;
    // Adding 65536 whole spans leaves the remainder unchanged but keeps the fmod argument positive
    // unless the later term drops below minus 65536 spans; fmod keeps the sign of its first
    // argument.
    const double baseX = spanX * 65536.0 + p * spanX / 100.0;
    const double baseY = spanY * 65536.0 + q * spanY / 100.0;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const UnitOffset o = OffsetFromCentre(*this, x, y);
        const double r = std::sqrt(o.u * o.u + o.v * o.v);
        // Three halves of pi minus the angle, over two pi, gives turns between 0.25 and 1.25.
        // Straight along +u the angle is 0 and turns is 0.75, so that offset reads three quarters
        // of the way across the span.
        const double turns = (4.7123889803850005 - std::atan2(o.v, o.u)) * 0.15915494309188485;
        // With repeats 3, a radius of 1/3 adds exactly one span to y, so the rows start over:
        // three copies lie between the centre and unit radius.
        sampler.Add(i, SpanRemainder(baseX + turns * spanX, spanX), SpanRemainder(baseY + r * repeats * spanY, spanY));
    }
    sampler.Flush();
}

// Folds the radius into bands. The shape distance, times bands, feeds a weight w that rises from 0
// to 1 and falls back within each band, and the pixel samples at its own offset scaled by w,
// somewhere between the centre and itself.
void CFilterEngine::ConcentricFoldStage(int32_t bands, int32_t lobes, int32_t shape) {
    if (!running) {
        AddStage3(&CFilterEngine::ConcentricFoldStage, 1, 0, 1, bands, lobes, shape);
        // Line-local: samples its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const UnitOffset o = OffsetFromCentre(*this, x, y);
        const double f = ShapeDistance(shape, o.u, o.v, lobes);
        const double t = 2.0 * TruncFraction(bands * f);
        // A t of 1 gives w = 1, the pixel's own place; a t of 0 or 2 gives the centre; a t of 1.5
        // gives half the offset.
        const double w = t <= 1.0 ? t : 2.0 - t;
        sampler.Add(i, centreX + selection.halfWidth * o.u * w, centreY + selection.halfHeight * o.v * w);
    }
    sampler.Flush();
}

// Scales each offset from the centre by a factor interpolated from a random table over angle and
// radius. Steps sets how many columns one unit of radius crosses, and amount sets how far the
// factor departs from 1.
void CFilterEngine::RandomPolarScaleStage(int32_t steps, int32_t amount, int32_t aux) {
    if (!running) {
        // The grid has 80 radius columns: at most 20 steps per unit radius, never fewer than 0.
        AddStage3(&CFilterEngine::RandomPolarScaleStage, 1, 0, 1, std::clamp(steps, 0, kLargestRadiusSteps), amount,
                  aux);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    double* grid = StageScratchAs<double>(*this);
    static_assert(FitsStageScratch<double>(kScaleGridRows * kScaleGridColumns));
    // The table is drawn on the first line only and kept in the stage scratch for later lines. A
    // nonnegative draw gives entries from 0.1 to 0.9999.
    if (firstLine) {
        for (int32_t k = 0; k < kScaleGridRows * kScaleGridColumns; ++k)
            grid[k] = (StepRandomSeed() % 9000 + 1000) * 0.0001;
    }
    const double a = std::clamp(steps, 0, kLargestRadiusSteps);
    const double b = std::abs(amount);
    const DibInfo& image = aux != 0 ? ReadableImage(*this, auxImage1) : sourceImage;
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const UnitOffset o = OffsetFromCentre(*this, x, y);
        const double m = kScaleGridRows * PolarTurns(o.u, o.v);
        const int32_t r = std::clamp(TruncToInt32(m), 0, kScaleGridRows - 1);
        const int32_t r2 = (r + 1) % kScaleGridRows;
        const double fr = m - r;
        const double radius = std::sqrt(o.u * o.u + o.v * o.v) * a;
        const int32_t c = std::clamp(TruncToInt32(radius), 0, kScaleGridColumns - 2);
        const double fa = radius - c;
        const double* g0 = grid + r * kScaleGridColumns;
        const double* g1 = grid + r2 * kScaleGridColumns;
        const double value = (1.0 - fr) * (fa * g0[c + 1] + (1.0 - fa) * g0[c]) +
                             fr * (fa * g1[c + 1] + (1.0 - fa) * g1[c]);
        // With amount 40 and value 0.5 the scale is (60 + 20) / 100 = 0.8, a sample nearer the
        // centre. Amount -40 adds (value + 1) * 40 = 60 instead, giving 1.2.
        const double scale = ((100.0 - b) + (amount < 0 ? (value + 1.0) * b : value * b)) / 100.0;
        sampler.Add(i, centreX + o.u * scale * selection.halfWidth, centreY + o.v * scale * selection.halfHeight);
    }
    sampler.Flush();
}

// Moves each position through iterations rounds of a radial scale about (halfWidth, halfHeight)
// and samples where it ends. Each round scales by inner percent at that point and by outer percent
// at distance √2 and beyond, linearly between. Zero or negative iterations sample the pixel's own
// place.
void CFilterEngine::IteratedZoomStage(int32_t inner, int32_t outer, int32_t iterations, int32_t aux) {
    if (!running) {
        AddStage4(&CFilterEngine::IteratedZoomStage, 1, 0, 1, inner, outer, iterations, aux);
        // Line-local: samples its output line from the source (or an auxiliary) image, which its pass leaves alone.
        MarkSamplesImage(aux != 0 ? 1 : 0);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& image = aux != 0 ? ReadableImage(*this, auxImage1) : sourceImage;
    const double hx = selection.halfWidth;
    const double hy = selection.halfHeight;
    const double innerScale = inner / 100.0;
    const double outerScale = outer / 100.0;
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        double sx = x;
        double sy = y;
        for (int32_t k = 0; k < iterations; ++k) {
            const double u = (sx - hx) * selection.invHalfWidth;
            const double v = (sy - hy) * selection.invHalfHeight;
            // Example: with inner 50, outer 100, u 0.5 and v 0, r is 0.354 and scale is 0.646 *
            // 0.5 + 0.354 = 0.677, so u becomes 0.339 for the next round.
            const double r = std::min(1.0, std::sqrt(u * u + v * v) / std::sqrt(2.0));
            const double scale = (1.0 - r) * innerScale + r * outerScale;
            sx = (scale * u + 1.0) * hx;
            sy = (scale * v + 1.0) * hy;
        }
        sampler.Add(i, sx, sy);
    }
    sampler.Flush();
}

// Rotates each offset about the centre by an angle proportional to its own turn value, (multiplier
// + 1) full turns per turn, then passes the sample through FoldX and FoldY.
void CFilterEngine::AngleMultiplyStage(int32_t multiplier, int32_t aux) {
    if (!running) {
        AddStage2(&CFilterEngine::AngleMultiplyStage, 1, 0, 1, multiplier, aux);
        // Line-local: samples its output line from the source (or an auxiliary) image, which its pass leaves alone.
        MarkSamplesImage(aux != 0 ? 1 : 0);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& image = aux != 0 ? ReadableImage(*this, auxImage1) : sourceImage;
    const double turnsToRadians = (multiplier + 1.0) * 360.0 * kGeometryDegreesToRadians;
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const UnitOffset o = OffsetFromCentre(*this, x, y);
        const double g = PolarTurns(o.u, o.v) * turnsToRadians;
        const double c = std::cos(g);
        const double s = std::sin(g);
        const double sx = centreX + (c * o.u - s * o.v) * selection.halfWidth;
        const double sy = centreY + (c * o.v + s * o.u) * selection.halfHeight;
        sampler.Add(i, FoldX(selection, sx), FoldY(selection, sy));
    }
    sampler.Flush();
}

// Scales each offset by n random factors, one at each sector edge, linearly interpolated within
// the sector. With darken set, a second sweep halves blue, green and red wherever the factor falls
// from a sector's start to its end.
void CFilterEngine::AngularScaleStage(int32_t sectors, int32_t amount, int32_t darken) {
    if (!running) {
        AddStage3(&CFilterEngine::AngularScaleStage, 1, 0, 1, sectors, amount, darken);
        // Line-local: samples the source image, which no pass writes, by
        // sector factors drawn as on the pass's first line. A table too
        // large for the stage scratch would sit in the run block the bands
        // share.
        if (FitsStageScratch<double>(static_cast<size_t>(std::max(sectors, 1)))) MarkSamplesImage(0);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // At least one sector, so the remainders below have a divisor.
    const int32_t n = std::max(sectors, 1);
    double* factors = StageTable<double>(*this, static_cast<size_t>(n));
    if (factors == nullptr) return;
    if (firstLine) SetUpAsOnFirstLine([&] {
        // Amount 50 with a draw of 4000 gives 1 + 0.5 * 0.4 = 1.2; amount 0 gives 1 in every
        // sector.
        for (int32_t k = 0; k < n; ++k) factors[k] = amount / 100.0 * (StepRandomSeed() % 10000) * 0.0001 + 1.0;
    });
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const UnitOffset o = OffsetFromCentre(*this, x, y);
        const double t = n * PolarTurns(o.u, o.v);
        const int32_t g = TruncToInt32(t);
        const double fr = t - g;
        // The modulo makes the last sector blend into the first.
        const double f = factors[(g + 1) % n] * fr + factors[g % n] * (1.0 - fr);
        sampler.Add(i, centreX + f * o.u * selection.halfWidth, centreY + f * o.v * selection.halfHeight);
    }
    sampler.Flush();
    if (darken == 0) return;
    x = lineX;
    y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const UnitOffset o = OffsetFromCentre(*this, x, y);
        const int32_t g = TruncToInt32(n * PolarTurns(o.u, o.v));
        if (factors[(g + 1) % n] < factors[g % n]) {
            DibPixel& out = outputLine[i];
            out.blue >>= 1;
            out.green >>= 1;
            out.red >>= 1;
        }
    }
}

// Scales each offset by a factor that waves 4 * petals times per turn. Size sets the overall
// percentage and depth sets how much of the wave shows.
void CFilterEngine::PetalScaleStage(int32_t petals, int32_t size, int32_t depth) {
    if (!running) {
        AddStage3(&CFilterEngine::PetalScaleStage, 1, 0, 1, petals, size, depth);
        // Line-local: samples its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const double d = depth / 100.0;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const UnitOffset o = OffsetFromCentre(*this, x, y);
        const double wave = SmoothWave(ParityFold(4.0 * petals * PolarTurns(o.u, o.v)));
        // Depth 0 gives s = size / 100 whatever the wave. Depth 100 with size 100 gives 2 where
        // the wave is 0 and 1.25 where it is 1.
        const double s = (d * (2.0 - 0.75 * wave) + 1.0 - d) * size / 100.0;
        sampler.Add(i, FoldX(selection, centreX + s * o.u * selection.halfWidth),
                    FoldY(selection, centreY + s * o.v * selection.halfHeight));
    }
    sampler.Flush();
}
