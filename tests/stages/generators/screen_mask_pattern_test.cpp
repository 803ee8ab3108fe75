/*
 * Checks the ScreenMaskPattern stage. One test reads back the argument array Queue stores to
 * confirm the entry size is clamped. The others run the stage on grey or gradient images: the bead
 * cell of type 0, the types and mixes that must return the input unchanged, and the colour stripes
 * of type 4. Flags in the high bits of the first argument transpose or mirror the stripes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "stages/generators/generator_stages.h"
#include "tests/support/stage_fixture.h"

namespace {

class ScreenMask : public StageTest {};

TEST_F(ScreenMask, EntrySizeIsClampedBeforeQueueing) {
    // Given size to queued size: 0 and −3 become 1, 9 becomes 8, and 5 stays, so the queued range
    // is 1 to 8.
    for (const auto& [given, queued] : {std::pair{0, 1}, std::pair{9, 8}, std::pair{-3, 1}, std::pair{5, 5}}) {
        Reset();
        Queue("ScreenMaskPattern", {0, given, 100});
        // The stored argument is read straight after Queue and before any run, so the clamp must
        // happen at queueing time.
        EXPECT_EQ(engine->stages[0].args[1], queued) << given;
    }
}

TEST_F(ScreenMask, BeadCellBlacksTheBottomRightAndDoublesTheTopLeft) {
    DibPtr image = UniformGreyImage(9, 6, 100);
    // With entry size 1 and mix 100, each 3x3 cell blacks its bottom-right pixel, doubles its
    // top-left from 100 to 200 and leaves its centre at 100.
    DibPtr result = RunStage(image.get(), "ScreenMaskPattern", {0, 1, 100});
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 9; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            if (x % 3 == 2 && y % 3 == 2) {
                EXPECT_EQ(p.green, 0) << x << "," << y;
            }
            if (x % 3 == 0 && y % 3 == 0) {
                EXPECT_EQ(p.green, 200) << x << "," << y;
            }
            if (x % 3 == 1 && y % 3 == 1) {
                EXPECT_EQ(p.green, 100) << x << "," << y;
            }
        }
    }
    // Doubling grey 200 would give 400, so the top-left pixel must saturate at 255.
    DibPtr bright = RunStage(UniformGreyImage(9, 6, 200).get(), "ScreenMaskPattern", {0, 1, 100});
    EXPECT_EQ(PixelAt(bright.get(), 0, 0).red, 255);
}

TEST_F(ScreenMask, MixZeroAndUnknownTypesKeepTheInput) {
    DibPtr image = MakeImageFrom(11, 7, 24, [](int32_t x, int32_t y) {
        return DibPixel{static_cast<uint8_t>(20 * x), static_cast<uint8_t>(30 * y), 77, 255, 0, 1};
    });
    // A mix of 0 under types 0 and 9, and type 15 even at full mix, must each return every input
    // pixel.
    for (const auto& args : {std::vector<int32_t>{0, 2, 0}, std::vector<int32_t>{9, 1, 0}, std::vector<int32_t>{15, 1, 100}}) {
        Reset();
        Queue("ScreenMaskPattern", std::span<const int32_t>(args.data(), args.size()));
        DibPtr result = Run(image.get());
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 7; ++y)
            for (int32_t x = 0; x < 11; ++x)
                ASSERT_TRUE(SameColour(PixelAt(result.get(), x, y), PixelAt(image.get(), x, y))) << args[0];
    }
}

TEST_F(ScreenMask, ColourStripesMaskSingleChannelsAndFollowTheFlags) {
    DibPtr image = UniformGreyImage(6, 6, 120);
    DibPtr stripes = RunStage(image.get(), "ScreenMaskPattern", {4, 1, 100});
    ASSERT_NE(stripes, nullptr);
    // Rows red, green, blue.
    EXPECT_TRUE(SameColour(PixelAt(stripes.get(), 2, 0), DibPixel{0, 0, 120, 0, 0, 0}));
    EXPECT_TRUE(SameColour(PixelAt(stripes.get(), 2, 1), DibPixel{0, 120, 0, 0, 0, 0}));
    EXPECT_TRUE(SameColour(PixelAt(stripes.get(), 2, 5), DibPixel{120, 0, 0, 0, 0, 0}));
    // Transposed: columns red, green, blue.
    DibPtr columns = RunStage(image.get(), "ScreenMaskPattern", {static_cast<int32_t>(0x80000004u), 1, 100});
    EXPECT_TRUE(SameColour(PixelAt(columns.get(), 1, 3), DibPixel{0, 120, 0, 0, 0, 0}));
    // The vertical mirror counts rows from the bottom: row 5 is red.
    DibPtr mirrored = RunStage(image.get(), "ScreenMaskPattern", {0x40000004, 1, 100});
    // Bit 30 counts rows from the bottom: in a six-row image row 5 becomes row 0 and turns red.
    EXPECT_TRUE(SameColour(PixelAt(mirrored.get(), 2, 5), DibPixel{0, 0, 120, 0, 0, 0}));
}

}  // namespace
