/*
 * Checks DibFlip, which returns a copy of an image mirrored as a whole or only inside a rectangle,
 * horizontally or vertically. It also checks DibFlipInPlace, which must leave a block
 * byte-identical to that copy. One test works out, for every pixel, which source pixel it should
 * show. Another checks that paletted indices are mirrored rather than converted to colours. The
 * last sweeps depths, sizes and rectangles over rows filled with arbitrary bytes.
 */
#include "imagelib/dib_flip.h"

#include <cstring>

#include "tests/imagelib/whole_image_fixtures.h"

using namespace whole_image_test;

namespace {

class DibFlipTest : public WholeImageTest {};

TEST_F(DibFlipTest, MirrorsOnlyTheRectangle) {
    struct Case {
        int32_t depth;
        bool vertical;
        bool withRect;
    };
    const Case cases[] = {{24, false, false}, {24, true, false}, {32, false, true}, {32, true, true},
                          {15, true, true}};
    const int32_t rect[4] = {1, 1, 4, 3};  // columns 1..3, rows 1..2
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.vertical << " " << c.withRect);
        DibPtr image = MakeImage(5, 4, c.depth);
        FillPositions(image.get());
        // A null rectangle flips the whole image. The depth must come back unchanged in every
        // case.
        DibPtr flipped(DibFlip(image.get(), c.withRect ? rect : nullptr, c.vertical));
        ASSERT_TRUE(flipped);
        EXPECT_EQ(InfoOf(flipped.get()).bitCount, InfoOf(image.get()).bitCount);
        const int32_t left = c.withRect ? 1 : 0, top = c.withRect ? 1 : 0;
        const int32_t right = c.withRect ? 4 : 5, bottom = c.withRect ? 3 : 4;
        for (int32_t y = 0; y < 4; ++y) {
            for (int32_t x = 0; x < 5; ++x) {
                // Inside the rectangle, a pixel's source is its mirror about the rectangle's
                // centre. Horizontally, sx = left + right - 1 - x, so over columns 1 to 3, x = 1
                // maps to 3 and x = 2 maps to itself. Pixels outside the rectangle keep their own
                // position.
                int32_t sx = x, sy = y;
                if (x >= left && x < right && y >= top && y < bottom) {
                    if (c.vertical) sy = top + bottom - 1 - y;
                    else sx = left + right - 1 - x;
                }
                EXPECT_EQ(ColourAt(flipped.get(), x, y), ColourAt(image.get(), sx, sy)) << x << "," << y;
            }
        }
    }
}

TEST_F(DibFlipTest, PalettedImageKeepsIndices) {
    DibPtr image = MakeImage(3, 1, 4);
    for (int32_t x = 0; x < 3; ++x) SetColour(image.get(), x, 0, Rgba{}, x + 5);
    // Vertical is 0, so the 3-pixel, 4-bit row is flipped horizontally. Indices 5, 6, 7 must come
    // back as 7, 6, 5.
    DibPtr flipped(DibFlip(image.get(), nullptr, 0));
    ASSERT_TRUE(flipped);
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(ReadPixel(flipped.get(), x, 0).key, 7 - x);
}

TEST_F(DibFlipTest, InPlaceGivesTheBytesOfTheCopy) {
    // Rows of every depth filled with arbitrary bytes, padding included, so
    // that a padding byte or a stray pixel bit moved differently shows.
    const int32_t depths[] = {1, 4, 8, 15, 24, 32};
    struct Size {
        int32_t width;
        int32_t height;
    };
    // Widths 7, 9 and 13 leave a partly used last byte at 1 and 4 bits. Heights and widths of 1
    // also exercise single-row and single-column images.
    const Size sizes[] = {{7, 5}, {6, 4}, {1, 9}, {9, 1}, {13, 3}};
    const int32_t inner[4] = {1, 1, 4, 4};
    // This one-pixel-wide column reaches row 9, and for several sizes it lies partly or wholly
    // beyond the image. The in-place flip must treat it exactly as the copying flip does.
    const int32_t column[4] = {2, 0, 3, 9};
    const int32_t* rects[] = {nullptr, inner, column};
    for (int32_t depth : depths) {
        for (const Size& size : sizes) {
            DibPtr image = MakeImage(size.width, size.height, depth);
            ASSERT_TRUE(image);
            const DibInfo info = InfoOf(image.get());
            for (int64_t i = 0; i < info.imageSize; ++i) info.bits[i] = static_cast<uint8_t>(i * 37 + 11);
            for (const int32_t* rect : rects) {
                for (int32_t vertical = 0; vertical < 2; ++vertical) {
                    SCOPED_TRACE(testing::Message() << "depth " << depth << ", " << size.width << "x" << size.height
                                                    << ", rect " << (rect == inner ? "inner" : rect ? "column" : "none")
                                                    << ", vertical " << vertical);
                    DibPtr expected(DibFlip(image.get(), rect, vertical));
                    ASSERT_TRUE(expected);
                    // DibDuplicate with 0 supplies the block to flip in place. The whole block,
                    // header and bits, is then compared with the copy flipped separately.
                    DibPtr flipped(DibDuplicate(image.get(), 0));
                    ASSERT_TRUE(flipped);
                    ASSERT_EQ(DibFlipInPlace(flipped.get(), rect, vertical), 1);
                    EXPECT_EQ(std::memcmp(flipped.get(), expected.get(), static_cast<size_t>(info.blockSize)), 0);
                }
            }
        }
    }
}

}  // namespace
