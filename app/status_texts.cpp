/*
 * Builds the status-bar indicator texts for an image's size and bit depth and for the thumbnail
 * list's item count. Each text goes through one snprintf helper into a 64-byte buffer. A missing
 * or unreadable image, or a negative count, gives an empty string.
 */
#include "app/status_texts.h"

#include <cstdio>

#include "resources/app_strings.h"

namespace {
template <typename... Args>
std::string Format(const char* format, Args... args) {
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}
}  // namespace

std::string IndicatorSizeText(PackedDib* image) {
    DibInfo info{};
    if (image == nullptr || DibGetInfo(image, &info) == 0) return {};
    return Format(kSizeFormat, info.width, info.height);
}

std::string IndicatorBitCountText(PackedDib* image) {
    DibInfo info{};
    if (image == nullptr || DibGetInfo(image, &info) == 0) return {};
    return Format(kBitCountFormat, info.bitCount);
}

std::string IndicatorFileCountText(int32_t listItemCount) {
    if (listItemCount < 0) return {};
    return Format(kFileCountFormat, listItemCount);
}
