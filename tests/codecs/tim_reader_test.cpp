/*
 * Tests the TIM reader on files built in memory by MakeTim. Each test loads the bytes through
 * TimLoadMemory, or through TimLoad at an offset inside a file, then checks the image's size,
 * depth, pixel bytes and colour table through DibGetInfo. The fixture allocates the shared work
 * buffer before each test and frees it after, because the reader needs that buffer. RowFromTop
 * turns a row counted from the top into an address in the bottom-up images these loads return.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "codecs/tim_codec.h"
#include "imagelib/work_buffer.h"
#include "tests/codecs/little_endian_bytes.h"

namespace {

// A TIM file: header, lookup block of the given entries, pixel block of
// units x rows with the given pixel bytes (padded with zeros or cut short
// when pixels is shorter or longer than the rows).
std::vector<uint8_t> MakeTim(uint32_t flags, const std::vector<uint16_t>& lookup, uint32_t units, uint32_t rows,
                             const std::vector<uint8_t>& pixels, uint32_t lookupLength = 0xFFFFFFFF) {
    std::vector<uint8_t> out;
    // The first word is the id the reader checks; RefusesBrokenHeaders sets its first byte to
    // 0x11, and that file is refused.
    PutLe32(out, 0x10);
    // The low bits of flags pick the pixel mode: modes 0 to 3 load, while 4 and 7 are refused. A
    // set bit 3 is ignored, as IgnoresFlagBitsAboveThePixelMode shows.
    PutLe32(out, flags);
    // The lookup block's length counts its own 12-byte header plus 2 bytes per entry, so 16
    // entries give 44. Passing lookupLength overrides this to build broken headers, and 0xFFFFFFFF
    // means the length is worked out here.
    PutLe32(out, lookupLength != 0xFFFFFFFF ? lookupLength : 12 + 2 * static_cast<uint32_t>(lookup.size()));
    // Four zero 16-bit fields complete the 12-byte lookup header after its length word.
    for (int i = 0; i < 4; ++i) PutLe16(out, 0);
    for (uint16_t entry : lookup) PutLe16(out, entry);
    // The pixel block header is a length word left at zero and two zero 16-bit fields, then width
    // and rows. The loads here succeed with that length at zero.
    PutLe32(out, 0);
    PutLe16(out, 0);
    PutLe16(out, 0);
    // Width is given in 16-bit units, not pixels; WidthAndDepthFollowThePixelMode shows how each
    // mode turns units into pixels.
    PutLe16(out, units);
    PutLe16(out, rows);
    // Pixel bytes are appended exactly as given and are never padded or trimmed here, so a short
    // list gives a truncated file.
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// A failed load becomes an empty DibPtr, which tests as false in the ASSERT_TRUE and EXPECT_FALSE
// checks.
DibPtr Load(const std::vector<uint8_t>& bytes) { return DibPtr(TimLoadMemory(bytes.data(), bytes.size())); }

DibInfo InfoOf(const DibPtr& image) {
    DibInfo info{};
    // A zero from DibGetInfo fails the test, but the zero-initialised info is still returned.
    EXPECT_NE(DibGetInfo(image.get(), &info), 0);
    return info;
}

// Row y counted from the top of a bottom-up image.
const uint8_t* RowFromTop(const DibInfo& info, int32_t y) {
    // With height 4, row 0 from the top is stored row 3, at bits + 3 * stride. The row index is
    // widened to 64 bits before the multiply.
    return info.bits + static_cast<int64_t>(info.height - 1 - y) * info.stride;
}

class TimReader : public ::testing::Test {
protected:
    // SetUp fails the test at once if no work buffer can be had.
    void SetUp() override { ASSERT_NE(WorkBufferAlloc(), nullptr); }
    void TearDown() override { WorkBufferFree(); }
};

struct ShapeCase {
    uint32_t mode;
    uint32_t units;
    int32_t depth;
    int32_t width;
};

TEST_F(TimReader, WidthAndDepthFollowThePixelMode) {
    const ShapeCase cases[] = {
        {0, 160, 4, 640},  // 4 pixels per 16-bit unit
        {1, 160, 8, 320},
        {2, 5, 16, 5},
        {3, 300, 24, 200},  // 2 units per 3 bytes, rounded down
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // Every file has two rows of units * 2 bytes. For mode 3 with 300 units, that is 600 bytes
        // per row, or 200 pixels of 3 bytes each.
        DibPtr image = Load(MakeTim(c.mode, {0x7FFF}, c.units, 2, std::vector<uint8_t>(c.units * 4, 0)));
        ASSERT_TRUE(image);
        const DibInfo info = InfoOf(image);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, 2);
        EXPECT_EQ(info.bitCount, c.depth);
        EXPECT_FALSE(info.topDown);
    }
}

TEST_F(TimReader, IgnoresFlagBitsAboveThePixelMode) {
    // Flags 0x09 are mode 1 with bit 3 set; one unit of 8-bit pixels is two bytes.
    EXPECT_TRUE(Load(MakeTim(0x08 | 1, {0}, 1, 1, {1, 2})));
}

TEST_F(TimReader, SixteenBitPixelsSwapRedAndBlueAndDropBit15) {
    // Bit 15 set with red 31; then pure blue 31; then green 31.
    DibPtr image = Load(MakeTim(2, {}, 3, 1, {0x1F, 0x80, 0x00, 0x7C, 0xE0, 0x03}));
    ASSERT_TRUE(image);
    const DibInfo info = InfoOf(image);
    const uint8_t* row = RowFromTop(info, 0);
    // The input 0x801F holds red 31 in the low five bits plus bit 15. It comes out as 0x7C00, with
    // red moved to the high five bits and bit 15 cleared.
    EXPECT_EQ(row[0] | row[1] << 8, 0x7C00);
    // Blue 31, stored as 0x7C00, comes out in the low five bits as 0x001F.
    EXPECT_EQ(row[2] | row[3] << 8, 0x001F);
    EXPECT_EQ(row[4] | row[5] << 8, 0x03E0);
}

TEST_F(TimReader, TwentyFourBitPixelsBecomeBlueGreenRed) {
    DibPtr image = Load(MakeTim(3, {}, 3, 1, {10, 20, 30, 40, 50, 60}));
    ASSERT_TRUE(image);
    const uint8_t* row = RowFromTop(InfoOf(image), 0);
    // Each 3-byte triple is reversed, so 10, 20, 30 becomes 30, 20, 10.
    EXPECT_EQ(std::vector<uint8_t>(row, row + 6), (std::vector<uint8_t>{30, 20, 10, 60, 50, 40}));
}

TEST_F(TimReader, FourBitPixelsSwapNibblesAndTopRowComesFirst) {
    // In mode 0, one unit per row is four 4-bit pixels in two bytes. The nibbles of each byte are
    // swapped, so 0x21 becomes 0x12.
    DibPtr image = Load(MakeTim(0, std::vector<uint16_t>(16, 0), 1, 2, {0x21, 0x43, 0x65, 0x87}));
    ASSERT_TRUE(image);
    const DibInfo info = InfoOf(image);
    EXPECT_EQ(RowFromTop(info, 0)[0], 0x12);
    EXPECT_EQ(RowFromTop(info, 0)[1], 0x34);
    EXPECT_EQ(RowFromTop(info, 1)[0], 0x56);
    EXPECT_EQ(RowFromTop(info, 1)[1], 0x78);
}

struct TableCase {
    uint32_t mode;
    size_t entries;
    int32_t tableEntries;
};

TEST_F(TimReader, ColourTableTakesTheSmallestOfDepthEntriesAnd256) {
    // Each case is mode, entries given and expected table size. Mode 0 cuts 32 entries to 16, mode
    // 1 cuts 300 to 256, and smaller counts are kept as given.
    const TableCase cases[] = {{0, 32, 16}, {1, 256, 256}, {1, 300, 256}, {1, 3, 3}, {0, 5, 5}};
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.entries);
        std::vector<uint16_t> lookup(c.entries, 0);
        DibPtr image = Load(MakeTim(c.mode, lookup, 2, 1, {0, 0, 0, 0}));
        ASSERT_TRUE(image);
        EXPECT_EQ(InfoOf(image).paletteEntries, c.tableEntries);
    }
}

TEST_F(TimReader, LookupEntriesBecomeEightBitChannels) {
    // red 31, green 1, blue 16.
    DibPtr image = Load(MakeTim(1, {0x001F | 1 << 5 | 16 << 10, 0xFFFF}, 1, 1, {1, 0}));
    ASSERT_TRUE(image);
    const DibInfo info = InfoOf(image);
    // Table entries take four bytes each, in blue, green, red order. Each 5-bit channel is shifted
    // left by three, so 16 becomes 128, 1 becomes 8 and 31 becomes 248; entry 1 (0xFFFF) therefore
    // has red 248 at byte 6.
    const uint8_t* entry = info.colourTable;
    EXPECT_EQ(entry[0], 128);  // blue
    EXPECT_EQ(entry[1], 8);    // green
    EXPECT_EQ(entry[2], 248);  // red
    EXPECT_EQ(entry[4 + 2], 248);
    EXPECT_EQ(RowFromTop(info, 0)[0], 1);
}

TEST_F(TimReader, RefusesBrokenHeaders) {
    const std::vector<uint8_t> pixels(4, 0);
    std::vector<uint8_t> badId = MakeTim(1, {0}, 2, 1, pixels);
    badId[0] = 0x11;
    std::vector<uint8_t> truncatedHeader = MakeTim(1, {0}, 2, 1, pixels);
    // Nineteen bytes stop one byte short of the end of the 20 bytes of header that come before any
    // lookup entries.
    truncatedHeader.resize(19);
    std::vector<uint8_t> noPixelHeader = MakeTim(1, {0}, 2, 1, {});
    // Built with no pixels and then shortened by one byte, so the 12-byte pixel block header is
    // incomplete.
    noPixelHeader.resize(noPixelHeader.size() - 1);
    // In mode 3 a single unit is 2 bytes, two-thirds of one 3-byte pixel, so the width rounds down
    // to zero. In mode 0, 2049 units are 8196 pixels, which is refused, while 640 pixels load in
    // WidthAndDepthFollowThePixelMode.
    const std::vector<std::vector<uint8_t>> cases = {
        badId,
        truncatedHeader,
        noPixelHeader,
        MakeTim(4, {0}, 2, 1, pixels),               // mixed mode
        MakeTim(7, {0}, 2, 1, pixels),
        MakeTim(1, {0}, 2, 1, pixels, 11),           // lookup length shorter than its header
        MakeTim(1, {0}, 2, 1, pixels, 0),
        MakeTim(1, {0}, 2, 1, pixels, 0xFFFFFFF0),  // pixel block far past the end
        MakeTim(1, {0}, 0, 1, pixels),               // no width
        MakeTim(1, {0}, 2, 0, pixels),               // no rows
        MakeTim(3, {}, 1, 1, pixels),                // 24-bit, 2/3 of a pixel
        MakeTim(0, {0}, 2049, 1, pixels),            // 8196 pixels wide
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Load(cases[i]));
    }
}

TEST_F(TimReader, MissingRowsOfAShortFileAreZeroNotStaleBufferData) {
    // Fills 64 KiB of the work buffer with 0xAB, so rows filled from leftover buffer data instead
    // of zeros would fail the checks below.
    std::memset(WorkBuffer(), 0xAB, 1 << 16);
    // Four rows of 4 bytes announced, one and a half present.
    DibPtr image = Load(MakeTim(1, {0, 0}, 2, 4, {1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(image);
    const DibInfo info = InfoOf(image);
    // Row 0 is whole, row 1 has its two bytes followed by zeros, and rows 2 and 3 are all zeros.
    EXPECT_EQ(std::vector<uint8_t>(RowFromTop(info, 0), RowFromTop(info, 0) + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(std::vector<uint8_t>(RowFromTop(info, 1), RowFromTop(info, 1) + 4), (std::vector<uint8_t>{5, 6, 0, 0}));
    for (int32_t y = 2; y < 4; ++y) {
        EXPECT_EQ(std::vector<uint8_t>(RowFromTop(info, y), RowFromTop(info, y) + 4), std::vector<uint8_t>(4, 0));
    }
}

TEST_F(TimReader, ReadsAtAnOffsetInsideAFile) {
    // Five 0xEE bytes come before the TIM data, and TimLoad is given offset 5 to skip them.
    std::vector<uint8_t> bytes(5, 0xEE);
    const std::vector<uint8_t> tim = MakeTim(1, {0x001F}, 1, 1, {0, 0});
    bytes.insert(bytes.end(), tim.begin(), tim.end());
    const std::string path = ::testing::TempDir() + "tim_reader_offset.tim";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    DibPtr image(TimLoad(path.c_str(), 5));
    // The file is removed before the assertions, so a failed load still leaves nothing behind.
    std::remove(path.c_str());
    ASSERT_TRUE(image);
    // Entry 0 is 0x001F, red 31, so table byte 2 is 248 only if reading began at the right offset.
    EXPECT_EQ(InfoOf(image).colourTable[2], 248);
}

TEST_F(TimReader, NeedsAWorkBuffer) {
    // Frees the buffer SetUp made, so this load runs without one and must fail.
    WorkBufferFree();
    EXPECT_FALSE(Load(MakeTim(1, {0}, 1, 1, {0, 0})));
}

}  // namespace
