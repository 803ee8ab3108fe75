/*
 * Two stages that stamp marks into the working image, with recordStep at 0 while drawing.
 * ShapeDither puts background-coloured shapes on a grid wherever the sampled value is below the
 * threshold. RandomScratches draws straight lines in one colour, on the first line only.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "imagelib/drawing.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"

namespace {

constexpr double kDegreesToRadians = 0.01745329251994;
constexpr int32_t kRandomShape = 9;   // circle, square or diamond by a draw

}  // namespace

void CFilterEngine::ShapeDither(int32_t word, int32_t size, int32_t threshold, int32_t step) {
    if (!running) {
        AddStage4(&CFilterEngine::ShapeDither, 1, 0, 0, word, size, threshold, step);
        return;
    }
    if (operandLine == nullptr || lineLength <= 0 || workingImage.bits == nullptr) return;
    // The caller prepares the first auxiliary image; without it the source stands in.
    ReadLineFrom(auxImage1.bits != nullptr ? &auxImage1 : &sourceImage, operandLine);
    // A grid step below 1 counts as 1.
    const int32_t c = std::max(step, 1);
    const uint32_t bits = static_cast<uint32_t>(word);
    workingImage.recordStep = 0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // Only points where x and y are both multiples of c get a mark: with c = 4, (8, 12)
        // qualifies but (8, 13) does not.
        if (y % c + x % c != 0) continue;
        const DibPixel& p = operandLine[i];
        // Bits 29, 30 and 31 pick red, green and blue, checked in that order. With none of them
        // set, luminance is used.
        const int32_t v = (bits & 0x20000000u)   ? p.red
                          : (bits & 0x40000000u) ? p.green
                          : (bits & 0x80000000u) ? p.blue
                                                 : (299 * p.red + 587 * p.green + 114 * p.blue) / 1000;
        if (v >= threshold) continue;
        // A darker pixel passes this random test more often.
        if (v >= (threshold + 1) * (StepRandomSeed() % 10000) / 10000) continue;
        // The radius grows with v: size 10, threshold 127 and v 64 give 2 + (0..2) + 4, which is 6
        // to 8.
        const int32_t r = (size * v / (threshold + 1)) / 2 + (StepRandomSeed() % 30000) / 10000 + size / 2 - 1;
        int32_t type = word & 0xFF;
        if (type == kRandomShape) type = TruncToInt32((StepRandomSeed() % 10000) * 0.0003);
        DrawShape(&workingImage, type, selection.left + x, selection.top + y, r, &backgroundPixel);
    }
    workingImage.recordStep = 1;
}

void CFilterEngine::RandomScratches(int32_t count, int32_t length, int32_t colour) {
    if (!running) {
        AddStage3(&CFilterEngine::RandomScratches, 1, 0, 0, count, length, colour);
        return;
    }
    if (!firstLine || workingImage.bits == nullptr) return;
    DibPixel record{};
    ColourCodeToPixel(&record, colour);
    const double longest = length / 100.0 *
                           std::sqrt(selection.halfWidth * selection.halfWidth + selection.halfHeight * selection.halfHeight);
    workingImage.recordStep = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t x = StepRandomSeed() % 10000 * selection.width / 10000 + selection.left;
        const int32_t y = StepRandomSeed() % 10000 * selection.height / 10000 + selection.top;
        const double angle = (StepRandomSeed() % 360) * kDegreesToRadians;
        // The reach is 25% to just under 100% of longest, and angle 0 points up.
        const double reach = (StepRandomSeed() % 7500 + 2500) * longest / 10000.0;
        const int32_t x1 = x + TruncToInt32(std::sin(angle) * reach);
        const int32_t y1 = y - TruncToInt32(std::cos(angle) * reach);
        DibWritePixels(&workingImage, x, y, DibRunWord(x1, y1), kRunLine, &record);
    }
    workingImage.recordStep = 1;
}
