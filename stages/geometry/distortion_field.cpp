/*
 * Displaces each pixel through a periodic field of five random knot curves and samples the chosen
 * image at the displaced position. BuildField fills the field in the stage scratch on the first
 * line only, and later lines read it back. Each curve in turn shifts the biased 1/4096 position,
 * which is then folded into the selection and blended with the undisplaced position by a weight
 * picked by option bits. Channel bits afterwards restore some input channels.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

// Positions are integers in 1/4096 of the selection size, biased by an even
// number of spans so that they stay positive.
constexpr int32_t kFieldOne = 4096;
constexpr int32_t kFieldMask = 4095;
constexpr int32_t kFieldBits = 12;
// 100 spans: an even count, so the bias leaves the fold bit, and with it the mirroring, unchanged.
constexpr int32_t kFieldBias = 409600;
constexpr int32_t kFieldFoldBit = 0x1000;
constexpr int32_t kCurves = 5;
constexpr int32_t kKnots = 6;
constexpr double kPercentToField = 40.96;

constexpr uint32_t kWeightMask = 0x00800000u;
constexpr uint32_t kWeightTransparency = 0x01000000u;
constexpr uint32_t kGreenOnly = 0x04000000u;
constexpr uint32_t kBlueOnly = 0x08000000u;
constexpr uint32_t kWeightCentre = 0x10000000u;
constexpr uint32_t kWeightBorder = 0x20000000u;

struct FieldCurve {
    int32_t nx;
    int32_t ny;
    int32_t x[kKnots];
    int32_t y[kKnots];
};

struct DistortionField {
    FieldCurve curves[kCurves];
    int32_t ta[kFieldOne];
    int32_t tb[kFieldOne];
    double scaleX;
    double scaleY;
};
static_assert(FitsStageScratch<DistortionField>(1));

// The displacement profile at m in [0, 1) for a curve shape.
double Profile(int32_t shape, double m) {
    if (shape == 0) return SmoothWave(m) / 2.0;
    if (shape == 1) return m <= 0.5 ? 2.0 * m : 2.0 * (1.0 - m);
    return TruncToInt32(std::min(m, 1.0 - m) * 9.9998) * 0.25;
}

void BuildField(CFilterEngine& e, int32_t shape, int32_t strength, DistortionField& f) {
    e.randomState = static_cast<int32_t>(static_cast<uint32_t>(e.stageIndex + 1) *
                                         static_cast<uint32_t>(e.randomState + 1) * 113u);
    f.scaleX = e.selection.lastColumn / kFieldOne;
    f.scaleY = e.selection.lastRow / kFieldOne;
    int32_t perm[kCurves];
    e.RandomPermutation(perm, kCurves);
    for (int32_t c = 0; c < kCurves; ++c) {
        FieldCurve& curve = f.curves[c];
        for (int32_t j = 0; j < kKnots; ++j) {
            curve.x[j] = e.StepRandomSeed() % (kFieldOne + 1);
            curve.y[j] = e.StepRandomSeed() % (kFieldOne + 1);
        }
        // For perm values 0 to 4, k takes 2, 1, 0, 1, 2 in some order, so nx and ny lie in 1..3
        // and add up to 4. The copies at nx and nx + 1 then stay inside the six knots.
        const int32_t k = std::abs(perm[c] - 2);
        curve.nx = k + 1;
        curve.ny = 3 - k;
        curve.x[curve.nx] = curve.x[0];
        curve.x[curve.nx + 1] = curve.x[1];
        curve.y[curve.ny] = curve.y[0];
        curve.y[curve.ny + 1] = curve.y[1];
    }
    const int32_t w = e.selection.width;
    const int32_t h = e.selection.height;
    // Gives equal pixel shifts on both axes: w = 200, h = 100 gives ax = 0.5 and ay = 1.
    const double ax = w > h ? static_cast<double>(h) / w : 1.0;
    const double ay = w > h ? 1.0 : static_cast<double>(w) / h;
    for (int32_t i = 0; i < kFieldOne; ++i) {
        // The centred profile swings by half the strength percent either way, converted to field
        // units and halved: shape 1, strength 100, i = 0 gives t = -50, then -2048, then -1024.
        const double t = (Profile(shape, i / static_cast<double>(kFieldOne)) - 0.5) * strength;
        f.ta[i] = TruncToInt32(t * ax * kPercentToField) >> 1;
        f.tb[i] = TruncToInt32(t * ay * kPercentToField) >> 1;
    }
}

// Mirrors odd spans so the field meets itself at span edges: 409600 + 4100 lies in span 101 and
// folds to 4095 - 4 = 4091.
int32_t FoldField(int32_t c) { return (c & kFieldFoldBit) == 0 ? (c & kFieldMask) : kFieldMask - (c & kFieldMask); }

}  // namespace

void CFilterEngine::DistortStage(int32_t options, int32_t strength) {
    if (!running) {
        AddStage2(&CFilterEngine::DistortStage, 1, 1, 1, options, strength);
        // Line-local: every line builds the same field from the first line's
        // random state, then samples the source (or an auxiliary) image and
        // reads its own line, its own points of the mask plane and nothing
        // else.
        MarkSamplesImage(AuxBitsAux(options));
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    DistortionField& f = *StageScratchAs<DistortionField>(*this);
    const uint32_t bits = static_cast<uint32_t>(options);
    if (firstLine) SetUpAsOnFirstLine([&] { BuildField(*this, options & 0xFF, strength, f); });
    const DibInfo& image = AuxBitsImage(*this, options);
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    const size_t maskStride = static_cast<size_t>(sourceImage.width);
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        int32_t cx = x * kFieldOne / width + kFieldBias;
        int32_t cy = y * kFieldOne / height + kFieldBias;
        for (const FieldCurve& curve : f.curves) {
            // Splits the span into nx segments: a fraction of 3072 with nx = 2 gives segX = 1 and
            // ux = 2048, halfway from knot 1 to knot 2, which repeats knot 0.
            const int32_t fx = (cx & kFieldMask) * curve.nx;
            const int32_t segX = fx >> kFieldBits;
            const int32_t ux = fx & kFieldMask;
            const int32_t fy = (cy & kFieldMask) * curve.ny;
            const int32_t segY = fy >> kFieldBits;
            const int32_t uy = fy & kFieldMask;
            const int32_t vy = ((kFieldOne - uy) * curve.y[segY] + uy * curve.y[segY + 1]) >> kFieldBits;
            const int32_t vx = ((kFieldOne - ux) * curve.x[segX] + ux * curve.x[segX + 1]) >> kFieldBits;
            // The shifts cross axes: x moves by the y curve scaled by ta at the y fraction, and y
            // by the x curve. Each later curve reads the position the earlier ones moved.
            cx += (vy * f.ta[uy]) >> kFieldBits;
            cy += (vx * f.tb[ux]) >> kFieldBits;
        }
        // w = 1 moves the pixel fully and 0 leaves it in place; each weight bit tested below
        // overrides the earlier ones.
        double w = 1.0;
        if (bits & kWeightTransparency) w = (255 - inputLine[i].alpha) / 255.0;
        if ((bits & kWeightMask) && maskPlane != nullptr) {
            w = maskPlane[static_cast<size_t>(selection.top + y) * maskStride + static_cast<size_t>(selection.left + x)] /
                255.0;
        }
        if (bits & kWeightCentre) {
            const UnitOffset o = OffsetFromCentre(*this, x, y);
            // Runs from 0 at the centre to 1 from unit distance on: a distance of 0.5 gives w =
            // 0.75.
            const double d = 1.0 - std::min(std::sqrt(o.u * o.u + o.v * o.v), 1.0);
            w = 1.0 - d * d;
        }
        if (bits & kWeightBorder) {
            const double u = 2.0 * (x * selection.invLastColumn - 0.5);
            const double v = 2.0 * (y * selection.invLastRow - 0.5);
            // Runs from 1 in the middle down to 0 at the edges.
            w = 1.0 - std::max(std::fabs(u), std::fabs(v));
        }
        sampler.Add(i, w * FoldField(cx) * f.scaleX + (1.0 - w) * x, w * FoldField(cy) * f.scaleY + (1.0 - w) * y);
    }
    sampler.Flush();
    if ((bits & (kGreenOnly | kBlueOnly)) == 0) return;
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& out = outputLine[i];
        const DibPixel& in = inputLine[i];
        out.red = in.red;
        // Red always comes back from the input, and so does blue with the green bit or green
        // otherwise, so one channel keeps the displacement. The green bit wins when both are set.
        if (bits & kGreenOnly) {
            out.blue = in.blue;
        } else {
            out.green = in.green;
        }
        out.alpha = std::max(out.alpha, in.alpha);
    }
}
