/*
 * Draws a page curled back at the corner of the selection that holds its last column and last row.
 * On the first line, CurlOf works out the two fold legs from the shorter span, size and ratio,
 * plus the rotated frame of the curled sheet. It keeps them in the stage scratch for the run. Each
 * pixel starts as its input. Inside the corner triangle cut off by the legs, it turns black with
 * an alpha near 0 toward the corner that rises steeply at the cut. Pixels inside the sheet's frame
 * are then blended toward a grey that is lightest along the sheet's middle.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

// The fold and the curled sheet, fixed for the run.
struct CurlGeometry {
    double legX;        // fold leg along the bottom edge
    double legY;        // fold leg up the right edge
    double inverseU;    // across the sheet
    double inverseV;    // along the sheet
    double centreX;     // the sheet's centre
    double centreY;
    double sine;        // the sheet's direction
    double cosine;
};
static_assert(FitsStageScratch<CurlGeometry>(1));

double Distance(double x, double y) { return std::sqrt(x * x + y * y); }
// A zero distance gives 0 rather than infinity, so u or v then stays 0.
double TwiceInverse(double d) { return d > 0.0 ? 2.0 / d : 0.0; }

CurlGeometry CurlOf(const DibArea& area, int32_t size, int32_t ratio) {
    CurlGeometry g{};
    const double spanX = area.lastColumn;
    const double spanY = area.lastRow;
    const double m = std::min(spanX, spanY);
    g.legX = m * size / 100.0;
    // legX is size percent of the shorter span, and legY is that times ratio percent. Spans 399 by
    // 299 with size 20 and ratio 150 give 59.8 and 89.7.
    g.legY = m * size * ratio / 10000.0;
    if (g.legX <= 0.0 || g.legY <= 0.0) return g;
    const double t = PolarTurns(g.legY, -g.legX);
    const double a = (1.0 - (1.0 - t) * 0.75) * 360.0 * kGeometryDegreesToRadians;
    const double x0 = spanX - g.legX;
    const double p = x0 + g.legX * std::cos(a) + g.legY * std::sin(a);
    const double d = (p + spanX) / 2.0;
    const double q = spanY + g.legX * std::sin(a) - g.legY * std::cos(a);
    const double r = spanY - g.legY;
    const double f = (q + r) / 2.0;
    g.inverseU = TwiceInverse(Distance(x0 - d, spanY - f));
    g.inverseV = TwiceInverse(Distance(spanX - p, r - q));
    g.centreX = (x0 + d) / 2.0;
    g.centreY = (spanY + f) / 2.0;
    const double turn = PolarTurns(d - x0, f - spanY) * 360.0 * kGeometryDegreesToRadians;
    g.sine = std::sin(turn);
    g.cosine = std::cos(turn);
    return g;
}

// d 1 gives the grey and d 0 leaves the channel unchanged; values between give a linear mix.
uint8_t Blend(double d, int32_t grey, int32_t channel) {
    return static_cast<uint8_t>(std::clamp(TruncToInt32(d * grey + (1.0 - d) * channel), 0, 255));
}

}  // namespace

void CFilterEngine::PageCurlStage(int32_t size, int32_t ratio) {
    if (!running) {
        AddStage2(&CFilterEngine::PageCurlStage, 1, 1, 1, size, ratio);
        // Line-local: shades its input line; the curl depends on the selection alone.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    CurlGeometry* curl = StageScratchAs<CurlGeometry>(*this);
    if (firstLine) *curl = CurlOf(selection, size, ratio);
    const CurlGeometry& g = *curl;
    // A zero leg folds nothing: the picture as it is.
    if (g.legX <= 0.0 || g.legY <= 0.0) {
        std::copy(inputLine, inputLine + lineLength, outputLine);
        return;
    }
    const double spanX = selection.lastColumn;
    const double spanY = selection.lastRow;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        out = inputLine[i];
        // l is 1 on the line joining the legs' ends and 0 at the corner, so l <= 1 selects the
        // cut-off triangle.
        const double l = (spanY - y) / g.legY + (spanX - x) / g.legX;
        if (l <= 1.0) {
            double l32 = l * l;       // l^2
            l32 *= l32;               // l^4
            l32 *= l32;               // l^8
            l32 *= l32;               // l^16
            l32 *= l32;               // l^32
            out.blue = out.green = out.red = 0;
            // l 1 gives alpha 255 and l 0.9 gives about 9, so the shadow is a thin dark band at
            // the cut.
            out.alpha = static_cast<uint8_t>(std::clamp(255 - TruncToInt32((1.0 - l32) * 255.0), 0, 255));
        }
        const double ox = x - g.centreX;
        const double oy = y - g.centreY;
        const double u = g.inverseU * (g.sine * ox + g.cosine * oy);
        const double v = g.inverseV * (g.cosine * ox - g.sine * oy);
        if (std::max(std::fabs(u), std::fabs(v)) > 1.0) continue;
        // The sheet narrows as u rises: its width term goes from 1.0 at u -1 to 0.02 at u 1.
        const double aw = v / ((1.0 - u) * 0.49 + 0.02);
        if (aw < -0.5 || aw > 1.0) continue;
        const double cw = aw >= 0.0 ? (aw * aw) * (aw * aw) : aw * aw;
        const double dd = 1.0 - (1.0 - cw) * 0.3333 + u;
        if (dd < 0.0) continue;
        double d;
        // Away from the edge, the sheet is full grey except for aw below -0.49, which ramps in.
        // Near the edge, the input is first darkened, with j going from 256 at dd 0 to 128 at dd
        // 0.05, and d ramps from 0 at dd 0.04 to 1 at 0.05.
        if (dd > 0.05) {
            d = aw > -0.49 ? 1.0 : (aw + 0.5) * 100.0;
        } else {
            const int32_t j = 256 - TruncToInt32(std::min(dd * 10.0, 1.0) * 256.0);
            out.blue = static_cast<uint8_t>(out.blue * j >> 8);
            out.green = static_cast<uint8_t>(out.green * j >> 8);
            out.red = static_cast<uint8_t>(out.red * j >> 8);
            d = (std::max(dd, 0.04) - 0.04) * 100.0;
        }
        const int32_t grey = TruncToInt32((1.0 - std::fabs(aw)) * 255.0);
        out.blue = Blend(d, grey, out.blue);
        out.green = Blend(d, grey, out.green);
        out.red = Blend(d, grey, out.red);
    }
}
