#pragma once
// The one program-wide record of what the thumbnail list shows and how.
// Nothing of it is saved between runs.

#include <cstdint>

constexpr int32_t kThumbnailMinSide = 64;
constexpr int32_t kThumbnailMaxSide = 128;
constexpr int32_t kThumbnailDefaultSide = 64;
constexpr int32_t kThumbnailFirstYear = 1980;
constexpr int32_t kThumbnailLastYear = 2080;
constexpr int32_t kThumbnailMaxSizeKb = 0x3FFFFF;
constexpr int32_t kThumbnailPatternBytes = 260;
constexpr char kThumbnailDefaultPattern[] = "*.*";

struct ThumbnailSettings {
    int32_t showAllFiles;   // list files that no extension pattern admits too
    int32_t reportView;     // names in a report list instead of thumbnails
    int32_t dateFilterOn;
    int32_t sizeFilterOn;
    int32_t todayYear;      // the local date at the last reset
    int32_t todayMonth;
    int32_t todayDay;
    int32_t fromYear;
    int32_t fromMonth;
    int32_t fromDay;
    int32_t toYear;
    int32_t toMonth;
    int32_t toDay;
    int32_t sizeFromKb;
    int32_t sizeToKb;
    char namePattern[kThumbnailPatternBytes];  // zero-terminated
    int32_t thumbnailWidth;   // pixels, kThumbnailMinSide..kThumbnailMaxSide
    int32_t thumbnailHeight;
};

// The one record, readable and writable; it holds the defaults of
// ResetThumbnailSettings from its first use on.
ThumbnailSettings& GetThumbnailSettings();

// Clears the record, then sets today and the to-date to the current local
// date, the from-date to 1980-01-01, the size range to 0..kThumbnailMaxSizeKb,
// the pattern to "*.*" and the thumbnail size to 64 x 64. Both filters,
// show-all and report view end up off.
void ResetThumbnailSettings();
