/*
 * Compose operations that work out, pixel by pixel, a weight for mixing operand A into operand B
 * and write the result to call.d. The weight comes from B's colour, the engine's centre pixel, the
 * mask plane, the pixel's place in the selection or luminance differences. The ops read call.a and
 * call.b over call.length pixels and take their parameters from call.op, value and arg, often
 * split into low and high 16-bit halves. Position-based ops build one ComposePosition from the
 * engine per call and index it by i. Ops 88 and 97 keep a colour in call.state and recompute it
 * only when call.rebuild is set, so between rebuilds they reuse the stored colour.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/compose_call.h"
#include "engine/compose_codes.h"
#include "engine/compose_position.h"
#include "engine/filter_engine.h"
#include "imagelib/numeric.h"

// Compose operations that decide pixel by pixel how much of operand A
// replaces operand B: by B's colour, by the centre pixel, by the mask plane,
// by position or by luminance differences.

namespace {

// Scaling u and v by 0.85 before the fourth power keeps the weight rising past the selection's
// edge. At a side's midpoint u⁴+v⁴ is about 0.52, and at a corner it is about 1.04.
constexpr double kVignetteSqueeze = 0.85;
// The hue word of op 88: saturation 100, lightness 50, hue in the high half.
constexpr uint32_t kHueColourWord = 0x01686432u;

// The largest of the three channel differences, for example (10,200,50) against (30,190,50) gives
// 20.
int32_t LargestDistance(const DibPixel& p, const DibPixel& q) {
    return std::max({std::abs(p.red - q.red), std::abs(p.green - q.green), std::abs(p.blue - q.blue)});
}

// Channel order of B for ops 55 to 60: 0 red, 1 green, 2 blue.
struct ChannelOrder {
    int32_t largest, middle, smallest;  // channel numbers
    int32_t top, mid, low;              // their values
};

// Equal channels fall to whichever branch is tested first, so a grey pixel sorts as red largest
// and blue smallest. As an example, (10,200,50) gives green largest, blue middle and red smallest.
ChannelOrder SortedChannels(const DibPixel& p) {
    const int32_t r = p.red;
    const int32_t g = p.green;
    const int32_t b = p.blue;
    if (r < g && g < b) return {2, 1, 0, b, g, r};
    if (r < g) return b <= r ? ChannelOrder{1, 0, 2, g, r, b} : ChannelOrder{1, 2, 0, g, b, r};
    if (r < b) return {2, 0, 1, b, r, g};
    return g < b ? ChannelOrder{0, 2, 1, r, b, g} : ChannelOrder{0, 1, 2, r, g, b};
}

// The rounded-rectangle power of ops 84 and 162: trunc((hi - lo) x (u'^4 +
// v'^4) + lo) limited to 0..100, with u' and v' squeezed by 0.85.
int32_t RoundedWeight(const ComposePosition& pos, int32_t i, int32_t span, int32_t base) {
    const double u = pos.U(pos.X(i)) * kVignetteSqueeze;
    const double v = pos.V(pos.Y(i)) * kVignetteSqueeze;
    // The result runs from base at the centre to base plus about 0.52 x span at a side's midpoint.
    // For example, with base 0 and span 100 a corner gives 104, which is limited to 100.
    return ComposeTruncLimited(span * (u * u * u * u + v * v * v * v) + base, 0, 100);
}

// Writes a weight w (0..255) per channel: A mixed into B by it, the whole
// scaled by the amount (arg 0), or the weight as a grey line (arg nonzero).
template <typename Weights>
void WriteWeighted(const ComposeCall& call, Weights weights) {
    // Each w is 0..255 and counts for A: ComposeMix255 mixes A into B by it, and ComposeMix then
    // applies the amount against B.
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        int32_t w[3];  // red, green, blue
        weights(i, b, w);
        // The square vignette always takes the mixing path, because its arg only chooses between a
        // flat weight and the square shape.
        if (call.arg == 0 || call.op == kComposeSquareVignette) {
            ComposeSetColour(call.d[i], ComposeMix(call, ComposeMix255(a.red, b.red, w[0]), b.red),
                             ComposeMix(call, ComposeMix255(a.green, b.green, w[1]), b.green),
                             ComposeMix(call, ComposeMix255(a.blue, b.blue, w[2]), b.blue));
        } else {
            // The grey line is the mean of the three weights, so per-channel weights of 255, 0 and
            // 0 show as 85.
            const int32_t g = (w[0] + w[1] + w[2]) / 3;
            ComposeSetColour(call.d[i], g, g, g);
        }
    }
}

template <typename Weight>
void WriteWeightedGrey(const ComposeCall& call, Weight weight) {
    // Gives one weight to all three channels.
    WriteWeighted(call, [&](int32_t i, const DibPixel& b, int32_t* w) { w[0] = w[1] = w[2] = weight(i, b); });
}

}  // namespace

// Op 34: colours near the centre pixel take A, others keep B.
void ComposeColourRange(ComposeCall& call) {
    const CFilterEngine& engine = call.engine;
    // n runs 1..256, and only the low byte of |value| counts, so a value of 256 acts like 0 and
    // gives n = 1.
    const int32_t n = (ComposeAbs(call.value) & 255) + 1;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        int32_t w = 256;
        // Without a centre pixel, w stays 256 and the line is B unchanged, or black in the grey
        // view.
        if (engine.centreSet != 0) {
            const int32_t d = LargestDistance(engine.centrePixel, b);
            // t falls linearly from 256 at distance 0 to 0 at distance n. Squaring 256 - t twice
            // makes w = 256 x (1 - t/256)^4. For example, n = 65 and d = 32 give t = 129, s = 63
            // and w = 15, so the pixel is mostly A.
            const int32_t t = d > n ? 0 : ((n - d) * 256) / n;
            const int32_t s = ((256 - t) * (256 - t)) >> 8;
            w = (s * s) >> 8;
            // A negative value swaps the roles, so near colours keep B and far ones take A.
            if (call.value < 0) w = 256 - w;
        }
        if (call.arg == 0) {
            ComposeSetColour(call.d[i], (b.red * w + a.red * (256 - w)) >> 8, (b.green * w + a.green * (256 - w)) >> 8,
                             (b.blue * w + a.blue * (256 - w)) >> 8);
        } else {
            // The grey view shows A's share, so w = 0 gives 255.
            const int32_t g = ((256 - w) * 255) >> 8;
            ComposeSetColour(call.d[i], g, g, g);
        }
    }
}

// Ops 55..70 and 131: a weight mask from B's colour, or the square vignette.
void ComposeWeightMask(ComposeCall& call) {
    const uint8_t* c1 = call.engine.curveTable[kCurveInverseSquare];
    const uint8_t* c0 = call.engine.curveTable[kCurveSquare];
    // Ops 55..57: the channel that must be the largest; 58..60 the smallest.
    auto dominant = [&](int32_t channel) {
        WriteWeightedGrey(call, [&](int32_t, const DibPixel& b) {
            const ChannelOrder o = SortedChannels(b);
            return o.largest == channel ? c1[c1[o.top - o.mid]] : 0;
        });
    };
    // Yellow areas test for blue as the smallest channel, magenta for green and cyan for red. The
    // weight uses the gap between the middle and low values, so (250,240,20) for yellow looks up
    // c1[c1[220]].
    auto areas = [&](int32_t channel) {
        WriteWeightedGrey(call, [&](int32_t, const DibPixel& b) {
            const ChannelOrder o = SortedChannels(b);
            return o.smallest == channel ? c1[c1[o.mid - o.low]] : 0;
        });
    };
    auto perChannel = [&](auto weight) {
        WriteWeighted(call, [&](int32_t, const DibPixel& b, int32_t* w) {
            w[0] = weight(b.red);
            w[1] = weight(b.green);
            w[2] = weight(b.blue);
        });
    };
    switch (call.op) {
        case kComposeRedAreas: dominant(0); break;
        case kComposeGreenAreas: dominant(1); break;
        case kComposeBlueAreas: dominant(2); break;
        case kComposeYellowAreas: areas(2); break;
        case kComposeMagentaAreas: areas(1); break;
        case kComposeCyanAreas: areas(0); break;
        case kComposeChannelShadows: perChannel([](int32_t c) { return 255 - c; }); break;
        case kComposeChannelHighlights: perChannel([](int32_t c) { return c; }); break;
        // The midtone weight peaks at 254 for c = 128 and is 0 at both 0 and 255. The extremes
        // weight is its mirror.
        case kComposeChannelMidtones: perChannel([](int32_t c) { return 255 - std::abs(2 * c - 255); }); break;
        case kComposeChannelExtremes: perChannel([](int32_t c) { return std::abs(2 * c - 255); }); break;
        case kComposeGreyAreas:
            // 255 minus the spread between B's largest and smallest channel, so grey pixels weigh
            // 255.
            WriteWeightedGrey(call, [](int32_t, const DibPixel& b) { return 255 - (ComposeMax(b) - ComposeMin(b)); });
            break;
        case kComposeSaturatedAreas:
            WriteWeightedGrey(call, [](int32_t, const DibPixel& b) { return ComposeMax(b) - ComposeMin(b); });
            break;
        case kComposeDarkMax:
            WriteWeightedGrey(call, [](int32_t, const DibPixel& b) { return 255 - ComposeMax(b); });
            break;
        case kComposeBrightMax:
            WriteWeightedGrey(call, [](int32_t, const DibPixel& b) { return ComposeMax(b); });
            break;
        case kComposeShadowAreas:
            WriteWeightedGrey(call, [](int32_t, const DibPixel& b) { return 255 - ComposeLuma(b); });
            break;
        case kComposeHighlightAreas:
            WriteWeightedGrey(call, [](int32_t, const DibPixel& b) { return ComposeLuma(b); });
            break;
        case kComposeSquareVignette: {
            // With arg 0 the weight is 255 everywhere, so A is mixed into B by the amount alone.
            if (call.arg == 0) {
                WriteWeightedGrey(call, [](int32_t, const DibPixel&) { return 255; });
                break;
            }
            const ComposePosition pos(call.engine);
            WriteWeightedGrey(call, [&](int32_t i, const DibPixel&) {
                // The larger of |u| and |v| gives square contours: 0 at the centre and 1 on the
                // selection's border. A one-pixel side has U or V of 0 there.
                const double m = std::max(std::abs(pos.U(pos.X(i))), std::abs(pos.V(pos.Y(i))));
                return static_cast<int32_t>(c0[c0[ComposeTruncLimited(255.0 * m, 0, 255)]]);
            });
            break;
        }
        default: break;
    }
}

// Op 71: A over B by the mask plane, the result mixed with the input line
// by the amount.
void ComposeByMaskPlane(ComposeCall& call) {
    const CFilterEngine& engine = call.engine;
    // Without either line, nothing is written to d.
    if (engine.maskLine == nullptr || engine.inputLine == nullptr) return;
    const int32_t lo = ComposeLow16(call.arg);
    const int32_t hi = ComposeHigh16(call.arg);
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        const DibPixel in = engine.inputLine[i];
        const int32_t m = *ComposeMaskByte(engine, i);
        // With arg 0 the mask byte itself is the weight. Otherwise the weight is 255 where the
        // byte lies within lo..hi inclusive and 0 elsewhere.
        const int32_t w = call.arg == 0 ? m : (lo <= m && m <= hi ? 255 : 0);
        // The mix of A and B is then blended with the engine's input line, not with B, using
        // amount and inverse and a shift by 8.
        ComposeSetColour(call.d[i], (ComposeMix255(a.red, b.red, w) * call.amount + in.red * call.inverse) >> 8,
                         (ComposeMix255(a.green, b.green, w) * call.amount + in.green * call.inverse) >> 8,
                         (ComposeMix255(a.blue, b.blue, w) * call.amount + in.blue * call.inverse) >> 8);
    }
}

// Takes whichever of A and B has the wider spread between its largest and smallest channel, with
// ties going to A, and mixes it into B by the amount.
void ComposeMoreSaturated(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        const DibPixel p = ComposeMax(b) - ComposeMin(b) <= ComposeMax(a) - ComposeMin(a) ? a : b;
        ComposeSetColour(call.d[i], ComposeMix(call, p.red, b.red), ComposeMix(call, p.green, b.green),
                         ComposeMix(call, p.blue, b.blue));
    }
}

// Op 73: B stays near the centre point, A takes over outward.
void ComposeCentreRadialMix(ComposeCall& call) {
    const CFilterEngine& engine = call.engine;
    // Without a centre point, nothing is written.
    if (engine.centreSet == 0) return;
    const uint8_t* c1 = engine.curveTable[kCurveInverseSquare];
    const uint8_t* c2 = engine.curveTable[kCurveS];
    const ComposePosition pos(engine);
    // The low half is a percentage: 50 gives 128 x 4 = 512. The divisor is at least 1, so a low
    // half of 0 does not divide by zero.
    const int32_t q = std::max(((ComposeLow16(call.value) * 256) / 100) * 4, 1);
    // The high half, as a share of 256, is the least weight A gets, for example 25 gives 64.
    const int32_t f = (ComposeHigh16(call.value) * 256) / 100;
    // The mean of the half extents, for example 100 by 60 gives 79.
    const int32_t r = (pos.width + pos.height - 2) >> 1;
    auto offset = [r](int32_t p, int32_t centre2) {
        // The doubled distance from the doubled centre coordinate is scaled to ±256 over r: 40
        // with r = 79 gives 129. A selection whose r is below 1 counts every pixel as fully out.
        return r < 1 ? 256 : std::clamp(((2 * p - centre2) * 256) / r, -256, 256);
    };
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        const int32_t dx = offset(pos.X(i), engine.centreX2);
        const int32_t dy = offset(pos.Y(i), engine.centreY2);
        // With q = 512, offsets of 256 on both axes give 256, which is capped at 255 to stay
        // inside the curve table.
        const int32_t d = std::min((dx * dx + dy * dy) / q, 255);
        const int32_t t = c2[c1[d]];
        // w = f + t x (256 - f) / 256, so A's weight never drops below f.
        const int32_t w = ((t * (256 - f)) >> 8) + f;
        ComposeSetColour(call.d[i], (b.red * (256 - w) + a.red * w) >> 8, (b.green * (256 - w) + a.green * w) >> 8,
                         (b.blue * (256 - w) + a.blue * w) >> 8);
    }
}

// Op 83: a dead zone on the change that grows toward the edges.
void ComposeEdgeThreshold(ComposeCall& call) {
    const ComposePosition pos(call.engine);
    const int32_t lo = ComposeLow16(call.value);
    const int32_t span = ComposeHigh16(call.value) - lo;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        const double u = pos.U(pos.X(i));
        const double v = pos.V(pos.Y(i));
        // The threshold is lo at the centre and lo + span at a side's midpoint. It is not
        // squeezed, unlike RoundedWeight, and is limited to 0..255.
        const int32_t t = ComposeTruncLimited(span * (u * u * u * u + v * v * v * v) + lo, 0, 255);
        // ComposeDeadZone applied to B - A against the threshold decides how far each channel
        // moves from A toward B.
        ComposeSetColour(call.d[i], ComposeClamp(a.red + ComposeDeadZone(b.red - a.red, t)),
                         ComposeClamp(a.green + ComposeDeadZone(b.green - a.green, t)),
                         ComposeClamp(a.blue + ComposeDeadZone(b.blue - a.blue, t)));
    }
}

void ComposeRoundVignette(ComposeCall& call) {
    const ComposePosition pos(call.engine);
    const int32_t lo = ComposeLow16(call.value);
    const int32_t span = ComposeHigh16(call.value) - lo;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        // w is A's percentage. For example, with lo 0 and hi 100 the centre is pure B, a side's
        // midpoint gives 52 and the corners give pure A.
        const int32_t w = RoundedWeight(pos, i, span, lo);
        ComposeSetColour(call.d[i], (b.red * (100 - w) + a.red * w) / 100, (b.green * (100 - w) + a.green * w) / 100,
                         (b.blue * (100 - w) + a.blue * w) / 100);
    }
}

// Op 88: per-channel weights from a fully saturated hue of arg degrees.
void ComposeHueMix(ComposeCall& call) {
    // A negative arg writes nothing.
    if (call.arg < 0) return;
    if (call.rebuild) {
        const uint32_t word = (static_cast<uint32_t>(call.arg) << 16) + kHueColourWord;
        // The colour is recomputed only on rebuild, with arg placed in the word's high half.
        call.engine.ColourCodeToPixel(&call.state.colour, static_cast<int32_t>(word));
    }
    const DibPixel k = call.state.colour;
    // Each channel of the colour, scaled by value percent, is A's weight for that channel: 255 at
    // value 50 gives 127.
    const int32_t wr = (k.red * call.value) / 100;
    const int32_t wg = (k.green * call.value) / 100;
    const int32_t wb = (k.blue * call.value) / 100;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        ComposeSetColour(call.d[i], ComposeMix255(a.red, b.red, wr), ComposeMix255(a.green, b.green, wg),
                         ComposeMix255(a.blue, b.blue, wb));
    }
}

namespace {

// The dodge-burn transfer of op 90 for one channel, before the amount.
int32_t DodgeBurn(int32_t a, int32_t b) {
    // k depends on A only and is limited by ComposeClamp. For a of 128 and above it is a x 256 /
    // (511 - 2a), so 128 gives 128.
    const int32_t k = ComposeClamp(a < 128 ? ((3 * a - 255) * 256) / (2 * a + 1) : (a * 256) / (511 - 2 * a));
    // Small k scales B down (burn). The middle band scales it by (k + 223) / 255, which reaches B
    // unchanged at k = 32. Above that, B is lifted toward 255, for example k = 128 and b = 100
    // give 159.
    if (k < 17) return (b * (255 - k)) / 255;
    if (k < 33) return (b * (k + 223)) / 255;
    return 255 - ((255 - b) * (287 - k)) / 255;
}

// All of it as a table by A and B, built once: per pixel it would take
// three divisions by A-dependent numbers and branches on the picture.
const uint8_t* DodgeBurnTable() {
    // A function-local static is built once, on first use, and its 65,536 entries are indexed as a
    // x 256 + b.
    static const auto table = [] {
        std::array<uint8_t, 256 * 256> t{};
        for (int32_t a = 0; a < 256; ++a) {
            for (int32_t b = 0; b < 256; ++b) t[static_cast<size_t>(a * 256 + b)] = ComposeByte(DodgeBurn(a, b));
        }
        return t;
    }();
    return table.data();
}

}  // namespace

// Op 90: in a preview with a radius and a centre point, the pixels a colour
// pick would select are shown inverted inside a circle; otherwise a
// dodge-burn transfer of A onto B.
void ComposePickOrDodgeBurn(ComposeCall& call) {
    const CFilterEngine& engine = call.engine;
    const int32_t radius = ComposeHigh16(call.arg);
    // The preview path needs all three: not an apply run, a nonzero radius in arg's high half and
    // a centre point.
    if (engine.applyRun == 0 && radius != 0 && engine.centreSet != 0) {
        const ComposePosition pos(engine);
        const int32_t n = ComposeLow16(call.arg);
        // k maps offsets from the centre so that radius percent of the mean half size lands on 1.
        // For example, half sizes of 50 and a radius of 50 give k = 0.04, a circle of 25 pixels.
        const double k = (100.0 / radius) * (pos.invHw + pos.invHh) * 0.5;
        for (int32_t i = 0; i < call.length; ++i) {
            const DibPixel b = call.b[i];
            const double s = ComposeScaled(pos.X(i) - pos.cx, k);
            const double t = ComposeScaled(pos.Y(i) - pos.cy, k);
            if (s * s + t * t > 1.0) {
                // Outside the circle, B is copied as it stands. Inside it, pixels within tolerance
                // n of the centre pixel are inverted.
                call.d[i] = b;
            } else if (LargestDistance(engine.centrePixel, b) > n) {
                ComposeSetColour(call.d[i], b.red, b.green, b.blue);
            } else {
                ComposeSetColour(call.d[i], 255 - b.red, 255 - b.green, 255 - b.blue);
            }
        }
        return;
    }
    const uint8_t* table = DodgeBurnTable();
    // Each channel looks up the dodge-burn result by A and B, then mixes it into B by the amount.
    ComposePerChannel(call, [&](int32_t ac, int32_t bc) { return ComposeMix(call, table[ac * 256 + bc], bc); });
}

// Op 97: colours far from the key colour turn grey (value > 0), or colours
// near it turn to a brightened grey (value < 0).
void ComposeColourPop(ComposeCall& call) {
    // Only A and the key colour matter here, since B is never read.
    if (call.rebuild) call.engine.ColourCodeToPixel(&call.state.colour, call.arg);
    const DibPixel k = call.state.colour;
    const uint8_t* c1 = call.engine.curveTable[kCurveInverseSquare];
    // value squared sets the radius: with value 40, a squared distance of 400 gives w = 64, and a
    // distance of 40 or more gives the full 256.
    const int32_t q = std::max(call.value * call.value, 1);
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const int32_t dr = k.red - a.red;
        const int32_t dg = k.green - a.green;
        const int32_t db = k.blue - a.blue;
        int32_t w = std::min(((dr * dr + dg * dg + db * db) * 256) / q, 256);
        int32_t g = ComposeLuma(a);
        if (call.value < 0) {
            // For a negative value the weight flips, so near colours go grey, and the grey is
            // passed three times through c1.
            w = 256 - w;
            g = c1[c1[c1[g]]];
        }
        ComposeSetColour(call.d[i], (a.red * (256 - w) + g * w) >> 8, (a.green * (256 - w) + g * w) >> 8,
                         (a.blue * (256 - w) + g * w) >> 8);
    }
}

void ComposeLumaDifferenceMix(ComposeCall& call) {
    const uint8_t* c2 = call.engine.curveTable[kCurveS];
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        const int32_t la = ComposeLuma(a);
        const int32_t lb = ComposeLuma(b);
        // When A is not white, B's weight is the S curve at twice the luminance difference, capped
        // so the index stays at or below 254.
        if (la < 255) {
            const int32_t w = c2[2 * std::min(std::abs(lb - la), 127)];
            ComposeSetColour(call.d[i], (b.red * w + a.red * (256 - w)) >> 8, (b.green * w + a.green * (256 - w)) >> 8,
                             (b.blue * w + a.blue * (256 - w)) >> 8);
        } else {
            // A white A lifts each channel of B by g, capped at 255. g is up to 48 and larger for
            // dark B: lb = 0 turns a channel of 100 into 148.
            const int32_t g = ((255 - lb) * 48) / 255;
            ComposeSetColour(call.d[i], std::min<int32_t>(b.red, 255 - g) + g, std::min<int32_t>(b.green, 255 - g) + g,
                             std::min<int32_t>(b.blue, 255 - g) + g);
        }
    }
}

void ComposeCutNotBrighter(ComposeCall& call) {
    const DibPixel background = call.engine.backgroundPixel;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel b = call.b[i];
        // With value 0, B is kept only where its luminance is at least A's, and the background
        // colour is written elsewhere.
        call.d[i] = ComposeLuma(b) - ComposeLuma(call.a[i]) < call.value ? background : b;
    }
}

void ComposeLumaDrivenMix(ComposeCall& call) {
    const int32_t lo = ComposeLow16(call.value);
    const int32_t span = ComposeHigh16(call.value) - lo;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        // A's percentage runs from lo for a black A to hi for luminance 255. For example, lo 20
        // and hi 80 give 50 at luminance 128.
        const int32_t w = (ComposeLuma(a) * span) / 255 + lo;
        ComposeSetColour(call.d[i], (b.red * (100 - w) + a.red * w) / 100, (b.green * (100 - w) + a.green * w) / 100,
                         (b.blue * (100 - w) + a.blue * w) / 100);
    }
}

// Op 117: A above the level, B on it, white below it when the level is
// the slice's last.
void ComposeLevelSlice(ComposeCall& call) {
    const int32_t lo = ComposeLow16(call.value);
    const int32_t h = ComposeHigh16(call.value);
    const DibPixel white = call.engine.whitePixel;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        // B's largest channel is scaled into levels 0..lo-1, for example lo = 4 and a maximum of
        // 200 give level 3.
        const int32_t t = (ComposeMax(b) * lo) >> 8;
        if (t > h) {
            call.d[i] = a;
        } else if (t == h) {
            call.d[i] = b;
        } else if (h == lo - 1) {
            call.d[i] = white;
        }
    }
}

// Op 137: where A and B differ much, B wins.
void ComposeSurfaceMix(ComposeCall& call) {
    const CFilterEngine& engine = call.engine;
    // With a nonzero arg the mask plane is required, and nothing is written without it.
    if (call.arg != 0 && engine.maskLine == nullptr) return;
    const uint8_t* c4 = engine.curveTable[kCurvePower300];
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        // w is A's percentage: value itself with arg 0, or value scaled by the mask byte
        // otherwise.
        const int32_t w = call.arg == 0 ? call.value : (*ComposeMaskByte(engine, i) * call.value) / 255;
        auto channel = [&](int32_t ac, int32_t bc) {
            // B is mixed into A by curve c4 at the channel difference, capped at 255. The blend of
            // A and that result then uses w.
            const int32_t e = ComposeMix255(bc, ac, c4[std::min(std::abs(bc - ac), 255)]);
            return (ac * w + (100 - w) * e) / 100;
        };
        ComposeSetColour(call.d[i], channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue));
    }
}

// Op 162: A overlaid twice on B squeezed into 32..224, mixed into B by the
// amount or by a rounded vignette of it.
void ComposeContrastOverlay(ComposeCall& call) {
    const ComposePosition pos(call.engine);
    const uint8_t* ov = ComposeOverlayTable();
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        int32_t amount = call.amount;
        // With arg set, the amount follows a rounded vignette: value percent at the centre, rising
        // to 100 percent (256) near the corners.
        if (call.arg != 0) amount = (RoundedWeight(pos, i, 100 - call.value, call.value) * 256) / 100;
        const int32_t lb = ComposeLuma(b);
        auto channel = [&](int32_t bc, int32_t ac) {
            // B's luminance is compressed to three quarters and offset by 32, so a grey B lands in
            // 32..223: lb = 255 gives 223.
            int32_t c = ComposeClamp(bc + ((lb * 192) >> 8) - lb + 32);
            // The overlay table is indexed by the base times 256 plus A, and it is applied twice
            // with A as the top layer each time.
            c = ov[ov[c * 256 + ac] * 256 + ac];
            return (bc * (256 - amount) + c * amount) >> 8;
        };
        ComposeSetColour(call.d[i], channel(b.red, a.red), channel(b.green, a.green), channel(b.blue, a.blue));
    }
}
