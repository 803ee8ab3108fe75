#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/geometry/complex_mappings.h"
#include "stages/geometry/geometric_conventions.h"

// Two complex-plane mappings: the fractal trace sends each pixel through
// a few Mandelbrot steps and back; the Droste spiral repeats the picture
// inside itself between an inner and an outer ring.

namespace {

// The fold reflects positions within this many spans of the selection.
constexpr double kFoldSpans = 10000.0;

bool WithinFold(double pos, double invSpan) {
    const double t = pos * invSpan;
    return t >= -kFoldSpans && t <= kFoldSpans;
}

struct DrosteTables {
    DrosteSpiral spiral;
    bool usable;
    double sine;
    double cosine;
};
static_assert(FitsStageScratch<DrosteTables>(1));

}  // namespace

void CFilterEngine::FractalTraceStage(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t depth) {
    if (!running) {
        AddStage5(&CFilterEngine::FractalTraceStage, 1, 0, 1, x1, x2, y1, y2, depth);
        // Line-local: samples its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const double sx = (static_cast<double>(x2) - x1) / 100 / selection.width;
    const double sy = (static_cast<double>(y2) - y1) / 100 / selection.height;
    const double ox = x1 / 100.0;
    const double oy = y1 / 100.0;
    // A rectangle of no width or height maps nothing back.
    const bool scaled = sx != 0 && sy != 0;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const ComplexPoint z = MandelbrotIterate(depth, ComplexPoint{x * sx + ox, y * sy + oy});
        const double px = (z.x - ox) / sx;
        const double py = (z.y - oy) / sy;
        // Orbits that escaped past what the fold reflects (or to infinity)
        // leave the background.
        if (!scaled || !WithinFold(px, selection.invLastColumn) || !WithinFold(py, selection.invLastRow)) {
            outputLine[i] = backgroundPixel;
            continue;
        }
        sampler.Add(i, FoldX(selection, px), FoldY(selection, py));
    }
    sampler.Flush();
}

void CFilterEngine::DrosteStage(int32_t inner, int32_t outer, int32_t angle) {
    if (!running) {
        AddStage3(&CFilterEngine::DrosteStage, 1, 0, 1, inner, outer, angle);
        // Line-local: samples the source image; its spiral depends on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    DrosteTables& t = *StageScratchAs<DrosteTables>(*this);
    if (firstLine) {
        const double r = std::min(selection.width, selection.height);
        t.spiral = MakeDrosteSpiral(inner * r * 0.01, outer * r * 0.01);
        t.usable = DrosteSpiralUsable(t.spiral);
        const double theta = ((angle + 360000) % 360) * kGeometryDegreesToRadians;
        t.sine = std::sin(theta);
        t.cosine = std::cos(theta);
    }
    const double halfW = selection.width / 2.0;
    const double halfH = selection.height / 2.0;
    const double shiftU = halfW - centreX;
    const double shiftV = centreY - halfH;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double dx = x - halfW;
        const double dy = y - halfH;
        const double u = dx * t.cosine + dy * t.sine + shiftU;
        const double v = dx * t.sine - dy * t.cosine + shiftV;
        // The centre itself (where the spiral's logarithm has no value) and
        // a spiral without two distinct radii leave the background.
        if (!t.usable || (u == 0 && v == 0)) {
            outputLine[i] = backgroundPixel;
            continue;
        }
        const ComplexPoint pq = DrosteMap(t.spiral, u, v);
        const double sx = selection.halfWidth - pq.x;
        const double sy = selection.halfHeight + pq.y;
        if (!std::isfinite(sx) || !std::isfinite(sy)) {
            outputLine[i] = backgroundPixel;
            continue;
        }
        // Every position past the selection by a pixel or more samples
        // nothing inside it; such positions are held near it so that the
        // sampler's arithmetic stays in range.
        sampler.Add(i, std::clamp(sx, -2.0, selection.width + 1.0), std::clamp(sy, -2.0, selection.height + 1.0));
    }
    sampler.Flush();
}
