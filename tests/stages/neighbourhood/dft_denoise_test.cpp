/*
 * Tests FftPlaneSide, the FFT tables with FftInPlace, and the "DftDenoise" stage against
 * DenoiseReference. DenoiseReference takes the luma of the rectangle and runs a direct
 * double-precision DFT over an m x l power-of-two plane. Only the w x h pixels enter the sums, so
 * the rest of the plane is zero padding. It scales each bin by a radial gain and inverts, then
 * adds the truncated luma change to every colour channel. The stage tests allow one level of
 * difference from the reference. They also check that a columns-first runner gives identical
 * pixels, and that neutral or failed settings leave the image untouched. A last test covers the
 * spectrum display mode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "imagelib/numeric.h"
#include "stages/neighbourhood/fft_line.h"
#include "tests/support/stage_fixture.h"

namespace {

class DftDenoise : public StageTest {};

// Luma with the 0.299 / 0.587 / 0.114 weights, the same one whose change is added back to each
// channel.
double Luma(const DibPixel& p) { return 0.299 * p.red + 0.587 * p.green + 0.114 * p.blue; }

// Half-open: right and bottom edges are excluded.
bool InRect(const int32_t* rect, int32_t x, int32_t y) {
    return x >= rect[0] && x < rect[2] && y >= rect[1] && y < rect[3];
}

// The denoise worked out with a plain two-dimensional DFT in doubles over
// the m x l plane: the expected colour of every pixel of rect.
std::vector<DibPixel> DenoiseReference(PackedDib* image, const int32_t* rect, int32_t range, int32_t strength) {
    using Complex = std::complex<double>;
    const int32_t w = rect[2] - rect[0];
    const int32_t h = rect[3] - rect[1];
    // Plane sides are powers of two no smaller than the rectangle, e.g. a width of 7 gives 8.
    const int32_t m = FftPlaneSide(w);
    const int32_t l = FftPlaneSide(h);
    const double pi = std::numbers::pi;
    std::vector<Complex> spectrum(static_cast<size_t>(m * l));
    for (int32_t ky = 0; ky < l; ++ky) {
        for (int32_t kx = 0; kx < m; ++kx) {
            Complex sum = 0.0;
            for (int32_t y = 0; y < h; ++y) {
                for (int32_t x = 0; x < w; ++x) {
                    sum += Luma(PixelAt(image, rect[0] + x, rect[1] + y)) *
                           std::polar(1.0, -2 * pi * (double(kx) * x / m + double(ky) * y / l));
                }
            }
            // Bin indices 0..m-1 map to -1..1. The gain is 1 from radius limit outward and (r /
            // limit)^(strength / 100) inside it. Example with m = l = 8, range 90, strength 400:
            // limit = 1.2728, bin (0, 0) has r = 1.414 and keeps gain 1, while bin (4, 4) has u =
            // v = 1/7, r = 0.202 and gain 0.1587^4 = 0.00063.
            const double u = 2.0 * kx / (m - 1) - 1.0;
            const double v = 2.0 * ky / (l - 1) - 1.0;
            const double r = std::sqrt(u * u + v * v);
            const double limit = std::sqrt(2.0) * range / 100.0;
            const double g = r < limit ? std::pow(r / limit, strength / 100.0) : 1.0;
            // Dividing by m * l scales the forward transform, so the inverse sum below needs no
            // scaling.
            spectrum[static_cast<size_t>(ky * m + kx)] = sum / double(m * l) * g;
        }
    }
    std::vector<DibPixel> out;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            double value = 0.0;
            for (int32_t ky = 0; ky < l; ++ky) {
                for (int32_t kx = 0; kx < m; ++kx) {
                    value += (spectrum[static_cast<size_t>(ky * m + kx)] *
                              std::polar(1.0, 2 * pi * (double(kx) * x / m + double(ky) * y / l)))
                                 .real();
                }
            }
            DibPixel p = PixelAt(image, rect[0] + x, rect[1] + y);
            // The change is truncated toward zero, then added to each channel and clamped to
            // 0..255.
            const int32_t delta = TruncToInt32(value - Luma(p));
            p.blue = static_cast<uint8_t>(std::clamp(p.blue + delta, 0, 255));
            p.green = static_cast<uint8_t>(std::clamp(p.green + delta, 0, 255));
            p.red = static_cast<uint8_t>(std::clamp(p.red + delta, 0, 255));
            out.push_back(p);
        }
    }
    return out;
}

TEST(FftLine, PlaneSidesArePowersOfTwoOfAtLeastTwo) {
    // The result is the smallest power of two at or above the argument, but never below 2.
    EXPECT_EQ(FftPlaneSide(300), 512);
    EXPECT_EQ(FftPlaneSide(200), 256);
    EXPECT_EQ(FftPlaneSide(1), 2);
    EXPECT_EQ(FftPlaneSide(2), 2);
    EXPECT_EQ(FftPlaneSide(3), 4);
    EXPECT_EQ(FftPlaneSide(8192), 8192);
}

TEST(FftLine, ForwardThenInverseReturnsTheLine) {
    static FftTables forward{};
    static FftTables inverse{};
    // The same length 16 with direction 1 for forward and -1 for inverse.
    PrepareFftTables(forward, 16, 1);
    PrepareFftTables(inverse, 16, -1);
    FftComplex line[16];
    for (int32_t i = 0; i < 16; ++i) line[i] = FftComplex{i * 3.5 - 20, (i % 3) * 1.0};
    FftInPlace(line, forward);
    // The forward transform is scaled: element 0 is the mean.
    EXPECT_NEAR(line[0].re, (15 * 16 / 2 * 3.5 - 320) / 16, 1e-12);
    FftInPlace(line, inverse);
    for (int32_t i = 0; i < 16; ++i) {
        EXPECT_NEAR(line[i].re, i * 3.5 - 20, 1e-12) << i;
        EXPECT_NEAR(line[i].im, (i % 3) * 1.0, 1e-12) << i;
    }
}

TEST_F(DftDenoise, MatchesAPlainTransformOverThePaddedPlane) {
    DibPtr image = MakeStageImage(12, 9);
    // A 7 x 5 inner rectangle padded to an 8 x 8 plane, and the whole 12 x 9 image padded to 16 x
    // 16.
    for (const auto& rect : {std::vector<int32_t>{2, 1, 9, 6}, std::vector<int32_t>{0, 0, 12, 9}}) {
        Reset();
        // Range 90, strength 400, display off.
        Queue("DftDenoise", {90, 400, 0});
        DibPtr out = Run(image.get(), rect.data());
        ASSERT_NE(out, nullptr);
        const std::vector<DibPixel> want = DenoiseReference(image.get(), rect.data(), 90, 400);
        const int32_t w = rect[2] - rect[0];
        int32_t changed = 0;
        for (int32_t y = 0; y < 9; ++y) {
            for (int32_t x = 0; x < 12; ++x) {
                const DibPixel got = PixelAt(out.get(), x, y);
                if (!InRect(rect.data(), x, y)) {
                    EXPECT_TRUE(SameColour(got, StagePatternPixel(x, y))) << x << "," << y;
                    continue;
                }
                const DibPixel& e = want[static_cast<size_t>((y - rect[1]) * w + x - rect[0])];
                EXPECT_LE(std::abs(got.blue - e.blue), 1) << x << "," << y;
                EXPECT_LE(std::abs(got.green - e.green), 1) << x << "," << y;
                EXPECT_LE(std::abs(got.red - e.red), 1) << x << "," << y;
                changed += SameColour(got, StagePatternPixel(x, y)) ? 0 : 1;
            }
        }
        // More than ten changed pixels shows that the comparison is not passing on an untouched
        // picture.
        EXPECT_GT(changed, 10);
        // The runner going over columns first gives the same picture.
        StageRunSettings columns;
        // Running the columns first must give byte-identical pixels to the default order.
        columns.columnsFirst = true;
        Reset(columns);
        Queue("DftDenoise", {90, 400, 0});
        DibPtr turned = Run(image.get(), rect.data());
        ASSERT_NE(turned, nullptr);
        for (int32_t y = 0; y < 9; ++y) {
            for (int32_t x = 0; x < 12; ++x) EXPECT_TRUE(SameColour(PixelAt(turned.get(), x, y), PixelAt(out.get(), x, y)));
        }
    }
}

TEST_F(DftDenoise, RangeZeroStrengthZeroAndAFailedPlaneChangeNothing) {
    DibPtr image = MakeStageImage(23, 14);
    const int32_t rect[4] = {1, 2, 20, 13};
    // Range 0 makes the limit 0 and strength 0 makes the exponent 0, so both give gain 1. Strength
    // -300 and a failed block run must also leave every pixel unchanged.
    for (const auto& args : {std::vector<int32_t>{0, 400, 0}, std::vector<int32_t>{90, 0, 0},
                             std::vector<int32_t>{90, -300, 0}, std::vector<int32_t>{90, 400, 0}}) {
        Reset();
        // Only the last case makes the engine's block run fail.
        engine->failRunBlocks = args[0] == 90 && args[1] == 400;
        Queue("DftDenoise", args);
        DibPtr out = Run(image.get(), rect);
        ASSERT_NE(out, nullptr);
        for (int32_t y = 0; y < 14; ++y) {
            for (int32_t x = 0; x < 23; ++x) {
                EXPECT_TRUE(SameColour(PixelAt(out.get(), x, y), StagePatternPixel(x, y)))
                    << args[0] << " " << args[1] << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(DftDenoise, SpectrumShowsTheMeanAloneForAFlatPictureAndBlackForBlack) {
    Reset();
    Queue("DftDenoise", {90, 400, 1});
    // Queuing the display mode puts four stages on the engine.
    EXPECT_EQ(engine->stageCount, 4);
    DibPtr flat = UniformGreyImage(8, 8, 90);
    DibPtr out = RunStage(flat.get(), "DftDenoise", {90, 400, 1});
    ASSERT_NE(out, nullptr);
    for (int32_t y = 0; y < 8; ++y) {
        // A flat picture has only the mean bin, shown as 255 at the origin; every other bin shows
        // 0.
        for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(PixelAt(out.get(), x, y).green, x == 0 && y == 0 ? 255 : 0);
    }
    DibPtr black = UniformGreyImage(6, 5, 0);
    DibPtr dark = RunStage(black.get(), "DftDenoise", {90, 400, 1});
    for (int32_t y = 0; y < 5; ++y) {
        // An all-black picture has an empty spectrum, so every output pixel equals a
        // value-initialised DibPixel.
        for (int32_t x = 0; x < 6; ++x) EXPECT_TRUE(SameColour(PixelAt(dark.get(), x, y), DibPixel{}));
    }
}

}  // namespace
