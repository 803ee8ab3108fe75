/*
 * Tests the BMP reader on files built byte by byte with BuildBmp, loaded from memory by LoadBytes
 * or from disk by BmpLoad. The first group checks that malformed headers, sizes and truncated data
 * give null. The rest load valid files and inspect them through DibGetInfo and IndexAt, which
 * turns a top-based y into the stored row. They cover plain bottom-up rows, header fields, 12-byte
 * core headers, data offsets and RLE8 and RLE4 streams decoded to plain rows. They also cover long
 * headers, 32-bit mask repacking and when the fourth byte becomes opaque.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "codecs/bmp_codec.h"
#include "tests/codecs/bmp_fixture_bytes.h"
#include "tests/support/test_files.h"

namespace {

// Wrapping the result in DibPtr frees the image when it goes out of scope, and a rejected file
// compares equal to nullptr.
DibPtr LoadBytes(const std::vector<uint8_t>& bytes) { return DibPtr(BmpLoadMemory(bytes.data(), bytes.size())); }

// A 4 x 2 8-bit image with a 256-entry grey table and rows 1 2 3 4 / 5 6 7 8
// (bottom row stored first).
BmpFixture Plain8() {
    // Four 8-bit pixels already fill a 4-byte row, so the pixel data is exactly 8 bytes with no
    // padding. The top row 1 2 3 4 is stored second, so IndexAt(info, 0, 0) is 1.
    BmpFixture f;
    f.width = 4;
    f.height = 2;
    f.table = GreyTable(256);
    f.pixels = {5, 6, 7, 8, 1, 2, 3, 4};
    return f;
}

// For a run-length fixture the pixels field holds the compressed stream, so the image-size field
// is set to that stream's length.
BmpFixture Rle8(int32_t width, int32_t height, std::vector<uint8_t> stream) {
    BmpFixture f;
    f.width = width;
    f.height = height;
    f.compression = kBiRle8;
    f.table = GreyTable(256);
    f.sizeImage = static_cast<uint32_t>(stream.size());
    f.pixels = std::move(stream);
    return f;
}

// drop must not exceed the vector's size.
std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t drop) {
    bytes.resize(bytes.size() - drop);
    return bytes;
}

struct RejectCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

std::vector<RejectCase> RejectCases() {
    std::vector<RejectCase> cases;
    // Each rejection case starts from the valid Plain8 image with one field changed, so that
    // change alone is what makes the load fail.
    auto with = [](auto change) {
        BmpFixture f = Plain8();
        change(f);
        return BuildBmp(f);
    };
    // 53 bytes is one less than a 14-byte file header plus a 40-byte info header.
    cases.push_back({"shorter than the probe", std::vector<uint8_t>(53, 0)});
    cases.push_back({"width 0", with([](BmpFixture& f) { f.width = 0; })});
    // Widths and heights just past 8192 are refused, in both directions for the height, where a
    // negative value means top-down rows.
    cases.push_back({"width 8193", with([](BmpFixture& f) { f.width = 8193; })});
    cases.push_back({"height 0", with([](BmpFixture& f) { f.height = 0; })});
    cases.push_back({"height -8193", with([](BmpFixture& f) { f.height = -8193; })});
    // INT32_MIN has no positive counterpart in 32 bits, so it can't be turned into a top-down row
    // count.
    cases.push_back({"height INT32_MIN", with([](BmpFixture& f) { f.height = INT32_MIN; })});
    cases.push_back({"planes 2", with([](BmpFixture& f) { f.planes = 2; })});
    cases.push_back({"bit count 2", with([](BmpFixture& f) { f.bitCount = 2; })});
    cases.push_back({"RLE4 on 8 bits", with([](BmpFixture& f) { f.compression = kBiRle4; })});
    cases.push_back({"compression 4", with([](BmpFixture& f) { f.compression = 4; })});
    cases.push_back({"pixel data one byte short", Truncated(BuildBmp(Plain8()), 1)});
    // The file is 14 + 40 + 1024 + 8 = 1086 bytes. Dropping 600 leaves 486, which ends inside the
    // 1024-byte colour table that starts at byte 54.
    cases.push_back({"colour table cut", Truncated(BuildBmp(Plain8()), 600)});
    {
        std::vector<uint8_t> bytes = BuildBmp(Plain8());
        bytes[14 + 3] = 0x7F;  // header size field 0x7F000028
        cases.push_back({"header longer than the file", bytes});
    }
    // An 8192 x 8192 8-bit image needs 64 MiB of pixel rows, while the file still holds only 8
    // pixel bytes.
    cases.push_back({"huge image, few bytes", with([](BmpFixture& f) {
                         f.width = 8192;
                         f.height = 8192;
                     })});
    {
        // The image-size field of a run-length file claims far more than
        // the file holds: refused before anything that large is allocated.
        BmpFixture f = Rle8(4, 2, {4, 1, 0, 0, 4, 2, 0, 1});
        f.sizeImage = 0x7FFFFFF0;
        cases.push_back({"RLE size beyond the file", BuildBmp(f)});
    }
    {
        // The three little-endian masks read 0x7C00, 0x03E0 and 0x001F. The table count 0xFFFFFFF0
        // claims far more entries than the file can hold.
        BmpFixture f;
        f.width = 2;
        f.height = 2;
        f.bitCount = 16;
        f.compression = kBiBitfields;
        f.clrUsed = 0xFFFFFFF0;
        f.table = {0, 0x7C, 0, 0, 0xE0, 0x03, 0, 0, 0x1F, 0, 0, 0};
        f.pixels.assign(8, 0);
        cases.push_back({"bit-field table count beyond the file", BuildBmp(f)});
    }
    return cases;
}

TEST(BmpReader, RejectsInvalidOrShortFiles) {
    for (const RejectCase& c : RejectCases()) {
        EXPECT_EQ(LoadBytes(c.bytes), nullptr) << c.name;
    }
}

TEST(BmpReader, ReadsPlainRowsBottomUp) {
    DibPtr image = LoadBytes(BuildBmp(Plain8()));
    ASSERT_NE(image, nullptr);
    DibInfo info{};
    ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
    EXPECT_EQ(info.width, 4);
    EXPECT_EQ(info.height, 2);
    EXPECT_EQ(info.tableEntries, 256);
    EXPECT_EQ(IndexAt(info, 0, 0), 1);
    EXPECT_EQ(IndexAt(info, 3, 1), 8);
}

// Header fields the reader has no use for: a plain image keeps them as the
// file has them; a run-length image becomes a fresh plain header.
TEST(BmpReader, BlockHeaderFields) {
    // The fixture's sizeImage field feeds only the file. The expected values are what the loaded
    // header must hold afterwards.
    struct Case {
        const char* name;
        BmpFixture fixture;
        uint32_t sizeImage;
        int32_t xPelsPerMeter;
        uint32_t clrUsed;
        uint32_t clrImportant;
    };
    // A table count of 300 and an image size of 3 don't fit a 4 x 2 8-bit image, yet a plain image
    // keeps them as stored.
    BmpFixture plainUsed300 = Plain8();
    plainUsed300.clrUsed = 300;
    plainUsed300.sizeImage = 3;
    // Decoding: run 4 of 9 fills the bottom row, 0 0 ends the line, runs 2 of 3 and 2 of 4 fill
    // the top row and 0 1 ends the bitmap. So the top-left index is 3.
    BmpFixture rle = Rle8(4, 2, {4, 9, 0, 0, 2, 3, 2, 4, 0, 1});
    rle.clrUsed = 0;
    const std::vector<Case> cases = {
        {"plain, fields as stored", Plain8(), 0, 2835, 0, 7},
        {"plain, odd counts as stored", plainUsed300, 3, 2835, 300, 7},
        {"run-length, fresh header", rle, 8, 0, 256, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = BuildBmp(c.fixture);
        // Byte 14 + 24 is offset 24 of the info header and byte 14 + 36 is offset 36. The
        // run-length case must come out with these fields zeroed.
        bytes[14 + 24] = 0x13;  // xPelsPerMeter 2835
        bytes[14 + 25] = 0x0B;
        bytes[14 + 36] = 7;     // clrImportant
        DibPtr image = LoadBytes(bytes);
        ASSERT_NE(image, nullptr) << c.name;
        BitmapInfoHeader header;
        std::memcpy(&header, image.get(), sizeof header);
        EXPECT_EQ(header.size, 40u) << c.name;
        EXPECT_EQ(header.compression, kBiRgb) << c.name;
        EXPECT_EQ(header.sizeImage, c.sizeImage) << c.name;
        EXPECT_EQ(header.xPelsPerMeter, c.xPelsPerMeter) << c.name;
        EXPECT_EQ(header.clrUsed, c.clrUsed) << c.name;
        EXPECT_EQ(header.clrImportant, c.clrImportant) << c.name;
        DibInfo info{};
        ASSERT_EQ(DibGetInfo(image.get(), &info), 1) << c.name;
        EXPECT_EQ(info.tableEntries, 256) << c.name;
        EXPECT_EQ(IndexAt(info, 0, 0), c.fixture.compression == 0 ? 1 : 3) << c.name;
    }
}

// A 12-byte core header with no file header stores 16-bit sizes and 3-byte table entries. These
// are kept as they are, so entry 200 starts at byte 600. A row of three 8-bit pixels is padded to
// four bytes, hence the trailing 0.
TEST(BmpReader, BareCoreHeaderKeepsThreeByteEntries) {
    BmpFixture f;
    f.headerSize = 12;
    f.bare = true;
    f.width = 3;
    f.height = 1;
    for (int32_t i = 0; i < 256; ++i) f.table.insert(f.table.end(), {static_cast<uint8_t>(i), 0, 0});
    f.pixels = {9, 10, 11, 0};
    DibPtr image = LoadBytes(BuildBmp(f));
    ASSERT_NE(image, nullptr);
    DibInfo info{};
    ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
    EXPECT_EQ(info.coreHeader, 1);
    EXPECT_EQ(info.entrySize, 3);
    EXPECT_EQ(info.colourTable[3 * 200], 200);
    EXPECT_EQ(IndexAt(info, 2, 0), 11);
}

// The gap of 0xEE bytes is counted in the file header's data offset. Pixels must come from that
// offset, not from the end of the table.
TEST(BmpReader, PixelsComeFromBitsOffsetPastAGap) {
    BmpFixture f = Plain8();
    f.gap = 37;
    DibPtr image = LoadBytes(BuildBmp(f));
    ASSERT_NE(image, nullptr);
    DibInfo info{};
    ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
    EXPECT_EQ(IndexAt(info, 0, 0), 1);
    EXPECT_EQ(IndexAt(info, 0, 1), 5);
}

// Seven 0xAB bytes come before the bitmap, so it loads only at offset 7. Offset 0 and an offset
// past the end both give null. The file is removed before any ASSERT, so a failure doesn't leave
// it behind.
TEST(BmpReader, ReadsAtAnOffsetInTheFile) {
    const auto path = std::filesystem::temp_directory_path() / "yem-bmp-offset-test.bin";
    std::vector<uint8_t> bytes(7, 0xAB);
    const std::vector<uint8_t> bmp = BuildBmp(Plain8());
    bytes.insert(bytes.end(), bmp.begin(), bmp.end());
    test_files::WriteBytes(path, bytes);
    DibPtr atOffset(BmpLoad(path.c_str(), 7));
    DibPtr atStart(BmpLoad(path.c_str(), 0));
    DibPtr pastEnd(BmpLoad(path.c_str(), static_cast<int64_t>(bytes.size()) + 1));
    std::filesystem::remove(path);
    ASSERT_NE(atOffset, nullptr);
    EXPECT_EQ(atStart, nullptr);
    EXPECT_EQ(pastEnd, nullptr);
    EXPECT_EQ(DibPtr(BmpLoad("/nonexistent-yem/none.bmp", 0)), nullptr);
}

struct RleCase {
    const char* name;
    int32_t width;
    int32_t height;
    std::vector<uint8_t> stream;
    std::vector<uint8_t> rowsTopFirst;  // expected indices, top row first
};

// Delta case: 1 5 puts 5 at bottom-left. 0 2 2 1 moves two right and one up to (3, top), where 1 6
// writes 6. Absolute case: 0 3 1 2 3 is followed by one pad byte to reach an even length, then 0 0
// ends the line and 3 8 fills the top row. A run longer than the row goes on into the next row. A
// stream that stops early keeps what was already decoded and leaves the rest at 0.
TEST(BmpReader, DecodesRle8Streams) {
    const std::vector<RleCase> cases = {
        {"runs and end of line", 4, 2, {4, 9, 0, 0, 2, 3, 2, 4, 0, 1}, {3, 3, 4, 4, 9, 9, 9, 9}},
        {"delta leaves skipped pixels at 0", 4, 2, {1, 5, 0, 2, 2, 1, 1, 6, 0, 1}, {0, 0, 0, 6, 5, 0, 0, 0}},
        {"absolute run with padding", 3, 2, {0, 3, 1, 2, 3, 0, 0, 0, 3, 8, 0, 1}, {8, 8, 8, 1, 2, 3}},
        {"run continues into the next row", 4, 2, {6, 7, 0, 1}, {7, 7, 0, 0, 7, 7, 7, 7}},
        {"stream cut short keeps what was decoded", 4, 2, {4, 9, 0, 0, 2}, {0, 0, 0, 0, 9, 9, 9, 9}},
        {"absolute run cut short", 4, 1, {0, 4, 1, 2}, {1, 2, 0, 0}},
    };
    for (const RleCase& c : cases) {
        DibPtr image = LoadBytes(BuildBmp(Rle8(c.width, c.height, c.stream)));
        ASSERT_NE(image, nullptr) << c.name;
        DibInfo info{};
        ASSERT_EQ(DibGetInfo(image.get(), &info), 1) << c.name;
        // After decoding, the image is reported as plain rows, not run-length data.
        EXPECT_EQ(info.runLength, 0) << c.name;
        std::vector<uint8_t> rows;
        for (int32_t y = 0; y < c.height; ++y) {
            for (int32_t x = 0; x < c.width; ++x) rows.push_back(IndexAt(info, x, y));
        }
        EXPECT_EQ(rows, c.rowsTopFirst) << c.name;
    }
}

TEST(BmpReader, RleOverrunStopsAtEndOfPixelRows) {
    // 4 x 2 = 8 pixel bytes; the stream asks for 255 + 255 pixels and then
    // an absolute run: nothing may land in the spare bytes behind the rows.
    DibPtr image = LoadBytes(BuildBmp(Rle8(4, 2, {255, 7, 255, 7, 0, 4, 1, 1, 1, 1})));
    ASSERT_NE(image, nullptr);
    DibInfo info{};
    ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
    // The first run of 255 already covers all 8 pixels, so the top-right pixel is 7 too.
    EXPECT_EQ(IndexAt(info, 3, 0), 7);
    for (int32_t i = 0; i < kDibSpareBytes; ++i) {
        ASSERT_EQ(image.get()[info.blockSize + i], 0) << "spare byte " << i;
    }
}

// Stream: run 5 of 0x12 gives 1 2 1 2 1. Then 0 0 ends the line. Then 0 5 with 0x34 0x56 0x70 is
// an absolute run of five nibbles, 3 4 5 6 7, padded with one 0 to an even length. Then 0 1 ends
// the bitmap. Pixels are packed two per byte, high nibble first, and the low nibble of the third
// byte is row padding, hence the 0xF0 masks.
TEST(BmpReader, DecodesRle4NibblesHighFirst) {
    BmpFixture f;
    f.width = 5;
    f.height = 2;
    f.bitCount = 4;
    f.compression = kBiRle4;
    f.table = GreyTable(16);
    f.pixels = {5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 1};
    f.sizeImage = static_cast<uint32_t>(f.pixels.size());
    DibPtr image = LoadBytes(BuildBmp(f));
    ASSERT_NE(image, nullptr);
    DibInfo info{};
    ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
    EXPECT_EQ(info.bitCount, 4);
    // Bottom stored row: 1 2 1 2 1; top: 3 4 5 6 7.
    const uint8_t* bottom = info.bits;
    const uint8_t* top = info.bits + info.stride;
    EXPECT_EQ(bottom[0], 0x12);
    EXPECT_EQ(bottom[1], 0x12);
    EXPECT_EQ(bottom[2] & 0xF0, 0x10);
    EXPECT_EQ(top[0], 0x34);
    EXPECT_EQ(top[1], 0x56);
    EXPECT_EQ(top[2] & 0xF0, 0x70);
}

// With height -2 the stream's first row, index 1, is the top row, and the image must read that way
// through IndexAt.
TEST(BmpReader, TopDownRleStaysUpright) {
    BmpFixture f = Rle8(2, 2, {2, 1, 0, 0, 2, 9, 0, 1});
    f.height = -2;
    DibPtr image = LoadBytes(BuildBmp(f));
    ASSERT_NE(image, nullptr);
    DibInfo info{};
    ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
    // The first stream row of a top-down stream is the top row.
    EXPECT_EQ(IndexAt(info, 0, 0), 1);
    EXPECT_EQ(IndexAt(info, 0, 1), 9);
}

// A 124-byte header is reduced to a 40-byte info header. The colour table that followed the long
// header is still found, with 4-byte entries, so entry 77 starts at byte 308.
TEST(BmpReader, LongHeaderBecomesInfoHeader) {
    BmpFixture f = Plain8();
    f.headerSize = 124;
    DibPtr image = LoadBytes(BuildBmp(f));
    ASSERT_NE(image, nullptr);
    DibInfo info{};
    ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
    EXPECT_EQ(info.headerSize, 40);
    EXPECT_EQ(info.entrySize, 4);
    EXPECT_EQ(info.colourTable[4 * 77], 77);
    EXPECT_EQ(IndexAt(info, 1, 0), 2);
}

TEST(BmpReader, UnusualThirtyTwoBitMasksAreRepacked) {
    // Red in the top byte, green in bits 4..11, blue in bits 16..23, as a
    // version 5 header with an alpha mask in the low nibble.
    BmpFixture f;
    f.headerSize = 124;
    f.width = 1;
    f.height = 1;
    f.bitCount = 32;
    f.compression = kBiBitfields;
    f.pixels.resize(4);
    // Byte layout of the stored pixel: red 0xC8 in bits 24..31, blue 0x32 in bits 16..23, green
    // 0x64 in bits 4..11 and alpha 0xF in bits 0..3.
    const uint32_t pixel = 0xC8u << 24 | 0x64u << 4 | 0x32u << 16 | 0xFu;
    for (int32_t i = 0; i < 4; ++i) f.pixels[static_cast<size_t>(i)] = static_cast<uint8_t>(pixel >> (8 * i));
    std::vector<uint8_t> bytes = BuildBmp(f);
    const uint32_t masks[4] = {0xFF000000u, 0x00000FF0u, 0x00FF0000u, 0x0000000Fu};
    // The four masks overwrite bytes 40 to 55 of the 124-byte header, right after its first 40
    // bytes.
    for (int32_t m = 0; m < 4; ++m) {
        for (int32_t i = 0; i < 4; ++i) bytes[14 + 40 + 4 * m + i] = static_cast<uint8_t>(masks[m] >> (8 * i));
    }
    DibPtr image = LoadBytes(bytes);
    ASSERT_NE(image, nullptr);
    DibInfo info{};
    ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
    // The masks are resolved into plain blue, green, red, alpha bytes and the compression becomes
    // kBiRgb. The 4-bit alpha 0xF is shifted up to 0xF0.
    EXPECT_EQ(info.compression, static_cast<int32_t>(kBiRgb));
    EXPECT_EQ(info.bits[0], 0x32);  // blue
    EXPECT_EQ(info.bits[1], 0x64);  // green
    EXPECT_EQ(info.bits[2], 0xC8);  // red
    EXPECT_EQ(info.bits[3], 0xF0);  // alpha, 4 bits widened
}

TEST(BmpReader, ThirtyTwoBitsWithoutAlphaMaskAndAllFourthBytesZeroAreOpaque) {
    // Two pixels of (blue, green, red, fourth byte).
    struct Case {
        const char* name;
        uint32_t headerSize;
        uint32_t compression;
        uint32_t alphaMask;
        uint8_t fourth[2];
        uint8_t alpha[2];
    };
    // Without an alpha mask, a fourth byte of 0 in every pixel is read as fully opaque (255). One
    // nonzero fourth byte keeps all fourth bytes as stored. An explicit alpha mask keeps zeros as
    // zero.
    const Case cases[] = {
        {"plain, all zero", 40, kBiRgb, 0, {0, 0}, {255, 255}},
        {"plain, one nonzero", 40, kBiRgb, 0, {0, 7}, {0, 7}},
        {"standard masks, all zero", 40, kBiBitfields, 0, {0, 0}, {255, 255}},
        {"alpha mask, all zero", 124, kBiBitfields, 0xFF000000u, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        BmpFixture f;
        f.headerSize = c.headerSize;
        f.width = 2;
        f.bitCount = 32;
        f.compression = c.compression;
        // These twelve bytes are the masks 0x00FF0000, 0x0000FF00 and 0x000000FF for red, green
        // and blue, placed after the 40-byte header.
        if (c.compression == kBiBitfields && c.headerSize == 40) f.table = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
        f.pixels = {10, 20, 30, c.fourth[0], 40, 50, 60, c.fourth[1]};
        std::vector<uint8_t> bytes = BuildBmp(f);
        if (c.headerSize == 124) {
            const uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, c.alphaMask};
            for (int32_t m = 0; m < 4; ++m) {
                for (int32_t i = 0; i < 4; ++i) bytes[14 + 40 + 4 * m + i] = static_cast<uint8_t>(masks[m] >> (8 * i));
            }
        }
        DibPtr image = LoadBytes(bytes);
        ASSERT_NE(image, nullptr) << c.name;
        DibInfo info{};
        ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
        // Bytes 0 and 6 are the first pixel's blue (10) and the second pixel's red (60), so
        // colours are unchanged whatever happens to alpha.
        EXPECT_EQ(info.bits[0], 10) << c.name;
        EXPECT_EQ(info.bits[3], c.alpha[0]) << c.name;
        EXPECT_EQ(info.bits[6], 60) << c.name;
        EXPECT_EQ(info.bits[7], c.alpha[1]) << c.name;
    }
}

}  // namespace
