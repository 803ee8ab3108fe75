// The symmetric-nearest, bilateral and adaptive-range smoothers work a
// chunk of the line at a time; their bytes must be those of the plain
// pixel-by-pixel loops below for every argument and line length, chunk
// edges, ties and one-pixel lines included.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/stages/neighbourhood/window_stage_support.h"

namespace {

using namespace window_test;

// A neighbour's place relative to the centre pixel: dx along the line, dy across window rows.
struct Offset {
    int32_t dx;
    int32_t dy;
};

// Squared distance over the three colour channels; at most 3 * 255 * 255 = 195075, well within
// int32.
int32_t ColourDistance(const DibPixel& a, const DibPixel& b) {
    const int32_t db = a.blue - b.blue, dg = a.green - b.green, dr = a.red - b.red;
    return db * db + dg * dg + dr * dr;
}

// The symmetric nearest mean pixel by pixel.
void SymmetricNearestMeanPlain(DibPixel* const* window, DibPixel* output, int32_t n, const std::vector<Offset>& pairs) {
    // The divisor for the means, so pairs must not be empty.
    const int32_t count = static_cast<int32_t>(pairs.size());
    for (int32_t i = 0; i < n; ++i) {
        const DibPixel& c = window[kWindowCentre][i];
        int32_t sumB = 0, sumG = 0, sumR = 0;
        for (const Offset& pair : pairs) {
            const DibPixel& p = window[kWindowCentre + pair.dy][i + pair.dx];
            const DibPixel& q = window[kWindowCentre - pair.dy][i - pair.dx];
            // Takes the member of each mirrored pair nearer the centre in colour; on a tie p wins,
            // because q is taken only when strictly nearer.
            const DibPixel& chosen = ColourDistance(q, c) >= ColourDistance(p, c) ? p : q;
            sumB += chosen.blue;
            sumG += chosen.green;
            sumR += chosen.red;
        }
        // Copying the centre keeps its non-colour bytes; only the three colours are replaced.
        DibPixel out = c;
        out.blue = static_cast<uint8_t>(sumB / count);
        out.green = static_cast<uint8_t>(sumG / count);
        out.red = static_cast<uint8_t>(sumR / count);
        output[i] = out;
    }
}

// One member of each symmetric pair: the full rows -r to -1, then row 0 to the left of centre
// only, since the inner loop stops on reaching (0, 0). That is 2r(r+1) offsets; r = 1 gives
// (-1,-1), (0,-1), (1,-1), (-1,0).
std::vector<Offset> SnnPairs(int32_t r) {
    std::vector<Offset> pairs;
    for (int32_t dy = -r; dy <= 0; ++dy)
        for (int32_t dx = -r; dx <= r && !(dy == 0 && dx == 0); ++dx) pairs.push_back({dx, dy});
    return pairs;
}

// 28 offsets, widths 3, 5, 7 and 9 on rows -4 to -1 plus four to the left on row 0; the mirrored
// partner of each offset supplies the lower half.
const std::vector<Offset> kHdrDiamond = {
    {-1, -4}, {0, -4}, {1, -4},
    {-2, -3}, {-1, -3}, {0, -3}, {1, -3}, {2, -3},
    {-3, -2}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {3, -2},
    {-4, -1}, {-3, -1}, {-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1},
    {-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}};

// The bilateral filter pixel by pixel, with its first-line tables.
void BilateralPlain(DibPixel* const* window, DibPixel* output, int32_t n, int32_t radius, int32_t colourSigma,
                    int32_t spaceSigma) {
    // The radius is held to 1 to 8, so radius 0 acts as 1 and radius 9 as 8.
    const int32_t r = std::clamp(radius, 1, 8);
    const int32_t side = 2 * r + 1;
    // 768 entries cover every colour distance, since three absolute channel differences add up to
    // at most 765.
    std::vector<int32_t> range(768), space(static_cast<size_t>(side * side));
    const double sr = std::max(colourSigma, 1);
    // Only a space sigma of 0 is replaced; a negative one is squared in the exponent and acts like
    // its magnitude.
    const double ss = spaceSigma == 0 ? 1.0 : spaceSigma;
    // Weights are scaled to 256 and truncated. With a sigma of 1, distance 2 gives exp(-2) * 256 =
    // 34, distance 3 gives 2 and distance 4 already gives 0.
    for (int32_t i = 0; i < 768; ++i) range[i] = TruncToInt32(std::exp(-(double{1} * i * i) / (2 * sr * sr)) * 256);
    for (int32_t dy = -r; dy <= r; ++dy)
        for (int32_t dx = -r; dx <= r; ++dx)
            space[(dy + r) * side + dx + r] =
                TruncToInt32(std::exp(-(double{1} * (dx * dx + dy * dy)) / (2 * ss * ss)) * 256);
    for (int32_t i = 0; i < n; ++i) {
        const DibPixel& c = window[kWindowCentre][i];
        int32_t sumB = 0, sumG = 0, sumR = 0, weights = 0;
        for (int32_t dy = -r; dy <= r; ++dy) {
            // Reads from r pixels left of i to r pixels right, so up to 8 pixels of the window's
            // margin beyond each end of the line.
            const DibPixel* row = window[kWindowCentre + dy] + i - r;
            const int32_t* spaceRow = space.data() + (dy + r) * side;
            for (int32_t k = 0; k < side; ++k) {
                const DibPixel& p = row[k];
                const int32_t distance = std::abs(p.red - c.red) + std::abs(p.green - c.green) + std::abs(p.blue - c.blue);
                // The product is shifted back to the 0 to 256 scale; the centre itself has range
                // and space weights of 256, so it contributes 256.
                const int32_t v = (range[distance] * spaceRow[k]) >> 8;
                sumB += v * p.blue;
                sumG += v * p.green;
                sumR += v * p.red;
                weights += v;
            }
        }
        if (weights <= 0) weights = 1;
        DibPixel out = c;
        out.blue = static_cast<uint8_t>(std::clamp(sumB / weights, 0, 255));
        out.green = static_cast<uint8_t>(std::clamp(sumG / weights, 0, 255));
        out.red = static_cast<uint8_t>(std::clamp(sumR / weights, 0, 255));
        output[i] = out;
    }
}

// The adaptive range smoother pixel by pixel: each ray stops at its first
// neighbour of distance at or above the threshold.
void AdaptiveRangePlain(DibPixel* const* window, DibPixel* output, int32_t n, int32_t reach, int32_t threshold,
                        int32_t diagonalOnly) {
    // Four axis rays, then four diagonals; diagonalOnly starts at the fifth.
    constexpr Offset kRays[8] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int32_t i = 0; i < n; ++i) {
        const DibPixel& c = window[kWindowCentre][i];
        // Starting from the centre with count 1 keeps the divisor positive; with no accepted
        // neighbours the output is the centre's own colour.
        int32_t sumR = c.red, sumG = c.green, sumB = c.blue, count = 1;
        for (int32_t ray = diagonalOnly != 0 ? 4 : 0; ray < 8; ++ray) {
            // Steps are capped at 8, and a reach of 0 or below takes none.
            for (int32_t k = 1; k <= 8 && k <= reach; ++k) {
                const DibPixel& p = window[kWindowCentre + k * kRays[ray].dy][i + k * kRays[ray].dx];
                const int32_t distance = std::abs(p.red - c.red) + std::abs(p.green - c.green) + std::abs(p.blue - c.blue);
                // A threshold of 0 or below stops every ray at its first step, and one above 765
                // never stops one early.
                if (distance >= threshold) break;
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
        output[i] = out;
    }
}

class SmootherChunksTest : public WindowStageTest {
protected:
    // Runs the stage and the plain loop on windows of every length: random
    // bytes, bytes of two or three levels (many ties), and one colour.
    void ExpectPlainBytes(const std::string& what, const std::function<void(CFilterEngine&)>& stage,
                          const std::function<void(DibPixel* const*, DibPixel*, int32_t)>& plain) {
        // Lengths from one pixel up, including values at and either side of 128 and 256.
        const int32_t lengths[] = {1, 2, 3, 7, 127, 128, 129, 255, 257, 601};
        const int32_t levels[] = {0, 2, 3, 1};
        for (const int32_t n : lengths) {
            for (const int32_t level : levels) {
                SetWindow(n, [&](int32_t, int32_t) {
                    auto v = [&] {
                        const int32_t r = random.Next() & 0xFF;
                        // Level 0 gives any byte, level 1 the constant 77, level 2 only 0 or 255,
                        // and level 3 gives 0, 127 or 255 from (r % 3) * 255 / 2.
                        return static_cast<uint8_t>(level == 1 ? 77 : level > 1 ? (r % level) * 255 / (level - 1) : r);
                    };
                    // The fourth and fifth bytes are random too, so the comparison shows whether
                    // both versions carry the centre's non-colour bytes through.
                    return DibPixel{v(), v(), v(), static_cast<uint8_t>(random.Next()),
                                    static_cast<uint8_t>(random.Next()), 1};
                });
                stage(*engine);
                std::vector<DibPixel> want(static_cast<size_t>(n));
                // The plain loop reads the same window the stage has just run on.
                plain(engine->window, want.data(), n);
                int32_t mismatches = 0;
                // At most three mismatches are reported per window, to keep the failure output
                // short.
                for (int32_t i = 0; i < n && mismatches < 3; ++i) {
                    const DibPixel& got = output[static_cast<size_t>(i)];
                    const DibPixel& w = want[static_cast<size_t>(i)];
                    // The whole pixel is compared, not only its colours.
                    if (std::memcmp(&got, &w, sizeof got) != 0) {
                        ++mismatches;
                        ADD_FAILURE() << what << " n " << n << " levels " << level << " at " << i << ": got "
                                      << int{got.blue} << "," << int{got.green} << "," << int{got.red} << " want "
                                      << int{w.blue} << "," << int{w.green} << "," << int{w.red};
                    }
                }
            }
        }
    }

    // A fixed seed repeats the same windows on every run; the generator's state carries on from
    // one window to the next.
    CrtRandom random{71};
};

TEST_F(SmootherChunksTest, SymmetricNearestMeanGivesThePlainLoopsBytes) {
    // HdrRealism is checked against the 28-offset diamond; SnnFilter against SnnPairs for each
    // radius from 1 to 8.
    ExpectPlainBytes("HdrRealism", [](CFilterEngine& e) { e.HdrRealism(); },
                     [](DibPixel* const* w, DibPixel* out, int32_t n) { SymmetricNearestMeanPlain(w, out, n, kHdrDiamond); });
    for (int32_t r = 1; r <= 8; ++r) {
        ExpectPlainBytes("SnnFilter " + std::to_string(r), [r](CFilterEngine& e) { e.SnnFilter(r); },
                         [r](DibPixel* const* w, DibPixel* out, int32_t n) {
                             SymmetricNearestMeanPlain(w, out, n, SnnPairs(r));
                         });
    }
}

TEST_F(SmootherChunksTest, BilateralGivesThePlainLoopsBytes) {
    // Radii beyond the clamp, sigmas of 1 (most range weights 0), of 0 and
    // negative space sigmas, and wide sigmas (every weight near 256).
    struct Case { int32_t radius, colourSigma, spaceSigma; } const cases[] = {
        {1, 30, 30}, {4, 30, 30}, {4, 100, 30}, {8, 50, 30}, {0, 1, 1}, {3, 1, 0}, {2, 20, -3}, {9, 5000, 5000},
        {5, 8, 2}};
    for (const Case& c : cases) {
        // Each case name carries its arguments, so a failure message shows which case differed.
        ExpectPlainBytes("BilateralFilter " + std::to_string(c.radius) + "," + std::to_string(c.colourSigma) + "," +
                             std::to_string(c.spaceSigma),
                         [c](CFilterEngine& e) { e.BilateralFilter(c.radius, c.colourSigma, c.spaceSigma); },
                         [c](DibPixel* const* w, DibPixel* out, int32_t n) {
                             BilateralPlain(w, out, n, c.radius, c.colourSigma, c.spaceSigma);
                         });
    }
}

TEST_F(SmootherChunksTest, AdaptiveRangeSmoothGivesThePlainLoopsBytes) {
    // Reaches of none, some and beyond eight; thresholds of none, between
    // the levels, and above every distance.
    struct Case { int32_t reach, threshold, diagonalOnly; } const cases[] = {
        {8, 100, 0}, {8, 50, 0}, {4, 100, 1}, {8, 200, 1}, {0, 100, 0}, {-2, 100, 0}, {3, 0, 0}, {5, -9, 1},
        {12, 766, 0}, {8, 765, 0}, {1, 1, 0}, {2, 400, 1}};
    for (const Case& c : cases) {
        ExpectPlainBytes("AdaptiveRangeSmooth " + std::to_string(c.reach) + "," + std::to_string(c.threshold) + "," +
                             std::to_string(c.diagonalOnly),
                         [c](CFilterEngine& e) { e.AdaptiveRangeSmooth(c.reach, c.threshold, c.diagonalOnly); },
                         [c](DibPixel* const* w, DibPixel* out, int32_t n) {
                             AdaptiveRangePlain(w, out, n, c.reach, c.threshold, c.diagonalOnly);
                         });
    }
}

}  // namespace
