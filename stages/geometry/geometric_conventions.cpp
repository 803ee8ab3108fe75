/*
 * Implements the shared helpers of the geometry stages: the angle in turns, shape scales and
 * distances, the blend toward a border, border ratios, the choice of the image a stage reads,
 * selection copies into auxiliary images, single-pixel reads and samples, and a batched line
 * sampler. An image is picked either by a SourceCode argument or by the top bits of a stage word.
 * In both cases an auxiliary image without pixels falls back to the source image.
 * MarkSamplesSelectionCopy registers the selection copy as a set-up before the bands, and
 * CopySelectionOnFirstLine requests it on the first line. LineSampler's Add calls reach the output
 * line only through Flush.
 */
#include "stages/geometry/geometric_conventions.h"

#include <algorithm>
#include <cmath>

#include "engine/stage_tables.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/work_buffer.h"
#include "imagelib/numeric.h"

namespace {

constexpr double kThreeHalfPi = 4.7123889803850005;
constexpr double kInverseTwoPi = 0.15915494309188485;
// atan2 lies in -π..π, so the turn value is 0.25..1.25 before the bias; the bias makes it positive
// so that truncation acts as floor. Straight up (0, -1): atan2 = -π/2, (3π/2 + π/2) / 2π = 1,
// fraction 0; left (-1, 0): atan2 = π, (π/2) / 2π = 0.25.
constexpr double kTurnBias = 1000000.0;

}  // namespace

double PolarTurns(double dx, double dy) {
    const double t = (kThreeHalfPi - std::atan2(dy, dx)) * kInverseTwoPi + kTurnBias;
    return t - TruncToInt32(t);
}

AxisScales ShapeScales(double size, double aspect) {
    // Size is a percentage, so 50 doubles distances (s = 2); aspect 75 gives x = 1.5 · 2 = 3 and y
    // = 0.75 · 2 = 1.5, so the shape reaches half as far across as down.
    const double s = 100.0 / std::max(size, 0.5);
    if (aspect > 50.0) return {(1.0 + (aspect - 50.0) * 0.02) * s, (1.0 - (aspect - 50.0) * 0.01) * s};
    return {(1.0 - (50.0 - aspect) * 0.01) * s, (1.0 + (50.0 - aspect) * 0.02) * s};
}

double ShapeDistance(int32_t shape, double u, double v, double lobes) {
    // Only the low byte selects the shape; higher bits of shape are ignored here.
    switch (shape & 0xFF) {
        case kDistanceCircle:
            return std::sqrt(u * u + v * v);
        case kDistanceRectangle:
            return std::max(std::fabs(u), std::fabs(v));
        case kDistanceDiamond:
            return std::fabs(u) + std::fabs(v);
        case kDistanceSineWave: {
            // Makes lobes whole waves per turn; SmoothWave lies in 0..2, so the radius is scaled
            // by 1 to 2, doubling at each wave peak so the edge (distance 1) dips inward there.
            const double t = lobes * PolarTurns(u, v);
            return std::sqrt(u * u + v * v) * (1.0 + SmoothWave(t - TruncToInt32(t)) / 2.0);
        }
        default:
            return kNoShapeDistance;
    }
}

SourcePoint ShrinkIntoRange(const DibArea& area, double x, double y, double sx, double sy) {
    // m is the larger normalised offset from the selection middle, 0 there and 1 on the border, so
    // the result is (sx, sy) at the middle, (x, y) on the border and their average halfway out.
    const double m = std::max(std::fabs(x - area.halfWidth) * area.invHalfWidth,
                              std::fabs(y - area.halfHeight) * area.invHalfHeight);
    return {(1.0 - m) * sx + m * x, (1.0 - m) * sy + m * y};
}

BorderRatios BorderRatio(const CFilterEngine& engine, double dx, double dy) {
    // Each axis divides by the centre's distance to the side the offset points at: with
    // invCentreToLeft = 1/100 and invCentreToRight = 1/300, dx = -50 and dx = 150 both give 0.5.
    const double bx = dx >= 0.0 ? dx * engine.invCentreToRight : -dx * engine.invCentreToLeft;
    const double by = dy >= 0.0 ? dy * engine.invCentreToBottom : -dy * engine.invCentreToTop;
    return {bx, by, std::max(bx, by)};
}

const DibInfo& ReadableImage(const CFilterEngine& engine, const DibInfo& image) {
    // An image with null bits was not made by the run, so the source image is read in its place.
    return image.bits != nullptr ? image : engine.sourceImage;
}

const DibInfo& SourceCodeImage(const CFilterEngine& engine, int32_t code) {
    if (code == 0) return engine.sourceImage;
    return ReadableImage(engine, code == 2 ? engine.auxImage2 : engine.auxImage1);
}

// Mirrors SourceCodeImage's choice: 0 gives 0, 2 gives 2, and every other code, negative ones too,
// gives 1.
int32_t SourceCodeAux(int32_t code) { return code == 0 ? 0 : code == 2 ? 2 : 1; }

int32_t AuxBitsAux(int32_t word) {
    const uint32_t bits = static_cast<uint32_t>(word);
    // Bit 31 wins over bit 30, as in AuxBitsImage; the number is returned even when that auxiliary
    // image has no pixels.
    return (bits & 0x80000000u) != 0 ? 1 : (bits & 0x40000000u) != 0 ? 2 : 0;
}

const DibInfo& AuxBitsImage(const CFilterEngine& engine, int32_t word) {
    const uint32_t bits = static_cast<uint32_t>(word);
    if (bits & 0x80000000u) return ReadableImage(engine, engine.auxImage1);
    if (bits & 0x40000000u) return ReadableImage(engine, engine.auxImage2);
    return engine.sourceImage;
}

void CopySelectionToAux(CFilterEngine& engine, const DibInfo& aux) {
    // Either image lacking pixels makes the copy a no-op.
    if (aux.bits == nullptr || engine.workingImage.bits == nullptr) return;
    const DibArea& s = engine.selection;
    DibCopySpan(&aux, &engine.workingImage, s.left, s.top, s.right, s.bottom);
}

namespace {

void CopySelectionToAux1(CFilterEngine& engine) { CopySelectionToAux(engine, engine.auxImage1); }
void CopySelectionToAux2(CFilterEngine& engine) { CopySelectionToAux(engine, engine.auxImage2); }
// Any source other than 2 copies into the first auxiliary image, matching SourceCodeImage.
PassSetUp SelectionCopier(int32_t source) { return source == 2 ? &CopySelectionToAux2 : &CopySelectionToAux1; }

}  // namespace

void MarkSamplesSelectionCopy(CFilterEngine& engine, int32_t source) {
    engine.MarkSamplesImage(SourceCodeAux(source));
    // Source 0 reads the source image directly, so no copy is registered.
    if (source != 0) engine.MarkSetUpBeforeBands(SelectionCopier(source));
}

void CopySelectionOnFirstLine(CFilterEngine& engine, int32_t source) {
    if (engine.firstLine && source != 0) engine.SetUpOnFirstLine(SelectionCopier(source));
}

void KeepPixel(const CFilterEngine& engine, const DibInfo& image, int32_t x, int32_t y, DibPixel* out) {
    ReadPixelAt(&image, engine.selection.left + x, engine.selection.top + y, out);
}

void SampleSelection(const CFilterEngine& engine, const DibInfo& image, double x, double y, DibPixel* out) {
    SampleBilinear(&image, engine.selection.left + x, engine.selection.top + y, out);
}

LineSampler::LineSampler(CFilterEngine& engine, const DibInfo& image)
    : engine_(engine), image_(image), left_(engine.selection.left), top_(engine.selection.top) {
    // points_ and targets_ sit back to back in the stage scratch after kStageTableBytes, each
    // kWorkLineRecords long; Add flushes at that count so neither overruns.
    points_ = StageScratchAs<SamplePoint>(engine, kStageTableBytes);
    targets_ = StageScratchAs<int32_t>(engine, kStageTableBytes + kWorkLineRecords * sizeof(SamplePoint));
}

void LineSampler::Flush() {
    // Each gathered point is sampled into outputLine at its target index; count_ is reset so the
    // same buffers serve the next batch.
    SampleBilinearRun(&image_, points_, targets_, count_, engine_.outputLine);
    count_ = 0;
}

void ScaleColour(DibPixel* pixel, double factor) {
    // Alpha is left unchanged; truncation means a factor just below 1 can lower a channel: 255 ·
    // 0.999 = 254.7 gives 254.
    pixel->blue = static_cast<uint8_t>(TruncToInt32(pixel->blue * factor));
    pixel->green = static_cast<uint8_t>(TruncToInt32(pixel->green * factor));
    pixel->red = static_cast<uint8_t>(TruncToInt32(pixel->red * factor));
}
