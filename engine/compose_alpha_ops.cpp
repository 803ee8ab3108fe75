#include <algorithm>
#include <cstdint>

#include "engine/compose_call.h"
#include "engine/compose_codes.h"
#include "engine/filter_engine.h"
#include "imagelib/tone_functions.h"

// Compose operations on the alpha channel and on the colour-key tag bits
// (the lowest bits of the channels). D's colour stays unless an op says.

// Ops 39 and 175: alpha through a tone table built on the first line.
void ComposeAlphaTable(ComposeCall& call) {
    uint8_t* table = call.state.table;
    if (call.rebuild) {
        for (int32_t i = 0; i < 256; ++i) {
            const int32_t power = ToneCurvePower(i, call.value);
            table[i] = ComposeByte(call.op == kComposeAlphaCurve ? ToneCurveS(power, call.arg) : power);
        }
    }
    for (int32_t i = 0; i < call.length; ++i) call.d[i].alpha = table[call.a[i].alpha];
}

void ComposeAlphaPoint(ComposeCall& call) {
    const bool flip = call.arg != 0;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        DibPixel& d = call.d[i];
        switch (call.op) {
            case kComposeAlphaByMax:
            case kComposeAlphaByLuma: {
                const int32_t level = call.op == kComposeAlphaByMax ? ComposeMax(a) : ComposeLuma(a);
                const int32_t m = flip ? 255 - level : level;
                d.alpha = ComposeByte((a.alpha * m) / 255);
                ComposeSetColour(d, a.red, a.green, a.blue);
                break;
            }
            case kComposeAlphaAsGrey: {
                const int32_t g = flip ? 255 - a.alpha : a.alpha;
                ComposeSetColour(d, g, g, g);
                d.alpha = 255;
                break;
            }
            case kComposeAlphaToColour: ComposeSetColour(d, a.alpha, a.alpha, a.alpha); break;
            case kComposeLumaToAlpha:
                d.alpha = ComposeByte(ComposeLuma(a));
                ComposeSetColour(d, b.red, b.green, b.blue);
                break;
            case kComposeAlphaContrast:
                d.alpha = b.alpha == 0 ? 0 : ComposeByte((ComposeClamp(a.alpha - 127) * 255) >> 7);
                break;
            case kComposeBrightnessToAlpha: {
                // The colour is brightened so its largest channel is 255 and
                // the former brightness moves into alpha.
                const int32_t m = ComposeMax(a);
                d.alpha = ComposeByte(m);
                if (m > 0) ComposeSetColour(d, (a.red * 255) / m, (a.green * 255) / m, (a.blue * 255) / m);
                break;
            }
            case kComposeMaxToAlpha: d.alpha = ComposeByte(ComposeMax(a)); break;
            case kComposeDarkToClear: d.alpha = ComposeByte((std::min(ComposeMax(a), 32) * 255) >> 5); break;
            case kComposeMultiplyAlpha: d.alpha = ComposeByte((a.alpha * b.alpha) / 255); break;
            case kComposeInvertAlpha: d.alpha = ComposeByte(255 - a.alpha); break;
            case kComposeOpaque: d.alpha = 255; break;
            default: {
                // Midtone mask: opaque white at black and from 192 up, clear
                // around 128.
                const int32_t luma = ComposeLuma(a);
                const int32_t t = luma < 128 ? 2 * luma : 4 * (192 - std::min(luma, 192));
                const int32_t g = 255 - ComposeClamp(t);
                ComposeSetColour(d, g, g, g);
                d.alpha = ComposeByte(g);
                break;
            }
        }
    }
}

// Op 119: clears the tag bits of A and sets blue's where B's luminance (or
// alpha, with arg) lies in lo16(value)..hi16(value).
void ComposeTagByRange(ComposeCall& call) {
    const uint32_t packed = static_cast<uint32_t>(call.value);
    const int32_t lo = static_cast<int32_t>(packed & 0xFFFFu);
    const int32_t hi = static_cast<int32_t>(packed >> 16);
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        const int32_t g = call.arg == 0 ? ComposeLuma(b) : b.alpha;
        const int32_t tag = (lo <= g && g <= hi) ? 1 : 0;
        ComposeSetColour(call.d[i], a.red & 0xFE, a.green & 0xFE, (a.blue & 0xFE) | tag);
    }
}

// Op 184: A's colour with B's tag bits.
void ComposeCopyTags(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        ComposeSetColour(call.d[i], (a.red & 0xFE) | (b.red & 1), (a.green & 0xFE) | (b.green & 1),
                         (a.blue & 0xFE) | (b.blue & 1));
    }
}
