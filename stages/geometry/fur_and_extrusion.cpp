// Stages that draw straight strokes into the working image: hair strokes on
// a staggered grid, and every pixel extruded away from the selection middle.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/compose_state.h"
#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "stages/geometry/geometric_conventions.h"
#include "stages/geometry/stroke_cover.h"

namespace {

constexpr int32_t kFurDirections = 1000;
// Line words hold 16-bit coordinates: a stroke vector stays within them.
constexpr int32_t kLongestFurStroke = 32767;
constexpr int32_t kFurBeyondLastLine = 8;

struct FurDirection {
    int32_t dx;
    int32_t dy;
    int32_t steps;
};

constexpr size_t kFurRecordsOffset = sizeof(FurDirection) * kFurDirections;
static_assert(FitsStageScratch<FurDirection>(kFurDirections));
static_assert(FitsStageScratch<DibPixel>(kLongestFurStroke + 1, kFurRecordsOffset));

void BuildFurDirections(FurDirection* directions, int32_t length, int32_t angle) {
    for (int32_t k = 0; k < kFurDirections; ++k) {
        const double degrees = TruncFraction((k * 0.09 + angle + 3600000.0) / 360.0) * 360.0;
        const double radians = degrees * kGeometryDegreesToRadians;
        FurDirection& d = directions[k];
        d.dx = std::clamp(TruncToInt32(-std::sin(radians) * length), -kLongestFurStroke, kLongestFurStroke);
        d.dy = std::clamp(TruncToInt32(std::cos(radians) * length), -kLongestFurStroke, kLongestFurStroke);
        d.steps = std::max(std::abs(d.dx), std::abs(d.dy)) + 1;
    }
}

uint8_t FurShade(uint8_t channel, int32_t k, int32_t steps) {
    return static_cast<uint8_t>(std::clamp(channel + k * 64 / steps - 32, 0, 255));
}

// Lines and the positions along them go from both ends to the middle:
// 0, n - 1, 1, n - 2, ...
int32_t FromBothEnds(int32_t k, int32_t n) { return (k % 2 == 0) ? k / 2 : n - 1 - k / 2; }

// The stroke a pixel of the radial extrusion draws: from the pixel away
// from the middle of the selection, to 1 + luminance / 255 * scale times
// its distance, in the pixel's own colour.
struct ExtrusionStroke {
    int32_t x;     // image coordinates
    int32_t y;
    int32_t word;  // the end point as a line run word
    DibPixel pixel;
};

struct ExtrusionGeometry {
    const DibArea& selection;
    double scale;

    // The stroke of pixel (x, y) of the selection, whose colour is pixel.
    ExtrusionStroke StrokeOf(const DibPixel& pixel, int32_t x, int32_t y) const {
        ExtrusionStroke stroke;
        stroke.x = selection.left + x;
        stroke.y = selection.top + y;
        stroke.pixel = pixel;
        const DibPixel& p = stroke.pixel;
        const int32_t luma = (587 * p.green + 299 * p.red + 114 * p.blue) / 1000;
        const double h = luma / 255.0 * scale + 1.0;
        const double hx = selection.halfWidth;
        const double hy = selection.halfHeight;
        stroke.word = DibRunWord(selection.left + TruncToInt32(hx + h * (x - hx) + 0.5),
                                 selection.top + TruncToInt32(hy + h * (y - hy) + 0.5));
        return stroke;
    }
};

// The stroke cover map follows its own record at the start of the run block.
constexpr int64_t kStrokeCoverHead = (sizeof(StrokeCover) + 15) / 16 * 16;

// The stage scratch holds the colours of the pass line being drawn, then the
// points of a stroke waiting to be painted (flushed when the list is full).
constexpr int32_t kExtrusionListPoints = 1 << 14;
constexpr size_t kExtrusionListOffset = sizeof(DibPixel) * kWorkLineRecords;
static_assert(FitsStageScratch<DibPixel>(kWorkLineRecords));
static_assert(FitsStageScratch<int32_t>(2 * kExtrusionListPoints, kExtrusionListOffset));

// The colours of pass line `line` of the selection, as point reads of each
// pixel give them: the line's pixels are read in one run.
void ReadExtrusionLine(const CFilterEngine& e, const DibInfo& image, int32_t line, DibPixel* colours) {
    if (e.alongRows) {
        DibReadPixels(&image, e.selection.left, e.selection.top + line, DibRunWord(e.lineLength, 1), kRunRect,
                      colours);
    } else {
        DibReadPixels(&image, e.selection.left + line, e.selection.top, DibRunWord(1, e.lineLength), kRunRect,
                      colours);
    }
}

}  // namespace

void CFilterEngine::FurStrokeStage(int32_t length, int32_t angle) {
    if (!running) {
        AddStage2(&CFilterEngine::FurStrokeStage, 1, 1, 0, length, angle);
        return;
    }
    if (inputLine == nullptr || lineLength <= 0) return;
    FurDirection* directions = StageScratchAs<FurDirection>(*this);
    DibPixel* stroke = StageScratchAs<DibPixel>(*this, kFurRecordsOffset);
    if (firstLine) BuildFurDirections(directions, length, angle);
    DibInfo canvas = workingImage;
    canvas.recordStep = 1;
    const double scaleX = selection.invLastColumn * 4.5;
    const double scaleY = selection.invLastRow * 4.5;
    const int32_t subLines = lastLine ? kFurBeyondLastLine + 1 : 1;
    for (int32_t sub = 0; sub < subLines; ++sub) {
        const int32_t f = lineX + lineY + sub * (nextLineStepX + nextLineStepY);
        if (f % 4 != 0) continue;
        const int32_t baseX = lineImageX + sub * nextLineStepX;
        const int32_t baseY = lineImageY + sub * nextLineStepY;
        for (int32_t j = 0; j < lineLength + 8; ++j) {
            if ((f / 4 + j) % 4 != 0) continue;
            const DibPixel& root = inputLine[j];
            if (root.alpha == 0) continue;
            const int32_t px = baseX + j * stepX;
            const int32_t py = baseY + j * stepY;
            const double u = ParityFold(px * scaleX);
            const double v = ParityFold(py * scaleY);
            const double a = (u + v) / 2.0;
            int32_t b = StepRandomSeed() % 123456789 % 200 - 100 + TruncToInt32(1000.0 * TruncFraction(a));
            if (b < 0) b = -b;
            if (b > kFurDirections - 1) b = 2 * kFurDirections - 1 - b;
            const FurDirection& d = directions[b];
            for (int32_t k = 0; k < d.steps; ++k) {
                stroke[k] = DibPixel{FurShade(root.blue, k, d.steps), FurShade(root.green, k, d.steps),
                                     FurShade(root.red, k, d.steps), 255, root.key, root.inside};
            }
            DibWritePixels(&canvas, px, py, DibRunWord(px + d.dx, py + d.dy), kRunLine, stroke);
        }
    }
}

void CFilterEngine::RadialExtrudeStage(int32_t amount) {
    if (!running) {
        AddStage1(&CFilterEngine::RadialExtrudeStage, 1, 0, 0, amount);
        return;
    }
    if (lineLength <= 0 || lineCount <= 0) return;
    // The strokes are written through copies; the stage still leaves the
    // record step at 1 for the stages after it, as it always has.
    workingImage.recordStep = 1;
    const DibInfo& from = ReadableImage(*this, auxImage1);
    const ExtrusionGeometry geometry{selection, amount / 100.0};
    // The strokes grow with the distance from the middle, so drawn one over
    // another, in order, they would cost the pixels times the side. Drawn
    // from the last to the first into a map of the filled pixels, each pixel
    // is written once: line k of the pass draws the strokes of the line
    // drawn (lines - 1 - k)th, its positions from the last. Screen
    // combining adds every stroke to what lies beneath, so it keeps the
    // order, as does a run without memory for the map.
    const AxisClip clipX = MakeAxisClip(workingImage.clipLeft, workingImage.clipRight, workingImage.width);
    const AxisClip clipY = MakeAxisClip(workingImage.clipTop, workingImage.clipBottom, workingImage.height);
    const int64_t coverBytes = kStrokeCoverHead + StrokeCoverBytes(clipX.hi - clipX.lo, clipY.hi - clipY.lo);
    if (firstLine) {
        const bool ordered = workingImage.screenCombine != 0 || clipX.empty || clipY.empty;
        auto* block = static_cast<uint8_t*>(AllocateRunBlock(kRunBlockOwnerStrokeCover, ordered ? 0 : coverBytes));
        if (block != nullptr) {
            *reinterpret_cast<StrokeCover*>(block) =
                MakeStrokeCover(block + kStrokeCoverHead, clipX.lo, clipY.lo, clipX.hi, clipY.hi);
        }
    }
    auto* block = static_cast<uint8_t*>(RunBlockOf(kRunBlockOwnerStrokeCover, coverBytes));
    const int32_t q = lineX + lineY;
    const int64_t pixels = int64_t{lineCount} * lineLength;
    DibPixel* colours = StageScratchAs<DibPixel>(*this);
    if (block == nullptr) {
        const int32_t line = FromBothEnds(q, lineCount);
        ReadExtrusionLine(*this, from, line, colours);
        DibInfo canvas = workingImage;
        canvas.recordStep = 0;
        for (int32_t i = 0; i < lineLength; ++i) {
            if (PassProgress(int64_t{q} * lineLength + i, pixels)) return;
            const int32_t position = FromBothEnds(i, lineLength);
            const ExtrusionStroke stroke = geometry.StrokeOf(colours[position], alongRows ? position : line,
                                                             alongRows ? line : position);
            DibWritePixels(&canvas, stroke.x, stroke.y, stroke.word, kRunLine, &stroke.pixel);
        }
        return;
    }
    StrokeCover& cover = *reinterpret_cast<StrokeCover*>(block);
    // The pixels a stroke fills, as a point list of the same depth and
    // options stores them: each is a pixel no other point of the list
    // repeats, so their order does not matter.
    DibInfo canvas = workingImage;
    canvas.recordStep = 0;
    canvas.skipCount = 0;
    int32_t* list = StageScratchAs<int32_t>(*this, kExtrusionListOffset);
    const int32_t skip = workingImage.skipCount > 0 ? workingImage.skipCount : 0;
    const int32_t line = FromBothEnds(lineCount - 1 - q, lineCount);
    ReadExtrusionLine(*this, from, line, colours);
    for (int32_t i = lineLength - 1; i >= 0; --i) {
        if (PassProgress(int64_t{q} * lineLength + (lineLength - 1 - i), pixels)) return;
        const int32_t position = FromBothEnds(i, lineLength);
        const ExtrusionStroke stroke =
            geometry.StrokeOf(colours[position], alongRows ? position : line, alongRows ? line : position);
        const RunShape run = DecodeRun(stroke.x, stroke.y, stroke.word, kRunLine);
        int32_t listed = 0;
        CoverLine(cover, run, run.count > skip ? run.count - skip : 0, [&](int32_t px, int32_t py) {
            list[2 * listed] = px;
            list[2 * listed + 1] = py;
            if (++listed < kExtrusionListPoints) return;
            DibWritePixels(&canvas, 0, 0, listed, DibOffsets(list), &stroke.pixel);
            listed = 0;
        });
        if (listed > 0) DibWritePixels(&canvas, 0, 0, listed, DibOffsets(list), &stroke.pixel);
    }
}
