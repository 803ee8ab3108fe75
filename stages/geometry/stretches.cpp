/*
 * Warps the selection by taking each output pixel from a moved point of the source or an auxiliary
 * image. The corner, polygon and lobed stretches scale the offset from the middle, and the centre
 * shift pulls toward the effect centre. The drip and barrel stages scale by per-column and per-row
 * tables, and the power stretch bends each axis by an exponent. Each stage registers itself when
 * the engine is not running, and most then mark how they read images. While running, each call
 * handles one output line, adding one point per pixel to a LineSampler and calling Flush after the
 * last Add.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

// Polygons with fewer corners are drawn as triangles.
constexpr int32_t kFewestCorners = 3;
constexpr int32_t kDripIntervals = 8;
// Column fractions that split the width into eight uneven intervals; each interval gets one random
// drip height.
constexpr double kDripKnots[kDripIntervals + 1] = {0.0, 0.15, 0.2, 0.3, 0.5, 0.6, 0.8, 0.85, 1.0};
// Barrel anchors; any other value anchors at the middle row.
constexpr int32_t kAnchorTop = 1;
constexpr int32_t kAnchorBottom = 2;

// Adds the sample at the middle offset (nx, ny) scaled by k, folded into the selection.
void AddScaledFromMiddle(LineSampler& sampler, const DibArea& s, int32_t i, double nx, double ny, double k) {
    // (n * k + 1) * half maps a unit offset in -1..1 back to pixels. With k = 0.5, nx = 0.8 and
    // half width 100, x = 140.
    sampler.Add(i, FoldX(s, (nx * k + 1.0) * s.halfWidth), FoldY(s, (ny * k + 1.0) * s.halfHeight));
}

// The stretched border ratio of one axis: its exponent is blended from the
// values at the two ends of the other axis, and a negative blend bends the
// curve the other way.
double PowerStretchAxis(double u, double across, double startValue, double endValue) {
    // t runs from 0 to 1 as across runs from -1 to 1. Example: start 20, end 0, across 0 gives
    // blend 10 and e = 1.5, so u = 0.5 maps to 0.354, pulling the sample toward the centre. A
    // blend of -10 maps it to 1 - 0.5^1.5 = 0.646.
    const double t = (across + 1.0) / 2.0;
    const double blend = (1.0 - t) * startValue + t * endValue;
    const double e = std::fabs(blend) * 0.05 + 1.0;
    const double a = std::fabs(u);
    return blend >= 0.0 ? std::pow(a, e) : 1.0 - std::pow(1.0 - a, e);
}

}  // namespace

void CFilterEngine::CornerStretchStage(int32_t power, int32_t source) {
    if (!running) {
        AddStage2(&CFilterEngine::CornerStretchStage, 1, 0, 1, power, source);
        // Line-local: samples its output line from the source (or an auxiliary) image, which its pass leaves alone.
        MarkSamplesImage(SourceCodeAux(source));
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& image = SourceCodeImage(*this, source);
    const double exponent = power / 100.0;
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const UnitOffset n = OffsetFromMiddle(selection, x, y);
        const double m = std::min(std::fabs(n.u), std::fabs(n.v));
        // A corner pixel (m = 1) maps onto itself at every power; a negative
        // power would take 0 to it there.
        if (m <= 0.0 || m >= 1.0) {
            KeepPixel(*this, image, x, y, &outputLine[i]);
            continue;
        }
        // h measures how far the pixel is from an axis. k blends the scale that pushes the larger
        // offset to 1 with no scaling at all. Example: power 100 and n = (0.5, 0.25) give m =
        // 0.25, h = 0.25, and k = 0.25 / 0.5 + 0.75 = 1.25.
        const double h = 1.0 - std::pow(1.0 - m, exponent);
        const double k = h / std::max(std::fabs(n.u), std::fabs(n.v)) + (1.0 - h);
        AddScaledFromMiddle(sampler, selection, i, n.u, n.v, k);
    }
    sampler.Flush();
}

void CFilterEngine::PolygonStretchStage(int32_t power, int32_t corners, int32_t source) {
    if (!running) {
        AddStage3(&CFilterEngine::PolygonStretchStage, 1, 0, 1, power, corners, source);
        // Line-local: samples its output line from the source (or an auxiliary) image, which its pass leaves alone.
        MarkSamplesImage(SourceCodeAux(source));
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& image = SourceCodeImage(*this, source);
    const int32_t n = std::max(corners, kFewestCorners);
    // e is the distance from the middle to an edge's midpoint in a regular n-gon of unit corner
    // radius: sin(45°) ≈ 0.707 for n = 4, and 0.866 for n = 6.
    const double e = std::sin((180.0 - 360.0 / n) / 2.0 * kGeometryDegreesToRadians);
    const double exponent = std::fabs(static_cast<double>(power)) / 100.0;
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const UnitOffset o = OffsetFromMiddle(selection, x, y);
        // l runs from 0 to 1 and back across each 1/n of a turn. The edge distance follows a cubic
        // from e at l = 0 to 1 at l = 1, so the sides bow rather than run straight.
        double l = TruncFraction(n * PolarTurns(o.u, o.v)) * 2.0;
        if (l > 1.0) l = 2.0 - l;
        const double l3 = l * l * l;
        const double edge = e * (1.0 - l3) + l3;
        const double r = std::sqrt(o.u * o.u + o.v * o.v);
        if (r >= edge) {
            KeepPixel(*this, image, x, y, &outputLine[i]);
            continue;
        }
        // Inside the polygon the offset scales by (r / edge)^exponent, and the sign of power is
        // dropped. With exponent 2, a pixel half way to the edge samples at an eighth of the edge
        // distance.
        AddScaledFromMiddle(sampler, selection, i, o.u, o.v, std::pow(r / edge, exponent));
    }
    sampler.Flush();
}

void CFilterEngine::LobedStretchStage(int32_t power, int32_t lobes, int32_t inPhase, int32_t source) {
    if (!running) {
        AddStage4(&CFilterEngine::LobedStretchStage, 1, 0, 1, power, lobes, inPhase, source);
        // Line-local: samples its output line from the source (or an auxiliary) image, which its pass leaves alone.
        MarkSamplesImage(SourceCodeAux(source));
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& image = SourceCodeImage(*this, source);
    const double exponent = std::fabs(static_cast<double>(power)) / 100.0;
    // inPhase 0 shifts the wave by half a lobe.
    const double phase = inPhase != 0 ? 0.0 : 0.5;
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const UnitOffset o = OffsetFromMiddle(selection, x, y);
        const double r2 = o.u * o.u + o.v * o.v;
        if (r2 >= 1.0) {
            KeepPixel(*this, image, x, y, &outputLine[i]);
            continue;
        }
        const double t = std::pow(std::sqrt(r2), exponent);
        const double u = TruncFraction(TruncFraction(lobes * PolarTurns(o.u, o.v)) + phase);
        const double w = SmoothWave(u) / 2.0;
        // The scale blends 1 with t = r^exponent by w. Where w = 0 the pixel keeps its place;
        // where w = 1 it scales by t, so r = 0.5 at power 200 gives 0.25.
        AddScaledFromMiddle(sampler, selection, i, o.u, o.v, 1.0 - w + w * t);
    }
    sampler.Flush();
}

void CFilterEngine::CentreShiftStage(int32_t offsetX, int32_t offsetY) {
    if (!running) {
        AddStage2(&CFilterEngine::CentreShiftStage, 1, 0, 1, offsetX, offsetY);
        // Line-local: samples its output line from the source (or an auxiliary) image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    double hx = selection.halfWidth - centreX;
    double hy = selection.halfHeight - centreY;
    // With no centre set, the shift comes from the offsets instead: offsetX 2000 on width 400
    // gives hx = -40 in integer arithmetic.
    if (centreSet == 0) {
        hx = offsetX * selection.width / -20000;
        hy = offsetY * selection.height / -20000;
    }
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const UnitOffset o = OffsetFromMiddle(selection, x, y);
        const double m = std::max(std::fabs(o.u), std::fabs(o.v));
        // The shift is weighted by 1 - m: it is 0.9 of the full shift at the middle and nothing on
        // the border, so the border stays in place.
        sampler.Add(i, (1.0 - m) * (x + 0.9 * hx) + m * x, (1.0 - m) * (y + 0.9 * hy) + m * y);
    }
    sampler.Flush();
    // Black inside the picture becomes blue 1.
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        if (p.inside != 0 && p.blue == 0 && p.green == 0 && p.red == 0) p.blue = 1;
    }
}

void CFilterEngine::DripStretchStage(int32_t amount, int32_t shrink) {
    if (!running) {
        AddStage2(&CFilterEngine::DripStretchStage, 1, 0, 1, amount, shrink);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // One factor per column, kept across lines in the stage table. It is filled only on the first
    // line, so every later line needs the first line to have run.
    double* stretch = StageTable<double>(*this, static_cast<size_t>(selection.width));
    if (stretch == nullptr) return;
    const double share = amount / 100.0;
    if (firstLine) {
        double q[kDripIntervals];
        for (double& value : q) value = (StepRandomSeed() % 10000) * 0.0001;
        int32_t k = 0;
        for (int32_t column = 0; column < selection.width; ++column) {
            const double f = static_cast<double>(column) / selection.width;
            while (k < kDripIntervals - 1 && f >= kDripKnots[k + 1]) ++k;
            const double l = (f - kDripKnots[k]) / (kDripKnots[k + 1] - kDripKnots[k]);
            // Amount 0 gives 0.9999 in every column. Larger amounts scale each column by the wave
            // across its interval times the interval's random height.
            stretch[column] = ((1.0 - share) + share * SmoothWave(l) / 2.0 * q[k] * 0.75) * 0.9999;
        }
    }
    const double below = selection.lastRow - centreY;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // Rows above the centre keep their pixels.
        if (y < centreY) {
            sampler.Add(i, x, y);
            continue;
        }
        // Rows below the centre sample nearer the centre row by their column's factor: with factor
        // 0.5, a pixel 40 rows below the centre samples 20 rows below it.
        const double ys = centreY + (y - centreY) * stretch[x];
        double b = 0.0;
        // On the last row with the centre there, nothing lies below: b = 0.
        if (shrink != 0 && below > 0.0) {
            const double nx = std::fabs(OffsetFromMiddle(selection, x, y).u);
            // b rises toward the bottom row and the side borders. At b = 1 the pixel maps onto
            // itself, which eases the drip back to the border.
            b = std::min(std::max(std::fabs(y - centreY) / below, nx), 1.0);
        }
        sampler.Add(i, x, (1.0 - b) * ys + b * y);
    }
    sampler.Flush();
}

void CFilterEngine::BarrelDistortStage(int32_t anchor, int32_t rowAmount, int32_t columnAmount, int32_t rowPower,
                                       int32_t columnPower) {
    if (!running) {
        AddStage5(&CFilterEngine::BarrelDistortStage, 1, 0, 1, anchor, rowAmount, columnAmount, rowPower, columnPower);
        // Line-local: samples the source image; its scale tables depend on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    double* columns = StageTable<double>(*this, static_cast<size_t>(width) + static_cast<size_t>(height));
    if (columns == nullptr) return;
    double* rows = columns + width;
    const double halfX = selection.halfWidth;
    // ya is the anchor row the vertical offsets are measured from.
    const double ya = anchor == kAnchorTop ? 0.0 : anchor == kAnchorBottom ? height - 1.0 : selection.halfHeight;
    if (firstLine) {
        const double mx = std::max(halfX, selection.lastColumn - halfX);
        const double my = std::max(ya, selection.lastRow - ya);
        // Top and bottom anchors use half the wider column extent as the reach; other anchors use
        // the larger extent on either axis.
        const double reach = anchor == kAnchorTop || anchor == kAnchorBottom ? mx / 2.0 : std::max(mx, my);
        // A selection without extent has nothing to scale.
        const double unit = reach > 0.0 ? 1.0 / reach : 0.0;
        auto scale = [](double v, int32_t amount, int32_t power) {
            const double w = std::pow(v, power / 100.0);
            // Amounts below 1 take w, the others 1 - w. With amount 100, power 100 and v = 0.5, w
            // = 0.5 and the scale is 1 - 0.25 * 0.5 = 0.875. At v = 1, amount -100 gives 0.75 and
            // amount 100 gives 1.
            return 1.0 - std::fabs(static_cast<double>(amount)) * 0.0025 * (amount < 1 ? w : 1.0 - w);
        };
        for (int32_t i = 0; i < width; ++i) columns[i] = scale(std::fabs(i - halfX) * unit, columnAmount, columnPower);
        for (int32_t i = 0; i < height; ++i) rows[i] = scale(std::fabs(i - ya) * unit, rowAmount, rowPower);
    }
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // rows[y] scales x's offset from the middle column, and columns[x] scales y's offset from
        // the anchor row.
        sampler.Add(i, halfX + (x - halfX) * rows[y], ya + (y - ya) * columns[x]);
    }
    sampler.Flush();
}

void CFilterEngine::PowerStretchStage(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t shrink) {
    if (!running) {
        AddStage5(&CFilterEngine::PowerStretchStage, 1, 0, 1, left, top, right, bottom, shrink);
        // Line-local: samples its output line from the source (or an auxiliary) image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double dx = x - centreX;
        const double dy = y - centreY;
        // Each offset is a fraction of the distance from the centre to the border on its side.
        // PowerStretchAxis maps 0 to 0 and 1 to 1, so the centre and the borders stay in place.
        const double ux = dx >= 0.0 ? dx * invCentreToRight : dx * invCentreToLeft;
        const double uy = dy >= 0.0 ? dy * invCentreToBottom : dy * invCentreToTop;
        double sx = centreX + PowerStretchAxis(ux, uy, top, bottom) * (dx >= 0.0 ? centreToRight : -centreToLeft);
        double sy = centreY + PowerStretchAxis(uy, ux, left, right) * (dy >= 0.0 ? centreToBottom : -centreToTop);
        // Shrink passes the stretched point, with the pixel's own place, through ShrinkIntoRange
        // before sampling.
        if (shrink != 0) {
            const SourcePoint p = ShrinkIntoRange(selection, x, y, sx, sy);
            sx = p.x;
            sy = p.y;
        }
        sampler.Add(i, sx, sy);
    }
    sampler.Flush();
}
