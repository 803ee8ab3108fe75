/*
 * Turns the adjust block's tone lists into curves and maps pixels through them. BuildToneCurves
 * runs the luminance list and each colour list over the values 0..255 with RunToneList. It stores
 * each result in one byte field of the tone table's entries, fills the margins from the end
 * entries, and sets toneActive when any curve is not the identity. ApplyTonePass then reads that
 * table for each pixel of the output line, so BuildToneCurves must run first. BuildToneCurves also
 * writes the merged colour lists back into the block.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/chain_arithmetic.h"
#include "engine/compose_call.h"
#include "engine/engine_aliases.h"
#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "imagelib/tone_functions.h"

// Tone step lists: 25 numbered steps per list, run over every value 0..255
// to build one curve per channel and one for the luminance, then the tone
// pass that maps the output line through them.

namespace {

using namespace AdjustWord;

// Some words are read in hundredths: a gamma word of 200 gives the exponent 1 / 2.0.
constexpr double kPercent = 0.01;

// The range words hold the lower bound in the low byte and the upper bound
// in bits 16..23; they are sorted.
void RangeBounds(int32_t s, int32_t* lo, int32_t* hi) {
    *lo = s & 255;
    *hi = (s >> 16) & 255;
    if (*lo > *hi) std::swap(*lo, *hi);
}

// The bit count n is 0..7. For example, rotating 0x81 left by 1 gives 0x103 & 255 = 0x03.
int32_t RotateByte(int32_t v, int32_t n, bool left) {
    v &= 255;
    if (n == 0) return v;
    return left ? ((v << n) | (v >> (8 - n))) & 255 : ((v >> n) | (v << (8 - n))) & 255;
}

// Bit k moves to bit 7 - k, so 0x01 becomes 0x80.
int32_t ReverseBits(int32_t v) {
    int32_t r = 0;
    for (int32_t k = 0; k < 8; ++k) {
        if (v & (1 << k)) r |= 1 << (7 - k);
    }
    return r;
}

// One list over one value; list[k] is entry k + 1.
int32_t RunToneList(const CFilterEngine& e, const int32_t* list, int32_t i) {
    // Steps run in entry order on the running value d, and an entry of 0 turns its step off.
    int32_t d = i;
    for (int32_t k = 0; k < kToneListLength; ++k) {
        const int32_t s = list[k];
        if (s == 0) continue;
        switch (k) {
            case AdjustWord::gamma:
                // Gamma 0 or below leaves the curve alone.
                if (s != 100 && s > 0) d = TruncToInt32(255.0 * std::pow(i / 255.0, 1.0 / (s * kPercent)));
                break;
            case brightness: d = ToneCurvePower(d, s) & 255; break;
            case lighten:
                // For example, s = 50 and d = 100 give 100 + 50 * 155 / 100 = 177, while s = -50
                // gives 50.
                d = s < 0 ? d + s * d / 100 : d + s * (255 - d) / 100;
                d = ComposeClamp(d);
                break;
            case contrast: d = ToneCurveS(d, s) & 255; break;
            case linearContrast:
                if (s < 0) {
                    const int32_t a = std::min(ComposeAbs(s), 100);
                    // A negative s blends toward 127 (below 128) or 128 (from 128 up), and a = 100
                    // flattens the curve. A positive s stretches about the middle: s = 100 and d =
                    // 200 give 272, which is clamped to 255.
                    d = (a * ((d >> 7) + 127) + (100 - a) * d) / 100;
                } else {
                    d = ((2 * d - 255) * (s + 100) / 100 + 255) >> 1;
                }
                d = ComposeClamp(d);
                break;
            case shadow: {
                // The inverse-square curve weights the original d against a power curve of
                // strength -s.
                const int32_t w = e.curveTable[kCurveInverseSquare][d];
                const int32_t m = ToneCurvePower(d, -s) & 255;
                d = (w * d + (255 - w) * m) / 255;
                break;
            }
            case highlight: {
                const int32_t w = e.curveTable[kCurveSquare][d];
                const int32_t m = ToneCurvePower(d, s) & 255;
                d = (m * w + (255 - w) * d) / 255;
                break;
            }
            case inputRange: {
                int32_t lo = 0, hi = 0;
                RangeBounds(s, &lo, &hi);
                // Equal bounds give a flat 128. Otherwise lo..hi stretches to 0..255: lo = 50, hi
                // = 200, d = 125 give 127.
                if (hi == lo) {
                    d = 128;
                } else if (d < lo) {
                    d = 0;
                } else {
                    d = (std::min(d, hi) - lo) * 255 / (hi - lo);
                }
                break;
            }
            case outputRange: {
                int32_t lo = 0, hi = 0;
                RangeBounds(s, &lo, &hi);
                d = lo + (hi - lo) * d / 255;
                break;
            }
            case solarize:
                // A positive s inverts the values below s. A negative s inverts the values from s
                // + 256 up, so s = -56 inverts 200..255.
                if ((s > 0 && d < s) || (s < 0 && d >= s + 256)) d = 255 - d;
                break;
            case waveCount:
                if (s >= 2) {
                    // A non-negative remainder keeps any phase inside the table.
                    const int32_t x =
                        NonNegativeRemainder(d * s + list[wavePhase] + kTriangleWavePhaseOffset, kTriangleWavePeriod);
                    d = 255 - e.absoluteTable[255 - x + 256];
                }
                break;
            case wavePhase: break;
            case posterize:
            case threshold:
                // Both entries drive one step; it runs once, at the first of them.
                if (k == threshold && list[posterize] != 0) break;
                {
                    const int32_t levels = list[posterize];
                    const int32_t cut = list[threshold];
                    if (cut != 0 && levels <= 2) {
                        d = d >= cut ? 255 : 0;
                    } else if (levels >= 2) {
                        d = ((d * levels) >> 8) * 255 / (levels - 1);
                    }
                }
                break;
            case addValue: d = ComposeClamp(d + s); break;
            // A negative s divides: s = -4 turns 200 into 50.
            case multiply: d = ComposeClamp(s > 0 ? d * s : d / ComposeAbs(s)); break;
            case modulo: d = ComposeClamp(s == -1 ? 0 : d % s); break;
            case andMask: d &= s & 255; break;
            case orMask: d = (d | s) & 255; break;
            case xorMask: d = (d ^ s) & 255; break;
            case shift: {
                // The shift count is the magnitude of s taken mod 8; a negative s shifts right.
                const int32_t n = ComposeAbs(s) & 7;
                d = s < 0 ? d >> n : (d << n) & 255;
                break;
            }
            case rotate: d = RotateByte(d, ComposeAbs(s) & 7, s > 0); break;
            case lowerClamp: d = ComposeClamp(std::max(d, s)); break;
            case upperClamp: d = ComposeClamp(std::min(d, s)); break;
            case bitReverse: d = ReverseBits(d & 255); break;
            default: break;
        }
    }
    return d;
}

}  // namespace

void CFilterEngine::BuildToneCurves() {
    ColourChainState& chain = colourChain;
    chain.toneActive = 0;
    int32_t* block = CurrentAdjustBlock();
    if (block == nullptr) return;
    // The table is offset by the margin so that negative indices land inside it.
    ToneEntry* table = chain.toneTable + kToneTableMargin;

    // The colour lists take the common list's entries where their own are 0,
    // and keep them.
    struct List {
        // first is where the list starts in the block, byte is the entry field it fills, and
        // filled says whether its zero entries take the common list's values. The luminance list
        // does not take them.
        int32_t first;
        uint8_t ToneEntry::*byte;
        bool filled;
    } const lists[] = {{toneLuma, &ToneEntry::luma, false},
                       {toneRed, &ToneEntry::red, true},
                       {toneGreen, &ToneEntry::green, true},
                       {toneBlue, &ToneEntry::blue, true}};
    for (const List& list : lists) {
        int32_t* words = block + list.first;
        if (list.filled) {
            for (int32_t k = 0; k < kToneListLength; ++k) {
                if (words[k] == 0) words[k] = block[toneAll + k];
            }
        }
        for (int32_t i = 0; i < 256; ++i) {
            const int32_t d = RunToneList(*this, words, i);
            // Any value the list changes marks the tone pass as needed.
            if (d != i) chain.toneActive = 1;
            table[i].*list.byte = static_cast<uint8_t>(d);
        }
    }
    // Entries below 0 repeat entry 0, and entries past 255 repeat entry 255.
    for (int32_t i = -kToneTableMargin; i < 0; ++i) table[i] = table[0];
    for (int32_t i = 256; i < kToneTableEntries - kToneTableMargin; ++i) table[i] = table[255];
}

// The luminance curve moves all three channels by one offset, then each
// channel goes through its own curve; the margins take the overshoot.
void CFilterEngine::ApplyTonePass() {
    const ToneEntry* table = colourChain.toneTable + kToneTableMargin;
    DibPixel* line = outputLine;
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = line[i];
        const int32_t luma = Luminance(p.red, p.green, p.blue);
        // The luminance curve's change is added to each channel before its lookup, so the index
        // may leave 0..255 and fall in the margins.
        const int32_t shift = table[luma].luma - luma;
        p.red = table[p.red + shift].red;
        p.green = table[p.green + shift].green;
        p.blue = table[p.blue + shift].blue;
    }
}
