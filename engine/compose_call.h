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

inline void ComposeSetColour(DibPixel& out, int32_t red, int32_t green, int32_t blue) {
    out.red = ComposeByte(red);
    out.green = ComposeByte(green);
    out.blue = ComposeByte(blue);
}

// Position of record i relative to the selection origin.
int32_t ComposePixelX(const CFilterEngine& engine, int32_t i);
int32_t ComposePixelY(const CFilterEngine& engine, int32_t i);
// The mask-plane byte of record i, or nullptr when there is no mask plane.
uint8_t* ComposeMaskByte(const CFilterEngine& engine, int32_t i);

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
