#pragma once
// The date, size and kind filters of the thumbnail list, read once per fill
// from ThumbnailSettings. Dates are compared as DOS dates, sizes in bytes.

#include <cstdint>
#include <ctime>

#include "browse/extension_set.h"
#include "browse/thumbnail_settings.h"

// A DOS date: (year - 1980) * 512 + month * 32 + day, kept to 16 bits.
constexpr int32_t kDosDateFirstYear = 1980;
constexpr int32_t kDosDateLastYear = 2107;
uint16_t PackDosDate(int32_t year, int32_t month, int32_t day);

// The DOS date of a moment in local time. Moments before 1980 give 0 and
// after 2107 give 0xFFFF, so they sort outside every range the settings
// allow; false when the moment cannot be converted at all.
bool LocalDosDate(int64_t secondsSince1970, uint16_t* dosDate);

// Files of 4 GB or more count as this many bytes.
constexpr uint32_t kLargestCountedSize = 0xFFFFFFFFu;

struct ThumbnailFilter {
    bool dateOn = false;
    bool sizeOn = false;
    bool showAll = false;
    uint16_t fromDate = 0;
    uint16_t toDate = 0;
    uint32_t fromBytes = 0;
    uint32_t toBytes = 0;
};

ThumbnailFilter MakeThumbnailFilter(const ThumbnailSettings& settings);

// True when an entry passes every filter that is on. name is what the
// extension set tests (for an archive member its file name alone).
// modified is the entry's time in seconds since 1970; both plain files and
// archive members are dated in local time.
bool PassesThumbnailFilter(const ThumbnailFilter& filter, const CExtensionSet& extensions, const char* name,
                           uint64_t sizeBytes, int64_t modified);
