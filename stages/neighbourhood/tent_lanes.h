#pragma once
// Lanes of the tent blur: three neighbouring bytes of a pixel record widened
// to 32-bit running sums (a fourth lane rides along unused), and their exact
// division by the weight, two pixels at once. SSE2 where the processor has
// it, plain integers elsewhere; both give the same bytes.

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "stages/neighbourhood/tent_weights.h"

// The bytes of a record, from the first blurred one on, that lanes 0..2
// write back.
constexpr uint32_t kTentLane0 = 0x0000FFu;
constexpr uint32_t kTentLane1 = 0x00FF00u;
constexpr uint32_t kTentLane2 = 0xFF0000u;

namespace tent_lanes_portable {

struct Lanes {
    uint32_t v[4];
};

inline Lanes ZeroLanes() { return Lanes{}; }

// Lane arithmetic wraps, like the vector form: the sums it feeds are
// differences that come back into range.
inline Lanes AddLanes(Lanes a, const Lanes& b) {
    for (int32_t i = 0; i < 4; ++i) a.v[i] += b.v[i];
    return a;
}

inline Lanes SubLanes(Lanes a, const Lanes& b) {
    for (int32_t i = 0; i < 4; ++i) a.v[i] -= b.v[i];
    return a;
}

// The four bytes from `bytes` on as lanes, times 256 when scaled.
inline Lanes LoadLanes(const uint8_t* bytes, bool scaled) {
    Lanes lanes;
    for (int32_t i = 0; i < 4; ++i) lanes.v[i] = static_cast<uint32_t>(bytes[i]) << (scaled ? 8 : 0);
    return lanes;
}

// TentDivide on lanes 0..2, with the multiplier of the lanes not written
// set to 0 so that their quotients are 0.
struct LaneDivisor {
    uint32_t multiplier[3];
    uint32_t shift;
};

inline LaneDivisor LaneDivisorOf(int32_t weight, uint32_t written) {
    const TentDivisor divisor = TentDivisorOf(weight);
    LaneDivisor lanes{};
    const uint32_t bytes[3] = {kTentLane0, kTentLane1, kTentLane2};
    for (int32_t i = 0; i < 3; ++i) lanes.multiplier[i] = (written & bytes[i]) != 0 ? divisor.multiplier : 0;
    lanes.shift = divisor.shift;
    return lanes;
}

// The quotients of two pixels' sums, as the bytes (q0, q1, q2, 0) of the
// first pixel in the low half of the result and of the second in the high
// half.
inline uint64_t DivideLanes(const Lanes& first, const Lanes& second, const LaneDivisor& divisor, uint32_t shift) {
    uint64_t bytes = 0;
    for (int32_t i = 0; i < 3; ++i) {
        const TentDivisor lane{divisor.multiplier[i], shift};
        const uint64_t low = static_cast<uint32_t>(TentDivide(static_cast<int32_t>(first.v[i]), lane));
        const uint64_t high = static_cast<uint32_t>(TentDivide(static_cast<int32_t>(second.v[i]), lane));
        bytes |= (low & 0xFF) << (8 * i) | (high & 0xFF) << (32 + 8 * i);
    }
    return bytes;
}

}  // namespace tent_lanes_portable

#if defined(__SSE2__)
namespace tent_lanes_sse2 {

using Lanes = __m128i;

inline Lanes ZeroLanes() { return _mm_setzero_si128(); }
inline Lanes AddLanes(Lanes a, Lanes b) { return _mm_add_epi32(a, b); }
inline Lanes SubLanes(Lanes a, Lanes b) { return _mm_sub_epi32(a, b); }

inline Lanes LoadLanes(const uint8_t* bytes, bool scaled) {
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    const __m128i zero = _mm_setzero_si128();
    const __m128i packed = _mm_cvtsi32_si128(static_cast<int32_t>(word));
    const __m128i words = scaled ? _mm_unpacklo_epi8(zero, packed) : _mm_unpacklo_epi8(packed, zero);
    return _mm_unpacklo_epi16(words, zero);
}

struct LaneDivisor {
    __m128i outer;   // lanes 0 and 2
    __m128i middle;  // lane 1, in the places of 0 and 2
    uint32_t shift;
};

inline LaneDivisor LaneDivisorOf(int32_t weight, uint32_t written) {
    const tent_lanes_portable::LaneDivisor plain = tent_lanes_portable::LaneDivisorOf(weight, written);
    const auto lane = [&](int32_t i) { return static_cast<int32_t>(plain.multiplier[i]); };
    return {_mm_setr_epi32(lane(0), 0, lane(2), 0), _mm_set1_epi32(lane(1)), plain.shift};
}

// shift is the divisor's, passed apart so that a constant one folds.
inline uint64_t DivideLanes(Lanes first, Lanes second, const LaneDivisor& divisor, uint32_t shift) {
    const __m128i count = _mm_cvtsi32_si128(static_cast<int32_t>(shift));
    auto divide = [&](__m128i lanes, __m128i multiplier) {  // lanes 0 and 2
        return _mm_srl_epi64(_mm_mul_epu32(lanes, multiplier), count);
    };
    const __m128i outer = _mm_packs_epi32(divide(first, divisor.outer), divide(second, divisor.outer));
    const __m128i middles = _mm_castps_si128(
        _mm_shuffle_ps(_mm_castsi128_ps(first), _mm_castsi128_ps(second), _MM_SHUFFLE(1, 1, 1, 1)));
    const __m128i words = _mm_or_si128(outer, _mm_slli_epi64(divide(middles, divisor.middle), 16));
    return static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(words, words)));
}

}  // namespace tent_lanes_sse2
namespace tent_lanes = tent_lanes_sse2;
#else
namespace tent_lanes = tent_lanes_portable;
#endif
