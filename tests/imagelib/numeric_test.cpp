#include "imagelib/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(TruncToInt32, TruncatesTowardZeroAndMapsInvalidToIntMin) {
    struct Case { double in; int32_t out; };
    const Case cases[] = {
        {0.0, 0}, {1.9, 1}, {-1.9, -1}, {2147483647.0, 2147483647}, {2147483647.9, 2147483647},
        {-2147483648.0, INT32_MIN}, {-2147483648.9, INT32_MIN}, {2147483648.0, INT32_MIN},
        {-2147483649.0, INT32_MIN}, {1e300, INT32_MIN}, {-1e300, INT32_MIN},
        {std::numeric_limits<double>::quiet_NaN(), INT32_MIN},
        {std::numeric_limits<double>::infinity(), INT32_MIN},
        {-std::numeric_limits<double>::infinity(), INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(TruncToInt32(c.in), c.out) << c.in;
}

TEST(CrtRandom, MatchesRunTimeLibrarySequence) {
    // The run-time library's first values after srand(1) and srand(42).
    CrtRandom one(1);
    EXPECT_EQ(one.Next(), 41);
    EXPECT_EQ(one.Next(), 18467);
    EXPECT_EQ(one.Next(), 6334);
    CrtRandom other(42);
    EXPECT_EQ(other.Next(), 175);
    EXPECT_EQ(other.Next(), 400);
}

// Skipping lands where as many draws one by one land, for counts that take
// every bit of the squaring, from seeds with high bits set.
TEST(CrtRandom, SkippingEqualsDrawingOneByOne) {
    for (const uint32_t seed : {0u, 1u, 0x80000001u, 0xDEADBEEFu}) {
        CrtRandom drawn(seed);
        uint64_t done = 0;
        for (const uint64_t count : {0ull, 1ull, 2ull, 3ull, 7ull, 8ull, 1000ull, 12000ull, 65537ull}) {
            while (done < count) {
                drawn.Next();
                ++done;
            }
            CrtRandom skipped(seed);
            skipped.Skip(count);
            EXPECT_EQ(skipped.State(), drawn.State()) << seed << " after " << count;
        }
    }
    // The period is 2^32: a whole turn comes back to the seed.
    CrtRandom turned(12345);
    turned.Skip(uint64_t{1} << 32);
    EXPECT_EQ(turned.State(), 12345u);
}

TEST(CrtRandom, GlobalPairReseeds) {
    CrtSrand(1);
    const int32_t first = CrtRand();
    CrtRand();
    CrtSrand(1);
    EXPECT_EQ(CrtRand(), first);
}
