// The tent blur's lane arithmetic has a vector form and a plain one for
// processors without SSE2; both must give the truncating quotients of every
// lane, zeros in the lanes not written, and the same packing of two pixels.

#include "stages/neighbourhood/tent_lanes.h"

#include <gtest/gtest.h>

#include "imagelib/numeric.h"

namespace {

// Four 32-bit lane sums for each of the two pixels that one division call handles.
struct LaneSums {
    uint32_t first[4];
    uint32_t second[4];
};

// Reference: each written lane's truncated quotient goes into one byte, lanes 0 to 2 of the first
// pixel at bits 0, 8 and 16 and of the second at bits 32, 40 and 48; unwritten lanes and lane 3
// stay zero whatever their sums.
uint64_t Expected(const LaneSums& sums, int32_t weight, uint32_t written) {
    const uint32_t bytes[3] = {kTentLane0, kTentLane1, kTentLane2};
    uint64_t out = 0;
    for (int32_t i = 0; i < 3; ++i) {
        if ((written & bytes[i]) == 0) continue;
        out |= uint64_t{sums.first[i] / static_cast<uint32_t>(weight)} << (8 * i);
        out |= uint64_t{sums.second[i] / static_cast<uint32_t>(weight)} << (32 + 8 * i);
    }
    return out;
}

TEST(TentLanes, BothFormsDivideEveryWrittenLaneExactly) {
    // Weights on both sides of 256 and of 65536, plus small odd ones.
    const int32_t weights[] = {1, 3, 4, 5, 100, 255, 256, 257, 1000, 65535, 65536};
    const uint32_t writtenSets[] = {kTentLane0 | kTentLane1 | kTentLane2, kTentLane2, kTentLane0 | kTentLane2,
                                    kTentLane1};
    CrtRandom random(3);
    for (const int32_t weight : weights) {
        // The largest sum a lane can hold, 255 times the weight: 16711680 at weight 65536, still
        // within 32 bits.
        const uint32_t largest = 255u * static_cast<uint32_t>(weight);
        for (const uint32_t written : writtenSets) {
            for (int32_t trial = 0; trial < 200; ++trial) {
                LaneSums sums{};
                for (int32_t i = 0; i < 4; ++i) {
                    // Both ends of the range, then anything in it.
                    const uint32_t any = (static_cast<uint32_t>(random.Next()) << 15 | random.Next()) % (largest + 1);
                    // Trial 0 puts 0 in the first pixel and the largest sum in the second, trial 1
                    // the largest in the first; later trials derive the second pixel from the
                    // first so the two differ.
                    sums.first[i] = trial == 0 ? 0 : trial == 1 ? largest : any;
                    sums.second[i] = trial == 0 ? largest : (any * 7u + 1u) % (largest + 1);
                }
                const uint64_t want = Expected(sums, weight, written);
                tent_lanes_portable::Lanes first{}, second{};
                for (int32_t i = 0; i < 4; ++i) {
                    first.v[i] = sums.first[i];
                    second.v[i] = sums.second[i];
                }
                // The portable form is checked first on the same sums, so a failure message names
                // which form went wrong.
                const auto plain = tent_lanes_portable::LaneDivisorOf(weight, written);
                ASSERT_EQ(tent_lanes_portable::DivideLanes(first, second, plain, plain.shift), want)
                    << "plain, weight " << weight;
#if defined(__SSE2__)
                const auto vector = tent_lanes_sse2::LaneDivisorOf(weight, written);
                // _mm_setr_epi32 puts its first argument in the lowest lane, matching Lanes::v[0].
                const __m128i a = _mm_setr_epi32(static_cast<int32_t>(sums.first[0]), static_cast<int32_t>(sums.first[1]),
                                                 static_cast<int32_t>(sums.first[2]), static_cast<int32_t>(sums.first[3]));
                const __m128i b =
                    _mm_setr_epi32(static_cast<int32_t>(sums.second[0]), static_cast<int32_t>(sums.second[1]),
                                   static_cast<int32_t>(sums.second[2]), static_cast<int32_t>(sums.second[3]));
                ASSERT_EQ(tent_lanes_sse2::DivideLanes(a, b, vector, vector.shift), want)
                    << "vector, weight " << weight;
#endif
            }
        }
    }
}

TEST(TentLanes, LoadingWidensEachByteAndScalesOnRequest) {
    const uint8_t bytes[4] = {0, 1, 128, 255};
    for (const bool scaled : {false, true}) {
        // Each byte becomes a 32-bit lane, multiplied by 256 when scaled: 255 gives 255 or 65280.
        const tent_lanes_portable::Lanes plain = tent_lanes_portable::LoadLanes(bytes, scaled);
        for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(plain.v[i], uint32_t{bytes[i]} << (scaled ? 8 : 0));
#if defined(__SSE2__)
        uint32_t vector[4];
        // Stores the vector, unaligned, into a plain array so each lane can be compared with the
        // portable form.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(vector), tent_lanes_sse2::LoadLanes(bytes, scaled));
        for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(vector[i], plain.v[i]);
#endif
    }
}

}  // namespace
