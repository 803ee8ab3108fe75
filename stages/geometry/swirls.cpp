#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

constexpr double kFullTurn = 360.0;
constexpr double kCoreShare = 0.25;                 // the black core of the dark swirl, of its radius
constexpr double kCoreFade = 1.3333333333333333;    // 1 / (1 - core share)

// The offset (dx, dy) turned by degrees.
struct Turned {
    double x;
    double y;
};
inline Turned TurnOffset(double dx, double dy, double degrees) {
    const double a = degrees * kGeometryDegreesToRadians;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {dx * c - dy * s, dy * c + dx * s};
}

}  // namespace

void CFilterEngine::VortexStage(int32_t radius, int32_t amount) {
    if (!running) {
        AddStage2(&CFilterEngine::VortexStage, 1, 0, 1, radius, amount);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // The caller fills the first auxiliary image; without one the source stands in.
    const DibInfo& image = SourceCodeImage(*this, 1);
    const double size = radius / 100.0 * selection.radius;
    const double turn = std::fabs(static_cast<double>(amount)) / 100.0 * kFullTurn;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        const double dx = x - centreX;
        const double dy = y - centreY;
        // A vortex of no size (a zero radius, a one-pixel side) is all outside.
        const double m = size > 0.0 ? std::sqrt(dx * dx + dy * dy) / size : 2.0;
        if (m > 1.0) {
            out = backgroundPixel;
            continue;
        }
        const double a = (1.0 - m) * turn;
        const Turned t = TurnOffset(dx, dy, amount > 0 ? kFullTurn - a : a);
        SampleSelection(*this, image, FoldX(selection, centreX + t.x), FoldY(selection, centreY + t.y), &out);
        ScaleColour(&out, 1.0 - m);
    }
}

void CFilterEngine::TwistStage(int32_t size, int32_t aspect, int32_t amount, int32_t lobes, int32_t shape,
                               int32_t steps, int32_t source) {
    if (!running) {
        if (source != 0) wantAuxImage1 = 1;
        if (source == 2) wantAuxImage2 = 1;
        AddStage7(&CFilterEngine::TwistStage, 1, 0, 1, size, aspect, amount, lobes, shape, steps, source);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    if (firstLine && source != 0) CopySelectionToAux(*this, source == 2 ? auxImage2 : auxImage1);
    const DibInfo& image = SourceCodeImage(*this, source);
    const AxisScales scales = ShapeScales(size, aspect);
    const double share = std::fabs(static_cast<double>(amount)) / 100.0;
    const double g = steps == 0 ? 1.0 : std::fabs(static_cast<double>(steps));
    const double halfX = selection.halfWidth;
    const double halfY = selection.halfHeight;
    const double invHalfX = selection.invHalfWidth;
    const double invHalfY = selection.invHalfHeight;
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        const double dx = x - centreX;
        const double dy = y - centreY;
        const double distance =
            ShapeDistance(shape, std::fabs(dx) * scales.x * invHalfX, std::fabs(dy) * scales.y * invHalfY, lobes);
        // The plain twist covers the shape, the frame everything from half
        // its distance out, the ring the band between.
        const bool inside = steps == 0 ? (distance >= 0.0 && distance <= 1.0)
                                       : (distance >= 0.5 && (steps > 0 || distance <= 1.0));
        if (!inside) {
            KeepPixel(*this, image, x, y, &out);
            continue;
        }
        double n = steps == 0 ? (1.0 - distance) * share : TruncToInt32(g * (2.0 * distance - 1.0)) / g * share;
        if (amount > 0) n = 1.0 - n;
        const double a = n * kFullTurn * kGeometryDegreesToRadians;
        const double c = std::cos(a);
        const double s = std::sin(a);
        const double nx = dx * invHalfX;
        const double ny = dy * invHalfY;
        sampler.Add(i, FoldX(selection, centreX + halfX * (nx * c - ny * s)),
                    FoldY(selection, centreY + halfY * (ny * c + nx * s)));
    }
    sampler.Flush();
}

void CFilterEngine::DarkCoreSwirlStage(int32_t radius, int32_t amount) {
    if (!running) {
        AddStage2(&CFilterEngine::DarkCoreSwirlStage, 1, 0, 1, radius, amount);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const DibInfo& image = sourceImage;
    const double size = std::max(static_cast<double>(radius), 0.5) / 100.0 * selection.radius;
    const double turn = std::fabs(static_cast<double>(amount)) / 100.0 * kFullTurn;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        DibPixel& out = outputLine[i];
        const double dx = x - centreX;
        const double dy = y - centreY;
        // A swirl of no size (a one-pixel side) keeps every pixel.
        const double q = size > 0.0 ? std::sqrt(dx * dx + dy * dy) / size : 2.0;
        if (q > 1.0) {
            KeepPixel(*this, image, x, y, &out);
            continue;
        }
        const double a = (1.0 - q) * (1.0 - q) * turn;
        const Turned t = TurnOffset(dx, dy, amount >= 1 ? kFullTurn - a : a);
        SampleSelection(*this, image, FoldX(selection, centreX + t.x), FoldY(selection, centreY + t.y), &out);
        const double core = 1.0 - (std::max(q, kCoreShare) - kCoreShare) * kCoreFade;
        ScaleColour(&out, 1.0 - core * core);
    }
}
