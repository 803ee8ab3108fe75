/*
 * Checks the WideBoxFilter stage against values recomputed in the test. Each case queues the
 * stage, either through the registry or directly on the engine, runs it over a seeded random image
 * and compares every pixel with a lambda built from the source pixels. The box cases rebuild the
 * blend from a truncated box mean, and the queue case reads the stage record the engine stores.
 * The kind cases (fade, noise, colour key, reference mix) put a kind number in the low half of the
 * third argument and a level in its high half. Every run starts from ResetEngine, so no case sees
 * an earlier case's stages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/stages/neighbourhood/window_stage_support.h"

namespace {

using window_test::BoxMean;
using window_test::ExpectPixels;
using window_test::Pixels;
using window_test::RandomImage;
using window_test::ReadAll;
using window_test::RunStage;

class WideBoxFilterTest : public window_test::WindowStageTest {};

// Blends x toward mean by g/256: amount -50 gives g 128, so x 200 and mean 100 give (128*200 +
// 128*100) >> 8 = 150; g 256 yields the mean itself and g 0 leaves x.
uint8_t Soften(int32_t x, int32_t mean, int32_t g) { return static_cast<uint8_t>(((256 - g) * x + g * mean) >> 8); }
// Pushes x away from mean by g/256 of their difference, clamped to 0..255: amount 400 gives g
// 1024, so x 100 and mean 90 give 100 + (10*1024 >> 8) = 140.
uint8_t Sharpen(int32_t x, int32_t mean, int32_t g) {
    return static_cast<uint8_t>(std::clamp(x + (((x - mean) * g) >> 8), 0, 255));
}

}  // namespace

TEST_F(WideBoxFilterTest, MatchesThePlainBoxDefinition) {
    struct Case {
        int32_t radius;
        int32_t along;
        int32_t across;
        int32_t amount;
        bool selection;
    };
    // radius is the stage argument; along and across are the half-widths of the box it must
    // produce. A small radius gives the same both ways, the two packed radii split into a low half
    // along and a high half across, and 500 yields 64 each way. Radius 0 makes the mean the pixel
    // itself.
    const Case cases[] = {
        {2, 2, 2, -100, false},   {0x00400002, 2, 64, -100, false}, {0x00030005, 5, 3, -100, true},
        {64, 64, 64, -100, true}, {3, 3, 3, -50, true},             {1, 1, 1, 400, false},
        {4, 4, 4, 0, true},       {0, 0, 0, -100, true},            {500, 64, 64, -100, false},
    };
    DibPtr image = RandomImage(37, 23, 24, 11);
    const Pixels source = ReadAll(image.get());
    const int32_t whole[4] = {0, 0, 37, 23};
    // A selection rect: BoxMean clips the box to it, so pixels near its edges average fewer
    // neighbours, and ExpectPixels requires every pixel outside it to stay unchanged.
    const int32_t part[4] = {4, 3, 30, 19};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        const int32_t* rect = c.selection ? part : whole;
        // The five arguments are radius, amount and three zeros; rect limits the run to the whole
        // image or the selection.
        DibPtr result = RunStage(*engine, "WideBoxFilter", {c.radius, c.amount, 0, 0, 0}, image.get(), rect);
        ASSERT_NE(result, nullptr);
        // The blend weight in 256ths: -100 gives 256, -50 gives 128, 400 gives 1024; positive
        // amounts sharpen, while zero and negative ones soften, zero leaving the pixel as it was.
        const int32_t g = std::abs(c.amount) * 256 / 100;
        ExpectPixels(source, ReadAll(result.get()), rect, [&](int32_t x, int32_t y, const DibPixel& p) {
            const auto mean = BoxMean(source, rect, x, y, c.along, c.across);
            DibPixel want = p;
            if (c.amount > 0) {
                want.blue = Sharpen(p.blue, mean.blue, g);
                want.green = Sharpen(p.green, mean.green, g);
                want.red = Sharpen(p.red, mean.red, g);
            } else {
                want.blue = Soften(p.blue, mean.blue, g);
                want.green = Soften(p.green, mean.green, g);
                want.red = Soften(p.red, mean.red, g);
            }
            return want;
        });
    }
}

TEST_F(WideBoxFilterTest, QueuesTheWindowOnlyForRadiusZeroOrKindOne) {
    struct Case {
        int32_t radius;
        int32_t amount;
        int32_t source;
        int32_t window;
        int32_t queuedAmount;
    };
    // Radius 0 or kind 1 gets a window and the others none; a softening amount below -100 is
    // queued as -100, while a sharpening one above 100 stays as given.
    const Case cases[] = {{0, -100, 0, 1, -100}, {2, -300, 1, 1, -100}, {2, 800, 0, 0, 800},
                          {2, -100, 0x00010002, 0, -100}};
    for (const Case& c : cases) {
        engine->ResetEngine();
        engine->WideBoxFilter(c.radius, c.amount, c.source, 0, 0);
        ASSERT_EQ(engine->stageCount, 1);
        EXPECT_EQ(engine->stages[0].window, c.window) << c.radius << "," << c.source;
        EXPECT_EQ(engine->stages[0].writeBack, 1);
        EXPECT_EQ(engine->stages[0].args[1], c.queuedAmount);
    }
}

TEST_F(WideBoxFilterTest, FadeKindScalesEveryChannelBeforeAveraging) {
    DibPtr image = RandomImage(9, 5, 24, 3);
    const Pixels source = ReadAll(image.get());
    const int32_t whole[4] = {0, 0, 9, 5};
    // 0xFFE7 is -25: toward black by 25 percent; 0x0032 is 50 toward white.
    DibPtr dark = RunStage(*engine, "WideBoxFilter", {0, -100, static_cast<int32_t>(0xFFE7000Fu), 0, 0}, image.get());
    ExpectPixels(source, ReadAll(dark.get()), whole, [](int32_t, int32_t, const DibPixel& p) {
        // Level -25 scales each channel by 192/256, three quarters: 200 becomes 150.
        return DibPixel{static_cast<uint8_t>(p.blue * 192 >> 8), static_cast<uint8_t>(p.green * 192 >> 8),
                        static_cast<uint8_t>(p.red * 192 >> 8), 0, 0, 0};
    });
    DibPtr light = RunStage(*engine, "WideBoxFilter", {0, -100, 0x0032000F, 0, 0}, image.get());
    ExpectPixels(source, ReadAll(light.get()), whole, [](int32_t, int32_t, const DibPixel& p) {
        // Level 50 goes halfway to white: c 0 gives 32640 >> 8 = 127, and c 255 stays 255.
        auto f = [](int32_t c) { return static_cast<uint8_t>((255 * 128 + c * 128) >> 8); };
        return DibPixel{f(p.blue), f(p.green), f(p.red), 0, 0, 0};
    });
}

TEST_F(WideBoxFilterTest, NoiseKindDrawsFromTheLineSeedLastPixelFirst) {
    DibPtr image = RandomImage(11, 4, 24, 5);
    const Pixels source = ReadAll(image.get());
    const int32_t whole[4] = {0, 0, 11, 4};
    constexpr int32_t kSeedBase = 777;
    // kSeedBase reaches the engine as its seedBase, so the noise can be replayed here.
    DibPtr result = RunStage(*engine, "WideBoxFilter", {0, -100, 14, 0, 0}, image.get(), nullptr, kSeedBase);
    const Pixels noise = ReadAll(result.get());
    std::vector<DibPixel> expected(noise.at.size());
    for (int32_t y = 0; y < 4; ++y) {
        // Each row reseeds from its line number and the base, so a row's noise depends only on its
        // y.
        int32_t state = y * kLineSeedFactor + kSeedBase;
        // Walking x down from the last pixel matches the stage drawing the rightmost pixel first;
        // the state advances before every draw.
        for (int32_t x = 10; x >= 0; --x) {
            state = (state & kSeedKeepMask) + ((state & kSeedSquareMask) | 1) * ((state & kSeedSquareMask) | 1);
            const int32_t v = state % 123456789;
            // Bits 0x1000, 0x100 and 0x10 of the draw turn blue, green and red fully on or off, so
            // every noise pixel is one of eight colours.
            expected[static_cast<size_t>(y * 11 + x)] = DibPixel{static_cast<uint8_t>((v & 0x1000) ? 255 : 0),
                                                                 static_cast<uint8_t>((v & 0x100) ? 255 : 0),
                                                                 static_cast<uint8_t>((v & 0x10) ? 255 : 0), 0, 0, 0};
        }
    }
    ExpectPixels(source, noise, whole,
                 [&](int32_t x, int32_t y, const DibPixel&) { return expected[static_cast<size_t>(y * 11 + x)]; });
}

TEST_F(WideBoxFilterTest, ColourKeyKindWithoutCentrePointKeysOnBlack) {
    // Column 0 is black, the rest random; tolerance 0.
    DibPtr image = RandomImage(6, 3, 24, 9);
    DibInfo info;
    DibGetInfo(image.get(), &info);
    const DibPixel black{0, 0, 0, 255, 0, 1};
    for (int32_t y = 0; y < 3; ++y) DibWritePixels(&info, 0, y, DibRunWord(1, 1), kRunRect, &black);
    const Pixels source = ReadAll(image.get());
    const int32_t whole[4] = {0, 0, 6, 3};
    DibPtr result = RunStage(*engine, "WideBoxFilter", {0, -100, 16, 0, 0x00336699}, image.get());
    ExpectPixels(source, ReadAll(result.get()), whole, [](int32_t x, int32_t, const DibPixel& p) {
        // Keys by colour rather than by column, since the random columns may also hold black;
        // keyed pixels take 0x33, 0x66 and 0x99 in blue, green and red, and the rest turn black.
        const bool key = p.blue == 0 && p.green == 0 && p.red == 0;
        return key ? DibPixel{0x33, 0x66, 0x99, 0, 0, 0} : DibPixel{0, 0, 0, 0, 0, 0};
    });
}

TEST_F(WideBoxFilterTest, ReferenceMixAmountFollowsThePositionWhenLevel2IsNegative) {
    // First stage: fade the working image to black; second: mix it with the
    // source, amount 100 at the centre (keeps black) and 1 at the corners.
    DibPtr image = RandomImage(37, 23, 24, 13);
    const Pixels source = ReadAll(image.get());
    engine->ResetEngine();
    engine->WideBoxFilter(0, -100, static_cast<int32_t>(0xFF9C000Fu), 0, 0);
    engine->WideBoxFilter(0, -100, 2, 100, -1);
    engine->fixedOrientation = 1;
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    const Pixels mixed = ReadAll(result.get());
    // (18, 11) is the centre of 37 by 23; amount 100 there keeps the faded working image, which is
    // black.
    EXPECT_EQ(mixed(18, 11).red, 0);
    EXPECT_EQ(mixed(18, 11).blue, 0);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{36, 0}, std::pair{0, 22}, std::pair{36, 22}}) {
        // At amount 1 the black working image weighs 1 percent and the source 99, truncated: red
        // 200 gives 198.
        EXPECT_EQ(mixed(x, y).red, source(x, y).red * 99 / 100) << x << "," << y;
        EXPECT_EQ(mixed(x, y).green, source(x, y).green * 99 / 100) << x << "," << y;
    }
}
