/*
 * Tests the polar stages: PolarWarp, radial segments and polar mosaic, plus the line passes
 * exposed by polar_line_passes.h. ReferencePass recomputes each line pass by brute force over
 * every window. RunPolarLinePass must match it exactly for every pass, radius and input. Image
 * tests check where PolarWarp puts the centre, the top and bottom rows, and the start angle. A
 * queued unwrap followed by a wrap must restore the picture near the centre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "imagelib/numeric.h"
#include "stages/geometry/polar_line_passes.h"
#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class PolarTest : public StageTest {};

// The means of the passes counted pixel by pixel.
std::vector<DibPixel> ReferencePass(const PolarPassSettings& s, const std::vector<DibPixel>& in) {
    // Pixels before first are copied unchanged from the input, and every window sum skips
    // transparent pixels.
    const int32_t length = static_cast<int32_t>(in.size());
    std::vector<DibPixel> out = in;
    // Only the trailing pass starts at s.start. The other passes cover the whole line.
    const int32_t first = s.pass == kPolarPassTrailing ? s.start : 0;
    for (int32_t i = first; i < length; ++i) {
        int64_t sum[4] = {0, 0, 0, 0};
        int64_t count = 0;
        auto add = [&](int32_t k) {
            const DibPixel& p = in[static_cast<size_t>(k)];
            if (p.alpha == 0) return;
            sum[0] += p.blue;
            sum[1] += p.green;
            sum[2] += p.red;
            sum[3] += p.alpha;
            ++count;
        };
        if (s.pass == kPolarPassRingAverage) {
            // The ring average wraps around the line. For length 37, k = -1 gives ((-1 % 37) + 37)
            // % 37 = 36, the extra + length undoing C++'s negative remainder. When 2 * radius + 1
            // exceeds the length, some indices are visited more than once and count more than
            // once.
            for (int32_t k = i - s.radius; k <= i + s.radius; ++k) add(((k % length) + length) % length);
        } else if (s.pass == kPolarPassRampedBlur) {
            // The ramped blur clamps its window to the line instead of wrapping it.
            for (int32_t k = std::max(i - s.radius, 0); k <= std::min(i + s.radius, length - 1); ++k) add(k);
        } else {
            // The trailing pass looks back only, from i - radius up to i, and never before first.
            for (int32_t k = std::max(i - s.radius, first); k <= i; ++k) add(k);
        }
        const DibPixel& p = in[static_cast<size_t>(i)];
        // Every window contains i, so count is zero only when p itself is transparent. Such pixels
        // take s.background.
        if (p.alpha == 0 || count == 0) {
            out[static_cast<size_t>(i)] = s.background;
            continue;
        }
        uint8_t mean[4];
        // Each channel mean is cut down by integer division.
        for (int c = 0; c < 4; ++c) mean[c] = static_cast<uint8_t>(sum[c] / count);
        DibPixel q = p;
        if (s.pass == kPolarPassRampedBlur) {
            // The ramp weight w is read per position and blends p toward the mean in 256ths: w = 0
            // keeps p and w = 256 gives the mean.
            const int32_t w = s.ramp[i];
            q.blue = static_cast<uint8_t>((p.blue * (256 - w) + w * mean[0]) >> 8);
            q.green = static_cast<uint8_t>((p.green * (256 - w) + w * mean[1]) >> 8);
            q.red = static_cast<uint8_t>((p.red * (256 - w) + w * mean[2]) >> 8);
            q.alpha = static_cast<uint8_t>((p.alpha * (256 - w) + w * mean[3]) >> 8);
        } else {
            q = DibPixel{mean[0], mean[1], mean[2], mean[3], 0, 1};
        }
        out[static_cast<size_t>(i)] = q;
    }
    return out;
}

}  // namespace

// With all arguments 0 the top row maps to the centre and the bottom row to the corners. The angle
// starts at column 0 straight up and runs through the left to the bottom. The left is a quarter of
// the width (column 8) and straight down is half (column 16).
TEST_F(PolarTest, PolarFormPutsTheTopRowAtTheCentreAndColumnZeroStraightUp) {
    DibPtr image = PositionImage(33, 33);
    DibPtr result = RunStage(image.get(), "PolarWarp", {0, 0, 0, 0, 0, 0, 0});
    ASSERT_NE(result, nullptr);
    // The centre shows row 0; the corners the bottom row.
    EXPECT_EQ(PixelAt(result.get(), 16, 16).green, 0);
    for (const auto& corner : {std::pair{0, 0}, std::pair{32, 0}, std::pair{0, 32}, std::pair{32, 32}})
        EXPECT_NEAR(PixelAt(result.get(), corner.first, corner.second).green, 32 * kPositionRamp, 1);
    // Straight up shows column 0, to the left a quarter of the width.
    EXPECT_EQ(PixelAt(result.get(), 16, 4).red, 0);
    EXPECT_NEAR(PixelAt(result.get(), 4, 16).red, 8 * kPositionRamp, 1);
    EXPECT_NEAR(PixelAt(result.get(), 16, 28).red, 16 * kPositionRamp, 1);
}

// Unwraps with the ring-average pass, then wraps back, both with and without a clicked centre. The
// centre is read from the engine after each run.
TEST_F(PolarTest, UnwrappingAndWrappingBackRestoreThePicture) {
    DibPtr image = SmoothImage(61, 61);
    for (const bool clicked : {false, true}) {
        StageRunSettings settings = clicked ? ClickedRun(4500, 5500) : StageRunSettings{};
        Reset(settings);
        Queue("PolarWarp", {1, 0, kPolarPassRingAverage, 0, 0, 0, 0});
        Queue("PolarWarp", {0, 1, 0, 0, 0, 0, 0});
        // These checks run after queuing and before Run. The two queued PolarWarp steps must ask
        // for the first auxiliary image only.
        EXPECT_EQ(engine->wantAuxImage1, 1);
        EXPECT_EQ(engine->wantAuxImage2, 0);
        DibPtr result = Run(image.get());
        ASSERT_NE(result, nullptr);
        const double cx = engine->centreX;
        const double cy = engine->centreY;
        int32_t checked = 0;
        for (int32_t y = 6; y < 55; ++y) {
            for (int32_t x = 6; x < 55; ++x) {
                const double r = std::hypot(x - cx, y - cy);
                // Only pixels between 8 and 22 pixels from the centre are compared, within 12
                // levels.
                if (r < 8.0 || r > 22.0) continue;
                ++checked;
                ASSERT_TRUE(NearColour(PixelAt(result.get(), x, y), PixelAt(image.get(), x, y), 12))
                    << x << "," << y << (clicked ? " clicked" : "");
            }
        }
        // More than 500 compared pixels are required, so that a misplaced centre cannot pass by
        // leaving the annulus nearly empty.
        EXPECT_GT(checked, 500);
    }
}

TEST_F(PolarTest, LinePassesTakeExactMeansOfOpaquePixels) {
    std::vector<DibPixel> line(37);
    uint32_t s = 12345;
    for (DibPixel& p : line) {
        // A linear congruential sequence gives repeatable colours. About one pixel in five is made
        // fully transparent, to exercise the skipped pixels and the background.
        s = s * 1103515245u + 12345u;
        p = DibPixel{static_cast<uint8_t>(s >> 8), static_cast<uint8_t>(s >> 16), static_cast<uint8_t>(s >> 24),
                     static_cast<uint8_t>((s >> 4) % 5 == 0 ? 0 : (s >> 12)), 0, 1};
    }
    std::vector<int32_t> ramp(line.size());
    MakePolarRamp(60, 37, ramp.data());
    // The sums buffer has one more entry than the line.
    std::vector<PolarPassSums> sums(line.size() + 1);
    const DibPixel background{1, 2, 3, 0, 0, 0};
    for (const int32_t pass : {kPolarPassRampedBlur, kPolarPassRingAverage, kPolarPassTrailing}) {
        // The radii include 0, radii beyond the 37-pixel line and 255, so windows that cover, wrap
        // past or overrun the line are all compared.
        for (const int32_t radius : {0, 1, 5, 18, 40, 255}) {
            // Only the trailing pass gets start 9. The others get 0, matching how ReferencePass
            // chooses first.
            PolarPassSettings settings{pass, radius, pass == kPolarPassTrailing ? 9 : 0, 0, ramp.data(), background};
            std::vector<DibPixel> out = line;
            RunPolarLinePass(settings, line.data(), 37, sums.data(), out.data());
            const std::vector<DibPixel> expected = ReferencePass(settings, line);
            for (size_t i = 0; i < line.size(); ++i) {
                ASSERT_TRUE(SameColour(out[i], expected[i]) && out[i].alpha == expected[i].alpha)
                    << "pass " << pass << " radius " << radius << " at " << i;
            }
        }
    }
}

TEST_F(PolarTest, DecayingMaximumOfRadiusZeroLeavesTrailsOnePixelLong) {
    // These arguments give 2550000, which is 255 * 10000.
    const int32_t decay = PolarTrailDecay(0, 40, 30);
    EXPECT_EQ(decay, 2550000);
    std::vector<DibPixel> line(6, DibPixel{0, 0, 0, 255, 0, 1});
    line[2] = DibPixel{255, 200, 100, 255, 0, 1};
    std::vector<DibPixel> out(line.size());
    RunPolarLinePass(PolarPassSettings{kPolarPassDecayingMax, 0, 0, decay, nullptr, {}}, line.data(), 6, nullptr,
                     out.data());
    // A bright pixel at decay 2550000 leaves nothing on its neighbour: pixel 3 stays black.
    EXPECT_TRUE(SameColour(out[2], line[2]));
    EXPECT_TRUE(SameColour(out[3], line[3]));
    // A longer trail fades step by step.
    RunPolarLinePass(PolarPassSettings{kPolarPassDecayingMax, 0, 0, 255 * 10000 / 4, nullptr, {}}, line.data(), 6,
                     nullptr, out.data());
    // Decay 637500 fits a drop of 63.75 levels per pixel. That gives 255 - 63.75 = 191.25, so 191,
    // and three steps give 255 - 191.25 = 63.75, so 63.
    EXPECT_EQ(out[3].blue, 191);
    EXPECT_EQ(out[5].blue, 63);
}

TEST_F(PolarTest, RadialSegmentsHaveAnEmptyCoreAndFourArcsAtMost) {
    DibPtr image = MakeStageImage(81, 81);
    // The run uses 20 rings, seed 113 and colour argument 0x00FFFFFF.
    DibPtr result = RunStage(image.get(), "RadialSegmentsStage", {20, 3, 0x00FFFFFF, 0}, SeededRun(113));
    ASSERT_NE(result, nullptr);
    // Seven of twenty rings over the half diagonal of 40 * sqrt(2) are empty.
    const DibPixel core = PixelAt(result.get(), 40, 40);
    EXPECT_TRUE(SameColour(core, engine->backgroundPixel));
    // Around ring 12 the colour changes at most four times.
    const double r = 12.5 * std::hypot(40.0, 40.0) / 20.0;
    int32_t changes = 0;
    DibPixel previous = PixelAt(result.get(), 40 + TruncToInt32(r), 40);
    // There are 720 steps of pi / 360, which go once round the circle and return to the start
    // pixel.
    for (int32_t k = 1; k <= 720; ++k) {
        const double a = k * 3.14159265358979 / 360.0;
        const DibPixel p = PixelAt(result.get(), 40 + TruncToInt32(std::lround(r * std::cos(a))),
                                   40 + TruncToInt32(std::lround(r * std::sin(a))));
        changes += !SameColour(p, previous);
        previous = p;
    }
    EXPECT_LE(changes, 4 + 2);  // a step in the pixel circle can cross a border twice
}

// The first run has the fourth argument 0 and the second has 1.
TEST_F(PolarTest, MosaicSectorsAreHardWithoutSmoothingAndZeroSectorsCountAsOne) {
    DibPtr image = MakeStageImage(41, 41);
    auto pixel = [](PackedDib* r, int32_t x, int32_t y) { return PixelAt(r, x, y); };
    DibPtr hard = RunStage(image.get(), "PolarMosaicStage", {0, 4, 3, 0, 1});
    DibPtr soft = RunStage(image.get(), "PolarMosaicStage", {0, 4, 3, 1, 1});
    ASSERT_NE(hard, nullptr);
    ASSERT_NE(soft, nullptr);
    int32_t softDiffers = 0;
    for (const auto& [a, b] : {std::pair{3, 11}, std::pair{5, 14}, std::pair{2, 15}, std::pair{7, 12}}) {
        // (a, b) and (b, a) below right of the centre lie in one sector at one distance.
        EXPECT_TRUE(SameColour(pixel(hard.get(), 20 + a, 20 + b), pixel(hard.get(), 20 + b, 20 + a)));
        // In the run with the fourth argument 1, at least one mirrored pair must differ.
        softDiffers += !SameColour(pixel(soft.get(), 20 + a, 20 + b), pixel(soft.get(), 20 + b, 20 + a));
    }
    EXPECT_GT(softDiffers, 0);
    // Zero sectors must give exactly the same block as one sector.
    DibPtr none = RunStage(image.get(), "PolarMosaicStage", {0, 0, 3, 1, 1});
    DibPtr one = RunStage(image.get(), "PolarMosaicStage", {0, 1, 3, 1, 1});
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(SameBlock(none.get(), one.get()));
}
