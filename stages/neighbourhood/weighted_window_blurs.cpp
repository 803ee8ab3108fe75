// Weighted sums over a square of the window with weights from tables built
// on the first line: BilateralFilter, GaussianBlur, SquintBlur and
// AbsoluteAverageFilter.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/neighbourhood/gaussian_lanes.h"
#include "stages/neighbourhood/tent_weights.h"
#include "stages/neighbourhood/window_planes.h"

namespace {

constexpr int32_t kMaxRadius = 8;
constexpr int32_t kSquare = (2 * kMaxRadius + 1) * (2 * kMaxRadius + 1);
constexpr int32_t kRangeEntries = 768;
constexpr int32_t kWeightScale = 256;
constexpr int32_t kGaussianScale = 10000;
constexpr int32_t kSigmaMin = 1;
constexpr int32_t kSigmaMax = 800;
constexpr double kTwoPi = 6.28318530718;

// The Gaussian blur's classes: the weights of (dx, dy) with |dx| = b and
// |dy| = a, for 0 <= a <= b <= k, are one weight (they come from
// dx * dx + dy * dy alone), shared by up to eight pixels. A term is an
// offset into the folded planes (plane a: rows +a and -a, blue, green and
// red of each pixel), one plane apart kGaussianPlane lanes, one pixel apart
// kRecord lanes.
constexpr int32_t kRecord = 3;
constexpr int32_t kGaussianChunk = 256;
constexpr int32_t kGaussianRow = (kGaussianChunk + 2 * kMaxRadius) * kRecord;
constexpr int32_t kGaussianPlane = kGaussianRow;
constexpr int32_t kGaussianClasses = (kMaxRadius + 1) * (kMaxRadius + 2) / 2;

// Blue, green and red of count pixels, three bytes a pixel: on
// little-endian processors eight pixels a step as three whole 64-bit
// words, then byte by byte.
void CompactColours(const DibPixel* in, int32_t count, uint8_t* out) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(in);
    constexpr int32_t kStride = static_cast<int32_t>(sizeof(DibPixel));
    auto colour = [&](int32_t i) {
        uint32_t word;
        std::memcpy(&word, bytes + i * kStride, sizeof word);
        return uint64_t{word & 0xFFFFFFu};
    };
    int32_t i = 0;
    for (; std::endian::native == std::endian::little && i + 8 <= count; i += 8) {
        const uint64_t words[3] = {
            colour(i) | colour(i + 1) << 24 | colour(i + 2) << 48,
            colour(i + 2) >> 16 | colour(i + 3) << 8 | colour(i + 4) << 32 | colour(i + 5) << 56,
            colour(i + 5) >> 8 | colour(i + 6) << 16 | colour(i + 7) << 40,
        };
        std::memcpy(out + i * kRecord, words, sizeof words);
    }
    for (; i < count; ++i) std::memcpy(out + i * kRecord, bytes + i * kStride, kRecord);
}

int32_t GaussianClassesOf(const int32_t* weights, int32_t k, GaussianClass* classes, int32_t* offsets) {
    const int32_t side = 2 * k + 1;
    int32_t count = 0;
    int32_t terms = 0;
    for (int32_t a = 0; a <= k; ++a) {
        for (int32_t b = a; b <= k; ++b) {
            const int32_t weight = weights[(a + k) * side + b + k];
            if (weight == 0) continue;
            classes[count] = GaussianClass{weight, terms, 0};
            auto add = [&](int32_t plane, int32_t dx) { offsets[terms++] = plane * kGaussianPlane + dx * kRecord; };
            if (b == 0) {
                add(0, 0);
            } else if (a == 0) {
                add(0, b);
                add(0, -b);
                add(b, 0);
            } else {
                add(a, b);
                add(a, -b);
                if (a != b) {
                    add(b, a);
                    add(b, -a);
                }
            }
            classes[count].count = terms - classes[count].first;
            ++count;
        }
    }
    return count;
}

// Weighted sums of blue, green and red over the (2k+1) x (2k+1) square
// around position i, in row-major order; weights row-major too.
template <typename Weight>
void WeightedWindowSums(DibPixel* const* window, int32_t i, int32_t k, const Weight* weights, Weight& sumB,
                        Weight& sumG, Weight& sumR) {
    const int32_t side = 2 * k + 1;
    for (int32_t dy = -k; dy <= k; ++dy) {
        const DibPixel* row = window[kWindowCentre + dy] + i - k;
        const Weight* w = weights + (dy + k) * side;
        for (int32_t j = 0; j < side; ++j) {
            sumB += w[j] * row[j].blue;
            sumG += w[j] * row[j].green;
            sumR += w[j] * row[j].red;
        }
    }
}

// The bilateral filter works a chunk of the line at a time: the window
// lines are first spread into one byte plane a channel, and each tap of
// the square is then taken over the whole chunk, the distances and the
// weighted sums in loops the compiler takes many pixels at a time, only the
// range look-up one by one. A weight is at most 256, so a sum of at most
// 289 weighted bytes fits 32 bits, and integer sums do not depend on the
// order of their terms.
constexpr int32_t kBilateralChunk = 64;
constexpr int32_t kBilateralSpan = kBilateralChunk + 2 * kMaxRadius;

struct BilateralPlanes {
    uint8_t channel[2 * kMaxRadius + 1][3][kBilateralSpan];   // line dy + r, blue green red, position + r
};

// Adds the tap whose pixels are (pb, pg, pr)[j], the centres (cb, cg, cr)[j],
// with space weight s to sums (blue, green, red, weights) for j < length.
void BilateralTap(const uint8_t* pb, const uint8_t* pg, const uint8_t* pr, const uint8_t* cb, const uint8_t* cg,
                  const uint8_t* cr, const int32_t* range, int32_t s, int32_t length,
                  int32_t (&sums)[4][kBilateralChunk]) {
    uint16_t distances[kBilateralChunk];
    for (ptrdiff_t j = 0; j < length; ++j) {
        distances[j] = static_cast<uint16_t>(AbsoluteDifference(pr[j], cr[j]) + AbsoluteDifference(pg[j], cg[j]) +
                                             AbsoluteDifference(pb[j], cb[j]));
    }
    // The weights one by one, from the table.
    uint16_t weights[kBilateralChunk];
    for (ptrdiff_t j = 0; j < length; ++j) weights[j] = static_cast<uint16_t>((range[distances[j]] * s) >> 8);
    // A weight times a byte is at most 256 x 255 and fits 16 bits.
    for (ptrdiff_t j = 0; j < length; ++j) {
        const uint16_t v = weights[j];
        sums[0][j] += static_cast<uint16_t>(v * static_cast<uint16_t>(pb[j]));
        sums[1][j] += static_cast<uint16_t>(v * static_cast<uint16_t>(pg[j]));
        sums[2][j] += static_cast<uint16_t>(v * static_cast<uint16_t>(pr[j]));
        sums[3][j] += v;
    }
}

}  // namespace

void CFilterEngine::BilateralFilter(int32_t radius, int32_t colourSigma, int32_t spaceSigma) {
    if (!running) {
        AddStage3(&CFilterEngine::BilateralFilter, 1, 1, 1, std::clamp(radius, 1, kMaxRadius), std::max(colourSigma, 1),
                  spaceSigma);
        // Line-local: reads its window; the first-line weights depend on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    const int32_t r = std::clamp(radius, 1, kMaxRadius);
    const int32_t side = 2 * r + 1;
    int32_t* range = reinterpret_cast<int32_t*>(stageScratch);
    int32_t* space = range + kRangeEntries;
    if (firstLine) {
        const double sr = std::max(colourSigma, 1);
        // A space sigma of 0 would give 0 / 0 at the centre; it counts as 1.
        const double ss = spaceSigma == 0 ? 1.0 : spaceSigma;
        for (int32_t i = 0; i < kRangeEntries; ++i)
            range[i] = TruncToInt32(std::exp(-(double{1} * i * i) / (2 * sr * sr)) * kWeightScale);
        for (int32_t dy = -r; dy <= r; ++dy)
            for (int32_t dx = -r; dx <= r; ++dx)
                space[(dy + r) * side + dx + r] =
                    TruncToInt32(std::exp(-(double{1} * (dx * dx + dy * dy)) / (2 * ss * ss)) * kWeightScale);
    }
    BilateralPlanes planes;
    for (int32_t from = 0; from < lineLength; from += kBilateralChunk) {
        const int32_t length = std::min(kBilateralChunk, lineLength - from);
        SpreadWindowLines(window, from, length, r, planes.channel);
        int32_t sums[4][kBilateralChunk] = {};   // blue, green, red, weights
        const uint8_t(&centre)[3][kBilateralSpan] = planes.channel[r];
        for (int32_t dy = -r; dy <= r; ++dy) {
            const int32_t* spaceRow = space + (dy + r) * side;
            for (int32_t k = 0; k < side; ++k) {
                const int32_t s = spaceRow[k];
                // A space weight of 0 makes every term 0.
                if (s == 0) continue;
                const uint8_t(&tap)[3][kBilateralSpan] = planes.channel[dy + r];
                BilateralTap(tap[0] + k, tap[1] + k, tap[2] + k, centre[0] + r, centre[1] + r, centre[2] + r, range,
                             s, length, sums);
            }
        }
        for (int32_t j = 0; j < length; ++j) {
            const int32_t weights = sums[3][j] <= 0 ? 1 : sums[3][j];
            DibPixel out = inputLine[from + j];
            out.blue = static_cast<uint8_t>(std::clamp(sums[0][j] / weights, 0, 255));
            out.green = static_cast<uint8_t>(std::clamp(sums[1][j] / weights, 0, 255));
            out.red = static_cast<uint8_t>(std::clamp(sums[2][j] / weights, 0, 255));
            outputLine[from + j] = out;
        }
    }
}

void CFilterEngine::GaussianBlur(int32_t sigma) {
    if (!running) {
        AddStage1(&CFilterEngine::GaussianBlur, 1, 1, 1, sigma);
        // Line-local: reads its window; the first-line kernel depends on sigma alone.
        MarkLineLocal(1);
        return;
    }
    // Scratch: the radius, the weight sum, the class count, then the
    // (2k+1)^2 weights row-major, the classes and their terms.
    int32_t* header = reinterpret_cast<int32_t*>(stageScratch);
    int32_t* weights = header + 4;
    GaussianClass* classes = reinterpret_cast<GaussianClass*>(weights + kSquare);
    int32_t* offsets = reinterpret_cast<int32_t*>(classes + kGaussianClasses);
    if (firstLine) {
        const double s = std::clamp(sigma, kSigmaMin, kSigmaMax) * 0.01;
        const int32_t k = std::clamp(TruncToInt32(std::round(s)), 0, kMaxRadius);
        const int32_t side = 2 * k + 1;
        double g[kSquare];
        double sum = 0;
        for (int32_t dy = -k; dy <= k; ++dy)
            for (int32_t dx = -k; dx <= k; ++dx) {
                const double value = std::exp(-(double{1} * (dx * dx + dy * dy)) / (2 * s * s)) / (kTwoPi * s * s);
                g[(dy + k) * side + dx + k] = value;
                sum += value;
            }
        int32_t total = 0;
        for (int32_t j = 0; j < side * side; ++j) {
            weights[j] = sum == 0 ? 0 : TruncToInt32(g[j] / sum * kGaussianScale);
            total += weights[j];
        }
        header[0] = k;
        header[1] = total;
        header[2] = GaussianClassesOf(weights, k, classes, offsets);
    }
    const int32_t k = header[0];
    const int32_t total = header[1];
    const int32_t classCount = header[2];
    if (total == 0) {
        std::memcpy(outputLine, inputLine, static_cast<size_t>(lineLength) * sizeof(DibPixel));
        return;
    }
    // The line in chunks, so that the folded planes stay in the cache.
    uint8_t rows[2 * kMaxRadius + 1][kGaussianRow];
    uint16_t planes[(kMaxRadius + 1) * kGaussianPlane];
    uint32_t sums[kGaussianChunk * kRecord];
    const TentDivisor divisor = TentDivisorOf(total);
    for (int32_t x0 = 0; x0 < lineLength; x0 += kGaussianChunk) {
        const int32_t count = std::min(kGaussianChunk, lineLength - x0);
        const int32_t span = (count + 2 * k) * kRecord;
        for (int32_t dy = -k; dy <= k; ++dy) {
            CompactColours(window[kWindowCentre + dy] + x0 - k, count + 2 * k, rows[dy + k]);
        }
        for (int32_t a = 0; a <= k; ++a)
            gaussian_lanes::FoldRows(rows[k + a], a == 0 ? nullptr : rows[k - a], planes + a * kGaussianPlane, span);
        gaussian_lanes::WeighClasses(planes + k * kRecord, classes, classCount, offsets, sums, count * kRecord);
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t* at = sums + i * kRecord;
            DibPixel out = inputLine[x0 + i];
            out.blue = static_cast<uint8_t>(TentDivide(static_cast<int32_t>(at[0]), divisor));
            out.green = static_cast<uint8_t>(TentDivide(static_cast<int32_t>(at[1]), divisor));
            out.red = static_cast<uint8_t>(TentDivide(static_cast<int32_t>(at[2]), divisor));
            outputLine[x0 + i] = out;
        }
    }
}

void CFilterEngine::SquintBlur(int32_t radius) {
    if (!running) {
        AddStage1(&CFilterEngine::SquintBlur, 1, 1, 1, std::clamp(radius, 1, kMaxRadius));
        // Line-local: reads its window; the first-line weights depend on the radius alone.
        MarkLineLocal(1);
        return;
    }
    const int32_t r = std::clamp(radius, 1, kMaxRadius);
    const int32_t side = 2 * r + 1;
    // Scratch: the weight sum, then the weights row-major. The weights are
    // the same for every pixel, so their row-major sum is too.
    double* total = reinterpret_cast<double*>(stageScratch);
    double* weights = total + 1;
    if (firstLine) {
        *total = 0;
        for (int32_t dy = -r; dy <= r; ++dy)
            for (int32_t dx = -r; dx <= r; ++dx) {
                const double q = std::sqrt(double{1} * (dx * dx + dy * dy)) / r;
                const double w = q * q * q * q;
                weights[(dy + r) * side + dx + r] = w > 1 ? 0.0 : w;
                *total += weights[(dy + r) * side + dx + r];
            }
    }
    for (int32_t i = 0; i < lineLength; ++i) {
        double sumB = 0, sumG = 0, sumR = 0;
        WeightedWindowSums(window, i, r, weights, sumB, sumG, sumR);
        DibPixel out = inputLine[i];
        if (*total > 0) {
            out.blue = static_cast<uint8_t>(TruncToInt32(sumB / *total));
            out.green = static_cast<uint8_t>(TruncToInt32(sumG / *total));
            out.red = static_cast<uint8_t>(TruncToInt32(sumR / *total));
        }
        outputLine[i] = out;
    }
}

void CFilterEngine::AbsoluteAverageFilter(int32_t radius, int32_t amount) {
    if (!running) {
        AddStage2(&CFilterEngine::AbsoluteAverageFilter, 1, 1, 1, std::clamp(radius, 1, kMaxRadius), amount);
        // Line-local: reads its window alone.
        MarkLineLocal(1);
        return;
    }
    const int32_t r = std::clamp(radius, 1, kMaxRadius);
    const int32_t side = 2 * r + 1;
    // r * amount wraps in 32 bits as the original's product does.
    const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(r) * static_cast<uint32_t>(amount));
    const int64_t h = TruncToInt32(4.0 / r * product);
    const int64_t divisor = int64_t{100} * side * side;
    const uint8_t* absolute = absoluteTable + 256;
    for (int32_t i = 0; i < lineLength; ++i) {
        const DibPixel& c = inputLine[i];
        int32_t sumB = 0, sumG = 0, sumR = 0;
        for (int32_t dy = -r; dy <= r; ++dy) {
            const DibPixel* row = window[kWindowCentre + dy] + i - r;
            for (int32_t j = 0; j < side; ++j) {
                sumB += absolute[row[j].blue - c.blue];
                sumG += absolute[row[j].green - c.green];
                sumR += absolute[row[j].red - c.red];
            }
        }
        DibPixel out = c;
        out.blue = static_cast<uint8_t>(std::clamp<int64_t>(h * sumB / divisor, 0, 255));
        out.green = static_cast<uint8_t>(std::clamp<int64_t>(h * sumG / divisor, 0, 255));
        out.red = static_cast<uint8_t>(std::clamp<int64_t>(h * sumR / divisor, 0, 255));
        outputLine[i] = out;
    }
}
