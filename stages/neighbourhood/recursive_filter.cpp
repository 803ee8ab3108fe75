// RecursiveFilter: a first-order recursive filter run forward and backward
// along each line, with feedback that shrinks across edges.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "imagelib/work_buffer.h"

namespace {

constexpr int32_t kGapWeights = 8192;
constexpr int32_t kDifferences = 766;   // 0 .. 3 * 255

}  // namespace

void CFilterEngine::RecursiveFilter(int32_t spaceSigma, int32_t rangeSigma, int32_t lumaOnly) {
    if (!running) {
        AddStage3(&CFilterEngine::RecursiveFilter, 2, 1, 1, spaceSigma, rangeSigma, lumaOnly);
        // Line-local: reads its input line; the recursion runs along the line only.
        MarkLineLocal(2);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    // Scratch: the gap weights, the signal (three doubles per pixel), then
    // a^(1 + q d) for every integer difference, then k / 255 for every level.
    double* weight = reinterpret_cast<double*>(stageScratch);
    double* signal = weight + kGapWeights;
    double* power = signal + 3 * static_cast<size_t>(kWorkLineRecords);
    double* levels = power + kDifferences;
    if (firstLine) {
        for (int32_t k = 0; k < 256; ++k) levels[k] = k / 255.0;
        const double ss = spaceSigma;
        // A range sigma of 0 would make q infinite (NaN at d = 0): at least 1.
        const double sr = std::max(rangeSigma, 1) / 100.0;
        const double sigmaH = ss * std::sqrt(lumaOnly != 0 ? 1.0 : 3.0) * 1.0 / std::sqrt(3.0);
        const double a = std::exp(-std::sqrt(2.0) / sigmaH);
        const double q = ss / sr;
        for (int32_t k = 0; k < kDifferences; ++k) power[k] = std::pow(a, 1 + q * (k / 255.0));
    }
    auto luma = [](const DibPixel& p) { return (587 * p.green + 299 * p.red + 114 * p.blue) / 1000; };
    for (int32_t i = 0; i + 1 < n; ++i) {
        const DibPixel& p = inputLine[i];
        const DibPixel& next = inputLine[i + 1];
        const int32_t d = lumaOnly != 0 ? std::abs(luma(next) - luma(p))
                                        : std::abs(next.red - p.red) + std::abs(next.green - p.green) +
                                              std::abs(next.blue - p.blue);
        weight[i] = power[d];
    }
    for (int32_t j = 0; j < n; ++j) {
        signal[3 * j] = levels[inputLine[j].red];
        signal[3 * j + 1] = levels[inputLine[j].green];
        signal[3 * j + 2] = levels[inputLine[j].blue];
    }
    // x[j] += w (neighbour - x[j]), with the neighbour's new value carried along.
    double r = signal[0], g = signal[1], b = signal[2];
    auto follow = [&](double* x, double w) {
        r = x[0] + w * (r - x[0]);
        g = x[1] + w * (g - x[1]);
        b = x[2] + w * (b - x[2]);
        x[0] = r;
        x[1] = g;
        x[2] = b;
    };
    for (int32_t j = 1; j < n; ++j) follow(signal + 3 * j, weight[j - 1]);
    for (int32_t j = n - 2; j >= 0; --j) follow(signal + 3 * j, weight[j]);
    auto level = [](double x) { return static_cast<uint8_t>(TruncToInt32(std::clamp(x, 0.0, 1.0) * 255)); };
    for (int32_t j = 0; j < n; ++j) {
        DibPixel out = inputLine[j];
        out.red = level(signal[3 * j]);
        out.green = level(signal[3 * j + 1]);
        out.blue = level(signal[3 * j + 2]);
        outputLine[j] = out;
    }
}
