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

TEST(CrtRandom, GlobalPairReseeds) {
    CrtSrand(1);
    const int32_t first = CrtRand();
    CrtRand();
    CrtSrand(1);
    EXPECT_EQ(CrtRand(), first);
}
