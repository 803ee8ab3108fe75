/*
 * Shifts every pixel sideways by a wave read along its row and up or down by a wave read along its
 * column. It then samples the source image, or the first auxiliary image when aux is set, at the
 * shifted point. On the first line it fills one stage table with the sampled wave shape, two
 * tables of amplitudes and the displacement of every column and row; later lines only look these
 * up.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

constexpr int32_t kWaveSteps = 4096;
constexpr int32_t kWaveShapeSmooth = 0;
constexpr int32_t kWaveShapeTriangle = 1;
constexpr int64_t kAmplitudeSpare = 4;

// Wave height at l in 0..1 of one wave, -0.5..0.5.
double WaveHeight(int32_t shape, double l) {
    if (shape == kWaveShapeSmooth) return SmoothWave(l) / 2.0 - 0.5;
    if (shape == kWaveShapeTriangle) return (l <= 0.5 ? 2.0 * l : 2.0 * (1.0 - l)) - 0.5;
    // The stepped shape: l = 0.3 gives trunc(2.99994) = 2, so 2 * 0.25 - 0.5 = 0; heights run
    // -0.5..0.5 in quarters.
    return TruncToInt32((l > 0.5 ? 1.0 - l : l) * 9.9998) * 0.25 - 0.5;
}

// The displacement of a wave of count waves over the span at t in 0..1.
double Displacement(const double* amplitude, const double* wave, int32_t count, double t) {
    if (count < 1) return 0.0;
    const double m = count * t;
    // At t = 1, i = count and the next line reads amplitude[count + 1]; the spare entries keep
    // that inside the table.
    const int32_t i = TruncToInt32(m);
    const double f = m - i;
    return (amplitude[i] + (amplitude[i + 1] - amplitude[i]) * f) * wave[TruncToInt32(kWaveSteps * f)];
}

}  // namespace

void CFilterEngine::AxisWaveStage(int32_t shape, int32_t columnWaves, int32_t columnAmount, int32_t rowWaves,
                                  int32_t rowAmount, int32_t shrink, int32_t aux) {
    if (!running) {
        AddStage7(&CFilterEngine::AxisWaveStage, 1, 1, 1, shape, columnWaves, columnAmount, rowWaves, rowAmount,
                  shrink, aux);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    const int64_t entries = std::max<int64_t>({columnWaves, rowWaves, 0}) + kAmplitudeSpare;
    // The wave, the two amplitude tables, then the displacement of every
    // column and of every row, made once on the first line.
    const int64_t w = selection.width;
    const int64_t h = selection.height;
    double* table = StageTable<double>(*this, static_cast<size_t>(kWaveSteps + 1 + 2 * entries + w + h));
    // Without room for the table the line passes through unchanged.
    if (table == nullptr) {
        std::copy(inputLine, inputLine + lineLength, outputLine);
        return;
    }
    double* wave = table;
    double* amplitudeX = table + kWaveSteps + 1;
    double* amplitudeY = amplitudeX + entries;
    double* columnShift = amplitudeY + entries;
    double* rowShift = columnShift + w;
    if (firstLine) {
        for (int64_t i = 0; i < entries; ++i) {
            // With a seed, each amplitude is 0.1..1.0, drawn for X and Y in turn; without one,
            // every wave has full height.
            amplitudeX[i] = seedBase != 0 ? (StepRandomSeed() % 9001 + 1000) * 0.0001 : 1.0;
            amplitudeY[i] = seedBase != 0 ? (StepRandomSeed() % 9001 + 1000) * 0.0001 : 1.0;
        }
        for (int32_t i = 0; i <= kWaveSteps; ++i) wave[i] = WaveHeight(shape, static_cast<double>(i) / kWaveSteps);
        for (int64_t x = 0; x < w; ++x) {
            columnShift[x] = Displacement(amplitudeX, wave, columnWaves, static_cast<double>(x) * selection.invLastColumn);
        }
        for (int64_t y = 0; y < h; ++y) {
            rowShift[y] = Displacement(amplitudeY, wave, rowWaves, static_cast<double>(y) * selection.invLastRow);
        }
    }
    const DibInfo& image = aux != 0 ? SourceCodeImage(*this, 1) : sourceImage;
    // A columnAmount of 100 gives lastRow * 0.5, so a wave height of ±0.5 moves a pixel by up to a
    // quarter of the picture's height.
    const double scaleY = selection.lastRow * std::fabs(static_cast<double>(columnAmount)) * 0.005;
    const double scaleX = selection.lastColumn * std::fabs(static_cast<double>(rowAmount)) * 0.005;
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // The row's wave moves x and the column's wave moves y.
        double sx = x + scaleX * rowShift[y];
        double sy = y + scaleY * columnShift[x];
        if (shrink != 0) {
            const SourcePoint p = ShrinkIntoRange(selection, x, y, sx, sy);
            sx = p.x;
            sy = p.y;
        }
        sampler.Add(i, sx, sy);
    }
    sampler.Flush();
    for (int32_t i = 0; i < lineLength; ++i) {
        if (outputLine[i].alpha == 0) outputLine[i] = backgroundPixel;
    }
}
