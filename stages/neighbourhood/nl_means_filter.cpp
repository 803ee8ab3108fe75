// NLMeansFilter: each pixel becomes the mean of a search square weighted by
// how alike the 3 x 3 patches around the two pixels are.
#include <algorithm>
#include <cmath>
#include <cstddef>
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
// sums, then the column sums of one candidate.
struct NlmScratch {
    double* weight;
    int32_t* halfSquare;   // indexed by d + 256
    double* sums;          // per pixel and value: weight sum, weighted value sum
    int32_t* terms;        // column sums of table values, positions -1 .. n
};

NlmScratch ScratchOf(uint8_t* base, int32_t n, int32_t values) {
    NlmScratch s;
    s.weight = reinterpret_cast<double*>(base);
    s.halfSquare = reinterpret_cast<int32_t*>(s.weight + kWeightEntries);
    s.sums = reinterpret_cast<double*>(s.halfSquare + kHalfDifferences + 1);
    s.terms = reinterpret_cast<int32_t*>(s.sums + static_cast<size_t>(n) * values * 2);
    return s;
}


// Adds every candidate's weight and weighted value to the per-pixel sums.
// Candidates run outermost (dy, then dx), so each pixel still adds them in
// that fixed order and its double sums match a per-pixel loop. The patch
// distance is an integer sum, so it may be gathered as column sums over the
// three patch rows followed by a three-wide sum along the line.
template <int32_t Values>
void AccumulateCandidates(DibPixel* const* window, int32_t n, int32_t r, const NlmScratch& s, const size_t* bytes) {
    const int32_t* table = s.halfSquare + 256;
    auto value = [](const DibPixel& p, size_t byte) -> int32_t { return reinterpret_cast<const uint8_t*>(&p)[byte]; };
    int32_t* columns = s.terms;   // positions -1 .. n
    std::fill(s.sums, s.sums + static_cast<size_t>(n) * Values * 2, 0.0);
    for (int32_t dy = -r; dy <= r; ++dy) {
        for (int32_t dx = -r; dx <= r; ++dx) {
            for (int32_t j = -1; j <= n; ++j) {
                int32_t* column = columns + (j + 1) * Values;
                for (int32_t v = 0; v < Values; ++v) column[v] = 0;
                for (int32_t row = -1; row <= 1; ++row) {
                    const DibPixel& c = window[kWindowCentre + row][j];
                    const DibPixel& q = window[kWindowCentre + dy + row][j + dx];
                    for (int32_t v = 0; v < Values; ++v) column[v] += table[value(c, bytes[v]) - value(q, bytes[v])];
                }
            }
            const DibPixel* source = window[kWindowCentre + dy] + dx;
            for (int32_t i = 0; i < n; ++i) {
                const int32_t* column = columns + i * Values;
                double* sum = s.sums + static_cast<size_t>(i) * Values * 2;
                for (int32_t v = 0; v < Values; ++v) {
                    const int32_t distance = column[v] + column[Values + v] + column[2 * Values + v];
                    const double w = s.weight[distance];
                    sum[2 * v] += w;
                    sum[2 * v + 1] += w * value(source[i], bytes[v]);
                }
            }
        }
    }
}

}  // namespace

void CFilterEngine::NLMeansFilter(int32_t radius, int32_t strength, int32_t keyMode) {
    if (!running) {
        AddStage3(&CFilterEngine::NLMeansFilter, 1, 1, 1, std::clamp(radius, 1, kMaxRadius), strength, keyMode);
        // Line-local: patches and candidates lie within the window; its tables
        // are set on the first line. The key mode compares the window's keys,
        // which only a luminance-key window writes on every read.
        if (keyMode != 0) {
            MarkReadsWindowKeys();
        } else {
            MarkLineLocal(1);
        }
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
    if (key) {
        static constexpr size_t kKeyByte[1] = {offsetof(DibPixel, key)};
        AccumulateCandidates<1>(window, n, r, s, kKeyByte);
    } else {
        static constexpr size_t kChannels[3] = {offsetof(DibPixel, blue), offsetof(DibPixel, green),
                                                offsetof(DibPixel, red)};
        AccumulateCandidates<3>(window, n, r, s, kChannels);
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
