/*
 * Checks the BoxSoftenSharpen stage against a direct recomputation from each pixel's box mean.
 * Negative amounts blend a channel toward the mean, and positive amounts add the thresholded
 * difference from it. A colour argument other than INT_MIN switches to a split form in which luma
 * and each channel's offset from luma are treated separately. Shrink and Luma restate the
 * thresholding and luminance the expectations need. The window_test helpers read whole images and
 * compute box means within the selection rectangle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "tests/stages/neighbourhood/window_stage_support.h"

namespace {

using window_test::BoxMean;
using window_test::ExpectPixels;
using window_test::Pixels;
using window_test::RandomImage;
using window_test::ReadAll;
using window_test::RunStage;

class BoxSoftenSharpenTest : public window_test::WindowStageTest {};

// Soft threshold. For example, with threshold 10, d=15 gives 5, d=-12 gives -2 and d=7 gives 0.
int32_t Shrink(int32_t d, int32_t threshold) {
    if (d >= threshold) return d - threshold;
    if (d <= -threshold) return d + threshold;
    return 0;
}

// Integer luma weighted 299, 587 and 114 per thousand, truncated; for example, pure red 255 gives
// 76.
int32_t Luma(int32_t r, int32_t g, int32_t b) { return (299 * r + 587 * g + 114 * b) / 1000; }

}  // namespace

TEST_F(BoxSoftenSharpenTest, UniformAmountsMatchThePlainDefinition) {
    struct Case {
        int32_t radius;
        int32_t amount;
        int32_t threshold;
        bool selection;
    };
    // The cases cover radii 1 to 7, soften and sharpen amounts, amount 0, thresholds including a
    // negative one, and runs with and without a selection.
    const Case cases[] = {{1, -100, 0, false}, {1, -100, 0, true}, {3, -75, 0, true}, {7, -50, 0, false},
                          {2, 400, 10, true},  {4, 800, 0, false}, {1, 0, 0, true},    {2, 100, -3, false}};
    DibPtr image = RandomImage(37, 23, 32, 21);
    const Pixels source = ReadAll(image.get());
    const int32_t whole[4] = {0, 0, 37, 23};
    const int32_t part[4] = {5, 2, 33, 17};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " amount " << c.amount);
        const int32_t* rect = c.selection ? part : whole;
        // INT_MIN in the third argument selects the uniform form, in which every channel uses the
        // same amount and threshold.
        DibPtr result = RunStage(*engine, "BoxSoftenSharpen", {c.radius, c.amount, INT_MIN, c.threshold},
                                 image.get(), rect);
        ASSERT_NE(result, nullptr);
        // Percent is converted to 1/256 steps; for example, -75 gives 192, so the blend is (64·v +
        // 192·m) >> 8.
        const int32_t a = std::abs(c.amount) * 256 / 100;
        ExpectPixels(source, ReadAll(result.get()), rect, [&](int32_t x, int32_t y, const DibPixel& p) {
            const auto mean = BoxMean(source, rect, x, y, c.radius, c.radius);
            auto channel = [&](int32_t v, int32_t m) {
                const int32_t out = c.amount > 0 ? v + ((a * Shrink(v - m, c.threshold)) >> 8)
                                                 : ((256 - a) * v + a * m) >> 8;
                return static_cast<uint8_t>(std::clamp(out, 0, 255));
            };
            return DibPixel{channel(p.blue, mean.blue), channel(p.green, mean.green), channel(p.red, mean.red), 0,
                            0, 0};
        });
    }
}

TEST_F(BoxSoftenSharpenTest, SplitModeTreatsLuminanceAndColourApart) {
    struct Case {
        int32_t amount;
        int32_t colour;
    };
    const Case cases[] = {{-100, 200}, {300, -50}, {150, 150 + 1}};
    DibPtr image = RandomImage(20, 15, 24, 31);
    const Pixels source = ReadAll(image.get());
    const int32_t whole[4] = {0, 0, 20, 15};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << "/" << c.colour);
        DibPtr result = RunStage(*engine, "BoxSoftenSharpen", {2, c.amount, c.colour, 4}, image.get());
        const int32_t a = std::abs(c.amount) * 256 / 100;
        const int32_t k = std::abs(c.colour) * 256 / 100;
        ExpectPixels(source, ReadAll(result.get()), whole, [&](int32_t x, int32_t y, const DibPixel& p) {
            const auto mean = BoxMean(source, whole, x, y, 2, 2);
            const int32_t ym = Luma(mean.red, mean.green, mean.blue);
            const int32_t yx = Luma(p.red, p.green, p.blue);
            // Luma is sharpened with threshold 4 or blended like a single channel in the uniform
            // form.
            const int32_t lum = c.amount > 0 ? yx + ((Shrink(yx - ym, 4) * a) >> 8) : (yx * (256 - a) + a * ym) >> 8;
            auto channel = [&](int32_t v, int32_t m) {
                const int32_t d = v - yx;
                const int32_t cm = m - ym;
                // d is the channel's offset from the pixel's luma and cm is the mean's offset. A
                // positive colour pushes d away from cm, a negative one blends toward cm, and the
                // result is added back onto the new luma.
                const int32_t out = c.colour > 0 ? lum + d + ((k * (d - cm)) >> 8)
                                                 : lum + ((d * (256 - k) + k * cm) >> 8);
                return static_cast<uint8_t>(std::clamp(out, 0, 255));
            };
            return DibPixel{channel(p.blue, mean.blue), channel(p.green, mean.green), channel(p.red, mean.red), 0,
                            0, 0};
        });
    }
}

TEST_F(BoxSoftenSharpenTest, RadiusEightRunsAsSevenAndZeroCopies) {
    DibPtr image = RandomImage(30, 25, 24, 41);
    DibPtr eight = RunStage(*engine, "BoxSoftenSharpen", {8, -100, INT_MIN, 0}, image.get());
    DibPtr seven = RunStage(*engine, "BoxSoftenSharpen", {7, -100, INT_MIN, 0}, image.get());
    const Pixels a = ReadAll(eight.get());
    const Pixels b = ReadAll(seven.get());
    // Radius 8 is expected to give the same bytes as radius 7.
    EXPECT_EQ(std::memcmp(a.at.data(), b.at.data(), a.at.size() * sizeof(DibPixel)), 0);

    engine->ResetEngine();
    // A radius of 12 is stored as 8 in the queued stage, so queuing caps the radius at 8.
    engine->BoxSoftenSharpen(12, -100, INT_MIN, 0);
    EXPECT_EQ(engine->stages[0].args[0], 8);

    // Radius 0 must reproduce the source bytes exactly.
    DibPtr zero = RunStage(*engine, "BoxSoftenSharpen", {0, -100, INT_MIN, 0}, image.get());
    const Pixels c = ReadAll(zero.get());
    const Pixels source = ReadAll(image.get());
    EXPECT_EQ(std::memcmp(c.at.data(), source.at.data(), c.at.size() * sizeof(DibPixel)), 0);
}
