/*
 * Checks the PNG writer by saving blocks made with DibCreate and reading them back with PngLoad,
 * or by parsing the written bytes. NoiseImage fills a block and its colour table from a seeded
 * generator, so each run writes the same data. RawPixel and PixelMismatches compare two blocks
 * pixel by pixel, by palette index or raw bytes, and ReadImageData inflates the IDAT stream to
 * expose the zlib header and the filter byte of each row. Other tests cover the palette size
 * chosen, the refusal of unsupported blocks, and a failed save leaving an existing file as it was.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "codecs/png_codec.h"
#include "imagelib/numeric.h"
#include "imagelib/packed_dib.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using test_files::ReadBytes;
using test_files::ReadText;
using test_files::WithFileSizeLimit;
using test_files::WriteText;

// A block of the given depth (or colour count for paletted depths) whose
// pixels and colour table are deterministic noise.
DibPtr NoiseImage(int32_t width, int32_t height, int32_t depthOrCount, uint32_t flags, uint32_t seed) {
    DibPtr image(DibCreate(width, height, depthOrCount, flags));
    // A null block from DibCreate is returned as is, for the caller's null check to report.
    if (image == nullptr) return image;
    DibInfo info;
    DibGetInfo(image.get(), &info);
    CrtRandom random(seed);
    // The whole table is filled, entries times entry size, reserved bytes included.
    for (int32_t i = 0; i < info.tableEntries * info.entrySize; ++i) {
        info.colourTable[i] = static_cast<uint8_t>(random.Next());
    }
    // imageSize also covers row padding, so the padding gets noise too; RawPixel never reads it.
    for (int32_t i = 0; i < info.imageSize; ++i) info.bits[i] = static_cast<uint8_t>(random.Next());
    return image;
}

// The pixel at (x, y), y from the top: a palette index, or the packed
// blue-green-red(-alpha) bytes.
uint32_t RawPixel(const DibInfo& info, int32_t x, int32_t y) {
    const int32_t storedRow = info.topDown ? y : info.height - 1 - y;
    const uint8_t* row = info.bits + static_cast<int64_t>(storedRow) * info.stride;
    if (info.paletted) {
        const int32_t bitPos = x * info.bitCount;
        // Same high-bits-first packing as in the reader: at 1 bit, x = 0 is the top bit of the
        // row's first byte.
        return (row[bitPos / 8] >> (8 - info.bitCount - bitPos % 8)) & info.indexMask;
    }
    const int32_t bytes = info.bitCount / 8;
    uint32_t value = 0;
    // Bytes are packed lowest first: blue in bits 0-7, green 8-15, red 16-23, and alpha 24-31 for
    // 32-bit pixels.
    for (int32_t i = 0; i < bytes; ++i) value |= uint32_t{row[x * bytes + i]} << (8 * i);
    return value;
}

int32_t PixelMismatches(PackedDib* a, PackedDib* b) {
    DibInfo infoA;
    DibInfo infoB;
    // -1 marks blocks that cannot be compared; it is never a pixel count.
    if (DibGetInfo(a, &infoA) == 0 || DibGetInfo(b, &infoB) == 0) return -1;
    if (infoA.width != infoB.width || infoA.height != infoB.height) return -1;
    int32_t mismatches = 0;
    for (int32_t y = 0; y < infoA.height; ++y) {
        for (int32_t x = 0; x < infoA.width; ++x) mismatches += RawPixel(infoA, x, y) != RawPixel(infoB, x, y);
    }
    return mismatches;
}

// The row-filter bytes and the zlib header of a non-interlaced PNG file.
struct ImageData {
    std::vector<uint8_t> filterBytes;
    uint8_t zlibFlags = 0;
};

ImageData ReadImageData(const std::vector<uint8_t>& file, uint32_t height, uint32_t rowBytes) {
    std::vector<uint8_t> packed;
    // Walks the chunks after the 8-byte signature. Each chunk wraps its data in 12 bytes of
    // length, type and CRC, and only IDAT data is gathered.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = uint32_t{file[at]} << 24 | uint32_t{file[at + 1]} << 16 |
                                uint32_t{file[at + 2]} << 8 | file[at + 3];
        if (std::memcmp(&file[at + 4], "IDAT", 4) == 0) {
            packed.insert(packed.end(), file.begin() + at + 8, file.begin() + at + 8 + length);
        }
        at += 12 + length;
    }
    ImageData data;
    if (packed.size() < 2) return data;
    // The second zlib byte holds the compression level class in its top two bits.
    data.zlibFlags = packed[1];
    // Each row is one filter byte plus rowBytes: 16 pixels of 24 bits in 12 rows give 49 * 12 =
    // 588 bytes.
    std::vector<uint8_t> raw((rowBytes + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // If inflating fails, filterBytes stays empty, and the test's size check then reports it.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK) return data;
    for (uint32_t y = 0; y < height; ++y) data.filterBytes.push_back(raw[y * (rowBytes + 1)]);
    return data;
}

TEST(PngWriter, RoundTripKeepsPixelsAndColourTable) {
    const struct {
        int32_t depthOrCount;
        uint32_t flags;
        int32_t width;
        bool interlace;
    } cases[] = {
        {1, 0, 13, false},  {4, 0, 7, false},   {8, 0, 9, true},    {24, 0, 11, false},
        {32, 0, 6, true},   {24, kDibCreateTopDown, 5, false},      {8, kDibCreateTopDown, 3, true},
        {5, kDibCreateColourCount, 10, false},
    };
    const TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depthOrCount << " flags " << c.flags << " interlace "
                                        << c.interlace);
        DibPtr image = NoiseImage(c.width, 9, c.depthOrCount, c.flags, 77);
        ASSERT_NE(image, nullptr);
        const fs::path path = folder / "image.png";
        ASSERT_TRUE(PngSave(path.c_str(), image.get(), kPngAllFilters, c.interlace));
        DibPtr loaded(PngLoad(path.c_str(), 0));
        ASSERT_NE(loaded, nullptr);
        DibInfo saved;
        DibInfo read;
        ASSERT_EQ(DibGetInfo(image.get(), &saved), 1);
        ASSERT_EQ(DibGetInfo(loaded.get(), &read), 1);
        EXPECT_EQ(read.bitCount, saved.bitCount);
        // The reader gives bottom-up blocks even for a top-down source, so PixelMismatches
        // compares by row counted from the top.
        EXPECT_EQ(read.topDown, 0);
        EXPECT_EQ(PixelMismatches(image.get(), loaded.get()), 0);
        ASSERT_EQ(read.paletteEntries, saved.paletteEntries);
        // Only the three colour bytes of each entry are compared, not the reserved fourth byte.
        for (int32_t i = 0; i < saved.paletteEntries; ++i) {
            EXPECT_EQ(std::memcmp(read.colourTable + 4 * i, saved.colourTable + 4 * i, 3), 0) << "entry " << i;
        }
    }
}

TEST(PngWriter, PaletteSizeFollowsTheUsedColourCount) {
    const struct {
        uint32_t clrUsed;
        int32_t entries;
    } cases[] = {{0, 16}, {5, 5}, {16, 16}, {17, 16}};
    const TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clrUsed);
        DibPtr image = NoiseImage(4, 4, 4, 0, 5);
        ASSERT_NE(image, nullptr);
        // Writes clrUsed straight into the info header at the start of the block.
        reinterpret_cast<BitmapInfoHeader*>(image.get())->clrUsed = c.clrUsed;
        const fs::path path = folder / "palette.png";
        ASSERT_TRUE(PngSave(path.c_str(), image.get(), kPngAllFilters, false));
        DibPtr loaded(PngLoad(path.c_str(), 0));
        ASSERT_NE(loaded, nullptr);
        DibInfo info;
        ASSERT_EQ(DibGetInfo(loaded.get(), &info), 1);
        EXPECT_EQ(info.bitCount, 4);
        EXPECT_EQ(info.paletteEntries, c.entries);
    }
}

TEST(PngWriter, UsesLevelNineTheChosenFiltersAndTheInterlaceFlag) {
    const TempFolder folder;
    DibPtr image = NoiseImage(16, 12, 24, 0, 3);
    ASSERT_NE(image, nullptr);
    const struct {
        int32_t filters;
        bool interlace;
        int32_t onlyFilter;  // the filter byte every row must carry, or -1
    } cases[] = {
        {kPngFilterNone, false, 0},
        {kPngFilterSub, false, 1},
        {kPngFilterPaeth, false, 4},
        {kPngAllFilters, false, -1},
        {kPngAllFilters, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "filters " << c.filters << " interlace " << c.interlace);
        const fs::path path = folder / "settings.png";
        ASSERT_TRUE(PngSave(path.c_str(), image.get(), c.filters, c.interlace));
        const std::vector<uint8_t> file = ReadBytes(path);
        ASSERT_GT(file.size(), 33u);
        // Offset 28 is IHDR's interlace byte: 8 bytes of signature, 8 of chunk length and type,
        // then 12 of width, height, depth, colour type, compression and filter.
        EXPECT_EQ(file[28], c.interlace ? 1 : 0);  // IHDR interlace method
        // Interlaced data is split into passes rather than one filter byte per image row, so the
        // row parse is skipped.
        if (c.interlace) continue;
        const ImageData data = ReadImageData(file, 12, 16 * 3);
        EXPECT_EQ(data.zlibFlags >> 6, 3);  // zlib's "maximum compression" level class
        ASSERT_EQ(data.filterBytes.size(), 12u);
        if (c.onlyFilter >= 0) {
            for (uint8_t filter : data.filterBytes) EXPECT_EQ(filter, c.onlyFilter);
        }
    }
}

TEST(PngWriter, RefusesUnsupportedImagesWithoutCreatingAFile) {
    const TempFolder folder;
    const fs::path path = folder / "refused.png";
    // A block of 0x8000 colours, a block with a core header and no block at all must each fail
    // before any file is created.
    DibPtr sixteen(DibCreate(4, 4, 0x8000, kDibCreateColourCount));
    DibPtr core(DibCreate(4, 4, 24, kDibCreateCoreHeader));
    ASSERT_NE(sixteen, nullptr);
    ASSERT_NE(core, nullptr);
    EXPECT_FALSE(PngSave(path.c_str(), sixteen.get(), kPngAllFilters, false));
    EXPECT_FALSE(PngSave(path.c_str(), core.get(), kPngAllFilters, false));
    EXPECT_FALSE(PngSave(path.c_str(), nullptr, kPngAllFilters, false));
    EXPECT_FALSE(fs::exists(path));
    // An empty folder also shows that no temporary file was left under another name.
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// A library error (a filter value PNG does not define) and a write that hits
// the file-size limit, like a full disk, both fail after the output file was
// opened: the old file stays whole and no temporary file is left behind.
TEST(PngWriter, FailedSaveKeepsTheOldFile) {
    const TempFolder folder;
    const fs::path path = folder / "old.png";
    WriteText(path, "the old file");
    DibPtr image = NoiseImage(64, 64, 24, 0, 9);
    ASSERT_NE(image, nullptr);

    EXPECT_FALSE(PngSave(path.c_str(), image.get(), 7, false));
    EXPECT_EQ(ReadText(path), "the old file");

    bool saved = true;
    ASSERT_NO_FATAL_FAILURE(
        WithFileSizeLimit(1000, [&] { saved = PngSave(path.c_str(), image.get(), kPngAllFilters, false); }));
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadText(path), "the old file");

    // A single entry means only old.png remains after both failures.
    EXPECT_EQ(folder.EntryCount(), 1);

    // A save with the same image and path succeeds once the size limit no longer applies.
    ASSERT_TRUE(PngSave(path.c_str(), image.get(), kPngAllFilters, false));
    DibPtr loaded(PngLoad(path.c_str(), 0));
    EXPECT_EQ(PixelMismatches(image.get(), loaded.get()), 0);
}

}  // namespace
