#pragma once
// One compose operation's view of the current line, the helpers its
// formulas share, and the operations of every family built so far.

#include <algorithm>
#include <cstdint>

#include "engine/compose_state.h"
#include "engine/engine_constants.h"
#include "imagelib/packed_dib.h"

class CFilterEngine;

struct ComposeCall {
    CFilterEngine& engine;
    ComposeTripleState& state;
    DibPixel* a;        // operand A
    DibPixel* b;        // operand B
    DibPixel* d;        // destination; may be the same line as a or b
    int32_t length;
    int32_t flags;
    int32_t value;
    int32_t arg;        // the levels ops replace it by their upper bound
    int32_t op;
    int32_t pct;        // opacity of the blends
    int32_t amount;     // |value| in 1/256; may exceed 256
    int32_t inverse;    // 256 - amount
    bool rebuild;       // the op builds its table on this line
};

inline int32_t ComposeClamp(int32_t v) { return std::clamp(v, 0, 255); }
inline int32_t ComposeLuma(const DibPixel& p) { return Luminance(p.red, p.green, p.blue); }
inline int32_t ComposeMax(const DibPixel& p) { return std::max({p.red, p.green, p.blue}); }
inline int32_t ComposeMin(const DibPixel& p) { return std::min({p.red, p.green, p.blue}); }
inline uint8_t ComposeByte(int32_t v) { return static_cast<uint8_t>(v); }

// |v| with the 32-bit wrap of the original arithmetic (the minimum stays).
inline int32_t ComposeAbs(int32_t v) {
    return v < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v;
}

// amix(X, Y): X mixed into Y by the triple's amount.
inline int32_t ComposeMix(const ComposeCall& c, int32_t x, int32_t y) { return (x * c.amount + y * c.inverse) >> 8; }

// shift(P, y): P's colour moved so that its luminance becomes y.
inline void ComposeShiftToLuma(DibPixel& out, DibPixel p, int32_t y) {
    const int32_t delta = y - ComposeLuma(p);
    out.red = ComposeByte(ComposeClamp(p.red + delta));
    out.green = ComposeByte(ComposeClamp(p.green + delta));
    out.blue = ComposeByte(ComposeClamp(p.blue + delta));
}

// mix255(X, Y, w): X mixed into Y by a weight of 0..255.
inline int32_t ComposeMix255(int32_t x, int32_t y, int32_t w) { return (x * w + y * (255 - w)) / 255; }

// ov(c, t): overlay of t on the base value c.
// Both halves are computed and one is chosen, which compiles to a select:
// on pictures the comparison has no pattern a branch could learn.
inline int32_t ComposeOverlay(int32_t c, int32_t t) {
    const int32_t dark = (2 * c * t) / 255;
    const int32_t light = 255 - (2 * (255 - c) * (255 - t)) / 255;
    return c < 128 ? dark : light;
}

// ov(c, t) for every pair of bytes, entry c x 256 + t, built once. Hot
// loops look it up instead of computing both halves and two divisions.
const uint8_t* ComposeOverlayTable();

// dz(d, t): d with a dead zone of t around 0.
inline int32_t ComposeDeadZone(int32_t d, int32_t t) {
    if (d > t) return d - t;
    if (d < -t) return d + t;
    return 0;
}

// The low and high halves of a packed word, unsigned.
inline int32_t ComposeLow16(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) & 0xFFFFu); }
inline int32_t ComposeHigh16(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) >> 16); }
inline int32_t ComposeByteOf(int32_t v, int32_t k) {
    return static_cast<int32_t>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFFu);
}

inline void ComposeSetColour(DibPixel& out, int32_t red, int32_t green, int32_t blue) {
    out.red = ComposeByte(red);
    out.green = ComposeByte(green);
    out.blue = ComposeByte(blue);
}

// D.c = channel(A.c, B.c) for red, green and blue of every pixel.
template <typename Channel>
void ComposePerChannel(const ComposeCall& call, Channel channel) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        ComposeSetColour(call.d[i], channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue));
    }
}

// Position of record i relative to the selection origin.
int32_t ComposePixelX(const CFilterEngine& engine, int32_t i);
int32_t ComposePixelY(const CFilterEngine& engine, int32_t i);
// The mask-plane byte of record i, or nullptr when there is no mask plane.
uint8_t* ComposeMaskByte(const CFilterEngine& engine, int32_t i);
// True when the running stage was queued with the window, so that the
// window lines around the input line may be read.
bool ComposeHasWindow(const CFilterEngine& engine);

// The one switch on the operation; runs once per line.
void RunComposeOp(ComposeCall& call);
// The after-effects the flags ask for, in their fixed order.
void ComposeAfterEffects(const ComposeCall& call);

// Tone tables, levels and point operations.
void ComposeToneTable(ComposeCall& call);         // 35 36 37 38 40 41 42 111 148 158
void ComposeYiqLumaCurve(ComposeCall& call);      // 78
void ComposeLevels(ComposeCall& call);            // 43..48
void ComposeSplitContrast(ComposeCall& call);     // 135
void ComposeAddValue(ComposeCall& call);          // 144
void ComposeScaleValue(ComposeCall& call);        // 145
void ComposeThreshold(ComposeCall& call);         // 153
void ComposePosterise(ComposeCall& call);         // 154
void ComposeTriplePosterise(ComposeCall& call);   // 155
void ComposeInvert(ComposeCall& call);            // 156
void ComposeFold(ComposeCall& call);              // 107
void ComposeFourColours(ComposeCall& call);       // 106

// Colour spaces and saturation.
void ComposeToYCbCr(ComposeCall& call);           // 50
void ComposeFromYCbCr(ComposeCall& call);         // 51
void ComposeToHueChroma(ComposeCall& call);       // 52
void ComposeFromHueChroma(ComposeCall& call);     // 53
void ComposeDropChannels(ComposeCall& call);      // 93
void ComposeSaturationLimit(ComposeCall& call);   // 146
void ComposeSaturation(ComposeCall& call);        // 147
void ComposeMaxSaturation(ComposeCall& call);     // 149
void ComposeFullSaturation(ComposeCall& call);    // 150
void ComposeGreenBlueMix(ComposeCall& call);      // 151
void ComposeEqualiseChannels(ComposeCall& call);  // 134

// Alpha and tag bits.
void ComposeAlphaTable(ComposeCall& call);        // 39 175
void ComposeAlphaPoint(ComposeCall& call);        // 94 95 96 168..174 176..178
void ComposeTagByRange(ComposeCall& call);        // 119
void ComposeCopyTags(ComposeCall& call);          // 184

// Buffers, images and line moves.
void ComposeToMaskPlane(ComposeCall& call);       // 179
void ComposeWriteAux(ComposeCall& call);          // 180 181
void ComposeSaveLine(ComposeCall& call);          // 182
void ComposeAverageWithAux2(ComposeCall& call);   // 183
void ComposeDifferencePasses(ComposeCall& call);  // 115
void ComposeAveragePasses(ComposeCall& call);     // 133
void ComposeShift(ComposeCall& call);             // 141
void ComposeFringe(ComposeCall& call);            // 142
void ComposeMirror(ComposeCall& call);            // 157
void ComposeNearestColour(ComposeCall& call);     // 185

// Selective and masked mixes.
void ComposeColourRange(ComposeCall& call);       // 34
void ComposeWeightMask(ComposeCall& call);        // 55..70 131
void ComposeByMaskPlane(ComposeCall& call);       // 71
void ComposeMoreSaturated(ComposeCall& call);     // 72
void ComposeCentreRadialMix(ComposeCall& call);   // 73
void ComposeEdgeThreshold(ComposeCall& call);     // 83
void ComposeRoundVignette(ComposeCall& call);     // 84
void ComposeHueMix(ComposeCall& call);            // 88
void ComposePickOrDodgeBurn(ComposeCall& call);   // 90
void ComposeColourPop(ComposeCall& call);         // 97
void ComposeLumaDifferenceMix(ComposeCall& call); // 104
void ComposeCutNotBrighter(ComposeCall& call);    // 110
void ComposeLumaDrivenMix(ComposeCall& call);     // 116
void ComposeLevelSlice(ComposeCall& call);        // 117
void ComposeSurfaceMix(ComposeCall& call);        // 137
void ComposeContrastOverlay(ComposeCall& call);   // 162

// Detail, difference and colouring.
void ComposeDetailTransfer(ComposeCall& call);    // 74
void ComposeLumaChromaMix(ComposeCall& call);     // 75
void ComposeLimitedChange(ComposeCall& call);     // 76
void ComposeColourAtLuma(ComposeCall& call);      // 77
void ComposeUnsharp(ComposeCall& call);           // 79..82
void ComposeToneTransfer(ComposeCall& call);      // 85 86 87
void ComposeClosestLuma(ComposeCall& call);       // 98
void ComposeClosestChannel(ComposeCall& call);    // 99
void ComposeWindowRelief(ComposeCall& call);      // 114
void ComposeLumaRelief(ComposeCall& call);        // 125
void ComposeDifferenceOfGaussians(ComposeCall& call);  // 126
void ComposeDifferenceRelief(ComposeCall& call);  // 136
void ComposeSaturatingSum(ComposeCall& call);     // 188
void ComposeColourise(ComposeCall& call);         // 49
void ComposeVignetteToColour(ComposeCall& call);  // 108 109
void ComposeMultiplyLuma(ComposeCall& call);      // 113
void ComposeDuotone(ComposeCall& call);           // 118
void ComposeSoftLightByMax(ComposeCall& call);    // 120
void ComposeScreenAlpha(ComposeCall& call);       // 121
void ComposeVibrance(ComposeCall& call);          // 123
void ComposeTint(ComposeCall& call);              // 143
void ComposeGradientMap(ComposeCall& call);       // 152
void ComposeInverseLumaOverlay(ComposeCall& call);  // 159
void ComposeRepeatedOverlay(ComposeCall& call);   // 163..166
void ComposeBrightnessMixLuma(ComposeCall& call); // 167

// Position and random patterns.
void ComposeEllipseCut(ComposeCall& call);        // 89
void ComposeDisc(ComposeCall& call);              // 132
void ComposeRimDisc(ComposeCall& call);           // 122
void ComposeEllipseGradient(ComposeCall& call);   // 128
void ComposeRadialRamp(ComposeCall& call);        // 127
void ComposeCentreBand(ComposeCall& call);        // 130
void ComposeVerticalFade(ComposeCall& call);      // 129
void ComposeClearBorder(ComposeCall& call);       // 139
void ComposeStripes(ComposeCall& call);           // 140
void ComposeWavyFrame(ComposeCall& call);         // 160 161
void ComposeHatching(ComposeCall& call);          // 100
void ComposeCrossHatching(ComposeCall& call);     // 124
void ComposeGridLines(ComposeCall& call);         // 103
void ComposeRandomDashes(ComposeCall& call);      // 91
void ComposeStreakOrSalt(ComposeCall& call);      // 92
void ComposeRandomByLuma(ComposeCall& call);      // 101
void ComposeRandomChannels(ComposeCall& call);    // 102
void ComposeDarkNoise(ComposeCall& call);         // 112
void ComposeCentreDots(ComposeCall& call);        // 138
void ComposePrimaryDots(ComposeCall& call);       // 186
void ComposeSixteenBitNoise(ComposeCall& call);   // 187
void ComposeAgedBorder(ComposeCall& call);        // 105
