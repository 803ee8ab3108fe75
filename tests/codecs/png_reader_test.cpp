/*
 * Checks the PNG reader against the PngSuite corpus in the test data folder and against PNG files
 * built here. Decoded blocks are inspected through DibGetInfo, and ColourAt turns any pixel into
 * an 0xAARRGGBB value, so images with different layouts or palettes can be compared by colour. The
 * tests cover exact pixels and colour tables, loading from a file and from memory giving the same
 * block, interlaced files matching their sequential twins, and the rejection of damaged,
 * truncated, misplaced or oversized input. GreyPng and AppendChunk build minimal files whose
 * header sizes a test chooses.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "codecs/png_codec.h"
#include "imagelib/packed_dib.h"
#include "tests/support/same_block.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPngSuite = fs::path(YEM_TESTDATA_DIR) / "pngsuite";

// Loads from offset 0 of the suite file; a failed load gives a null DibPtr.
DibPtr LoadSuite(const std::string& name) { return DibPtr(PngLoad((kPngSuite / name).c_str(), 0)); }

using test_files::ReadBytes;
using test_files::WriteBytes;

// Takes only regular files ending in .png and does not enter subfolders. Sorting keeps the case
// order and the failure messages the same on every run.
std::vector<fs::path> PngFilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The colour of pixel (x, y), y counted from the top, as 0xAARRGGBB; paletted
// pixels are looked up in the colour table, and only 32-bit pixels carry an
// alpha byte.
uint32_t ColourAt(PackedDib* block, int32_t x, int32_t y) {
    DibInfo info;
    // A block DibGetInfo rejects yields a fixed value instead of a colour, so no pixel memory is
    // read.
    if (DibGetInfo(block, &info) == 0) return 0xDEADBEEFu;
    // Bottom-up blocks store the top row last: in a 32-row image, y = 0 is stored row 31.
    const int32_t storedRow = info.topDown ? y : info.height - 1 - y;
    const uint8_t* row = info.bits + static_cast<int64_t>(storedRow) * info.stride;
    const uint8_t* bgr = nullptr;
    if (info.paletted) {
        const int32_t bitPos = x * info.bitCount;
        // Pixels are packed from the high bits. At 4 bits, x = 3 is bit position 12, so byte 1
        // shifted right by 8 - 4 - 4 = 0, which is its low nibble.
        const int32_t index = (row[bitPos / 8] >> (8 - info.bitCount - bitPos % 8)) & info.indexMask;
        // Table entries are four bytes each: blue, green, red, then a reserved byte.
        bgr = info.colourTable + 4 * index;
    } else {
        bgr = row + x * (info.bitCount / 8);
    }
    // 24-bit and paletted pixels report alpha 0, which is how the cases below write their colours.
    const uint32_t alpha = info.bitCount == 32 ? bgr[3] : 0;
    return alpha << 24 | uint32_t{bgr[2]} << 16 | uint32_t{bgr[1]} << 8 | bgr[0];
}

// A chunk with its length and CRC.
void AppendChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    const uint32_t length = static_cast<uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(length >> shift));
    // The CRC covers the type and the data but not the length field, so it starts at the type.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uint32_t crc = static_cast<uint32_t>(crc32(0, out.data() + typeAt, static_cast<uInt>(data.size() + 4)));
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(crc >> shift));
}

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// An 8-bit grey PNG whose header claims width x height. The image data holds
// every row (all zero) when there are few enough of them to be worth it.
std::vector<uint8_t> GreyPng(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    AppendBigEndian(ihdr, width);
    AppendBigEndian(ihdr, height);
    // Bit depth 8 and colour type 0 (grey), with the default compression, filter and interlace
    // methods.
    ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});
    AppendChunk(out, "IHDR", ihdr);
    // Each row is one filter byte plus one byte per pixel: 8192 x 1 gives 8193 bytes.
    const uint64_t rawBytes = (uint64_t{width} + 1) * height;
    // Above 100000 bytes only a single zero byte is compressed, so the data is far shorter than
    // the header claims. Only cases expected not to load are that large.
    std::vector<uint8_t> raw(rawBytes <= 100000 ? rawBytes : 1, 0);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    AppendChunk(out, "IDAT", packed);
    AppendChunk(out, "IEND", {});
    return out;
}

struct PixelCase {
    const char* file;
    int32_t bitCount;
    int32_t tableEntries;
    int32_t x;
    int32_t y;
    uint32_t colour;  // 0xAARRGGBB, alpha only for 32-bit images
};

TEST(PngReader, SuiteImagesDecodeToTheirPixels) {
    const PixelCase cases[] = {
        {"basn0g02.png", 8, 4, 5, 3, 0x555555},        // 2-bit grey widens to 8 bits
        {"basn0g02.png", 8, 4, 31, 31, 0xAAAAAA},
        {"basn0g16.png", 8, 256, 17, 9, 0xABABAB},     // 16-bit grey keeps its high byte
        {"basn0g16.png", 8, 256, 5, 3, 0x333333},
        {"basn3p01.png", 1, 2, 0, 0, 0xEEFF22},
        {"basn3p01.png", 1, 2, 5, 3, 0x2266FF},
        {"basn3p04.png", 4, 15, 0, 0, 0xFF0000},       // 15 PLTE entries at depth 4
        {"basn3p04.png", 4, 15, 31, 31, 0xFF00BB},
        {"basn3p04.png", 4, 15, 17, 9, 0x00FF44},
        {"basn4a08.png", 8, 256, 5, 3, 0xE6E6E6},      // grey alpha is dropped
        {"basn6a08.png", 32, 0, 5, 3, 0x29FF5F08},     // RGBA keeps its alpha
        {"basn6a08.png", 32, 0, 17, 9, 0x8BE0FF06},
        {"basn2c16.png", 24, 0, 5, 3, 0xD6E700},       // 16-bit RGB becomes 24-bit
        {"basn2c16.png", 24, 0, 17, 9, 0x73B500},
        {"ftbbn3p08.png", 8, 246, 0, 0, 0xFFFFFF},     // tRNS ignored
        {"ftbbn3p08.png", 8, 246, 17, 9, 0x797979},
        {"ftbwn0g16.png", 8, 256, 17, 9, 0x797979},
        {"ibasn6a08.png", 32, 0, 17, 9, 0x8BE0FF06},   // interlaced
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " (" << c.x << ", " << c.y << ")");
        DibPtr image = LoadSuite(c.file);
        ASSERT_NE(image, nullptr);
        DibInfo info;
        ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
        EXPECT_EQ(info.bitCount, c.bitCount);
        EXPECT_EQ(info.tableEntries, c.tableEntries);
        // Every case must decode bottom-up and with a full info header, not a core header.
        EXPECT_EQ(info.topDown, 0);
        EXPECT_EQ(info.coreHeader, 0);
        EXPECT_EQ(ColourAt(image.get(), c.x, c.y), c.colour);
    }
}

TEST(PngReader, GreyRampSpansBlackToWhite) {
    const struct {
        const char* file;
        std::vector<uint8_t> levels;
    } cases[] = {
        {"basn0g01.png", {0, 255}},
        {"basn0g02.png", {0, 85, 170, 255}},
        {"basn0g04.png", {0, 17, 34, 51, 68, 85, 102, 119, 136, 153, 170, 187, 204, 221, 238, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        DibPtr image = LoadSuite(c.file);
        ASSERT_NE(image, nullptr);
        DibInfo info;
        ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
        // A grey image of depth d gets exactly 2^d evenly spaced levels: a step of 255 / 3 = 85 at
        // 2 bits and 255 / 15 = 17 at 4 bits.
        ASSERT_EQ(info.tableEntries, static_cast<int32_t>(c.levels.size()));
        for (size_t i = 0; i < c.levels.size(); ++i) {
            const uint8_t* entry = info.colourTable + 4 * i;
            EXPECT_EQ(entry[0], c.levels[i]);
            EXPECT_EQ(entry[1], c.levels[i]);
            EXPECT_EQ(entry[2], c.levels[i]);
            // The reserved fourth byte of each entry must stay zero.
            EXPECT_EQ(entry[3], 0);
        }
    }
}

TEST(PngReader, EverySuiteFileLoadsFromFileAndMemoryAlike) {
    std::vector<fs::path> files = PngFilesIn(kPngSuite);
    const std::vector<fs::path> interlaced = PngFilesIn(kPngSuite / "interlaced");
    files.insert(files.end(), interlaced.begin(), interlaced.end());
    // Requiring at least 50 files keeps an empty or misplaced corpus folder from passing with no
    // checks.
    ASSERT_GE(files.size(), 50u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        DibPtr fromFile(PngLoad(file.c_str(), 0));
        ASSERT_NE(fromFile, nullptr);
        DibInfo info;
        ASSERT_EQ(DibGetInfo(fromFile.get(), &info), 1);
        // Every suite image is 32 x 32, so any other size means a misread header.
        EXPECT_EQ(info.width, 32);
        EXPECT_EQ(info.height, 32);
        const std::vector<uint8_t> bytes = ReadBytes(file);
        DibPtr fromMemory(PngLoadMemory(bytes.data(), bytes.size()));
        EXPECT_TRUE(SameBlock(fromFile.get(), fromMemory.get()));
    }
}

TEST(PngReader, InterlacedFilesMatchTheirSequentialTwins) {
    std::vector<fs::path> files = PngFilesIn(kPngSuite);
    const std::vector<fs::path> nested = PngFilesIn(kPngSuite / "interlaced");
    files.insert(files.end(), nested.begin(), nested.end());
    int32_t pairs = 0;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        // An interlaced file is named by its sequential twin's name with a leading i, for example
        // ibasn6a08.png and basn6a08.png.
        if (name[0] != 'i') continue;
        SCOPED_TRACE(file.string());
        DibPtr interlaced(PngLoad(file.c_str(), 0));
        DibPtr sequential = LoadSuite(name.substr(1));
        ASSERT_NE(interlaced, nullptr);
        ASSERT_NE(sequential, nullptr);
        // The paletted twins were encoded apart, with their own palette
        // order, so the colours are compared rather than the bytes.
        DibInfo info;
        ASSERT_EQ(DibGetInfo(interlaced.get(), &info), 1);
        int32_t mismatches = 0;
        for (int32_t y = 0; y < info.height; ++y) {
            for (int32_t x = 0; x < info.width; ++x) {
                mismatches += ColourAt(interlaced.get(), x, y) != ColourAt(sequential.get(), x, y);
            }
        }
        EXPECT_EQ(mismatches, 0);
        ++pairs;
    }
    // At least 20 pairs must be found, so a renamed folder cannot skip the comparison unnoticed.
    EXPECT_GE(pairs, 20);
}

// Bad checksums, and chunks whose length field claims 1 GiB behind a
// 57-byte file: none gives an image; the file whose ancillary chunks are all
// empty is a good image.
TEST(PngReader, CrasherFilesFailCleanly) {
    const std::vector<fs::path> files = PngFilesIn(kPngSuite / "crashers");
    ASSERT_GE(files.size(), 20u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        DibPtr image(PngLoad(file.c_str(), 0));
        // Exactly one file in the crashers folder is expected to load.
        const bool good = file.filename() == "empty_ancillary_chunks.png";
        ASSERT_EQ(image != nullptr, good);
        if (good) {
            DibInfo info;
            EXPECT_EQ(DibGetInfo(image.get(), &info), 1);
        }
        const std::vector<uint8_t> bytes = ReadBytes(file);
        DibPtr fromMemory(PngLoadMemory(bytes.data(), bytes.size()));
        // Loading from memory must agree with loading from the file, file by file.
        EXPECT_EQ(fromMemory != nullptr, good);
    }
}

TEST(PngReader, TruncatedFileGivesNoImage) {
    const std::vector<uint8_t> whole = ReadBytes(kPngSuite / "basn2c08.png");
    ASSERT_GT(whole.size(), 100u);
    // Cut inside the signature, the header, the image data, and just before
    // the end chunk.
    for (size_t length : {size_t{0}, size_t{5}, size_t{8}, size_t{20}, size_t{33}, size_t{60},
                          whole.size() / 2, whole.size() - 12, whole.size() - 1}) {
        SCOPED_TRACE(length);
        // Each cut is checked both from memory and through a file, with a fresh folder for each
        // length.
        EXPECT_EQ(PngLoadMemory(whole.data(), length), nullptr);
        const TempFolder folder;
        const fs::path path = folder / "truncated.png";
        WriteBytes(path, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length)));
        EXPECT_EQ(PngLoad(path.c_str(), 0), nullptr);
    }
}

TEST(PngReader, FindsSignatureAtOffsetOrOneHundredTwentyEightBytesOn) {
    const std::vector<uint8_t> png = ReadBytes(kPngSuite / "basn2c08.png");
    DibPtr reference = LoadSuite("basn2c08.png");
    ASSERT_NE(reference, nullptr);
    const struct {
        size_t prefix;
        int64_t offset;
        bool loads;
    } cases[] = {
        {0, 0, true},   {128, 0, true},  {64, 0, false}, {127, 0, false},
        {129, 0, false}, {50, 50, true}, {178, 50, true}, {50, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "prefix " << c.prefix << " offset " << c.offset);
        std::vector<uint8_t> bytes(c.prefix, 0x5A);
        bytes.insert(bytes.end(), png.begin(), png.end());
        const TempFolder folder;
        const fs::path path = folder / "prefixed.png";
        WriteBytes(path, bytes);
        DibPtr image(PngLoad(path.c_str(), c.offset));
        ASSERT_EQ(image != nullptr, c.loads);
        if (c.loads) {
            EXPECT_TRUE(SameBlock(image.get(), reference.get()));
        }
        // PngLoadMemory takes no offset, so it is checked only in the offset-0 cases, where it
        // must agree with PngLoad.
        if (c.offset == 0) {
            DibPtr fromMemory(PngLoadMemory(bytes.data(), bytes.size()));
            EXPECT_EQ(fromMemory != nullptr, c.loads);
        }
    }
}

TEST(PngReader, DimensionsOutsideTheImageLimitsGiveNoImage) {
    const struct {
        uint32_t width;
        uint32_t height;
        bool loads;
    } cases[] = {
        {8192, 1, true},         {1, 8192, true},     {8193, 1, false},
        {1, 8193, false},        {0, 1, false},       {1, 0, false},
        {0x7FFFFFFF, 1, false},  {60000, 60000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const std::vector<uint8_t> bytes = GreyPng(c.width, c.height);
        DibPtr image(PngLoadMemory(bytes.data(), bytes.size()));
        ASSERT_EQ(image != nullptr, c.loads);
        if (c.loads) {
            DibInfo info;
            ASSERT_EQ(DibGetInfo(image.get(), &info), 1);
            EXPECT_EQ(info.width, static_cast<int32_t>(c.width));
            EXPECT_EQ(info.height, static_cast<int32_t>(c.height));
        }
    }
}

TEST(PngReader, MissingFileOrBadArgumentsGiveNoImage) {
    EXPECT_EQ(PngLoad((kPngSuite / "no-such-file.png").c_str(), 0), nullptr);
    // A null path and a negative offset must be refused without reading anything.
    EXPECT_EQ(PngLoad(nullptr, 0), nullptr);
    EXPECT_EQ(PngLoad((kPngSuite / "basn2c08.png").c_str(), -1), nullptr);
    EXPECT_EQ(PngLoadMemory(nullptr, 100), nullptr);
}

}  // namespace
