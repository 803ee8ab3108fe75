/*
 * Compares NLMeansFilter with a reference written out from the non-local means formula.
 * ReferenceChannel weights every pixel of the square within r of (x, y) by exp(-distance / h²).
 * The distance sums squared, halved and clamped differences between the two 3 x 3 patches, and h =
 * 10^(strength / 22). Channel mode must equal the reference exactly at strengths 0 and 30 and must
 * leave a flat picture unchanged. Key mode must move each colour channel by the change in the key.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/stages/neighbourhood/smoother_fixture.h"

namespace {

using NlMeansTest = SmootherTest;

// Per-pixel non-local means straight from its definition, on clamped coordinates.
int32_t ReferenceChannel(const Picture& p, int32_t x, int32_t y, int32_t r, int32_t strength,
                         uint8_t DibPixel::*channel) {
    // Strength 0 gives h = 1 and strength 22 gives h = 10; a larger h flattens the weights toward
    // a plain mean.
    const double h = std::pow(10.0, strength / 22.0);
    auto v = [&](int32_t px, int32_t py) {
        // Coordinates are clamped, so patches at the border repeat the edge pixels.
        return static_cast<int32_t>(p.at(std::clamp(px, 0, p.width - 1), std::clamp(py, 0, p.height - 1)).*channel);
    };
    double weights = 0, sum = 0;
    for (int32_t dy = -r; dy <= r; ++dy)
        for (int32_t dx = -r; dx <= r; ++dx) {
            int32_t distance = 0;
            for (int32_t a = -1; a <= 1; ++a)
                for (int32_t b = -1; b <= 1; ++b) {
                    const int32_t d = v(x + b, y + a) - v(x + dx + b, y + dy + a);
                    // floor(d / 2.0) rounds toward minus infinity, so d = -3 gives -2 and d = 3
                    // gives 1; the result is then held to -127..127.
                    const int32_t c = std::clamp(static_cast<int32_t>(std::floor(d / 2.0)), -127, 127);
                    distance += c * c;
                }
            // The offset (0, 0) has distance 0 and weight 1, so weights never reaches zero and the
            // final division is defined.
            const double w = std::exp(-distance / (h * h));
            weights += w;
            sum += w * v(x + dx, y + dy);
        }
    return std::clamp(static_cast<int32_t>(sum / weights), 0, 255);
}

}  // namespace

TEST_F(NlMeansTest, ChannelModeMatchesTheDefinition) {
    const Picture picture = NoisePicture(11, 10, 12);
    for (int32_t strength : {0, 30}) {
        const Picture out = Run(picture, [&](CFilterEngine& e) { e.NLMeansFilter(2, strength, 0); });
        for (int32_t y = 0; y < 10; ++y)
            for (int32_t x = 0; x < 11; ++x) {
                ASSERT_EQ(out.at(x, y).red, ReferenceChannel(picture, x, y, 2, strength, &DibPixel::red)) << x << "," << y;
                ASSERT_EQ(out.at(x, y).blue, ReferenceChannel(picture, x, y, 2, strength, &DibPixel::blue)) << x << "," << y;
            }
    }
    const Picture flat = MakePicture(9, 9, [](int32_t, int32_t) { return Rgb(12, 34, 56); });
    // On a flat picture every distance is 0, every weight is 1, and the mean is the colour itself.
    EXPECT_TRUE(SameColours(Run(flat, [](CFilterEngine& e) { e.NLMeansFilter(3, 30, 0); }), flat));
}

TEST_F(NlMeansTest, KeyModeAddsTheKeyChangeToEveryChannel) {
    Picture picture = MakePicture(3, 3, [](int32_t, int32_t) {
        DibPixel p = Rgb(10, 100, 250);
        p.key = 110;
        return p;
    });
    picture.at(1, 1).key = 100;
    const auto out = CallOnRow(picture, 1, [](CFilterEngine& e) { e.NLMeansFilter(1, 100, 1); });
    // Weights are nearly 1: the mean key is just under 980 / 9, so delta 8.
    EXPECT_EQ(out[1].red, 18);
    EXPECT_EQ(out[1].green, 108);
    // 250 + 8 passes 255 and is clamped there.
    EXPECT_EQ(out[1].blue, 255);
}
