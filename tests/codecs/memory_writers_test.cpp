/*
 * Round-trips a small 32-bit image through the in-memory BMP and PNG writers and readers, checking
 * that one written pixel and its alpha survive. It also checks that a failed save leaves the
 * output vector empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "codecs/bmp_codec.h"
#include "codecs/png_codec.h"
#include "imagelib/pixel_runs.h"
#include "tests/support/pixel_at.h"

namespace {

TEST(MemoryWriters, BmpAndPngBytesReadBackAndKeepAlpha) {
    DibPtr image(DibCreate(5, 3, 32, kDibCreateFillZero));
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(image.get(), &info));
    const DibPixel pixel{10, 20, 30, 77, 0, 0};
    // One pixel at column 4, row 2 gets the literal {10, 20, 30, 77}; the reads below expect red
    // 30, green 20 and alpha 77 back.
    DibWritePixels(&info, 4, 2, DibRunWord(1, 1), kRunRect, &pixel);

    std::vector<uint8_t> bmp;
    ASSERT_EQ(BmpSaveMemory(image.get(), kDibDupConvert, &bmp), 1);
    ASSERT_GT(bmp.size(), 14u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    DibPtr fromBmp(BmpLoadMemory(bmp.data(), bmp.size()));
    ASSERT_TRUE(fromBmp);
    EXPECT_EQ(PixelAt(fromBmp.get(), 4, 2).red, 30);

    std::vector<uint8_t> png;
    ASSERT_TRUE(PngSaveMemory(image.get(), kPngAllFilters, false, &png));
    DibPtr fromPng(PngLoadMemory(png.data(), png.size()));
    ASSERT_TRUE(fromPng);
    EXPECT_EQ(PixelAt(fromPng.get(), 4, 2).alpha, 77);
    EXPECT_EQ(PixelAt(fromPng.get(), 4, 2).green, 20);

    // Both vectors still hold the earlier output here, so the empty checks show that a failed save
    // clears its output rather than keeping the old bytes.
    EXPECT_EQ(BmpSaveMemory(nullptr, 0, &bmp), 0);
    EXPECT_TRUE(bmp.empty());
    EXPECT_FALSE(PngSaveMemory(nullptr, kPngAllFilters, false, &png));
    EXPECT_TRUE(png.empty());
}

// The clipboard makes its PNG from its BMP bytes at a fast level: the alpha
// goes through both; a level zlib has not is refused.
TEST(MemoryWriters, FastPngFromBmpBytesKeepsAlpha) {
    DibPtr image(DibCreate(7, 4, 32, kDibCreateFillZero));
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(image.get(), &info));
    const DibPixel pixel{10, 20, 30, 77, 0, 0};
    DibWritePixels(&info, 6, 3, DibRunWord(1, 1), kRunRect, &pixel);
    std::vector<uint8_t> bmp;
    ASSERT_EQ(BmpSaveMemory(image.get(), kDibDupConvert, &bmp), 1);
    DibPtr fromBmp(BmpLoadMemory(bmp.data(), bmp.size()));
    ASSERT_TRUE(fromBmp);
    std::vector<uint8_t> png;
    ASSERT_TRUE(PngSaveMemory(fromBmp.get(), kPngFilterSub, false, &png, kPngFastLevel));
    DibPtr fromPng(PngLoadMemory(png.data(), png.size()));
    ASSERT_TRUE(fromPng);
    EXPECT_EQ(PixelAt(fromPng.get(), 6, 3).alpha, 77);
    EXPECT_EQ(PixelAt(fromPng.get(), 6, 3).red, 30);
    // The zero fill stays fully transparent after passing through both BMP and PNG.
    EXPECT_EQ(PixelAt(fromPng.get(), 0, 0).alpha, 0);

    // png still holds the good output from the call above, so the empty check shows that the
    // refused level clears it as well.
    EXPECT_FALSE(PngSaveMemory(fromBmp.get(), kPngFilterSub, false, &png, 10));
    EXPECT_TRUE(png.empty());
}

}  // namespace
