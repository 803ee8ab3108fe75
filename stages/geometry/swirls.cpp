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

// The round swirls: for each pixel within size pixels of the effect centre,
// m = distance / size, the sample turned by turn(m) degrees round the centre
// and folded into the selection, then shade(pixel, m); pixels beyond size
// (all of them when size is 0) go to outside(pixel, x, y).
template <typename Turn, typename Shade, typename Outside>
void SwirlRound(CFilterEngine& e, const DibInfo& image, double size, Turn turn, Shade shade, Outside outside) {
    int32_t x = e.lineX;
    int32_t y = e.lineY;
    for (int32_t i = 0; i < e.lineLength; ++i, x += e.stepX, y += e.stepY) {
        DibPixel& out = e.outputLine[i];
        const double dx = x - e.centreX;
        const double dy = y - e.centreY;
        const double m = size > 0.0 ? std::sqrt(dx * dx + dy * dy) / size : 2.0;
        if (m > 1.0) {
            outside(&out, x, y);
            continue;
        }
        const Turned t = TurnOffset(dx, dy, turn(m));
        SampleSelection(e, image, FoldX(e.selection, e.centreX + t.x), FoldY(e.selection, e.centreY + t.y), &out);
        shade(&out, m);
    }
}

}  // namespace

void CFilterEngine::VortexStage(int32_t radius, int32_t amount) {
    if (!running) {
        AddStage2(&CFilterEngine::VortexStage, 1, 0, 1, radius, amount);
        // Line-local: samples its output line from the source (or an auxiliary) image, which its pass leaves alone.
        MarkSamplesImage(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // The caller fills the first auxiliary image; without one the source stands in.
    const DibInfo& image = SourceCodeImage(*this, 1);
    const double turn = std::fabs(static_cast<double>(amount)) / 100.0 * kFullTurn;
    // A vortex of no size (a zero radius, a one-pixel side) is all outside.
    SwirlRound(
        *this, image, radius / 100.0 * selection.radius,
        [&](double m) {
            const double a = (1.0 - m) * turn;
            return amount > 0 ? kFullTurn - a : a;
        },
        [](DibPixel* out, double m) { ScaleColour(out, 1.0 - m); },
        [&](DibPixel* out, int32_t, int32_t) { *out = backgroundPixel; });
}

void CFilterEngine::TwistStage(int32_t size, int32_t aspect, int32_t amount, int32_t lobes, int32_t shape,
                               int32_t steps, int32_t source) {
    if (!running) {
        if (source != 0) wantAuxImage1 = 1;
        if (source == 2) wantAuxImage2 = 1;
        AddStage7(&CFilterEngine::TwistStage, 1, 0, 1, size, aspect, amount, lobes, shape, steps, source);
        // Line-local over the source image, which no pass writes, or over its
        // copy of the working image's selection, made before the bands split.
        MarkSamplesSelectionCopy(*this, source);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    CopySelectionOnFirstLine(*this, source);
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
        // Line-local: samples its output line from the source (or an auxiliary) image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const double turn = std::fabs(static_cast<double>(amount)) / 100.0 * kFullTurn;
    // A swirl of no size (a one-pixel side) keeps every pixel.
    SwirlRound(
        *this, sourceImage, std::max(static_cast<double>(radius), 0.5) / 100.0 * selection.radius,
        [&](double q) {
            const double a = (1.0 - q) * (1.0 - q) * turn;
            return amount >= 1 ? kFullTurn - a : a;
        },
        [](DibPixel* out, double q) {
            // Black within a quarter of the radius, full colour at the rim.
            const double core = 1.0 - (std::max(q, kCoreShare) - kCoreShare) * kCoreFade;
            ScaleColour(out, 1.0 - core * core);
        },
        [&](DibPixel* out, int32_t x, int32_t y) { KeepPixel(*this, sourceImage, x, y, out); });
}
