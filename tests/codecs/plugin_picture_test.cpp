/*
 * Tests AssemblePluginPicture, which joins the two blocks a plug-in returns into one packed DIB:
 * the header with its colour table, and the pixel rows. It refuses blocks too small for what the
 * header describes. ColourTableSize, AllocDib24 and the CP932 to UTF-8 conversion of plug-in texts
 * are tested as well.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "codecs/plugin_manager.h"
#include "codecs/plugin_text.h"

namespace {

// Makes a malloc copy to pass in place of a plug-in's block; the tests free none of these copies.
void* Copy(const void* bytes, size_t size) {
    void* block = std::malloc(size);
    std::memcpy(block, bytes, size);
    return block;
}

// A 40-byte info header with one plane; used goes into clrUsed and defaults to 0.
BitmapInfoHeader Header(int32_t width, int32_t height, uint16_t bits, uint32_t used = 0) {
    BitmapInfoHeader h{};
    h.size = kInfoHeaderSize;
    h.width = width;
    h.height = height;
    h.planes = 1;
    h.bitCount = bits;
    h.clrUsed = used;
    return h;
}

TEST(PluginPicture, JoinsHeaderTableAndRowsIntoOneBlock) {
    // The header is followed by a 2-entry table of 4 bytes per entry. Three one-byte pixels pad to
    // a 4-byte row, so two rows take 8 bytes and the 9s are padding.
    uint8_t info[40 + 8];
    const BitmapInfoHeader h = Header(3, 2, 8, 2);
    std::memcpy(info, &h, sizeof h);
    const uint8_t table[8] = {1, 2, 3, 0, 4, 5, 6, 0};
    std::memcpy(info + 40, table, sizeof table);
    const uint8_t rows[8] = {0, 1, 0, 9, 1, 0, 1, 9};
    DibPtr image(AssemblePluginPicture(Copy(info, sizeof info), Copy(rows, sizeof rows)));
    ASSERT_TRUE(image);
    DibInfo parsed{};
    ASSERT_NE(DibGetInfo(image.get(), &parsed), 0);
    EXPECT_EQ(parsed.paletteEntries, 2);
    EXPECT_EQ(std::memcmp(parsed.colourTable, table, sizeof table), 0);
    EXPECT_EQ(std::memcmp(parsed.bits, rows, sizeof rows), 0);
}

TEST(PluginPicture, RefusesBlocksTheHeaderDoesNotFit) {
    const BitmapInfoHeader rgb = Header(4, 4, 24);
    const BitmapInfoHeader paletted = Header(4, 4, 8);
    BitmapInfoHeader wide = Header(9000, 1, 24);
    BitmapInfoHeader masked = Header(4, 4, 16);
    masked.compression = kBiBitfields;
    BitmapInfoHeader badSize = rgb;
    badSize.size = 400;
    const uint8_t rows[48] = {};
    struct Case {
        const char* what;
        const void* info;
        size_t infoSize;
        size_t rowBytes;
    };
    // At 24 bits a 4-pixel row is 12 bytes, so 4 rows need 48 and 24 is half. 8 bits with clrUsed
    // 0 needs a 256-entry table that the 40-byte block lacks. A 9000-pixel row needs 27000 bytes,
    // bit fields need masks after the header, and a header size of 400 runs past a 40-byte block.
    const Case cases[] = {
        {"rows half missing", &rgb, 40, 24},
        {"table missing", &paletted, 40, 16},
        {"header cut", &rgb, 20, 48},
        {"bit-field masks missing", &masked, 40, 48},
        {"too wide", &wide, 40, 48},
        {"header size past the block", &badSize, 40, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(DibPtr(AssemblePluginPicture(Copy(c.info, c.infoSize), Copy(rows, c.rowBytes))));
    }
    EXPECT_FALSE(DibPtr(AssemblePluginPicture(nullptr, Copy(rows, 48))));
    EXPECT_FALSE(DibPtr(AssemblePluginPicture(Copy(&rgb, 40), nullptr)));
}

TEST(PluginPicture, ColourTableSizeFollowsTheHeader) {
    BitmapInfoHeader fields = Header(1, 1, 16, 2);
    fields.compression = kBiBitfields;
    BitmapCoreHeader core{12, 1, 1, 1, 4};
    struct Case {
        const char* what;
        BitmapInfoHeader header;
        int32_t entries;
    };
    // 8 bits with clrUsed 0 takes all 256 entries, and a count above 16 is held at 16 for 4 bits.
    // At 24 bits clrUsed is ignored, and bit fields add 3 masks to the 2 colours used.
    const Case cases[] = {
        {"8 bits, none used", Header(1, 1, 8), 256},
        {"8 bits, 20 used", Header(1, 1, 8, 20), 20},
        {"4 bits, too many used", Header(1, 1, 4, 17), 16},
        {"24 bits", Header(1, 1, 24, 5), 0},
        {"bit fields", fields, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CPluginManager::ColourTableSize(&c.header), c.entries);
    }
    EXPECT_EQ(CPluginManager::ColourTableSize(&core), 16);
    BitmapInfoHeader v4 = Header(1, 1, 8);
    v4.size = 108;
    EXPECT_EQ(CPluginManager::ColourTableSize(&v4), 0);
}

TEST(PluginPicture, AllocDib24MakesABottomUpHeader) {
    DibPtr image(CPluginManager::AllocDib24(5, 3));
    ASSERT_TRUE(image);
    DibInfo info{};
    ASSERT_NE(DibGetInfo(image.get(), &info), 0);
    // 5 pixels of 3 bytes make 15, padded to a 16-byte row; the header keeps compression and
    // sizeImage at 0.
    EXPECT_EQ(info.stride, 16);
    EXPECT_EQ(info.bitCount, 24);
    EXPECT_FALSE(info.topDown);
    BitmapInfoHeader header;
    std::memcpy(&header, image.get(), sizeof header);
    const BitmapInfoHeader expected{40, 5, 3, 1, 24, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&header, &expected, sizeof header), 0) << "sizeImage " << header.sizeImage;
    // A zero width or a negative height gives no image.
    EXPECT_FALSE(DibPtr(CPluginManager::AllocDib24(0, 3)));
    EXPECT_FALSE(DibPtr(CPluginManager::AllocDib24(3, -1)));
}

TEST(PluginText, Cp932BecomesUtf8) {
    struct Case {
        std::string cp932;
        std::string utf8;
    };
    // Plain ASCII passes through unchanged, and single-byte half-width katakana map to one
    // character each. A lead byte cut off at the end, or a byte that starts no character, becomes
    // '?', and conversion carries on after it.
    const Case cases[] = {
        {"Susie 00IN", "Susie 00IN"},
        {"\x83\x65\x83\x58\x83\x67", "テスト"},
        {"\xB1\xB2", "ｱｲ"},        // half-width katakana
        {"a\x83", "a?"},           // cut-off double-byte character
        {"\xA0z", "?z"},           // not a CP932 byte
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp932ToUtf8(c.cp932.data(), c.cp932.size()), c.utf8);
    }
}

}  // namespace
