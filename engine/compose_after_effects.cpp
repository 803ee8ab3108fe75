/*
 * Runs the after-steps a compose call's flag bits select once its op has filled d, in a fixed
 * order: mask mix, alpha-over, alpha pass, operand keep, alpha copy, then copying d to the mask
 * plane and the auxiliary images. Steps overwrite d and some read it, so each sees the earlier
 * ones' result, and the outputs at the end take d after every step.
 */
#include <algorithm>

#include "engine/compose_call.h"
#include "engine/compose_codes.h"
#include "engine/filter_engine.h"

namespace {

// After a real op the mixes keep their full result; with op 0 they are
// scaled by the triple's amount.
struct MixWeights {
    int32_t w;
    int32_t iw;
};

void MixByMask(const ComposeCall& call, MixWeights weights) {
    for (int32_t i = 0; i < call.length; ++i) {
        const uint8_t* mask = ComposeMaskByte(call.engine, i);
        // The loop stops at the first pixel with no mask byte, leaving the rest of d as it was.
        if (mask == nullptr) return;
        const int32_t m = *mask;
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        auto mix = [&](int32_t ac, int32_t bc) {
            // Mask 255 takes a's channel, 0 takes b's; the weights then pull the result back
            // toward b.
            const int32_t t = (ac * m + bc * (255 - m)) / 255;
            return (t * weights.w + bc * weights.iw) >> 8;
        };
        ComposeSetColour(call.d[i], mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue));
    }
}

void AlphaOver(const ComposeCall& call, MixWeights weights) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        const int32_t al = a.alpha;
        auto mix = [&](int32_t ac, int32_t bc) {
            const int32_t t = (ac * al + bc * (255 - al)) / 255;
            return (t * weights.w + bc * weights.iw) >> 8;
        };
        ComposeSetColour(call.d[i], mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue));
        call.d[i].alpha = 255;
    }
}

void AlphaPass(const ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const int32_t aAlpha = call.a[i].alpha;
        const DibPixel b = call.b[i];
        DibPixel& d = call.d[i];
        // With arg 0 only alpha changes: a's alpha scaled by amount over 256.
        if (call.arg == 0) {
            d.alpha = ComposeByte((aAlpha * call.amount) >> 8);
            continue;
        }
        // Otherwise s is what a lets through: a's alpha 0 gives s = 255, d's alpha equal to b's,
        // and k = 255, which keeps b's colour whole.
        const int32_t s = 255 - ((aAlpha * call.amount) >> 8);
        d.alpha = ComposeByte(255 - ((255 - b.alpha) * s) / 255);
        // A clear result keeps d's colour and avoids dividing by zero.
        if (d.alpha == 0) continue;
        const int32_t k = (((b.alpha * 256) / d.alpha) * s) >> 8;
        ComposeSetColour(d, (b.red * k + d.red * (255 - k)) / 255, (b.green * k + d.green * (255 - k)) / 255,
                         (b.blue * k + d.blue * (255 - k)) / 255);
    }
}

void KeepOperands(const ComposeCall& call) {
    const DibPixel* in = call.engine.inputLine;
    // Without an input line d is left as the earlier steps made it.
    if (in == nullptr) return;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        const DibPixel input = in[i];
        DibPixel& d = call.d[i];
        // Where both b and the input line have alpha, a's colour with the larger alpha; else
        // whichever has alpha; else the background pixel.
        if (b.alpha != 0 && input.alpha != 0) {
            ComposeSetColour(d, a.red, a.green, a.blue);
            d.alpha = std::max(b.alpha, input.alpha);
        } else if (b.alpha != 0) {
            d = b;
        } else if (input.alpha != 0) {
            d = input;
        } else {
            d = call.engine.backgroundPixel;
        }
    }
}

}  // namespace

void ComposeAfterEffects(const ComposeCall& call) {
    const uint32_t bits = static_cast<uint32_t>(call.flags);
    const MixWeights weights = call.op == 0 ? MixWeights{call.amount, call.inverse} : MixWeights{256, 0};
    CFilterEngine& engine = call.engine;
    if (bits & kComposeMaskMix) MixByMask(call, weights);
    if (bits & kComposeAlphaOver) AlphaOver(call, weights);
    if (bits & kComposeAlphaPass) AlphaPass(call);
    if (bits & kComposeKeepOperands) KeepOperands(call);
    // Only a 32-bit working image gets b's alpha copied.
    if ((bits & kComposeCopyAlpha) && engine.workingImage.bitCount == 32) {
        for (int32_t i = 0; i < call.length; ++i) call.d[i].alpha = call.b[i].alpha;
    }
    if (bits & kComposeToMask) {
        for (int32_t i = 0; i < call.length; ++i) {
            uint8_t* mask = ComposeMaskByte(engine, i);
            if (mask == nullptr) break;
            *mask = ComposeByte(ComposeLuma(call.d[i]));
        }
    }
    if (bits & kComposeToAux1) engine.WriteLineTo(&engine.auxImage1, call.d);
    if (bits & kComposeToAux2) engine.WriteLineTo(&engine.auxImage2, call.d);
}
