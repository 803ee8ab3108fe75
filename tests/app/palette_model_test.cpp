/*
 * Tests the palette model: counting and loading a paletted image's colour table into a
 * LogicalPalette, storing an edited palette into a copy of the image, converting RGB to hue,
 * saturation and brightness, mapping points to cells of the palette grid, and exporting a palette
 * as text to a file. Images come from DibCreate and are held in DibPtr. FillTable gives each table
 * entry a known value, so a load and a store can be traced byte by byte. The last test runs the
 * file write in a child process under a file-size limit, to check that a write that fails part way
 * leaves either the old file or nothing.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/palette_model.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace {

// Every image is 4 x 3 pixels; flags go straight to DibCreate, and the tests pass only 0 or
// kDibCreateCoreHeader.
DibPtr Paletted(int32_t bits, uint32_t flags = 0) { return DibPtr(DibCreate(4, 3, bits, flags)); }

// Writes entry i of the table as red i, green 2i, blue 255 - i, reserved 0x5A.
void FillTable(PackedDib* image) {
    DibInfo info{};
    ASSERT_NE(DibGetInfo(image, &info), 0);
    for (int32_t i = 0; i < info.tableEntries; ++i) {
        // Entry i starts i * entrySize bytes into the table, and its bytes are stored blue, green,
        // red, so entry[2] is red. The uint8_t casts wrap 2 * i for i of 128 and above, but the
        // tests read only small entries.
        uint8_t* entry = info.colourTable + i * info.entrySize;
        entry[0] = uint8_t(255 - i);
        entry[1] = uint8_t(2 * i);
        entry[2] = uint8_t(i);
        // Only four-byte entries have a fourth byte; 0x5A marks it so a later store can be checked
        // to carry it through.
        if (info.entrySize == 4) entry[3] = 0x5A;
    }
}

// Each case writes clrUsed into the header and checks the count. A clrUsed of 0 gives the full
// 2^bits entries, a smaller value is used as given (8 bits, 16 gives 16), and a larger one is
// capped (300 gives 256). 24 and 32 bits give 0 even with clrUsed 5, and LoadPalette succeeds only
// when the count is above 0.
TEST(PaletteModel, EntryCountsFollowTheHeader) {
    struct Case {
        int32_t bits;
        uint32_t flags;
        uint32_t clrUsed;
        int32_t count;
    };
    const Case cases[] = {
        {1, 0, 0, 2},     {4, 0, 0, 16},     {8, 0, 0, 256},    {8, 0, 16, 16}, {8, 0, 300, 256},
        {24, 0, 0, 0},    {32, 0, 5, 0},     {1, kDibCreateCoreHeader, 0, 2},    {8, kDibCreateCoreHeader, 0, 256},
    };
    for (const Case& c : cases) {
        DibPtr image = Paletted(c.bits, c.flags);
        ASSERT_NE(image, nullptr);
        // The clrUsed value goes into the four bytes at offset 32. Core-header images get no
        // write, so their counts follow the bit depth alone: 1 bit gives 2 and 8 bits give 256.
        if ((c.flags & kDibCreateCoreHeader) == 0) std::memcpy(image.get() + 32, &c.clrUsed, 4);
        EXPECT_EQ(PaletteEntryCount(image.get()), c.count) << c.bits << " bits, clrUsed " << c.clrUsed;
        LogicalPalette palette;
        EXPECT_EQ(LoadPalette(image.get(), &palette), c.count > 0) << c.bits;
    }
}

// Runs once with each header form: it loads a 4-bit table, edits entry 3, and stores the palette
// into a copy.
TEST(PaletteModel, LoadAndStoreKeepTheTableOrderAndTheReservedByte) {
    for (const uint32_t flags : {0u, kDibCreateCoreHeader}) {
        DibPtr image = Paletted(4, flags);
        FillTable(image.get());
        LogicalPalette palette;
        ASSERT_TRUE(LoadPalette(image.get(), &palette));
        // From FillTable, entry 3 is red 3, green 2 * 3 = 6 and blue 255 - 3 = 252. A loaded
        // entry's flags are 0, not the table's 0x5A.
        ASSERT_EQ(palette.count, 16);
        EXPECT_EQ(palette.entries[3].red, 3);
        EXPECT_EQ(palette.entries[3].green, 6);
        EXPECT_EQ(palette.entries[3].blue, 252);
        EXPECT_EQ(palette.entries[3].flags, 0);

        // PaletteEntry is red, green, blue, flags, so the stored bytes must read back as blue 30,
        // green 20, red 10.
        palette.entries[3] = PaletteEntry{10, 20, 30, 0};
        DibPtr copy(PaletteEditedCopy(image.get(), palette));
        ASSERT_NE(copy, nullptr);
        DibInfo info{};
        DibGetInfo(copy.get(), &info);
        const uint8_t* entry = info.colourTable + 3 * info.entrySize;
        EXPECT_EQ(entry[0], 30);
        EXPECT_EQ(entry[1], 20);
        EXPECT_EQ(entry[2], 10);
        // The fourth byte stays 0x5A from the source image instead of taking the edited entry's
        // flags of 0.
        if (info.entrySize == 4) {
            EXPECT_EQ(entry[3], 0x5A);
        }
        // The original is untouched and the pixels are a byte copy.
        LogicalPalette original;
        LoadPalette(image.get(), &original);
        EXPECT_EQ(original.entries[3].red, 3);
        // This uses the copy's bitsOffset and imageSize for both images, so it also requires the
        // copy to keep the source's layout.
        EXPECT_EQ(std::memcmp(copy.get() + info.bitsOffset, image.get() + info.bitsOffset, info.imageSize), 0);
    }
}

// The cases set hue on a 0 to 240 circle with 40 per sixth: red 0, yellow 40, green 80, cyan 120,
// blue 160, magenta 200. Orange 255,128,0 lands halfway at 20, and 10,20,30 lands at 140, between
// cyan and blue. Saturation matches max - min, as in 200 - 100 = 100 and 30 - 10 = 20, and greys
// get 0 for both hue and saturation. Brightness is a weighted sum in which green counts most: pure
// red gives 76, green 149 and blue 29, and orange gives 76 plus about half of 149, which is 151.
TEST(PaletteModel, HueSaturationAndBrightness) {
    struct Case {
        int32_t r, g, b, hue, saturation, brightness;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},          {128, 128, 128, 0, 0, 128},   {255, 0, 0, 0, 255, 76},
        {255, 255, 0, 40, 255, 225}, {0, 255, 0, 80, 255, 149},    {0, 255, 255, 120, 255, 178},
        {0, 0, 255, 160, 255, 29},   {255, 0, 255, 200, 255, 105}, {255, 128, 0, 20, 255, 151},
        {200, 200, 100, 40, 100, 188}, {100, 200, 200, 120, 100, 170}, {200, 100, 200, 200, 100, 141},
        {10, 20, 30, 140, 20, 18},
    };
    for (const Case& c : cases) {
        const HueSaturationBrightness hsb = RgbToHsb(c.r, c.g, c.b);
        EXPECT_EQ(hsb.hue, c.hue) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(hsb.saturation, c.saturation) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(hsb.brightness, c.brightness) << c.r << "," << c.g << "," << c.b;
    }
}

// The cases fit a 16 x 16 row-major grid whose cell edges come from integer division. At 100 x
// 100, the point (5, 20) falls in column 5 * 16 / 100 = 0 and row 20 * 16 / 100 = 3, so it is cell
// 48. Cell 17 is row 1, column 1; in a 100 x 50 area its left is 100 / 16 = 6, its right 200 / 16
// = 12, its top 50 / 16 = 3 and its bottom 100 / 16 = 6. A zero width gives cell 0.
TEST(PaletteModel, GridCells) {
    EXPECT_EQ(PaletteCellAt(0, 0, 256, 256), 0);
    EXPECT_EQ(PaletteCellAt(255, 255, 256, 256), 255);
    EXPECT_EQ(PaletteCellAt(16, 15, 256, 256), 1);
    EXPECT_EQ(PaletteCellAt(5, 20, 100, 100), 48);
    EXPECT_EQ(PaletteCellAt(5, 5, 0, 100), 0);
    const PaletteCellBounds cell = PaletteCellRect(17, 100, 50);
    EXPECT_EQ(cell.left, 6);
    EXPECT_EQ(cell.top, 3);
    EXPECT_EQ(cell.right, 12);
    EXPECT_EQ(cell.bottom, 6);
}

TEST(PaletteModel, ExportLayouts) {
    LogicalPalette palette;
    palette.count = 16;
    palette.entries[0] = PaletteEntry{255, 128, 0, 0};
    const std::string logPalette = PaletteExportText(palette, PaletteTextLayout::kLogPalette);
    // The log-palette layout has two header lines and then one line per entry of red, green, blue
    // and flags in hex, so 16 entries make 18 lines.
    EXPECT_TRUE(logPalette.starts_with("\t0x0300,\r\n\t16,\r\n\t0xff, 0x80, 0x00, 0x00,\r\n\t0x00")) << logPalette;
    size_t lines = 0;
    // This counts CR LF pairs, resuming the search just past each pair it finds.
    for (size_t at = logPalette.find("\r\n"); at != std::string::npos; at = logPalette.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 18u);
    EXPECT_EQ(logPalette.find('\n'), logPalette.find("\r\n") + 1) << "every line ends in CR LF";

    // The RGBQUAD layout writes blue first, and the COLORREF layout wraps red, green and blue in
    // RGB().
    EXPECT_TRUE(PaletteExportText(palette, PaletteTextLayout::kRgbQuad).starts_with("\t0x00, 0x80, 0xff, 0x00,\r\n\t0x"));
    EXPECT_TRUE(PaletteExportText(palette, PaletteTextLayout::kColorRef).starts_with("\tRGB(0xff, 0x80, 0x00),\r\n\tRGB("));
}

TEST(PaletteModel, ExportNamesAndFailedWrites) {
    // ".txt" is added only when the last path component has no extension. ".pal" is kept, and the
    // dot in the folder "/tmp.d" does not count.
    EXPECT_EQ(PaletteExportPath("/tmp/a"), "/tmp/a.txt");
    EXPECT_EQ(PaletteExportPath("/tmp/a.txt"), "/tmp/a.txt");
    EXPECT_EQ(PaletteExportPath("/tmp/a.pal"), "/tmp/a.pal");
    EXPECT_EQ(PaletteExportPath("/tmp.d/a"), "/tmp.d/a.txt");

    TempFolder folder;
    const std::string path = folder.Path() + "/p.txt";
    // The text goes out byte for byte, so CR LF survives a binary read-back. A write into a folder
    // that does not exist returns false.
    ASSERT_TRUE(WriteTextFile(path, "a\r\nb"));
    std::ifstream in(path, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    EXPECT_EQ(read.str(), "a\r\nb");
    EXPECT_FALSE(WriteTextFile(folder.Path() + "/missing/p.txt", "x"));
}

// An export whose write fails part way (here at the file-size limit, as on
// a full disk) leaves the file it was to replace byte for byte as it was,
// and leaves nothing behind under a new name.
TEST(PaletteModel, AnExportThatFailsPartWayKeepsTheOldFile) {
    LogicalPalette palette;
    palette.count = 256;
    // 256 COLORREF lines come to more than the 4096-byte limit, which the assertion checks, so the
    // write must hit the limit part way.
    const std::string text = PaletteExportText(palette, PaletteTextLayout::kColorRef);
    constexpr rlim_t kLimitBytes = 4096;
    ASSERT_GT(text.size(), kLimitBytes);
    const std::vector<uint8_t> oldBytes = {'o', 'l', 'd', ' ', 'p', 'a', 'l', 'e', 't', 't', 'e', '\r', '\n'};
    for (const bool overwrite : {true, false}) {
        SCOPED_TRACE(overwrite ? "over an existing file" : "to a new name");
        TempFolder folder;
        const std::string path = folder.Path() + "/palette.txt";
        // Only the overwrite pass puts a short old file at the target first.
        if (overwrite) test_files::WriteBytes(path, oldBytes);
        // The lambda runs in a child process under the limit. Its exit code is 0 only when
        // WriteTextFile reports failure with errno EFBIG.
        const std::string ended = file_size_limit::RunChildUnderFileSizeLimit(kLimitBytes, [&] {
            // errno is cleared so a value left over from earlier cannot pass as EFBIG.
            errno = 0;
            if (WriteTextFile(path, text)) return 1;
            return errno == EFBIG ? 0 : 2;
        });
        EXPECT_EQ(ended, "exit 0") << "1: taken as written, 2: another reason than the file's size";
        if (overwrite) {
            EXPECT_EQ(test_files::ReadBytes(path), oldBytes);
            // One entry means only the old file remains and no partly written file is left beside
            // it; in a new folder, nothing may be left at all.
            EXPECT_EQ(folder.EntryCount(), 1);
        } else {
            EXPECT_EQ(folder.EntryCount(), 0);
        }
    }
}

}  // namespace
