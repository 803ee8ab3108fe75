#pragma once
// The thumbnail settings as the settings dialog shows and reads them: every
// field as text, read back with clamping into the dialog's bounds, and the
// two filter switches derived from the values read.

#include <cstdint>
#include <string>

#include "browse/thumbnail_settings.h"

// Dialog bounds of the date fields.
constexpr int32_t kThumbnailFirstMonth = 1;
constexpr int32_t kThumbnailLastMonth = 12;
constexpr int32_t kThumbnailFirstDay = 1;
constexpr int32_t kThumbnailLastDay = 31;
// The pattern edit takes at most this many bytes.
constexpr int32_t kThumbnailPatternMaxChars = kThumbnailPatternBytes - 1;

struct ThumbnailSettingTexts {
    std::string namePattern;
    bool showAllFiles = false;
    bool reportView = false;
    std::string sizeFromKb;
    std::string sizeToKb;
    std::string fromYear;
    std::string fromMonth;
    std::string fromDay;
    std::string toYear;
    std::string toMonth;
    std::string toDay;
    std::string thumbnailWidth;
    std::string thumbnailHeight;
};

// The record as the dialog's controls show it: numbers as decimal text.
ThumbnailSettingTexts SettingsToTexts(const ThumbnailSettings& settings);

// Reads texts into settings: the pattern (cut to the edit's limit at a
// character boundary), both flags, and every number clamped into its bounds
// (text that is not a number reads as 0); then derives the filter switches.
// The today date is left as it is.
void ReadSettingTexts(const ThumbnailSettingTexts& texts, ThumbnailSettings* settings);

// A decimal integer as an edit control's reader takes it: optional blanks
// and sign, then digits only; anything else is 0. Saturates instead of
// overflowing, so a huge number still clamps to the upper bound.
int64_t ParseSettingNumber(const std::string& text);

// The date filter is on when any part of the from-date lies after
// 1980-01-01 or any part of the to-date before today, each part compared
// on its own; the size filter when the range is narrower than the whole.
bool DateFilterWanted(const ThumbnailSettings& settings);
bool SizeFilterWanted(const ThumbnailSettings& settings);
