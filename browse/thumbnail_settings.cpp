#include "browse/thumbnail_settings.h"

#include <cstring>
#include <ctime>

#include "codecs/app_services.h"

namespace {

ThumbnailSettings DefaultSettings() {
    ThumbnailSettings settings{};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    settings.todayYear = local.tm_year + 1900;
    settings.todayMonth = local.tm_mon + 1;
    settings.todayDay = local.tm_mday;
    settings.fromYear = kThumbnailFirstYear;
    settings.fromMonth = 1;
    settings.fromDay = 1;
    settings.toYear = settings.todayYear;
    settings.toMonth = settings.todayMonth;
    settings.toDay = settings.todayDay;
    settings.sizeFromKb = 0;
    settings.sizeToKb = kThumbnailMaxSizeKb;
    std::memcpy(settings.namePattern, kThumbnailDefaultPattern, sizeof kThumbnailDefaultPattern);
    settings.thumbnailWidth = kThumbnailDefaultSide;
    settings.thumbnailHeight = kThumbnailDefaultSide;
    return settings;
}

}  // namespace

ThumbnailSettings& GetThumbnailSettings() {
    static ThumbnailSettings settings = DefaultSettings();
    // Opening a file in thumbnail mode reads the box from here. The settings
    // can only leave their defaults after this first use, so until then the
    // codecs' default box is the same.
    static const bool linked = [] {
        GetAppServices().thumbnailWidth = &settings.thumbnailWidth;
        GetAppServices().thumbnailHeight = &settings.thumbnailHeight;
        return true;
    }();
    static_cast<void>(linked);
    return settings;
}

void ResetThumbnailSettings() { GetThumbnailSettings() = DefaultSettings(); }
