/*
 * Checks the engine's LeastVarianceBlockFilter on small pictures built by the smoother fixture:
 * flat areas, a vertical step, a calm corner in noise, the seeded random variant, and a
 * byte-for-byte match of variants 1 to 3 against ScanEveryCandidate. ScanEveryCandidate is a slow
 * reference that scores every candidate 3 x 3 block around each pixel and paints the pixel with
 * the calmest block's mean. The last test runs both on quantised noise so that ties decide many
 * pixels.
 */
#include <gtest/gtest.h>

#include "tests/stages/neighbourhood/smoother_fixture.h"

namespace {

using LeastVarianceTest = SmootherTest;

}  // namespace

TEST_F(LeastVarianceTest, FlatAreaIsUnchangedForEveryVariant) {
    const Picture picture = MakePicture(9, 7, [](int32_t, int32_t) { return Rgb(30, 140, 220); });
    // A flat picture gives every block zero dispersion and a mean equal to the colour, so no
    // variant can change it.
    for (int32_t variant = 0; variant <= 3; ++variant)
        EXPECT_TRUE(SameColours(Run(picture, [&](CFilterEngine& e) { e.LeastVarianceBlockFilter(variant); }), picture));
}

TEST_F(LeastVarianceTest, StepStaysWithVariantOneAndMovesOnePixelWithTwoAndThree) {
    const Picture picture = MakePicture(12, 9, [](int32_t x, int32_t) { return Grey(x < 6 ? 20 : 200); });
    for (int32_t variant = 1; variant <= 3; ++variant) {
        const Picture out = Run(picture, [&](CFilterEngine& e) { e.LeastVarianceBlockFilter(variant); });
        // The step is at x = 6. There the variant-1 candidates are centred on 5, 6 and 7, and only
        // the one on 7 is flat (bright). Variants 2 and 3 also reach the flat dark block on 4,
        // which comes first in the scan and keeps ties, so pixel 6 stays dark.
        const int32_t firstBright = variant == 1 ? 6 : 7;
        for (int32_t y = 0; y < 9; ++y)
            for (int32_t x = 0; x < 12; ++x)
                ASSERT_EQ(out.at(x, y).red, x < firstBright ? 20 : 200) << variant << " " << x << "," << y;
    }
}

TEST_F(LeastVarianceTest, WinnerIsTheCalmestBlockMean) {
    // Pixel (4, 4) sits on the corner of a noisy area; variant 3 must find
    // the flat block centred two positions up and to the left.
    Picture picture = NoisePicture(9, 9, 5);
    for (int32_t y = 0; y <= 3; ++y)
        for (int32_t x = 0; x <= 3; ++x) picture.at(x, y) = Rgb(90, 91, 92);
    const Picture out = Run(picture, [](CFilterEngine& e) { e.LeastVarianceBlockFilter(3); });
    // Any candidate block lying wholly in the flat 4 x 4 corner has dispersion zero and a mean of
    // exactly 90, 91, 92, and no block can score lower.
    EXPECT_EQ(out.at(3, 3).red, 90);
    EXPECT_EQ(out.at(3, 3).green, 91);
    EXPECT_EQ(out.at(3, 3).blue, 92);
}

TEST_F(LeastVarianceTest, RandomVariantFollowsTheSeedBase) {
    const Picture picture = NoisePicture(20, 20, 9);
    // Variant 0 picks at random, so the fourth argument of Run, the seed base, must make repeat
    // runs equal, and a different seed must change the noisy result.
    auto run = [&](int32_t seed) { return Run(picture, [](CFilterEngine& e) { e.LeastVarianceBlockFilter(0); }, nullptr, seed); };
    EXPECT_TRUE(SameColours(run(7), run(7)));
    EXPECT_FALSE(SameColours(run(7), run(12345)));
}

namespace {

// The fixed sets' scan as the stage first ran it for every pixel: every
// candidate block in turn, dx then dy upward, a later one winning only when
// strictly calmer. A block is the 3 x 3 of clamped pixels round a position
// of the image's width (one beyond takes the edge position's block).
Picture ScanEveryCandidate(const Picture& in, int32_t variant) {
    // Indexed by variant; the same from..to range serves both dx and dy, giving 9, 9, 16 and 25
    // candidates.
    struct Range { int32_t from, to; } const ranges[4] = {{-1, 1}, {-1, 1}, {-2, 1}, {-2, 2}};
    const Range range = ranges[variant];
    const auto pixel = [&](int32_t x, int32_t y) -> const DibPixel& {
        return in.at(std::clamp(x, 0, in.width - 1), std::clamp(y, 0, in.height - 1));
    };
    struct Block { int32_t red, green, blue, dispersion; };
    const auto block = [&](int32_t x, int32_t y) {
        // Only the centre's x is clamped; y stays as given and each pixel read clamps on its own,
        // so a centre above the image reads its top row repeated.
        x = std::clamp(x, 0, in.width - 1);
        int32_t r = 0, g = 0, b = 0, q = 0;
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const DibPixel& p = pixel(x + dx, y + dy);
                r += p.red, g += p.green, b += p.blue;
                q += p.red * p.red + p.green * p.green + p.blue * p.blue;
            }
        }
        // Dispersion is 9 q minus each channel's squared sum, 81 times the summed variance, kept
        // in integers. For a flat grey 20 block r = g = b = 180 and 9 q = 97200 = 3 x 180 x 180,
        // so it is 0. The means truncate.
        return Block{r / 9, g / 9, b / 9, 9 * q - r * r - g * g - b * b};
    };
    Picture out = in;
    for (int32_t y = 0; y < in.height; ++y) {
        for (int32_t x = 0; x < in.width; ++x) {
            // Starting from the first candidate in scan order and replacing only on a strictly
            // lower score makes the earliest of tied blocks win.
            Block best = block(x + range.from, y + range.from);
            // The dx-outer, dy-inner order decides which tied block counts as earliest.
            for (int32_t dx = range.from; dx <= range.to; ++dx) {
                for (int32_t dy = range.from; dy <= range.to; ++dy) {
                    const Block candidate = block(x + dx, y + dy);
                    if (candidate.dispersion < best.dispersion) best = candidate;
                }
            }
            DibPixel& o = out.at(x, y);
            o.red = static_cast<uint8_t>(best.red);
            o.green = static_cast<uint8_t>(best.green);
            o.blue = static_cast<uint8_t>(best.blue);
        }
    }
    return out;
}

}  // namespace

TEST_F(LeastVarianceTest, FixedSetsPickAsTheFullScanOfEveryCandidate) {
    // Few distinct levels, so that ties between candidates are common.
    struct Size { int32_t width, height, bits; } const sizes[] = {{1, 6, 24}, {2, 2, 32}, {19, 11, 24}, {37, 5, 32}};
    for (const Size& size : sizes) {
        Picture picture = NoisePicture(size.width, size.height, 17u + static_cast<uint32_t>(size.width), size.bits);
        for (DibPixel& p : picture.pixels) {
            // Each channel drops to two levels (0 or 100, 0 or 80, 0 or 60), so many blocks share
            // a score.
            p.red = static_cast<uint8_t>(p.red / 128 * 100);
            p.green = static_cast<uint8_t>(p.green / 128 * 80);
            p.blue = static_cast<uint8_t>(p.blue / 192 * 60);
        }
        for (int32_t variant = 1; variant <= 3; ++variant) {
            const Picture out = Run(picture, [&](CFilterEngine& e) { e.LeastVarianceBlockFilter(variant); });
            const Picture expected = ScanEveryCandidate(picture, variant);
            for (int32_t y = 0; y < size.height; ++y) {
                for (int32_t x = 0; x < size.width; ++x) {
                    // Only the first three bytes, the colour channels, are compared; the other
                    // fields may differ.
                    ASSERT_EQ(std::memcmp(&out.at(x, y), &expected.at(x, y), 3), 0)
                        << size.width << "x" << size.height << " variant " << variant << " at " << x << "," << y;
                }
            }
        }
    }
}
