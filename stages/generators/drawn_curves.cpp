/*
 * Two generators that draw coloured curves into the working image and do nothing on later lines.
 * LumaFlowCurves lays a grid of Bezier curves whose control points turn with the source's
 * luminance. RandomCurves draws curves or polylines through random points pulled toward the stage
 * centre. When the engine is not running, each registers itself as a stage. When run, each draws
 * only on the first line, with recordStep set to 0 during the drawing and back to 1 afterwards.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/drawing.h"
#include "imagelib/numeric.h"

namespace {

constexpr double kDegreesToRadians = 0.01745329251994;
// Each station gives two control points, so every curve of LumaFlowCurves goes through 10 points.
constexpr int32_t kStations = 5;
// Low byte of RandomCurves' shape: 1 pins the first point to the centre, 2 pins both ends there, 3
// copies the last point onto the first, 4 turns two points into a closed box.
constexpr int32_t kCurveShapeFromCentre = 1;
constexpr int32_t kCurveShapeCentreToCentre = 2;
constexpr int32_t kCurveShapeClosed = 3;
constexpr int32_t kCurveShapeBoxLoop = 4;

struct ColourSums {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    int32_t count = 0;
};

// The two control points of a station at (x, y) of the selection: a tangent
// of length length turned by the station's luminance; the station's colour
// joins the sums.
void LumaTangentPoints(const CFilterEngine& e, int32_t x, int32_t y, double length, ColourSums* sums,
                       int32_t* points) {
    DibPixel p{};
    ReadPixelAt(&e.sourceImage, e.selection.left + x, e.selection.top + y, &p);
    const double luminance = 0.299 * p.red + 0.587 * p.green + 0.114 * p.blue;
    // Luminance 0..255 maps onto a full turn: 63.75 gives 90 degrees.
    const double theta = luminance * 360.0 / 255.0 * kDegreesToRadians;
    const double s = std::sin(theta) * length / 2.0;
    const double c = std::cos(theta) * length / 2.0;
    // The pair runs from (x - s, y + c) to (x + s, y - c), a segment of the given length centred
    // on the station; it is vertical at 0 degrees and horizontal at 90. Coordinates are truncated
    // before the selection offset is added.
    points[0] = TruncToInt32(x - s) + e.selection.left;
    points[1] = TruncToInt32(y + c) + e.selection.top;
    points[2] = TruncToInt32(x + s) + e.selection.left;
    points[3] = TruncToInt32(y - c) + e.selection.top;
    sums->red += p.red;
    sums->green += p.green;
    sums->blue += p.blue;
    ++sums->count;
}

DibPixel MeanColour(const ColourSums& sums) {
    // The maximum with 1 guards against an empty sum.
    const int32_t n = std::max(sums.count, 1);
    return DibPixel{static_cast<uint8_t>(sums.blue / n), static_cast<uint8_t>(sums.green / n),
                    static_cast<uint8_t>(sums.red / n), 255, 0, 0};
}

}  // namespace

void CFilterEngine::LumaFlowCurves(int32_t curves) {
    if (!running) {
        AddStage1(&CFilterEngine::LumaFlowCurves, 1, 0, 0, curves);
        return;
    }
    if (!firstLine || workingImage.bits == nullptr) return;
    // Fewer than two curves count as two: the spacing divides by n - 1.
    const int32_t n = std::max(curves, 2);
    const int32_t w = selection.width;
    const int32_t h = selection.height;
    workingImage.recordStep = 0;
    int32_t points[4 * kStations];
    for (int32_t i = 0; i < n; ++i) {
        // Curves sit evenly from column 0 to w - 1: n = 3 and w = 101 give 0, 50 and 100. The
        // product is widened to 64 bits so it cannot overflow.
        const int32_t x = static_cast<int32_t>(int64_t{i} * (w - 1) / (n - 1));
        ColourSums sums;
        for (int32_t k = 0; k < kStations; ++k) {
            // The stations sit at rows 0, h/4, h/2, 3h/4 and h, since k = 4 gives h * 100 / 100.
            // Each tangent is half the height long, and the curve takes the mean colour of its
            // five stations.
            LumaTangentPoints(*this, x, h * 25 * k / 100, h / 2, &sums, &points[4 * k]);
        }
        const DibPixel colour = MeanColour(sums);
        DrawBezier(&workingImage, points, 2 * kStations, &colour);
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t y = static_cast<int32_t>(int64_t{i} * (h - 1) / (n - 1));
        ColourSums sums;
        for (int32_t k = 0; k < kStations; ++k) {
            LumaTangentPoints(*this, w * 25 * k / 100, y, w / 2, &sums, &points[4 * k]);
        }
        const DibPixel colour = MeanColour(sums);
        DrawBezier(&workingImage, points, 2 * kStations, &colour);
    }
    workingImage.recordStep = 1;
}

void CFilterEngine::RandomCurves(int32_t spread, int32_t count, int32_t shape) {
    if (!running) {
        AddStage3(&CFilterEngine::RandomCurves, 1, 0, 0, spread, count, shape);
        return;
    }
    if (!firstLine || workingImage.bits == nullptr) return;
    const int32_t centre[2] = {selection.left + TruncToInt32(centreX), selection.top + TruncToInt32(centreY)};
    const double share = spread / 100.0;
    workingImage.recordStep = 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t p[10];
        for (int32_t j = 0; j < 4; ++j) {
            const int32_t sx = StepRandomSeed() % 10000;
            const int32_t sy = StepRandomSeed() % 10000;
            // Each coordinate moves from the centre toward a random point of the selection by
            // share: spread 100 reaches that point, 50 stops halfway, and 0 leaves every point on
            // the centre.
            p[2 * j] = TruncToInt32(selection.left + centreX + (sx * selection.width * 0.0001 - centreX) * share);
            p[2 * j + 1] = TruncToInt32(selection.top + centreY + (sy * selection.height * 0.0001 - centreY) * share);
        }
        int32_t points = 4;
        switch (shape & 0xFF) {
            case kCurveShapeFromCentre:
                p[0] = centre[0];
                p[1] = centre[1];
                break;
            case kCurveShapeCentreToCentre:
                p[0] = p[6] = centre[0];
                p[1] = p[7] = centre[1];
                break;
            case kCurveShapeClosed:
                p[0] = p[6];
                p[1] = p[7];
                break;
            // Points 0 and 2 become opposite corners of an axis-aligned box drawn through five
            // points, the last repeating the first. Only this case fills p[8] and p[9].
            case kCurveShapeBoxLoop: {
                const int32_t x0 = p[0], y0 = p[1], x2 = p[4], y2 = p[5];
                const int32_t loop[10] = {x0, y0, x2, y0, x2, y2, x0, y2, x0, y0};
                std::copy(loop, loop + 10, p);
                points = 5;
                break;
            }
            default:
                break;
        }
        DibPixel colour{0, 0, 0, 255, 0, 0};
        colour.red = static_cast<uint8_t>(StepRandomSeed() % 10000 * 256 / 10000);
        colour.green = static_cast<uint8_t>(StepRandomSeed() % 10000 * 256 / 10000);
        colour.blue = static_cast<uint8_t>(StepRandomSeed() % 10000 * 256 / 10000);
        // With the top bit set, shape draws straight segments through the points instead of a
        // Bezier curve.
        if (static_cast<uint32_t>(shape) & 0x80000000u) {
            DrawPolyline(&workingImage, p, points, &colour);
        } else {
            DrawBezier(&workingImage, p, points, &colour);
        }
    }
    workingImage.recordStep = 1;
}
