/*
 * Recolours the output line by one of 44 styles, chosen by the low byte of the block's style word.
 * The high bits add three options: restoring each pixel's luminance afterwards, adding the edge
 * vector channel by channel, and blending toward a curve instead of adding. On a stage's first
 * line, ColourStyleStage builds the blend curve, and BuildColourStyleTables fills the style's
 * tables, hue circle or tints in the chain state; later lines only read them. Each pixel is
 * carried as a signed Col and clamped on write-back, while style 22 goes through ColouriseLine
 * with its own table.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/engine_aliases.h"
#include "engine/filter_engine.h"
#include "imagelib/colour_word.h"
#include "imagelib/numeric.h"
#include "imagelib/tone_functions.h"

// Colour styles: hand-tuned recolourings of the output line, most of which
// let the pixel's edge vector show through. The style and its tables are
// chosen once per line; the tables are built on the stage's first line.

namespace {

using namespace AdjustWord;

// The low byte of the style word is the style number; the bits below are independent option flags.
constexpr int32_t kStyleMask = 0xFF;
constexpr int32_t kStyleLast = 44;
// Restores each pixel's luminance as it was before the style ran.
constexpr uint32_t kKeepLuma = 0x10000000u;
// Adds the red, green and blue of the edge vector separately, instead of the combined value.
constexpr uint32_t kEdgePerChannel = 0x20000000u;
// This bit and the next blend toward styleCurve by the edge size. With the next bit the curve is
// built from the square curve, otherwise from the inverse S curve.
constexpr uint32_t kEdgeTowardA2 = 0x40000000u;
constexpr uint32_t kEdgeTowardA1 = 0x80000000u;

// Colourise settings of style 22: hue 0 and hue 210 at saturation 100,
// lightness 30 and 70, two colours with black and white ends, full colour
// plus the edge offset.
constexpr int32_t kStyle22Colours[8] = {0x0168641E, 0x023A6446, 0, 0, 0, 0, 0, 0};
constexpr int32_t kStyle22Mode = static_cast<int32_t>(0x8000000Bu);
constexpr int32_t kStyle22Keep = -1;

// Channels are signed ints, so intermediate results may leave 0..255 until the final clamp.
struct Col {
    int32_t c[3];   // red, green, blue
};

using Vec = EdgeVector;

int32_t Clamp255(int32_t v) { return std::clamp(v, 0, 255); }
// A remainder in 0..m-1 for any sign.
int32_t PositiveRemainder(int32_t v, int32_t m) { return ((v % m) + m) % m; }
int32_t L(const Col& x) { return Luminance(x.c[0], x.c[1], x.c[2]); }
int32_t Largest(const Col& x) { return std::max({x.c[0], x.c[1], x.c[2]}); }
int32_t Smallest(const Col& x) { return std::min({x.c[0], x.c[1], x.c[2]}); }

void ClampAll(Col& x) {
    for (int32_t& v : x.c) v = Clamp255(v);
}
void AddAll(Col& x, int32_t d) {
    for (int32_t& v : x.c) v += d;
}
template <typename F>
void Each(Col& x, F f) {
    for (int32_t& v : x.c) v = f(v);
}
// A table read at an index kept inside it.
int32_t At(const int32_t* table, int32_t i) { return table[Clamp255(i)]; }
void Through(Col& x, const int32_t* table) {
    for (int32_t& v : x.c) v = At(table, v);
}

// Pushes each channel away from the other two by k/256 of its excess over them; a negative k pulls
// toward grey. Example: (200, 100, 100) with k 128 becomes (300, 50, 50).
void Sat(Col& x, int32_t k) {
    const Col o = x;
    x.c[0] = o.c[0] + (((2 * o.c[0] - o.c[1] - o.c[2]) * k) >> 8);
    x.c[1] = o.c[1] + (((2 * o.c[1] - o.c[0] - o.c[2]) * k) >> 8);
    x.c[2] = o.c[2] + (((2 * o.c[2] - o.c[0] - o.c[1]) * k) >> 8);
}
// Blends toward the luminance; k 256 gives full grey.
void Grey(Col& x, int32_t k) {
    const int32_t l = L(x);
    for (int32_t& v : x.c) v = (v * (256 - k) + l * k) >> 8;
}
// Leaves in-range colours alone. Otherwise it maps min(bottom, 0)..max(top, 255) onto 0..255, so
// (300, 50, -20) becomes (255, 55, 0).
void Normalise(Col& x) {
    const int32_t top = Largest(x);
    const int32_t bottom = Smallest(x);
    if (top <= 255 && bottom >= 0) return;
    const int32_t hi = std::max(top, 255);
    const int32_t lo = std::min(bottom, 0);
    for (int32_t& v : x.c) v = (v - lo) * 255 / (hi - lo);
}
// Rescales so the largest channel comes to about t. Example: (200, 100, 50) with t 100 gives f 128
// and (100, 50, 25). Black becomes the grey t.
void ScaleMax(Col& x, int32_t t) {
    const int32_t m = Largest(x);
    if (m > 0) {
        const int32_t f = t * 256 / m;
        for (int32_t& v : x.c) v = (v * f) >> 8;
    } else {
        for (int32_t& v : x.c) v = t;
    }
}
// k is the weight of old, in 256ths.
void Mix(Col& x, const Col& old, int32_t k) {
    for (int32_t j = 0; j < 3; ++j) x.c[j] = (x.c[j] * (256 - k) + old.c[j] * k) >> 8;
}
// Overlay keyed on t: a dark t darkens, a light t lightens. Example: c 100 with t 64 gives 50.
int32_t Overlay(int32_t c, int32_t t) { return t >= 128 ? 255 - (2 * (255 - c) * (255 - t)) / 255 : (2 * c * t) / 255; }

// Scales the largest channel to 255 (black becomes white) and saturates by
// how far red stays below it.
void LiftAndSaturate(Col& x) {
    const int32_t m = Largest(x);
    // k lies in 32..288. Example: (100, 200, 50) gives (200 - 100) × 4 capped at 256, plus 32,
    // which is 288.
    const int32_t k = std::clamp((m - x.c[0]) * 4, 0, 256) + 32;
    if (m < 1) {
        x.c[0] = x.c[1] = x.c[2] = 255;
    } else {
        // 65280 is 255 × 256, so the largest channel lands near 255. For the example above, f is
        // 326, giving (127, 254, 63).
        const int32_t f = 65280 / m;
        for (int32_t& v : x.c) v = (v * f) >> 8;
    }
    Sat(x, k);
}

// Staircase of n steps whose risers follow riser(frac).
template <typename Riser>
void Staircase(int32_t* table, int32_t n, Riser riser) {
    // Splits 0..255 into n steps. k is the step, and frac is the position inside it in 0..255,
    // which riser bends. Example: n 4 at i 96 gives w 1.5, k 1 and frac 127.
    for (int32_t i = 0; i < 256; ++i) {
        const double w = static_cast<double>(i) * n / 256.0;
        const int32_t k = TruncToInt32(w);
        const int32_t frac = TruncToInt32((w - k) * 255.0);
        table[i] = TruncToInt32((riser(frac) / 256.0 + k) * 255.0 / n);
    }
}

// Colour words around the hue circle from hue start, at saturation
// saturation and lightness 50.
void HueTable(uint32_t* table, int32_t start, int32_t saturation) {
    // Builds 360 entries, one per degree from start. Each is a colour specification with the hue
    // in bits 16 and up, saturation in bits 8..15, and neutral lightness.
    for (int32_t j = 0; j < 360; ++j) {
        const int32_t hue = PositiveRemainder(start + j, 360);
        table[j] = DecodeColourSpec((hue + kColourSpecHueBase) << 16 | saturation << 8 | kColourSpecNeutralLightness);
    }
}

// Unpacks a 0x00BBGGRR word into red, green and blue.
Col FromWord(uint32_t word) {
    return Col{{static_cast<int32_t>(word & 0xFF), static_cast<int32_t>((word >> 8) & 0xFF),
                static_cast<int32_t>((word >> 16) & 0xFF)}};
}

// The hue entry of a luminance in doubles, f entries per level.
int32_t HueByLuma(const Col& x, double f) {
    // 1.40625 is 360/256, so luminance 0..255 spans the hue circle. Example: a luminance of 128
    // picks entry 180.
    const double ld = 0.299 * x.c[0] + 0.587 * x.c[1] + 0.114 * x.c[2];
    return PositiveRemainder(TruncToInt32(ld * f), 360);
}

// The factor of one parameter byte of the YIQ balance.
int32_t BalanceFactor(int32_t word, int32_t byte) {
    // A byte of up to 100 is used as it is, in percent. Above 100 it rises seven times faster, so
    // 110 gives 170.
    const int32_t x = (word >> (8 * byte)) & 0xFF;
    return x > 100 ? (x - 100) * 7 + 100 : x;
}

// Calls f with the style as a compile-time constant.
template <typename F, int32_t... I>
void DispatchStyle(int32_t style, F&& f, std::integer_sequence<int32_t, I...>) {
    ((style == I ? f(std::integral_constant<int32_t, I>{}) : void()), ...);
}

}  // namespace

// Builds the tables of the style on the stage's first line.
void CFilterEngine::BuildColourStyleTables(int32_t style, const int32_t* p) {
    // Tables go into chain.styleTables rows t[0]..t[8], or into the hue, tint or colourise tables,
    // according to what the style's pixel loop reads.
    ColourChainState& chain = colourChain;
    int32_t(*t)[256] = chain.styleTables;
    // The four shared byte curves of the engine, given short names for the formulas below.
    const uint8_t* c0 = curveTable[kCurveSquare];
    const uint8_t* c1 = curveTable[kCurveInverseSquare];
    const uint8_t* c2 = curveTable[kCurveS];
    const uint8_t* c3 = curveTable[kCurveInverseS];
    int32_t s[4];
    int32_t c[4];
    for (int32_t k = 0; k < 4; ++k) {
        // Turns a percent parameter into a 256ths weight s, and its complement c. Example: 50
        // gives 128/128, and -25 gives s 64.
        s[k] = std::abs(p[k]) * 256 / 100;
        c[k] = 256 - s[k];
    }
    switch (style) {
        case 2: case 7: {
            // Style 7 uses the same tables with the first curve's parameter raised by 50.
            const int32_t g = style == 7 ? p[1] + 50 : p[1];
            for (int32_t i = 0; i < 256; ++i) {
                t[0][i] = ToneCurvePower(i, g);
                t[1][i] = ToneCurvePower(i, p[2]);
            }
            break;
        }
        case 4: Staircase(t[0], 4, [](int32_t f) { return ToneCurveS(f, 200); }); break;
        case 30: {
            // Example: p[0] 5 gives 4 steps; p[0] of 1 or less gives 7.
            const int32_t n = p[0] > 1 ? p[0] - 1 : 7;
            const int32_t strength = p[1];
            Staircase(t[0], n, [strength](int32_t f) { return ToneCurveS(f, strength); });
            break;
        }
        case 5:
            // The power curve is masked to a byte before it indexes the S curve.
            for (int32_t i = 0; i < 256; ++i) t[0][i] = ToneCurveS(ToneCurvePower(i, 100) & 255, 100);
            break;
        case 8: case 12:
            for (int32_t i = 0; i < 256; ++i) {
                // Parameters beyond 100 would take these indices outside a byte.
                const int32_t w = p[1] > 0 ? c1[i] : c0[i];
                // First blends the identity with the inverse-square or square curve by s[1]. The
                // next lines blend the result with S or inverse S by s[2], then pass it through
                // four alternating S curves.
                const int32_t x = Clamp255((i * c[1] + w * s[1]) >> 8);
                const int32_t d = p[2] > 0 ? c2[x] : c3[x];
                const int32_t y = Clamp255((x * c[2] + d * s[2]) >> 8);
                t[0][i] = c3[c2[c3[c2[y]]]];
                t[1][i] = (c3[i] + 3 * i) / 4;
                t[2][i] = i >= 32 ? i : 32;
                t[3][i] = 255 - i;
                t[4][i] = i;
                t[5][i] = i;
                t[6][i] = ToneCurveS(ToneCurvePower(i, 50) & 255, 50);
                t[7][i] = ToneCurvePower(i, -25);
                // Maps 0..255 onto 64..255; 255 gives 191 + 64 = 255.
                t[8][i] = ((192 * i) >> 8) + 64;
            }
            break;
        case 9:
            for (int32_t i = 0; i < 256; ++i) {
                t[0][i] = c2[c2[ToneCurvePower(i, p[0]) & 255]];
                t[1][i] = (3 * i + c3[i]) >> 2;
                t[2][i] = i >= 32 ? i : 32;
            }
            break;
        case 10:
            for (int32_t i = 0; i < 256; ++i) {
                const double u = i / 255.0;
                t[0][i] = TruncToInt32(255.0 * u * u);
                t[1][i] = ToneCurvePower(i, 50);
            }
            break;
        case 11:
            for (int32_t i = 0; i < 256; ++i) {
                t[0][i] = ToneCurveS(ToneCurvePower(i, 50) & 255, 50);
                t[1][i] = ToneCurvePower(i, -25);
                t[2][i] = ((192 * i) >> 8) + 64;
            }
            break;
        case 13:
            for (int32_t i = 0; i < 256; ++i) t[0][i] = ToneCurveS(i, 800);
            break;
        case 17:
            for (int32_t i = 0; i < 256; ++i) {
                const int32_t u = (c1[i] + 19 * i) * 5 / 100;
                t[0][i] = (c2[Clamp255(u)] + 9 * u) / 10;
            }
            break;
        case 19:
            for (int32_t i = 0; i < 256; ++i) {
                t[0][i] = ToneCurvePower(i, -50);
                t[1][i] = ToneCurveS(i, 50);
                t[2][i] = ToneCurveS(i, -50);
                t[3][i] = ToneBrightness(i, 20);
                t[4][i] = ToneContrast(i, 30);
            }
            break;
        case 20:
            for (int32_t i = 0; i < 256; ++i) {
                const int32_t u = ToneCurvePower(i, -50) & 255;
                t[0][i] = ToneContrast(u, 100);
                t[1][i] = ToneCurveS(u, 10);
                t[2][i] = ToneBrightness(u, -30);
                t[3][i] = ToneCurveS(ToneCurvePower(i, 50) & 255, -100);
            }
            break;
        case 21:
            for (int32_t i = 0; i < 256; ++i) {
                t[0][i] = ToneCurveS(i, 0);
                t[1][i] = ToneCurveS(i, 50);
                t[2][i] = ToneBrightness(ToneCurvePower(i, 100) & 255, -10);
                // Stretches 16..240 onto 0..255: 16 gives 0, 240 gives 255, and values outside are
                // clamped first.
                t[8][i] = (std::clamp(i, 16, 240) * 255 - 4080) / 224;
            }
            break;
        case 23: case 24: HueTable(chain.styleHues, p[0], 100); break;
        case 43:
            HueTable(chain.styleHues, p[0], std::clamp(p[1], 0, 100));
            // Example: p[2] 50 gives the parameter 0, and 0..100 spans -200..200.
            for (int32_t i = 0; i < 256; ++i) t[0][i] = ToneCurvePower(i, 4 * p[2] - 200);
            break;
        case 44: HueTable(chain.styleHues, 0, 100); break;
        case 27:
            for (int32_t i = 0; i < 256; ++i) {
                int32_t u = (3 * i + c3[i]) >> 2;
                // Five bends, curve 2 and curve 3 in turn, first and last curve 2.
                for (int32_t k = 0; k < 5; ++k) u = (u + (k % 2 == 0 ? c2 : c3)[u]) >> 1;
                // (u + c3[u]) >> 4 gives 32 levels, 0..31, which are spread back over 0..255 by ×
                // 255 / 31.
                t[0][i] = (((u + c3[u]) >> 4) * 255) / 31;
                t[1][i] = (i + c2[i]) >> 1;
            }
            break;
        case 29:
            for (int32_t i = 0; i < 256; ++i) t[0][i] = ToneCurveS(ToneCurvePower(i, p[0]) & 255, p[1]);
            break;
        case 31:
            for (int32_t i = 0; i < 256; ++i) {
                // The low six bits pass through a steep power ramp. i & 192 keeps the top two
                // bits, so the table repeats in four bands; 255 maps to (255 + 63 + 192) / 2 =
                // 255.
                const int32_t j = i & 63;
                int32_t v = j * j / 63;
                v = v * v / 63;
                const int32_t w = (v * v / 63) * (v * v / 63);
                const int32_t g = w / 63;
                t[0][i] = (i + g + (i & 192)) >> 1;
                t[1][i] = (i + c1[i]) >> 1;
            }
            break;
        case 32: {
            // 0 gives 4 steps, 1 or less gives 1, and any other value gives p[0] - 1.
            const int32_t n = p[0] == 0 ? 4 : p[0] <= 1 ? 1 : p[0] - 1;
            for (int32_t i = 0; i < 256; ++i) {
                t[0][i] = (((i * n) >> 8) * 256 + c2[c2[c2[(i * n) & 255]]]) / n;
            }
            break;
        }
        case 33:
            for (int32_t i = 0; i < 256; ++i) {
                t[0][i] = ToneCurvePower(i, p[1]);
                t[1][i] = ToneCurveS(i, p[2]);
            }
            break;
        case 34: case 36:
            for (int32_t i = 0; i < 256; ++i) {
                const int32_t a = c3[c2[c3[(i + c2[i]) >> 1]]];
                t[1][i] = c3[c2[c3[c2[a]]]];
                if (style == 34) {
                    t[0][i] = ToneCurveS(ToneCurvePower(i, p[1]) & 255, p[2]);
                    t[2][i] = c2[c1[i]];
                    t[3][i] = std::clamp((i + 3 * c3[i]) / 4, 48, 224);
                } else {
                    const int32_t wc = p[1] < 0 ? c0[i] : c1[i];
                    const int32_t w = (i * c[1] + wc * s[1]) >> 8;
                    // A negative p[2] blends toward mid grey by s[2]. A positive one blends toward
                    // a threshold of 0 or 255 at 128.
                    t[0][i] = (w * c[2] + (p[2] < 0 ? 128 : (w >> 7) * 255) * s[2]) >> 8;
                    const int32_t o = c2[c1[i]];
                    t[2][i] = (o * c[2] + (p[2] < 0 ? 160 : (o >> 7) * 255) * s[2]) >> 8;
                }
            }
            break;
        case 41: {
            // A zero parameter gives a black tint instead of a decoded colour specification.
            chain.styleTints[0] = p[0] != 0 ? DecodeColourSpec(p[0]) : 0;
            chain.styleTints[1] = p[1] != 0 ? DecodeColourSpec(p[1]) : 0;
            // When p[2] is at least 1, the table is lifted toward white by s[2], so its lowest
            // entry is 255 × s[2] / 256.
            const int32_t base = p[2] >= 1 ? 255 * s[2] : 0;
            for (int32_t i = 0; i < 256; ++i) t[0][i] = (base + i * c[2]) >> 8;
            break;
        }
        case 22:
            // Its own table: the chain's colourise step keeps the other.
            BuildColouriseTable(chain.styleTintTable, kStyle22Colours, kStyle22Mode);
            break;
        default:
            break;
    }
}

void CFilterEngine::ColourStyleStage() {
    int32_t* block = CurrentAdjustBlock();
    // Acts only while the chain runs and an output line and a block exist.
    if (!running || block == nullptr || outputLine == nullptr || lineLength <= 0) return;
    const uint32_t word = static_cast<uint32_t>(block[colourStyle]);
    const int32_t chosen = static_cast<int32_t>(word & kStyleMask);
    const int32_t* p = block + colourStyleParam1;
    ColourChainState& chain = colourChain;
    const uint8_t* c0 = curveTable[kCurveSquare];
    const uint8_t* c1 = curveTable[kCurveInverseSquare];
    const uint8_t* c2 = curveTable[kCurveS];
    const uint8_t* c3 = curveTable[kCurveInverseS];
    // The curve and tables are built once per stage. Later lines read what the first line left in
    // the chain state.
    if (firstLine) {
        if (word & (kEdgeTowardA1 | kEdgeTowardA2)) {
            for (int32_t i = 0; i < 256; ++i) {
                // Bit 31 takes the square curve twice over 0..224. Bit 30 alone takes the inverse
                // S curve twice over 16..240.
                chain.styleCurve[i] = (word & kEdgeTowardA1) ? c0[c0[i * 224 / 255]] : c3[c3[i * 224 / 255 + 16]];
            }
        }
        BuildColourStyleTables(chosen, p);
    }
    const bool keepLuma = (word & kKeepLuma) != 0;
    // Keeps the line as it was before the style, for the luminance restore at the end.
    if (keepLuma && scratchLine != nullptr) std::memcpy(scratchLine, outputLine, static_cast<size_t>(lineLength) * sizeof(DibPixel));

    int32_t s[4];
    int32_t c[4];
    // Recomputes the same s and c weights the table builder used.
    for (int32_t k = 0; k < 4; ++k) {
        s[k] = std::abs(p[k]) * 256 / 100;
        c[k] = 256 - s[k];
    }
    const int32_t(*t)[256] = chain.styleTables;
    // A null buffer makes every vector zero in the loop.
    Vec* vectors = reinterpret_cast<Vec*>(edgeVectors);
    const uint32_t* hues = chain.styleHues;
    const bool polaritySet = block[edgePolarity] != 0;
    // Makes a vector more saturated in the buffer.
    const auto saturateVector = [](Vec& v) {
        const Vec o = v;
        v.red = o.red + (2 * o.red - o.blue - o.green);
        v.green = o.green + (2 * o.green - o.blue - o.red);
        v.blue = o.blue + (2 * o.blue - o.green - o.red);
    };
    const bool blendEdge = (word & (kEdgeTowardA1 | kEdgeTowardA2)) != 0;
    const bool perChannel = (word & kEdgePerChannel) != 0;
    const int32_t* curveA = chain.styleCurve;

    // Edge add: the combined value (or each channel's own) added, or with
    // bit 30 or 31 a blend toward the curve by its size.
    const auto edgeAdd = [&](Col& x, const Vec& e) {
        if (blendEdge) {
            // Example: a combined value of -64 gives w 64, a quarter of the way toward the curve.
            const int32_t w = std::min(std::abs(e.combined), 256);
            for (int32_t& v : x.c) v = (v * (256 - w) + At(curveA, v) * w) >> 8;
        } else if (perChannel) {
            x.c[0] += e.red;
            x.c[1] += e.green;
            x.c[2] += e.blue;
        } else {
            AddAll(x, e.combined);
        }
    };

    // The style is fixed for the line: each style gets a loop of its own.
    const auto styleLoop = [&](auto tag) {
        // style is a constant, so each instance of the loop keeps only its own case of the switch
        // below.
        constexpr int32_t style = decltype(tag)::value;
        for (int32_t i = 0; i < lineLength; ++i) {
            DibPixel& pixel = outputLine[i];
            // Each pixel's own edge vector; ec is its combined value.
            const Vec e = vectors != nullptr ? vectors[i] : Vec{};
            const int32_t ec = e.combined;
            const Col old{{pixel.red, pixel.green, pixel.blue}};
            const int32_t lp = L(old);
            Col x = old;
            switch (style) {
                case 1:
                    edgeAdd(x, e);
                    break;
                case 2: case 7: {
                    // Style 7 scales the saturation weight by 192/256.
                    const int32_t b = style == 7 ? (c[3] * 192) >> 8 : c[3];
                    const int32_t n = std::max(p[0], 1);
                    Through(x, t[1]);
                    const int32_t v = Clamp255(Largest(x));
                    const int32_t top = At(t[0], v);
                    ScaleMax(x, top);
                    // Darker pixels get more saturation; at v 255 the weight is 0.
                    Sat(x, ((255 - v) * b * n) >> 8);
                    Normalise(x);
                    // Moves the colour back so its largest channel equals top again after
                    // Normalise.
                    AddAll(x, top - Largest(x));
                    ClampAll(x);
                    AddAll(x, ec);
                    break;
                }
                case 3: {
                    // 43350 is 170 × 255, so k runs from 169 for a grey pixel down to 0 for a full
                    // range of 255.
                    const int32_t k = (43350 - 170 * (Largest(old) - Smallest(old))) >> 8;
                    Col y = old;
                    Sat(y, k);
                    const int32_t d = lp - L(y);
                    // Mixes three parts saturated colour (with its luminance restored) and one
                    // part the original luminance.
                    for (int32_t j = 0; j < 3; ++j) x.c[j] = ((((y.c[j] + d) * 3 + lp) * 64) >> 8) + ec;
                    break;
                }
                case 4: {
                    const int32_t tone = t[0][c1[lp]];
                    Each(x, [&](int32_t v) { return static_cast<int32_t>(c0[Clamp255(Overlay(v, tone))]); });
                    Sat(x, 64);
                    AddAll(x, ec);
                    break;
                }
                case 5: {
                    Through(x, t[0]);
                    Sat(x, 64);
                    ClampAll(x);
                    AddAll(x, ((lp - L(x)) >> 1) + ec);
                    ClampAll(x);
                    const int32_t l2 = L(x);
                    // Three parts channel and one part luminance.
                    Each(x, [&](int32_t v) { return (l2 + 3 * v) >> 2; });
                    break;
                }
                case 6: {
                    int32_t order[3] = {0, 1, 2};
                    // order lists the channel indices from lowest to highest value.
                    std::sort(order, order + 3, [&](int32_t a, int32_t b) { return old.c[a] < old.c[b]; });
                    const int32_t lo = old.c[order[0]];
                    const int32_t mid = old.c[order[1]];
                    const int32_t hi = old.c[order[2]];
                    // q is where the middle channel sits between the lowest and highest, in
                    // 256ths.
                    const int32_t q = hi == lo ? 0 : ((mid - lo) * 256) / (hi - lo);
                    const int32_t u = c1[c1[c1[hi - lo]]];
                    const int32_t w = hi + lo;
                    // The weight u grows with the chroma. Below a sum of 255 the low channel is
                    // darkened toward 0; above it, it is pulled toward hi + lo - 255.
                    const int32_t newLo = w > 255 ? (lo * (256 - u) + (w - 255) * u) >> 8 : (lo * (256 - u)) >> 8;
                    const int32_t newHi = ((256 - u) * hi + (w > 255 ? 255 * u : w * u)) >> 8;
                    // The middle channel keeps its relative place between the new low and high.
                    const int32_t newMid = newLo + (((newHi - newLo) * q) >> 8);
                    x.c[order[0]] = newLo;
                    x.c[order[1]] = newMid;
                    x.c[order[2]] = newHi;
                    for (int32_t j = 0; j < 3; ++j) x.c[j] = ((x.c[j] * c[0] + old.c[j] * s[0]) >> 8) + ec;
                    break;
                }
                case 8: case 12: {
                    const int32_t m = Largest(old);
                    // t[3] is 255 - i, so brighter pixels get less saturation.
                    Sat(x, t[3][m]);
                    AddAll(x, m - Largest(x));
                    ClampAll(x);
                    Through(x, t[1]);
                    Col t1x = x;
                    Through(t1x, t[0]);
                    const int32_t d = At(t[2], L(t1x)) - L(x);
                    // Mixes 170/256 of the shifted channel with 86/256 of its t[0] value.
                    Each(x, [&](int32_t v) { return (((d + v) * 170) + t[0][Clamp255(v)] * 86) >> 8; });
                    // A p[0] below 1 greys by s[0]; otherwise the colour is saturated by s[0].
                    if (p[0] < 1) {
                        Grey(x, s[0]);
                    } else {
                        Sat(x, s[0]);
                    }
                    Normalise(x);
                    const int32_t q = L(x);
                    // Style 8 adds the edge here; style 12 adds it further on.
                    AddAll(x, At(t[4], q) - q + (style == 8 ? ec : 0));
                    ClampAll(x);
                    Through(x, t[5]);
                    if (style == 12) {
                        ScaleMax(x, t[6][Clamp255(Largest(x))]);
                        Through(x, t[7]);
                        const int32_t q1 = L(x);
                        AddAll(x, At(t[8], q1) + ec - q1);
                        const int32_t q2 = L(x);
                        // (7v + q2) × 32 >> 8 is (7v + q2) / 8.
                        Each(x, [&](int32_t v) { return Clamp255(((7 * v + q2) * 32) >> 8); });
                    }
                    Mix(x, old, s[3]);
                    break;
                }
                case 9: {
                    Through(x, t[1]);
                    Col t1x = x;
                    Through(t1x, t[0]);
                    AddAll(x, At(t[2], L(t1x)) - L(x));
                    Sat(x, 32);
                    ClampAll(x);
                    const int32_t m = Smallest(x);
                    const int32_t eb = x.c[2] - m;
                    const int32_t q = L(x);
                    // The blue excess eb pulls each channel toward the luminance by eb/255.
                    Each(x, [&](int32_t v) { return (q * eb + (255 - eb) * v) / 255; });
                    for (int32_t j = 0; j < 3; ++j) x.c[j] = ec + ((x.c[j] * c[3] + old.c[j] * s[3]) >> 8);
                    break;
                }
                case 10: {
                    // Squeezes luminance into about 32..224: lp 0 shifts by +32, and lp 255 ends
                    // near 224.
                    AddAll(x, (192 * lp) / 255 - lp + 32);
                    ClampAll(x);
                    Col t1x = x;
                    Through(t1x, t[0]);
                    const int32_t tone = L(t1x);
                    const Col xs = x;
                    for (int32_t j = 0; j < 3; ++j) {
                        const int32_t v = xs.c[j];
                        const int32_t o = 2 * v - xs.c[(j + 1) % 3] - xs.c[(j + 2) % 3];
                        x.c[j] = (Clamp255(v + 2 * tone - 255) + c1[Clamp255(v + ((o * 85) >> 8))]) >> 1;
                    }
                    const int32_t ly = L(x);
                    const int32_t l = std::clamp(ly, 32, 224);
                    // Stretches luminance 32..224 back onto 0..255: 32 gives 0, 224 gives 255.
                    AddAll(x, (l * 255 - 8160) / 192 - ly);
                    ClampAll(x);
                    Through(x, t[1]);
                    Sat(x, 85);
                    ClampAll(x);
                    const int32_t m = L(x);
                    // Scales contrast around the luminance to 192/256, then adds the edge.
                    Each(x, [&](int32_t v) { return ec + (((v - m) * 192) >> 8) + m; });
                    break;
                }
                case 11: {
                    ScaleMax(x, t[0][Largest(old)]);
                    Through(x, t[1]);
                    const int32_t q = L(x);
                    AddAll(x, At(t[2], q) + ec - q);
                    break;
                }
                case 13: {
                    Sat(x, 64);
                    ClampAll(x);
                    Through(x, t[0]);
                    const int32_t q = L(x);
                    Each(x, [&](int32_t v) { return (((v - q) * 224) >> 8) + ec + lp; });
                    break;
                }
                case 14: case 15: case 16: {
                    int32_t sorted[3] = {old.c[0], old.c[1], old.c[2]};
                    std::sort(sorted, sorted + 3);
                    // Style 14 takes the smallest channel, 15 the largest and 16 the middle one.
                    const int32_t pick = style == 14 ? sorted[0] : style == 15 ? sorted[2] : sorted[1];
                    Col en;
                    // Multiplies each channel's distance from the picked value by 8, then clamps.
                    for (int32_t j = 0; j < 3; ++j) en.c[j] = Clamp255(8 * old.c[j] - 7 * pick);
                    const int32_t d = lp - L(en);
                    for (int32_t j = 0; j < 3; ++j) x.c[j] = Clamp255(((old.c[j] + d + en.c[j]) >> 1) + ec);
                    Mix(x, old, s[0]);
                    break;
                }
                case 17: {
                    Through(x, t[0]);
                    const int32_t q = L(x);
                    Col a;
                    // Three parts channel and one part luminance, as in style 5.
                    for (int32_t j = 0; j < 3; ++j) a.c[j] = (75 * x.c[j] + 25 * q) / 100;
                    const int32_t ra = Clamp255(a.c[0]);
                    const int32_t ga = Clamp255(a.c[1]);
                    const int32_t ba = Clamp255(a.c[2]);
                    const int32_t u[3] = {(a.c[0] + c0[ra]) * 50 / 100, (c1[ga] + 3 * a.c[1]) * 25 / 100,
                                          (a.c[2] + c1[ba]) * 50 / 100};
                    int32_t k[3];
                    int32_t o[3];
                    for (int32_t j = 0; j < 3; ++j) {
                        // k is twice u's distance from the middle, in 0..255.
                        k[j] = u[j] > 127 ? 2 * u[j] - 255 : 255 - 2 * u[j];
                        o[j] = Overlay(a.c[j], u[j]);
                    }
                    const int32_t er = k[0] * o[0] + (256 - k[0]) * a.c[0];
                    // Sums above 32767 saturate red at 255.
                    const int32_t r1 = er > 32767 ? 255 : ((er >> 8) * 510) / 255;
                    const int32_t r = (30 * r1 + 70 * (er >> 8)) / 100;
                    const int32_t f = (o[1] * k[1] + (256 - k[1]) * a.c[1]) >> 8;
                    const int32_t g1 = f > 127 ? (14 * f - 3570) / 255 + 255 : 496 * f / 255;
                    const int32_t g = (30 * g1 + 70 * f) / 100;
                    const int32_t h = (o[2] * k[2] + (256 - k[2]) * a.c[2]) >> 8;
                    const int32_t b1 = h > 127 ? (408 * h - 104040) / 255 + 255 : 102 * h / 255;
                    const int32_t b = (30 * b1 + 70 * h) / 100;
                    x.c[0] = (70 * r + 30 * ((15 * r - 3825) / 255 + 255)) / 100 + ec;
                    x.c[1] = (70 * g + 30 * (((255 * g - 65025) / 255) + 255)) / 100 + ec;
                    x.c[2] = (70 * b + 7650) / 100 + ec;
                    break;
                }
                case 18:
                    x.c[0] = Clamp255(old.c[0] + ec);
                    x.c[1] = Clamp255(old.c[1] + ec);
                    // Blue becomes (blue + 3 × green) / 4, plus the edge.
                    x.c[2] = Clamp255((((old.c[2] + 3 * old.c[1]) * 64) >> 8) + ec);
                    Mix(x, old, s[0]);
                    break;
                case 19: {
                    for (int32_t j = 0; j < 3; ++j) x.c[j] = At(t[4], At(t[3], old.c[j]));
                    Sat(x, 48);
                    ClampAll(x);
                    x.c[0] = At(t[0], x.c[0]);
                    x.c[1] = At(t[1], x.c[1]);
                    x.c[2] = At(t[2], x.c[2]);
                    const int32_t f = ((lp - L(x)) * 192) >> 8;
                    for (int32_t j = 0; j < 3; ++j) x.c[j] = (((x.c[j] + f) * c[0] + old.c[j] * s[0]) >> 8) + ec;
                    break;
                }
                case 20: {
                    x.c[0] = At(t[3], At(t[0], old.c[0]));
                    x.c[1] = At(t[3], At(t[1], old.c[1]));
                    x.c[2] = At(t[3], At(t[2], old.c[2]));
                    const int32_t q = L(x);
                    const int32_t f = ((lp - q) * 192) >> 8;
                    Each(x, [&](int32_t v) { return static_cast<int32_t>(c2[Clamp255(q + (((v - q) * 170) >> 8))]); });
                    for (int32_t j = 0; j < 3; ++j) x.c[j] = ((((x.c[j] + f) * 170) + old.c[j] * 86) >> 8) + ec;
                    break;
                }
                case 21: {
                    x.c[0] = At(t[8], At(t[0], old.c[0]));
                    x.c[1] = At(t[8], At(t[1], old.c[1]));
                    x.c[2] = At(t[8], At(t[2], old.c[2]));
                    const int32_t q = L(x);
                    x.c[0] = q + (((x.c[0] - q) * 224) >> 8);
                    x.c[1] = q + (((x.c[1] - q) * 240) >> 8);
                    x.c[2] = q + (((x.c[2] - q) * 192) >> 8);
                    const int32_t f = ((lp - L(x)) * 192) >> 8;
                    for (int32_t j = 0; j < 3; ++j) x.c[j] = ((((x.c[j] + f) * 170) + old.c[j] * 86) >> 8) + ec;
                    break;
                }
                case 30:
                    if (p[2] != 0) {
                        Through(x, t[0]);
                    } else {
                        // With p[2] at 0 only the luminance goes through the curve. All three
                        // channels move by one offset, so their differences are kept.
                        AddAll(x, t[0][lp] - lp);
                    }
                    AddAll(x, ec);
                    break;
                case 23: case 24: {
                    const Col z = FromWord(hues[HueByLuma(old, 1.40625)]);
                    for (int32_t j = 0; j < 3; ++j) {
                        // Style 23 subtracts the hue colour. Style 24 divides by it as 255(v +
                        // 1)/(z + 1), which at z 255 gives v + 1.
                        x.c[j] = Clamp255(style == 23 ? old.c[j] - z.c[j] : (255 * old.c[j] + 255) / (z.c[j] + 1));
                    }
                    // Restores the original luminance.
                    AddAll(x, lp + ec - L(x));
                    break;
                }
                case 25: {
                    const int32_t p1 = p[0];
                    const int32_t p2 = p[1];
                    // Both words holding 100 in each low byte make every factor 100. Such pixels
                    // are left unwritten.
                    if ((p1 & 0xFFFFFF) == 0x646464 && (p2 & 0xFFFFFF) == 0x646464) continue;
                    const int32_t r = old.c[0];
                    const int32_t g = old.c[1];
                    const int32_t b = old.c[2];
                    // Converts to YIQ in hundredths, with y scaled by 100.
                    const int32_t y = (299 * r + 587 * g + 114 * b) / 10;
                    int32_t yi = (5960 * r - 2740 * g - 3220 * b) / 100;
                    int32_t yq = (2110 * r - 5220 * g + 3110 * b) / 100;
                    yi = yi * (yi > 0 ? BalanceFactor(p1, 0) : BalanceFactor(p2, 0)) / 100;
                    yq = yq * (yq > 0 ? BalanceFactor(p2, 1) : BalanceFactor(p1, 1)) / 100;
                    const int32_t r1 = (10000 * y + 6210 * yq + 9560 * yi) / 10000;
                    const int32_t g1 = (10000 * y - 2730 * yi - 6470 * yq) / 10000;
                    const int32_t b1 = (10000 * y + 17040 * yq - 11070 * yi) / 10000;
                    const int32_t y2 = (2990 * r1 + 5870 * g1 + 1140 * b1) / 10000;
                    int32_t cb = (5000 * b1 - 3316 * g1 - 1684 * r1) / 10000;
                    // Only cb is scaled, by byte 2; cr passes through unchanged.
                    cb = cb * (cb > 0 ? BalanceFactor(p1, 2) : BalanceFactor(p2, 2)) / 100;
                    const int32_t cr = (5000 * r1 - 4187 * g1 - 813 * b1) / 10000;
                    // Dividing by 100 here, and by 1000000 in the blue line, undoes the hundredths
                    // scaling.
                    x.c[0] = ((10000 * y2 + 14020 * cr) / 10000) / 100;
                    x.c[1] = ((10000 * y2 - 3441 * cb - 7139 * cr) / 10000) / 100;
                    x.c[2] = (10000 * y2 + 17718 * cb - 12 * cr) / 1000000;
                    break;
                }
                case 26: {
                    // a, in 256ths, moves from the combined value toward each channel's own edge
                    // value.
                    const int32_t a = TruncToInt32(p[0] * 256.0 / 100.0);
                    const int32_t own[3] = {e.red, e.green, e.blue};
                    for (int32_t j = 0; j < 3; ++j) x.c[j] = old.c[j] + (((256 - a) * ec + a * own[j]) >> 8);
                    Normalise(x);
                    break;
                }
                case 27: {
                    AddAll(x, t[0][lp] + ec - lp);
                    if (p[0] > 0) {
                        // A positive p[0] saturates by half of s[0]; a negative one greys by s[0].
                        Sat(x, s[0] >> 1);
                    } else if (p[0] < 0) {
                        Grey(x, s[0]);
                    }
                    Normalise(x);
                    Through(x, t[1]);
                    break;
                }
                case 28: {
                    const int32_t hi = Largest(old);
                    const int32_t lo = Smallest(old);
                    // Only a negative combined value counts, capped at 256, as the weight of the
                    // stretched colour.
                    const int32_t h = std::clamp(-ec, 0, 256);
                    for (int32_t j = 0; j < 3; ++j) {
                        const int32_t v = old.c[j];
                        // Stretches the channel so the pixel's lowest and highest channels become
                        // 0 and 255.
                        const int32_t full = v == hi && hi != lo ? 255 : v == lo ? 0 : (v - lo) * 255 / (hi - lo);
                        // Shifts the channel by s[0] toward a colour whose largest channel is 255.
                        const int32_t lifted = (c[0] * 255 + s[0] * (v - hi + 255)) >> 8;
                        x.c[j] = (h * full + (256 - h) * lifted) >> 8;
                    }
                    break;
                }
                case 29:
                    ScaleMax(x, t[0][Largest(old)]);
                    AddAll(x, ec);
                    break;
                case 31: {
                    // k runs from 256 to 768, scaling contrast around the luminance by one to
                    // three times.
                    const int32_t k = 2 * s[0] + 256;
                    const int32_t base = t[0][lp] + ec;
                    Each(x, [&](int32_t v) { return t[1][Clamp255(base + (((v - lp) * k) >> 8))]; });
                    break;
                }
                case 32: {
                    Col y = old;
                    Through(y, t[0]);
                    const int32_t q2 = L(y);
                    for (int32_t j = 0; j < 3; ++j) x.c[j] = ((old.c[j] + y.c[j] - q2 - lp) >> 1) + ec + q2;
                    break;
                }
                case 33: {
                    Through(x, t[0]);
                    const int32_t q = L(x);
                    // m0 is positive only for dark, nearly grey pixels.
                    const int32_t m0 = 128 - q - std::abs(x.c[1] - x.c[2]) - std::abs(x.c[2] - x.c[0]) -
                                       std::abs(x.c[0] - x.c[1]);
                    const int32_t h = std::max(m0, 0);
                    const int32_t d = 160 - h;
                    // shift runs from 0 to 8, since h is at most 128. It moves red down and blue
                    // up, and later pulls toward grey by shift/8.
                    const int32_t shift = h >> 4;
                    x.c[0] = std::max(x.c[0] - shift, 0);
                    x.c[2] = std::min(x.c[2] + shift, 255);
                    LiftAndSaturate(x);
                    if (p[0] < 0) {
                        Grey(x, s[0]);
                    } else if (p[0] > 0) {
                        Sat(x, s[0]);
                    }
                    ClampAll(x);
                    Each(x, [&](int32_t v) { return At(t[1], (v * d) / 160); });
                    const int32_t q3 = L(x);
                    const int32_t chroma = Largest(x) - Smallest(x);
                    // Limits the chroma to 192 when it reaches 193 or more.
                    if (chroma >= 193) Each(x, [&](int32_t v) { return q3 + ((v - q3) * 192) / chroma; });
                    edgeAdd(x, e);
                    ClampAll(x);
                    const int32_t l = L(x);
                    Each(x, [&](int32_t v) { return (l * shift + (8 - shift) * v) >> 3; });
                    Mix(x, old, s[3]);
                    break;
                }
                case 34: {
                    // Example: p[0] 25 gives 512 (twice the chroma), and p[0] -50 gives 128
                    // (half).
                    const int32_t g = ((p[0] >= 0 ? 4 * p[0] : p[0]) + 100) * 256 / 100;
                    const int32_t tone = t[0][lp];
                    Col first;
                    for (int32_t j = 0; j < 3; ++j) first.c[j] = Clamp255(tone + ((g * (old.c[j] - lp)) >> 8));
                    int32_t gain = 1024;
                    if (first.c[0] > first.c[1] && first.c[0] > first.c[2]) {
                        const int32_t ex = std::max(first.c[0] - first.c[1], first.c[0] - first.c[2]);
                        // A red-dominant pixel gets a gain of 256..1024, smallest when red leads
                        // by exactly 64. Other pixels keep 1024.
                        gain = std::min(std::abs(ex - 64), 64) * 768 / 64 + 256;
                    }
                    Col third = first;
                    const int32_t chroma = Largest(first) - Smallest(first);
                    if (chroma > 64) {
                        const int32_t q2 = L(first);
                        // Limits the chroma of the third colour to 64.
                        Each(third, [&](int32_t v) { return q2 + ((v - q2) * 64) / chroma; });
                    }
                    const int32_t q3 = L(third);
                    Col fourth = third;
                    AddAll(fourth, t[1][Clamp255(q3)] - q3);
                    edgeAdd(fourth, e);
                    ClampAll(fourth);
                    for (int32_t j = 0; j < 3; ++j) {
                        x.c[j] = Clamp255(((third.c[j] - q3) * gain >> 7) + t[2][fourth.c[j]]);
                    }
                    const int32_t q4 = L(x);
                    // Mixes one part first colour, two parts result and one part luminance.
                    for (int32_t j = 0; j < 3; ++j) x.c[j] = (first.c[j] + 2 * x.c[j] + q4) >> 2;
                    const int32_t l = L(x);
                    AddAll(x, t[3][Clamp255(l)] - l);
                    ClampAll(x);
                    Mix(x, old, s[3]);
                    break;
                }
                case 35: {
                    const int32_t h = std::max(128 - lp - std::abs(old.c[1] - old.c[2]) - std::abs(old.c[2] - old.c[0]) -
                                                   std::abs(old.c[0] - old.c[1]),
                                               0);
                    const int32_t d = 160 - h;
                    x.c[0] = Clamp255(old.c[0] + ec - h / 160);
                    x.c[1] = Clamp255(old.c[1] + ec - h / 160);
                    x.c[2] = Clamp255(old.c[2] + ec + h / 160);
                    LiftAndSaturate(x);
                    // d/160 dims dark, nearly grey pixels; h 0 leaves the pixel unchanged.
                    Each(x, [&](int32_t v) { return Clamp255(v) * d / 160; });
                    break;
                }
                case 36: {
                    // A negative p[0] greys by s[0] at the end, and a positive one adds chroma by
                    // s[0].
                    const int32_t a = p[0] < 0 ? c[0] : 256;
                    const int32_t b = p[0] > 0 ? s[0] : 0;
                    Through(x, t[0]);
                    const int32_t q = L(x);
                    const int32_t d = At(t[1], q) + ec - q;
                    Col z;
                    for (int32_t j = 0; j < 3; ++j) {
                        const int32_t y = Clamp255(x.c[j] + d);
                        // Parameters beyond 100 would index outside the table.
                        z.c[j] = Clamp255(At(t[2], (y * c[3] + x.c[j] * s[3]) >> 8) + (((x.c[j] - q) * b) >> 7));
                    }
                    const int32_t lz = L(z);
                    for (int32_t j = 0; j < 3; ++j) x.c[j] = (lz * (256 - a) + a * z.c[j]) >> 8;
                    break;
                }
                case 37: {
                    if (p[0] < 1) {
                        // A p[0] below 1 blends the combined value with each channel's edge value
                        // by s[0]. Otherwise the saturated vector is used.
                        x.c[0] = (s[0] * ec + c[0] * e.red) >> 8;
                        x.c[1] = (s[0] * ec + c[0] * e.green) >> 8;
                        x.c[2] = (s[0] * ec + c[0] * e.blue) >> 8;
                    } else {
                        x = Col{{e.red, e.green, e.blue}};
                        Sat(x, s[0]);
                    }
                    // With polarity set the value is negated and then clamped; without it, it is
                    // offset by 128.
                    Each(x, [&](int32_t v) { return Clamp255(polaritySet ? -v : v + 128); });
                    // Writes the luminance into the key byte and marks the pixel inside, as well
                    // as recolouring it.
                    pixel.key = static_cast<uint8_t>(L(x));
                    pixel.inside = 255;
                    break;
                }
                case 38:
                    if (p[0] < 0) {
                        // tone is white when p[1] is 0, and otherwise a curve of the luminance in
                        // 64..255.
                        const int32_t tone = p[1] == 0 ? 255 : ((c1[c1[lp]] * 192) >> 8) + 64;
                        const int32_t h = std::clamp(-ec, 0, 256);
                        Each(x, [&](int32_t v) {
                            const int32_t y = Clamp255(lp + ((s[0] * (v - lp)) >> 8));
                            return (tone * (256 - h) + h * y) >> 8;
                        });
                    } else if (vectors != nullptr) {
                        saturateVector(vectors[i]);
                        const Vec& v = vectors[i];
                        // The + 255 puts pixels with no edge near white.
                        x.c[0] = ((v.red * s[0] + ec * c[0]) >> 8) + 255;
                        x.c[1] = ((v.green * s[0] + ec * c[0]) >> 8) + 255;
                        x.c[2] = ((v.blue * s[0] + ec * c[0]) >> 8) + 255;
                    }
                    break;
                case 39:
                    if (vectors != nullptr) {
                        saturateVector(vectors[i]);
                        x = Col{{vectors[i].red + 255, vectors[i].green + 255, vectors[i].blue + 255}};
                    } else {
                        x = Col{{255, 255, 255}};
                    }
                    Normalise(x);
                    break;
                case 40: {
                    // The pixel's mask byte, read maskStep bytes apart; without a mask plane it is
                    // 0.
                    const int32_t m = maskLine != nullptr ? maskLine[static_cast<ptrdiff_t>(i) * maskStep] : 0;
                    // v runs from -255 to 255. Its sign picks the curve and its size the blend
                    // weight.
                    const int32_t v = 2 * c2[c2[m]] - 255;
                    const int32_t a = std::abs(v);
                    const uint8_t* curve = v >= 0 ? c1 : c0;
                    Each(x, [&](int32_t ch) {
                        // Maps each channel onto 32..223 before the curve.
                        const int32_t y = (ch * 191) / 255 + 32;
                        return (curve[curve[y]] * a + (256 - a) * y) >> 8;
                    });
                    const int32_t q = L(x);
                    // Moves the luminance onto 8 levels: (q >> 5) × 255 / 7.
                    AddAll(x, ((q >> 5) * 255) / 7 + ec - q);
                    break;
                }
                case 41: {
                    const int32_t w = std::min(std::abs(ec), 256);
                    // A negative combined value tints toward the first colour, any other toward
                    // the second, weighted by |ec| up to 256.
                    const Col tint = FromWord(chain.styleTints[ec < 0 ? 0 : 1]);
                    for (int32_t j = 0; j < 3; ++j) x.c[j] = (t[0][old.c[j]] * (256 - w) + w * tint.c[j]) >> 8;
                    break;
                }
                case 42:
                    // Shows the pixel's alpha as grey.
                    x.c[0] = x.c[1] = x.c[2] = pixel.alpha;
                    break;
                case 43: {
                    // A factor below -1 turns the index negative: taken round the circle.
                    const Col z = FromWord(hues[HueByLuma(old, (p[3] + 1) * 1.40625)]);
                    const int32_t d = lp - L(z);
                    for (int32_t j = 0; j < 3; ++j) x.c[j] = t[0][Clamp255(z.c[j] + d)];
                    break;
                }
                case 44: {
                    // Turns degrees into radians; 3600000 keeps the remainder's argument positive.
                    const double angle = PositiveRemainder(3600000 - p[0], 360) * 0.01745329251994;
                    // k has a floor of 0.005, which keeps the divisions below finite when p[1] is
                    // 0 or negative.
                    const double k = std::max(p[1] * 0.01, 0.005);
                    const double px = lineX + i * stepX;
                    const double py = lineY + i * stepY;
                    // Position relative to the selection centre, in halves of its size, divided by
                    // 4k.
                    const double u = (px - selection.halfWidth) * selection.invHalfWidth * 0.25 / k;
                    const double v = (py - selection.halfHeight) * selection.invHalfHeight * 0.25 / k;
                    const double turn = (u * std::cos(angle) - v * std::sin(angle)) + (v * std::cos(angle) + u * std::sin(angle));
                    // Picks the hue from luminance, p[2], the edge and the rotated position, kept
                    // within 0..359.
                    const int32_t index = PositiveRemainder(lp + p[2] + ec - TruncToInt32(-360.0 * turn) + 3600000, 360);
                    x = FromWord(hues[index]);
                    break;
                }
                default:
                    // Any unlisted style leaves the pixel unwritten.
                    continue;
            }
            // Every channel is clamped only here, once the style's steps are done.
            pixel.red = static_cast<uint8_t>(Clamp255(x.c[0]));
            pixel.green = static_cast<uint8_t>(Clamp255(x.c[1]));
            pixel.blue = static_cast<uint8_t>(Clamp255(x.c[2]));
        }
    };
    // Style 22 colourises with the table built on the first line, not with the pixel loop.
    if (chosen == 22) {
        ColouriseLine(chain.styleTintTable, kStyle22Mode, kStyle22Keep);
    } else if (chosen >= 1 && chosen <= kStyleLast) {
        // Any style number outside 1..44 leaves the line unchanged.
        DispatchStyle(chosen, styleLoop, std::make_integer_sequence<int32_t, kStyleLast + 1>{});
    }

    if (keepLuma && scratchLine != nullptr) {
        for (int32_t i = 0; i < lineLength; ++i) {
            DibPixel& q = outputLine[i];
            const DibPixel& before = scratchLine[i];
            // Example: a luminance of 100 before and 80 after adds 20 to each channel, clamped.
            const int32_t d = Luminance(before.red, before.green, before.blue) - Luminance(q.red, q.green, q.blue);
            q.red = static_cast<uint8_t>(Clamp255(q.red + d));
            q.green = static_cast<uint8_t>(Clamp255(q.green + d));
            q.blue = static_cast<uint8_t>(Clamp255(q.blue + d));
        }
    }
}
