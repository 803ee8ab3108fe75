/*
 * Checks two reduction paths: ReduceColourLevels, which requantises an image to a format picked by
 * a levels word, with error diffusion scaled by a strength percentage, and ReduceToPalette, which
 * maps pixels onto a fixed, given or optimised palette. Each call returns a new image held by a
 * DibPtr, or null when the arguments are refused, and the source is left as it was. Results are
 * read as palette indices through ReadPixel(...).key and as colours through ColourAt. The
 * diffusion tests pin the exact error weights with tiny images whose pixels sit near the
 * threshold.
 */
#include "imagelib/colour_reduction.h"

#include <cstring>

#include "imagelib/fixed_palettes.h"
#include "tests/imagelib/whole_image_fixtures.h"

using namespace whole_image_test;

namespace {

class ColourReductionTest : public WholeImageTest {};

// A flat 24-bit grey, the usual input for counting dithered pixels.
DibPtr Grey(int32_t width, int32_t height, int32_t value) {
    DibPtr image = MakeImage(width, height, 24);
    Fill(image.get(), Rgba{value, value, value});
    return image;
}

TEST_F(ColourReductionTest, BlackAndWhiteDithersFlatGreyHalfAndHalf) {
    DibPtr grey = Grey(32, 32, 128);
    DibPtr reduced(ReduceColourLevels(grey.get(), kLevelsBlackWhite, 100));
    ASSERT_TRUE(reduced);
    const DibInfo info = InfoOf(reduced.get());
    EXPECT_EQ(info.bitCount, 1);
    // The top-left pixel is processed first and gets no incoming error, so it simply takes the
    // nearer level.
    EXPECT_EQ(ColourAt(reduced.get(), 0, 0), (Rgba{255, 255, 255}));  // 255 is 127 away, 0 is 128
    int32_t white = 0;
    for (int32_t y = 0; y < 32; ++y) {
        // Keys in a 1-bit image are 0 or 1, so summing them counts white pixels; half of 1024 is
        // 512.
        for (int32_t x = 0; x < 32; ++x) white += ReadPixel(reduced.get(), x, y).key;
    }
    EXPECT_NEAR(white, 512, 20);
}

TEST_F(ColourReductionTest, DiffusionTakesThreeSixteenthsFromUpperLeft) {
    // 1-bit grey, strength 100. Pixel (0, 0) = 128 leaves -12700; pixel (1, 0)
    // = 0 leaves 0; pixel (0, 1) = 255 receives 5 x -12700 / 1600 = -39 and
    // leaves -3900. Pixel (1, 1) = 160 then receives (7 x -3900 + 3 x -12700)
    // / 1600 = -40 and turns black; with 1/16 from the upper left it would
    // get -25 and turn white.
    DibPtr image = MakeImageOf(2, 2, 24, {{128, 128, 128}, {0, 0, 0}, {255, 255, 255}, {160, 160, 160}});
    // Errors are (value - chosen level) x strength, and a neighbour adds weight x error / 1600,
    // sixteenths scaled by the strength of 100.
    DibPtr reduced(ReduceColourLevels(image.get(), kLevelsBlackWhite, 100));
    ASSERT_TRUE(reduced);
    EXPECT_EQ(ReadPixel(reduced.get(), 0, 0).key, 1);
    EXPECT_EQ(ReadPixel(reduced.get(), 1, 0).key, 0);
    EXPECT_EQ(ReadPixel(reduced.get(), 0, 1).key, 1);
    // Black at (1, 1) holds only if its upper left gives 3/16, which is what this test hinges on.
    EXPECT_EQ(ReadPixel(reduced.get(), 1, 1).key, 0);
}

TEST_F(ColourReductionTest, DiffusionTakesOneSixteenthFromUpperRight) {
    // Pixel (1, 0) = 128 leaves -12700; pixel (0, 1) = 135 receives
    // 1 x -12700 / 1600 = -7 from the upper right and stays white (128). With
    // 3/16 from the upper right it would get -23 and turn black.
    DibPtr image = MakeImageOf(2, 2, 24, {{0, 0, 0}, {128, 128, 128}, {135, 135, 135}, {0, 0, 0}});
    DibPtr reduced(ReduceColourLevels(image.get(), kLevelsBlackWhite, 100));
    ASSERT_TRUE(reduced);
    // Pixel (1, 0) at 128 goes white and passes -12700 down to the next row.
    EXPECT_EQ(ReadPixel(reduced.get(), 1, 0).key, 1);
    // (0, 1) stays white only if its upper right gives 1/16.
    EXPECT_EQ(ReadPixel(reduced.get(), 0, 1).key, 1);
}

TEST_F(ColourReductionTest, EightBitCommandMapsPureRedToEntrySeven) {
    DibPtr image = MakeImageOf(1, 1, 24, {{255, 0, 0}});
    // The 8-bit set indexes red + 8 x green + 64 x blue with 8, 8 and 4 levels: pure red is red
    // level 7 with green and blue 0, index 7, and white is 7 + 56 + 192 = 255.
    DibPtr reduced(ReduceColourLevels(image.get(), kLevels8Bit, 100));
    ASSERT_TRUE(reduced);
    const DibInfo info = InfoOf(reduced.get());
    EXPECT_EQ(info.bitCount, 8);
    EXPECT_EQ(info.paletteEntries, 256);
    EXPECT_EQ(ReadPixel(reduced.get(), 0, 0).key, 7);
    EXPECT_EQ(ColourAt(reduced.get(), 0, 0), (Rgba{255, 0, 0}));
    // Entry 255 is white; entry 8 is green level 1 of 8: (255 + 6) / 7 = 37.
    uint8_t rgba[4 * 256];
    // DibGetPalette writes four bytes per entry, with red, green and blue at offsets 0, 1 and 2.
    DibGetPalette(reduced.get(), 0, 256, rgba);
    EXPECT_EQ(rgba[4 * 255], 255);
    EXPECT_EQ(rgba[4 * 255 + 1], 255);
    EXPECT_EQ(rgba[4 * 255 + 2], 255);
    EXPECT_EQ(rgba[4 * 8 + 1], 37);
    // Blue level 1 of 4 is 255 / 3 = 85.
    EXPECT_EQ(rgba[4 * 64 + 2], 85);  // blue level 1 of 4
}

TEST_F(ColourReductionTest, LevelsWordChoosesResultFormat) {
    // A paletted source with an explicit table, so results are built from looked-up colours.
    DibPtr image = MakeImage(3, 2, 8);  // paletted source
    uint8_t table[4 * 256];
    for (int32_t i = 0; i < 256; ++i) {
        table[4 * i] = static_cast<uint8_t>(i);
        table[4 * i + 1] = static_cast<uint8_t>(255 - i);
        table[4 * i + 2] = static_cast<uint8_t>(i / 2);
        table[4 * i + 3] = 0;
    }
    DibSetPalette(image.get(), 0, 256, table);
    // Pixel i takes index 40 x i + 3, so the six pixels use indices 3, 43, 83, 123, 163 and 203.
    for (int32_t i = 0; i < 6; ++i) SetColour(image.get(), i % 3, i / 3, Rgba{}, 40 * i + 3);
    struct Case {
        int32_t levels;
        int32_t bitCount;  // 0: no result
    };
    // Next to the named level sets come raw words with the depth each must give; a bitCount of 0
    // marks a word that must be refused with null.
    const Case cases[] = {{kLevelsBlackWhite, 1}, {kLevels4Bit, 4}, {kLevels8Bit, 8}, {kLevels16Bit, 16},
                          {kLevels24Bit, 24},     {kLevels32Bit, 32}, {0, 32},         {0x1000001, 24},
                          {0x100, 0},             {0x10001, 0},       {0x20202, 8},    {0x80808, 24}};
    for (const Case& c : cases) {
        DibPtr reduced(ReduceColourLevels(image.get(), c.levels, 100));
        if (c.bitCount == 0) {
            EXPECT_FALSE(reduced) << std::hex << c.levels;
            continue;
        }
        ASSERT_TRUE(reduced) << std::hex << c.levels;
        EXPECT_EQ(InfoOf(reduced.get()).bitCount, c.bitCount) << std::hex << c.levels;
    }
    // The 24-bit command copies without dithering.
    DibPtr copy(ReduceColourLevels(image.get(), kLevels24Bit, 100));
    // Each of the six pixels must match its source colour exactly.
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(ColourAt(copy.get(), i % 3, i / 3), ColourAt(image.get(), i % 3, i / 3));
}

TEST_F(ColourReductionTest, SixteenBitCommandWritesLevelValues) {
    DibPtr image = MakeImageOf(1, 1, 24, {{255, 100, 3}});
    // Strength 0 turns diffusion off, so each channel is just quantised to its nearest level.
    DibPtr reduced(ReduceColourLevels(image.get(), kLevels16Bit, 0));
    ASSERT_TRUE(reduced);
    // 100 lies between levels 12 (98) and 13 (106): 12; reads back as 12 << 3.
    EXPECT_EQ(ColourAt(reduced.get(), 0, 0), (Rgba{248, 96, 0}));
}

TEST_F(ColourReductionTest, StrengthZeroIsNearestLevel) {
    DibPtr grey = Grey(8, 8, 100);
    // At strength 0 no error moves between pixels, so every pixel of the flat grey must get the
    // same key.
    DibPtr reduced(ReduceColourLevels(grey.get(), kLevels4Bit, 0));
    ASSERT_TRUE(reduced);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(ReadPixel(reduced.get(), x, y).key, 0);
    }
}

TEST_F(ColourReductionTest, FixedPaletteMapsToNearestEntry) {
    DibPtr image = MakeImageOf(3, 1, 24, {{250, 5, 5}, {255, 255, 255}, {3, 3, 3}});
    // The source is passed twice; strength 0 makes this a nearest-entry mapping with no dither.
    DibPtr reduced(ReduceToPalette(image.get(), image.get(), 256, 0, kPaletteWeb, nullptr, nullptr));
    ASSERT_TRUE(reduced);
    const DibInfo info = InfoOf(reduced.get());
    EXPECT_EQ(info.bitCount, 8);
    EXPECT_EQ(info.paletteEntries, 216);
    // (250, 5, 5) is nearest to pure red at entry 35; white and near-black map to entries 0 and
    // 215.
    EXPECT_EQ(ReadPixel(reduced.get(), 0, 0).key, 35);
    EXPECT_EQ(ColourAt(reduced.get(), 0, 0), (Rgba{255, 0, 0}));
    EXPECT_EQ(ReadPixel(reduced.get(), 1, 0).key, 0);
    EXPECT_EQ(ReadPixel(reduced.get(), 2, 0).key, 215);
}

TEST_F(ColourReductionTest, GivenPaletteDithersBetweenItsEntries) {
    LogicalPalette blackWhite;
    // Only entries[1] is set; count 2 limits the palette to two entries, giving a 1-bit result.
    blackWhite.count = 2;
    blackWhite.entries[1] = PaletteEntry{255, 255, 255, 0};
    DibPtr grey = Grey(16, 16, 128);
    DibPtr dithered(ReduceToPalette(grey.get(), grey.get(), 256, 100, kPaletteOptimised, &blackWhite, nullptr));
    DibPtr nearest(ReduceToPalette(grey.get(), grey.get(), 256, 0, kPaletteOptimised, &blackWhite, nullptr));
    ASSERT_TRUE(dithered);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(InfoOf(dithered.get()).bitCount, 1);
    int32_t whiteDithered = 0, whiteNearest = 0;
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x) {
            whiteDithered += ReadPixel(dithered.get(), x, y).key;
            whiteNearest += ReadPixel(nearest.get(), x, y).key;
        }
    }
    EXPECT_NEAR(whiteDithered, 128, 16);
    // Without dither the flat grey maps every pixel to one entry, whichever is nearer.
    EXPECT_TRUE(whiteNearest == 0 || whiteNearest == 256);
    // The dithered pixel at (0, 0) must take one of the two entries, so its red is 0 or 255.
    EXPECT_EQ(ColourAt(dithered.get(), 0, 0).red % 255, 0);
}

TEST_F(ColourReductionTest, OptimisedPaletteOfTwoColoursGivesOneBitImage) {
    DibPtr image = MakeImage(4, 4, 24);
    Fill(image.get(), Rgba{20, 40, 200});
    SetColour(image.get(), 1, 2, Rgba{240, 230, 10});
    // With only two distinct colours, the optimised palette has two entries and the image is
    // 1-bit.
    DibPtr reduced(ReduceToPalette(image.get(), image.get(), 256, 100, kPaletteOptimised, nullptr, nullptr));
    ASSERT_TRUE(reduced);
    const DibInfo info = InfoOf(reduced.get());
    EXPECT_EQ(info.bitCount, 1);
    EXPECT_EQ(info.paletteEntries, 2);
    // The table is converted back from Y/Cb/Cr, which truncates a little.
    const Rgba blueish = ColourAt(reduced.get(), 0, 0);
    const Rgba yellowish = ColourAt(reduced.get(), 1, 2);
    EXPECT_NEAR(blueish.red, 20, 3);
    EXPECT_NEAR(blueish.blue, 200, 3);
    EXPECT_NEAR(yellowish.red, 240, 3);
    EXPECT_NEAR(yellowish.green, 230, 3);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            // Every pixel except (1, 2) must share the blueish entry; none is dithered toward the
            // other colour.
            EXPECT_EQ(ColourAt(reduced.get(), x, y), (x == 1 && y == 2) ? yellowish : blueish);
        }
    }
}

TEST_F(ColourReductionTest, RejectsBadPalettes) {
    DibPtr image = Grey(2, 2, 10);
    LogicalPalette empty;
    // A default-constructed LogicalPalette, a colour limit of 0 and palette kind 7 are each
    // refused with null.
    EXPECT_FALSE(DibPtr(ReduceToPalette(image.get(), image.get(), 256, 100, kPaletteOptimised, &empty, nullptr)));
    EXPECT_FALSE(DibPtr(ReduceToPalette(image.get(), image.get(), 0, 100, kPaletteOptimised, nullptr, nullptr)));
    EXPECT_FALSE(DibPtr(ReduceToPalette(image.get(), image.get(), 256, 100, 7, nullptr, nullptr)));
}

}  // namespace
