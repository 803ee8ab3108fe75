/*
 * Folds the picture like an accordion. Each output pixel is turned into a frame running across the
 * folds, and its place within one fold gives a triangle wave that moves the sample point by up to
 * half the fold height either way. The point is then turned back to sample the source image. A
 * shading weight per pixel is kept in the stage scratch during the first loop, and once the
 * sampler has filled the output line it darkens one face of every fold.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

constexpr int32_t kLightestShade = 176;  // the darkest face keeps at least this much in 1/256

// Weight of the shaded face in 1/10000 at g = trunc(100000 f) across one fold.
int32_t FaceWeight(int32_t g) {
    // Across f in 0..1 the weight is 0 on 0.05..0.45, climbs to 10000 on 0.45..0.55, holds on
    // 0.55..0.95 and falls back on 0.95..1.05, wrapping through 0: g = 0 gives 10000 - 5000 =
    // 5000.
    if (g < 5001 || g > 94999) return 10000 - (g + 5000) % 100000;
    if (g >= 45000) return std::min(g, 55000) - 45000;
    return 0;
}

}  // namespace

void CFilterEngine::AccordionFoldStage(int32_t folds, int32_t depth, int32_t angle, int32_t position) {
    if (!running) {
        AddStage4(&CFilterEngine::AccordionFoldStage, 1, 1, 1, folds, depth, angle, position);
        // Line-local: samples its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    const int32_t n = std::min(lineLength, folds);
    // No folds: the picture as it is.
    if (n < 1) {
        std::copy(inputLine, inputLine + lineLength, outputLine);
        return;
    }
    // Depth 20 gives 256 - 51 = 205; depth 50 would give 128, so it is held at 176.
    const int32_t shade = std::max(256 - std::abs(depth) * 256 / 100, kLightestShade);
    const double degrees = centreSet != 0 ? centreAngle : ((-angle % 360) + 360) % 360;
    const double theta = degrees * kGeometryDegreesToRadians;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double k = static_cast<double>(n) / selection.width;
    const double p = depth * std::min(selection.width, selection.height) / 100.0 / n;
    // Adding 10000 keeps t positive unless u is far negative, so t - trunc(t) stays a fraction in
    // 0..1.
    const double phase = position / 100.0 + 10000.0;
    const double hx = selection.halfWidth;
    const double hy = selection.halfHeight;
    int32_t* weights = StageScratchAs<int32_t>(*this);
    static_assert(FitsStageScratch<int32_t>(kWorkLineRecords));
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double dx = x - hx;
        const double dy = y - hy;
        const double u = hx + (dx * c - dy * s);
        const double v = hy + (dy * c + dx * s);
        const double t = u * k + phase;
        const double f = t - std::trunc(t);
        weights[i] = FaceWeight(TruncToInt32(f * 100000.0));
        const double tri = f > 0.5 ? 1.0 - f : f;
        const double d = v + (2.0 * tri - 0.5) * p - hy;
        sampler.Add(i, hx + (u - hx) * c + d * s, hy - (u - hx) * s + d * c);
    }
    sampler.Flush();
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& out = outputLine[i];
        if (out.alpha == 0) {
            out = backgroundPixel;
            continue;
        }
        // Weight 0 gives 256, leaving the pixel as sampled; weight 10000 gives shade.
        const int32_t factor = (weights[i] * (shade - 256) + 2560000) / 10000;
        out.blue = static_cast<uint8_t>(factor * out.blue >> 8);
        out.green = static_cast<uint8_t>(factor * out.green >> 8);
        out.red = static_cast<uint8_t>(factor * out.red >> 8);
    }
}
