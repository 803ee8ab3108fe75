#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/neighbourhood/tent_blur_modes.h"
#include "stages/neighbourhood/tent_lanes.h"
#include "stages/neighbourhood/tent_weights.h"

namespace {

using namespace tent_lanes;

// Tent blur of three lanes over a line of n pixels (see kTentLane0), r >= 1.
// With v = 0 outside the line, the running sums Q(k) = sum(v, 0 .. k) give
// the triangle-weighted sums S(m) through their differences, so the cost
// does not depend on r:
//   S(m) - S(m - 1) = sum(v, m .. m + r) - sum(v, m - r - 1 .. m - 1)
//                   = Q(m + r) - 2 Q(m - 1) + Q(m - r - 2),
// from S(-1) = sum(Q, 0 .. r - 1), as the tent around -1 weighs v(j) by
// r - j. Below r = 16 the levels count 256 times, and so do the weights,
// which puts the inner weight above 256 for every r and its division on
// one constant shift. Only the bytes of the lanes set in written change in
// out.
void TentScanLanes(const DibPixel* in, DibPixel* out, int32_t n, int32_t r, int32_t first, uint32_t written) {
    constexpr ptrdiff_t kStride = sizeof(DibPixel);
    const uint8_t* source = reinterpret_cast<const uint8_t*>(in) + first;
    uint8_t* target = reinterpret_cast<uint8_t*>(out) + first;
    const bool scaled = r < 16;
    const int32_t scale = scaled ? 256 : 1;

    // Q(k) for -r - 2 <= k < n + r, two pixels a step.
    struct Sums {
        Lanes lanes;
    };
    const std::unique_ptr<Sums[]> buffer(new Sums[static_cast<size_t>(n + 2 * r + 2)]);
    Sums* const q = buffer.get() + r + 2;
    Lanes box = ZeroLanes();
    for (ptrdiff_t k = -r - 2; k < 0; ++k) q[k].lanes = box;
    ptrdiff_t k = 0;
    for (; k + 1 < n; k += 2) {
        const Lanes next = AddLanes(box, LoadLanes(source + k * kStride, scaled));
        box = AddLanes(next, LoadLanes(source + (k + 1) * kStride, scaled));
        q[k].lanes = next;
        q[k + 1].lanes = box;
    }
    if (k < n) box = AddLanes(box, LoadLanes(source + k * kStride, scaled));
    for (; k < n + r; ++k) q[k].lanes = box;

    Lanes sum = ZeroLanes();
    for (k = 0; k < r; ++k) sum = AddLanes(sum, q[k].lanes);
    const ptrdiff_t ahead = r;
    const ptrdiff_t behind = -r - 2;
    auto advance = [&](const Sums* at) {  // S(m) from S(m - 1), at = q + m
        const Lanes outer = AddLanes(at[ahead].lanes, at[behind].lanes);
        sum = AddLanes(sum, SubLanes(outer, AddLanes(at[-1].lanes, at[-1].lanes)));
        return sum;
    };
    auto store = [&](uint8_t* at, uint32_t quotients) {
        uint32_t bytes;
        std::memcpy(&bytes, at, sizeof bytes);
        bytes = (bytes & ~written) | quotients;
        std::memcpy(at, &bytes, sizeof bytes);
    };
    auto single = [&](ptrdiff_t m, const LaneDivisor& divisor) {
        const Lanes sums = advance(q + m);
        store(target + m * kStride, static_cast<uint32_t>(DivideLanes(sums, sums, divisor, divisor.shift)));
    };
    // The weight is (r + 1)^2 from r to n - r, less nearer the ends.
    const LaneDivisor inner = LaneDivisorOf((r + 1) * (r + 1) * scale, written);
    auto edge = [&](ptrdiff_t m) { return LaneDivisorOf(TentWeight(static_cast<int32_t>(m), n, r) * scale, written); };
    const ptrdiff_t innerBegin = std::min(r, n);
    const ptrdiff_t innerEnd = std::max<ptrdiff_t>(innerBegin, n - r);
    ptrdiff_t m = 0;
    for (; m < innerBegin; ++m) single(m, edge(m));
    for (; m + 1 < innerEnd; m += 2) {
        const Lanes firstSums = advance(q + m);
        const uint64_t quotients = DivideLanes(firstSums, advance(q + m + 1), inner, kTentWideShift);
        uint8_t* pixel = target + m * kStride;
        store(pixel, static_cast<uint32_t>(quotients));
        store(pixel + kStride, static_cast<uint32_t>(quotients >> 32));
    }
    for (; m < innerEnd; ++m) single(m, inner);
    for (; m < n; ++m) single(m, edge(m));
}

// Triangle-weighted sums S(m) of N wide values per pixel over a line of n
// pixels, kept with two running box sums:
// S(m) - S(m - 1) = sum(v, m .. m + r) - sum(v, m - r - 1 .. m - 1).
// fetch(k, v) fills v with the N values of pixel k; emit(m, S) takes S(m).
template <int32_t N, typename Fetch, typename Emit>
void TentScanWide(int32_t n, int32_t r, Fetch fetch, Emit emit) {
    int64_t sum[N] = {};
    int64_t ahead[N] = {};   // values over m .. m + r
    int64_t behind[N] = {};  // values over m - r - 1 .. m - 1
    int64_t v[N];
    for (int32_t k = 0; k <= r && k < n; ++k) {
        fetch(k, v);
        for (int32_t c = 0; c < N; ++c) {
            sum[c] += (r + 1 - k) * v[c];
            ahead[c] += v[c];
        }
    }
    emit(0, sum);
    for (int32_t m = 1; m < n; ++m) {
        fetch(m - 1, v);
        for (int32_t c = 0; c < N; ++c) {
            ahead[c] -= v[c];
            behind[c] += v[c];
        }
        if (m + r < n) {
            fetch(m + r, v);
            for (int32_t c = 0; c < N; ++c) ahead[c] += v[c];
        }
        if (m - r - 2 >= 0) {
            fetch(m - r - 2, v);
            for (int32_t c = 0; c < N; ++c) behind[c] -= v[c];
        }
        for (int32_t c = 0; c < N; ++c) sum[c] += ahead[c] - behind[c];
        emit(m, sum);
    }
}

int32_t EffectiveRadius(int64_t radius, bool perMille, int32_t largerSide) {
    if (perMille) radius = radius * largerSide / 1000;
    return static_cast<int32_t>(std::clamp<int64_t>(radius, 0, kTentMaxRadius));
}

}  // namespace

void CFilterEngine::TentBlur(int32_t radius, int32_t mode, int32_t offset) {
    if (!running) {
        int32_t word = 0;
        if (offset != 0) {
            const int32_t angle = static_cast<int16_t>(static_cast<uint32_t>(offset) >> 16);
            const int32_t distance = offset & 0xFFFF;
            const double theta = ((angle + 360000) % 360) * kDegreesToRadians;
            const int32_t dx = -TruncToInt32(std::sin(theta) * distance);
            const int32_t dy = TruncToInt32(std::cos(theta) * distance);
            word = static_cast<int32_t>((static_cast<uint32_t>(dy) << 16) | (static_cast<uint32_t>(dx) & 0xFFFFu));
        }
        const int32_t count = (static_cast<uint32_t>(mode) & kTentOnePass) ? 1 : 2;
        AddStage3(&CFilterEngine::TentBlur, count, word == 0 ? 1 : 0, 1, radius, mode, word);
        // The displaced line is read from the working image itself.
        if (word == 0) MarkLineLocal(count);
        return;
    }

    const int32_t n = lineLength;
    if (n <= 0 || inputLine == nullptr || outputLine == nullptr) return;
    const int32_t kind = mode & kTentKindMask;
    const bool perMille = (static_cast<uint32_t>(mode) & kTentPerMille) != 0;

    const DibPixel* in = inputLine;
    if (offset != 0) {
        // The displaced line from the working image stands in for the input
        // line; without a window the input line is never filled, so this
        // comes first, also for radius 0.
        const int32_t dx = static_cast<int16_t>(offset & 0xFFFF);
        const int32_t dy = static_cast<int16_t>(static_cast<uint32_t>(offset) >> 16);
        if (workingImage.bits == nullptr) return;
        DibReadPixels(&workingImage, lineImageX + (alongRows ? dx : 0), lineImageY + (alongRows ? 0 : dy),
                      DibRunWord(lineWidth, lineHeight), kRunRect, operandLine);
        in = operandLine;
    }
    DibPixel* out = outputLine;
    std::memcpy(out, in, static_cast<size_t>(n) * sizeof(DibPixel));

    if (kind == kTentPerChannel) {
        // The whole radius word decides first: when it clamps to 0 (a
        // negative word, or a per-mille length that truncates to nothing)
        // the line passes unchanged whatever its three bytes say.
        if (EffectiveRadius(radius, perMille, largerSide) == 0) return;
        const int32_t radii[3] = {EffectiveRadius((radius >> 16) & 0xFF, perMille, largerSide),
                                  EffectiveRadius((radius >> 8) & 0xFF, perMille, largerSide),
                                  EffectiveRadius(radius & 0xFF, perMille, largerSide)};
        const uint32_t bytes[3] = {kTentLane0, kTentLane1, kTentLane2};
        // Channels of one radius share a scan.
        uint32_t done = 0;
        for (int32_t c = 0; c < 3; ++c) {
            if (radii[c] == 0 || (done & bytes[c]) != 0) continue;
            uint32_t written = 0;
            for (int32_t other = c; other < 3; ++other) {
                if (radii[other] == radii[c]) written |= bytes[other];
            }
            TentScanLanes(in, out, n, radii[c], 0, written);
            done |= written;
        }
        return;
    }

    int32_t r = EffectiveRadius(radius, perMille, largerSide);
    if (kind == kTentValue16) r = std::max(r, 1);
    if (r == 0) return;

    switch (kind) {
        case kTentAlpha:
            TentScanLanes(in, out, n, r, 1, kTentLane2);  // green, red, alpha
            break;
        case kTentAlphaWeighted:
            TentScanWide<4>(
                n, r,
                [&](int32_t k, int64_t* v) {
                    const int64_t alpha = in[k].alpha;
                    v[0] = alpha;
                    v[1] = alpha * in[k].blue;
                    v[2] = alpha * in[k].green;
                    v[3] = alpha * in[k].red;
                },
                [&](int32_t m, const int64_t* s) {
                    const int64_t alphaSum = std::max<int64_t>(s[0], 1);
                    out[m].blue = static_cast<uint8_t>(s[1] / alphaSum);
                    out[m].green = static_cast<uint8_t>(s[2] / alphaSum);
                    out[m].red = static_cast<uint8_t>(s[3] / alphaSum);
                    out[m].alpha = static_cast<uint8_t>(s[0] / std::max(TentWeight(m, n, r), 1));
                });
            break;
        case kTentValue16:
            TentScanWide<1>(
                n, r, [&](int32_t k, int64_t* v) { v[0] = in[k].blue | (in[k].green << 8); },
                [&](int32_t m, const int64_t* s) {
                    const int64_t value = s[0] / TentWeight(m, n, r);
                    out[m].blue = static_cast<uint8_t>(value);
                    out[m].green = static_cast<uint8_t>(value >> 8);
                });
            break;
        default:
            TentScanLanes(in, out, n, r, 0, kTentLane0 | kTentLane1 | kTentLane2);
            break;
    }
}
