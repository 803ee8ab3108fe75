/*
 * Builds the About box's list of readers and libraries, and splits the list's width into three
 * columns. libpng, zlib and FreeType versions are read at run time, and libjpeg-turbo's from its
 * compile-time number. The list then takes the caller's toolkit rows and one row per plug-in.
 */
#include "app/about_rows.h"

#include <algorithm>
#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "codecs/plugin_manager.h"

namespace {

// The version of the program's own bitmap, icon and TIM readers.
constexpr char kOwnReaderVersion[] = "1.01";

std::string JpegVersion() {
    const int number = LIBJPEG_TURBO_VERSION_NUMBER;
    char text[32];
    // LIBJPEG_TURBO_VERSION_NUMBER packs major, minor and patch as MMMmmmppp, so 2001004 gives
    // "2.1.4".
    std::snprintf(text, sizeof text, "%d.%d.%d", number / 1000000, number / 1000 % 1000, number % 1000);
    return text;
}

std::string FreeTypeVersion() {
    FT_Library library = nullptr;
    FT_Int major = FREETYPE_MAJOR;
    FT_Int minor = FREETYPE_MINOR;
    // The header values stand when FT_Init_FreeType fails, so the row still shows a version.
    FT_Int patch = FREETYPE_PATCH;
    // The library the program runs with, which may be newer than its headers.
    if (FT_Init_FreeType(&library) == 0) {
        FT_Library_Version(library, &major, &minor, &patch);
        FT_Done_FreeType(library);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d", static_cast<int>(major), static_cast<int>(minor),
                  static_cast<int>(patch));
    return text;
}

}  // namespace

std::vector<LibraryRow> BuildLibraryRows(CPluginManager* manager, const std::vector<LibraryRow>& toolkitRows) {
    const std::string png = png_get_libpng_ver(nullptr);
    const std::string jpeg = JpegVersion();
    const std::string zlib = zlibVersion();
    const std::string freeType = FreeTypeVersion();
    std::vector<LibraryRow> rows = {
        {kOwnReaderVersion, "libsel version 1.01 (bitmap and icon reader)", "*.ico;*.cur;*.dib;*.bmp"},
        {kOwnReaderVersion, "libvor version 1.01 (TIM reader)", "*.tim"},
        {png, "libpng version " + png, "*.png"},
        {jpeg, "libjpeg-turbo " + jpeg + " (libjpeg 6b API)", "*.jpg;*.jpe;*.pic;*.gjb"},
        {zlib, "zlib version " + zlib + " (PNG compression)", ""},
        {freeType, "FreeType version " + freeType + " (text tool)", ""},
    };
    rows.insert(rows.end(), toolkitRows.begin(), toolkitRows.end());
    if (manager != nullptr) {
        // Counting down puts the highest index first; each plug-in's texts 0, 1 and 2 fill the
        // version, notice and pattern columns in that order.
        for (int32_t index = manager->PluginCount() - 1; index >= 0; --index) {
            rows.push_back({manager->GetPluginInfoText(index, 0), manager->GetPluginInfoText(index, 1),
                            manager->GetPluginInfoText(index, 2)});
        }
    }
    return rows;
}

std::array<int32_t, 3> LibraryColumnWidths(int32_t width) {
    constexpr int32_t kMinimum = 16;
    const int32_t first = 40;
    // The notice column takes 240/440 of what remains after the fixed 40-pixel version column.
    // Width 480 gives 240 and 200; width 50 gives 5 and -6, and both are raised to 16.
    const int32_t second = std::max(kMinimum, 240 * (width - 40) / 440);
    const int32_t third = std::max(kMinimum, width - first - second);
    return {first, second, third};
}
