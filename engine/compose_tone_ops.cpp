#include <algorithm>
#include <cmath>

#include "engine/compose_call.h"
#include "engine/compose_codes.h"
#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "imagelib/tone_functions.h"

// Compose operations that pass operand A through tone tables, levels and
// other point operations. Tables are built on the stage's first line from
// the triple of that line and kept in the triple's state.

namespace {

constexpr double kPercent = 0.01;

// 255 x (i / 255)^(1 / (strength / 100)); 0 for strengths below 1.
int32_t GammaEntry(int32_t i, int32_t strength) {
    if (strength < 1) return 0;
    return TruncToInt32(255.0 * std::pow(i / 255.0, 1.0 / (strength * kPercent)));
}

// Table of op 38: brightness by value, then contrast by arg.
int32_t BrightContrastEntry(int32_t i, int32_t value, int32_t arg) {
    const int32_t magnitude = ComposeAbs(value);
    const int32_t b = value >= 0 ? (255 * magnitude + i * (100 - magnitude)) / 100 : (i * (100 - magnitude)) / 100;
    int32_t x;
    if (arg < 0) {
        const int32_t c = ComposeAbs(arg);
        x = (((b >> 7) + 127) * c + (100 - c) * b) / 100;
    } else {
        x = (((2 * b - 255) * (arg + 100)) / 100 + 255) >> 1;
    }
    return ComposeClamp(x);
}

// Table of op 41: lifts the shadows by value and deepens the highlights
// by arg, each weighted toward its end of the range.
int32_t ShadowsHighlightsEntry(const CFilterEngine& engine, int32_t i, int32_t value, int32_t arg) {
    int32_t x = i;
    if (value != 0) {
        const int32_t w = engine.curveTable[kCurveInverseSquare][i];
        x = (ToneCurvePower(i, -value) * (255 - w) + i * w) / 255;
    }
    if (arg != 0) {
        const int32_t w2 = engine.curveTable[kCurveSquare][ComposeByte(x)];
        x = (ToneCurvePower(x, arg) * w2 + (255 - w2) * x) / 255;
    }
    return x;
}

// Table of op 111: dark values ramp up to white by 32, everything else is
// white with two soft dips toward 191 around 112 and 208.
int32_t InkEntry(const CFilterEngine& engine, int32_t i) {
    const uint8_t* c0 = engine.curveTable[kCurveSquare];
    const int32_t base = i <= 32 ? c0[c0[c0[c0[(i * 255) / 32]]]] + 32 : 287;
    double x = -1.0;
    if (i >= 64 && i <= 128) x = (i - 64) / 64.0;
    if (i >= 160 && i <= 224) x = (i - 160) / 64.0;
    double f = 0.0;
    if (x >= 0.0) f = x < 0.75 ? 4.0 * x / 3.0 : 1.0 - 4.0 * (x - 0.75);
    return ComposeClamp(std::min(base, 255 - TruncToInt32(64.0 * f)));
}

// Table of op 158: a triangle fold with period 510 over i x value.
int32_t FoldEntry(int32_t i, int32_t value) {
    const int32_t r = (510000 + i * value) % 510;
    return 255 - std::min(std::abs(255 - r), 255);
}

void BuildToneTable(ComposeCall& call) {
    uint8_t* table = call.state.table;
    const int32_t value = call.value;
    const int32_t arg = call.arg;
    for (int32_t i = 0; i < 256; ++i) {
        int32_t t = i;
        switch (call.op) {
            case kComposePowerCurve: t = ToneCurvePower(i, value); break;
            case kComposeSCurve: t = ToneCurveS(i, value); break;
            case kComposePowerSCurve:
            case kComposePowerSCurveLuma:
            case kComposeMaxChannelCurve:
                t = ToneCurveS(ComposeByte(ToneCurvePower(i, value)), arg);
                break;
            case kComposeBrightContrast: t = BrightContrastEntry(i, value, arg); break;
            case kComposeShadowsHighlights: t = ShadowsHighlightsEntry(call.engine, i, value, arg); break;
            case kComposeGamma: t = GammaEntry(i, value); break;
            case kComposeInkCurve: t = InkEntry(call.engine, i); break;
            case kComposeFoldCurve: t = FoldEntry(i, value); break;
            default: break;
        }
        table[i] = ComposeByte(t);
    }
}

void ApplyPerChannel(const ComposeCall& call) {
    const uint8_t* t = call.state.table;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        ComposeSetColour(call.d[i], t[a.red], t[a.green], t[a.blue]);
    }
}

void ApplyToLuma(const ComposeCall& call) {
    const uint8_t* t = call.state.table;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        ComposeShiftToLuma(call.d[i], a, t[ComposeLuma(a)]);
    }
}

// Op 148: the largest channel goes through the table, the others keep
// their ratio to it.
void ApplyToMaxChannel(const ComposeCall& call) {
    const uint8_t* table = call.state.table;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const int32_t m = ComposeMax(a);
        const int32_t t = table[m];
        if (m == 0) {
            ComposeSetColour(call.d[i], t, t, t);
            continue;
        }
        const int32_t k = (t * 256) / m;
        ComposeSetColour(call.d[i], (a.red * k) >> 8, (a.green * k) >> 8, (a.blue * k) >> 8);
    }
}

// Op 111: grey from operand B's luminance.
void ApplyInk(const ComposeCall& call) {
    const uint8_t* t = call.state.table;
    for (int32_t i = 0; i < call.length; ++i) {
        const int32_t g = t[ComposeLuma(call.b[i])];
        ComposeSetColour(call.d[i], g, g, g);
    }
}

// Posterise channel c to n levels; fewer than 2 levels give 0.
int32_t PosteriseLevel(int32_t c, int32_t n) {
    if (n < 2) return 0;
    return (((c * n) >> 8) * 255) / (n - 1);
}

int32_t FoldHalf(int32_t c) { return c <= 127 ? c : 255 - c; }

}  // namespace

void ComposeToneTable(ComposeCall& call) {
    if (call.rebuild) BuildToneTable(call);
    switch (call.op) {
        case kComposePowerCurve:
        case kComposeSCurve:
        case kComposeFoldCurve:
            if (call.arg == 0) {
                ApplyPerChannel(call);
            } else {
                ApplyToLuma(call);
            }
            break;
        case kComposePowerSCurveLuma:
        case kComposeShadowsHighlights:
            ApplyToLuma(call);
            break;
        case kComposeMaxChannelCurve: ApplyToMaxChannel(call); break;
        case kComposeInkCurve: ApplyInk(call); break;
        default: ApplyPerChannel(call); break;
    }
}

// Op 78: brightness curve on the Y of YIQ, added back to every channel.
void ComposeYiqLumaCurve(ComposeCall& call) {
    uint8_t* table = call.state.table;
    if (call.rebuild) {
        for (int32_t i = 0; i < 256; ++i) table[i] = ComposeByte(GammaEntry(i, call.arg));
    }
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel p = call.a[i];
        const double r = p.red;
        const double g = p.green;
        const double b = p.blue;
        const double y = 0.299 * r + 0.587 * g + 0.114 * b;
        const double in = 0.596 * r - 0.274 * g - 0.322 * b;
        const double q = 0.211 * r - 0.522 * g + 0.311 * b;
        const int32_t e = ((2 * table[TruncToInt32(y) & 0xFF] - 255) * call.amount) >> 8;
        ComposeSetColour(call.d[i], ComposeClamp(TruncToInt32(y + 0.956 * in + 0.621 * q) + e),
                         ComposeClamp(TruncToInt32(y - (0.273 * in + 0.647 * q)) + e),
                         ComposeClamp(TruncToInt32(y + (1.704 * q - 1.107 * in)) + e));
    }
}

// Ops 43..48. The upper bound replaces arg for the rest of the call, so the
// alpha pass tests it instead of the triple's arg.
void ComposeLevels(ComposeCall& call) {
    const int32_t lo = std::min(call.value, call.arg);
    const int32_t hi = std::max(call.value, call.arg);
    const int32_t span = hi - lo;
    call.arg = hi;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        DibPixel& d = call.d[i];
        const int32_t luma = ComposeLuma(a);
        switch (call.op) {
            case kComposeClipLuma: ComposeShiftToLuma(d, a, std::clamp(luma, lo, hi)); break;
            case kComposeClipChannels:
                ComposeSetColour(d, ComposeClamp(std::min(std::max<int32_t>(a.red, lo), hi)),
                                 ComposeClamp(std::min(std::max<int32_t>(a.green, lo), hi)),
                                 ComposeClamp(std::min(std::max<int32_t>(a.blue, lo), hi)));
                break;
            case kComposeSqueezeLuma: ComposeShiftToLuma(d, a, lo + (span * luma) / 255); break;
            case kComposeSqueezeChannels:
                ComposeSetColour(d, ComposeClamp((a.red * span) / 255 + lo), ComposeClamp((a.green * span) / 255 + lo),
                                 ComposeClamp((a.blue * span) / 255 + lo));
                break;
            case kComposeStretchLuma: {
                const int32_t t = span < 1 ? 128 : ((std::min(std::max(luma, lo), hi) - lo) * 255) / span;
                ComposeShiftToLuma(d, a, t);
                break;
            }
            default: {
                auto stretch = [&](int32_t c) {
                    return span < 1 ? 128 : ComposeClamp(((std::min(std::max(c, lo), hi) - lo) * 255) / span);
                };
                ComposeSetColour(d, stretch(a.red), stretch(a.green), stretch(a.blue));
                break;
            }
        }
    }
}

// Op 135: contrast below the middle by value, above it by arg.
void ComposeSplitContrast(ComposeCall& call) {
    auto split = [&](int32_t c) {
        return c < 128 ? ComposeClamp(((c - 127) * call.value) / 100 + 127)
                       : ComposeClamp(((c - 128) * call.arg) / 100 + 128);
    };
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        ComposeSetColour(call.d[i], split(a.red), split(a.green), split(a.blue));
    }
}

void ComposeAddValue(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        ComposeSetColour(call.d[i], ComposeClamp(a.red + call.value), ComposeClamp(a.green + call.value),
                         ComposeClamp(a.blue + call.value));
    }
}

// Op 145: a negative value divides, any other multiplies (0 gives black).
void ComposeScaleValue(ComposeCall& call) {
    const int32_t divisor = ComposeAbs(call.value);
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        if (call.value < 0) {
            ComposeSetColour(call.d[i], a.red / divisor, a.green / divisor, a.blue / divisor);
        } else {
            ComposeSetColour(call.d[i], ComposeClamp(a.red * call.value), ComposeClamp(a.green * call.value),
                             ComposeClamp(a.blue * call.value));
        }
    }
}

void ComposeThreshold(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const int32_t g = ComposeLuma(call.a[i]) >= call.value ? 255 : 0;
        ComposeSetColour(call.d[i], g, g, g);
    }
}

void ComposePosterise(ComposeCall& call) {
    const int32_t n = call.value;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        DibPixel p = a;
        ComposeSetColour(p, PosteriseLevel(a.red, n), PosteriseLevel(a.green, n), PosteriseLevel(a.blue, n));
        if (call.arg == 0) {
            ComposeSetColour(call.d[i], p.red, p.green, p.blue);
        } else {
            ComposeShiftToLuma(call.d[i], a, ComposeLuma(p));
        }
    }
}

// Op 155: | |P_q1 - P_q2| - P_q3 | with the level counts in bytes 0..2 of
// value. A count below 2 posterises to 0, as op 154 does, instead of
// dividing by zero.
void ComposeTriplePosterise(ComposeCall& call) {
    const uint32_t packed = static_cast<uint32_t>(call.value);
    const int32_t q1 = static_cast<int32_t>(packed & 0xFF);
    const int32_t q2 = static_cast<int32_t>((packed >> 8) & 0xFF);
    const int32_t q3 = static_cast<int32_t>((packed >> 16) & 0xFF);
    auto level = [&](int32_t c) {
        const int32_t p1 = ComposeByte(PosteriseLevel(c, q1));
        const int32_t p2 = ComposeByte(PosteriseLevel(c, q2));
        const int32_t p3 = ComposeByte(PosteriseLevel(c, q3));
        return std::abs(std::abs(p1 - p2) - p3);
    };
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        DibPixel p = a;
        ComposeSetColour(p, level(a.red), level(a.green), level(a.blue));
        if (call.arg == 0) {
            ComposeSetColour(call.d[i], p.red, p.green, p.blue);
        } else {
            ComposeShiftToLuma(call.d[i], a, ComposeLuma(p));
        }
    }
}

void ComposeInvert(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        ComposeSetColour(call.d[i], 255 - a.red, 255 - a.green, 255 - a.blue);
    }
}

// Op 107: values above 127 fold back down, then stretch to the full range;
// value 1 folds the luminance, value 2 the largest channel, others each
// channel.
void ComposeFold(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        DibPixel& d = call.d[i];
        if (call.value == 1) {
            ComposeShiftToLuma(d, a, (FoldHalf(ComposeLuma(a)) * 255) / 127);
        } else if (call.value == 2) {
            const int32_t m = ComposeMax(a);
            const int32_t t = (FoldHalf(m) * 255) / 127;
            if (m == 0) {
                ComposeSetColour(d, t, t, t);
            } else {
                const int32_t k = (t * 256) / m;
                ComposeSetColour(d, (a.red * k) >> 8, (a.green * k) >> 8, (a.blue * k) >> 8);
            }
        } else {
            ComposeSetColour(d, (FoldHalf(a.red) * 255) / 127, (FoldHalf(a.green) * 255) / 127,
                             (FoldHalf(a.blue) * 255) / 127);
        }
    }
}

// Op 106: the top bits of the channels choose one of four colours.
void ComposeFourColours(ComposeCall& call) {
    struct Rgb {
        int32_t red, green, blue;
    };
    static constexpr Rgb kColours[8] = {{0, 128, 0},     {0, 128, 0},     {85, 180, 85},   {85, 180, 85},
                                        {255, 255, 128}, {255, 255, 128}, {192, 192, 128}, {192, 192, 128}};
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const int32_t k = ((a.green >> 6) & 2) + ((a.blue >> 5) & 4) + (a.red >> 7);
        const Rgb& c = kColours[k];
        ComposeSetColour(call.d[i], c.red, c.green, c.blue);
    }
}
