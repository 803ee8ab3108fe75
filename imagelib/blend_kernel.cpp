#include "imagelib/blend_kernel.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

// Channel arrays below hold blue, green, red in DibPixel order.
constexpr int32_t kBlue = 0;
constexpr int32_t kGreen = 1;
constexpr int32_t kRed = 2;
constexpr int32_t kOpacityScale = 256;  // opacity is applied in 1/256 steps

constexpr int32_t ClampByte(int32_t v) { return std::clamp(v, 0, 255); }

constexpr int32_t Luminance(const int32_t c[3]) {
    return (299 * c[kRed] + 587 * c[kGreen] + 114 * c[kBlue]) / 1000;
}

// Channel indices from the largest value to the smallest; equal values keep
// the order red, green, blue.
struct Ranking {
    int32_t maxIndex;
    int32_t midIndex;
    int32_t minIndex;
};

Ranking RankChannels(const int32_t c[3]) {
    int32_t order[3] = {kRed, kGreen, kBlue};
    for (int32_t i = 1; i < 3; ++i) {
        for (int32_t j = i; j > 0 && c[order[j]] > c[order[j - 1]]; --j) {
            std::swap(order[j], order[j - 1]);
        }
    }
    return {order[0], order[1], order[2]};
}

constexpr int32_t HardLight(int32_t b, int32_t t) {
    return t < 128 ? t * b * 2 / 255 : 255 - ((255 - t) * (255 - b) * 2) / 255;
}

// The blend value X of the modes that work on each channel alone.
template <uint32_t Mode>
constexpr int32_t ChannelBlend(int32_t b, int32_t t) {
    if constexpr (Mode == kBlendDarken) {
        return std::min(b, t);
    } else if constexpr (Mode == kBlendLighten) {
        return std::max(b, t);
    } else if constexpr (Mode == kBlendAdd || Mode == kBlendLinearDodge) {
        return ClampByte(b + t);
    } else if constexpr (Mode == kBlendSubtract) {
        return ClampByte(b - t);
    } else if constexpr (Mode == kBlendMultiply) {
        return t * b / 255;
    } else if constexpr (Mode == kBlendDivide) {
        return ClampByte((b + 1) * 255 / (t + 1));
    } else if constexpr (Mode == kBlendScreen) {
        return 255 - (255 - t) * (255 - b) / 255;
    } else if constexpr (Mode == kBlendOverlay) {
        return b < 128 ? t * b * 2 / 255 : 255 - ((255 - t) * (255 - b) * 2) / 255;
    } else if constexpr (Mode == kBlendHardLight || Mode == kBlendSoftLight) {
        return HardLight(b, t);
    } else if constexpr (Mode == kBlendVividLight) {
        return t < 128 ? ClampByte(((2 * t - 255 + b) * 256) / (2 * t + 1))
                       : ClampByte((b * 256) / (511 - 2 * t));
    } else if constexpr (Mode == kBlendLinearLight) {
        return ClampByte(b + 2 * t - 255);
    } else if constexpr (Mode == kBlendPinLight) {
        return 2 * t < 255 ? std::min(b, 2 * t) : std::max(b, 2 * t - 255);
    } else if constexpr (Mode == kBlendHardMix) {
        return b + t >= 256 ? 255 : 0;
    } else if constexpr (Mode == kBlendDodge) {
        return ClampByte(b * 255 / (255 - std::min(t, 254)));
    } else if constexpr (Mode == kBlendBurn) {
        return t == 0 ? 0 : ClampByte((b - 255) * 255 / t + 255);
    } else if constexpr (Mode == kBlendLinearBurn) {
        return ClampByte(b + t - 255);
    } else if constexpr (Mode == kBlendDifference) {
        return std::abs(b - t);
    } else if constexpr (Mode == kBlendExclusion) {
        return ((255 - t) * b + (255 - b) * t) / 255;
    } else if constexpr (Mode == kBlendOr) {
        return b | t;
    } else if constexpr (Mode == kBlendAnd) {
        return b & t;
    } else {
        static_assert(Mode == kBlendXor);
        return b ^ t;
    }
}

// The blend value X of every channel of one record.
template <uint32_t Mode>
void RecordBlend(const int32_t b[3], const int32_t t[3], int32_t x[3]) {
    if constexpr (Mode == kBlendPlain) {
        std::copy(t, t + 3, x);
    } else if constexpr (Mode == kBlendLuminance || Mode == kBlendColour) {
        // Left unclamped: the mix with the base is clamped afterwards.
        const int32_t lb = Luminance(b);
        const int32_t lt = Luminance(t);
        for (int32_t c = 0; c < 3; ++c) {
            x[c] = Mode == kBlendLuminance ? b[c] - lb + lt : t[c] - lt + lb;
        }
    } else if constexpr (Mode == kBlendHue) {
        const Ranking tr = RankChannels(t);
        const Ranking br = RankChannels(b);
        x[tr.maxIndex] = b[br.maxIndex];
        x[tr.midIndex] = b[br.midIndex];
        x[tr.minIndex] = b[br.minIndex];
    } else if constexpr (Mode == kBlendSaturation) {
        std::copy(b, b + 3, x);
        const Ranking br = RankChannels(b);
        const Ranking tr = RankChannels(t);
        const int32_t bMax = b[br.maxIndex];
        const int32_t r = bMax - b[br.minIndex];
        int32_t s = t[tr.maxIndex] - t[tr.minIndex];
        if (r != 0) {
            if (r < s) {
                // Raising the saturation of nearly grey colours is damped.
                const int32_t w = std::min(4 * r, 256);
                s = ((256 - w) * r + w * s) >> 8;
            }
            x[br.midIndex] = ClampByte(bMax - ((bMax - b[br.midIndex]) * s) / r);
            x[br.minIndex] = ClampByte(bMax - s);
        }
    } else if constexpr (Mode == kBlendBrightness) {
        const Ranking br = RankChannels(b);
        const int32_t m = b[br.maxIndex];
        const int32_t mt = std::max({t[0], t[1], t[2]});
        if (m == 0) {
            x[0] = x[1] = x[2] = mt;
            return;
        }
        const int32_t f = (mt * 256) / m;
        for (int32_t c = 0; c < 3; ++c) {
            x[c] = (b[c] * f) >> 8;
        }
        if (m < mt) {
            // Nearly grey colours are pulled toward grey as they brighten.
            const int32_t k = std::min((m - b[br.minIndex]) * 4, 256);
            const int32_t top = x[br.maxIndex];
            x[br.midIndex] = top - (((top - x[br.midIndex]) * k) >> 8);
            x[br.minIndex] = top - (((top - x[br.minIndex]) * k) >> 8);
        }
        for (int32_t c = 0; c < 3; ++c) {
            x[c] = ClampByte(x[c]);
        }
    } else if constexpr (Mode >= kBlendAlpha1 && Mode <= kBlendAlphaAbsolute) {
        // The top's brightest channel acts as its coverage.
        const int32_t m = std::max({t[0], t[1], t[2]});
        for (int32_t c = 0; c < 3; ++c) {
            const int32_t n = m == 0 ? 255 : t[c] * 255 / m;
            if constexpr (Mode == kBlendAlpha1) {
                x[c] = (b[c] * (255 - m) + m * n) / 255;
            } else if constexpr (Mode == kBlendAlpha2) {
                x[c] = (t[c] * m + (255 - m) * b[c]) / 255;
            } else if constexpr (Mode == kBlendAlpha3) {
                const int32_t m8 = std::min(8 * m, 255);
                x[c] = (t[c] * m8 + b[c] * (255 - m8)) / 255;
            } else {
                x[c] = ((std::abs(b[c] - t[c]) + 3 * ((m * n + (255 - m) * b[c]) / 255)) * 64) >> 8;
            }
        }
    } else {
        for (int32_t c = 0; c < 3; ++c) {
            x[c] = ChannelBlend<Mode>(b[c], t[c]);
        }
    }
}

// Puts the base colour back where the top is transparent and composites the
// alphas. Above opacity 100 the same formulas run and their results are
// clamped to 0..255.
inline void AlphaComposite(DibPixel& out, const DibPixel& base, const DibPixel& top, int32_t a) {
    const int32_t k = 255 - ((top.alpha * a) >> 8);
    const int32_t outAlpha = 255 - ((255 - base.alpha) * k) / 255;
    out.alpha = static_cast<uint8_t>(ClampByte(outAlpha));
    if (outAlpha == 0) {
        return;
    }
    const int32_t w = (((base.alpha * 256) / outAlpha) * k) >> 8;
    out.blue = static_cast<uint8_t>(ClampByte((base.blue * w + out.blue * (255 - w)) / 255));
    out.green = static_cast<uint8_t>(ClampByte((base.green * w + out.green * (255 - w)) / 255));
    out.red = static_cast<uint8_t>(ClampByte((base.red * w + out.red * (255 - w)) / 255));
}

// One loop per mode, so the per-record work carries no mode dispatch. Mode 0
// stands for every value that blends no colour. Above opacity 100 every mode
// computes its usual formula and the output is clamped to 0..255; for the
// plain mix this is exactly its extrapolation B + ((T - B) a >> 8).
template <uint32_t Mode, bool AlphaPass>
void BlendLoop(DibPixel* out, const DibPixel* base, const DibPixel* top, int32_t count, int32_t a) {
    const int32_t ia = kOpacityScale - a;
    for (int32_t i = 0; i < count; ++i) {
        // Copies first: out may be the same run as base or top.
        const DibPixel b = base[i];
        const DibPixel t = top[i];
        if constexpr (Mode != 0) {
            const int32_t bc[3] = {b.blue, b.green, b.red};
            const int32_t tc[3] = {t.blue, t.green, t.red};
            int32_t x[3];
            RecordBlend<Mode>(bc, tc, x);
            int32_t o[3];
            for (int32_t c = 0; c < 3; ++c) {
                if constexpr (Mode == kBlendSoftLight) {
                    // Opacity acts through k only.
                    const int32_t k = (std::abs(2 * tc[c] - 255) * a) / 255;
                    o[c] = ClampByte(((256 - k) * bc[c] + k * x[c]) >> 8);
                } else {
                    o[c] = ClampByte((x[c] * a + bc[c] * ia) >> 8);
                }
            }
            out[i].blue = static_cast<uint8_t>(o[0]);
            out[i].green = static_cast<uint8_t>(o[1]);
            out[i].red = static_cast<uint8_t>(o[2]);
        }
        if constexpr (AlphaPass) {
            AlphaComposite(out[i], b, t, a);
        }
    }
}

using BlendLoopFn = void (*)(DibPixel*, const DibPixel*, const DibPixel*, int32_t, int32_t);

template <bool AlphaPass, uint32_t... Modes>
constexpr std::array<BlendLoopFn, sizeof...(Modes)> MakeBlendLoops(std::integer_sequence<uint32_t, Modes...>) {
    return {&BlendLoop<Modes, AlphaPass>...};
}

constexpr auto kColourLoops = MakeBlendLoops<false>(std::make_integer_sequence<uint32_t, kBlendModeCount + 1>());
constexpr auto kAlphaPassLoops = MakeBlendLoops<true>(std::make_integer_sequence<uint32_t, kBlendModeCount + 1>());

}  // namespace

void BlendRow(uint32_t mode, DibPixel* out, const DibPixel* base, const DibPixel* top, int32_t count,
              int32_t opacity) {
    if (out == nullptr || base == nullptr || top == nullptr || count <= 0) {
        return;
    }
    uint32_t blend = mode & kBlendModeMask;
    if (blend > kBlendModeCount) {
        blend = 0;
    }
    const int32_t a = opacity * kOpacityScale / 100;
    const auto& loops = (mode & kBlendAlphaPass) != 0 ? kAlphaPassLoops : kColourLoops;
    loops[blend](out, base, top, count, a);
}
