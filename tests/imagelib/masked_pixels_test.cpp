/*
 * Tests DibFromMaskedPixels, which turns rows of raw pixels described by a bit depth, three
 * channel masks and a byte order into a 24-bit bottom-up image. The first test feeds the same 2x2
 * picture in three layouts and checks each pixel's channels. The second starts from a description
 * that converts and changes one field at a time, so each null result comes from that one field.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imagelib/masked_pixels.h"
#include "tests/support/pixel_at.h"

namespace {

// Two rows of two pixels: top row red, green; bottom row blue, white.
struct Layout {
    const char* name;
    int32_t bits;
    uint32_t red, green, blue;
    bool mostSignificantFirst;
    // Bytes past each line's pixels are 9, so a read that strays into padding puts a non-zero
    // value where the test expects 0.
    std::vector<uint8_t> rows;  // padded to 12 bytes a line
    // Channels are shifted up, not stretched: in 565 a full 5-bit field reads 31 << 3 = 248 and a
    // full 6-bit field 63 << 2 = 252.
    uint8_t fullRed, fullGreen, fullBlue;  // what full channels read back as
};

// In the little-endian layouts the bytes 0, 0, 255, 0 make 0x00FF0000, the red mask, and the bytes
// 0x00, 0xF8 make 0xF800. With mostSignificantFirst the first byte is the high one, so red is
// stored first.
TEST(MaskedPixels, ScreenLayoutsBecomeBottomUp24BitImages) {
    const Layout layouts[] = {
        {"32-bit BGRX", 32, 0xFF0000, 0xFF00, 0xFF, false,
         {0, 0, 255, 0, 0, 255, 0, 0, 9, 9, 9, 9, 255, 0, 0, 0, 255, 255, 255, 0, 9, 9, 9, 9}, 255, 255, 255},
        {"24-bit RGB, most significant first", 24, 0xFF0000, 0xFF00, 0xFF, true,
         {255, 0, 0, 0, 255, 0, 9, 9, 9, 9, 9, 9, 0, 0, 255, 255, 255, 255, 9, 9, 9, 9, 9, 9}, 255, 255, 255},
        {"16-bit 565", 16, 0xF800, 0x07E0, 0x001F, false,
         {0x00, 0xF8, 0xE0, 0x07, 9, 9, 9, 9, 9, 9, 9, 9, 0x1F, 0x00, 0xFF, 0xFF, 9, 9, 9, 9, 9, 9, 9, 9}, 248, 252, 248},
    };
    for (const Layout& layout : layouts) {
        MaskedPixelRows rows;
        rows.data = layout.rows.data();
        rows.width = 2;
        rows.height = 2;
        rows.bytesPerLine = 12;
        rows.bitsPerPixel = layout.bits;
        rows.redMask = layout.red;
        rows.greenMask = layout.green;
        rows.blueMask = layout.blue;
        rows.mostSignificantFirst = layout.mostSignificantFirst;
        DibPtr image(DibFromMaskedPixels(rows));
        ASSERT_NE(image, nullptr) << layout.name;
        DibInfo info{};
        ASSERT_NE(DibGetInfo(image.get(), &info), 0);
        EXPECT_EQ(info.bitCount, 24);
        // The output is bottom-up whatever the input order, yet (0, 0) must still be the first
        // input line's red pixel.
        EXPECT_EQ(info.topDown, 0);
        const DibPixel red = PixelAt(image.get(), 0, 0);
        const DibPixel green = PixelAt(image.get(), 1, 0);
        const DibPixel blue = PixelAt(image.get(), 0, 1);
        const DibPixel white = PixelAt(image.get(), 1, 1);
        EXPECT_EQ((std::vector<int>{red.red, red.green, red.blue}), (std::vector<int>{layout.fullRed, 0, 0}))
            << layout.name;
        EXPECT_EQ((std::vector<int>{green.red, green.green, green.blue}), (std::vector<int>{0, layout.fullGreen, 0}))
            << layout.name;
        EXPECT_EQ((std::vector<int>{blue.red, blue.green, blue.blue}), (std::vector<int>{0, 0, layout.fullBlue}))
            << layout.name;
        EXPECT_EQ((std::vector<int>{white.red, white.green, white.blue}),
                  (std::vector<int>{layout.fullRed, layout.fullGreen, layout.fullBlue}))
            << layout.name;
    }
}

TEST(MaskedPixels, LayoutsThatCannotHoldTheRowsGiveNoImage) {
    // 64 zero bytes cover two lines of 8 bytes, enough for every variant below.
    std::vector<uint8_t> data(64, 0);
    MaskedPixelRows good;
    good.data = data.data();
    good.width = 2;
    good.height = 2;
    good.bytesPerLine = 8;
    good.bitsPerPixel = 32;
    good.redMask = 0xFF0000;
    good.greenMask = 0xFF00;
    good.blueMask = 0xFF;
    ASSERT_NE(DibPtr(DibFromMaskedPixels(good)), nullptr);
    MaskedPixelRows bad = good;
    // Two 32-bit pixels need 8 bytes a line, so 7 cannot hold a row.
    bad.bytesPerLine = 7;
    EXPECT_EQ(DibPtr(DibFromMaskedPixels(bad)), nullptr);
    bad = good;
    bad.bitsPerPixel = 8;
    EXPECT_EQ(DibPtr(DibFromMaskedPixels(bad)), nullptr);
    bad = good;
    bad.width = 0;
    EXPECT_EQ(DibPtr(DibFromMaskedPixels(bad)), nullptr);
    bad = good;
    // One past the largest side the library accepts.
    bad.height = kDibMaxSide + 1;
    EXPECT_EQ(DibPtr(DibFromMaskedPixels(bad)), nullptr);
    bad = good;
    bad.data = nullptr;
    EXPECT_EQ(DibPtr(DibFromMaskedPixels(bad)), nullptr);
}

}  // namespace
