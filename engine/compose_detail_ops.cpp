/*
 * Per-line compose operations, each walking call.length pixels of A and B and writing D, mostly
 * through ComposeSetColour. Some also read the engine's input line, window lines, source image or
 * S curve table. SignedHalves turns a packed value into two signed percentages in 1/256.
 * WriteRescaled brings channel triples that leave 0..255 back into range. ComposeOverlayTable
 * builds a 256×256 overlay lookup on its first call and reuses it. Colouring operations build
 * their colour or gradient into call.state only when call.rebuild is set, and lines without it
 * reuse what was stored.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "engine/compose_call.h"
#include "engine/compose_codes.h"
#include "engine/compose_position.h"
#include "engine/filter_engine.h"
#include "imagelib/numeric.h"

// Compose operations that combine A (usually a smoothed line) and B (the
// unfiltered line) through their difference or luminance, and those that
// colour a line: duotones, gradient maps, vignettes toward a colour.

namespace {

// The signed halves of value and their factors in 1/256.
struct SignedHalves {
    // s1 and s2 are the low and high 16 bits read as signed; k1 and k2 are those percentages in
    // 1/256, truncated toward zero, e.g. 50 gives 128, -50 gives -128 and -33 gives -84.
    int32_t s1, s2, k1, k2;
    explicit SignedHalves(int32_t value)
        : s1(static_cast<int16_t>(ComposeLow16(value))),
          s2(static_cast<int16_t>(ComposeHigh16(value))),
          k1((s1 * 256) / 100),
          k2((s2 * 256) / 100) {}
};

// Takes three computed ints rather than a pixel, for channels such as b.red + e that may have left
// 0..255.
int32_t LumaOf(int32_t red, int32_t green, int32_t blue) { return Luminance(red, green, blue); }

// Brings three channel values back into 0..255 together, keeping their
// spacing, when any of them lies outside.
void WriteRescaled(DibPixel& d, int32_t red, int32_t green, int32_t blue) {
    const int32_t hi = std::max({red, green, blue});
    const int32_t lo = std::min({red, green, blue});
    if (lo < 0 || hi > 255) {
        // Widening the span to include 0..255 keeps the in-range end fixed: (10, 100, 300) maps
        // with n = 0 and m = 300 to (8, 85, 255), and (-20, 100, 300) to (0, 95, 255).
        const int32_t m = std::max(hi, 255);
        const int32_t n = std::min(lo, 0);
        red = ((red - n) * 255) / (m - n);
        green = ((green - n) * 255) / (m - n);
        blue = ((blue - n) * 255) / (m - n);
    }
    ComposeSetColour(d, red, green, blue);
}

// 0..255 as it stands, 511 - c above, -1 - c below.
int32_t FoldChannel(int32_t c) { return (c & 0x100) != 0 ? (~c & 0xFF) : (c & 0xFF); }

}  // namespace

const uint8_t* ComposeOverlayTable() {
    // A function-local static, so the 64 KiB table is filled once however many operations ask for
    // it; the row is ComposeOverlay's first argument and the column its second.
    static const auto table = [] {
        std::array<uint8_t, 256 * 256> t{};
        for (int32_t c = 0; c < 256; ++c) {
            for (int32_t v = 0; v < 256; ++v) t[static_cast<size_t>(c * 256 + v)] = ComposeByte(ComposeOverlay(c, v));
        }
        return t;
    }();
    return table.data();
}

void ComposeDetailTransfer(ComposeCall& call) {
    const SignedHalves h(call.value);
    // An arg below 1 turns off both the dead zone (t = 0) and the limit (99999 is beyond any
    // luminance difference).
    const int32_t t = call.arg < 1 ? 0 : ComposeLow16(call.arg);
    const int32_t lim = call.arg < 1 ? 99999 : ComposeHigh16(call.arg);
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        const int32_t lb = ComposeLuma(b);
        const int32_t la = ComposeLuma(a);
        int32_t y;
        // For k1 ≤ 0 the luminance is pulled from B toward A with no dead zone or limit: k1 =
        // -128, lb = 200, la = 100 gives (128·200 + 128·100) >> 8 = 150, and k1 = -256 gives la.
        if (h.k1 < 1) {
            y = ((h.k1 + 256) * lb - la * h.k1) >> 8;
        } else {
            // For a positive k1, B's luminance is pushed away from A's by the dead-zoned
            // difference, limited to ±lim: k1 = 128 with a dead-zoned difference of 40 adds 20.
            y = lb + std::clamp((h.k1 * ComposeDeadZone(lb - la, t)) >> 8, -lim, lim);
        }
        auto channel = [&](int32_t bc, int32_t ac) {
            const int32_t cb = bc - lb;
            const int32_t ca = ac - la;
            // Chroma, each channel's offset from its own luminance, follows the same two-way rule
            // with k2; only the final sum y + c is clamped.
            const int32_t c = h.k2 < 1 ? ((h.k2 + 256) * cb - ca * h.k2) >> 8 : (((cb - ca) * h.k2) >> 8) + cb;
            return ComposeClamp(y + c);
        };
        ComposeSetColour(call.d[i], channel(b.red, a.red), channel(b.green, a.green), channel(b.blue, a.blue));
    }
}

void ComposeLumaChromaMix(ComposeCall& call) {
    const SignedHalves h(call.value);
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        const int32_t lb = ComposeLuma(b);
        const int32_t la = ComposeLuma(a);
        // k1 = 0 keeps B's luminance and 256 takes A's; lb = 200, la = 100, k1 = 64 gives (200·192
        // + 100·64) >> 8 = 175. Percentages outside 0..100 extrapolate.
        const int32_t y = (lb * (256 - h.k1) + la * h.k1) >> 8;
        auto channel = [&](int32_t bc, int32_t ac) {
            // Chroma offsets mix the same way by k2, then ride on the mixed luminance y.
            return ComposeClamp((((bc - lb) * (256 - h.k2) + (ac - la) * h.k2) >> 8) + y);
        };
        ComposeSetColour(call.d[i], channel(b.red, a.red), channel(b.green, a.green), channel(b.blue, a.blue));
    }
}

void ComposeLimitedChange(ComposeCall& call) {
    // A may fall at most down below B and rise at most up above it: bc = 100, down = 10, up = 20
    // turns ac = 150 into 120 and ac = 50 into 90.
    const int32_t down = ComposeLow16(call.value);
    const int32_t up = ComposeHigh16(call.value);
    ComposePerChannel(call,
                      [&](int32_t ac, int32_t bc) { return ComposeClamp(std::min(std::max(ac, bc - down), bc + up)); });
}

// Op 77: B's colour at A's luminance.
void ComposeColourAtLuma(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel b = call.b[i];
        const int32_t la = ComposeLuma(call.a[i]);
        auto cube = [&](int32_t bc) {
            // s is B's channel screened with A's luminance; bc = 128, la = 128 gives 255 -
            // 16129/255 = 192.
            const int32_t s = 255 - ((255 - bc) * (255 - la)) / 255;
            // 255·(s/255)³ in integers; s = 192 gives 7077888/65025 = 108. At most 255³, so it
            // fits in 32 bits.
            return (s * s * s) / 65025;
        };
        const int32_t r = cube(b.red);
        const int32_t g = cube(b.green);
        const int32_t bl = cube(b.blue);
        // The same shift on every channel moves the cubed colour's luminance to A's; WriteRescaled
        // may then compress the triple to keep it in range.
        const int32_t shift = la - LumaOf(r, g, bl);
        WriteRescaled(call.d[i], r + shift, g + shift, bl + shift);
    }
}

// Ops 79..82: unsharp transfers of the difference between A and B, per
// channel (79 limited, 80 folded, 81 with a tagged threshold) or on the
// luminance (82, tagged threshold).
void ComposeUnsharp(ComposeCall& call) {
    const SignedHalves h(call.value);
    const int32_t amt = (ComposeAbs(h.s1) * 256) / 100;
    // t2 is the threshold for untagged pixels. t3 is the tagged pixels' threshold for ops 81 and
    // 82, and the cap on the change for ops 79 and 80.
    const int32_t t2 = ComposeByteOf(call.value, 2);
    const int32_t t3 = ComposeByteOf(call.value, 3);
    const bool tagged = call.op == kComposeUnsharpTagged || call.op == kComposeUnsharpLuma;
    const DibPixel* in = call.engine.inputLine;
    // The tagged ops read a tag from the engine's input line; without one, D is left as it was.
    if (tagged && in == nullptr) return;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        // A pixel is tagged when the input line's red is odd.
        const int32_t t = tagged && (in[i].red & 1) != 0 ? t3 : t2;
        if (call.op == kComposeUnsharpLuma) {
            const int32_t lb = ComposeLuma(b);
            const int32_t la = ComposeLuma(a);
            // With amt = 384, a dead-zoned difference of 20 gives e = 30, added to all three
            // channels of B alike.
            const int32_t e = (amt * ComposeDeadZone(h.s1 >= 0 ? lb - la : la - lb, t)) >> 8;
            ComposeSetColour(call.d[i], ComposeClamp(b.red + e), ComposeClamp(b.green + e), ComposeClamp(b.blue + e));
            continue;
        }
        auto channel = [&](int32_t bc, int32_t ac) {
            // A non-negative s1 pushes B away from A; a negative one pulls it toward A.
            const int32_t d = h.s1 >= 0 ? bc - ac : ac - bc;
            int32_t e = (ComposeDeadZone(d, t) * amt) >> 8;
            if (tagged) return ComposeClamp(bc + e);
            // Only the untagged ops cap the change; op 80 then folds an overflow rather than
            // clamping it, so bc + e = 270 gives 241.
            e = std::clamp(e, -t3, t3);
            return call.op == kComposeUnsharpFold ? FoldChannel(bc + e) : ComposeClamp(bc + e);
        };
        ComposeSetColour(call.d[i], channel(b.red, a.red), channel(b.green, a.green), channel(b.blue, a.blue));
    }
}

// Ops 85, 86 and 87: B takes A's luminance, then its tones are reshaped.
void ComposeToneTransfer(ComposeCall& call) {
    const uint8_t* c2 = call.engine.curveTable[kCurveS];
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel b = call.b[i];
        // B's luminance moves toward A's by amount/256; channels may leave 0..255 until they are
        // clamped in channel.
        const int32_t e = ((ComposeLuma(call.a[i]) - ComposeLuma(b)) * call.amount) >> 8;
        const int32_t r = b.red + e;
        const int32_t g = b.green + e;
        const int32_t bl = b.blue + e;
        const int32_t l1 = LumaOf(r, g, bl);
        int32_t y;
        if (call.op == kComposeToneTransferSoft) {
            // y shifts the luminance to 7/8 of itself plus 16: l1 = 200 gives 191, so y = -9. The
            // squeeze branch targets 3/4 plus 32 (200 → 182), and the last branch the midpoint
            // with 128 (200 → 164).
            y = ((l1 * 224 + 4096) >> 8) - l1;
        } else if (call.op == kComposeToneTransferSqueeze) {
            y = ((l1 * 192 + 8192) >> 8) - l1;
        } else {
            y = (((l1 + 128) * 128) >> 8) - l1;
        }
        auto channel = [&](int32_t c1) {
            const int32_t c = ComposeClamp(c1 + y);
            // The soft op averages the S curve with identity, the squeeze op applies it once, and
            // the remaining op applies it twice.
            if (call.op == kComposeToneTransferSoft) return (c2[c] + c) >> 1;
            if (call.op == kComposeToneTransferSqueeze) return static_cast<int32_t>(c2[c]);
            return static_cast<int32_t>(c2[c2[c]]);
        };
        ComposeSetColour(call.d[i], channel(r), channel(g), channel(bl));
    }
}

// Op 98: whichever of A and B lies nearer to the input in luminance.
void ComposeClosestLuma(ComposeCall& call) {
    const DibPixel* in = call.engine.inputLine;
    if (in == nullptr) return;
    // Unnormalised weighted sums; the comparisons below need only their order, so no division is
    // needed.
    auto sum = [](const DibPixel& p) { return kLumaRed * p.red + kLumaGreen * p.green + kLumaBlue * p.blue; };
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        const int32_t si = sum(in[i]);
        const bool aLower = sum(a) <= sum(b);
        const DibPixel& higher = aLower ? b : a;
        const DibPixel& lower = aLower ? a : b;
        // Compares distances to the input from above and below; if the input lies outside both,
        // one distance turns negative and the nearer end still wins. An exact tie takes the lower.
        call.d[i] = (sum(higher) - si) < (si - sum(lower)) ? higher : lower;
    }
}

// Op 99: per channel, whichever of A and B lies nearer to the input; the
// smaller on a tie.
void ComposeClosestChannel(ComposeCall& call) {
    const DibPixel* in = call.engine.inputLine;
    if (in == nullptr) return;
    auto channel = [](int32_t ac, int32_t bc, int32_t ic) {
        const int32_t da = std::abs(ac - ic);
        const int32_t db = std::abs(bc - ic);
        // a = 100, b = 120, input 110 is a tie and gives 100.
        if (da == db) return std::min(ac, bc);
        return da < db ? ac : bc;
    };
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        const DibPixel p = in[i];
        ComposeSetColour(call.d[i], channel(a.red, b.red, p.red), channel(a.green, b.green, p.green),
                         channel(a.blue, b.blue, p.blue));
    }
}

// Op 114: a relief from the input line's pixels two to either side and the
// window lines two before and after, added where A is dark.
void ComposeWindowRelief(ComposeCall& call) {
    const CFilterEngine& engine = call.engine;
    // Without the window, or if any of the three lines is null, D is not written.
    if (!ComposeHasWindow(engine)) return;
    const DibPixel* line = engine.window[kWindowCentre];
    const DibPixel* before = engine.window[kWindowCentre - 2];
    const DibPixel* after = engine.window[kWindowCentre + 2];
    if (line == nullptr || before == nullptr || after == nullptr) return;
    const uint8_t* c2 = engine.curveTable[kCurveS];
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        // The vertical difference (two lines below minus two above) plus the horizontal one (two
        // pixels right minus two left), held to ±64.
        const int32_t d = std::clamp(
            ComposeLuma(after[i]) + ComposeLuma(line[i + 2]) - ComposeLuma(line[i - 2]) - ComposeLuma(before[i]), -64,
            64);
        // The weight rises as A darkens, shaped by three passes through the S curve, then scaled
        // by amount.
        const int32_t w = (c2[c2[c2[255 - ComposeLuma(a)]]] * call.amount) >> 8;
        // w = 0 gives B and w = 255 gives A's channel plus the relief, clamped.
        auto channel = [&](int32_t bc, int32_t ac) { return (bc * (255 - w) + ComposeClamp(ac + d) * w) / 255; };
        ComposeSetColour(call.d[i], channel(b.red, a.red), channel(b.green, a.green), channel(b.blue, a.blue));
    }
}

void ComposeLumaRelief(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        int32_t d = ComposeLuma(call.b[i]) - ComposeLuma(call.a[i]);
        // Only where B is brighter than A, and only by more than arg: lb - la = 30, arg = 10,
        // amount = 256 gives 148. Darker or within arg gives 128.
        d = d < 0 ? 0 : std::max(d - call.arg, 0);
        const int32_t g = ComposeClamp(((d * call.amount) >> 8) + 128);
        ComposeSetColour(call.d[i], g, g, g);
    }
}

// Op 126: extended difference of Gaussians, B the narrow and A the wide
// blur, weighted by the source line, which is left in the saved line.
void ComposeDifferenceOfGaussians(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    // Refills the saved line from the source image's current line each call, overwriting anything
    // an earlier triple put there.
    engine.ReadLineFrom(&engine.sourceImage, engine.savedLine);
    const DibPixel* source = engine.savedLine;
    // p, eps and phi are the value's low half and arg's halves read as hundredths.
    const double p = ComposeLow16(call.value) * 0.01;
    const double eps = ComposeLow16(call.arg) * 0.01;
    const double phi = ComposeHigh16(call.arg) * 0.01;
    auto level = [&](double x) {
        // At or above eps the level is 255. Below it the tanh is negative and the level falls
        // toward 0: eps = 0.5, phi = 10, x = 0.4 gives 255·(1 - 0.7616), truncated to 60.
        const double f = x < eps ? 1.0 + std::tanh((x - eps) * phi) : 1.0;
        return ComposeTruncLimited(255.0 * f, 0, 255);
    };
    // A zero high half of value works per channel; any other value works on one weighted sum and
    // writes grey.
    if (ComposeHigh16(call.value) == 0) {
        for (int32_t i = 0; i < call.length; ++i) {
            const DibPixel a = call.a[i];
            const DibPixel b = call.b[i];
            const DibPixel s = source[i];
            auto channel = [&](int32_t sc, int32_t bc, int32_t ac) {
                // B sharpened against A by p, both in 0..1, scaled by the source channel's
                // brightness.
                return level((sc / 255.0) * (bc * (p + 1.0) / 255.0 - ac * p / 255.0));
            };
            ComposeSetColour(call.d[i], channel(s.red, b.red, a.red), channel(s.green, b.green, a.green),
                             channel(s.blue, b.blue, a.blue));
        }
        return;
    }
    auto sum = [](const DibPixel& q) {
        return (kLumaRed * q.red + kLumaGreen * q.green + kLumaBlue * q.blue) / 255000.0;
    };
    for (int32_t i = 0; i < call.length; ++i) {
        const int32_t g = level((sum(call.b[i]) * (p + 1.0) - sum(call.a[i]) * p) * sum(source[i]));
        ComposeSetColour(call.d[i], g, g, g);
    }
}

void ComposeDifferenceRelief(ComposeCall& call) {
    // arg 0 works per channel, anything else on luminance; both centre on 128, e.g. amount 256 and
    // bc - ac = -40 gives 88.
    if (call.arg == 0) {
        ComposePerChannel(call,
                          [&](int32_t ac, int32_t bc) { return ComposeClamp((((bc - ac) * call.amount) >> 8) + 128); });
        return;
    }
    for (int32_t i = 0; i < call.length; ++i) {
        const int32_t g = ComposeClamp((((ComposeLuma(call.b[i]) - ComposeLuma(call.a[i])) * call.amount) >> 8) + 128);
        ComposeSetColour(call.d[i], g, g, g);
    }
}

void ComposeSaturatingSum(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        DibPixel& d = call.d[i];
        ComposeSetColour(d, ComposeClamp(a.red + b.red), ComposeClamp(a.green + b.green),
                         ComposeClamp(a.blue + b.blue));
        // Alpha is summed and clamped as well, unlike most operations here.
        d.alpha = ComposeByte(ComposeClamp(a.alpha + b.alpha));
    }
}

void ComposeColourise(ComposeCall& call) {
    // The colour is decoded from arg only on rebuild calls, and later calls use the copy in
    // call.state.
    if (call.rebuild) call.engine.ColourCodeToPixel(&call.state.colour, call.arg);
    const DibPixel k = call.state.colour;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        // A's offset from mid-grey moves the colour: k.red = 200 with luminance 100 gives 172
        // before the mix with A.
        const int32_t shift = ComposeLuma(a) - 128;
        ComposeSetColour(call.d[i], ComposeMix(call, ComposeClamp(k.red + shift), a.red),
                         ComposeMix(call, ComposeClamp(k.green + shift), a.green),
                         ComposeMix(call, ComposeClamp(k.blue + shift), a.blue));
    }
}

// Ops 108 and 109: toward a colour outside the central circle, by overlay
// (108) or by a plain mix (109).
void ComposeVignetteToColour(ComposeCall& call) {
    if (call.rebuild) call.engine.ColourCodeToPixel(&call.state.colour, call.arg);
    const DibPixel k = call.state.colour;
    const ComposePosition pos(call.engine);
    const uint8_t* ov = ComposeOverlayTable();
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const double u = pos.U(pos.X(i));
        const double v = pos.V(pos.Y(i));
        // The weight is 0 within radius 0.5 and reaches 256 at 1.5, then scaled by amount; a
        // radius of 0.75 with amount 256 gives 64.
        const int32_t w = (ComposeTruncLimited(256.0 * (std::sqrt(u * u + v * v) - 0.5), 0, 256) * call.amount) >> 8;
        DibPixel& d = call.d[i];
        // Op 109 mixes A toward the colour directly.
        if (call.op == kComposeVignetteColour) {
            ComposeSetColour(d, (a.red * (256 - w) + k.red * w) >> 8, (a.green * (256 - w) + k.green * w) >> 8,
                             (a.blue * (256 - w) + k.blue * w) >> 8);
            continue;
        }
        d = a;
        if (w == 0) continue;   // both passes would give A back
        // Two passes; a pass's result stays a byte, as it would in D.
        auto twice = [&](int32_t c, int32_t kc) {
            // Stored as a byte so the second pass indexes a valid row of the overlay table.
            c = ComposeByte((c * (256 - w) + ov[c * 256 + kc] * w) >> 8);
            return (c * (256 - w) + ov[c * 256 + kc] * w) >> 8;
        };
        ComposeSetColour(d, twice(a.red, k.red), twice(a.green, k.green), twice(a.blue, k.blue));
    }
}

void ComposeMultiplyLuma(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        // B's luminance as a factor, scaled by arg percent and capped at 255: luminance 128 with
        // arg 150 gives 192, and a.red = 200 becomes 150.
        const int32_t g = std::min((ComposeLuma(call.b[i]) * call.arg) / 100, 255);
        ComposeSetColour(call.d[i], ComposeMix(call, (a.red * g) / 255, a.red),
                         ComposeMix(call, (a.green * g) / 255, a.green), ComposeMix(call, (a.blue * g) / 255, a.blue));
    }
}

// Op 118: grey areas take colour 1 (value), saturated areas colour 2
// (arg), both at A's brightness.
void ComposeDuotone(ComposeCall& call) {
    // Bytes 0 to 2 of value and arg give the two colours' channels.
    const int32_t one[3] = {ComposeByteOf(call.value, 0), ComposeByteOf(call.value, 1), ComposeByteOf(call.value, 2)};
    const int32_t two[3] = {ComposeByteOf(call.arg, 0), ComposeByteOf(call.arg, 1), ComposeByteOf(call.arg, 2)};
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const int32_t m = ComposeMax(a);
        // h is A's channel spread: 0 for grey, which takes colour one only, up to 255 for colour
        // two only. Both are scaled by A's maximum m.
        const int32_t h = m - ComposeMin(a);
        auto channel = [&](int32_t c) { return (((one[c] * m) / 255) * (255 - h) + ((two[c] * m) / 255) * h) / 255; };
        ComposeSetColour(call.d[i], channel(0), channel(1), channel(2));
    }
}

void ComposeSoftLightByMax(ComposeCall& call) {
    const uint8_t* c2 = call.engine.curveTable[kCurveS];
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        const int32_t m = ComposeMax(b);
        auto channel = [&](int32_t ac, int32_t bc) {
            // Mixes A toward B by m/319, so even m = 255 keeps a fifth of A.
            const int32_t t = ((ac * (319 - m) + bc * m) / 319) & 255;
            // The average of the S curve and identity at t.
            return ((c2[t] + t) * 128) >> 8;
        };
        ComposeSetColour(call.d[i], channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue));
    }
}

void ComposeScreenAlpha(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        DibPixel& d = call.d[i];
        auto channel = [&](int32_t bc, int32_t ac) {
            // Screens B with A, then mixes the result with B.
            return ComposeMix(call, 255 - ((255 - bc) * (255 - ac)) / 255, bc);
        };
        ComposeSetColour(d, channel(b.red, a.red), channel(b.green, a.green), channel(b.blue, a.blue));
        // Alpha becomes the larger of A's brightest channel and B's alpha.
        d.alpha = ComposeByte(std::max<int32_t>(ComposeMax(a), b.alpha));
    }
}

// Op 123: vibrance, strongest where B is dull and bright.
void ComposeVibrance(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        const int32_t mx = ComposeMax(b);
        // k is largest for a bright, grey B: B = (200, 200, 200) with amount 256 gives 200.
        const int32_t k = ((((255 - (mx - ComposeMin(b))) * mx) / 255) * call.amount) >> 8;
        // 2c - o1 - o2 is three times the channel's distance from the mean of the other two: A =
        // (200, 100, 100) with k = 200 gives red 356 and green 21, which WriteRescaled brings to
        // 255 and 15.
        auto channel = [&](int32_t c, int32_t o1, int32_t o2) { return c + (((2 * c - o1 - o2) * k) >> 8); };
        WriteRescaled(call.d[i], channel(a.red, a.green, a.blue), channel(a.green, a.red, a.blue),
                      channel(a.blue, a.red, a.green));
    }
}

void ComposeTint(ComposeCall& call) {
    if (call.rebuild) call.engine.ColourCodeToPixel(&call.state.colour, call.arg);
    const DibPixel k = call.state.colour;
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel b = call.b[i];
        // The weight comes from A's brightest channel scaled by amount.
        const int32_t w = (ComposeMax(call.a[i]) * call.amount) >> 8;
        ComposeSetColour(call.d[i], ComposeMix255(k.red, b.red, w), ComposeMix255(k.green, b.green, w),
                         ComposeMix255(k.blue, b.blue, w));
    }
}

// Op 152: A's luminance through a gradient from colour value to colour arg.
// Only colour is written; D's alpha, key and inside stay.
void ComposeGradientMap(ComposeCall& call) {
    uint8_t(*gradient)[3] = call.state.gradient;
    // The table in call.state is built only on rebuild calls; j = 0 holds the value colour, 255
    // the arg colour, and 128 about their midpoint.
    if (call.rebuild) {
        DibPixel k1{};
        DibPixel k2{};
        call.engine.ColourCodeToPixel(&k1, call.value);
        call.engine.ColourCodeToPixel(&k2, call.arg);
        for (int32_t j = 0; j < 256; ++j) {
            gradient[j][0] = ComposeByte((k1.red * (255 - j) + k2.red * j) / 255);
            gradient[j][1] = ComposeByte((k1.green * (255 - j) + k2.green * j) / 255);
            gradient[j][2] = ComposeByte((k1.blue * (255 - j) + k2.blue * j) / 255);
        }
    }
    for (int32_t i = 0; i < call.length; ++i) {
        // A's luminance picks the gradient entry.
        const uint8_t* t = gradient[ComposeLuma(call.a[i])];
        ComposeSetColour(call.d[i], t[0], t[1], t[2]);
    }
}

void ComposeInverseLumaOverlay(ComposeCall& call) {
    const uint8_t* c2 = call.engine.curveTable[kCurveS];
    const uint8_t* ov = ComposeOverlayTable();
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel b = call.b[i];
        // g is A's luminance inverted, so a darker A overlays harder.
        const int32_t g = 255 - ComposeLuma(call.a[i]);
        const int32_t m = ComposeMax(b);
        auto channel = [&](int32_t bc) {
            // B's channel is overlaid with g twice, the first result feeding the second pass's
            // row.
            int32_t c = ov[ov[bc * 256 + g] * 256 + g];
            // A nonzero arg mixes B back in by B's maximum, over 319, and averages the result with
            // the S curve.
            if (call.arg != 0) {
                const int32_t t = ((bc * m + c * (319 - m)) / 319) & 255;
                c = ((c2[t] + t) * 128) >> 8;
            }
            return ComposeMix(call, ComposeClamp(c), bc);
        };
        ComposeSetColour(call.d[i], channel(b.red), channel(b.green), channel(b.blue));
    }
}

// Ops 163..166: A overlaid on B n times.
void ComposeRepeatedOverlay(ComposeCall& call) {
    const uint8_t* ov = ComposeOverlayTable();
    // The repeat count is carried in the type, so each fixed count gets its own lambda.
    auto fixed = [&](auto times) {
        ComposePerChannel(call, [&](int32_t ac, int32_t bc) {
            int32_t c = bc;
            for (int32_t k = 0; k < decltype(times)::value; ++k) c = ov[c * 256 + ac];
            return ComposeMix(call, c, bc);
        });
    };
    switch (call.op) {
        case kComposeOverlayTwice: fixed(std::integral_constant<int32_t, 2>{}); return;
        case kComposeOverlayThrice: fixed(std::integral_constant<int32_t, 3>{}); return;
        case kComposeOverlayFourTimes: fixed(std::integral_constant<int32_t, 4>{}); return;
        default: break;
    }
    // Op 166, arg times. The overlay is non-decreasing in its base, so the
    // repeats settle on a fixed value; once there, further repeats change
    // nothing and are skipped.
    const int32_t n = call.arg;
    // An arg of zero or below skips the loop and mixes B with itself.
    ComposePerChannel(call, [&](int32_t ac, int32_t bc) {
        int32_t c = bc;
        for (int32_t k = 0; k < n; ++k) {
            const int32_t next = ov[c * 256 + ac];
            if (next == c) break;
            c = next;
        }
        return ComposeMix(call, c, bc);
    });
}

void ComposeBrightnessMixLuma(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        // A's brightest channel weights a mix of A and B; B is then shifted so its luminance
        // matches that mix's.
        const int32_t m = ComposeMax(a);
        const int32_t lm = LumaOf(ComposeMix255(a.red, b.red, m), ComposeMix255(a.green, b.green, m),
                                  ComposeMix255(a.blue, b.blue, m));
        const int32_t shift = lm - ComposeLuma(b);
        ComposeSetColour(call.d[i], ComposeMix(call, ComposeClamp(b.red + shift), b.red),
                         ComposeMix(call, ComposeClamp(b.green + shift), b.green),
                         ComposeMix(call, ComposeClamp(b.blue + shift), b.blue));
    }
}
