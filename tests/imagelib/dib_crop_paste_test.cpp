/*
 * Checks that DibCrop copies a rectangle of an image after clipping it to the image bounds, and
 * that DibPaste blends a second image into a copy of a base image inside a rectangle. Each test
 * builds its inputs with the WholeImageTest helpers and holds every result in a DibPtr. Results
 * are read back with InfoOf, ColourAt and ReadPixel. Rectangles are given as left, top, right and
 * bottom, with right and bottom exclusive. Crop results are also checked for depth changes on
 * paletted and 15-bit sources.
 */
#include "imagelib/dib_crop_paste.h"

#include <cstring>

#include "tests/imagelib/whole_image_fixtures.h"

using namespace whole_image_test;

namespace {

class DibCropTest : public WholeImageTest {};
class DibPasteTest : public WholeImageTest {};

// Each case pairs a rectangle with the origin and size expected after clipping to the 5 x 4 image.
// Every cropped pixel must show the position colour of the source pixel it came from. For {3, 2,
// 99, 99}, right and bottom clip to 5 and 4, so the crop is 2 x 2 and starts at (3, 2).
TEST_F(DibCropTest, CopiesClippedRectangle) {
    DibPtr image = MakeImage(5, 4, 24);
    FillPositions(image.get());
    struct Case {
        int32_t rect[4];
        int32_t left, top, width, height;
    };
    const Case cases[] = {
        {{1, 1, 3, 3}, 1, 1, 2, 2},
        {{3, 2, 99, 99}, 3, 2, 2, 2},   // clipped at the right and bottom
        {{-4, -4, 2, 1}, 0, 0, 2, 1},   // clipped at the left and top
    };
    for (const Case& c : cases) {
        DibPtr crop(DibCrop(image.get(), c.rect));
        ASSERT_TRUE(crop);
        const DibInfo info = InfoOf(crop.get());
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        for (int32_t y = 0; y < c.height; ++y) {
            for (int32_t x = 0; x < c.width; ++x) {
                EXPECT_EQ(ColourAt(crop.get(), x, y), PositionColour(c.left + x, c.top + y));
            }
        }
    }
}

// The rectangle covers the whole image, is empty (left equals right), or is null. In all three
// cases the result must match the source byte for byte over its full blockSize, header included,
// on a top-down image.
TEST_F(DibCropTest, WholeOrEmptyRectangleGivesByteCopy) {
    DibPtr image = MakeImage(3, 3, 24, kDibCreateTopDown);
    FillPositions(image.get());
    const DibInfo info = InfoOf(image.get());
    const int32_t whole[4] = {0, 0, 3, 3};
    const int32_t empty[4] = {2, 2, 2, 2};
    for (const int32_t* rect : {whole, empty, static_cast<const int32_t*>(nullptr)}) {
        DibPtr copy(DibCrop(image.get(), rect));
        ASSERT_TRUE(copy);
        EXPECT_EQ(std::memcmp(copy.get(), image.get(), info.blockSize), 0);
    }
}

TEST_F(DibCropTest, SmallPaletteGivesFourBitsWithSameTableAndIndices) {
    // An 8-bit image with a 12-entry table: the block made for 256 entries
    // has room for the shorter table and its rows.
    DibPtr source(DibCreate(4, 2, 8, kDibCreateFillZero));
    ASSERT_TRUE(source);
    // clrUsed is written straight into the header at the start of the block, so the crop sees a
    // 12-entry palette.
    reinterpret_cast<BitmapInfoHeader*>(source.get())->clrUsed = 12;
    uint8_t rgba[12 * 4];
    for (int32_t i = 0; i < 12; ++i) {
        rgba[i * 4] = static_cast<uint8_t>(i * 20);
        rgba[i * 4 + 1] = static_cast<uint8_t>(255 - i * 20);
        rgba[i * 4 + 2] = static_cast<uint8_t>(i);
        rgba[i * 4 + 3] = 0;
    }
    DibSetPalette(source.get(), 0, 12, rgba);
    // Pixel i sits at (i % 4, i / 4) and gets palette index i + 2, so both 4-pixel rows together
    // use indices 2 to 9. ReadPixel later reports this index as key.
    for (int32_t i = 0; i < 8; ++i) SetColour(source.get(), i % 4, i / 4, Rgba{0, 0, 0}, i + 2);
    const int32_t rect[4] = {1, 0, 4, 2};
    DibPtr crop(DibCrop(source.get(), rect));
    ASSERT_TRUE(crop);
    const DibInfo info = InfoOf(crop.get());
    EXPECT_EQ(info.bitCount, 4);
    EXPECT_EQ(info.paletteEntries, 12);
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t x = i % 3, y = i / 3;
        const DibPixel p = ReadPixel(crop.get(), x, y);
        // The crop starts at column 1, so crop pixel (x, y) holds source index y x 4 + x + 1, plus
        // the 2 added when filling. For example, (0, 0) reads index 3, with red 60 and green 195
        // from the table.
        const int32_t index = y * 4 + x + 1 + 2;
        EXPECT_EQ(p.key, index);
        EXPECT_EQ(p.red, index * 20);
        EXPECT_EQ(p.green, 255 - index * 20);
    }
}

// A 15-bit source is expected to crop to 24 bits. Each channel of {248, 16, 8} is a multiple of 8,
// so it survives 5 bits per channel without change.
TEST_F(DibCropTest, SixteenBitsGiveTwentyFour) {
    DibPtr image = MakeImage(4, 4, 15);
    SetColour(image.get(), 2, 2, Rgba{248, 16, 8});
    const int32_t rect[4] = {2, 2, 4, 4};
    DibPtr crop(DibCrop(image.get(), rect));
    ASSERT_TRUE(crop);
    EXPECT_EQ(InfoOf(crop.get()).bitCount, 24);
    EXPECT_EQ(ColourAt(crop.get(), 0, 0), (Rgba{248, 16, 8}));
}

TEST_F(DibPasteTest, HalfTransparentPixelMixesHalfAndKeepsHigherAlpha) {
    DibPtr base = MakeImage(2, 1, 32);
    Fill(base.get(), Rgba{200, 100, 0, 64});
    DibPtr pasted = MakeImage(1, 1, 32);
    SetColour(pasted.get(), 0, 0, Rgba{0, 255, 100, 128});
    // The rectangle {1, 0, 2, 1} is the right-hand pixel of the 2 x 1 base, so only (1, 0) is
    // blended. The pasted alpha 128 beats the base's 64 and becomes the result alpha, while (0, 0)
    // keeps the base colour.
    const int32_t rect[4] = {1, 0, 2, 1};
    DibPtr result(DibPaste(base.get(), pasted.get(), rect));
    ASSERT_TRUE(result);
    EXPECT_EQ(InfoOf(result.get()).bitCount, 32);
    // (0 x 128 + 200 x 127) / 255 = 99, (255 x 128 + 100 x 127) / 255 = 177, (100 x 128) / 255 = 50.
    EXPECT_EQ(ColourAt(result.get(), 1, 0), (Rgba{99, 177, 50, 128}));
    EXPECT_EQ(ColourAt(result.get(), 0, 0), (Rgba{200, 100, 0, 64}));
    EXPECT_EQ(ColourAt(base.get(), 1, 0), (Rgba{200, 100, 0, 64}));  // source untouched
}

TEST_F(DibPasteTest, OpaquePasteIsResizedToRectangleAndClippedAtEdges) {
    DibPtr base = MakeImage(4, 4, 8);  // paletted base becomes 24 bits
    DibPtr pasted = MakeImage(8, 4, 24);  // shrunk to the rectangle by area averages
    Fill(pasted.get(), Rgba{10, 20, 30});
    // Only columns 2 and 3 of row 3 fall inside the 4 x 4 base. The fill is uniform, so the shrunk
    // paste is {10, 20, 30} whatever weights the averaging uses.
    const int32_t rect[4] = {2, 3, 6, 5};  // 4 x 2, half of it beyond the base
    DibPtr result(DibPaste(base.get(), pasted.get(), rect));
    ASSERT_TRUE(result);
    const DibInfo info = InfoOf(result.get());
    EXPECT_EQ(info.bitCount, 24);
    EXPECT_EQ(info.width, 4);
    EXPECT_EQ(ColourAt(result.get(), 2, 3), (Rgba{10, 20, 30}));
    EXPECT_EQ(ColourAt(result.get(), 3, 3), (Rgba{10, 20, 30}));
    // The pixels just left of and just above the rectangle keep the base's black.
    EXPECT_EQ(ColourAt(result.get(), 1, 3), (Rgba{0, 0, 0}));
    EXPECT_EQ(ColourAt(result.get(), 2, 2), (Rgba{0, 0, 0}));
}

TEST_F(DibPasteTest, OversizedRectangleMeansWholeBase) {
    DibPtr base = MakeImage(3, 2, 24);
    DibPtr pasted = MakeImage(6, 4, 24);
    Fill(pasted.get(), Rgba{255, 255, 255});
    // The right edge of 9000 is far past the base, and the bottom is only 1. Even so, both rows of
    // the 3 x 2 base are expected to turn white.
    const int32_t rect[4] = {0, 0, 9000, 1};
    DibPtr result(DibPaste(base.get(), pasted.get(), rect));
    ASSERT_TRUE(result);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(ColourAt(result.get(), x, y), (Rgba{255, 255, 255}));
    }
}

}  // namespace
