/*
 * Tests DibReadPixels and DibWritePixels, which take a start point, a run word or point count, a
 * mode (rectangle, line, or an offset list made by DibOffsets) and an array of DibPixel records.
 * The option fields of the DibInfo passed in steer them: clip bounds, recordStep, skipCount,
 * screenCombine, keepAlpha and markMap. Each test builds a zero-filled image, copies its DibInfo
 * when it needs options, and checks stored bytes through PixelByte, which works out addresses
 * without the library, so a wrong row order or stride cannot hide behind itself. A copied DibInfo
 * keeps the same bits pointer, so writes through the copy land in the bytes the checks read.
 * DibSetArea, DibCopySpan and DibDrawRect are checked the same way.
 */
#include "imagelib/pixel_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "imagelib/numeric.h"
#include "imagelib/work_buffer.h"
#include "tests/imagelib/image_fixtures.h"

namespace {

// Pairs the owning block with the DibInfo read from it. Tests write through info.bits and inspect
// the block's bytes, so the two must stay together and the block must outlive every use of info or
// its copies.
struct TestImage {
    DibPtr block;
    DibInfo info{};
};

// Always adds kDibCreateFillZero, so every byte a test did not mean to touch can be checked
// against 0. DibGetInfo's result is not checked here; tests that depend on it assert on info
// fields such as bitCount or runLength instead.
TestImage MakeImage(int32_t width, int32_t height, int32_t depthOrCount, uint32_t flags = 0) {
    TestImage image;
    image.block.reset(DibCreate(width, height, depthOrCount, flags | kDibCreateFillZero));
    DibGetInfo(image.block.get(), &image.info);
    return image;
}

// The stored byte of pixel (x, y), worked out here independently of the library.
uint8_t* PixelByte(const DibInfo& info, int32_t x, int32_t y) {
    // Bottom-up images store the last row first. For example, with height 3, pixel row 0 is stored
    // row 2 and row 2 is stored row 0.
    const int32_t stored = info.topDown ? y : info.height - 1 - y;
    // Multiplying before dividing gives the byte that holds pixel x at every depth, including
    // below 8 bits. At 4 bits, x = 1 gives byte 0 (4 / 8 truncates) and x = 2 gives byte 1. At 1
    // bit, x = 8 gives byte 1.
    return info.bits + stored * info.stride + x * info.bitCount / 8;
}

// The brace order is blue, green, red, alpha, key, inside, as the field checks in the tests show.
// Every record built here is marked inside.
DibPixel Pixel(uint8_t blue, uint8_t green, uint8_t red, uint8_t alpha = 255, uint8_t key = 0) {
    return DibPixel{blue, green, red, alpha, key, 1};
}

// An 8-bit image whose pixel (x, y) holds index x + width * y, with the
// palette entry i = (i, i, i).
TestImage MakeIndexImage(int32_t width, int32_t height) {
    // Index x + width * y fits a byte only while width * height is at most 256. The callers use
    // 8x8, 4x4 and 3x1.
    TestImage image = MakeImage(width, height, 8);
    // Because every palette entry is grey, a read from this image returns its index in blue, green
    // and red alike. Later tests compare blue against the expected index for that reason.
    std::vector<uint8_t> grey(256 * 4);
    for (int32_t i = 0; i < 256; ++i) {
        grey[i * 4] = grey[i * 4 + 1] = grey[i * 4 + 2] = static_cast<uint8_t>(i);
    }
    // All 256 entries are set even when the image uses fewer, so any stored index maps to a known
    // grey.
    DibSetPalette(image.block.get(), 0, 256, grey.data());
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) *PixelByte(image.info, x, y) = static_cast<uint8_t>(x + width * y);
    }
    return image;
}

// Tests of DibCopySpan run under this fixture.
class DibSpan : public image_fixtures::WorkBufferTest {};

}  // namespace

// Reading three points from x = -1 makes the first point fall left of the image. It is read from
// column 0, but it comes back with inside 0 and alpha 0, at every depth and in both row orders.
TEST(DibReadPixels, PointsLeftOfTheImageReadTheEdgeWithAlphaZero) {
    for (int32_t depth : {8, 24, 32}) {
        for (uint32_t order : {0u, kDibCreateTopDown}) {
            TestImage image = MakeImage(3, 2, depth, order);
            // DibSetPalette takes entries as red, green, blue, then a spare byte. Entry 1
            // therefore reads back as red 40 and blue 60, which matches the direct-depth pixel
            // written below.
            const uint8_t grey[8] = {0, 0, 0, 0, 40, 50, 60, 0};
            DibSetPalette(image.block.get(), 0, 2, grey);
            // The key 1 is used at 8 bits to select palette entry 1. The direct depths store the
            // blue, green and red levels instead, so every depth ends up reading the same colour.
            const DibPixel row[3] = {Pixel(60, 50, 40, 200, 1), Pixel(0, 0, 0, 200, 0), Pixel(0, 0, 0, 200, 0)};
            ASSERT_EQ(DibWritePixels(&image.info, 0, 1, DibRunWord(3, 1), kRunRect, row), 3);
            DibPixel out[3] = {};
            ASSERT_EQ(DibReadPixels(&image.info, -1, 1, DibRunWord(3, 1), kRunRect, out), 3);
            // Only 32-bit pixels store alpha. The other depths report 255 for a point inside the
            // image.
            const uint8_t insideAlpha = depth == 32 ? 200 : 255;
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(out[i].blue, 60) << depth << " " << i;
                EXPECT_EQ(out[i].red, 40) << depth << " " << i;
            }
            EXPECT_EQ(out[0].inside, 0) << depth;
            EXPECT_EQ(out[0].alpha, 0) << depth;
            EXPECT_EQ(out[1].inside, 1) << depth;
            EXPECT_EQ(out[1].alpha, insideAlpha) << depth;
            EXPECT_EQ(out[2].blue, 0) << depth;
            EXPECT_EQ(out[2].inside, 1) << depth;
        }
    }
}

// The image is bottom-up, 2 by 3. Offsets (1, -5) and (1, 7) from (0, 0) lie above and below it,
// and they clamp to rows 0 and 2 of column 1. The first stored byte there is blue.
TEST(DibReadPixels, RowsAboveAndBelowClampToTheEdgeRows) {
    TestImage image = MakeImage(2, 3, 24);
    *PixelByte(image.info, 1, 0) = 11;
    *PixelByte(image.info, 1, 2) = 33;
    DibPixel out[2] = {};
    const int32_t points[] = {1, -5, 1, 7};
    ASSERT_EQ(DibReadPixels(&image.info, 0, 0, 2, DibOffsets(points), out), 2);
    EXPECT_EQ(out[0].blue, 11);
    EXPECT_EQ(out[1].blue, 33);
    // Both clamped points must be flagged outside, so their inside flags sum to zero.
    EXPECT_EQ(out[0].inside + out[1].inside, 0);
}

// Writes a 5 by 3 rectangle and reads it back at 1, 4, 8, 15, 24 and 32 bits, in both row orders.
// Depth 15 is stored as 16 bits per pixel.
TEST(DibPixelRuns, EveryDepthRoundTripsInBothRowOrders) {
    struct Case {
        int32_t depth;
        int32_t bits;
    };
    // Each pair gives the requested depth and the bitCount that DibGetInfo must report for it.
    const Case cases[] = {{1, 1}, {4, 4}, {8, 8}, {15, 16}, {24, 24}, {32, 32}};
    constexpr int32_t kWidth = 5;
    constexpr int32_t kHeight = 3;
    for (const Case& c : cases) {
        for (uint32_t order : {0u, kDibCreateTopDown}) {
            TestImage image = MakeImage(kWidth, kHeight, c.depth, order);
            ASSERT_EQ(image.info.bitCount, c.bits);
            std::vector<uint8_t> palette(256 * 4);
            for (int32_t i = 0; i < 256; ++i) {
                palette[i * 4] = static_cast<uint8_t>(8 * (i % 32));
                palette[i * 4 + 1] = static_cast<uint8_t>(255 - i);
                palette[i * 4 + 2] = static_cast<uint8_t>(i);
            }
            DibSetPalette(image.block.get(), 0, 256, palette.data());
            std::vector<DibPixel> written(kWidth * kHeight);
            for (int32_t k = 0; k < kWidth * kHeight; ++k) {
                // The key is masked by the image's index mask so that it fits the paletted depth.
                // At 8 bits, k = 2 gives (2 * 7 + 3) & 255 = 17.
                const int32_t key = (k * 7 + 3) & (image.info.paletted ? image.info.indexMask : 255);
                // The colour written equals the palette entry for the key, which keeps the direct
                // depths and the paletted depths comparable.
                written[k] = Pixel(static_cast<uint8_t>(key), static_cast<uint8_t>(255 - key),
                                   static_cast<uint8_t>(8 * (key % 32)), static_cast<uint8_t>(100 + k),
                                   static_cast<uint8_t>(key));
            }
            ASSERT_EQ(DibWritePixels(&image.info, 0, 0, DibRunWord(kWidth, kHeight), kRunRect, written.data()),
                      kWidth * kHeight);
            std::vector<DibPixel> read(kWidth * kHeight);
            ASSERT_EQ(DibReadPixels(&image.info, 0, 0, DibRunWord(kWidth, kHeight), kRunRect, read.data()),
                      kWidth * kHeight);
            for (int32_t k = 0; k < kWidth * kHeight; ++k) {
                const DibPixel& w = written[k];
                const DibPixel& r = read[k];
                if (image.info.paletted) {
                    // Palette entry `key` is red 8*(key%32), green 255-key, blue key.
                    EXPECT_EQ(r.key, w.key) << c.bits << " " << k;
                    // A paletted read returns the palette colour of the stored index, not the
                    // colour that was written.
                    EXPECT_EQ(r.red, 8 * (w.key % 32)) << c.bits << " " << k;
                    EXPECT_EQ(r.blue, w.key) << c.bits << " " << k;
                } else {
                    // 5-5-5 fields keep the top five bits of each level.
                    const uint8_t kept = c.bits == 16 ? 0xF8 : 0xFF;
                    EXPECT_EQ(r.blue, w.blue & kept) << c.bits << " " << k;
                    EXPECT_EQ(r.green, w.green & kept) << c.bits << " " << k;
                    // Red is compared without the mask because red is always 8 * (key % 32). Its
                    // low three bits are already zero, so 5-bit storage keeps it whole.
                    EXPECT_EQ(r.red, w.red) << c.bits << " " << k;
                    // Alpha survives only in 32-bit storage. The other direct depths read back
                    // 255.
                    EXPECT_EQ(r.alpha, c.bits == 32 ? w.alpha : 255) << c.bits << " " << k;
                }
            }
            // Pixel (0, 0) sits in the first stored row only for top-down images.
            const uint8_t* firstStored = image.info.bits;
            const uint8_t* top = PixelByte(image.info, 0, 0);
            EXPECT_EQ(top == firstStored, order != 0) << c.bits;
            if (c.bits == 8) {
                // At 8 bits the stored byte is the key itself.
                EXPECT_EQ(*top, written[0].key);
            }
        }
    }
}

// Covers the default 5-5-5 layout and a 5-6-5 layout declared with bitfield masks.
TEST(DibPixelRuns, SixteenBitFieldsReadAndWriteThroughTheirMasks) {
    TestImage image = MakeImage(2, 1, 15);
    uint8_t* p = PixelByte(image.info, 0, 0);
    // The bytes FF 7F form the little-endian word 0x7FFF, so each 5-bit field holds 31. Each field
    // reads back as 31 << 3 = 248.
    p[0] = 0xFF;
    p[1] = 0x7F;
    DibPixel out;
    DibReadPixels(&image.info, 0, 0, DibRunWord(1, 1), kRunRect, &out);
    EXPECT_EQ(out.red, 248);
    EXPECT_EQ(out.green, 248);
    EXPECT_EQ(out.blue, 248);
    EXPECT_EQ(out.key, 0);
    // White is stored as 0x7FFF, which is FF 7F: all three fields full and the top bit left clear.
    const DibPixel white = Pixel(255, 255, 255);
    DibWritePixels(&image.info, 1, 0, DibRunWord(1, 1), kRunRect, &white);
    EXPECT_EQ(p[2], 0xFF);
    EXPECT_EQ(p[3], 0x7F);

    // 5-6-5 masks stored after a 40-byte header.
    std::vector<uint8_t> block(40 + 12 + 4, 0);
    // A hand-built header: 2 by 1, one plane, 16 bits, bitfields compression. The masks must sit
    // at byte 40 for DibGetInfo to find them. Two 16-bit pixels take four bytes, so pixel data
    // starts at byte 52.
    BitmapInfoHeader h{kInfoHeaderSize, 2, 1, 1, 16, kBiBitfields, 0, 0, 0, 0, 0};
    std::memcpy(block.data(), &h, sizeof(h));
    const uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(block.data() + 40, masks, sizeof(masks));
    DibInfo info;
    ASSERT_EQ(DibGetInfo(block.data(), &info), 1);
    // Magenta sets blue and red, so the stored word is 0xF800 | 0x001F = 0xF81F, stored
    // little-endian as 1F F8.
    const DibPixel magenta = Pixel(255, 0, 255);
    DibWritePixels(&info, 0, 0, DibRunWord(1, 1), kRunRect, &magenta);
    EXPECT_EQ(block[52], 0x1F);
    EXPECT_EQ(block[53], 0xF8);
    // The word 0x07E0 fills the 6-bit green field with 63, which reads back as 252 (its top six
    // bits). Red stays 0.
    block[54] = 0xE0;
    block[55] = 0x07;
    DibReadPixels(&info, 1, 0, DibRunWord(1, 1), kRunRect, &out);
    EXPECT_EQ(out.green, 252);
    EXPECT_EQ(out.red, 0);
}

// At 8 bits, a write stores the record's key byte unchanged.
TEST(DibPixelRuns, PalettedWritesStoreTheKeyAndKeepNeighbours) {
    TestImage eight = MakeImage(3, 1, 8);
    const DibPixel red = Pixel(0, 0, 255, 255, 7);
    DibWritePixels(&eight.info, 1, 0, DibRunWord(1, 1), kRunRect, &red);
    EXPECT_EQ(*PixelByte(eight.info, 1, 0), 7);

    TestImage one = MakeImage(9, 1, 1);
    *PixelByte(one.info, 0, 0) = 0xFF;
    // At 1 bit, the key is cut to its low bit, so 0xFE stores 0. Pixel 2 is the third bit from the
    // top, so 0xFF becomes 0xDF and the neighbouring bits are left as they were.
    const DibPixel zero = Pixel(255, 255, 255, 255, 0xFE);  // key AND index mask = 0
    DibWritePixels(&one.info, 2, 0, DibRunWord(1, 1), kRunRect, &zero);
    EXPECT_EQ(*PixelByte(one.info, 0, 0), 0xDF);
    const DibPixel set = Pixel(0, 0, 0, 255, 1);
    // Pixel 8 is the top bit of the second byte, so that byte becomes 0x80.
    DibWritePixels(&one.info, 8, 0, DibRunWord(1, 1), kRunRect, &set);
    EXPECT_EQ(*PixelByte(one.info, 8, 0), 0x80);

    TestImage four = MakeImage(3, 1, 4);
    // At 4 bits, key 0x19 keeps only its low nibble, 9. Pixel 1 is the low nibble of byte 0, so
    // the byte reads 0x09 while pixel 0's nibble stays 0.
    const DibPixel nine = Pixel(0, 0, 0, 255, 0x19);
    DibWritePixels(&four.info, 1, 0, DibRunWord(1, 1), kRunRect, &nine);
    EXPECT_EQ(*PixelByte(four.info, 0, 0), 0x09);
}

// The colour count chooses the image depth. Each stored byte places the index in pixel 0's
// position for that depth, as the table lays out: the high nibble for 3 colours, the whole byte
// for 17, and the high bit for 1.
TEST(DibReadPixels, IndexPastTheColourTableReadsBlack) {
    struct Case {
        int32_t colours;
        uint8_t index;
        uint8_t storedByte;
    };
    const Case cases[] = {{3, 15, 0xF0}, {3, 2, 0x20}, {17, 200, 200}, {1, 1, 0x80}};
    for (const Case& c : cases) {
        // A block with no spare bytes: any read past the table or the rows shows up.
        DibInfo layout;
        // This first block exists only to learn blockSize. The second block is then built in
        // memory of exactly that size.
        DibPtr probe(DibCreate(2, 1, c.colours, kDibCreateColourCount | kDibCreateFillZero));
        ASSERT_EQ(DibGetInfo(probe.get(), &layout), 1);
        std::vector<uint8_t> memory(static_cast<size_t>(layout.blockSize));
        PackedDib* block = DibCreate(2, 1, c.colours, kDibCreateColourCount | kDibCreateFillZero, memory.data());
        std::vector<uint8_t> colours(static_cast<size_t>(c.colours) * 4, 99);
        DibSetPalette(block, 0, c.colours, colours.data());
        DibInfo info;
        ASSERT_EQ(DibGetInfo(block, &info), 1);
        info.bits[0] = c.storedByte;
        // The record is preset to 1s, so a read that left the colours untouched could not pass for
        // either 99 or 0.
        DibPixel out = Pixel(1, 1, 1);
        ASSERT_EQ(DibReadPixels(&info, 0, 0, DibRunWord(1, 1), kRunRect, &out), 1);
        // Indices inside the table read the entries' 99 on every channel. Indices past the table
        // read black. In both cases the key reports the stored index and alpha is 255.
        const uint8_t expected = c.index < c.colours ? 99 : 0;
        EXPECT_EQ(out.blue, expected) << c.colours << " " << int(c.index);
        EXPECT_EQ(out.green, expected) << c.colours << " " << int(c.index);
        EXPECT_EQ(out.red, expected) << c.colours << " " << int(c.index);
        EXPECT_EQ(out.key, c.index);
        EXPECT_EQ(out.alpha, 255);
    }
}

// Screen combine stores 255 - (255 - added) * (255 - old) / 255 on each colour channel. For 128
// over 128 that is 255 - 127 * 127 / 255 = 255 - 63 = 192. A black addition keeps the old level,
// and white gives 255.
TEST(DibWritePixels, ScreenCombineBrightensAndKeepsAlpha) {
    struct Case {
        uint8_t old, added, expected;
    };
    const Case cases[] = {{100, 0, 100}, {100, 255, 255}, {128, 128, 192}, {0, 77, 77}};
    for (int32_t depth : {24, 32}) {
        for (intptr_t mode : {kRunRect, kRunLine}) {
            for (const Case& c : cases) {
                TestImage image = MakeImage(2, 1, depth);
                // The old pixels carry alpha 10 and the added ones carry 200. The check below
                // shows that screening leaves a 32-bit pixel's stored alpha at 10.
                const DibPixel old[2] = {Pixel(c.old, c.old, c.old, 10), Pixel(c.old, c.old, c.old, 10)};
                DibWritePixels(&image.info, 0, 0, DibRunWord(2, 1), kRunRect, old);
                DibInfo options = image.info;
                options.screenCombine = 1;
                const DibPixel added[2] = {Pixel(c.added, c.added, c.added, 200),
                                           Pixel(c.added, c.added, c.added, 200)};
                // A line from (0, 0) to (1, 0) visits the same two points as the 2 by 1 rectangle,
                // so both modes are measured against the same expectations.
                const int32_t word = mode == kRunRect ? DibRunWord(2, 1) : DibRunWord(1, 0);
                ASSERT_EQ(DibWritePixels(&options, 0, 0, word, mode, added), 2);
                DibPixel out[2];
                DibReadPixels(&image.info, 0, 0, DibRunWord(2, 1), kRunRect, out);
                for (const DibPixel& p : out) {
                    EXPECT_EQ(p.blue, c.expected) << depth << " " << int(c.old) << " " << int(c.added);
                    EXPECT_EQ(p.red, c.expected) << depth;
                    EXPECT_EQ(p.alpha, depth == 32 ? 10 : 255) << depth;
                }
            }
        }
    }
}

// With keepAlpha set, the colour bytes are written but stored alpha 77 stays. The same write
// without the option then stores alpha 200.
TEST(DibWritePixels, KeepAlphaLeavesStoredAlpha) {
    for (intptr_t mode : {kRunRect, kRunLine}) {
        TestImage image = MakeImage(1, 1, 32);
        *(PixelByte(image.info, 0, 0) + 3) = 77;
        DibInfo options = image.info;
        options.keepAlpha = 1;
        const DibPixel p = Pixel(1, 2, 3, 200);
        // In line mode, DibRunWord(0, 0) is a line from (0, 0) to itself: a single point.
        const int32_t word = mode == kRunRect ? DibRunWord(1, 1) : DibRunWord(0, 0);
        DibWritePixels(&options, 0, 0, word, mode, &p);
        const uint8_t* stored = PixelByte(image.info, 0, 0);
        EXPECT_EQ(stored[0], 1);
        EXPECT_EQ(stored[2], 3);
        EXPECT_EQ(stored[3], 77);
        DibWritePixels(&image.info, 0, 0, word, mode, &p);
        EXPECT_EQ(stored[3], 200);
    }
}

TEST(DibWritePixels, RunAcrossTheRightEdgeStoresOnlyInsidePoints) {
    for (int32_t depth : {8, 24}) {
        TestImage image = MakeImage(4, 2, depth);
        const DibPixel p[3] = {Pixel(9, 9, 9, 255, 9), Pixel(9, 9, 9, 255, 9), Pixel(9, 9, 9, 255, 9)};
        // The run covers x = 2, 3 and 4. The return counts all three addressed points, but x = 4
        // lies past the width and stores nothing.
        EXPECT_EQ(DibWritePixels(&image.info, 2, 0, DibRunWord(3, 1), kRunRect, p), 3);
        for (int32_t y = 0; y < 2; ++y) {
            for (int32_t x = 0; x < 4; ++x) {
                EXPECT_EQ(*PixelByte(image.info, x, y), (y == 0 && x >= 2) ? 9 : 0) << depth << " " << x << "," << y;
            }
        }
    }
}

TEST(DibPixelRuns, LinesVisitTheStatedPoints) {
    struct Case {
        int32_t x, y, x1, y1;
        std::vector<std::pair<int32_t, int32_t>> points;
    };
    // Each case lists its points in visiting order. A line takes one point per step along its
    // longer axis, from the start to the end inclusive, in either direction.
    const Case cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {3, 0, 0, 0, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {3, 3, 0, 1, {{3, 3}, {2, 3}, {1, 2}, {0, 1}}},
        {2, 2, 2, 2, {{2, 2}}},
    };
    for (const Case& c : cases) {
        TestImage image = MakeIndexImage(8, 8);
        std::vector<DibPixel> out(8);
        const int32_t count = DibReadPixels(&image.info, c.x, c.y, DibRunWord(c.x1, c.y1), kRunLine, out.data());
        ASSERT_EQ(count, static_cast<int32_t>(c.points.size()));
        for (int32_t i = 0; i < count; ++i) {
            // The index image turns each read key back into its position, x + 8 * y.
            EXPECT_EQ(out[i].key, c.points[i].first + 8 * c.points[i].second) << c.x1 << "," << c.y1 << " " << i;
        }
        // Written the same way, with the end point left out by the skip count.
        DibInfo options = image.info;
        options.skipCount = 1;
        options.recordStep = 0;
        // With recordStep 0, every point takes this single record.
        const DibPixel mark = Pixel(0, 0, 0, 255, 200);
        // The return excludes the skipped end point. The single-point case therefore returns 0 and
        // stores nothing.
        EXPECT_EQ(DibWritePixels(&options, c.x, c.y, DibRunWord(c.x1, c.y1), kRunLine, &mark), count - 1);
        for (int32_t i = 0; i < count; ++i) {
            const uint8_t stored = *PixelByte(image.info, c.points[i].first, c.points[i].second);
            EXPECT_EQ(stored == 200, i < count - 1) << c.x1 << "," << c.y1 << " " << i;
        }
    }
}

TEST(DibPixelRuns, OffsetListsAddressRelativeToTheStart) {
    TestImage image = MakeIndexImage(4, 4);
    // From (1, 1), these offsets address (1, 1), (3, 2), (0, 1) and (1, 3). On a 4 by 4 index
    // image those hold 5, 11, 4 and 13.
    const int32_t points[] = {0, 0, 2, 1, -1, 0, 0, 2};
    DibPixel out[4];
    ASSERT_EQ(DibReadPixels(&image.info, 1, 1, 4, DibOffsets(points), out), 4);
    EXPECT_EQ(out[0].key, 5);
    EXPECT_EQ(out[1].key, 11);
    EXPECT_EQ(out[2].key, 4);
    EXPECT_EQ(out[3].key, 13);
    // A negative count addresses nothing and returns 0.
    EXPECT_EQ(DibReadPixels(&image.info, 1, 1, -2, DibOffsets(points), out), 0);
}

TEST(DibPixelRuns, RecordStepSpacesOrSharesRecords) {
    for (int32_t depth : {8, 24}) {
        TestImage image = MakeIndexImage(3, 1);
        TestImage direct = MakeImage(3, 1, depth);
        // At depth 8 the index image is the target, so the key byte is stored. At 24 bits the blue
        // byte is stored. Either way it is the pixel's first byte.
        TestImage& target = depth == 8 ? image : direct;
        DibPixel records[6];
        for (int i = 0; i < 6; ++i) records[i] = Pixel(static_cast<uint8_t>(10 + i), 0, 0, 255, static_cast<uint8_t>(10 + i));
        DibInfo options = target.info;
        options.recordStep = 2;
        // With step 2, points 0, 1 and 2 take records 0, 2 and 4, whose values are 10, 12 and 14.
        DibWritePixels(&options, 0, 0, DibRunWord(3, 1), kRunRect, records);
        for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(*PixelByte(target.info, x, 0), 10 + 2 * x) << depth;

        DibPixel spaced[6];
        // Filling with 0xAB marks records the read must skip. Record 3 lies between steps and must
        // stay untouched.
        std::memset(spaced, 0xAB, sizeof(spaced));
        DibReadPixels(&options, 0, 0, DibRunWord(3, 1), kRunRect, spaced);
        EXPECT_EQ(spaced[2].inside, 1) << depth;
        EXPECT_EQ(spaced[3].inside, 0xAB) << depth;
        // Record 4 holds point 2. The index image's grey palette turns the stored 14 back into
        // blue 14, just as the 24-bit image does.
        EXPECT_EQ(spaced[4].blue, 14) << depth;

        options.recordStep = 0;
        DibPixel shared[2];
        std::memset(shared, 0xAB, sizeof(shared));
        // With step 0, all three points read into record 0, and record 1 is never reached.
        DibReadPixels(&options, 0, 0, DibRunWord(3, 1), kRunRect, shared);
        EXPECT_EQ(shared[0].blue, 14) << depth;  // the last point read wins
        EXPECT_EQ(shared[1].inside, 0xAB) << depth;
    }
}

TEST(DibWritePixels, SkipCountDropsTrailingPointsOfARectangle) {
    struct Case {
        int32_t skip, returned, written;
    };
    // The skip count drops points from the end of the 6-point rectangle. Skip 2 leaves 4 points. A
    // skip of 6 or more leaves none. A negative skip behaves like 0.
    const Case cases[] = {{0, 6, 6}, {2, 4, 4}, {6, 0, 0}, {9, 0, 0}, {-3, 6, 6}};
    for (int32_t depth : {8, 32}) {
        for (const Case& c : cases) {
            TestImage image = MakeImage(3, 2, depth);
            DibInfo options = image.info;
            options.skipCount = c.skip;
            options.recordStep = 0;
            const DibPixel p = Pixel(5, 5, 5, 255, 5);
            EXPECT_EQ(DibWritePixels(&options, 0, 0, DibRunWord(3, 2), kRunRect, &p), c.returned);
            int32_t written = 0;
            // Points run row by row, so the first four points are row 0 and then (0, 1). The check
            // below confirms that (0, 1) is among them.
            for (int32_t k = 0; k < 6; ++k) written += *PixelByte(image.info, k % 3, k / 3) == 5;
            EXPECT_EQ(written, c.written) << depth << " " << c.skip;
            if (c.written == 4) {
                EXPECT_EQ(*PixelByte(image.info, 0, 1), 5) << depth;
            }
        }
    }
}

TEST(DibWritePixels, MarkMapFlagsWrittenPointsUnlessScreening) {
    for (int32_t depth : {8, 24}) {
        for (int32_t screen : {0, 1}) {
            TestImage image = MakeImage(4, 3, depth);
            // The map has one byte per pixel, at index x + 4 * y. Byte 7, at (3, 1), starts at 1.
            std::vector<uint8_t> map(12, 0);
            map[7] = 1;
            DibInfo options = image.info;
            options.markMap = map.data();
            options.screenCombine = screen;
            options.recordStep = 0;
            const DibPixel p = Pixel(1, 1, 1, 255, 1);
            // The 2 by 2 run at (3, 1) has only (3, 1) and (3, 2) inside the image, which are map
            // bytes 7 and 11. The write ORs 0x80 into both, so byte 7 becomes 0x81. With
            // screenCombine set, the map is left as it was.
            DibWritePixels(&options, 3, 1, DibRunWord(2, 2), kRunRect, &p);
            for (int32_t i = 0; i < 12; ++i) {
                uint8_t expected = i == 7 ? 1 : 0;
                if (!screen && (i == 7 || i == 11)) expected |= 0x80;
                EXPECT_EQ(map[i], expected) << depth << " " << screen << " " << i;
            }
        }
    }
}

TEST(DibPixelRuns, ClipRectangleClampsReadsAndLimitsWrites) {
    for (int32_t depth : {8, 24}) {
        TestImage image = MakeIndexImage(4, 4);
        TestImage direct = MakeImage(4, 4, 24);
        if (depth == 24) {
            for (int32_t y = 0; y < 4; ++y) {
                for (int32_t x = 0; x < 4; ++x) *PixelByte(direct.info, x, y) = static_cast<uint8_t>(x + 4 * y);
            }
        }
        TestImage& target = depth == 8 ? image : direct;
        // The clip keeps columns and rows 1 and 2 (right and bottom are exclusive). Reads clamp
        // into it, and writes store only inside it.
        DibInfo clipped = target.info;
        clipped.clipLeft = 1;
        clipped.clipTop = 1;
        clipped.clipRight = 3;
        clipped.clipBottom = 3;
        DibPixel out[4];
        // Row 1, x from 0 to 3: x = 0 clamps to column 1 and x = 3 clamps to column 2. Both are
        // flagged outside, which gives blues 5, 5, 6, 6 on the index values x + 4 * y.
        DibReadPixels(&clipped, 0, 1, DibRunWord(4, 1), kRunRect, out);
        const uint8_t expectedBlue[4] = {5, 5, 6, 6};
        const uint8_t expectedInside[4] = {0, 1, 1, 0};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(out[i].blue, expectedBlue[i]) << depth << " " << i;
            EXPECT_EQ(out[i].inside, expectedInside[i]) << depth << " " << i;
        }
        // Row 3 is at clipBottom, so the point clamps to row 2. At x = 1 it reads 9 and is flagged
        // outside.
        DibReadPixels(&clipped, 0, 3, DibRunWord(4, 1), kRunRect, out);
        EXPECT_EQ(out[1].blue, 9) << depth;
        EXPECT_EQ(out[1].inside, 0) << depth;

        clipped.recordStep = 0;
        const DibPixel p = Pixel(200, 200, 200, 255, 200);
        // All 16 points count in the return, but only the 2 by 2 inside the clip is stored.
        EXPECT_EQ(DibWritePixels(&clipped, 0, 0, DibRunWord(4, 4), kRunRect, &p), 16);
        int32_t written = 0;
        for (int32_t k = 0; k < 16; ++k) written += *PixelByte(target.info, k % 4, k / 4) == 200;
        EXPECT_EQ(written, 4) << depth;
    }
}

// A clip wider than the image acts like the image's own bounds. A 10 by 10 run from (-3, -3)
// stores and reads only the 3 by 2 pixels that exist.
TEST(DibPixelRuns, ClipRectangleLargerThanTheImageStaysInside) {
    for (int32_t depth : {4, 24, 32}) {
        TestImage image = MakeImage(3, 2, depth);
        DibInfo wide = image.info;
        wide.clipLeft = -5;
        wide.clipTop = -5;
        wide.clipRight = 100;
        wide.clipBottom = 100;
        std::vector<DibPixel> records(100, Pixel(7, 7, 7, 255, 7));
        EXPECT_EQ(DibWritePixels(&wide, -3, -3, DibRunWord(10, 10), kRunRect, records.data()), 100);
        // The read reuses the written records, so each field checked below comes from the read.
        EXPECT_EQ(DibReadPixels(&wide, -3, -3, DibRunWord(10, 10), kRunRect, records.data()), 100);
        EXPECT_EQ(records[0].inside, 0) << depth;
        EXPECT_EQ(records[0].alpha, 0) << depth;
        // Record 33 is row 3, column 3 of the run, which is image pixel (0, 0).
        EXPECT_EQ(records[33].inside, 1) << depth;  // (0, 0)
        // At 4 bits the key 7 is stored, but no palette was set. Red reads 0 there, while the
        // direct depths read the written 7.
        EXPECT_EQ(records[33].red, depth == 4 ? 0 : 7) << depth;
        EXPECT_EQ(records[33].key, 7) << depth;
    }
}

TEST(DibPixelRuns, NegativeRectangleSidesAddressNothing) {
    // A negative width, a negative height, both, or a zero width.
    const int32_t words[] = {DibRunWord(-2, 3), DibRunWord(3, -2), DibRunWord(-2, -3), DibRunWord(0, 5)};
    for (int32_t depth : {8, 24}) {
        TestImage image = MakeImage(4, 4, depth);
        for (int32_t word : words) {
            DibPixel record = Pixel(1, 2, 3, 4, 5);
            EXPECT_EQ(DibReadPixels(&image.info, 1, 1, word, kRunRect, &record), 0);
            // An empty run must leave the record as it was and return 0. The image bytes are
            // checked to be all zero afterwards.
            EXPECT_EQ(record.blue, 1);
            const DibPixel p = Pixel(9, 9, 9, 255, 9);
            EXPECT_EQ(DibWritePixels(&image.info, 1, 1, word, kRunRect, &p), 0);
        }
        for (int32_t i = 0; i < image.info.imageSize; ++i) ASSERT_EQ(image.info.bits[i], 0);
    }
}

// For a run-length image, reads clear the records they address and writes store nothing, while
// both still return the point count.
TEST(DibPixelRuns, RunLengthImagesClearOnlyAddressedRecordsAndStoreNothing) {
    TestImage image = MakeImage(4, 2, 8, kDibCreateRleHeader);
    ASSERT_EQ(image.info.runLength, 1);
    DibInfo options = image.info;
    DibPixel records[6];
    std::memset(records, 0xAB, sizeof(records));
    options.recordStep = 2;
    EXPECT_EQ(DibReadPixels(&options, 0, 0, DibRunWord(3, 1), kRunRect, records), 3);
    // With step 2, only records 0, 2 and 4 are cleared. The odd records keep 0xAB.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(records[i].blue, i % 2 ? 0xAB : 0) << i;
    std::memset(records, 0xAB, sizeof(records));
    options.recordStep = 0;
    EXPECT_EQ(DibReadPixels(&options, 0, 0, DibRunWord(4, 2), kRunRect, records), 8);
    EXPECT_EQ(records[0].key, 0);
    EXPECT_EQ(records[1].key, 0xAB);
    const DibPixel p = Pixel(1, 1, 1, 255, 1);
    EXPECT_EQ(DibWritePixels(&options, 0, 0, DibRunWord(4, 2), kRunRect, &p), 8);
    // The write returns 8, yet every image byte stays zero.
    for (int32_t i = 0; i < image.info.imageSize; ++i) EXPECT_EQ(image.info.bits[i], 0);
}

TEST(DibPixelRuns, NullRecordsReturnZero) {
    TestImage image = MakeImage(2, 2, 24);
    EXPECT_EQ(DibWritePixels(&image.info, 0, 0, DibRunWord(2, 2), kRunRect, nullptr), 0);
    EXPECT_EQ(DibReadPixels(&image.info, 0, 0, DibRunWord(2, 2), kRunRect, nullptr), 0);
}

// A rectangle is left, top, right, bottom, with right and bottom exclusive. One overhanging the
// image is cut to it. No rectangle, a rectangle wholly outside, or an empty one gives the full 6
// by 4 image with wholeImage set.
TEST(DibSetArea, ClipsTheRectangleOrKeepsTheWholeImage) {
    struct Case {
        const char* what;
        bool withRect;
        int32_t rect[4];
        int32_t left, top, right, bottom, whole;
    };
    const Case cases[] = {
        {"no rectangle", false, {0, 0, 0, 0}, 0, 0, 6, 4, 1},
        {"inside", true, {1, 1, 4, 3}, 1, 1, 4, 3, 0},
        {"overhanging", true, {-2, 2, 9, 9}, 0, 2, 6, 4, 0},
        {"wholly outside", true, {10, 10, 20, 20}, 0, 0, 6, 4, 1},
        {"empty", true, {3, 1, 3, 4}, 0, 0, 6, 4, 1},
    };
    TestImage image = MakeImage(6, 4, 24);
    for (const Case& c : cases) {
        DibArea area;
        ASSERT_EQ(DibSetArea(image.block.get(), &area, c.withRect ? c.rect : nullptr), 1) << c.what;
        EXPECT_EQ(area.left, c.left) << c.what;
        EXPECT_EQ(area.top, c.top) << c.what;
        EXPECT_EQ(area.right, c.right) << c.what;
        EXPECT_EQ(area.bottom, c.bottom) << c.what;
        EXPECT_EQ(area.width, c.right - c.left) << c.what;
        EXPECT_EQ(area.wholeImage, c.whole) << c.what;
    }
}

TEST(DibSetArea, FactorsAndFailures) {
    const int32_t rect[4] = {10, 20, 15, 23};  // 5 x 3 at the origin
    DibArea area;
    // With no block, the area is the rectangle moved to the origin, so {10, 20, 15, 23} becomes 5
    // by 3, and wholeImage is set.
    ASSERT_EQ(DibSetArea(nullptr, &area, rect), 1);
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.right, 5);
    EXPECT_EQ(area.bottom, 3);
    EXPECT_EQ(area.wholeImage, 1);
    // The last column is 4. Half the width is 2 and half the height is 1. The smaller half, 1, is
    // the radius, and each aspect is that radius divided by its axis's half: 0.5 across and 1
    // down.
    EXPECT_DOUBLE_EQ(area.lastColumn, 4.0);
    EXPECT_DOUBLE_EQ(area.lastRow, 2.0);
    EXPECT_DOUBLE_EQ(area.invLastColumn, 0.25);
    EXPECT_DOUBLE_EQ(area.halfWidth, 2.0);
    EXPECT_DOUBLE_EQ(area.halfHeight, 1.0);
    EXPECT_DOUBLE_EQ(area.aspectX, 0.5);
    EXPECT_DOUBLE_EQ(area.aspectY, 1.0);
    EXPECT_DOUBLE_EQ(area.radius, 1.0);
    EXPECT_DOUBLE_EQ(area.invHalfWidth, 0.5);
    EXPECT_DOUBLE_EQ(area.invRadius, 1.0);

    const int32_t tall[4] = {0, 0, 3, 9};
    ASSERT_EQ(DibSetArea(nullptr, &area, tall), 1);
    // For 3 by 9 the halves are 1 and 4, so the aspects are 1 across and 0.25 down.
    EXPECT_DOUBLE_EQ(area.aspectX, 1.0);
    EXPECT_DOUBLE_EQ(area.aspectY, 0.25);

    const int32_t dot[4] = {0, 0, 1, 1};
    ASSERT_EQ(DibSetArea(nullptr, &area, dot), 1);
    // A 1 by 1 area has last column 0 and halves 0. The inverse fields come out as 1.0 rather than
    // dividing by zero.
    EXPECT_DOUBLE_EQ(area.invLastColumn, 1.0);
    EXPECT_DOUBLE_EQ(area.invHalfHeight, 1.0);
    EXPECT_DOUBLE_EQ(area.invRadius, 1.0);
    EXPECT_DOUBLE_EQ(area.aspectX, 1.0);

    // Without an area to fill, or with neither a block nor a rectangle, the call fails with 0.
    EXPECT_EQ(DibSetArea(nullptr, nullptr, rect), 0);
    EXPECT_EQ(DibSetArea(nullptr, &area, nullptr), 0);
    uint8_t junk[64] = {};
    // An all-zero block is rejected as an image.
    EXPECT_EQ(DibSetArea(junk, &area, rect), 0);
}

// Copies pixels (1, 1) to (3, 3), right and bottom exclusive, from a 32-bit bottom-up image into a
// 24-bit top-down one. Blue k + 1 equals x + 4 * y + 1, so each copied byte names its source
// position.
TEST_F(DibSpan, CopySpanCopiesTheRectangleAcrossDepths) {
    TestImage source = MakeImage(4, 3, 32);
    std::vector<DibPixel> pixels(12);
    for (int32_t k = 0; k < 12; ++k) pixels[k] = Pixel(static_cast<uint8_t>(k + 1), 0, 0, 50);
    DibWritePixels(&source.info, 0, 0, DibRunWord(4, 3), kRunRect, pixels.data());
    TestImage destination = MakeImage(4, 3, 24, kDibCreateTopDown);
    DibCopySpan(&destination.info, &source.info, 1, 1, 3, 3);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            const bool copied = x >= 1 && x < 3 && y >= 1;
            EXPECT_EQ(*PixelByte(destination.info, x, y), copied ? x + 4 * y + 1 : 0) << x << "," << y;
        }
    }
}

TEST_F(DibSpan, CopySpanWiderThanTheRecordRowGoesInPieces) {
    TestImage source = MakeIndexImage(3, 1);
    TestImage destination = MakeImage(3, 1, 24);
    DibInfo to = destination.info;
    to.skipCount = 1;
    // Starting the span kWorkLineRecords + 10 pixels left of the image makes it wider than one
    // work line, so it is copied in several pieces. The skip count still drops only the final
    // point, (2, 0).
    DibCopySpan(&to, &source.info, -kWorkLineRecords - 10, 0, 3, 1);
    EXPECT_EQ(*PixelByte(destination.info, 0, 0), 0);
    EXPECT_EQ(*PixelByte(destination.info, 1, 0), 1);
    EXPECT_EQ(*PixelByte(destination.info, 2, 0), 0);  // left out by the skip count
}

TEST(DibDrawRect, FramesOrFillsWithTheColourWord) {
    TestImage framed = MakeImage(5, 4, 24);
    const int32_t rect[4] = {1, 0, 4, 4};
    // Mode 0 draws only the frame of columns 1 to 3 and rows 0 to 3. The colour word's low byte
    // lands in red and its third byte lands in blue.
    DibDrawRect(framed.block.get(), rect, 0x00332211u, 0);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            const bool edge = x >= 1 && x <= 3 && (y == 0 || y == 3 || x == 1 || x == 3);
            const uint8_t* p = PixelByte(framed.info, x, y);
            EXPECT_EQ(p[0], edge ? 0x33 : 0) << x << "," << y;
            EXPECT_EQ(p[2], edge ? 0x11 : 0) << x << "," << y;
        }
    }
    TestImage filled = MakeImage(3, 2, 32);
    // Mode 1 with no rectangle fills the whole image. In 32-bit storage, alpha is set to 255.
    DibDrawRect(filled.block.get(), nullptr, 0x000000FFu, 1);
    for (int32_t k = 0; k < 6; ++k) {
        const uint8_t* p = PixelByte(filled.info, k % 3, k / 3);
        EXPECT_EQ(p[2], 255);
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[3], 255);
    }
}

// A one-pixel-wide rectangle (the filter engine's column lines) must address
// exactly what the same points given as an offset list do: clamping above
// and below the clip, the inside flags, the skip count, screen combine,
// keep alpha and the mark map.
TEST(DibPixelRuns, ColumnRectanglesMatchTheSamePointsAsAList) {
    struct Case {
        int32_t depth;
        uint32_t order;
        int32_t x, y, height;
        int32_t clipTop, clipBottom, clipLeft;
        int32_t step, skip, screen, keepAlpha;
    };
    const Case cases[] = {
        {24, 0, 2, 0, 6, 0, 6, 0, 1, 0, 0, 0},
        {24, kDibCreateTopDown, 1, -2, 10, 1, 4, 0, 1, 0, 0, 0},
        {32, 0, 3, 2, 7, 0, 5, 0, 2, 1, 0, 0},
        {32, kDibCreateTopDown, 0, -1, 4, 0, 6, 1, 1, 0, 0, 1},
        {24, 0, 4, 1, 5, 2, 2, 0, 1, 0, 1, 0},
        {32, 0, 1, 3, 5, 0, 6, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits, x " << c.x << ", y " << c.y);
        // Both images get the same bytes, so any difference after the calls comes from the run
        // mode alone.
        TestImage asColumn = MakeImage(5, 6, c.depth, c.order);
        TestImage asList = MakeImage(5, 6, c.depth, c.order);
        for (int32_t y = 0; y < 6; ++y) {
            for (int32_t x = 0; x < 5; ++x) {
                for (int32_t b = 0; b < c.depth / 8; ++b) {
                    const auto value = static_cast<uint8_t>(x * 40 + y * 7 + b * 3);
                    PixelByte(asColumn.info, x, y)[b] = value;
                    PixelByte(asList.info, x, y)[b] = value;
                }
            }
        }
        std::vector<int32_t> offsets;
        // The offset list is (0, j) for each row of the column, which matches the 1-wide rectangle
        // point for point.
        for (int32_t j = 0; j < c.height; ++j) offsets.insert(offsets.end(), {0, j});
        std::vector<uint8_t> columnMarks(30, 0);
        std::vector<uint8_t> listMarks(30, 0);
        for (auto* image : {&asColumn, &asList}) {
            image->info.clipTop = c.clipTop;
            image->info.clipBottom = c.clipBottom;
            image->info.clipLeft = c.clipLeft;
            image->info.recordStep = c.step;
            image->info.skipCount = c.skip;
            image->info.screenCombine = c.screen;
            image->info.keepAlpha = c.keepAlpha;
        }
        asColumn.info.markMap = columnMarks.data();
        asList.info.markMap = listMarks.data();

        // Twice the height plus one record leaves room for step 2 with a spare record. The 9s
        // expose any record that one call touches and the other does not.
        const size_t recordCount = static_cast<size_t>(c.height) * 2 + 1;
        std::vector<DibPixel> fromColumn(recordCount, DibPixel{9, 9, 9, 9, 9, 9});
        std::vector<DibPixel> fromList(recordCount, DibPixel{9, 9, 9, 9, 9, 9});
        // The cases include clips that cut the column above and below, an empty vertical clip,
        // steps 0, 1 and 2, a skip, screening, and keepAlpha.
        const int32_t word = DibRunWord(1, c.height);
        EXPECT_EQ(DibReadPixels(&asColumn.info, c.x, c.y, word, kRunRect, fromColumn.data()),
                  DibReadPixels(&asList.info, c.x, c.y, c.height, DibOffsets(offsets.data()), fromList.data()));
        EXPECT_EQ(0, std::memcmp(fromColumn.data(), fromList.data(), recordCount * sizeof(DibPixel)));

        std::vector<DibPixel> written(recordCount);
        for (size_t k = 0; k < recordCount; ++k) {
            const auto v = static_cast<uint8_t>(200 - k * 11);
            written[k] = DibPixel{v, static_cast<uint8_t>(v / 2), static_cast<uint8_t>(v / 3), static_cast<uint8_t>(k),
                                  0, 1};
        }
        EXPECT_EQ(DibWritePixels(&asColumn.info, c.x, c.y, word, kRunRect, written.data()),
                  DibWritePixels(&asList.info, c.x, c.y, c.height, DibOffsets(offsets.data()), written.data()));
        EXPECT_EQ(0, std::memcmp(asColumn.info.bits, asList.info.bits, static_cast<size_t>(asList.info.imageSize)));
        // The mark maps hold one byte per pixel of the 5 by 6 image, and they must agree too.
        EXPECT_EQ(columnMarks, listMarks);
    }
}

// Offset lists of 24- and 32-bit points, read by the model: each point
// clamped into the clip rectangle (inside flag and alpha cleared when it
// had to be), the key left as it was, records a step apart.
TEST(DibPixelRuns, OffsetListsOfDirectDepthsReadEachPointClampedIntoTheClip) {
    struct Case {
        int32_t depth;
        uint32_t order;
        int32_t clipLeft, clipTop, clipRight, clipBottom;
        int32_t step;
    };
    const Case cases[] = {
        {24, 0, 0, 0, 7, 5, 1},
        {32, kDibCreateTopDown, 0, 0, 7, 5, 1},
        {32, 0, 2, 1, 6, 4, 2},
        {24, kDibCreateTopDown, 1, 3, 5, 5, 1},
        {32, 0, 4, 2, 4, 3, 1},   // an empty clip: every point outside
        {24, 0, -3, -2, 20, 9, 0},  // a clip past the image; one record for all
    };
    // The offsets are random and fall partly outside the image from the start point (1, 2), so the
    // same list tests every clip case.
    std::vector<int32_t> offsets;
    CrtRandom random(31);
    for (int32_t k = 0; k < 61; ++k) {
        offsets.push_back(random.Next() % 13 - 4);
        offsets.push_back(random.Next() % 11 - 4);
    }
    offsets.insert(offsets.end(), {INT32_MAX, 0, 0, INT32_MIN});   // wrapped by the start point
    const int32_t count = static_cast<int32_t>(offsets.size() / 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits, clip " << c.clipLeft << "," << c.clipTop << " step "
                                        << c.step);
        TestImage image = MakeImage(7, 5, c.depth, c.order);
        for (int32_t y = 0; y < 5; ++y) {
            for (int32_t x = 0; x < 7; ++x) {
                for (int32_t b = 0; b < c.depth / 8; ++b) PixelByte(image.info, x, y)[b] = static_cast<uint8_t>(random.Next());
            }
        }
        image.info.clipLeft = c.clipLeft;
        image.info.clipTop = c.clipTop;
        image.info.clipRight = c.clipRight;
        image.info.clipBottom = c.clipBottom;
        image.info.recordStep = c.step;
        const int32_t startX = 1;
        const int32_t startY = 2;
        // The key field is preset to 77 and must come back unchanged. The extra records catch any
        // write beyond the last step.
        std::vector<DibPixel> records(static_cast<size_t>(count) * 2 + 1, DibPixel{9, 9, 9, 9, 77, 9});
        ASSERT_EQ(DibReadPixels(&image.info, startX, startY, count, DibOffsets(offsets.data()), records.data()), count);

        // The effective clip is the intersection of the clip rectangle with the image.
        const int32_t lo[2] = {std::max(c.clipLeft, 0), std::max(c.clipTop, 0)};
        const int32_t hi[2] = {std::min(c.clipRight, 7), std::min(c.clipBottom, 5)};
        std::vector<DibPixel> expected(records.size(), DibPixel{9, 9, 9, 9, 77, 9});
        for (int32_t k = 0; k < count; ++k) {
            uint8_t inside = 1;
            int32_t at[2];
            for (int32_t axis = 0; axis < 2; ++axis) {
                const int32_t size = axis == 0 ? 7 : 5;
                // The start and offset are added in 32-bit unsigned arithmetic and cast back, so
                // the sum wraps the way the library's does. For example, 1 + INT32_MAX wraps to
                // INT32_MIN, which lies below lo and clamps there.
                const int64_t p = static_cast<int32_t>(static_cast<uint32_t>(axis == 0 ? startX : startY) +
                                                       static_cast<uint32_t>(offsets[2 * k + axis]));
                if (lo[axis] >= hi[axis]) {   // empty: the one clamped position, always outside
                    const int32_t low = axis == 0 ? c.clipLeft : c.clipTop;
                    at[axis] = low < 0 ? 0 : (low >= size ? size - 1 : low);
                    inside = 0;
                } else if (p < lo[axis]) {
                    at[axis] = lo[axis];
                    inside = 0;
                } else if (p >= hi[axis]) {
                    at[axis] = hi[axis] - 1;
                    inside = 0;
                } else {
                    at[axis] = static_cast<int32_t>(p);
                }
            }
            const uint8_t* p = PixelByte(image.info, at[0], at[1]);
            // Record k * step receives point k. With step 0, every point lands in record 0 and the
            // last one wins.
            DibPixel& e = expected[static_cast<size_t>(k) * c.step];
            e.blue = p[0];
            e.green = p[1];
            e.red = p[2];
            // Alpha is 0 for a clamped point, the stored byte for a 32-bit point inside, and 255
            // for a 24-bit point inside.
            e.alpha = inside ? (c.depth == 32 ? p[3] : 255) : 0;
            e.inside = inside;
        }
        EXPECT_EQ(0, std::memcmp(records.data(), expected.data(), records.size() * sizeof(DibPixel)));
    }
}
