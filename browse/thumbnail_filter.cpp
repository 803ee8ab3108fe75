/*
 * Turns ThumbnailSettings into a ThumbnailFilter and tests entries against it. Dates become DOS
 * dates in local time, and sizes are bytes clamped to 32 bits. The kind test falls back to the
 * extension set unless all files are shown.
 */
#include "browse/thumbnail_filter.h"

#include <algorithm>

namespace {

constexpr uint32_t kBytesPerKb = 1024;
constexpr uint16_t kDosDateBeforeAll = 0;
constexpr uint16_t kDosDateAfterAll = 0xFFFF;

}  // namespace

uint16_t PackDosDate(int32_t year, int32_t month, int32_t day) {
    // Day takes the low 5 bits, month the next 4 and the year offset the rest: year 1981, month 1,
    // day 1 gives 512 + 32 + 1 = 545.
    return static_cast<uint16_t>((year - kDosDateFirstYear) * 512 + month * 32 + day);
}

bool LocalDosDate(int64_t secondsSince1970, uint16_t* dosDate) {
    const std::time_t moment = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    // When localtime_r cannot convert the moment, false is returned, and PassesThumbnailFilter
    // then rejects the entry.
    if (::localtime_r(&moment, &local) == nullptr) return false;
    const int64_t year = int64_t{local.tm_year} + 1900;
    if (year < kDosDateFirstYear) {
        *dosDate = kDosDateBeforeAll;
    } else if (year > kDosDateLastYear) {
        *dosDate = kDosDateAfterAll;
    } else {
        *dosDate = PackDosDate(static_cast<int32_t>(year), local.tm_mon + 1, local.tm_mday);
    }
    return true;
}

ThumbnailFilter MakeThumbnailFilter(const ThumbnailSettings& settings) {
    ThumbnailFilter filter;
    filter.dateOn = settings.dateFilterOn != 0;
    filter.sizeOn = settings.sizeFilterOn != 0;
    filter.showAll = settings.showAllFiles != 0;
    filter.fromDate = PackDosDate(settings.fromYear, settings.fromMonth, settings.fromDay);
    filter.toDate = PackDosDate(settings.toYear, settings.toMonth, settings.toDay);
    filter.fromBytes = static_cast<uint32_t>(settings.sizeFromKb) * kBytesPerKb;
    filter.toBytes = static_cast<uint32_t>(settings.sizeToKb) * kBytesPerKb;
    return filter;
}

bool PassesThumbnailFilter(const ThumbnailFilter& filter, const CExtensionSet& extensions, const char* name,
                           uint64_t sizeBytes, int64_t modified) {
    if (filter.dateOn) {
        uint16_t date = 0;
        if (!LocalDosDate(modified, &date)) return false;
        if (date < filter.fromDate || date > filter.toDate) return false;
    }
    if (filter.sizeOn) {
        // A 5 GB file counts as 0xFFFFFFFF bytes here.
        const uint32_t size = static_cast<uint32_t>(std::min<uint64_t>(sizeBytes, kLargestCountedSize));
        if (size < filter.fromBytes || size > filter.toBytes) return false;
    }
    return filter.showAll || extensions.Contains(name);
}
