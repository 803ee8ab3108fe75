/*
 * Each CFilterEngine method here rewrites the lineLength pixels of outputLine in place, working on
 * the pixel's red, green and blue widened to 32 bits and storing the low byte back.
 * FillConstantColour, AdjustHueSatValue, ApplyValueCurve and ApplyPowerSCurve decode or tabulate
 * their argument only when firstLine is set and keep the result in colourChain, so later lines
 * reuse it and the first call of a stage must come with firstLine set. Blending goes through
 * Weight or MagnitudeWeight and MixBy, and the YCbCr steps round-trip through ToYcc and FromYcc.
 * With SSE2, AdjustSaturation and AdjustHueSatValue hand the line to 16-bit lane versions when
 * their amounts keep every intermediate inside 16 bits, and otherwise run the scalar loop.
 */
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/chain_arithmetic.h"
#include "engine/compose_call.h"
#include "engine/filter_engine.h"
#include "imagelib/colour_coefficients.h"
#include "imagelib/colour_word.h"
#include "imagelib/numeric.h"
#include "imagelib/tone_functions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The point steps of the colour-adjustment chain: each changes a pixel of
// the output line from its own red, green and blue alone. Amounts are not
// clamped; out-of-range amounts give the 32-bit wrap-around results.

namespace {

// Scales OffsetYCbCr's coefficients, which are written ten thousand times too large, back to unit
// size.
constexpr double kTenThousandth = 0.0001;
constexpr int32_t kDegrees = 360;
constexpr int32_t kSectorDegrees = 60;
// A multiple of 360, so adding it before the remainder leaves the hue unchanged modulo 360.
constexpr int32_t kDegreesOffset = 36000;
constexpr int16_t kGreenHueBase = 120;
constexpr int16_t kBlueHueBase = 240;
// The span of each random draw in ScatterCornerDots; density percent of it is the dotting
// threshold, so density 10 gives a limit of 123456.
constexpr int32_t kDotRange = 1234567;
// When this top bit is set the colour word is used as given, with red in the low byte, green next
// and blue above; otherwise DecodeColourSpec supplies the word.
constexpr int32_t kPlainColourBit = static_cast<int32_t>(0x80000000u);

// The 1/256 weight of a percentage; s(a) takes the magnitude first.
int32_t Weight(int32_t percent) { return percent * 256 / 100; }
// With 256 meaning a full step, -50 gives 128 here, while Weight(-50) gives -128; 100 gives 256.
int32_t MagnitudeWeight(int32_t percent) { return ComposeAbs(percent) * 256 / 100; }

// old mixed toward new by s/256.
int32_t MixBy(int32_t oldValue, int32_t newValue, int32_t s) { return (oldValue * (256 - s) + newValue * s) >> 8; }

// Channels held as int32 so that pushes, sums and differences can leave 0..255 before a clamp or
// Store.
struct Rgb {
    int32_t r;
    int32_t g;
    int32_t b;
};

Rgb Channels(const DibPixel& p) { return {p.red, p.green, p.blue}; }

// The casts keep only the low byte, so 256 stores as 0; callers clamp first wherever a value can
// leave 0..255.
void Store(DibPixel& p, const Rgb& c) {
    p.red = static_cast<uint8_t>(c.r);
    p.green = static_cast<uint8_t>(c.g);
    p.blue = static_cast<uint8_t>(c.b);
}

// Y, Cb and Cr of the channel steps, Cb and Cr carrying +128.
struct Ycc {
    // Luminance with weights 0.299, 0.587 and 0.114, truncated; white 255,255,255 gives 2550000 /
    // 10000 = 255.
    int32_t y;
    int32_t cb;
    int32_t cr;
};

// Only Y is computed here; Cb and Cr come from ChromaBlueOf and ChromaRedOf.
Ycc ToYcc(const Rgb& c) {
    return {(2990 * c.r + 5870 * c.g + 1140 * c.b) / 10000, ChromaBlueOf(c.r, c.g, c.b), ChromaRedOf(c.r, c.g, c.b)};
}

// Green and blue fold the 128 offsets into constants: 1354240 is 128 x (3441 + 7139), and 2266368
// is 128 x 17718 less 128 x 12. Every channel then goes through ComposeClamp.
Rgb FromYcc(const Ycc& v) {
    return {ComposeClamp((10000 * v.y + 14020 * (v.cr - 128)) / 10000),
            ComposeClamp((10000 * v.y - 3441 * v.cb - 7139 * v.cr + 1354240) / 10000),
            ComposeClamp((10000 * v.y + 17718 * v.cb - 12 * v.cr - 2266368) / 10000)};
}

// Each channel pushed away from the other two by s/256 (s > 0), or mixed
// toward the luminance (s <= 0 amounts).
int32_t SaturateChannel(int32_t x, int32_t o1, int32_t o2, int32_t amount, int32_t luma) {
    // An amount of 0 gives s = 0, so the channel is returned unchanged by the mix branch.
    const int32_t s = MagnitudeWeight(amount);
    if (amount <= 0) return MixBy(x, luma, s);
    // For example x = 200, o1 = o2 = 100 and amount 50 give s = 128 and a push of (200 x 128) >> 8
    // = 100, so 300 before ComposeClamp.
    return ComposeClamp(x + (((2 * x - o1 - o2) * s) >> 8));
}

// n / d for 0 <= n < 65536 and 1 <= d <= 255, exactly, by a reciprocal:
// the rounding error of ceil(2^32 / d) stays below 1/65536.
constexpr auto kReciprocals = [] {
    // Entry 0 stays 0 and is never read, because divisors start at 1.
    std::array<uint64_t, 256> table{};
    for (uint64_t d = 1; d < 256; ++d) table[d] = ((uint64_t{1} << 32) + d - 1) / d;
    return table;
}();
// For example 3000 / 50: table[50] is 85899346, the product shifted right by 32 is 60, and the
// excess over 60 x 2^32 is only 240.
int32_t QuotientBy(int32_t n, int32_t d) {
    return static_cast<int32_t>((static_cast<uint64_t>(n) * kReciprocals[static_cast<size_t>(d)]) >> 32);
}

// Which rebuilt value each channel takes in each hue sector: 0 the value,
// 1 the rising one, 2 the falling one, 3 the lowest.
constexpr uint8_t kSectorRed[6] = {0, 2, 3, 3, 1, 0};
// Read by sector: in sector 0 red takes the value, green the rising one and blue the lowest.
constexpr uint8_t kSectorGreen[6] = {1, 0, 0, 2, 3, 3};
constexpr uint8_t kSectorBlue[6] = {3, 3, 1, 0, 0, 2};

#if defined(__SSE2__)
// Saturation above 0 eight pixels at a time in 16-bit lanes, exact for
// weights up to this limit, where every intermediate value fits 16 bits.
constexpr int32_t kPairedSaturationLimit = 2047;
// Eight 16-bit lanes fill one 128-bit register.
constexpr int32_t kLaneCount = 8;
// A multiple of kLaneCount, so every eight-lane block stays inside the 64-entry buffers, even for
// the short final chunk.
constexpr int32_t kSaturationChunk = 64;

// Luminance of eight pixels whose channels are 0..255: the weighted sum
// over 8, then over 125 by the reciprocal 33555 / 2^22, which is exact for
// sums up to 255000.
__m128i LumaOfLanes(__m128i r, __m128i g, __m128i b) {
    // Unpacking red and green interleaves them in pairs, so each madd lane gives r x kLumaRed + g
    // x kLumaGreen from this packed pair of weights.
    const __m128i redGreen = _mm_set1_epi32((kLumaGreen << 16) | kLumaRed);
    const __m128i blue = _mm_set1_epi32(kLumaBlue);
    const __m128i zero = _mm_setzero_si128();
    // Lanes 0 to 3 widened to 32 bits; the line after does lanes 4 to 7.
    const __m128i lo = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(r, g), redGreen),
                                     _mm_madd_epi16(_mm_unpacklo_epi16(b, zero), blue));
    const __m128i hi = _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(r, g), redGreen),
                                     _mm_madd_epi16(_mm_unpackhi_epi16(b, zero), blue));
    // After the division by 8 a sum of at most 255000 is at most 31875, so the saturating pack to
    // 16 bits loses nothing.
    const __m128i eighths = _mm_packs_epi32(_mm_srai_epi32(lo, 3), _mm_srai_epi32(hi, 3));
    // Unsigned high multiply then a shift of 6 is a multiply by 33555 / 2^22; for 31875 the result
    // is 255.
    return _mm_srli_epi16(_mm_mulhi_epu16(eighths, _mm_set1_epi16(static_cast<int16_t>(33555))), 6);
}

// Signed 16-bit clamp of each lane to 0..255.
__m128i ClampLanes(__m128i v) {
    return _mm_min_epi16(_mm_max_epi16(v, _mm_setzero_si128()), _mm_set1_epi16(255));
}

// x + ((2x - o1 - o2) s >> 8), clamped; scaled holds s << 3, so the high
// half of (t << 5) (s << 3) is (t s) >> 8.
__m128i PushedLanes(__m128i x, __m128i o1, __m128i o2, __m128i scaled) {
    // t lies in -510..510, so t << 5 (at most 16320) and s << 3 (at most 16376 for s = 2047) both
    // fit signed 16 bits.
    const __m128i t = _mm_sub_epi16(_mm_sub_epi16(_mm_add_epi16(x, x), o1), o2);
    // The signed high half rounds down, as the scalar arithmetic shift in AdjustSaturation does
    // for negative products.
    return _mm_add_epi16(x, _mm_mulhi_epi16(_mm_slli_epi16(t, 5), scaled));
}
// The clamped form, for saturation; HueSatValueLanes uses PushedLanes unclamped because its limit
// follows.
__m128i PushLanes(__m128i x, __m128i o1, __m128i o2, __m128i scaled) {
    return ClampLanes(PushedLanes(x, o1, o2, scaled));
}

// Runs `eight` over the line eight pixels at a time: the channels of each
// run of pixels are copied into 16-bit lanes and back. `eight` takes red,
// green and blue lanes by reference and leaves the new values in them.
template <typename Eight>
void ForEachLanes(DibPixel* line, int32_t length, Eight eight) {
    // Aligned to 16 bytes because the lanes are moved with aligned loads and stores.
    alignas(16) int16_t red[kSaturationChunk], green[kSaturationChunk], blue[kSaturationChunk];
    for (int32_t start = 0; start < length; start += kSaturationChunk) {
        const int32_t count = std::min(kSaturationChunk, length - start);
        DibPixel* run = line + start;
        // Slots past count are zeroed, so lanes beyond the line work on black pixels and are never
        // written back.
        for (int32_t k = 0; k < kSaturationChunk; ++k) {
            red[k] = k < count ? run[k].red : 0;
            green[k] = k < count ? run[k].green : 0;
            blue[k] = k < count ? run[k].blue : 0;
        }
        // A final block of fewer than eight pixels is still run as eight lanes, reading and
        // writing only the zeroed padding.
        for (int32_t k = 0; k < count; k += kLaneCount) {
            __m128i* rp = reinterpret_cast<__m128i*>(red + k);
            __m128i* gp = reinterpret_cast<__m128i*>(green + k);
            __m128i* bp = reinterpret_cast<__m128i*>(blue + k);
            __m128i r = _mm_load_si128(rp), g = _mm_load_si128(gp), b = _mm_load_si128(bp);
            eight(r, g, b);
            _mm_store_si128(rp, r);
            _mm_store_si128(gp, g);
            _mm_store_si128(bp, b);
        }
        // The lambdas leave every lane in 0..255, so the byte cast keeps the value.
        for (int32_t k = 0; k < count; ++k) {
            run[k].red = static_cast<uint8_t>(red[k]);
            run[k].green = static_cast<uint8_t>(green[k]);
            run[k].blue = static_cast<uint8_t>(blue[k]);
        }
    }
}

// The scalar positive-saturation loop of AdjustSaturation, eight pixels at a time: push each
// channel, then twice add back the luminance lost.
void SaturateLanes(DibPixel* line, int32_t length, int32_t s) {
    // Callers keep s at or below kPairedSaturationLimit, so s << 3 fits the signed 16-bit lane.
    const __m128i scaled = _mm_set1_epi16(static_cast<int16_t>(s << 3));
    ForEachLanes(line, length, [&](__m128i& r, __m128i& g, __m128i& b) {
        const __m128i luma = LumaOfLanes(r, g, b);
        __m128i nr = PushLanes(r, g, b, scaled);
        __m128i ng = PushLanes(g, r, b, scaled);
        __m128i nb = PushLanes(b, r, g, scaled);
        for (int32_t pass = 0; pass < 2; ++pass) {
            // delta is negative where the push raised luminance, and the clamp after each add
            // keeps lanes in 0..255.
            const __m128i delta = _mm_sub_epi16(luma, LumaOfLanes(nr, ng, nb));
            nr = ClampLanes(_mm_add_epi16(nr, delta));
            ng = ClampLanes(_mm_add_epi16(ng, delta));
            nb = ClampLanes(_mm_add_epi16(nb, delta));
        }
        r = nr, g = ng, b = nb;
    });
}

// The hue step eight pixels at a time in 16-bit lanes, for hue rotations,
// saturations and value curves whose every intermediate fits 16 bits.
constexpr int32_t kPairedHueLimit = 1 << 30;
// Saturation within 100 keeps s at or below 256, so s << 3 and (256 - s) << 1 fit the lanes.
constexpr int32_t kPairedHueSaturation = 100;
// x / 60 is (x 1093) >> 16 for x < 360 and ((x 17477) >> 16) >> 4 for x < 15105.
constexpr int16_t kSixtiethReciprocal = 1093;
constexpr int16_t kSixtiethReciprocalShift4 = 17477;

// Lanes whose mask is all ones take a, the others take b.
__m128i SelectLanes(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}
// a >= b per lane.
__m128i AtLeast(__m128i a, __m128i b) { return _mm_andnot_si128(_mm_cmpgt_epi16(b, a), _mm_set1_epi16(-1)); }

// trunc(n / d) per lane for 0 <= n <= 15300 and 0 <= d <= 255 (0 where d is 0
// gives a value the caller masks): a correctly rounded single-precision
// quotient is never off by a whole unit at these sizes.
__m128i QuotientLanes(__m128i n, __m128i d) {
    // Lanes with d = 0 divide to infinity or NaN, which the truncating conversion and saturating
    // pack turn into -32768; those lanes have a range of 0 and their hue is cleared.
    const __m128i zero = _mm_setzero_si128();
    const __m128 nLo = _mm_cvtepi32_ps(_mm_unpacklo_epi16(n, zero));
    const __m128 nHi = _mm_cvtepi32_ps(_mm_unpackhi_epi16(n, zero));
    const __m128 dLo = _mm_cvtepi32_ps(_mm_unpacklo_epi16(d, zero));
    const __m128 dHi = _mm_cvtepi32_ps(_mm_unpackhi_epi16(d, zero));
    return _mm_packs_epi32(_mm_cvttps_epi32(_mm_div_ps(nLo, dLo)), _mm_cvttps_epi32(_mm_div_ps(nHi, dHi)));
}

// The scalar loop of AdjustHueSatValue for eight pixels; hueOffset arrives already reduced to
// 0..359, and curve must hold only bytes.
void HueSatValueLanes(DibPixel* line, int32_t length, const int32_t* curve, int32_t hueOffset, int32_t saturation) {
    const int32_t s = MagnitudeWeight(saturation);
    const __m128i zero = _mm_setzero_si128();
    const __m128i degrees = _mm_set1_epi16(kDegrees);
    const __m128i scaled = _mm_set1_epi16(static_cast<int16_t>(s << 3));
    // mulhi of (range << 7) and (256 - s) << 1 is (range x (256 - s)) >> 8; range << 7 is at most
    // 32640.
    const __m128i kept = _mm_set1_epi16(static_cast<int16_t>((256 - s) << 1));
    // SSE2 has no gather, so the curve lookup goes through this buffer one lane at a time.
    alignas(16) int16_t value[kLaneCount];
    ForEachLanes(line, length, [&](__m128i& r, __m128i& g, __m128i& b) {
        // greenTop excludes redTop lanes, so ties between red and another channel go to red, as in
        // the scalar code.
        const __m128i redTop = _mm_and_si128(AtLeast(r, g), AtLeast(r, b));
        const __m128i greenTop = _mm_andnot_si128(redTop, AtLeast(g, b));
        const __m128i largest = SelectLanes(redTop, r, SelectLanes(greenTop, g, b));
        const __m128i second = SelectLanes(redTop, g, SelectLanes(greenTop, b, r));
        const __m128i third = SelectLanes(redTop, b, SelectLanes(greenTop, r, g));
        const __m128i base = SelectLanes(
            redTop, zero, SelectLanes(greenTop, _mm_set1_epi16(kGreenHueBase), _mm_set1_epi16(kBlueHueBase)));
        __m128i range = _mm_sub_epi16(largest, _mm_min_epi16(second, third));
        const __m128i gap = _mm_sub_epi16(second, third);
        const __m128i magnitude = _mm_max_epi16(gap, _mm_sub_epi16(zero, gap));
        // magnitude x 60 is at most 15300, inside QuotientLanes' range.
        const __m128i part = QuotientLanes(_mm_mullo_epi16(magnitude, _mm_set1_epi16(kSectorDegrees)), range);
        __m128i h = _mm_add_epi16(SelectLanes(AtLeast(gap, zero), part, _mm_sub_epi16(zero, part)),
                                  _mm_add_epi16(base, _mm_set1_epi16(static_cast<int16_t>(hueOffset))));
        // h lies in -60..659 here, so one addition of 360 and one subtraction of 360 bring every
        // lane into 0..359.
        h = _mm_add_epi16(h, _mm_and_si128(_mm_cmpgt_epi16(zero, h), degrees));
        h = _mm_sub_epi16(h, _mm_and_si128(AtLeast(h, degrees), degrees));
        // Grey lanes, with a range of 0, get hue 0, as in the scalar path.
        h = _mm_andnot_si128(_mm_cmpeq_epi16(range, zero), h);

        _mm_store_si128(reinterpret_cast<__m128i*>(value), largest);
        // Padding lanes hold 0 and read curve[0].
        for (int16_t& v : value) v = static_cast<int16_t>(curve[v]);
        const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(value));
        // Shrinks the range for negative saturation; -100 gives s = 256 and a range of 0, a grey
        // at the curved value.
        if (saturation < 0) range = _mm_mulhi_epi16(_mm_slli_epi16(range, 7), kept);
        // Sector h / 60 and f = (h mod 60) 256 / 60 by reciprocals exact for h < 360.
        const __m128i sector = _mm_mulhi_epu16(h, _mm_set1_epi16(kSixtiethReciprocal));
        // rest x 256 is at most 59 x 256 = 15104, below the 15105 bound of the shifted reciprocal.
        const __m128i rest = _mm_sub_epi16(h, _mm_mullo_epi16(sector, _mm_set1_epi16(kSectorDegrees)));
        const __m128i f =
            _mm_srli_epi16(_mm_mulhi_epu16(_mm_slli_epi16(rest, 8), _mm_set1_epi16(kSixtiethReciprocalShift4)), 4);
        // (256 - f) x range can reach 65280, which the 16-bit multiply keeps as an unsigned
        // pattern; the logical shift reads it as such.
        const __m128i rising =
            _mm_sub_epi16(v, _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_set1_epi16(256), f), range), 8));
        const __m128i falling = _mm_sub_epi16(v, _mm_srli_epi16(_mm_mullo_epi16(f, range), 8));
        const __m128i low = _mm_sub_epi16(v, range);
        __m128i in[6];
        // One all-ones mask per sector; every lane matches exactly one of them.
        for (int32_t j = 0; j < 6; ++j) in[j] = _mm_cmpeq_epi16(sector, _mm_set1_epi16(static_cast<int16_t>(j)));
        const __m128i pick[4] = {v, rising, falling, low};
        auto channel = [&](const uint8_t* bySector) {
            // Starts from sector 5's choice, then each of sectors 0 to 4 overrides its own lanes.
            __m128i out = pick[bySector[5]];
            for (int32_t j = 0; j < 5; ++j) out = SelectLanes(in[j], pick[bySector[j]], out);
            return out;
        };
        __m128i nr = channel(kSectorRed), ng = channel(kSectorGreen), nb = channel(kSectorBlue);
        if (saturation > 0) {
            const __m128i pr = PushedLanes(nr, ng, nb, scaled);
            const __m128i pg = PushedLanes(ng, nr, nb, scaled);
            const __m128i pb = PushedLanes(nb, nr, ng, scaled);
            nr = pr, ng = pg, nb = pb;
        }
        // No channel may exceed the curved value or fall below 0.
        auto limit = [&](__m128i x) { return _mm_max_epi16(zero, _mm_min_epi16(x, v)); };
        r = limit(nr), g = limit(ng), b = limit(nb);
    });
}
#endif

}  // namespace

// Fills every pixel with one colour, decoded only on the first line and kept in colourChain for
// the rest.
void CFilterEngine::FillConstantColour(int32_t colour) {
    ColourChainState& chain = colourChain;
    if (firstLine) {
        const uint32_t word = (colour & kPlainColourBit) ? static_cast<uint32_t>(colour) : DecodeColourSpec(colour);
        chain.constantRed = static_cast<uint8_t>(word);
        chain.constantGreen = static_cast<uint8_t>(word >> 8);
        chain.constantBlue = static_cast<uint8_t>(word >> 16);
    }
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        p.red = chain.constantRed;
        p.green = chain.constantGreen;
        p.blue = chain.constantBlue;
    }
}

// Permutations 0 to 4 reorder red, green and blue; 5 to 9 reorder Y, Cb and Cr; 10 and above keep
// Y, Cb and Cr but still round-trip through FromYcc. The result is mixed in by Weight(amount). For
// example permutation 0 with amount 50 on 10,20,30 gives 15,15,30.
void CFilterEngine::PermuteChannels(int32_t amount, int32_t permutation) {
    if (permutation < 0) return;
    const int32_t s = Weight(amount);
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        const Rgb c = Channels(p);
        if (permutation <= 4) {
            // (new red, new green, new blue) by permutation.
            const Rgb n[5] = {{c.g, c.r, c.b}, {c.r, c.b, c.g}, {c.b, c.g, c.r}, {c.g, c.b, c.r}, {c.b, c.r, c.g}};
            const Rgb& t = n[permutation];
            Store(p, {MixBy(c.r, t.r, s), MixBy(c.g, t.g, s), MixBy(c.b, t.b, s)});
            continue;
        }
        const Ycc v = ToYcc(c);
        // (new Y, new Cb, new Cr) for permutations 5..9; later ones keep them.
        const Ycc n[6] = {{v.cb, v.y, v.cr}, {v.y, v.cr, v.cb}, {v.cr, v.cb, v.y},
                          {v.cb, v.cr, v.y}, {v.cr, v.y, v.cb}, v};
        // The index is capped at 5, the unchanged entry, for every permutation from 10 upward.
        const Ycc& t = n[std::min(permutation - 5, 5)];
        Store(p, FromYcc({MixBy(v.y, t.y, s), MixBy(v.cb, t.cb, s), MixBy(v.cr, t.cr, s)}));
    }
}

// Sources and destinations 0 to 5 are red, green, blue, Y, Cb and Cr; a source outside 0..5 writes
// 0. A Y, Cb or Cr destination rebuilds all three channels with FromYcc.
void CFilterEngine::ReplaceChannel(int32_t amount, int32_t source, int32_t destination) {
    if (destination < 0 || destination > 5) return;
    const int32_t s = Weight(amount);
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        const Rgb c = Channels(p);
        Ycc v = ToYcc(c);
        const int32_t values[6] = {c.r, c.g, c.b, v.y, v.cb, v.cr};
        const int32_t m = source >= 0 && source <= 5 ? values[source] : 0;
        Rgb n = c;
        switch (destination) {
            case 0: n.r = m; break;
            case 1: n.g = m; break;
            case 2: n.b = m; break;
            case 3: v.y = m; n = FromYcc(v); break;
            case 4: v.cb = m; n = FromYcc(v); break;
            default: v.cr = m; n = FromYcc(v); break;
        }
        // The replaced channels are clamped, then mixed with the original by Weight(amount).
        Store(p,
              {MixBy(c.r, ComposeClamp(n.r), s), MixBy(c.g, ComposeClamp(n.g), s), MixBy(c.b, ComposeClamp(n.b), s)});
    }
}

// A positive amount pulls red toward the inverse-square curve by b and blue toward the square
// curve by c; a negative one swaps the curves and weights between red and blue. Green always moves
// toward the inverse-square curve by e. Amount 100 gives b = 256, c = 192 and e = 128. The three
// tables are rebuilt on every call.
void CFilterEngine::ApplyWarmth(int32_t amount) {
    const int32_t b = MagnitudeWeight(amount);
    const int32_t c = (b * 192) >> 8;
    const int32_t e = (b * 128) >> 8;
    const uint8_t* sq = curveTable[kCurveSquare];
    const uint8_t* isq = curveTable[kCurveInverseSquare];
    // Each channel depends on itself alone: one table per channel.
    uint8_t red[256], green[256], blue[256];
    for (int32_t x = 0; x < 256; ++x) {
        red[x] = static_cast<uint8_t>(amount >= 0 ? MixBy(x, isq[x], b) : MixBy(x, sq[x], c));
        green[x] = static_cast<uint8_t>(MixBy(x, isq[x], e));
        blue[x] = static_cast<uint8_t>(amount >= 0 ? MixBy(x, sq[x], c) : MixBy(x, isq[x], b));
    }
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        p.red = red[p.red];
        p.green = green[p.green];
        p.blue = blue[p.blue];
    }
}

// Moves only the middle channel: a positive amount sends it toward its mirror image about itself
// from the smallest, capped at the largest, and a negative amount toward its mirror from the
// largest, floored at the smallest. For 10,50,200 at amount 100 green becomes 90; at -100 it
// becomes 10.
void CFilterEngine::SpreadMidChannel(int32_t amount) {
    const int32_t s = MagnitudeWeight(amount);
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        uint8_t* largest = nullptr;
        uint8_t* middle = nullptr;
        uint8_t* smallest = nullptr;
        if (p.red < p.green) {
            if (p.green < p.blue) {
                largest = &p.blue, middle = &p.green, smallest = &p.red;
            } else if (p.blue <= p.red) {
                largest = &p.green, middle = &p.red, smallest = &p.blue;
            } else {
                largest = &p.green, middle = &p.blue, smallest = &p.red;
            }
        } else if (p.red < p.blue) {
            largest = &p.blue, middle = &p.red, smallest = &p.green;
        } else if (p.green < p.blue) {
            largest = &p.red, middle = &p.blue, smallest = &p.green;
        } else {
            largest = &p.red, middle = &p.green, smallest = &p.blue;
        }
        const int32_t mid = *middle;
        // spread stays between the smallest and largest channels, so a mix with s up to 256 stays
        // a byte.
        const int32_t spread = amount >= 0 ? std::min(2 * mid - *smallest, static_cast<int32_t>(*largest))
                                           : std::max(2 * mid - *largest, static_cast<int32_t>(*smallest));
        // The other two channels mix with themselves and stay.
        *middle = static_cast<uint8_t>(MixBy(mid, spread, s));
    }
}

// Works in doubles, with Cb and Cr centred on 0. The three coefficients of each chroma row sum to
// 0, so on a grey pixel only offsetY acts and it moves all three channels together; offsetCb moves
// blue by 1.7718 times and green by -0.3441 times its value. Results are truncated and then
// clamped.
void CFilterEngine::OffsetYCbCr(int32_t offsetY, int32_t offsetCb, int32_t offsetCr) {
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        const int32_t r = p.red, g = p.green, b = p.blue;
        const double y = offsetY + kTenThousandth * (2990 * r + 5870 * g + 1140 * b);
        const double cb = offsetCb + kTenThousandth * (5000 * b - 3316 * g - 1684 * r);
        const double cr = offsetCr + kTenThousandth * (5000 * r - 4187 * g - 813 * b);
        // Keeps the back conversion on the same ten-thousandths scale as its integer coefficients.
        const double y4 = 10000 * y;
        Store(p, {ComposeClamp(TruncToInt32(kTenThousandth * (14020 * cr + y4))),
                  ComposeClamp(TruncToInt32(kTenThousandth * (y4 - 3441 * cb - 7139 * cr))),
                  ComposeClamp(TruncToInt32(kTenThousandth * (y4 + 17718 * cb - 12 * cr)))});
    }
}

// strength is read only on the first line, when the value curve is tabulated; later lines reuse
// it. Each pixel is taken apart into hue, range and largest channel, the hue is rotated, the
// largest channel goes through the curve, and the pixel is rebuilt. For 200,100,50 with hue 0:
// range 150, h = 20, sector 0, f = 85, and the rebuilt channels are v, v - 100, v - 150, which is
// 200,100,50 again if curve[200] is 200.
void CFilterEngine::AdjustHueSatValue(int32_t hue, int32_t saturation, int32_t strength) {
    int32_t* curve = colourChain.hueValueCurve;
    if (firstLine) {
        colourChain.hueValueCurveInByte = 1;
        for (int32_t i = 0; i < 256; ++i) {
            curve[i] = ToneCurvePower(i, strength);
            // The lane path indexes 16-bit lanes with curve values, so one entry outside a byte
            // sends every line to the scalar loop.
            if (curve[i] < 0 || curve[i] > 255) colourChain.hueValueCurveInByte = 0;
        }
    }
#if defined(__SSE2__)
    if (colourChain.hueValueCurveInByte && hue >= -kPairedHueLimit && hue <= kPairedHueLimit &&
        saturation >= -kPairedHueSaturation && saturation <= kPairedHueSaturation) {
        // The rotation is reduced to 0..359 once, so each lane adds only a small offset.
        HueSatValueLanes(outputLine, lineLength, curve, NonNegativeRemainder(kDegreesOffset + hue, kDegrees),
                         saturation);
        return;
    }
#endif
    const int32_t s = MagnitudeWeight(saturation);
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        const int32_t r = p.red, g = p.green, b = p.blue;
        // The largest channel decides the hue base and the order of the others.
        const bool redTop = r >= g && r >= b;
        const bool greenTop = !redTop && g >= b;
        const int32_t base = redTop ? 0 : greenTop ? kGreenHueBase : kBlueHueBase;
        const int32_t largest = redTop ? r : greenTop ? g : b;
        const int32_t second = redTop ? g : greenTop ? b : r;
        const int32_t third = redTop ? b : greenTop ? r : g;
        int32_t range = largest - std::min(second, third);
        int32_t h = 0;
        if (range != 0) {
            // Of the two sixty-degree quotients one is always 0: the smaller
            // of second and third cancels in it.
            const int32_t gap = second - third;
            const int32_t part = QuotientBy(ComposeAbs(gap) * kSectorDegrees, range);
            // A non-negative remainder keeps any hue rotation inside the sectors.
            h = NonNegativeRemainder((gap >= 0 ? part : -part) + base + kDegreesOffset + hue, kDegrees);
        }
        const int32_t v = curve[largest];
        // Saturation -100 gives s = 256 and a range of 0.
        if (saturation < 0) range = (range * (256 - s)) >> 8;
        // h is in 0..359, so sector is 0..5 and f is 0..251.
        const int32_t sector = h / kSectorDegrees;
        const int32_t f = (h % kSectorDegrees) * 256 / kSectorDegrees;
        const int32_t rebuilt[4] = {v, v - (((256 - f) * range) >> 8), v - ((f * range) >> 8), v - range};
        Rgb n{rebuilt[kSectorRed[sector]], rebuilt[kSectorGreen[sector]], rebuilt[kSectorBlue[sector]]};
        // Positive saturation pushes each rebuilt channel from the other two, unclamped until
        // limit.
        if (saturation > 0) {
            const Rgb o = n;
            n.r = o.r + (((2 * o.r - o.g - o.b) * s) >> 8);
            n.g = o.g + (((2 * o.g - o.r - o.b) * s) >> 8);
            n.b = o.b + (((2 * o.b - o.r - o.g) * s) >> 8);
        }
        auto limit = [v](int32_t x) { return std::max(0, std::min(x, v)); };
        Store(p, {limit(n.r), limit(n.g), limit(n.b)});
    }
}

// Scales all three channels by curve[v] / v in 8.8 fixed point, v being the largest channel, so
// their ratios are kept. For example v = 200 with curve[200] = 100 gives k = 128 and turns
// 200,100,50 into 100,50,25; black takes curve[0] in all three.
void CFilterEngine::ApplyValueCurve(int32_t strength) {
    int32_t* curve = colourChain.valueCurve;
    if (firstLine) {
        for (int32_t i = 0; i < 256; ++i) curve[i] = ToneCurvePower(i, strength);
    }
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        const int32_t v = std::max({p.red, p.green, p.blue});
        if (v == 0) {
            Store(p, {curve[0], curve[0], curve[0]});
            continue;
        }
        const int32_t k = (curve[v] << 8) / v;
        Store(p, {(k * p.red) >> 8, (k * p.green) >> 8, (k * p.blue) >> 8});
    }
}

// Amounts at or below 0 mix toward the luminance. Positive amounts up to 799 give s at most 2045
// and go to the lane path when SSE2 is present; from 800 up, s reaches 2048 and the scalar loop
// runs.
void CFilterEngine::AdjustSaturation(int32_t amount) {
    const int32_t s = MagnitudeWeight(amount);
    if (amount <= 0) {
        for (int32_t i = 0; i < lineLength; ++i) {
            DibPixel& p = outputLine[i];
            const int32_t luma = Luminance(p.red, p.green, p.blue);
            Store(p, {MixBy(p.red, luma, s), MixBy(p.green, luma, s), MixBy(p.blue, luma, s)});
        }
        return;
    }
#if defined(__SSE2__)
    if (s >= 0 && s <= kPairedSaturationLimit) {
        SaturateLanes(outputLine, lineLength, s);
        return;
    }
#endif
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        const Rgb c = Channels(p);
        const int32_t luma = Luminance(c.r, c.g, c.b);
        Rgb n{ComposeClamp(c.r + (((2 * c.r - c.g - c.b) * s) >> 8)),
              ComposeClamp(c.g + (((2 * c.g - c.r - c.b) * s) >> 8)),
              ComposeClamp(c.b + (((2 * c.b - c.r - c.g) * s) >> 8))};
        // Twice: the luminance the pixel had is put back.
        for (int32_t pass = 0; pass < 2; ++pass) {
            // delta may be negative; the clamp after each add can leave a remainder, which the
            // second pass reduces.
            const int32_t delta = luma - Luminance(n.r, n.g, n.b);
            n = {ComposeClamp(n.r + delta), ComposeClamp(n.g + delta), ComposeClamp(n.b + delta)};
        }
        Store(p, n);
    }
}

// The table is indexed from its middle, so 2c - 255, which runs from -255 to 255, lands inside it.
// All three channels move by the same delta: the gap between the triangle wave of the largest
// channel and that channel, weighted by w / 256, where w grows with the spread of the channels and
// is capped at 256.
void CFilterEngine::ApplyValueWave(int32_t count, int32_t phase) {
    const uint8_t* absolute = absoluteTable + 256;
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        const Rgb c = Channels(p);
        const int32_t largest = std::max({c.r, c.g, c.b});
        const int32_t smallest = std::min({c.r, c.g, c.b});
        const int32_t nearMiddle =
            std::min({absolute[2 * c.r - 255], absolute[2 * c.g - 255], absolute[2 * c.b - 255]});
        const int32_t w = std::min((largest - smallest) + 255 - nearMiddle, 256);
        const int32_t x = (largest * count + phase + kTriangleWavePhaseOffset) % kTriangleWavePeriod;
        const int32_t wave = 255 - ComposeAbs(255 - x);
        const int32_t delta = ((wave - largest) * w) >> 8;
        Store(p, {ComposeClamp(c.r + delta), ComposeClamp(c.g + delta), ComposeClamp(c.b + delta)});
    }
}

// The low 16 bits of word are the signed power and the high 16 bits the signed S parameter, so
// 0x0003000A gives power 10 and S 3. The curve is built only on the first line.
void CFilterEngine::ApplyPowerSCurve(int32_t word) {
    int32_t* curve = colourChain.powerSCurve;
    if (firstLine) {
        const int32_t power = static_cast<int16_t>(word & 0xFFFF);
        const int32_t sCurve = static_cast<int16_t>(static_cast<uint32_t>(word) >> 16);
        for (int32_t i = 0; i < 256; ++i) curve[i] = ToneCurveS(ToneCurvePower(i, power) & 255, sCurve);
    }
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        Store(p, {curve[p.red], curve[p.green], curve[p.blue]});
    }
}

// Each channel has its own amount, and all three use the luminance of the unchanged pixel.
void CFilterEngine::AdjustChannelSaturation(int32_t red, int32_t green, int32_t blue) {
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel& p = outputLine[i];
        const Rgb c = Channels(p);
        const int32_t luma = Luminance(c.r, c.g, c.b);
        Store(p, {ComposeClamp(SaturateChannel(c.r, c.g, c.b, red, luma)),
                  ComposeClamp(SaturateChannel(c.g, c.r, c.b, green, luma)),
                  ComposeClamp(SaturateChannel(c.b, c.r, c.g, blue, luma))});
    }
}

// A pixel is dotted when its draw is below density percent of kDotRange. Bits 8, 9 and 10 of the
// draw choose full or zero red, green and blue, giving a corner of the colour cube. The corner is
// mixed toward its own luminance by grey percent, then blended over the pixel by opacity percent.
void CFilterEngine::ScatterCornerDots(int32_t density, int32_t opacity, int32_t grey) {
    const int32_t limit = density * kDotRange / 100;
    const int32_t g = Weight(grey);
    const int32_t o = Weight(opacity);
    for (int32_t i = 0; i < lineLength; ++i) {
        // One step for every pixel, dotted or not.
        const int32_t r = StepRandomSeed() % kDotRange;
        if (r >= limit) continue;
        DibPixel& p = outputLine[i];
        const Rgb corner{(r & 0x100) ? 255 : 0, (r & 0x200) ? 255 : 0, (r & 0x400) ? 255 : 0};
        const int32_t lc = Luminance(corner.r, corner.g, corner.b);
        auto dot = [&](int32_t old, int32_t c) { return MixBy(old, MixBy(c, lc, g), o); };
        Store(p, {dot(p.red, corner.r), dot(p.green, corner.g), dot(p.blue, corner.b)});
    }
}
