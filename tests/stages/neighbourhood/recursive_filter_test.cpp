/*
 * Checks the engine's RecursiveFilter against a two-pass, edge-aware recursion computed here in
 * doubles. It also checks that flat areas and single pixels stay as they are, that a step edge
 * keeps its sides for both values of the third argument, and that range sigmas 0 and 1 give the
 * same picture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/stages/neighbourhood/smoother_fixture.h"

namespace {

using RecursiveFilterTest = SmootherTest;

// One line through the filter, straight from its definition (three-channel differences).
std::vector<int32_t> ReferenceLine(const Picture& p, double ss, double sr, uint8_t DibPixel::*channel) {
    const int32_t n = p.width;
    // Base feedback weight from the spatial sigma: ss = 20 gives a = exp(-0.0707), about 0.932.
    const double a = std::exp(-std::sqrt(2.0) / ss);
    std::vector<double> w(static_cast<size_t>(n)), x(static_cast<size_t>(n));
    for (int32_t i = 0; i + 1 < n; ++i) {
        const DibPixel& u = p.at(i, 0);
        const DibPixel& v = p.at(i + 1, 0);
        // d runs from 0 to 3. With ss = 20 and sr = 0.4, a difference of 255 in one channel gives
        // w = a^51, about 0.027, so almost nothing carries across that edge.
        const double d = (std::abs(v.red - u.red) + std::abs(v.green - u.green) + std::abs(v.blue - u.blue)) / 255.0;
        w[static_cast<size_t>(i)] = std::pow(a, 1 + ss / sr * d);
    }
    for (int32_t j = 0; j < n; ++j) x[static_cast<size_t>(j)] = p.at(j, 0).*channel / 255.0;
    for (size_t j = 1; j < x.size(); ++j) x[j] = x[j] + w[j - 1] * (x[j - 1] - x[j]);
    // The backward pass runs on the forward result, so each value gathers from both sides.
    for (int32_t j = n - 2; j >= 0; --j) {
        const size_t k = static_cast<size_t>(j);
        x[k] = x[k] + w[k] * (x[k + 1] - x[k]);
    }
    std::vector<int32_t> out;
    // Values are clamped, scaled and truncated rather than rounded, so 0.999 becomes 254.
    for (double v : x) out.push_back(static_cast<int32_t>(std::clamp(v, 0.0, 1.0) * 255));
    return out;
}

}  // namespace

TEST_F(RecursiveFilterTest, LineMatchesTheForwardAndBackwardRecursion) {
    const Picture picture = NoisePicture(40, 1, 13);
    const Picture out = Run(picture, [](CFilterEngine& e) { e.RecursiveFilter(20, 40, 0); });
    // The engine's range argument 40 is matched by 0.4 here, and only the green channel of the
    // single row is compared.
    const auto expected = ReferenceLine(picture, 20, 0.4, &DibPixel::green);
    for (int32_t i = 0; i < 40; ++i) EXPECT_EQ(out.at(i, 0).green, expected[static_cast<size_t>(i)]) << i;
}

TEST_F(RecursiveFilterTest, FlatStaysAndEdgesHoldAndZeroRangeSigmaIsOne) {
    const Picture flat = MakePicture(10, 8, [](int32_t, int32_t) { return Rgb(0, 128, 255); });
    EXPECT_TRUE(SameColours(Run(flat, [](CFilterEngine& e) { e.RecursiveFilter(64, 10, 0); }), flat));
    const Picture step = MakePicture(30, 4, [](int32_t x, int32_t) { return Grey(x < 15 ? 40 : 210); });
    for (int32_t luma : {0, 1}) {
        const Picture out = Run(step, [&](CFilterEngine& e) { e.RecursiveFilter(64, 10, luma); });
        EXPECT_LT(out.at(14, 2).red, 128);
        EXPECT_GT(out.at(15, 2).red, 128);
    }
    const Picture noise = NoisePicture(9, 9, 14);
    EXPECT_TRUE(SameColours(Run(noise, [](CFilterEngine& e) { e.RecursiveFilter(8, 0, 0); }),
                            Run(noise, [](CFilterEngine& e) { e.RecursiveFilter(8, 1, 0); })));
    const Picture dot = NoisePicture(1, 1, 15);
    EXPECT_TRUE(SameColours(Run(dot, [](CFilterEngine& e) { e.RecursiveFilter(64, 10, 0); }), dot));
}
