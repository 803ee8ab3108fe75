/*
 * Checks that DibFromImage turns a wxImage into a 24-bit, bottom-up bitmap without a colour table,
 * with every pixel read back in its colour and the row padding zeroed. It also checks that an
 * empty picture, or one 8193 pixels wide, gives no bitmap.
 */
#include "platform/bitmap_to_dib.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include "imagelib/pixel_runs.h"

TEST(DibFromImage, MakesABottomUpTwentyFourBitCopyWithPaddedRows) {
    // 3 x 2: odd width, so every stored row carries 3 padding bytes.
    wxImage image(3, 2);
    const unsigned char colours[2][3][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                                            {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) image.SetRGB(x, y, colours[y][x][0], colours[y][x][1], colours[y][x][2]);
    }
    DibPtr dib(DibFromImage(image));
    ASSERT_TRUE(dib);
    DibInfo info{};
    ASSERT_EQ(DibGetInfo(dib.get(), &info), 1);
    EXPECT_EQ(info.bitCount, 24);
    EXPECT_EQ(info.topDown, 0);
    EXPECT_EQ(info.tableEntries, 0);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            DibPixel pixel{};
            DibReadPixels(&info, x, y, DibRunWord(1, 1), kRunRect, &pixel);
            EXPECT_EQ(pixel.red, colours[y][x][0]) << x << "," << y;
            EXPECT_EQ(pixel.green, colours[y][x][1]) << x << "," << y;
            EXPECT_EQ(pixel.blue, colours[y][x][2]) << x << "," << y;
        }
        // Three pixels of three bytes fill bytes 0 to 8 of a stored row, so bytes 9 to 11 are the
        // padding that brings the row to the stride.
        const uint8_t* row = info.bits + y * info.stride;
        EXPECT_EQ(row[9] | row[10] | row[11], 0) << "padding of stored row " << y;
    }
}

TEST(DibFromImage, EmptyOrOversizedPicturesGiveNone) {
    EXPECT_FALSE(DibPtr(DibFromImage(wxImage())));
    // A 0 x 0 image and an 8193-wide image both give a null pointer, not a partly built bitmap.
    EXPECT_FALSE(DibPtr(DibFromImage(wxImage(8193, 1))));
}
