#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/random_seed.h"

namespace {

// The jump must land where drawing one by one does: from starts of every
// sign and size, at every draw through the low bits' walk and its cycle
// (both shorter than 2^15 draws), and far beyond.
TEST(RandomSeedJump, LandsWhereDrawingOneByOneDoes) {
    for (const int32_t start : {0, 1, 2, 12345, -1, -987654321, INT32_MIN, INT32_MAX, 0x40000000, 0x7FFE}) {
        const RandomSeedJump jump(start);
        EXPECT_EQ(jump.StateAfter(0), start);
        EXPECT_EQ(jump.StateAfter(-5), start);
        int32_t state = start;
        for (int64_t draws = 1; draws <= 3'000'000; ++draws) {
            state = NextRandomSeed(state);
            if (draws <= 70'000 || draws % 9973 == 0) {
                ASSERT_EQ(jump.StateAfter(draws), state) << start << " " << draws;
            }
        }
    }
}

}  // namespace
