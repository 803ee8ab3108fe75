// The kaleidoscope: the polar angle folded into mirrored sectors and the
// picture repeated across, mirrored at every tile edge.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

void CFilterEngine::KaleidoscopeStage(int32_t repeat, int32_t sectors, int32_t zoom, int32_t angle, int32_t middle) {
    if (!running) {
        AddStage5(&CFilterEngine::KaleidoscopeStage, 1, 1, 1, repeat, sectors, zoom, angle, middle);
        // Line-local: samples its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // At least one sector and a zoom of at least 1, so no position is NaN.
    const int32_t n = std::max(sectors, 1);
    const double z = std::max(zoom, 1);
    const int32_t width = std::max(selection.width, 1);
    const int32_t height = std::max(selection.height, 1);
    const double pivotX = middle != 0 ? selection.halfWidth : centreX;
    const double pivotY = middle != 0 ? selection.halfHeight : centreY;
    const double kx = z * selection.invLastColumn;
    const double ky = z * selection.invLastRow;
    const double sectorWidth = 360.0 / (2 * n);
    const double originX = centreX / width * (1.0 - 1.0 / z);
    const double originY = centreY / height * (1.0 - 1.0 / z);
    const double invZoom = 1.0 / z;
    const double hx = selection.halfWidth;
    const double hy = selection.halfHeight;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double dx = (repeat * x % width) - pivotX;
        const double dy = (repeat * y % height) - pivotY;
        const double turns = PolarTurns(dx, dy);
        const double fold = ParityFold(turns * (2 * n));
        const double degrees = 360000.0 - (angle + fold * sectorWidth - turns * 360.0);
        const double radians = degrees * kGeometryDegreesToRadians;
        const double c = std::cos(radians);
        const double s = std::sin(radians);
        const double u = (dx * c - dy * s + hx) * kx;
        const double v = (dy * c + dx * s + hy) * ky;
        const double fu = ParityFold(u + 10000.0);
        const double fv = ParityFold(v + 10000.0);
        sampler.Add(i, (fu * invZoom + originX) * selection.lastColumn, (fv * invZoom + originY) * selection.lastRow);
    }
    sampler.Flush();
}
