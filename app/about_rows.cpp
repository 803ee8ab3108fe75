#include "app/about_rows.h"

#include <algorithm>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

#include "codecs/plugin_manager.h"

namespace {

constexpr char kBuiltInVersion[] = "????";

std::string JpegNotice() {
    const int number = LIBJPEG_TURBO_VERSION_NUMBER;
    char text[96];
    std::snprintf(text, sizeof text, "libjpeg-turbo %d.%d.%d (libjpeg 6b API)", number / 1000000,
                  number / 1000 % 1000, number % 1000);
    return text;
}

}  // namespace

std::vector<LibraryRow> BuildLibraryRows(CPluginManager* manager) {
    std::vector<LibraryRow> rows = {
        {kBuiltInVersion, "libsel version 1.01 (bitmap and icon reader)", "*.ico;*.cur;*.dib;*.bmp"},
        {kBuiltInVersion, "libvor version 1.01 (TIM reader)", "*.tim"},
        {kBuiltInVersion, std::string("libpng version ") + png_get_libpng_ver(nullptr), "*.png"},
        {kBuiltInVersion, JpegNotice(), "*.jpg;*.jpe;*.pic;*.gjb"},
    };
    if (manager != nullptr) {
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
    const int32_t second = std::max(kMinimum, 240 * (width - 40) / 440);
    const int32_t third = std::max(kMinimum, width - first - second);
    return {first, second, third};
}
