// NLMeansFilter: each pixel becomes the mean of a search square weighted by
// how alike the 3 x 3 patches around the two pixels are.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"

namespace {

constexpr int32_t kMaxRadius = 7;
constexpr int32_t kHalfDifferences = 513;        // differences -256..256
constexpr int32_t kWeightEntries = 145162;       // patch distances 0 .. 9 * 127^2
constexpr int32_t kHalfDifferenceLimit = 127;

// floor(d / 2), so -1 counts as 1 and +1 as 0.
constexpr int32_t HalfDown(int32_t d) { return d >= 0 ? d / 2 : -((1 - d) / 2); }

// Scratch layout: the weight table, the half-difference table, per-pixel
// sums, one row of table values and the patch distances.
struct NlmScratch {
    double* weight;
    int32_t* halfSquare;   // indexed by d + 256
    double* sums;          // per pixel and value: weight sum, weighted value sum
    int32_t* terms;        // three rows of table values, positions -1 .. n
    int32_t* distance;     // patch distances, positions 0 .. n-1
};

NlmScratch ScratchOf(uint8_t* base, int32_t n, int32_t values) {
    NlmScratch s;
    s.weight = reinterpret_cast<double*>(base);
    s.halfSquare = reinterpret_cast<int32_t*>(s.weight + kWeightEntries);
    s.sums = reinterpret_cast<double*>(s.halfSquare + kHalfDifferences + 1);
    s.terms = reinterpret_cast<int32_t*>(s.sums + static_cast<size_t>(n) * values * 2);
    s.distance = s.terms + static_cast<size_t>(n + 2) * values;
    return s;
}

}  // namespace

void CFilterEngine::NLMeansFilter(int32_t radius, int32_t strength, int32_t keyMode) {
    if (!running) {
        AddStage3(&CFilterEngine::NLMeansFilter, 1, 1, 1, std::clamp(radius, 1, kMaxRadius), strength, keyMode);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    const int32_t r = std::clamp(radius, 1, kMaxRadius);
    const bool key = keyMode != 0;
    const int32_t values = key ? 1 : 3;
    const NlmScratch s = ScratchOf(stageScratch, n, values);
    if (firstLine) {
        const double h = std::pow(10.0, strength / 22.0);
        for (int32_t d = 0; d < kWeightEntries; ++d) s.weight[d] = std::exp(-d / (h * h));
        for (int32_t d = -256; d <= 256; ++d) {
            const int32_t c = std::clamp(HalfDown(d), -kHalfDifferenceLimit, kHalfDifferenceLimit);
            s.halfSquare[d + 256] = c * c;
        }
    }
    const int32_t* table = s.halfSquare + 256;
    auto valueOf = [key](const DibPixel& p, int32_t v) -> int32_t {
        if (key) return p.key;
        return v == 0 ? p.blue : v == 1 ? p.green : p.red;
    };
    std::fill(s.sums, s.sums + static_cast<size_t>(n) * values * 2, 0.0);

    // Candidates outermost (dy, then dx): every pixel still adds its
    // candidates in that fixed order, so the double sums match a per-pixel loop.
    for (int32_t dy = -r; dy <= r; ++dy) {
        for (int32_t dx = -r; dx <= r; ++dx) {
            std::fill(s.distance, s.distance + static_cast<size_t>(n) * values, 0);
            for (int32_t row = -1; row <= 1; ++row) {
                const DibPixel* centre = window[kWindowCentre + row];
                const DibPixel* candidate = window[kWindowCentre + dy + row] + dx;
                for (int32_t j = -1; j <= n; ++j)
                    for (int32_t v = 0; v < values; ++v)
                        s.terms[(j + 1) * values + v] = table[valueOf(centre[j], v) - valueOf(candidate[j], v)];
                for (int32_t i = 0; i < n; ++i)
                    for (int32_t v = 0; v < values; ++v)
                        s.distance[i * values + v] += s.terms[i * values + v] + s.terms[(i + 1) * values + v] +
                                                      s.terms[(i + 2) * values + v];
            }
            const DibPixel* source = window[kWindowCentre + dy] + dx;
            for (int32_t i = 0; i < n; ++i) {
                for (int32_t v = 0; v < values; ++v) {
                    const double w = s.weight[s.distance[i * values + v]];
                    double* sum = s.sums + (static_cast<size_t>(i) * values + v) * 2;
                    sum[0] += w;
                    sum[1] += w * valueOf(source[i], v);
                }
            }
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        DibPixel out = inputLine[i];
        const double* sum = s.sums + static_cast<size_t>(i) * values * 2;
        if (key) {
            const int32_t delta = TruncToInt32(sum[1] / sum[0]) - inputLine[i].key;
            out.blue = clampTable[std::clamp(out.blue + delta, -256, 511) + 256];
            out.green = clampTable[std::clamp(out.green + delta, -256, 511) + 256];
            out.red = clampTable[std::clamp(out.red + delta, -256, 511) + 256];
        } else {
            out.blue = static_cast<uint8_t>(std::clamp(TruncToInt32(sum[1] / sum[0]), 0, 255));
            out.green = static_cast<uint8_t>(std::clamp(TruncToInt32(sum[3] / sum[2]), 0, 255));
            out.red = static_cast<uint8_t>(std::clamp(TruncToInt32(sum[5] / sum[4]), 0, 255));
        }
        outputLine[i] = out;
    }
}
