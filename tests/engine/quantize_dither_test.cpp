/*
 * Drives QuantizeDither through the stage runner on small built images and checks the pixels that
 * come back. Covered are inversion thresholds, the table modes, plain thresholds, ordered-pattern
 * and error-diffusion dithering, channel selectors, level counts below two, and alpha. MakeImage
 * and Grey build the inputs. Run resets the engine, queues one QuantizeDither stage and runs it,
 * and RunPixel does the same on a 1 x 1 image.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "compose_line_harness.h"
#include "engine_test_images.h"
#include "tests/support/same_block.h"

// Channel quantisation and dithering, run through the stage runner.

namespace {

using Params = std::array<int32_t, 16>;  // selector, mode, P1..P14

// Image of one colour per pixel, given row by row.
DibPtr MakeImage(int32_t width, int32_t height, const std::function<DibPixel(int32_t, int32_t)>& colour,
                 int32_t depth = 24) {
    // The block starts zero-filled, and each pixel is then written on its own as a 1 x 1 run.
    DibPtr block(DibCreate(width, height, depth, kDibCreateFillZero));
    DibInfo info;
    DibGetInfo(block.get(), &info);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const DibPixel p = colour(x, y);
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    return block;
}

DibPtr Grey(int32_t width, int32_t height, int32_t level) {
    return MakeImage(width, height, [level](int32_t, int32_t) { return Rgb(level, level, level); });
}

class QuantizeDitherTest : public EngineTest {
protected:
    DibPtr Run(PackedDib* image, const Params& p) {
        // The reset means no stage or state from an earlier Run reaches this one;
        // DiffusionStartsEmptyAndReachesTwoLinesDown depends on this.
        engine->ResetEngine();
        engine->fixedOrientation = 1;
        // The sixteen Params values are passed in order. Entries left out of a shorter brace list
        // are zero.
        engine->QuantizeDither(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13],
                               p[14], p[15]);
        return DibPtr(engine->RunStages(image, nullptr));
    }

    // The one pixel of a 1 x 1 image after the stage.
    DibPixel RunPixel(DibPixel in, const Params& p) {
        DibPtr image = MakeImage(1, 1, [in](int32_t, int32_t) { return in; });
        DibPtr result = Run(image.get(), p);
        EXPECT_NE(result, nullptr);
        // On a null result the EXPECT_NE fails, and an all-zero pixel is returned so the caller
        // can go on.
        return result ? PixelAt(result.get(), 0, 0) : DibPixel{};
    }
};

// Ordered pattern 1.
constexpr int32_t kPatternOne[4][4] = {{10, 4, 6, 8}, {12, 0, 2, 14}, {7, 9, 11, 5}, {3, 15, 13, 1}};

}  // namespace

TEST_F(QuantizeDitherTest, QueuesOneWindowedStageThatWritesBack) {
    // The stage's args keep the call's order: args[2] is P1 (2) and args[4] is P3 (128).
    engine->QuantizeDither(0, 2, 2, 2, 128, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(engine->stageCount, 1);
    const FilterStage& stage = engine->stages[0];
    EXPECT_EQ(stage.window, 1);
    EXPECT_EQ(stage.writeBack, 1);
    EXPECT_EQ(stage.args[2], 2);
    EXPECT_EQ(stage.args[4], 128);
}

TEST_F(QuantizeDitherTest, InversionThresholds) {
    // Threshold 256 inverts every channel: 255 - 10 = 245, 255 - 128 = 127 and 255 - 250 = 5. At
    // 128, only 10 is below it and gets inverted.
    const DibPixel in = Rgb(10, 128, 250);
    struct Case {
        const char* name;
        int32_t threshold;
        DibPixel expected;
    } const cases[] = {
        {"0 changes nothing", 0, Rgb(10, 128, 250)},
        {"256 inverts everything", 256, Rgb(245, 127, 5)},
        {"-256 inverts everything too", -256, Rgb(245, 127, 5)},
        {"128 inverts below the middle", 128, Rgb(245, 128, 250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DibPixel d = RunPixel(in, {0, 1, c.threshold});
        EXPECT_RGB(d, c.expected.red, c.expected.green, c.expected.blue);
    }
}

TEST_F(QuantizeDitherTest, TableModes) {
    // Each Params list is selector, mode, then P1 onward. The constant 400 is on the 0..1023
    // working scale and comes out as 400/4 = 100. Selectors 1 and 3 invert only red or only blue:
    // 255 - 10 = 245.
    struct Case {
        const char* name;
        Params p;
        DibPixel in;
        int32_t red, green, blue;
    } const cases[] = {
        // Equal input bounds: L = 511 of an output range 0..1024.
        {"levels with equal bounds", {0, 4, 0x00640064, 0x01000000}, Rgb(0, 128, 255), 127, 127, 127},
        {"levels stretch and back", {0, 4, 0x00FF0000, 0x00FF0000}, Rgb(0, 128, 255), 0, 127, 255},
        // P3 = 0 gives 255 before the modulus whatever the input.
        {"arithmetic with divisor 0", {0, 0, 0, 1, 0, 0, 0, 0, 0, 255, 0, 0, 255}, Rgb(0, 128, 255), 255, 255, 255},
        {"then a modulus of 100", {0, 0, 0, 1, 0, 100, 0, 0, 0, 255, 0, 0, 255}, Rgb(0, 128, 255), 55, 55, 55},
        {"arithmetic identity", {0, 0, 0, 1, 1, 0, 0, 0, 0, 255, 0, 0, 255}, Rgb(3, 128, 255), 3, 128, 255},
        {"bit reversal", {0, 0, 0, 1, 1, 0, 0, 0, 0, 255, 0, 0, 255, 1}, Rgb(1, 128, 0), 128, 1, 0},
        {"rotation by one", {0, 0, 0, 1, 1, 0, 0, 1, 0, 255, 0, 0, 255}, Rgb(1, 128, 0), 128, 64, 0},
        {"constant", {0, 5, 400}, Rgb(1, 128, 0), 100, 100, 100},
        {"wave with frequency 1 is the identity", {0, 3, 1, 0, 100}, Rgb(1, 128, 0), 1, 128, 0},
        {"red only", {1, 1, 256}, Rgb(10, 10, 10), 245, 10, 10},
        {"blue only", {3, 1, 256}, Rgb(10, 10, 10), 10, 10, 245},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DibPixel d = RunPixel(c.in, c.p);
        EXPECT_RGB(d, c.red, c.green, c.blue);
    }
}

TEST_F(QuantizeDitherTest, ThresholdAtFourTimesP3) {
    DibPtr image = MakeImage(4, 1, [](int32_t x, int32_t) { return Rgb(126 + x, 126 + x, 126 + x); });
    DibPtr result = Run(image.get(), {0, 2, 0, 2, 128});
    ASSERT_NE(result, nullptr);
    // Pixels 126 to 129 scale to 504, 508, 512 and 516. The threshold is 4 * 128 = 512, so 127
    // goes black while 128 and 129 go white.
    EXPECT_RGB(PixelAt(result.get(), 1, 0), 0, 0, 0);
    EXPECT_RGB(PixelAt(result.get(), 2, 0), 255, 255, 255);
    EXPECT_RGB(PixelAt(result.get(), 3, 0), 255, 255, 255);
}

TEST_F(QuantizeDitherTest, SelectorsOutsideTheListActAsRgb) {
    DibPtr image = MakeGradientImage(9, 5);
    DibPtr base = Run(image.get(), {0, 2, 1, 3});
    ASSERT_NE(base, nullptr);
    // Selector 11, a negative one and the int32 maximum must all match selector 0.
    for (const int32_t selector : {11, -1, 2147483647}) {
        SCOPED_TRACE(selector);
        DibPtr other = Run(image.get(), {selector, 2, 1, 3});
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(SameBlock(base.get(), other.get()));
    }
}

TEST_F(QuantizeDitherTest, ChromaSelectorKeepsLuma) {
    // Cb = Cr = 512 is neutral: grey at the pixel's Y (496 for this one).
    const DibPixel d = RunPixel(Rgb(200, 100, 50), {5, 5, 512});
    EXPECT_RGB(d, 124, 124, 124);
    // Y alone set to 0 with the chroma kept.
    const DibPixel y = RunPixel(Rgb(128, 128, 128), {4, 5, 0});
    EXPECT_RGB(y, 0, 0, 0);
}

TEST_F(QuantizeDitherTest, HueChromaValueRoundTrip) {
    for (const DibPixel in : {Rgb(200, 100, 50), Rgb(10, 200, 90), Rgb(30, 60, 240), Rgb(77, 77, 77)}) {
        // Mode 1 with threshold 0 leaves the value itself.
        const DibPixel d = RunPixel(in, {10, 1, 0});
        EXPECT_NEAR(d.red, in.red, 4);
        EXPECT_NEAR(d.green, in.green, 4);
        EXPECT_NEAR(d.blue, in.blue, 4);
    }
    // A constant 0 under selector 10 gives black.
    EXPECT_RGB(RunPixel(Rgb(200, 100, 50), {10, 5, 0}), 0, 0, 0);
}

TEST_F(QuantizeDitherTest, OrderedPatternOnMidGrey) {
    // Two levels on 128: frac = 8; entries below 8 go white.
    DibPtr image = Grey(9, 9, 128);
    for (const int32_t cell : {1, 2}) {
        SCOPED_TRACE(cell);
        DibPtr result = Run(image.get(), {0, 2, 1, 2, 0, cell});
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 9; ++y) {
            for (int32_t x = 0; x < 9; ++x) {
                // The cell size stretches the 4 x 4 pattern, so with cell 2 each entry covers a 2
                // x 2 block of pixels.
                const int32_t entry = kPatternOne[(y / cell) % 4][(x / cell) % 4];
                const int32_t level = entry < 8 ? 255 : 0;
                ASSERT_EQ(PixelAt(result.get(), x, y).red, level) << x << ", " << y;
            }
        }
    }
}

TEST_F(QuantizeDitherTest, OrderedPatternIsTheSameAlongColumns) {
    DibPtr image = MakeGradientImage(11, 7);
    DibPtr rows = Run(image.get(), {0, 2, 2, 4, 0, 2});
    engine->ResetEngine();
    engine->fixedOrientation = 1;
    // The same stage is run with firstOrientation set, and the dither must not depend on it.
    engine->firstOrientation = 1;
    engine->QuantizeDither(0, 2, 2, 4, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    DibPtr columns(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(columns, nullptr);
    EXPECT_TRUE(SameBlock(rows.get(), columns.get()));
}

TEST_F(QuantizeDitherTest, LevelCountsBelowTwoCountAsTwo) {
    DibPtr image = MakeGradientImage(9, 5);
    for (const int32_t method : {1, 7, 8}) {
        SCOPED_TRACE(method);
        DibPtr two = Run(image.get(), {0, 2, method, 2});
        ASSERT_NE(two, nullptr);
        // Levels 1, 0, -5 and the int32 minimum must all match two levels under each method.
        for (const int32_t levels : {1, 0, -5, -2147483647 - 1}) {
            DibPtr fewer = Run(image.get(), {0, 2, method, levels});
            ASSERT_NE(fewer, nullptr);
            EXPECT_TRUE(SameBlock(two.get(), fewer.get())) << levels;
        }
    }
}

TEST_F(QuantizeDitherTest, DiffusionDownAColumn) {
    // One pixel per line, so only the error straight down counts: 128 is
    // 512, which goes to 1023 with an error of -511, and so on.
    DibPtr image = Grey(1, 5, 128);
    for (const int32_t method : {7, 8}) {
        SCOPED_TRACE(method);
        DibPtr result = Run(image.get(), {0, 2, method, 2});
        ASSERT_NE(result, nullptr);
        const int32_t expected[5] = {255, 0, 255, 0, 255};
        for (int32_t y = 0; y < 5; ++y) EXPECT_EQ(PixelAt(result.get(), 0, y).red, expected[y]) << y;
    }
}

TEST_F(QuantizeDitherTest, DiffusionStartsEmptyAndReachesTwoLinesDown) {
    // A run on another image first leaves nothing behind.
    DibPtr image = MakeGradientImage(13, 9);
    DibPtr other = Grey(13, 9, 200);
    // The second run on another image must not change what a later run on the first image
    // produces.
    DibPtr fresh = Run(image.get(), {0, 2, 8, 2});
    DibPtr again = Run(other.get(), {0, 2, 8, 2});
    ASSERT_NE(again, nullptr);
    DibPtr after = Run(image.get(), {0, 2, 8, 2});
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(SameBlock(fresh.get(), after.get()));

    // Down a column of 128, 0, 0, 128: line 0 sends -511 x 7 and -511 x 5
    // to lines 1 and 2, which stay black and pass nothing on; line 3 then
    // sees no error and goes white.
    const int32_t levels[4] = {128, 0, 0, 128};
    DibPtr column = MakeImage(1, 4, [&](int32_t, int32_t y) { return Rgb(levels[y], levels[y], levels[y]); });
    DibPtr result = Run(column.get(), {0, 2, 8, 2});
    ASSERT_NE(result, nullptr);
    const int32_t expected[4] = {255, 0, 0, 255};
    for (int32_t y = 0; y < 4; ++y) EXPECT_EQ(PixelAt(result.get(), 0, y).red, expected[y]) << y;
}

TEST_F(QuantizeDitherTest, AlphaKeyAndInsideComeFromTheInput) {
    DibPtr image = MakeImage(
        5, 3, [](int32_t x, int32_t) { return Rgb(100, 100, 100, 40 * x); }, 32);
    engine->alphaWanted = 1;
    engine->QuantizeDither(0, 1, 256, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    for (int32_t x = 0; x < 5; ++x) {
        const DibPixel p = PixelAt(result.get(), x, 1);
        // Threshold 256 inverts 100 to 155 everywhere, while the input's alpha is passed through
        // unchanged.
        EXPECT_RGB(p, 155, 155, 155);
        EXPECT_EQ(p.alpha, 40 * x);
    }
}

TEST_F(QuantizeDitherTest, HueOfEveryChannelOrderRoundTrips) {
    // Hue through a constant-free identity (mode 1, threshold 0) keeps each
    // of these colours within the working scale's rounding.
    const DibPixel colours[] = {Rgb(255, 0, 0), Rgb(255, 255, 0), Rgb(0, 255, 0), Rgb(0, 255, 255),
                                Rgb(0, 0, 255), Rgb(255, 0, 255), Rgb(1, 0, 0), Rgb(0, 1, 255)};
    for (const DibPixel in : colours) {
        // Selector 8 with mode 1 and threshold 0 should give back each colour within 6 per
        // channel.
        const DibPixel d = RunPixel(in, {8, 1, 0});
        EXPECT_NEAR(d.red, in.red, 6);
        EXPECT_NEAR(d.green, in.green, 6);
        EXPECT_NEAR(d.blue, in.blue, 6);
    }
}
