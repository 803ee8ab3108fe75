// Edge-preserving smoothers that decide per pixel which neighbours join the
// mean: AdaptiveRangeSmooth, DifferenceWeightedSmooth, AntiAliasFilter and
// AnisotropicDiffusion.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/neighbourhood/count_division.h"
#include "stages/neighbourhood/window_planes.h"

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

// The adaptive range smoother works a chunk of the line at a time: the
// window lines within reach are spread into one byte plane a channel, and
// each ray then steps on over the whole chunk with a mask of the pixels
// whose ray has not yet met a dissimilar neighbour, in loops the compiler
// takes many pixels at a time; a ray stops when no pixel of the chunk is
// left. A sum of at most 65 bytes fits 16 bits, a count 8.
constexpr int32_t kRangeChunk = 128;
constexpr int32_t kRangeSpan = kRangeChunk + 2 * kMaxReach;

struct RangePlanes {
    uint8_t channel[2 * kMaxReach + 1][3][kRangeSpan];   // line dy + steps, blue green red, position + steps
};

struct RangeSums {
    uint16_t channel[3][kRangeChunk];
    uint8_t count[kRangeChunk];
};

struct RangeRays {
    int32_t first;            // 4: the diagonals alone
    int32_t steps;            // up to kMaxReach along each ray
    uint16_t similarBelow;    // a distance below this is similar
};

// Spreads window line dy of the chunk into its planes the first time a ray
// reaches it: rays that all stop early leave the far lines unread.
struct RangeLines {
    DibPixel* const* window;
    int32_t from;
    int32_t length;
    int32_t steps;
    RangePlanes& planes;
    bool spread[2 * kMaxReach + 1];

    void Need(int32_t dy) {
        if (spread[steps + dy]) return;
        spread[steps + dy] = true;
        SpreadWindowLine(window, dy, from, length, steps, planes.channel[steps + dy]);
    }
};

void RangeChunk(RangeLines& lines, const RangeRays& rays, int32_t length, RangeSums& sums) {
    const RangePlanes& planes = lines.planes;
    const int32_t s = rays.steps;
    lines.Need(0);
    const uint8_t* cb = planes.channel[s][0] + s;
    const uint8_t* cg = planes.channel[s][1] + s;
    const uint8_t* cr = planes.channel[s][2] + s;
    for (ptrdiff_t j = 0; j < length; ++j) {
        sums.channel[0][j] = cb[j];
        sums.channel[1][j] = cg[j];
        sums.channel[2][j] = cr[j];
        sums.count[j] = 1;
    }
    for (int32_t ray = rays.first; ray < 8; ++ray) {
        uint8_t open[kRangeChunk];
        std::memset(open, 0xFF, sizeof open);
        for (int32_t k = 1; k <= s; ++k) {
            const int32_t dx = k * kAllRays[ray].dx, dy = k * kAllRays[ray].dy;
            lines.Need(dy);
            const uint8_t* pb = planes.channel[s + dy][0] + s + dx;
            const uint8_t* pg = planes.channel[s + dy][1] + s + dx;
            const uint8_t* pr = planes.channel[s + dy][2] + s + dx;
            uint8_t any = 0;
            for (ptrdiff_t j = 0; j < length; ++j) {
                const uint16_t distance = static_cast<uint16_t>(
                    AbsoluteDifference(pr[j], cr[j]) + AbsoluteDifference(pg[j], cg[j]) + AbsoluteDifference(pb[j], cb[j]));
                const uint8_t mask = distance < rays.similarBelow ? open[j] : 0;
                open[j] = mask;
                sums.channel[0][j] = static_cast<uint16_t>(sums.channel[0][j] + (pb[j] & mask));
                sums.channel[1][j] = static_cast<uint16_t>(sums.channel[1][j] + (pg[j] & mask));
                sums.channel[2][j] = static_cast<uint16_t>(sums.channel[2][j] + (pr[j] & mask));
                sums.count[j] = static_cast<uint8_t>(sums.count[j] + (mask & 1));
                any |= mask;
            }
            if (any == 0) break;
        }
    }
}

}  // namespace

void CFilterEngine::AdaptiveRangeSmooth(int32_t reach, int32_t threshold, int32_t diagonalOnly) {
    if (!running) {
        AddStage3(&CFilterEngine::AdaptiveRangeSmooth, 1, 1, 1, reach, threshold, diagonalOnly);
        // Line-local: reads its window alone.
        MarkLineLocal(1);
        return;
    }
    // Distances are at most 765, so a threshold clamped to 0..768 keeps
    // every comparison.
    const int32_t steps = std::clamp(reach, 0, kMaxReach);
    const RangeRays rays{diagonalOnly != 0 ? 4 : 0, steps,
                         static_cast<uint16_t>(std::clamp(threshold, 0, kChannelDistances))};
    RangePlanes planes;
    for (int32_t from = 0; from < lineLength; from += kRangeChunk) {
        const int32_t length = std::min(kRangeChunk, lineLength - from);
        RangeLines lines{window, from, length, steps, planes, {}};
        RangeSums sums;
        RangeChunk(lines, rays, length, sums);
        for (int32_t j = 0; j < length; ++j) {
            DibPixel out = inputLine[from + j];
            out.blue = static_cast<uint8_t>(DivideByCount(sums.channel[0][j], sums.count[j]));
            out.green = static_cast<uint8_t>(DivideByCount(sums.channel[1][j], sums.count[j]));
            out.red = static_cast<uint8_t>(DivideByCount(sums.channel[2][j], sums.count[j]));
            outputLine[from + j] = out;
        }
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
