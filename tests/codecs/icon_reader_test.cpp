/*
 * Tests the icon and cursor reader on files from the test data misc folder and on files built in
 * memory. Every loaded image is checked as a 24-bit bottom-up bitmap, so PixelFromTop counts rows
 * from the top and reads blue, green and red bytes. MakeIconFile writes a directory of 16-byte
 * entries with their data behind it, and OnePixelEntry writes one 1 x 1 bitmap entry.
 * RefusesBrokenFiles then alters single bytes of such files to check each refusal.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "codecs/icon_codec.h"
#include "codecs/plugin_manager.h"
#include "tests/codecs/little_endian_bytes.h"

namespace {

const std::string kMisc = std::string(YEM_TESTDATA_DIR) + "/misc/";

struct Rgb {
    int blue, green, red;
    bool operator==(const Rgb&) const = default;
};

DibInfo InfoOf(const DibPtr& image) {
    DibInfo info{};
    EXPECT_NE(DibGetInfo(image.get(), &info), 0);
    return info;
}

// Assumes 3 bytes per pixel and bottom-up rows: in a 16-row image, y = 0 is read from stored row
// 15.
Rgb PixelFromTop(const DibInfo& info, int32_t x, int32_t y) {
    const uint8_t* p = info.bits + static_cast<int64_t>(info.height - 1 - y) * info.stride + 3 * x;
    return {p[0], p[1], p[2]};
}

struct FileCase {
    const char* name;
    IconKind kind;
    int32_t width;
    int32_t height;
};

TEST(IconReader, ReadsTheLargestDeepestEntryOfRealFilesAs24Bits) {
    const FileCase cases[] = {
        {"hopper.ico", IconKind::kIcon, 16, 16},
        {"python.ico", IconKind::kIcon, 48, 48},         // 16, 32 and 48 pixels
        {"pillow.ico", IconKind::kIcon, 256, 256},       // the 256-pixel entry is a PNG
        {"hopper_256x256.ico", IconKind::kIcon, 256, 256},
        {"deerstalker.cur", IconKind::kCursor, 32, 32},
        {"black_and_white.ico", IconKind::kIcon, 16, 32},  // monochrome: mask over colour
        {"mask_1.cur", IconKind::kCursor, 1, 8},           // monochrome cursor
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads through CPluginManager::LoadIconFile rather than IconLoad, with the kind matching
        // the file.
        DibPtr image(CPluginManager::LoadIconFile((kMisc + c.name).c_str(), c.kind));
        ASSERT_TRUE(image);
        const DibInfo info = InfoOf(image);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(info.bitCount, 24);
        EXPECT_FALSE(info.topDown);
    }
}

TEST(IconReader, ColourRowsKeepTheirColoursWithoutTheMask) {
    DibPtr hopper(IconLoad((kMisc + "hopper.ico").c_str(), IconKind::kIcon));
    ASSERT_TRUE(hopper);
    const DibInfo h = InfoOf(hopper);
    EXPECT_EQ(PixelFromTop(h, 0, 0), (Rgb{9, 1, 1}));
    EXPECT_EQ(PixelFromTop(h, 5, 7), (Rgb{25, 47, 111}));
    EXPECT_EQ(PixelFromTop(h, 15, 15), (Rgb{14, 7, 5}));

    DibPtr python(IconLoad((kMisc + "python.ico").c_str(), IconKind::kIcon));
    ASSERT_TRUE(python);
    const DibInfo p = InfoOf(python);
    EXPECT_EQ(PixelFromTop(p, 0, 0), (Rgb{0, 0, 0}));  // transparent corner, colour kept
    EXPECT_EQ(PixelFromTop(p, 24, 24), (Rgb{101, 231, 254}));
    EXPECT_EQ(PixelFromTop(p, 10, 30), (Rgb{167, 120, 65}));

    DibPtr large(IconLoad((kMisc + "hopper_256x256.ico").c_str(), IconKind::kIcon));
    ASSERT_TRUE(large);
    EXPECT_EQ(PixelFromTop(InfoOf(large), 100, 200), (Rgb{102, 154, 226}));
}

TEST(IconReader, MonochromeEntryStacksTheAndMaskOverTheColourRows) {
    DibPtr cursor(IconLoad((kMisc + "mask_1.cur").c_str(), IconKind::kCursor));
    ASSERT_TRUE(cursor);
    const DibInfo info = InfoOf(cursor);
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    const Rgb expected[8] = {black, black, white, white, black, white, black, white};
    for (int32_t y = 0; y < 8; ++y) EXPECT_EQ(PixelFromTop(info, 0, y), expected[y]) << y;

    DibPtr icon(IconLoad((kMisc + "black_and_white.ico").c_str(), IconKind::kIcon));
    ASSERT_TRUE(icon);
    const DibInfo bw = InfoOf(icon);
    EXPECT_EQ(PixelFromTop(bw, 7, 0), black);    // AND mask: all clear
    EXPECT_EQ(PixelFromTop(bw, 7, 28), white);   // colour rows: a white square
    EXPECT_EQ(PixelFromTop(bw, 2, 28), black);
}

TEST(IconReader, EitherDirectoryTypeReadsForEitherKind) {
    // A cursor written with an icon directory, and the reverse, as other tools do.
    DibPtr cursorAsIcon(IconLoad((kMisc + "deerstalker.cur").c_str(), IconKind::kIcon));
    ASSERT_TRUE(cursorAsIcon);
    EXPECT_EQ(InfoOf(cursorAsIcon).width, 32);
    DibPtr iconAsCursor(IconLoad((kMisc + "hopper.ico").c_str(), IconKind::kCursor));
    ASSERT_TRUE(iconAsCursor);
    EXPECT_EQ(PixelFromTop(InfoOf(iconAsCursor), 5, 7), (Rgb{25, 47, 111}));

    // Reads the whole file into memory one byte at a time so that the directory type can be
    // altered.
    std::vector<uint8_t> bytes;
    {
        std::FILE* file = std::fopen((kMisc + "hopper.ico").c_str(), "rb");
        ASSERT_NE(file, nullptr);
        int c;
        while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(file);
    }
    bytes[2] = 3;  // neither icon nor cursor
    EXPECT_FALSE(DibPtr(IconLoadMemory(bytes.data(), bytes.size(), IconKind::kIcon)));
    // Restoring type 2 makes the same bytes load again with kind kIcon.
    bytes[2] = 2;
    EXPECT_TRUE(DibPtr(IconLoadMemory(bytes.data(), bytes.size(), IconKind::kIcon)));
}

TEST(IconReader, RefusesOtherFiles) {
    EXPECT_FALSE(DibPtr(IconLoad((kMisc + "hopper.png").c_str(), IconKind::kIcon)));
    EXPECT_FALSE(DibPtr(IconLoad((kMisc + "no_such_file.ico").c_str(), IconKind::kIcon)));
}

// A 1 x 1 bitmap entry of the given depth whose one pixel has colour
// (value, value, value) through a two-entry table (or directly at 24 bits),
// with its AND mask.
std::vector<uint8_t> OnePixelEntry(uint16_t bits, uint8_t value) {
    // Writes the header: size 40, width 1, height 2 for the colour row plus the mask row, one
    // plane, the bit count and six zero fields. Compression is therefore 0, and clrUsed starts at
    // byte 32.
    std::vector<uint8_t> e;
    PutLe32(e, 40);
    PutLe32(e, 1);
    PutLe32(e, 2);
    PutLe16(e, 1);
    PutLe16(e, bits);
    for (int i = 0; i < 6; ++i) PutLe32(e, 0);
    if (bits <= 8) {
        PutLe32(e, 0x00000000);
        // value * 0x010101 repeats value in the three low bytes; for example, 77 gives the bytes
        // 4D 4D 4D 00 in little-endian order.
        PutLe32(e, value * 0x010101u);
        // At 1 bit, the leftmost pixel is the top bit of the row's first byte, so 0x80 selects
        // entry 1.
        PutLe32(e, bits == 1 ? 0x80u : 1u);  // index 1
        // Two-entry tables of 4- and 8-bit entries: clrUsed says 2.
        e[32] = 2;
    } else {
        // At 24 bits, the three low bytes are the pixel and the fourth byte pads the row to four
        // bytes.
        PutLe32(e, value * 0x010101u);
    }
    PutLe32(e, 0);  // AND mask row
    return e;
}

std::vector<uint8_t> MakeIconFile(uint16_t type, const std::vector<std::vector<uint8_t>>& entries) {
    std::vector<uint8_t> out;
    PutLe16(out, 0);
    PutLe16(out, type);
    PutLe16(out, static_cast<uint32_t>(entries.size()));
    // Entry data starts after the 6-byte header and 16 bytes per directory entry. With one entry
    // it starts at offset 22, the base used by RefusesBrokenFiles.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(entries.size());
    for (const auto& entry : entries) {
        // Only size and offset are filled in; the first eight bytes of each directory entry stay
        // zero.
        for (int i = 0; i < 8; ++i) out.push_back(0);
        PutLe32(out, static_cast<uint32_t>(entry.size()));
        PutLe32(out, offset);
        offset += static_cast<uint32_t>(entry.size());
    }
    for (const auto& entry : entries) out.insert(out.end(), entry.begin(), entry.end());
    return out;
}

DibPtr LoadBytes(const std::vector<uint8_t>& bytes, IconKind kind = IconKind::kIcon) {
    return DibPtr(IconLoadMemory(bytes.data(), bytes.size(), kind));
}

TEST(IconReader, OfEquallyLargeEntriesTheDeepestWins) {
    // Three equally sized 1 x 1 entries. The 24-bit one is neither first nor last, so its value
    // 240 shows that depth decides.
    DibPtr image = LoadBytes(MakeIconFile(1, {OnePixelEntry(4, 40), OnePixelEntry(24, 240), OnePixelEntry(8, 80)}));
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelFromTop(InfoOf(image), 0, 0), (Rgb{240, 240, 240}));
}

TEST(IconReader, RefusesBrokenFiles) {
    std::vector<uint8_t> truncated = MakeIconFile(1, {OnePixelEntry(24, 9)});
    truncated.resize(truncated.size() - 6);  // colour row cut short
    std::vector<uint8_t> offsetPastEnd = MakeIconFile(1, {OnePixelEntry(8, 9)});
    // Byte 18 is the low byte of the first entry's offset. Setting it to 0xFF makes the offset
    // 255, past the end of the 78-byte file.
    offsetPastEnd[18] = 0xFF;
    std::vector<uint8_t> noMask = MakeIconFile(1, {OnePixelEntry(1, 255)});
    noMask.resize(noMask.size() - 4);  // monochrome without its AND mask
    std::vector<uint8_t> rle = MakeIconFile(1, {OnePixelEntry(8, 9)});
    // Offset 16 of the entry header is its compression field, set here to 1.
    rle[22 + 16] = 1;
    std::vector<uint8_t> negativeHeight = MakeIconFile(1, {OnePixelEntry(8, 9)});
    // Byte 11 of the header is the top byte of the height, so 0xFF makes the height negative.
    negativeHeight[22 + 11] = 0xFF;
    // A 32-bit BI_BITFIELDS entry whose file ends right after its header.
    std::vector<uint8_t> masksMissing = MakeIconFile(1, {OnePixelEntry(24, 9)});
    masksMissing[22 + 14] = 32;
    masksMissing[22 + 16] = 3;
    masksMissing.resize(22 + 40);
    std::vector<uint8_t> tooManyEntries = MakeIconFile(1, {OnePixelEntry(8, 9)});
    // The count in the file header says 200, while only one directory entry follows.
    tooManyEntries[4] = 200;
    // The first three cases are an empty buffer, a header cut after four bytes and a directory
    // with no entries.
    const std::vector<std::vector<uint8_t>> cases = {
        {}, {0, 0, 1, 0}, MakeIconFile(1, {}), truncated, offsetPastEnd, noMask, rle, negativeHeight, masksMissing,
        tooManyEntries,
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(LoadBytes(cases[i]));
    }
}

TEST(IconReader, AColourEntryWithoutItsMaskStillReads) {
    std::vector<uint8_t> bytes = MakeIconFile(1, {OnePixelEntry(8, 77)});
    // Drops the 4-byte mask row. Unlike the 1-bit entry in RefusesBrokenFiles, an 8-bit entry
    // still loads without it.
    bytes.resize(bytes.size() - 4);
    DibPtr image = LoadBytes(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelFromTop(InfoOf(image), 0, 0), (Rgb{77, 77, 77}));
}

}  // namespace
