/*
 * Fills the engine's edge-vector buffer with one signed four-value vector per pixel of the current
 * line, then post-processes the whole buffer. EdgeVectors picks a kernel from the low byte of the
 * kernel word and writes the buffer from one of three sources: the 17-line window, the mask plane,
 * or the previous output line. It then negates the buffer or limits it from the word's high half
 * and stores a polarity in the adjust block. Kernels 26 and 28 keep the current output line in
 * colourChain.previousLine for the next call. Kernel 29 also rewrites outputLine and advances the
 * random seed once per pixel.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/engine_aliases.h"
#include "engine/filter_engine.h"

// Edge vectors: four signed values per pixel of the line (red, green, blue
// and a combined value) from one of 31 kernels over the 17-line window, the
// mask plane or the previous output line. The kernel is chosen once per
// line; each kernel is one loop over the line.

namespace {

// Layout of the kernel word: the low byte selects the kernel, bits 14 and 15 are flags, and the
// high 16 bits are a signed limit.
constexpr int32_t kKernelMask = 0xFF;
// When set, EdgeStage runs with this flag, radius 1 and amount 100 once the vectors are final.
constexpr int32_t kEdgeLumaToMask = 0x4000;
// When set, every vector is negated and the stored polarity flips.
constexpr int32_t kEdgeNegate = 0x8000;
// Farthest line or pixel offset any kernel may read; SobelishLanes pads each lane row by this much
// on both sides.
constexpr int32_t kWindowReach = 8;
// Upper bound of kernel 29's neighbourhood width, which is read from the adjust block.
constexpr int32_t kRandomNeighbourMax = 7;
constexpr int32_t kRandomModulus = 123456789;

using Vec = EdgeVector;

// Abs255 gives a magnitude capped at 255; Pos255 drops negatives to 0 and caps at 255.
int32_t Mix(int32_t red, int32_t green, int32_t blue) { return Luminance(red, green, blue); }
int32_t Abs255(int32_t v) { return std::min(std::abs(v), 255); }
int32_t Pos255(int32_t v) { return std::clamp(v, 0, 255); }
int32_t Luma(const DibPixel& p) { return Luminance(p.red, p.green, p.blue); }

// Combined is the luminance of the three signed results, not of a pixel; Same repeats one value in
// all four slots.
Vec Mixed(int32_t red, int32_t green, int32_t blue) { return {red, green, blue, Mix(red, green, blue)}; }
Vec Same(int32_t value) { return {value, value, value, value}; }
// The result is never positive, e.g. -12 gives -144 and 12 gives -144 too.
int32_t NegSquare(int32_t x) { return -(x * x); }

// Applies f to the three channels of p and q (or p alone).
template <typename F>
Vec PerChannel(F f) {
    // f is called three times with the red, green and blue member pointers; combined comes from
    // those three results via Mixed.
    return Mixed(f(&DibPixel::red), f(&DibPixel::green), f(&DibPixel::blue));
}

using Channel = uint8_t DibPixel::*;

// Reads the window at line offset l and pixel offset p from pixel i.
struct WindowView {
    // Points at the centre line, so l runs from -8 to 8 and negative indices are valid.
    DibPixel* const* lines;   // window centre line at index 0
    int32_t i;
    // Reads pixel i + p, which lies outside 0..n-1 near the line ends, so each window line must be
    // readable that far on both sides.
    const DibPixel& at(int32_t l, int32_t p) const { return lines[l][i + p]; }
};

// The two offsets of kernels 2..9: B then A, as (line, pixel) in units of
// r for B and D for A.
struct DifferencePair {
    // B is scaled by r (which is 0 at radius 1) and A by d; in every entry A is the opposite of B.
    int32_t bl, bp, al, ap;
};
// Kernel k in 2..9 uses entry k - 2; kernels 10 and 11 reuse entries 7 and 3.
constexpr DifferencePair kDifferencePairs[8] = {
    {-1, 0, 1, 0},  {-1, 1, 1, -1}, {0, 1, 0, -1},  {1, 1, -1, -1},
    {1, 0, -1, 0},  {1, -1, -1, 1}, {0, -1, 0, 1},  {-1, -1, 1, 1},
};

// Kernel 15's sums over a line of n pixels, many channels at a time: each
// chunk copies the five window lines the gradients read (-a, -1, 0, 1, a)
// into 16-bit lanes, lane 3 p + c holding channel c (blue, green, red) of
// pixel p, works out every lane's Sobelish sum as the same integers, and
// hands emit(i, blue, green, red) the sums of each pixel.
constexpr int32_t kLaneChunk = 256;
// Three lanes per pixel for the chunk plus 8 pixels each side: 3 * (256 + 16) = 816 lanes.
constexpr int32_t kLaneRowLength = 3 * (kLaneChunk + 2 * kWindowReach);

// Requires a to be at most kWindowReach, otherwise the copy overruns a lane row; lines -a..a must
// exist.
template <typename Emit>
void SobelishLanes(DibPixel* const* lines, int32_t n, int32_t a, Emit emit) {
    alignas(16) int16_t rows[5][kLaneRowLength];
    alignas(16) int32_t sums[3 * kLaneChunk];
    const int32_t lineOffsets[5] = {-a, -1, 0, 1, a};
    // Chunks of 256 pixels; for n = 600 the counts are 256, 256 and 88.
    for (int32_t m0 = 0; m0 < n; m0 += kLaneChunk) {
        const int32_t count = std::min(kLaneChunk, n - m0);
        for (int32_t k = 0; k < 5; ++k) {
            // Starts a pixels left of the chunk, so lane 3a is pixel m0.
            const DibPixel* from = lines[lineOffsets[k]] + m0 - a;
            int16_t* to = rows[k];
            // Copies count + 2a pixels so that j - side and j + side stay within the row.
            for (int32_t p = 0; p < count + 2 * a; ++p, to += 3) {
                to[0] = from[p].blue;
                to[1] = from[p].green;
                to[2] = from[p].red;
            }
        }
        // After the 3a shift, lane j is pixel j / 3 and channel j % 3, and j ± 3 is the same
        // channel of the neighbouring pixel.
        const int16_t* above = rows[0] + 3 * a;
        const int16_t* up = rows[1] + 3 * a;
        const int16_t* centre = rows[2] + 3 * a;
        const int16_t* down = rows[3] + 3 * a;
        const int16_t* below = rows[4] + 3 * a;
        // Indices of pointer width: with wrap-around 32-bit arithmetic the
        // compiler could not take the lanes many at a time.
        const ptrdiff_t side = 3 * a;
        const ptrdiff_t laneCount = 3 * count;
        for (ptrdiff_t j = 0; j < laneCount; ++j) {
            // gy compares line -a with line +a over pixels p-1..p+1; gx compares pixel p-a with
            // pixel p+a over lines -1..1.
            const int32_t gy = above[j - 3] + above[j] + above[j + 3] - below[j - 3] - below[j] - below[j + 3];
            const int32_t gx = up[j - side] + centre[j - side] + down[j - side] - up[j + side] - centre[j + side] -
                               down[j + side];
            // Each gradient is capped before the two are added, so the sum is at most 510; for
            // example gx = -300 and gy = 40 give 255 + 40 = 295.
            sums[j] = std::min(std::abs(gx), 255) + std::min(std::abs(gy), 255);
        }
        // Lanes 3p, 3p+1 and 3p+2 hold blue, green and red, in that order.
        for (int32_t p = 0; p < count; ++p) emit(m0 + p, sums[3 * p], sums[3 * p + 1], sums[3 * p + 2]);
    }
}

// 8 x the pixel minus its eight neighbours at distance a.
int32_t Laplace(const WindowView& w, int32_t a, Channel c) {
    // Zero on a flat patch; a centre of 100 with neighbours of 90 gives 800 - 720 = 80, and the
    // range is -2040..2040.
    int32_t s = 8 * w.at(0, 0).*c;
    for (int32_t l : {-a, 0, a}) {
        for (int32_t p : {-a, 0, a}) {
            if (l != 0 || p != 0) s -= w.at(l, p).*c;
        }
    }
    return s;
}

}  // namespace

void CFilterEngine::EdgeVectors(int32_t kernelWord, int32_t radius, int32_t amount) {
    // An early return leaves both the buffer and the stored polarity untouched.
    if (!running || lineLength <= 0 || edgeVectors == nullptr) return;
    Vec* out = reinterpret_cast<Vec*>(edgeVectors);
    const int32_t n = lineLength;
    const int32_t kernel = kernelWord & kKernelMask;
    // A radius stored straight into the block beyond 1..8 would reach
    // outside the window.
    const int32_t a = std::clamp(radius, kEdgeRadiusMin, kEdgeRadiusMax);
    // r = a - 1, nn = max(a - 1, 1) and d = max(a, 2) - 1: for a = 1 they are 0, 1 and 1; for a =
    // 4 they are 3, 3 and 3.
    const int32_t r = a - 1;
    const int32_t nn = std::max(a - 1, 1);
    const int32_t d = std::max(a, 2) - 1;
    const int32_t b = amount;
    // v is |amount| as a fraction of 256, so (x * v) >> 8 scales by |amount| percent: 50 gives 128
    // and -150 gives 384.
    const int32_t v = std::abs(amount) * 256 / 100;
    // May be null; every read and write of the block checks for that.
    int32_t* block = CurrentAdjustBlock();
    const bool hasWindow = stageIndex >= 0 && static_cast<size_t>(stageIndex) < stages.size() &&
                           stages[static_cast<size_t>(stageIndex)].window != 0 && window[kWindowCentre] != nullptr;

    int32_t polarity = 0;
    bool keepPolarity = false;
    // Kernels 18, 26, 27 and 28 read the mask plane or the previous output line, so they run
    // without the window.
    const bool windowKernel = (kernel >= 1 && kernel <= 17) || (kernel >= 19 && kernel <= 25) || kernel == 29 ||
                              kernel == 30 || kernel == 31;
    if (windowKernel && !hasWindow) {
        // The window lines are stale on a stage without the window.
        std::memset(out, 0, static_cast<size_t>(n) * sizeof(Vec));
        // Sets the same polarity the kernel sets when it runs, so zeroing does not change what
        // gets stored.
        polarity = (kernel >= 14 && kernel <= 17) || kernel == 19 || kernel == 20 || kernel == 23 ||
                           kernel == 24 || kernel == 25 || kernel == 29
                       ? 1
                       : 0;
    } else {
        DibPixel* const* lines = window + kWindowCentre;
        auto view = [&](int32_t i) { return WindowView{lines, i}; };
        switch (kernel) {
            case 1:
                for (int32_t i = 0; i < n; ++i) {
                    const WindowView w = view(i);
                    out[i] = PerChannel([&](Channel c) {
                        // Kernel 1: twice the (nn, nn) pixel minus the (nn, -r) and (-r, nn)
                        // pixels, scaled by b percent, signed and unclamped.
                        return (2 * w.at(nn, nn).*c - w.at(nn, -r).*c - w.at(-r, nn).*c) * b / 100;
                    });
                }
                break;
            case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: {
                const int32_t pairIndex = kernel <= 9 ? kernel - 2 : (kernel == 10 ? 7 : 3);
                DifferencePair pair = kDifferencePairs[pairIndex];
                // Over columns the two offsets trade places, so the direction
                // stays the same in the image.
                if (alongColumns) {
                    // For example {-1, 1, 1, -1} becomes {1, -1, -1, 1}.
                    std::swap(pair.bl, pair.bp);
                    std::swap(pair.al, pair.ap);
                }
                for (int32_t i = 0; i < n; ++i) {
                    const WindowView w = view(i);
                    const DibPixel& pb = w.at(pair.bl * r, pair.bp * r);
                    const DibPixel& pa = w.at(pair.al * d, pair.ap * d);
                    Vec e;
                    // The shift rounds down, so a channel step of -1 at v = 128 gives -1, not 0.
                    e.red = ((pb.red - pa.red) * v) >> 8;
                    e.green = ((pb.green - pa.green) * v) >> 8;
                    e.blue = ((pb.blue - pa.blue) * v) >> 8;
                    // A negative amount takes the plain mean of the three values instead of their
                    // luminance.
                    e.combined = amount >= 0 ? Mix(e.red, e.green, e.blue) : (e.red + e.green + e.blue) / 3;
                    // Kernels 10 and 11 flip combined when the centre is brighter than the
                    // midpoint of A and B.
                    if (kernel >= 10 && 2 * Luma(w.at(0, 0)) > Luma(pa) + Luma(pb)) e.combined = -e.combined;
                    out[i] = e;
                }
                break;
            }
            case 12:
                for (int32_t i = 0; i < n; ++i) {
                    const WindowView w = view(i);
                    Vec e = PerChannel([&](Channel c) { return (w.at(nn, nn).*c - w.at(-r, -r).*c) * b / 100; });
                    // A negative combined quarters the channels and recomputes combined from the
                    // quartered values.
                    if (e.combined < 0) e = Mixed(e.red >> 2, e.green >> 2, e.blue >> 2);
                    out[i] = e;
                }
                break;
            case 13: {
                // Offsets past radius 5 would leave the window: held at 8.
                const auto reach = [](int32_t k) { return std::clamp(k, -kWindowReach, kWindowReach); };
                const int32_t oa = reach(-2 * r);
                const int32_t om = reach(nn - r);
                const int32_t ob = reach(2 * nn);
                // Abs255 drops the sign, so the sign of b is applied again at the end; d1 is the
                // largest channel step from oa to om and d2 from om to ob.
                const int32_t sign = b < 0 ? -1 : 1;
                for (int32_t i = 0; i < n; ++i) {
                    const WindowView w = view(i);
                    int32_t d1 = 0;
                    int32_t d2 = 0;
                    for (Channel c : {&DibPixel::red, &DibPixel::green, &DibPixel::blue}) {
                        d1 = std::max(d1, Abs255((w.at(om, om).*c - w.at(oa, oa).*c) * b / 100));
                        d2 = std::max(d2, Abs255((w.at(ob, ob).*c - w.at(om, om).*c) * b / 100));
                    }
                    out[i] = Same((d1 - d2) * sign);
                }
                break;
            }
            case 14:
                polarity = 1;
                for (int32_t i = 0; i < n; ++i) {
                    const WindowView w = view(i);
                    out[i] = PerChannel([&](Channel c) {
                        // Only rises count: the difference from line -r to line nn and from pixel
                        // -r to pixel nn, each clamped to 0..255, then negated.
                        return -(((Pos255(w.at(-r, 0).*c - w.at(nn, 0).*c) + Pos255(w.at(0, -r).*c - w.at(0, nn).*c)) *
                                  v) >>
                                 8);
                    });
                }
                break;
            case 15: case 16: case 17:
                polarity = 1;
                SobelishLanes(lines, n, a, [&](int32_t i, int32_t blue, int32_t green, int32_t red) {
                    // Results are negated, so every channel value is 0 or below.
                    Vec e = Mixed(-((red * v) >> 8), -((green * v) >> 8), -((blue * v) >> 8));
                    if (kernel == 16) {
                        // Kernel 16 squares with negative sign, e.g. -20 gives -400.
                        e = {NegSquare(e.red), NegSquare(e.green), NegSquare(e.blue), NegSquare(e.combined)};
                    } else if (kernel == 17) {
                        // Kernel 17's combined becomes a threshold: |combined| below 16 gives 0,
                        // otherwise -255.
                        e = {NegSquare(e.red), NegSquare(e.green), NegSquare(e.blue),
                             e.combined * e.combined < 256 ? 0 : -255};
                    }
                    out[i] = e;
                });
                break;
            case 18: case 27: {
                // The polarity comes from the block word at the end, after an optional flip by the
                // negate flag.
                keepPolarity = true;
                const int32_t width = sourceImage.width;
                const auto m = [&](int32_t x, int32_t y) -> int32_t {
                    return maskPlane[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                };
                for (int32_t i = 0; i < n; ++i) {
                    // Image coordinates of pixel i, walking from the line origin by the step, so a
                    // column line works the same way.
                    const int32_t x = lineImageX + i * stepX;
                    const int32_t y = lineImageY + i * stepY;
                    // Neighbour coordinates are clamped to the selection; the centre x, y is not
                    // clamped.
                    const int32_t x0 = std::max(x - a, selection.left);
                    const int32_t y0 = std::max(y - a, selection.top);
                    int32_t e;
                    if (kernel == 18) {
                        const int32_t x1 = std::min(x + a, selection.right - 1);
                        const int32_t y1 = std::min(y + a, selection.bottom - 1);
                        // g1 is the top row minus the bottom row and g2 the left column minus the
                        // right column.
                        const int32_t g1 = m(x0, y0) + m(x, y0) + m(x1, y0) - m(x0, y1) - m(x, y1) - m(x1, y1);
                        const int32_t g2 = m(x0, y0) + m(x0, y) + m(x0, y1) - m(x1, y0) - m(x1, y) - m(x1, y1);
                        e = -(((Abs255(g1) + Abs255(g2)) * v) >> 8);
                    } else {
                        // Kernel 27 sums two diagonal cross differences, scales them, then squares
                        // the result with negative sign.
                        e = (Abs255(m(x, y0) - m(x0, y)) + Abs255(m(x0, y0) - m(x, y))) * v >> 8;
                        e = NegSquare(e);
                    }
                    out[i] = Same(e);
                }
                break;
            }
            case 19: case 20:
                polarity = 1;
                for (int32_t i = 0; i < n; ++i) {
                    const WindowView w = view(i);
                    out[i] = PerChannel([&](Channel c) {
                        // Negative Laplace values are dropped before scaling.
                        const int32_t x = (std::max(Laplace(w, a, c), 0) * v) >> 8;
                        return kernel == 19 ? -x : NegSquare(x);
                    });
                }
                break;
            case 21:
                for (int32_t i = 0; i < n; ++i) {
                    const WindowView w = view(i);
                    const DibPixel& centre = w.at(0, 0);
                    int32_t sum[3] = {};
                    for (int32_t l : {-a, 0, a}) {
                        for (int32_t p : {-a, 0, a}) {
                            if (l == 0 && p == 0) continue;
                            sum[0] += w.at(l, p).red;
                            sum[1] += w.at(l, p).green;
                            sum[2] += w.at(l, p).blue;
                        }
                    }
                    // Combined uses the luminance of the neighbour sums and the luminance of the
                    // centre pixel.
                    const int32_t ls = Mix(sum[0], sum[1], sum[2]);
                    const int32_t lc = Luma(centre);
                    const int32_t own[3] = {centre.red, centre.green, centre.blue};
                    int32_t value[4];
                    for (int32_t k = 0; k < 4; ++k) {
                        const int32_t c = k < 3 ? own[k] : lc;
                        const int32_t s = k < 3 ? sum[k] : ls;
                        // Example with c = 100, a neighbour sum of 720 and v = 128: (12800 + 128 *
                        // 90) >> 8 = 95, and 95 - 100 = -5.
                        value[k] = v > 256 ? ((8 * c - s) * (v - 256)) >> 8 : ((v * c + (256 - v) * (s >> 3)) >> 8) - c;
                    }
                    out[i] = {value[0], value[1], value[2], value[3]};
                }
                break;
            case 22:
                for (int32_t i = 0; i < n; ++i) {
                    const WindowView w = view(i);
                    out[i] = PerChannel([&](Channel c) {
                        // Kernel 22 reads fixed offsets of 1 and 3 whatever the radius.
                        const int32_t upperLeft =
                            Abs255(w.at(-3, -3).*c - w.at(-1, -1).*c) + Abs255(w.at(-3, -1).*c - w.at(-1, -3).*c);
                        const int32_t lowerRight =
                            Abs255(w.at(1, 1).*c - w.at(3, 3).*c) + Abs255(w.at(1, 3).*c - w.at(3, 1).*c);
                        // The flag is 1 when (v * sum) >> 9 is at most 127; at v = 256 that means
                        // a sum of at most 255.
                        const int32_t flatUL = 255 - ((v * upperLeft) >> 9) >= 128 ? 1 : 0;
                        const int32_t flatLR = 255 - ((v * lowerRight) >> 9) >= 128 ? 1 : 0;
                        // The result is halved; the flat flags add +255 or -255 only when exactly
                        // one side is flat.
                        return (((v * (w.at(nn, nn).*c - w.at(-r, -r).*c)) >> 10) + 255 * (flatLR - flatUL)) >> 1;
                    });
                }
                break;
            case 23: case 25:
                polarity = 1;
                for (int32_t i = 0; i < n; ++i) {
                    const WindowView w = view(i);
                    Vec e = PerChannel([&](Channel c) {
                        const int32_t s = Abs255(w.at(-r, -r).*c - w.at(nn, nn).*c) + Abs255(w.at(-r, nn).*c - w.at(nn, -r).*c);
                        // Kernel 23 steps in 128s: s = 300 and v = 256 give 76800 >> 13 = 9, times
                        // 128 is 1152, and the result is -1152.
                        return kernel == 23 ? -(((s * v) >> 13) * 128) : -((s * v) >> 8);
                    });
                    if (kernel == 25) e = {NegSquare(e.red), NegSquare(e.green), NegSquare(e.blue), NegSquare(e.combined)};
                    out[i] = e;
                }
                break;
            case 24:
                polarity = 1;
                for (int32_t i = 0; i < n; ++i) {
                    const WindowView w = view(i);
                    const DibPixel& q = w.at(nn, nn);
                    const DibPixel& r0 = w.at(-r, nn);
                    const DibPixel& p0 = w.at(nn, -r);
                    Vec e;
                    // Kernel 24: a channel is 0 only when it is equal in all three pixels,
                    // otherwise -255.
                    e.red = q.red == r0.red && q.red == p0.red ? 0 : -255;
                    e.green = q.green == r0.green && q.green == p0.green ? 0 : -255;
                    e.blue = q.blue == r0.blue && q.blue == p0.blue ? 0 : -255;
                    e.combined = e.red != 0 || e.green != 0 || e.blue != 0 ? -255 : 0;
                    out[i] = e;
                }
                break;
            case 26: case 28: {
                keepPolarity = true;
                DibPixel* previous = colourChain.previousLine;
                // On the first line there is no earlier line, so the current line is compared with
                // itself.
                if (firstLine) std::memcpy(previous, outputLine, static_cast<size_t>(n) * sizeof(DibPixel));
                for (int32_t i = 0; i < n; ++i) {
                    // Pixel 0 uses itself as its left neighbour.
                    const int32_t before = std::max(i - 1, 0);
                    const int32_t u = Luma(outputLine[i]);
                    int32_t value;
                    if (kernel == 26) {
                        // Kernel 26 adds two cross differences between this line and the previous
                        // one.
                        const int32_t e = Abs255(Luma(previous[before]) - u) + Abs255(Luma(previous[i]) - Luma(outputLine[before]));
                        value = NegSquare((e * v) >> 8);
                    } else {
                        // Kernel 28 takes a signed difference against the previous line, one pixel
                        // back.
                        value = ((u - Luma(previous[before])) * v) >> 8;
                    }
                    out[i] = Same(value);
                }
                // Saves this line for the next call; previousLine must hold n pixels.
                std::memcpy(previous, outputLine, static_cast<size_t>(n) * sizeof(DibPixel));
                break;
            }
            case 29: {
                polarity = 1;
                // Without a block o is 1, which picks the pixel itself; o = 5 gives h = 2 and
                // offsets -2..2, and o = 4 gives offsets -1..2.
                const int32_t o = std::clamp(block != nullptr ? block[AdjustWord::edgeRadius] : 1, 1, kRandomNeighbourMax);
                const int32_t h = (o - 1) >> 1;
                for (int32_t i = 0; i < n; ++i) {
                    // One seed step per pixel, so the picks depend on the order of earlier calls.
                    const int32_t t = StepRandomSeed() % kRandomModulus;
                    // The line offset comes from t >> 4 and the pixel offset from t itself, each
                    // taken modulo o.
                    const int32_t l = ((t >> 4) % o) - h;
                    const int32_t p = (t % o) - h;
                    const WindowView w = view(i);
                    const DibPixel picked = w.at(l, p);
                    const DibPixel& q = w.at(l, p + 1);
                    const DibPixel& s = w.at(l + 1, p);
                    // q is the picked pixel's right neighbour and s the one on the line below.
                    out[i] = PerChannel([&](Channel c) { return -((Pos255(2 * picked.*c - s.*c - q.*c) * v) >> 8); });
                    // The output line takes the picked neighbour, so kernel 29 also scatters
                    // pixels.
                    outputLine[i] = picked;
                }
                break;
            }
            case 30:
                for (int32_t i = 0; i < n; ++i) {
                    const WindowView w = view(i);
                    out[i] = PerChannel([&](Channel c) {
                        const int32_t s = (Laplace(w, a, c) * v) >> 8;
                        // Kernel 30 adds the Laplace at radius a and the Laplace at radius 1 times
                        // 6, capped above at 16 and 96 but not below.
                        const int32_t t = (Laplace(w, 1, c) * v * 6) >> 8;
                        return std::min(s, 16) + std::min(t, 96);
                    });
                }
                break;
            case 31:
                for (int32_t i = 0; i < n; ++i) {
                    const DibPixel& p = lines[0][i];
                    // Kernel 31 copies the centre pixel; combined is its largest channel.
                    out[i] = {p.red, p.green, p.blue, std::max({p.red, p.green, p.blue})};
                }
                break;
            default:
                std::memset(out, 0, static_cast<size_t>(n) * sizeof(Vec));
                break;
        }
    }

    // Kernels 18, 26, 27 and 28 carry the stored polarity through, or 0 without a block.
    if (keepPolarity) polarity = block != nullptr ? block[AdjustWord::edgePolarity] : 0;
    if (kernelWord & kEdgeNegate) {
        for (int32_t i = 0; i < n; ++i) out[i] = {-out[i].red, -out[i].green, -out[i].blue, -out[i].combined};
        // Any nonzero polarity becomes 0 and 0 becomes 1.
        polarity = polarity != 0 ? 0 : 1;
    }
    // A high half of 0x0040 clamps to ±64; 0xFFC0 (-64) shrinks values toward zero by 64, so 100
    // gives 36, -70 gives -6 and anything within ±64 gives 0.
    const int32_t limit = static_cast<int16_t>(static_cast<uint32_t>(kernelWord) >> 16);
    if (limit > 0) {
        for (int32_t i = 0; i < n; ++i) {
            int32_t* value = &out[i].red;
            for (int32_t k = 0; k < 4; ++k) value[k] = std::clamp(value[k], -limit, limit);
        }
    } else if (limit < 0) {
        const int32_t zone = -limit;
        for (int32_t i = 0; i < n; ++i) {
            int32_t* value = &out[i].red;
            for (int32_t k = 0; k < 4; ++k) {
                value[k] = value[k] > zone ? value[k] - zone : value[k] < -zone ? value[k] + zone : 0;
            }
        }
    }
    // Kernels that keep the polarity read this word back on a later call.
    if (block != nullptr) block[AdjustWord::edgePolarity] = polarity;
    if (kernelWord & kEdgeLumaToMask) EdgeStage(kEdgeLumaToMask, 1, 100);
}
