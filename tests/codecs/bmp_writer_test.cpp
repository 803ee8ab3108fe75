/*
 * Checks that BmpSave writes BMP files that BmpLoad reads back with the same visible rows and
 * palette. The cases cover several bit depths, the kDibDupConvert and kDibCreateRleHeader flags,
 * top-down images, and pixel data that yields no runs. Each test saves into the fixture's
 * temporary folder, reads header fields from the raw bytes through Le32, then reloads the file and
 * compares it via Rows and Palette. A failed save must return 0 and leave an existing file as it
 * was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codecs/bmp_codec.h"
#include "imagelib/work_buffer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace {

using test_files::ReadBytes;

// SetUp asserts that the work buffer was allocated and that the temporary folder has a path before
// any test body runs. TearDown releases the work buffer after every test.
class BmpWriter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        ASSERT_FALSE(folder_.Path().empty());
    }
    void TearDown() override { WorkBufferFree(); }
    // Names a file inside the temporary folder. Loops reuse one name, so each save replaces the
    // file written in the previous iteration.
    std::string PathOf(const char* name) const { return folder_ / name; }

    TempFolder folder_;
};

// Copies four bytes from offset at into a uint32_t in host byte order. Callers must make sure at +
// 4 does not exceed the size of bytes.
uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// An image whose rows hold a smooth pattern (runs for the encoder) and a
// palette that differs per entry.
DibPtr MakeImage(int32_t width, int32_t height, int32_t bitCount, uint32_t flags = 0) {
    DibPtr image(DibCreate(width, height, bitCount, kDibCreateFillZero | flags));
    DibInfo info{};
    if (DibGetInfo(image.get(), &info) == 0) return nullptr;
    // Each palette byte gets i * 13 + 1 truncated to a byte, so neighbouring bytes differ: i = 0
    // gives 1, i = 1 gives 14, and i = 20 gives 261, stored as 5.
    for (int32_t i = 0; i < info.tableEntries * info.entrySize; ++i) {
        info.colourTable[i] = static_cast<uint8_t>(i * 13 + 1);
    }
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = info.bits + static_cast<int64_t>(y) * info.stride;
        // Every stride byte, padding included, gets (x / 5 + y) * 17, so five neighbouring bytes
        // share a value: on row 0, bytes 0 to 4 are 0 and bytes 5 to 9 are 17.
        for (int32_t x = 0; x < info.stride; ++x) row[x] = static_cast<uint8_t>((x / 5 + y) * 17);
    }
    return image;
}

// Row bytes of the visible pixels, top row first, whatever the row order.
std::vector<uint8_t> Rows(PackedDib* image) {
    DibInfo info{};
    EXPECT_EQ(DibGetInfo(image, &info), 1);
    // Number of bytes that hold width pixels, rounded up: 37 pixels at 4 bits give (148 + 7) / 8 =
    // 19.
    const int32_t used = (info.width * info.bitCount + 7) / 8;
    std::vector<uint8_t> rows;
    for (int32_t y = 0; y < info.height; ++y) {
        const int32_t stored = info.topDown != 0 ? y : info.height - 1 - y;
        const uint8_t* row = info.bits + static_cast<int64_t>(stored) * info.stride;
        rows.insert(rows.end(), row, row + used);
        // Bits beyond the width in the last byte are padding.
        const int32_t spareBits = used * 8 - info.width * info.bitCount;
        // Shifting right and then left clears the low spareBits bits of this row's last byte, so
        // padding bits need not survive the round trip. For example, 37 pixels at 1 bit give
        // spareBits = 3, and 0xFF becomes 0xF8.
        rows.back() = static_cast<uint8_t>(rows.back() >> spareBits << spareBits);
    }
    return rows;
}

std::vector<uint8_t> Palette(PackedDib* image) {
    DibInfo info{};
    EXPECT_EQ(DibGetInfo(image, &info), 1);
    return {info.colourTable, info.colourTable + info.paletteEntries * info.entrySize};
}

struct RoundTripCase {
    int32_t bitCount;
    uint32_t flags;
    uint32_t expectedCompression;
};

TEST_F(BmpWriter, RoundTripsThroughTheReader) {
    const uint32_t kNormal = kDibDupConvert;
    const uint32_t kRle = kDibDupConvert | kDibCreateRleHeader;
    // Without kDibCreateRleHeader every depth expects kBiRgb. With it, only 8 and 4 bits expect
    // run-length compression, while 24 and 1 bits still expect kBiRgb.
    const RoundTripCase cases[] = {
        {1, 0, kBiRgb},         {4, 0, kBiRgb},         {8, 0, kBiRgb},     {16, 0, kBiRgb},
        {24, 0, kBiRgb},        {32, 0, kBiRgb},        {8, kNormal, kBiRgb}, {24, kNormal, kBiRgb},
        {8, kRle, kBiRle8},     {4, kRle, kBiRle4},     {24, kRle, kBiRgb},  {1, kRle, kBiRgb},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bitCount << " bits, flags " << std::hex << c.flags);
        DibPtr image = MakeImage(37, 9, c.bitCount);
        ASSERT_NE(image, nullptr);
        const std::string path = PathOf("round.bmp");
        ASSERT_EQ(BmpSave(path.c_str(), image.get(), c.flags), 1);

        const std::vector<uint8_t> file = ReadBytes(path);
        ASSERT_GE(file.size(), 54u);
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        // The size field at offset 2 must equal the number of bytes actually written.
        EXPECT_EQ(Le32(file, 2), file.size());
        EXPECT_EQ(Le32(file, 30), c.expectedCompression);

        DibPtr loaded(BmpLoad(path.c_str(), 0));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(Rows(loaded.get()), Rows(image.get()));
        EXPECT_EQ(Palette(loaded.get()), Palette(image.get()));
    }
}

TEST_F(BmpWriter, NoiseWithRunLengthFlagFallsBackToPlainRows) {
    DibPtr image = MakeImage(16, 4, 8);
    DibInfo info{};
    ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
    for (int32_t i = 0; i < info.imageSize; ++i) info.bits[i] = static_cast<uint8_t>(i * 97 + 13);
    const std::string path = PathOf("noise.bmp");
    ASSERT_EQ(BmpSave(path.c_str(), image.get(), kDibDupConvert | kDibCreateRleHeader), 1);
    const std::vector<uint8_t> file = ReadBytes(path);
    EXPECT_EQ(Le32(file, 30), kBiRgb);
    DibPtr loaded(BmpLoad(path.c_str(), 0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Rows(loaded.get()), Rows(image.get()));
}

TEST_F(BmpWriter, TopDownImagesKeepTheirOrientation) {
    // A top-down 24-bit image's normalised copy is a byte copy: it is
    // written top-down. A top-down 8-bit image run-length encoded comes
    // back right way up.
    for (const int32_t bitCount : {24, 8}) {
        SCOPED_TRACE(bitCount);
        DibPtr image = MakeImage(20, 6, bitCount, kDibCreateTopDown);
        const uint32_t flags = kDibDupConvert | (bitCount == 8 ? kDibCreateRleHeader : 0);
        const std::string path = PathOf("topdown.bmp");
        ASSERT_EQ(BmpSave(path.c_str(), image.get(), flags), 1);
        const std::vector<uint8_t> file = ReadBytes(path);
        // The height is read as a signed value. A negative stored height marks top-down rows, so
        // the 24-bit byte copy shows -6 and the run-length file shows 6.
        const int32_t height = static_cast<int32_t>(Le32(file, 22));
        EXPECT_EQ(height, bitCount == 24 ? -6 : 6);
        DibPtr loaded(BmpLoad(path.c_str(), 0));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(Rows(loaded.get()), Rows(image.get()));
    }
}

TEST_F(BmpWriter, FailedSaveReportsFailureAndKeepsTheOldFile) {
    const std::string path = PathOf("keep.bmp");
    std::ofstream(path) << "old contents";
    // A zero-filled buffer passed as the image and a null image must both be refused with 0.
    uint8_t invalid[64] = {};
    EXPECT_EQ(BmpSave(path.c_str(), invalid, 0), 0);
    EXPECT_EQ(BmpSave(path.c_str(), nullptr, 0), 0);
    DibPtr image = MakeImage(4, 4, 24);
    EXPECT_EQ(BmpSave(PathOf("missing/folder.bmp").c_str(), image.get(), 0), 0);
    // A folder in the way of the target cannot be replaced.
    std::filesystem::create_directory(PathOf("taken.bmp"));
    EXPECT_EQ(BmpSave(PathOf("taken.bmp").c_str(), image.get(), 0), 0);
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("taken.bmp")));
    // Two of the failing saves targeted path, yet its text is unchanged.
    const std::vector<uint8_t> old = ReadBytes(path);
    EXPECT_EQ(std::string(old.begin(), old.end()), "old contents");
}

}  // namespace
