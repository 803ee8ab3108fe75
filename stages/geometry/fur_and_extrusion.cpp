// Stages that draw straight strokes into the working image: hair strokes on
// a staggered grid, and every pixel extruded away from the selection middle.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "stages/geometry/geometric_conventions.h"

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
    const DibInfo& from = ReadableImage(*this, auxImage1);
    const int32_t q = lineX + lineY;
    const int32_t line = (q % 2 == 0) ? q / 2 : lineCount - 1 - q / 2;
    const double hx = selection.halfWidth;
    const double hy = selection.halfHeight;
    const double scale = amount / 100.0;
    const int64_t pixels = int64_t{lineCount} * lineLength;
    for (int32_t i = 0; i < lineLength; ++i) {
        if (PassProgress(int64_t{q} * lineLength + i, pixels)) return;
        const int32_t position = (i % 2 == 0) ? i / 2 : lineLength - 1 - i / 2;
        const int32_t x = alongRows ? position : line;
        const int32_t y = alongRows ? line : position;
        DibPixel pixel;
        DibReadPixels(&from, selection.left + x, selection.top + y, DibRunWord(1, 1), kRunRect, &pixel);
        const int32_t luma = (587 * pixel.green + 299 * pixel.red + 114 * pixel.blue) / 1000;
        const double h = luma / 255.0 * scale + 1.0;
        const int32_t endX = selection.left + TruncToInt32(hx + h * (x - hx) + 0.5);
        const int32_t endY = selection.top + TruncToInt32(hy + h * (y - hy) + 0.5);
        workingImage.recordStep = 0;
        DibWritePixels(&workingImage, selection.left + x, selection.top + y, DibRunWord(endX, endY), kRunLine,
                       &pixel);
        workingImage.recordStep = 1;
    }
}
