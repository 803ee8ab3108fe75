#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/neighbourhood/tent_blur_modes.h"
#include "stages/neighbourhood/tent_weights.h"

namespace {

// The reciprocals of the weights of a line of n pixels: one for the inner
// pixels, whose tent lies whole inside the line, and one per edge pixel.
class TentDivisors {
public:
    TentDivisors(int32_t n, int32_t r) : n_(n), r_(r), inner_(TentReciprocal((r + 1) * (r + 1))) {}
    uint64_t At(int32_t m) const {
        return m >= r_ && m < n_ - r_ ? inner_ : TentReciprocal(TentWeight(m, n_, r_));
    }

private:
    int32_t n_;
    int32_t r_;
    uint64_t inner_;
};

// Triangle-weighted sums S(m) of N values per pixel over a line of n
// pixels, kept with two running box sums so the cost does not depend on r:
// S(m) - S(m - 1) = sum(v, m .. m + r) - sum(v, m - r - 1 .. m - 1).
// fetch(k, v) fills v with the N values of pixel k; emit(m, S) takes S(m).
template <int32_t N, typename Sum, typename Fetch, typename Emit>
void TentScan(int32_t n, int32_t r, Fetch fetch, Emit emit) {
    Sum sum[N] = {};
    Sum ahead[N] = {};   // values over m .. m + r
    Sum behind[N] = {};  // values over m - r - 1 .. m - 1
    Sum v[N];
    for (int32_t k = 0; k <= r && k < n; ++k) {
        fetch(k, v);
        for (int32_t c = 0; c < N; ++c) {
            sum[c] += static_cast<Sum>(r + 1 - k) * v[c];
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

void BlurChannel(const DibPixel* in, DibPixel* out, int32_t n, int32_t r, uint8_t DibPixel::*channel) {
    if (r == 0) return;
    const TentDivisors divisors(n, r);
    TentScan<1, int32_t>(
        n, r, [&](int32_t k, int32_t* v) { v[0] = in[k].*channel; },
        [&](int32_t m, const int32_t* s) {
            out[m].*channel = static_cast<uint8_t>(TentDivide(s[0], divisors.At(m)));
        });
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
        BlurChannel(in, out, n, EffectiveRadius((radius >> 16) & 0xFF, perMille, largerSide), &DibPixel::blue);
        BlurChannel(in, out, n, EffectiveRadius((radius >> 8) & 0xFF, perMille, largerSide), &DibPixel::green);
        BlurChannel(in, out, n, EffectiveRadius(radius & 0xFF, perMille, largerSide), &DibPixel::red);
        return;
    }

    int32_t r = EffectiveRadius(radius, perMille, largerSide);
    if (kind == kTentValue16) r = std::max(r, 1);
    if (r == 0) return;

    switch (kind) {
        case kTentAlpha:
            BlurChannel(in, out, n, r, &DibPixel::alpha);
            break;
        case kTentAlphaWeighted:
            TentScan<4, int64_t>(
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
            TentScan<1, int64_t>(
                n, r, [&](int32_t k, int64_t* v) { v[0] = in[k].blue | (in[k].green << 8); },
                [&](int32_t m, const int64_t* s) {
                    const int64_t value = s[0] / TentWeight(m, n, r);
                    out[m].blue = static_cast<uint8_t>(value);
                    out[m].green = static_cast<uint8_t>(value >> 8);
                });
            break;
        default: {
            const TentDivisors divisors(n, r);
            TentScan<3, int32_t>(
                n, r,
                [&](int32_t k, int32_t* v) {
                    v[0] = in[k].blue;
                    v[1] = in[k].green;
                    v[2] = in[k].red;
                },
                [&](int32_t m, const int32_t* s) {
                    const uint64_t reciprocal = divisors.At(m);
                    out[m].blue = static_cast<uint8_t>(TentDivide(s[0], reciprocal));
                    out[m].green = static_cast<uint8_t>(TentDivide(s[1], reciprocal));
                    out[m].red = static_cast<uint8_t>(TentDivide(s[2], reciprocal));
                });
            break;
        }
    }
}
