/*
 * Remaps pixels to make ripple, ring-lens, pinch, collapse and zoom distortions inside the
 * selection. Each stage method has two roles. When the engine is not running, it records the stage
 * with its arguments, marks what the stage reads, and returns. When running, it walks the current
 * output line from (lineX, lineY) by (stepX, stepY) and works out a source position for each
 * pixel, or keeps the pixel as it is. Stages that use a LineSampler queue samples with Add and
 * must call Flush after the loop so the queued samples reach outputLine.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

// distance^(power/100) as the pinches scale their offsets; at distance 0 the
// offset is 0 as well, so the pixel samples itself whatever the power.
double PinchScale(double distance, int32_t power) {
    // Power 100 gives the distance itself. Higher powers shrink the offset further: at distance
    // 0.5, power 200 gives 0.25, so a pixel halfway out samples a quarter of the way out and the
    // middle is enlarged. Power 50 gives about 0.707.
    return distance > 0.0 ? std::pow(distance, power / 100.0) : 1.0;
}

// Values of ConcentricRippleStage's mode; any other mode leaves su and sv unmoved.
constexpr int32_t kRippleDiagonal = 0;
constexpr int32_t kRippleRotate = 1;
constexpr int32_t kRippleToCentre = 2;
// RingLensStage brightens the rim where the normalised ring distance lies between this value and
// 1.
constexpr double kRimStart = 0.9;

}  // namespace

void CFilterEngine::ConcentricRippleStage(int32_t size, int32_t aspect, int32_t amount, int32_t rings, int32_t lobes,
                                          int32_t mode, int32_t shape) {
    if (!running) {
        AddStage7(&CFilterEngine::ConcentricRippleStage, 1, 0, 1, size, aspect, amount, rings, lobes, mode, shape);
        // Line-local: samples its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const double r = selection.radius;
    const AxisScales scales = ShapeScales(size, aspect);
    const double s = amount * 0.01;
    // Zero rings counts as one so that e = 2 / c stays finite.
    const int32_t c = rings == 0 ? 1 : rings;
    // In diagonal mode the push changes sign every unit of h, so each ring gets two bands of
    // opposite direction. For example, rings 2 gives m 4, and h runs from 0 to 4 across the shape.
    const double m = mode == kRippleDiagonal ? c * 2.0 : c;
    const double e = 2.0 / c;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double dx = x - centreX;
        const double dy = y - centreY;
        // Without a radius (a one-pixel side) the pixel stays.
        const double t = r > 0.0 ? ShapeDistance(shape, dx * scales.x / r, dy * scales.y / r, lobes) : kNoShapeDistance;
        // A negative t is handled the same way as a distance past the shape, so the pixel is kept.
        if (t > 1.0 || t < 0.0) {
            KeepPixel(*this, sourceImage, x, y, &outputLine[i]);
            continue;
        }
        double su = dx * selection.invHalfWidth;
        double sv = dy * selection.invHalfHeight;
        const double h = t * m;
        // A triangle wave of h (0 at whole h, 1 at half-way) faded by 1 - t² so it reaches 0 at
        // the shape edge. For example, t 0.25 with m 2 gives h 0.5 and n 0.9375, while t 0.5 gives
        // h 1 and n 0.
        const double n = (1.0 - t * t) * (1.0 - std::fabs(2.0 * TruncFraction(h) - 1.0));
        if (mode == kRippleDiagonal) {
            // The push is ±e·s on both axes, so it runs along the diagonal. For example, amount 50
            // with rings 2 gives a shift of ±0.5 half-extents at the peak of a band.
            const double p = (TruncFraction(h / 2.0) >= 0.5 ? e : -e) * s;
            su += p * n;
            sv += p * n;
        } else if (mode == kRippleRotate) {
            // At the peak of a band (n = 1), amount 100 turns the sample point by a full 90
            // degrees about the centre.
            const double a = s * n * 90.0 * kGeometryDegreesToRadians;
            const double ca = std::cos(a);
            const double sa = std::sin(a);
            const double u = su * ca - sv * sa;
            sv = sv * ca + su * sa;
            su = u;
        } else if (mode == kRippleToCentre) {
            // The sample point moves toward the centre by s·n. At amount 100 and n = 1 it samples
            // the centre itself; a negative amount pushes it outward.
            const double k = 1.0 - s * n;
            su *= k;
            sv *= k;
        }
        sampler.Add(i, FoldX(selection, su * selection.halfWidth + centreX),
                    FoldY(selection, sv * selection.halfHeight + centreY));
    }
    sampler.Flush();
}

void CFilterEngine::RingLensStage(int32_t size, int32_t band, int32_t power, int32_t aspect, int32_t rim,
                                  int32_t source) {
    if (!running) {
        AddStage6(&CFilterEngine::RingLensStage, 1, 1, 1, size, band, power, aspect, rim, source);
        // Line-local: its input line and samples of the source (or an auxiliary) image.
        MarkSamplesImage(SourceCodeAux(source));
        return;
    }
    // The output starts as a copy of inputLine, so both lines are needed.
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    const DibInfo& image = SourceCodeImage(*this, source);
    // With a rim the lens is circular, using the selection radius on both axes; without one it
    // follows the half-width and half-height.
    double rx = rim != 0 ? selection.radius : selection.halfWidth;
    double ry = rim != 0 ? selection.radius : selection.halfHeight;
    // Aspect 50 is neutral. Below 50 the vertical extent shrinks (aspect 25 halves ry); above 50
    // the horizontal extent shrinks. The floor of 1 below keeps later divisions finite.
    if (aspect < 50) ry *= aspect * 0.02;
    if (aspect > 50) rx *= (100 - aspect) * 0.02;
    rx = std::max(rx, 1.0);
    ry = std::max(ry, 1.0);
    // g and h are the ring radii, as a percentage of the extents. A size below 0.5 is lifted to
    // 0.5 so the radii never reach zero.
    const double g = std::max<double>(size, 0.5) * 0.01 * rx;
    const double h = std::max<double>(size, 0.5) * 0.01 * ry;
    // l is the band's thickness as a share of the ring radius; band 20 gives 0.1.
    const double l = std::max<double>(band, 0.5) * 0.005;
    const double exponent = power / 100.0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        out = inputLine[i];
        const double dx = x - centreX;
        const double dy = y - centreY;
        // s is the elliptic distance scaled so that 1 lies on the ring. At the exact centre (s =
        // 0) there is no direction, so the input pixel stays.
        const double p = dy / h;
        const double q = dx / g;
        const double s = std::sqrt(p * p + q * q);
        if (s > 0.0) {
            // (ox, oy) is the point along the pixel's direction at (1 - l) of the ring radius, the
            // middle of the tube. For example, with g = h = 100 and l = 0.1, a pixel 95 right of
            // the centre gets ox 90 right and z 0.5.
            const double ox = centreX + (1.0 - l) * g * q / s;
            const double oy = centreY + (1.0 - l) * h * p / s;
            const double zx = (x - ox) / (l * g);
            const double zy = (y - oy) / (l * h);
            const double z = std::sqrt(zx * zx + zy * zy);
            if (z < 1.0) {
                // Exponents above 1 pull samples toward the middle of the tube. For example, z 0.5
                // at power 200 gives k 0.25, so the pixel 5 from ox samples 1.25 from it.
                const double k = z > 0.0 ? std::pow(z, exponent) : 0.0;
                SampleSelection(*this, image, FoldX(selection, ox + (x - ox) * k), FoldY(selection, oy + (y - oy) * k),
                                &out);
            }
        }
        if (rim != 0 && s >= kRimStart && s <= 1.0) {
            // u maps s from 0.9..1 onto -1..1, so the weight 1 - u⁸ is 1 at s 0.95 and falls to 0
            // at both ends. Rim 100 at the peak gives v 255.
            const double u = (s - kRimStart) * 20.0 - 1.0;
            const double u2 = u * u;
            const int32_t v = TruncToInt32((1.0 - u2 * u2 * u2 * u2) * rim * 2.55);
            auto brighten = [v](uint8_t channel) {
                // Moves the channel toward v with weight v/255. For example, v 128 lifts 0 to 64.
                // The clamp keeps the result a byte when a rim above 100 pushes v past 255.
                return static_cast<uint8_t>(std::clamp((channel * (255 - v) + v * v) / 255, 0, 255));
            };
            out.blue = brighten(out.blue);
            out.green = brighten(out.green);
            out.red = brighten(out.red);
        }
    }
}

void CFilterEngine::PinchStage(int32_t size, int32_t aspect, int32_t power, int32_t lobes, int32_t shape,
                               int32_t outsideBackground, int32_t source) {
    if (!running) {
        AddStage7(&CFilterEngine::PinchStage, 1, 0, 1, size, aspect, power, lobes, shape, outsideBackground, source);
        // Line-local: samples its output line from the source (or an auxiliary) image, which its pass leaves alone.
        MarkSamplesImage(SourceCodeAux(source));
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& image = SourceCodeImage(*this, source);
    const AxisScales scales = ShapeScales(size, aspect);
    // For source 0 the shape stretches to the selection's half-extents; any other source uses the
    // radius on both axes.
    const double unitX = source == 0 ? selection.halfWidth : selection.radius;
    const double unitY = source == 0 ? selection.halfHeight : selection.radius;
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double dx = x - centreX;
        const double dy = y - centreY;
        // A shape of no size (a one-pixel side) covers nothing.
        const double a = unitX > 0.0 && unitY > 0.0
                             ? ShapeDistance(shape, dx * scales.x / unitX, dy * scales.y / unitY, lobes)
                             : kNoShapeDistance;
        // Outside the shape, outsideBackground chooses between filling with backgroundPixel and
        // keeping the image's own pixel.
        if (a >= 1.0 || a < 0.0) {
            if (outsideBackground != 0) {
                outputLine[i] = backgroundPixel;
            } else {
                KeepPixel(*this, image, x, y, &outputLine[i]);
            }
            continue;
        }
        const double k = PinchScale(a, power);
        sampler.Add(i, FoldX(selection, centreX + dx * k), FoldY(selection, centreY + dy * k));
    }
    sampler.Flush();
}

void CFilterEngine::StackedPinchStage(int32_t upperPower, int32_t lowerPower) {
    if (!running) {
        AddStage2(&CFilterEngine::StackedPinchStage, 1, 0, 1, upperPower, lowerPower);
        // Line-local: samples its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // The upper half covers rows 0 to centreY and the lower half covers centreY to lastRow, each
    // with its own middle and vertical radius. For example, centreY 100 and lastRow 300 give an
    // upper middle of 50 with radius 50, and a lower middle of 200 with radius 100.
    const double upperMiddle = centreY / 2.0;
    const double upperRadius = centreY / 2.0;
    const double lowerMiddle = (centreY + selection.lastRow) / 2.0;
    const double lowerRadius = (selection.lastRow - centreY) / 2.0;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // The centre row itself belongs to the lower half.
        const bool upper = y < centreY;
        const double middle = upper ? upperMiddle : lowerMiddle;
        const double radius = upper ? upperRadius : lowerRadius;
        const double dx = x - centreX;
        const double g = dx * selection.invHalfWidth;
        const double m = radius > 0.0 ? (y - middle) / radius : 2.0;  // a flat half keeps its pixels
        // o is the squared distance in an ellipse whose horizontal semi-axis is the half-width and
        // whose vertical semi-axis is the half's radius; a value above 1 lies outside it.
        const double o = m * m + g * g;
        if (o > 1.0) {
            KeepPixel(*this, sourceImage, x, y, &outputLine[i]);
            continue;
        }
        const double k = PinchScale(std::sqrt(o), upper ? upperPower : lowerPower);
        sampler.Add(i, FoldX(selection, centreX + dx * k), FoldY(selection, middle + (y - middle) * k));
    }
    sampler.Flush();
}

void CFilterEngine::CellPinchStage(int32_t columns, int32_t rows, int32_t power) {
    if (!running) {
        AddStage3(&CFilterEngine::CellPinchStage, 1, 0, 1, columns, rows, power);
        // Line-local: samples its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // Zero or negative counts become one cell.
    const int32_t nc = std::max(columns, 1);
    const int32_t nr = std::max(rows, 1);
    const double w = selection.width;
    const double h = selection.height;
    const double cellW = w / nc;
    const double cellH = h / nr;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // fy is the row in cell units, and v runs over -1..1 across that cell. For example, h 200
        // with 4 rows at y 30 gives fy 0.6, row 0 and v 0.2.
        const double fy = nr * y / h;
        const int32_t row = TruncToInt32(fy);
        const double v = (TruncFraction(fy) - 0.5) * 2.0;
        const double fx = nc * x / w;
        const int32_t col = TruncToInt32(fx);
        const double u = (TruncFraction(fx) - 0.5) * 2.0;
        const double d2 = u * u + v * v;
        // Cell corners outside the inscribed circle are kept unchanged.
        if (d2 >= 1.0) {
            KeepPixel(*this, sourceImage, x, y, &outputLine[i]);
            continue;
        }
        const double k = PinchScale(std::sqrt(d2), power);
        // u·k stays inside (-1, 1), so every sample lands inside the pixel's own cell.
        sampler.Add(i, cellW * (col + (u * k + 1.0) / 2.0), cellH * (row + (v * k + 1.0) / 2.0));
    }
    sampler.Flush();
}

void CFilterEngine::RadialCollapseStage(int32_t amount) {
    if (!running) {
        AddStage1(&CFilterEngine::RadialCollapseStage, 1, 0, 1, amount);
        // Line-local: samples its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const double share = amount / 100.0;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double dx = x - centreX;
        const double dy = y - centreY;
        const double l = BorderRatio(*this, dx, dy).square;
        // k blends 1 at amount 0 toward 1/l at amount 100. For example, amount 50 with l 0.5 gives
        // k about 1.5. At the centre (l = 0) the pixel samples itself.
        const double k = l > 0.0 ? ((1.0 - share) + share / l) * 0.99999999 : 1.0;
        sampler.Add(i, centreX + dx * k, centreY + dy * k);
    }
    sampler.Flush();
}

void CFilterEngine::NestedZoomStage(int32_t divisions) {
    if (!running) {
        AddStage1(&CFilterEngine::NestedZoomStage, 1, 0, 1, divisions);
        // Line-local: samples its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // The steps are limited by the shorter side. Divisions 0 gives k 0, so every inner pixel
    // samples the centre.
    const double a = std::min({divisions, selection.width, selection.height});
    const double a2 = a * a;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double dx = x - centreX;
        const double dy = y - centreY;
        const double l = BorderRatio(*this, dx, dy).square;
        if (l >= 1.0) {
            KeepPixel(*this, sourceImage, x, y, &outputLine[i]);
            continue;
        }
        // k is constant wherever sqrt(a²·l) has the same whole part, which gives the nested steps.
        // For example, a 4 and l 0.3 give g 3 and k 16/9, while l 0.01 gives g 1 and k 16.
        const double g = TruncToInt32(std::sqrt(a2 * l)) + 1.0;
        const double k = a2 / (g * g);
        sampler.Add(i, centreX + dx * k, centreY + dy * k);
    }
    sampler.Flush();
}
