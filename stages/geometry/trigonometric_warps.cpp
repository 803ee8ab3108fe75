/*
 * Warps the picture by mapping each output pixel to a source position found with trigonometric or
 * elliptical formulas. Each stage works in two phases. Called while the engine is not running, it
 * queues itself with its arguments and marks which image it reads. Called while running, it walks
 * the output line from (lineX, lineY) in steps of (stepX, stepY), hands one source position per
 * pixel to a LineSampler, and flushes the sampler when the line is done. The helpers supply the
 * pattern angles of the sine-cosine warp and a square root that never goes negative.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

// A full turn and a quarter turn in radians, built from the shared degree factor.
constexpr double kFullCircle = 360.0 * kGeometryDegreesToRadians;
constexpr double kRootTwo = 1.4142135623730951;
constexpr double kQuarterTurnRadians = 90.0 * kGeometryDegreesToRadians;

// The pattern pair (P, Q) of the sine and cosine feedback patterns.
struct PatternPair {
    double p;
    double q;
};
// Turns a pixel's unit offsets l and f into the two angles the warp multiplies by its frequency.
// Patterns 1 and 2 use one of the mixed sums w and z, 3 and 4 use the root of their sizes and
// their direction, 5 and 6 use tangents of the offsets, and any other pattern uses the distance
// from the centre times a full turn.
PatternPair SinCosPattern(int32_t pattern, double l, double f) {
    const double m = kFullCircle * l;
    const double g = kFullCircle * f;
    const double w = kFullCircle * (l * std::sin(m) + f * std::cos(g));
    const double z = kFullCircle * (f * std::sin(m) + l * std::cos(g));
    switch (pattern) {
        case 1:
            return {w / 2.0, w / 2.0};
        case 2:
            return {z / 2.0, z / 2.0};
        case 3: {
            const double a = std::sqrt(std::fabs(z) + std::fabs(w)) * kQuarterTurnRadians;
            return {a, a};
        }
        case 4: {
            const double a = std::atan2(z, w) * kQuarterTurnRadians;
            return {a, a};
        }
        case 5:
            // Only patterns 5 and 6 give P and Q different values.
            return {kFullCircle * std::tan(l), kFullCircle * std::tan(f)};
        case 6:
            return {0.75 * kFullCircle * std::tan(l) + 0.25 * z, 0.75 * kFullCircle * std::tan(f) + 0.25 * w};
        default: {
            const double a = kFullCircle * std::sqrt(l * l + f * f);
            return {a, a};
        }
    }
}

// Square root limited at 0, for arguments that reach 0 on the ellipse and
// may round below it.
double RootOfNonNegative(double t) { return std::sqrt(std::max(t, 0.0)); }

}  // namespace

void CFilterEngine::SinCosWarpStage(int32_t pattern, int32_t frequency) {
    if (!running) {
        AddStage2(&CFilterEngine::SinCosWarpStage, 1, 0, 1, pattern, frequency);
        // Line-local: samples its output line from the source (or an auxiliary) image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const UnitOffset o = OffsetFromCentre(*this, x, y);
        const PatternPair pq = SinCosPattern(pattern, o.u, o.v);
        // The source lies at most |u| half widths and |v| half heights from the centre, pulled
        // toward it where the sine or cosine is small.
        const double sx = centreX + o.u * std::sin(frequency * pq.p) * selection.halfWidth;
        const double sy = centreY + o.v * std::cos(frequency * pq.q) * selection.halfHeight;
        sampler.Add(i, FoldX(selection, sx), FoldY(selection, sy));
    }
    sampler.Flush();
}

void CFilterEngine::CrossWaveStage(int32_t frequency, int32_t angle, int32_t amplitude) {
    if (!running) {
        AddStage3(&CFilterEngine::CrossWaveStage, 1, 0, 1, frequency, angle, amplitude);
        // Line-local: samples its output line from the source (or an auxiliary) image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const double r = selection.radius;
    const double a = amplitude * 0.0025;
    // Adding 720 keeps the left side of % non-negative for angles within -720..720. t1 is then the
    // turn by -angle and t2 the turn by +angle, each in 0..359 degrees; angle 30 gives t1 = 330
    // and t2 = 30.
    const double t1 = ((720 - angle) % 360) * kGeometryDegreesToRadians;
    const double t2 = ((angle + 720) % 360) * kGeometryDegreesToRadians;
    const double c1 = std::cos(t1);
    const double s1 = std::sin(t1);
    const double c2 = std::cos(t2);
    const double s2 = std::sin(t2);
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // A selection one pixel wide or high has no radius: the pixel stays.
        if (r <= 0.0) {
            KeepPixel(*this, sourceImage, x, y, &outputLine[i]);
            continue;
        }
        // The pixel is turned by t1 about the selection's middle, in units of its radius, waved
        // there and turned back by t2. The waves therefore run along the rotated axes.
        const double u = (x - selection.halfWidth) / r;
        const double v = (y - selection.halfHeight) / r;
        const double tx = u * c1 - v * s1;
        const double ty = v * c1 + u * s1;
        // Adding 10000 keeps the argument positive for the fraction, and q's extra 0.3 shifts its
        // wave's phase against p's. The x wave gets half the amplitude of the y wave.
        const double p = TruncFraction(frequency * tx * 0.5 + 10000.0);
        const double q = TruncFraction(frequency * ty * 0.75 + 10000.3);
        const double wy = ty + (SmoothWave(p) / 2.0 - 0.5) * a;
        const double wx = tx + (SmoothWave(q) / 2.0 - 0.5) * a * 0.5;
        const double bx = wx * c2 - wy * s2;
        const double by = wy * c2 + wx * s2;
        sampler.Add(i, FoldX(selection, selection.halfWidth + bx * r), FoldY(selection, selection.halfHeight + by * r));
    }
    sampler.Flush();
}

void CFilterEngine::ShearWaveStage(int32_t waves, int32_t amount, int32_t vertical) {
    if (!running) {
        AddStage3(&CFilterEngine::ShearWaveStage, 1, 0, 1, waves, amount, vertical);
        // Line-local: samples its output line from the source (or an auxiliary) image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // Sizes below 2 count as 2, so the divisors w1 and h1 are at least 1.
    const double w1 = std::max(selection.width, 2) - 1;
    const double h1 = std::max(selection.height, 2) - 1;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        double sx = x;
        double sy = y;
        if (vertical == 0) {
            // t makes waves full cycles from the first row to the last, shifted by the centre and
            // by a quarter cycle. The pixel moves sideways by that wave, scaled by amount percent
            // of the half width.
            const double t = centreY * selection.invLastRow + y * waves / h1 + 0.25;
            sx += (SmoothWave(TruncFraction(t)) / 2.0 - 0.5) * selection.halfWidth * amount / 100.0;
        } else {
            // Vertical mode swaps the roles: the column sets the phase and the pixel moves up or
            // down.
            const double t = x * waves / w1 + centreX * selection.invLastColumn + 0.25;
            sy += (SmoothWave(TruncFraction(t)) / 2.0 - 0.5) * amount / 100.0 * selection.halfHeight;
        }
        sampler.Add(i, sx, sy);
    }
    sampler.Flush();
}

void CFilterEngine::EllipticalGridMap(int32_t strength, int32_t inverse) {
    if (!running) {
        AddStage2(&CFilterEngine::EllipticalGridMap, 1, 0, 1, strength, inverse);
        // Line-local: samples its output line from the source (or an auxiliary) image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const double share = strength / 100.0;
    const double halfX = selection.halfWidth;
    const double halfY = selection.halfHeight;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // u and v are the pixel's offsets from the selection's middle, measured in half widths and
        // half heights.
        const double u = (x - halfX) * selection.invHalfWidth;
        const double v = (y - halfY) * selection.invHalfHeight;
        double mx;
        double my;
        if (inverse != 0) {
            // The inverse map sends the square onto the disc. For u = 1 and v = 1, the root is
            // sqrt(0.5), about 0.707, so that corner samples from (1.707 x halfX, 1.707 x halfY).
            mx = (u * RootOfNonNegative(1.0 - v * v / 2.0) + 1.0) * halfX;
            my = (v * RootOfNonNegative(1.0 - u * u / 2.0) + 1.0) * halfY;
        } else {
            // The forward map reads only inside the unit disc; pixels outside it take the
            // background pixel.
            if (u * u + v * v > 1.0) {
                outputLine[i] = backgroundPixel;
                continue;
            }
            // These are the disc-to-square formulas. u = 1, v = 0 gives dx = 3 and (sqrt(5.83) -
            // sqrt(0.17)) / 2 = 1, so mx = 2 x halfX; u = v = 0 gives mx = halfX.
            const double dx = 2.0 + u * u - v * v;
            const double dy = 2.0 - u * u + v * v;
            mx = (0.5 * RootOfNonNegative(dx + 2.0 * kRootTwo * u) - 0.5 * RootOfNonNegative(dx - 2.0 * kRootTwo * u) + 1.0) *
                 halfX;
            my = (0.5 * RootOfNonNegative(dy + 2.0 * kRootTwo * v) - 0.5 * RootOfNonNegative(dy - 2.0 * kRootTwo * v) + 1.0) *
                 halfY;
        }
        // Strength is the percentage of the mapped position blended with the pixel's own position:
        // 0 leaves the image in place and 100 uses the map alone.
        sampler.Add(i, (1.0 - share) * x + share * mx, (1.0 - share) * y + share * my);
    }
    sampler.Flush();
}

void CFilterEngine::AxisRemap(int32_t scaleX, int32_t scaleY, int32_t aux) {
    if (!running) {
        AddStage3(&CFilterEngine::AxisRemap, 1, 0, 1, scaleX, scaleY, aux);
        // Line-local: samples its output line from the source (or an auxiliary) image, which its pass leaves alone.
        MarkSamplesImage(aux != 0 ? 1 : 0);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& image = SourceCodeImage(*this, aux != 0 ? 1 : 0);
    const double w = selection.width;
    const double h = selection.height;
    const double px = scaleX / 100.0;
    const double py = scaleY / 100.0;
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // Each coordinate is scaled by its percentage and wrapped into the selection size, so 200
        // repeats the picture twice. Width 100 and x = 60 give 1.2, whose fraction 0.2 yields
        // source x 20.
        sampler.Add(i, TruncFraction(x * px / w) * w, TruncFraction(y * py / h) * h);
    }
    sampler.Flush();
}
