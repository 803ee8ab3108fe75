/*
 * Checks the GaborFilter stage against a kernel computed directly, and the HessianFilter stage
 * against hand-worked pictures. GaborReference convolves the luminance over a neighbourhood
 * clamped to the selection, takes absolute values and stretches them to 0..255. The Gabor tests
 * also cover flat input, a half turn of the angle and argument bounds. The Hessian tests check
 * which pixels get circled, that the circles go over the unblurred source when a blur runs first,
 * and that failing blocks leave the picture untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/window_transform_settings.h"
#include "imagelib/numeric.h"
#include "tests/support/stage_fixture.h"

namespace {

class GaborHessian : public StageTest {
protected:
    // Queues the Hessian stage with the grey value in the key bytes, as its filter does.
    DibPtr RunHessian(PackedDib* image, std::initializer_list<int32_t> args, const int32_t* rect = nullptr) {
        // The luma-key output transform is attached before the Hessian stage is queued, the same
        // order HessianDrawsItsCirclesOverTheSource uses.
        Reset();
        engine->pendingWindowTransform[kWindowChannelOutput] = kChannelLumaKey;
        engine->AttachWindowTransform();
        Queue("HessianFilter", args);
        return Run(image, rect);
    }
};

DibPixel Grey(uint8_t g) { return DibPixel{g, g, g, 255, 0, 1}; }

// Integer weights, truncated; any grey g gives g back, for example Grey(200) gives 1000 * 200 /
// 1000 = 200.
int32_t Luma(const DibPixel& p) { return (299 * p.red + 587 * p.green + 114 * p.blue) / 1000; }

// The Gabor picture worked out directly: the kernel over the clamped
// neighbourhood in row-major order, then the stretch to 0..255.
std::vector<uint8_t> GaborReference(PackedDib* image, const int32_t* rect, int32_t r, double lambda, int32_t theta,
                                    int32_t psi, double gamma, double b) {
    const double pi = 3.14159265359;
    // Sigma follows from the wavelength and the bandwidth b. For lambda 5 and b 1 the factor (2^b
    // + 1) / (2^b - 1) is 3, giving about 2.81.
    const double sigma = lambda / pi * std::sqrt(std::log(2.0) / 2.0) * (std::pow(2.0, b) + 1) / (std::pow(2.0, b) - 1);
    // Adding 3600000 keeps the remainder non-negative for angles down to -3600000 degrees, so 390
    // and -330 both give 30.
    const double angle = ((theta + 3600000) % 360) * pi / 180.0;
    const int32_t w = rect[2] - rect[0];
    const int32_t h = rect[3] - rect[1];
    std::vector<double> response(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            double sum = 0.0;
            for (int32_t i = -r; i <= r; ++i) {
                for (int32_t j = -r; j <= r; ++j) {
                    const double xr = j * std::cos(angle) + i * std::sin(angle);
                    const double yr = i * std::cos(angle) - j * std::sin(angle);
                    // gamma multiplies yr twice, so the envelope uses gamma squared times yr
                    // squared.
                    const double k = std::exp(-(xr * xr + gamma * yr * gamma * yr) / (2 * sigma * sigma)) *
                                     std::cos(psi * pi / 180.0 + 6.28318530718 * xr / lambda);
                    // Neighbour positions are clamped within the selection, not the image, so
                    // pixels outside it are never read.
                    const int32_t px = std::clamp(x + j, 0, w - 1) + rect[0];
                    const int32_t py = std::clamp(y + i, 0, h - 1) + rect[1];
                    sum += k * Luma(PixelAt(image, px, py));
                }
            }
            response[static_cast<size_t>(y * w + x)] = std::fabs(sum);
        }
    }
    const auto [lo, hi] = std::minmax_element(response.begin(), response.end());
    // A flat response gives scale 0, so every pixel becomes 0.
    const double scale = *hi == *lo ? 0.0 : 255.0 / (*hi - *lo);
    std::vector<uint8_t> grey;
    for (double v : response) grey.push_back(static_cast<uint8_t>(std::clamp(TruncToInt32(scale * (v - *lo)), 0, 255)));
    return grey;
}

TEST_F(GaborHessian, GaborMatchesTheKernelWorkedOutDirectly) {
    DibPtr image = MakeStageImage(17, 13);
    const int32_t rect[4] = {2, 1, 15, 12};
    Reset();
    // Arguments in the reference's order: radius 3, wavelength 5, angle 30, phase 20, gamma 2,
    // bandwidth 1.
    Queue("GaborFilter", {3, 5, 30, 20, 2, 1});
    DibPtr out = Run(image.get(), rect);
    ASSERT_NE(out, nullptr);
    const std::vector<uint8_t> want = GaborReference(image.get(), rect, 3, 5, 30, 20, 2, 1);
    int32_t mismatches = 0;
    for (int32_t y = 0; y < 13; ++y) {
        for (int32_t x = 0; x < 17; ++x) {
            const DibPixel got = PixelAt(out.get(), x, y);
            const bool inside = x >= rect[0] && x < rect[2] && y >= rect[1] && y < rect[3];
            // The selection is 13 pixels wide starting at (2, 1), hence the row stride of 13 and
            // the offsets 1 and 2.
            const uint8_t g = inside ? want[static_cast<size_t>((y - 1) * 13 + x - 2)] : 0;
            const bool same = inside ? got.blue == g && got.green == g && got.red == g
                                     : SameColour(got, StagePatternPixel(x, y));
            mismatches += same ? 0 : 1;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(GaborHessian, GaborFlatIsBlackHalfTurnIsTheSameAndArgumentsAreBounded) {
    DibPtr flat = UniformGreyImage(9, 7, 140);
    // Every response on a flat picture is equal, so the stretch gives black everywhere.
    DibPtr black = RunStage(flat.get(), "GaborFilter", {4, 4, 0, 0, 1, 1});
    ASSERT_NE(black, nullptr);
    for (int32_t y = 0; y < 7; ++y) {
        for (int32_t x = 0; x < 9; ++x) EXPECT_TRUE(SameColour(PixelAt(black.get(), x, y), Grey(0)));
    }

    DibPtr image = MakeStageImage(15, 12);
    DibPtr zero = RunStage(image.get(), "GaborFilter", {4, 4, 0, 0, 1, 1});
    // A half turn negates xr and yr. With phase 0 the kernel is even in both, so the two results
    // may differ only by rounding, hence the tolerance of 1.
    DibPtr half = RunStage(image.get(), "GaborFilter", {4, 4, 180, 0, 1, 1});
    for (int32_t y = 0; y < 12; ++y) {
        for (int32_t x = 0; x < 15; ++x) {
            EXPECT_NEAR(PixelAt(zero.get(), x, y).green, PixelAt(half.get(), x, y).green, 1) << x << "," << y;
        }
    }

    // The radius stays inside the window and the wavelength is at least one pixel.
    Reset();
    // Radius 20 is stored as 8 and wavelength 0 as 1, and running it must match the explicit 8 and
    // 1.
    Queue("GaborFilter", {20, 0, 0, 0, 1, 1});
    EXPECT_EQ(engine->stages[0].args[0], 8);
    EXPECT_EQ(engine->stages[0].args[1], 1);
    DibPtr wide = Run(image.get());
    DibPtr eight = RunStage(image.get(), "GaborFilter", {8, 1, 0, 0, 1, 1});
    for (int32_t y = 0; y < 12; ++y) {
        for (int32_t x = 0; x < 15; ++x) EXPECT_TRUE(SameColour(PixelAt(wide.get(), x, y), PixelAt(eight.get(), x, y)));
    }
}

TEST_F(GaborHessian, HessianCirclesEveryPixelOfAPlateau) {
    // Dark left, bright right: the last dark column has the largest response
    // along its whole length.
    DibPtr image = MakeImageFrom(10, 6, 24, [](int32_t x, int32_t) { return Grey(x < 5 ? 0 : 200); });
    // As the expected pixel shows, the low byte of the colour is red.
    const int32_t red = 0x0000FF;
    DibPtr out = RunHessian(image.get(), {0, 0, red});
    ASSERT_NE(out, nullptr);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 10; ++x) {
            // Only the last dark column, x = 4, is circled; every other pixel keeps its grey.
            const DibPixel want = x == 4 ? DibPixel{0, 0, 255, 255, 0, 1} : Grey(x < 5 ? 0 : 200);
            EXPECT_TRUE(SameColour(PixelAt(out.get(), x, y), want)) << x << "," << y;
        }
    }
    // A threshold of the whole maximum circles nothing, and a flat picture
    // has no response above 0.
    DibPtr none = RunHessian(image.get(), {0, 1000, red});
    DibPtr flat = UniformGreyImage(8, 5, 77);
    DibPtr flatOut = RunHessian(flat.get(), {2, 0, red});
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 10; ++x) EXPECT_TRUE(SameColour(PixelAt(none.get(), x, y), Grey(x < 5 ? 0 : 200)));
    }
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 8; ++x) EXPECT_TRUE(SameColour(PixelAt(flatOut.get(), x, y), Grey(77)));
    }
}

TEST_F(GaborHessian, HessianDrawsItsCirclesOverTheSource) {
    // A stage before it changes the working image; the circles go over the source.
    DibPtr image = MakeImageFrom(21, 21, 24, [](int32_t x, int32_t y) { return Grey(x == 10 && y == 10 ? 250 : 10); });
    Reset();
    Queue("TentBlur", {2, 0, 0});
    engine->pendingWindowTransform[kWindowChannelOutput] = kChannelLumaKey;
    engine->AttachWindowTransform();
    Queue("HessianFilter", {3, 500, 0x00FF00});
    DibPtr out = Run(image.get());
    ASSERT_NE(out, nullptr);
    int32_t drawn = 0;
    for (int32_t y = 0; y < 21; ++y) {
        for (int32_t x = 0; x < 21; ++x) {
            const DibPixel p = PixelAt(out.get(), x, y);
            // Circle pixels are pure green over the source; every other pixel must equal the
            // unblurred source.
            if (p.green == 255 && p.red == 0) {
                ++drawn;
                continue;
            }
            EXPECT_TRUE(SameColour(p, PixelAt(image.get(), x, y))) << x << "," << y;
        }
    }
    EXPECT_GT(drawn, 0);
}

TEST_F(GaborHessian, FailedPlaneLeavesThePictureAlone) {
    DibPtr image = MakeStageImage(9, 8);
    for (const char* name : {"GaborFilter", "HessianFilter"}) {
        Reset();
        engine->failRunBlocks = true;
        // Both stages get the same six arguments; only the failing blocks matter here.
        Queue(name, {4, 4, 0, 0, 1, 1});
        DibPtr out = Run(image.get());
        ASSERT_NE(out, nullptr) << name;
        for (int32_t y = 0; y < 8; ++y) {
            for (int32_t x = 0; x < 9; ++x) EXPECT_TRUE(SameColour(PixelAt(out.get(), x, y), StagePatternPixel(x, y)));
        }
    }
}

}  // namespace
