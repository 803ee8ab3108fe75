/*
 * Checks the rows of the about box's library table and its column widths: BuildLibraryRows gives
 * six fixed rows, plus one more for each extra entry it is passed, and every version must be
 * present, free of '?' and dotted.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include "app/about_rows.h"

namespace {

TEST(AboutRows, EveryLibraryShowsTheVersionItRunsWith) {
    // The single extra entry adds a seventh row, last, whose version is the entry's first field.
    const std::vector<LibraryRow> rows = BuildLibraryRows(nullptr, {{"3.2.4", "wxWidgets version 3.2.4", ""}});
    ASSERT_EQ(rows.size(), 7u);
    for (const LibraryRow& row : rows) {
        EXPECT_FALSE(row.version.empty()) << row.notice;
        EXPECT_EQ(row.version.find('?'), std::string::npos) << row.notice;
        EXPECT_NE(row.version.find('.'), std::string::npos) << row.notice;
    }
    EXPECT_EQ(rows[2].version, png_get_libpng_ver(nullptr));
    EXPECT_EQ(rows[4].version, zlibVersion());
    EXPECT_NE(rows[5].notice.find("FreeType"), std::string::npos);
    EXPECT_EQ(rows[6].version, "3.2.4");
}

TEST(AboutRows, BuiltInReadersInTheirOrderWithTheLinkedVersions) {
    const std::vector<LibraryRow> rows = BuildLibraryRows(nullptr);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].patterns, "*.ico;*.cur;*.dib;*.bmp");
    EXPECT_EQ(rows[1].patterns, "*.tim");
    EXPECT_EQ(rows[2].patterns, "*.png");
    EXPECT_NE(rows[2].notice.find(png_get_libpng_ver(nullptr)), std::string::npos);
    EXPECT_EQ(rows[3].patterns, "*.jpg;*.jpe;*.pic;*.gjb");
    EXPECT_NE(rows[3].notice.find("libjpeg 6b API"), std::string::npos);
}

// The three widths of 480 add back up to 480, while the two text columns of a 50-wide table stay
// at 16 each.
TEST(AboutRows, ColumnWidths) {
    const std::array<int32_t, 3> wide = LibraryColumnWidths(480);
    EXPECT_EQ(wide[0], 40);
    EXPECT_EQ(wide[1], 240);
    EXPECT_EQ(wide[2], 200);
    const std::array<int32_t, 3> narrow = LibraryColumnWidths(50);
    EXPECT_EQ(narrow[1], 16);
    EXPECT_EQ(narrow[2], 16);
}

}  // namespace
