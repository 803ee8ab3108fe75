// Edge-preserving smoothers that decide per pixel which neighbours join the
// mean: AdaptiveRangeSmooth, DifferenceWeightedSmooth, AntiAliasFilter and
// AnisotropicDiffusion.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"

namespace {

constexpr int32_t kMaxReach = 8;
constexpr int32_t kChannelDistances = 768;   // sums of three absolute differences
constexpr int32_t kDiffusionTable = 511;     // differences -255..255

struct Ray {
    int32_t dx;
    int32_t dy;
};
constexpr Ray kAllRays[8] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// Clamps a queued count so that it is never read as a tile word.
int32_t StageCount(int32_t count) { return std::clamp<int32_t>(count, 1, static_cast<int32_t>(kMaxRepeatCount)); }

}  // namespace

void CFilterEngine::AdaptiveRangeSmooth(int32_t reach, int32_t threshold, int32_t diagonalOnly) {
    if (!running) {
        AddStage3(&CFilterEngine::AdaptiveRangeSmooth, 1, 1, 1, reach, threshold, diagonalOnly);
        // Line-local: reads its window; the first-line tables depend on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    uint8_t* reachFlags = stageScratch;             // entry k - 1: step k is within reach
    uint8_t* similar = stageScratch + kMaxReach;    // entry s: a distance s is similar
    if (firstLine) {
        for (int32_t k = 1; k <= kMaxReach; ++k) reachFlags[k - 1] = k <= reach ? 255 : 0;
        for (int32_t s = 0; s < kChannelDistances; ++s) similar[s] = s < threshold ? 255 : 0;
    }
    const int32_t firstRay = diagonalOnly != 0 ? 4 : 0;
    for (int32_t i = 0; i < lineLength; ++i) {
        const DibPixel& c = inputLine[i];
        int32_t sumR = c.red, sumG = c.green, sumB = c.blue, count = 1;
        for (int32_t ray = firstRay; ray < 8; ++ray) {
            for (int32_t k = 1; k <= kMaxReach && reachFlags[k - 1] != 0; ++k) {
                const DibPixel& p = window[kWindowCentre + k * kAllRays[ray].dy][i + k * kAllRays[ray].dx];
                const int32_t distance = absoluteTable[p.red - c.red + 256] + absoluteTable[p.green - c.green + 256] +
                                         absoluteTable[p.blue - c.blue + 256];
                if (similar[distance] == 0) break;
                sumR += p.red;
                sumG += p.green;
                sumB += p.blue;
                ++count;
            }
        }
        DibPixel out = c;
        out.red = static_cast<uint8_t>(sumR / count);
        out.green = static_cast<uint8_t>(sumG / count);
        out.blue = static_cast<uint8_t>(sumB / count);
        outputLine[i] = out;
    }
}

void CFilterEngine::DifferenceWeightedSmooth() {
    if (!running) {
        AddStage0(&CFilterEngine::DifferenceWeightedSmooth, 1, 1, 1);
        // Line-local: reads its window alone.
        MarkLineLocal(1);
        return;
    }
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel out = inputLine[i];
        for (uint8_t DibPixel::*channel : {&DibPixel::blue, &DibPixel::green, &DibPixel::red}) {
            const int32_t centre = inputLine[i].*channel;
            int32_t values[8];
            int32_t differences[8];
            int32_t k = 0;
            int32_t largest = 0;
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    values[k] = window[kWindowCentre + dy][i + dx].*channel;
                    differences[k] = absoluteTable[values[k] - centre + 256];
                    largest = std::max(largest, differences[k]);
                    ++k;
                }
            }
            int32_t sum = 0, weights = 0;
            for (k = 0; k < 8; ++k) {
                const int32_t w = largest + 1 - differences[k];
                sum += w * values[k];
                weights += w;
            }
            out.*channel = clampTable[sum / weights + 256];
        }
        outputLine[i] = out;
    }
}

void CFilterEngine::AntiAliasFilter(int32_t threshold) {
    if (!running) {
        AddStage1(&CFilterEngine::AntiAliasFilter, 1, 1, 1, threshold);
        // Line-local: reads its window; the first-line table depends on the threshold alone.
        MarkLineLocal(1);
        return;
    }
    uint8_t* edge = stageScratch;   // entry d + 256: |d| reaches the threshold
    if (firstLine) {
        for (int32_t d = -256; d <= 256; ++d) edge[d + 256] = std::abs(d) >= threshold ? 1 : 0;
    }
    for (int32_t i = 0; i < lineLength; ++i) {
        const DibPixel& c = inputLine[i];
        int32_t edges = 0;
        int32_t sumR = 0, sumG = 0, sumB = 0;
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const DibPixel& p = window[kWindowCentre + dy][i + dx];
                sumR += p.red;
                sumG += p.green;
                sumB += p.blue;
                if (dx == 0 && dy == 0) continue;
                edges += edge[p.red - c.red + 256] + edge[p.green - c.green + 256] + edge[p.blue - c.blue + 256];
            }
        }
        DibPixel out = c;
        if (edges != 0) {
            out.red = static_cast<uint8_t>(sumR / 9);
            out.green = static_cast<uint8_t>(sumG / 9);
            out.blue = static_cast<uint8_t>(sumB / 9);
        }
        outputLine[i] = out;
    }
}

void CFilterEngine::AnisotropicDiffusion(int32_t iterations, int32_t edgeScale) {
    if (!running) {
        AddStage2(&CFilterEngine::AnisotropicDiffusion, StageCount(iterations), 1, 1, iterations, edgeScale);
        // Line-local: reads its window; the first-line table depends on the edge scale alone.
        MarkLineLocal(StageCount(iterations));
        return;
    }
    // phi(d) = d exp(-d^2 / 2K^2), entry d + 255. K below 1 would divide by
    // zero (NaN at d = 0), so it counts as 1.
    double* phi = reinterpret_cast<double*>(stageScratch);
    if (firstLine) {
        const double k = std::max(edgeScale, 1);
        for (int32_t d = -255; d <= 255; ++d) phi[d + 255] = d * std::exp(-(double{1} * d * d) / (2 * k * k));
    }
    static_assert(kDiffusionTable == 2 * 255 + 1);
    const DibPixel* up = window[kWindowCentre - 1];
    const DibPixel* down = window[kWindowCentre + 1];
    const DibPixel* row = window[kWindowCentre];
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel out = row[i];
        for (uint8_t DibPixel::*channel : {&DibPixel::blue, &DibPixel::green, &DibPixel::red}) {
            const int32_t c = row[i].*channel;
            const double flow = phi[up[i].*channel - c + 255] + phi[down[i].*channel - c + 255] +
                                phi[row[i - 1].*channel - c + 255] + phi[row[i + 1].*channel - c + 255];
            out.*channel = static_cast<uint8_t>(std::clamp(TruncToInt32(c + 0.25 * flow), 0, 255));
        }
        outputLine[i] = out;
    }
}
