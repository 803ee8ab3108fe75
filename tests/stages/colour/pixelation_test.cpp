/*
 * Tests the pixelate stages. The shrink stage averages each block into one pixel packed towards
 * the top-left corner and zeroes what is left. The enlarge stage spreads those means back over
 * their blocks and can frame each block in an outline colour. Mosaic queues shrink, compose and
 * enlarge on a reset engine with auxiliary image 1 enabled, then runs them over one image.
 */
#include <gtest/gtest.h>

#include "tests/stages/colour/colour_stage_harness.h"

namespace {

class Pixelation : public ColourStageTest {
protected:
    // The mosaic pair: shrink, the reduced image into auxiliary image 1, enlarge.
    DibPtr Mosaic(PackedDib* image, int32_t block, int32_t outline) {
        engine->ResetEngine();
        engine->wantAuxImage1 = 1;
        CallStageEntry(*engine, *FindStage("PixelateShrink"), std::vector<int32_t>{block});
        CallStageEntry(*engine, *FindStage("ComposeLine"), std::vector<int32_t>{180, 100, 0});
        CallStageEntry(*engine, *FindStage("PixelateEnlarge"), std::vector<int32_t>{block, outline});
        return DibPtr(engine->RunStages(image, nullptr));
    }
};

// Constant over each 4 x 4 block, so a block's mean equals every pixel in it; block (1, 0) is red
// 70, green 5, blue 30.
DibPixel BlockColour(int32_t x, int32_t y) { return Rgb(x / 4 * 60 + 10, y / 4 * 70 + 5, (x / 4 + y / 4) * 30); }

TEST_F(Pixelation, TheMosaicPairReproducesFlatBlocks) {
    DibPtr image = MakeImage(12, 8, 24, BlockColour);
    // With an outline of -1 no frame is drawn, so the mosaic must return the input pixel for
    // pixel.
    DibPtr out = Mosaic(image.get(), 4, -1);
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    const auto b = AllPixels(image.get());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(SameColour(a[i], b[i])) << i;
}

TEST_F(Pixelation, AnOutlineFramesEveryBlock) {
    DibPtr image = MakeImage(12, 8, 24, BlockColour);
    DibPtr out = Mosaic(image.get(), 4, 0x0000FF);
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    const auto b = AllPixels(image.get());
    // Block corners carry the red frame; block insides keep the mean.
    EXPECT_EQ(a[0].red, 255);
    EXPECT_EQ(a[0].blue, 0);
    // (1, 1) lies inside the first block and (6, 5) inside block (1, 1), both clear of any frame
    // pixel.
    EXPECT_TRUE(SameColour(a[1 * 12 + 1], b[1 * 12 + 1]));
    EXPECT_TRUE(SameColour(a[5 * 12 + 6], b[5 * 12 + 6]));
}

TEST_F(Pixelation, ABlockLongerThanTheLineLeavesOneRepeatedMean) {
    DibPtr image = MakeImage(3, 1, 24, [](int32_t x, int32_t) { return Rgb(10 * (x + 1), 0, 0); });
    DibPtr out = Run(image.get(), "PixelateShrink", {1000});
    ASSERT_NE(out, nullptr);
    // (10 + 20 + 998 x 30) / 1000.
    for (const DibPixel& p : AllPixels(out.get())) EXPECT_EQ(p.red, 29);
}

TEST_F(Pixelation, ABlockOfMillionsOfPixelsKeepsItsMean) {
    // 255 x 9 000 000 passes 32 bits.
    DibPtr image = MakeImage(2, 1, 24, [](int32_t, int32_t) { return Rgb(255, 255, 255); });
    DibPtr out = Run(image.get(), "PixelateShrink", {9000000});
    ASSERT_NE(out, nullptr);
    for (const DibPixel& p : AllPixels(out.get())) {
        EXPECT_EQ(p.red, 255);
        EXPECT_EQ(p.green, 255);
        EXPECT_EQ(p.blue, 255);
    }
}

TEST_F(Pixelation, ShrinkPacksMeansIntoTheCornerAndZeroesTheRest) {
    // Red is 100 in columns 0 and 1 and 50 elsewhere, so with blocks of 2 the first mean is 100
    // and the other seven are 50.
    DibPtr image = MakeImage(16, 2, 24, [](int32_t x, int32_t) { return Rgb(x < 2 ? 100 : 50, 0, 0); });
    DibPtr out = Run(image.get(), "PixelateShrink", {2});
    ASSERT_NE(out, nullptr);
    const auto a = AllPixels(out.get());
    EXPECT_EQ(a[0].red, 100);
    EXPECT_EQ(a[1].red, 50);
    EXPECT_EQ(a[11].red, 50);   // the margin of four after block 7
    EXPECT_EQ(a[12].red, 0);
    EXPECT_EQ(a[16].red, 100);  // the column pass repeats its one block down
}

}  // namespace
