/*
 * Tests the packed bitmap block layer: header checks, the descriptor DibGetInfo derives, creation
 * flags, palette reads and writes, duplication with depth conversion, convert-copy and block
 * allocation. Blocks come from three sources: byte vectors built around a BitmapInfoHeader,
 * bmpsuite files under the test-data directory, or DibCreate, held in DibPtr. Tests that convert
 * use the DibConversion fixture, which allocates the work buffer before each test and frees it
 * after.
 */
#include "imagelib/packed_dib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "tests/imagelib/image_fixtures.h"

namespace {

// Returns only the header bytes. Callers resize the vector, zero-filled, to add a colour table and
// pixels. Planes defaults to 1, so only cases that mean to break it pass another value.
std::vector<uint8_t> InfoHeaderBytes(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                                     uint32_t clrUsed = 0, uint16_t planes = 1) {
    BitmapInfoHeader h{};
    h.size = kInfoHeaderSize;
    h.width = width;
    h.height = height;
    h.planes = planes;
    h.bitCount = bits;
    h.compression = compression;
    h.clrUsed = clrUsed;
    std::vector<uint8_t> bytes(sizeof(h));
    std::memcpy(bytes.data(), &h, sizeof(h));
    return bytes;
}

// Writes v little-endian, used to overwrite the header's size field or to place bitfield masks
// after the header.
void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The bitmap inside a BMP file, read whole: the block starts after the
// 14-byte file header.
std::vector<uint8_t> LoadBmpBlock(const std::string& name) {
    // A missing file leaves the stream failed and the vector empty, so the size check below
    // returns an empty block, which the tests assert against.
    std::ifstream in(std::string(YEM_TESTDATA_DIR) + "/bmpsuite/" + name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 14) return {};
    return std::vector<uint8_t>(bytes.begin() + 14, bytes.end());
}

// Reads the whole image as one rectangle run. An invalid block gives an empty vector.
std::vector<DibPixel> ReadAll(PackedDib* block) {
    DibInfo info;
    if (!DibGetInfo(block, &info)) return {};
    std::vector<DibPixel> pixels(static_cast<size_t>(info.width) * info.height);
    DibReadPixels(&info, 0, 0, DibRunWord(info.width, info.height), kRunRect, pixels.data());
    return pixels;
}

bool SameColours(const std::vector<DibPixel>& a, const std::vector<DibPixel>& b) {
    // Two empty vectors count as different, so a reference that failed to load cannot make a
    // comparison pass. Alpha is not compared.
    if (a.size() != b.size() || a.empty()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].blue != b[i].blue || a[i].green != b[i].green || a[i].red != b[i].red) return false;
    }
    return true;
}

class DibConversion : public image_fixtures::WorkBufferTest {};

}  // namespace

TEST(DibCheckHeader, AcceptsOnlySizesDepthsAndCompressionsOfTheLayout) {
    struct Case {
        const char* what;
        int32_t width, height;
        uint16_t planes, bits;
        uint32_t compression;
        int32_t valid;
    };
    // Per the cases: each side may be 1 to 8192 in magnitude, with a negative height allowed;
    // planes must be 1; bitfields go only with 16 or 32 bits; RLE8 only with 8 bits and RLE4 only
    // with 4; compression 4 is refused.
    const Case cases[] = {
        {"plain 24", 5, 3, 1, 24, kBiRgb, 1},
        {"largest", 8192, -8192, 1, 32, kBiRgb, 1},
        {"width 8193", 8193, 3, 1, 24, kBiRgb, 0},
        {"width 0", 0, 3, 1, 24, kBiRgb, 0},
        {"height 0", 5, 0, 1, 24, kBiRgb, 0},
        {"height -8193", 5, -8193, 1, 24, kBiRgb, 0},
        {"planes 2", 5, 3, 2, 24, kBiRgb, 0},
        {"2 bits", 5, 3, 1, 2, kBiRgb, 0},
        {"24-bit bitfields", 5, 3, 1, 24, kBiBitfields, 0},
        {"16-bit bitfields", 5, 3, 1, 16, kBiBitfields, 1},
        {"32-bit bitfields", 5, 3, 1, 32, kBiBitfields, 1},
        {"8-bit RLE4", 5, 3, 1, 8, kBiRle4, 0},
        {"8-bit RLE8", 5, 3, 1, 8, kBiRle8, 1},
        {"4-bit RLE4", 5, 3, 1, 4, kBiRle4, 1},
        {"4-bit RLE8", 5, 3, 1, 4, kBiRle8, 0},
        {"compression 4", 5, 3, 1, 24, 4, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> header = InfoHeaderBytes(c.width, c.height, c.bits, c.compression, 0, c.planes);
        BitmapInfoHeader out;
        EXPECT_EQ(DibCheckHeader(header.data(), &out), c.valid) << c.what;
    }
    BitmapInfoHeader out;
    EXPECT_EQ(DibCheckHeader(nullptr, &out), 0);
}

TEST(DibCheckHeader, WidensCoreHeaderAndKeepsOtherSizeFields) {
    BitmapInfoHeader out;
    // A 12-byte core header: size 12, width 7 and height 3 as 16-bit fields, 1 plane, 8 bits.
    std::vector<uint8_t> small = {12, 0, 0, 0, 7, 0, 3, 0, 1, 0, 8, 0};
    ASSERT_EQ(DibCheckHeader(small.data(), &out), 1);
    // The size stays 12 while the fields a core header lacks come out zero.
    EXPECT_EQ(out.size, 12u);
    EXPECT_EQ(out.width, 7);
    EXPECT_EQ(out.height, 3);
    EXPECT_EQ(out.compression, 0u);
    EXPECT_EQ(out.clrUsed, 0u);

    // Bytes after the info part of the V5 header are 0xEE; they neither fail the check nor change
    // the kept size.
    std::vector<uint8_t> v5(kV5HeaderSize, 0xEE);
    std::vector<uint8_t> info = InfoHeaderBytes(4, 2, 24, kBiRgb);
    std::memcpy(v5.data(), info.data(), info.size());
    PutU32(v5.data(), kV5HeaderSize);
    ASSERT_EQ(DibCheckHeader(v5.data(), &out), 1);
    EXPECT_EQ(out.size, kV5HeaderSize);
}

TEST(DibGetInfo, CoreHeaderHasThreeByteEntriesAndBottomUpRows) {
    // The core header is followed by 16 three-byte entries for 4 bits, then two rows. Five 4-bit
    // pixels take 3 bytes, padded to a stride of 4.
    std::vector<uint8_t> block(12 + 16 * 3 + 4 * 2, 0);
    const uint8_t core[12] = {12, 0, 0, 0, 5, 0, 2, 0, 1, 0, 4, 0};
    std::memcpy(block.data(), core, sizeof(core));
    DibInfo info;
    ASSERT_EQ(DibGetInfo(block.data(), &info), 1);
    EXPECT_EQ(info.coreHeader, 1);
    EXPECT_EQ(info.entrySize, 3);
    EXPECT_EQ(info.topDown, 0);
    EXPECT_EQ(info.tableEntries, 16);
    // bitsOffset is 12 + 16 * 3 = 60 and blockSize is 60 + 2 * 4 = 68; indexMask is 2^4 - 1.
    EXPECT_EQ(info.stride, 4);
    EXPECT_EQ(info.bitsOffset, 12 + 48);
    EXPECT_EQ(info.blockSize, 12 + 48 + 8);
    EXPECT_EQ(info.indexMask, 15);
    EXPECT_EQ(info.colourTable, block.data() + 12);
}

TEST(DibGetInfo, NegativeHeightIsTopDownWithPositiveHeight) {
    std::vector<uint8_t> header = InfoHeaderBytes(3, -2, 24, kBiRgb);
    // Three 24-bit pixels take 9 bytes, padded to 12, so two rows make an imageSize of 24.
    header.resize(40 + 12 * 2);
    DibInfo info;
    ASSERT_EQ(DibGetInfo(header.data(), &info), 1);
    EXPECT_EQ(info.height, 2);
    EXPECT_EQ(info.topDown, 1);
    EXPECT_EQ(info.stride, 12);
    EXPECT_EQ(info.imageSize, 24);
    EXPECT_EQ(info.colours, 1 << 24);
    EXPECT_EQ(info.paletteEntries, 0);
    EXPECT_EQ(info.entrySize, 4);
}

TEST(DibGetInfo, TableEntriesFollowColoursUsed) {
    struct Case {
        uint16_t bits;
        uint32_t compression;
        uint32_t clrUsed;
        int32_t entries;
        int32_t colours;
    };
    // clrUsed 0 gives the full 2^bits entries and values over 256 are capped. Above 8 bits clrUsed
    // adds no table, but bitfields count their three masks as entries: 32-bit bitfields with
    // clrUsed 2 give 3 + 2 = 5. colours is -1 for 32 bits.
    const Case cases[] = {
        {8, kBiRgb, 0, 256, 256},   {8, kBiRgb, 300, 256, 256}, {8, kBiRgb, 17, 17, 17},
        {1, kBiRgb, 0, 2, 2},       {4, kBiRgb, 12, 12, 12},    {16, kBiRgb, 5, 0, 65536},
        {16, kBiBitfields, 0, 3, 65536}, {32, kBiBitfields, 2, 5, -1}, {24, kBiRgb, 256, 0, 1 << 24},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> block = InfoHeaderBytes(4, 2, c.bits, c.compression, c.clrUsed);
        block.resize(40 + 4 * 256 + 16 * 2, 0);
        DibInfo info;
        ASSERT_EQ(DibGetInfo(block.data(), &info), 1) << c.bits << " " << c.clrUsed;
        EXPECT_EQ(info.tableEntries, c.entries) << c.bits << " " << c.clrUsed;
        EXPECT_EQ(info.colours, c.colours) << c.bits << " " << c.clrUsed;
        // Masks and entries alike take 4 bytes after the 40-byte header.
        EXPECT_EQ(info.bitsOffset, 40 + 4 * c.entries);
        EXPECT_EQ(info.paletteEntries, c.bits <= 8 ? c.entries : 0);
    }
}

TEST(DibGetInfo, ResetsOptionsAndClipRectangle) {
    std::vector<uint8_t> block = InfoHeaderBytes(7, 5, 24, kBiRgb);
    block.resize(40 + 24 * 5);
    DibInfo info;
    // Filling with 0x5A first means each checked field must have been written by DibGetInfo. The
    // clip rectangle then covers the whole 7 x 5 image.
    std::memset(&info, 0x5A, sizeof(info));
    ASSERT_EQ(DibGetInfo(block.data(), &info), 1);
    EXPECT_EQ(info.recordStep, 1);
    EXPECT_EQ(info.skipCount, 0);
    EXPECT_EQ(info.screenCombine, 0);
    EXPECT_EQ(info.keepAlpha, 0);
    EXPECT_EQ(info.markMap, nullptr);
    EXPECT_EQ(info.clipLeft, 0);
    EXPECT_EQ(info.clipTop, 0);
    EXPECT_EQ(info.clipRight, 7);
    EXPECT_EQ(info.clipBottom, 5);
    EXPECT_EQ(DibGetInfo(nullptr, &info), 0);
    EXPECT_EQ(DibGetInfo(block.data(), nullptr), 0);
}

TEST(DibGetInfo, MasksOfSixteenBitImages) {
    std::vector<uint8_t> plain = InfoHeaderBytes(2, 1, 16, kBiRgb);
    plain.resize(64, 0);
    DibInfo info;
    ASSERT_EQ(DibGetInfo(plain.data(), &info), 1);
    // A plain 16-bit image gets the 5-5-5 masks.
    EXPECT_EQ(info.masks[0], 0x7C00u);
    EXPECT_EQ(info.masks[1], 0x03E0u);
    EXPECT_EQ(info.masks[2], 0x001Fu);

    std::vector<uint8_t> fields = InfoHeaderBytes(2, 1, 16, kBiBitfields);
    fields.resize(64, 0);
    // Bitfield masks sit right after the header at bytes 40, 44 and 48, so the pixels start at 52.
    PutU32(&fields[40], 0xF800);
    PutU32(&fields[44], 0x07E0);
    PutU32(&fields[48], 0x001F);
    ASSERT_EQ(DibGetInfo(fields.data(), &info), 1);
    EXPECT_EQ(info.masks[1], 0x07E0u);
    // 0xF800 is 5 bits starting at bit 11: shifting right 11 then left 3 puts its top bit at bit 7
    // of a byte.
    EXPECT_EQ(info.leftShift[0], 3);
    EXPECT_EQ(info.rightShift[0], 11);
    EXPECT_EQ(info.leftShift[1], 2);
    EXPECT_EQ(info.rightShift[1], 5);
    EXPECT_EQ(info.bitsOffset, 52);
}

TEST(DibGetInfo, RefusesLayoutsBeyondThirtyTwoBits) {
    // An all-ones colour count, and below it a header size near 2^32, push offsets past 32 bits,
    // and the block is refused.
    std::vector<uint8_t> block = InfoHeaderBytes(4, 2, 16, kBiBitfields, 0xFFFFFFFFu);
    block.resize(64, 0);
    DibInfo info;
    EXPECT_EQ(DibGetInfo(block.data(), &info), 0);
    std::vector<uint8_t> huge = InfoHeaderBytes(4, 2, 24, kBiRgb);
    PutU32(huge.data(), 0xFFFFFFF0u);
    EXPECT_EQ(DibGetInfo(huge.data(), &info), 0);
}

TEST(DibMaskShift, ShiftsOfCommonMasks) {
    struct Case {
        uint32_t mask;
        int32_t left, right;
    };
    // The right shift brings the top 8 bits of the field, or all of a narrower field, to bit 0;
    // the left shift then lifts a narrower field to the top of a byte. For example, 0x3FF00000
    // spans bits 20 to 29, so right is 22 and left 0. A zero mask gives left 8 and right 0.
    const Case cases[] = {
        {0x7C00, 3, 10}, {0x03E0, 3, 5}, {0x001F, 3, 0},   {0xF800, 3, 11},
        {0x07E0, 2, 5},  {0xFF0000, 0, 16}, {0xF00, 4, 8}, {0x3FF00000, 0, 22}, {0, 8, 0},
    };
    for (const Case& c : cases) {
        int32_t left = -1;
        int32_t right = -1;
        DibMaskShift(c.mask, &left, &right);
        EXPECT_EQ(left, c.left) << std::hex << c.mask;
        EXPECT_EQ(right, c.right) << std::hex << c.mask;
    }
}

TEST(DibGetInfo, VersionFourAndFiveHeadersUseFourByteEntries) {
    // The same picture with a 40-byte header; matching colours show that the v4 and v5 headers
    // find their table and pixels.
    const std::vector<DibPixel> reference = [] {
        std::vector<uint8_t> block = LoadBmpBlock("g/pal8.bmp");
        return ReadAll(block.data());
    }();
    for (const char* name : {"g/pal8v4.bmp", "g/pal8v5.bmp"}) {
        std::vector<uint8_t> block = LoadBmpBlock(name);
        ASSERT_FALSE(block.empty()) << name;
        DibInfo info;
        ASSERT_EQ(DibGetInfo(block.data(), &info), 1) << name;
        EXPECT_EQ(info.entrySize, 4) << name;
        // The files' tables hold 252 four-byte entries directly after the larger header.
        EXPECT_EQ(info.bitsOffset, info.headerSize + 252 * 4) << name;
        EXPECT_LE(static_cast<size_t>(info.blockSize), block.size()) << name;
        EXPECT_TRUE(SameColours(ReadAll(block.data()), reference)) << name;
    }
}

TEST(DibGetInfo, VersionFiveBitfieldsComeFromTheHeader) {
    std::vector<uint8_t> block = LoadBmpBlock("q/rgba16-4444.bmp");
    ASSERT_FALSE(block.empty());
    DibInfo info;
    ASSERT_EQ(DibGetInfo(block.data(), &info), 1);
    // A 4-4-4 layout whose masks come from the V5 header itself, not from a table after it, so
    // there are no entries and the pixels follow the header.
    EXPECT_EQ(info.masks[0], 0xF00u);
    EXPECT_EQ(info.masks[1], 0x0F0u);
    EXPECT_EQ(info.masks[2], 0x00Fu);
    EXPECT_EQ(info.tableEntries, 0);
    EXPECT_EQ(info.bitsOffset, static_cast<int32_t>(kV5HeaderSize));
    EXPECT_EQ(info.leftShift[0], 4);
    EXPECT_EQ(info.rightShift[0], 8);
}

TEST(DibCreate, BitCountFollowsDepthOrColourCount) {
    struct Case {
        int32_t depthOrCount;
        uint32_t flags;
        int32_t bits;
        int32_t entries;
    };
    // Without a flag the value is a depth, rounded up to 1, 4, 8, 16, 24 or 32 bits, with 15
    // giving 16 and 16 giving 24. With kDibCreateColourCount it is a number of colours: 3 gives 4
    // bits with a 3-entry table, 100 gives 8 bits with 100 entries, 65536 gives 24 bits, and 0 or
    // more than 2^24 gives 32 bits.
    const Case cases[] = {
        {16, 0, 24, 0},  {15, 0, 16, 0},  {0x8000, kDibCreateColourCount, 16, 0},
        {32, 0, 32, 0},  {25, 0, 32, 0},  {0x1000001, kDibCreateColourCount, 32, 0},
        {3, kDibCreateColourCount, 4, 3}, {100, kDibCreateColourCount, 8, 100},
        {65536, kDibCreateColourCount, 24, 0}, {0, kDibCreateColourCount, 32, 0},
        {1, 0, 1, 2},    {8, 0, 8, 256},  {24, 0, 24, 0},
    };
    for (const Case& c : cases) {
        DibPtr block(DibCreate(3, 2, c.depthOrCount, c.flags));
        ASSERT_NE(block, nullptr) << c.depthOrCount;
        DibInfo info;
        ASSERT_EQ(DibGetInfo(block.get(), &info), 1);
        EXPECT_EQ(info.bitCount, c.bits) << c.depthOrCount;
        EXPECT_EQ(info.tableEntries, c.entries) << c.depthOrCount;
    }
}

TEST(DibCreate, RejectsSidesOutsideLimits) {
    EXPECT_EQ(DibCreate(0, 5, 24, 0), nullptr);
    EXPECT_EQ(DibCreate(5, 8193, 24, 0), nullptr);
    EXPECT_EQ(DibCreate(-1, 5, 24, 0), nullptr);
}

TEST(DibCreate, LayoutFlags) {
    DibInfo info;
    DibPtr core(DibCreate(5, 3, 8, kDibCreateCoreHeader | kDibCreateTopDown));
    ASSERT_EQ(DibGetInfo(core.get(), &info), 1);
    EXPECT_EQ(info.headerSize, 12);
    EXPECT_EQ(info.entrySize, 3);
    // A core header cannot be top-down, so the top-down flag is dropped with it.
    EXPECT_EQ(info.topDown, 0);

    DibPtr top(DibCreate(5, 3, 24, kDibCreateTopDown));
    ASSERT_EQ(DibGetInfo(top.get(), &info), 1);
    EXPECT_EQ(info.topDown, 1);
    // Five 24-bit pixels take 15 bytes, padded to 16, for 3 rows.
    EXPECT_EQ(reinterpret_cast<BitmapInfoHeader*>(top.get())->sizeImage, 16u * 3);

    DibPtr rle8(DibCreate(5, 3, 8, kDibCreateRleHeader));
    DibPtr rle4(DibCreate(5, 3, 4, kDibCreateRleHeader));
    DibPtr rle24(DibCreate(5, 3, 24, kDibCreateRleHeader));
    ASSERT_EQ(DibGetInfo(rle8.get(), &info), 1);
    EXPECT_EQ(info.compression, static_cast<int32_t>(kBiRle8));
    ASSERT_EQ(DibGetInfo(rle4.get(), &info), 1);
    EXPECT_EQ(info.compression, static_cast<int32_t>(kBiRle4));
    ASSERT_EQ(DibGetInfo(rle24.get(), &info), 1);
    // Only 8- and 4-bit images take a run-length compression; a 24-bit image stays uncompressed.
    EXPECT_EQ(info.runLength, 0);
}

TEST(DibCreate, WhiteFillLeavesPaletteCleared) {
    DibPtr block(DibCreate(5, 3, 8, kDibCreateFillWhite));
    DibInfo info;
    ASSERT_EQ(DibGetInfo(block.get(), &info), 1);
    // The white fill reaches the pixel bytes only; the table stays zero.
    for (int32_t i = 0; i < info.tableEntries * info.entrySize; ++i) ASSERT_EQ(info.colourTable[i], 0) << i;
    for (int32_t i = 0; i < info.imageSize; ++i) ASSERT_EQ(info.bits[i], 255) << i;
}

TEST(DibCreate, NewBlocksStartZeroedPaddingIncluded) {
    // 5 pixels of 24 bits leave one padding byte per row; saved files must not
    // carry whatever the memory held before.
    for (const int32_t depth : {1, 4, 8, 24, 32}) {
        DibPtr block(DibCreate(5, 3, depth, 0));
        DibInfo info;
        ASSERT_EQ(DibGetInfo(block.get(), &info), 1);
        for (int32_t i = 0; i < info.imageSize; ++i) ASSERT_EQ(info.bits[i], 0) << depth << " byte " << i;
    }
    // DibAllocate24 zeroes its pixels too.
    DibPtr plain(DibAllocate24(5, 3));
    DibInfo info;
    ASSERT_EQ(DibGetInfo(plain.get(), &info), 1);
    for (int32_t i = 0; i < info.imageSize; ++i) ASSERT_EQ(info.bits[i], 0) << "byte " << i;
}

TEST(DibCreate, UsesTheBlockItIsGiven) {
    // Exactly 40 header bytes plus 2 rows of 6 pixel bytes padded to 8, prefilled with 0xCC. The
    // vector keeps ownership, so the block is not put in a DibPtr.
    std::vector<uint8_t> memory(40 + 8 * 2, 0xCC);
    PackedDib* block = DibCreate(2, 2, 24, kDibCreateFillZero, memory.data());
    EXPECT_EQ(block, memory.data());
    EXPECT_EQ(memory[40], 0);
    // Zeroing reaches the last padding byte of the given memory.
    EXPECT_EQ(memory.back(), 0);
}

TEST_F(DibConversion, DuplicateWithoutFlagsIsAByteCopy) {
    // Depth 15 makes a 16-bit block.
    DibPtr source(DibCreate(3, 2, 15, kDibCreateFillZero));
    DibInfo info;
    ASSERT_EQ(DibGetInfo(source.get(), &info), 1);
    for (int32_t i = 0; i < info.imageSize; ++i) info.bits[i] = static_cast<uint8_t>(i * 7);
    DibPtr copy(DibDuplicate(source.get(), 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::memcmp(copy.get(), source.get(), static_cast<size_t>(info.blockSize)), 0);
}

TEST_F(DibConversion, DuplicateConvertsSixteenBitsToTwentyFour) {
    DibPtr source(DibCreate(3, 2, 15, kDibCreateFillZero));
    DibInfo info;
    ASSERT_EQ(DibGetInfo(source.get(), &info), 1);
    info.bits[0] = 0xFF;  // 0x7FFF: white in 5-5-5
    info.bits[1] = 0x7F;
    DibPtr copy(DibDuplicate(source.get(), kDibDupConvert));
    DibInfo out;
    ASSERT_EQ(DibGetInfo(copy.get(), &out), 1);
    EXPECT_EQ(out.bitCount, 24);
    std::vector<DibPixel> pixels = ReadAll(copy.get());
    // Bottom-up: stored row 0 is picture row 1.
    EXPECT_EQ(pixels[3].red, 248);
    EXPECT_EQ(pixels[3].green, 248);
    EXPECT_EQ(pixels[3].blue, 248);
    EXPECT_EQ(pixels[0].red, 0);
}

TEST_F(DibConversion, DuplicateOfSameSizeTwinKeepsTopDownRows) {
    // Four 24-bit pixels fill a 12-byte row with no padding.
    DibPtr source(DibCreate(4, 2, 24, kDibCreateTopDown | kDibCreateFillZero));
    DibInfo info;
    ASSERT_EQ(DibGetInfo(source.get(), &info), 1);
    info.bits[0] = 9;
    DibPtr copy(DibDuplicate(source.get(), kDibDupConvert));
    DibInfo out;
    ASSERT_EQ(DibGetInfo(copy.get(), &out), 1);
    EXPECT_EQ(out.topDown, 1);
    // The copy is byte-identical to the source, top-down rows included.
    EXPECT_EQ(std::memcmp(copy.get(), source.get(), static_cast<size_t>(info.blockSize)), 0);
}

TEST_F(DibConversion, DuplicateTargetDepths) {
    struct Case {
        int32_t depth;
        uint32_t flags;
        int32_t bits;
    };
    const Case cases[] = {
        {8, kDibDupTo32, 32},        {8, kDibDupTo24 | kDibDupTo32, 24}, {4, kDibDupPalettedTo8, 8},
        {32, kDibDupPalettedTo8, 32},
        // 3 pixels wide, the 24-bit twin has the 32-bit block size: still converted.
        {32, kDibDupDirectTo24, 24},       {8, kDibDupDirectTo24, 8},
    };
    for (const Case& c : cases) {
        DibPtr source(DibCreate(3, 2, c.depth, kDibCreateFillZero));
        DibPtr copy(DibDuplicate(source.get(), c.flags));
        DibInfo out;
        ASSERT_EQ(DibGetInfo(copy.get(), &out), 1) << c.depth;
        EXPECT_EQ(out.bitCount, c.bits) << c.depth << " " << std::hex << c.flags;
    }
}

TEST_F(DibConversion, PalettedToEightBitsKeepsIndicesAndColours) {
    DibPtr source(DibCreate(3, 1, 4, kDibCreateFillZero));
    const uint8_t rgba[8] = {10, 20, 30, 0, 200, 100, 50, 0};
    // Colour records are red, green, blue and reserved, here placed in entries 5 and 6.
    DibSetPalette(source.get(), 5, 2, rgba);
    DibInfo info;
    ASSERT_EQ(DibGetInfo(source.get(), &info), 1);
    // High nibble first: 0x56 holds pixels 5 and 6, and the high nibble of 0x50 is the third
    // pixel, 5.
    info.bits[0] = 0x56;
    info.bits[1] = 0x50;
    DibPtr copy(DibDuplicate(source.get(), kDibDupPalettedTo8));
    DibInfo out;
    ASSERT_EQ(DibGetInfo(copy.get(), &out), 1);
    EXPECT_EQ(out.bitCount, 8);
    EXPECT_EQ(out.bits[0], 5);
    EXPECT_EQ(out.bits[1], 6);
    EXPECT_EQ(out.bits[2], 5);
    uint8_t back[4];
    EXPECT_EQ(DibGetPalette(copy.get(), 6, 1, back), 1);
    // Entry 6 keeps red 200 and blue 50 in the wider table.
    EXPECT_EQ(back[0], 200);
    EXPECT_EQ(back[2], 50);
}

TEST_F(DibConversion, ConvertCopyClearsBeyondTheOverlap) {
    DibPtr source(DibCreate(2, 2, 24, kDibCreateFillWhite));
    DibPtr destination(DibCreate(3, 3, 32, kDibCreateFillWhite));
    DibConvertCopy(destination.get(), source.get());
    std::vector<DibPixel> pixels = ReadAll(destination.get());
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            const DibPixel& p = pixels[static_cast<size_t>(y) * 3 + x];
            // The 2x2 overlap is white with alpha 255; every destination pixel outside it, which
            // was white before, is cleared to zero.
            const int expected = (x < 2 && y < 2) ? 255 : 0;
            EXPECT_EQ(p.red, expected) << x << "," << y;
            EXPECT_EQ(p.alpha, expected) << x << "," << y;
        }
    }
}

TEST_F(DibConversion, ConvertCopyLeavesRunLengthPixelsAlone) {
    DibPtr source(DibCreate(3, 2, 8, kDibCreateFillWhite));
    DibPtr destination(DibCreate(4, 2, 8, kDibCreateRleHeader | kDibCreateFillZero));
    const uint8_t rgba[4] = {1, 2, 3, 0};
    DibSetPalette(source.get(), 0, 1, rgba);
    DibConvertCopy(destination.get(), source.get());
    DibInfo out;
    ASSERT_EQ(DibGetInfo(destination.get(), &out), 1);
    // The destination's pixel bytes keep their zeros while its palette still receives the source's
    // colours.
    EXPECT_EQ(out.bits[0], 0);
    uint8_t back[4];
    DibGetPalette(destination.get(), 0, 1, back);
    EXPECT_EQ(back[0], 1);
    EXPECT_EQ(back[2], 3);
}

TEST(DibPalette, DirectColourImagesHaveNone) {
    DibPtr block(DibCreate(2, 2, 24, 0));
    uint8_t rgba[8];
    std::memset(rgba, 0x77, sizeof(rgba));
    EXPECT_EQ(DibGetPalette(block.get(), 0, 2, rgba), 0);
    // Besides returning 0, the read clears the two caller records it was asked for.
    for (uint8_t b : rgba) EXPECT_EQ(b, 0);
    EXPECT_EQ(DibSetPalette(block.get(), 0, 2, rgba), 0);
}

TEST(DibPalette, CountsOnlyEntriesInsideTheTable) {
    // Three colours make a 4-bit image with a 3-entry table.
    DibPtr block(DibCreate(2, 2, 3, kDibCreateColourCount | kDibCreateFillZero));
    const uint8_t in[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Record k goes to entry start + k, so of entries -1 to 2 only 0, 1 and 2 land and count.
    EXPECT_EQ(DibSetPalette(block.get(), -1, 4, in), 3);
    uint8_t out[16];
    EXPECT_EQ(DibGetPalette(block.get(), 1, 4, out), 2);
    EXPECT_EQ(out[0], 9);   // entry 1 came from record 2
    EXPECT_EQ(out[3], 12);  // reserved byte kept with 4-byte entries
    // Records for entries past the table come back zero.
    for (int i = 8; i < 16; ++i) EXPECT_EQ(out[i], 0) << i;
    EXPECT_EQ(DibGetPalette(block.get(), 0, 0, out), 0);
    EXPECT_EQ(DibGetPalette(block.get(), 0, -3, out), 0);
}

TEST(DibPalette, CoreHeaderEntriesHaveNoReservedByte) {
    DibPtr block(DibCreate(2, 2, 1, kDibCreateCoreHeader | kDibCreateFillZero));
    const uint8_t in[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    EXPECT_EQ(DibSetPalette(block.get(), 0, 2, in), 2);
    DibInfo info;
    ASSERT_EQ(DibGetInfo(block.get(), &info), 1);
    // Core entries are stored blue, green, red in 3 bytes; the reserved bytes 40 and 80 are
    // dropped.
    const uint8_t stored[6] = {30, 20, 10, 70, 60, 50};
    EXPECT_EQ(std::memcmp(info.colourTable, stored, 6), 0);
    uint8_t out[8];
    EXPECT_EQ(DibGetPalette(block.get(), 0, 2, out), 2);
    // The dropped reserved byte reads back as 0.
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[4], 50);
}

TEST_F(DibConversion, CopyPaletteFillsMissingEntriesWithZeros) {
    DibPtr source(DibCreate(2, 2, 2, kDibCreateColourCount | kDibCreateFillWhite));
    DibPtr destination(DibCreate(2, 2, 4, kDibCreateFillWhite));
    const uint8_t in[8] = {1, 2, 3, 0, 4, 5, 6, 0};
    DibSetPalette(source.get(), 0, 2, in);
    std::vector<uint8_t> white(16 * 4, 255);
    DibSetPalette(destination.get(), 0, 16, white.data());
    // The destination's whole 16-entry table is counted: 2 entries from the source, the other 14
    // zeroed over the white written before.
    EXPECT_EQ(DibCopyPalette(destination.get(), source.get()), 16);
    uint8_t out[12];
    DibGetPalette(destination.get(), 0, 3, out);
    EXPECT_EQ(out[4], 4);
    EXPECT_EQ(out[8], 0);
}

// Small and whole-image blocks alike: zeroed when asked, released with free().
TEST(DibAllocBlock, BlocksOfEverySizeAreZeroedWhenAsked) {
    // Sizes of 100 bytes, 4 MiB and 12 MiB + 17 bytes.
    for (const size_t bytes : {size_t{100}, size_t{4} << 20, (size_t{12} << 20) + 17}) {
        DibPtr block(DibAllocBlock(bytes, true));
        ASSERT_NE(block, nullptr) << bytes;
        std::vector<uint8_t> zeros(bytes, 0);
        EXPECT_EQ(std::memcmp(block.get(), zeros.data(), bytes), 0) << bytes;
        DibPtr unzeroed(DibAllocBlock(bytes, false));
        ASSERT_NE(unzeroed, nullptr);
        // Writing the last requested byte shows the whole request is usable even without zeroing.
        unzeroed.get()[bytes - 1] = 1;
    }
}

// A whole image of a large block: created zeroed, copied byte for byte.
TEST_F(DibConversion, LargeImagesCreateAndDuplicateLikeSmallOnes) {
    // Each row is 1500 * 3 = 4500 bytes, already a multiple of 4, so the pixels alone take
    // 4,504,500 bytes.
    DibPtr image(DibCreate(1500, 1001, 24, 0));
    ASSERT_NE(image, nullptr);
    DibInfo info;
    ASSERT_TRUE(DibGetInfo(image.get(), &info));
    std::vector<uint8_t> zeros(static_cast<size_t>(info.imageSize), 0);
    EXPECT_EQ(std::memcmp(info.bits, zeros.data(), zeros.size()), 0);
    // Non-zero bytes every 997 positions make the whole-block compare check real content, not just
    // zeros.
    for (int32_t i = 0; i < info.imageSize; i += 997) info.bits[i] = static_cast<uint8_t>(i);
    DibPtr copy(DibDuplicate(image.get(), 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::memcmp(copy.get(), image.get(), static_cast<size_t>(info.blockSize)), 0);
}
