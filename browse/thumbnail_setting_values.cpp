/*
 * Converts the thumbnail settings record to and from the texts of the settings dialog.
 * SettingsToTexts prints each number as decimal text. ReadSettingTexts copies the pattern back,
 * cut at a character boundary, and parses each number with ParseSettingNumber, clamping it through
 * ReadClamped. Only then does it set the two filter switches from DateFilterWanted and
 * SizeFilterWanted, which read the fields just stored, so that order of steps must stay.
 */
#include "browse/thumbnail_setting_values.h"

#include <algorithm>
#include <cstring>

namespace {

// This cap lies far above every int32 bound used here, so a saturated value still clamps to the
// upper bound. Ten times the cap plus one digit also stays well inside int64, so the loop cannot
// overflow.
constexpr int64_t kSaturatedNumber = int64_t{1} << 40;

// Clamping happens in 64 bits before the cast, so the int32 result cannot wrap. For example,
// "99999999999" with bounds 0..kThumbnailMaxSizeKb gives kThumbnailMaxSizeKb, and "-5" gives 0.
int32_t ReadClamped(const std::string& text, int32_t low, int32_t high) {
    const int64_t value = ParseSettingNumber(text);
    return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// A UTF-8 continuation byte has the top two bits 10, and a cut placed just before one would split
// a character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

int64_t ParseSettingNumber(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    bool negative = false;
    // Only one sign is taken. A second sign is not a digit, so the whole text reads as 0.
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    size_t end = text.size();
    while (end > at && IsBlank(text[end - 1])) --end;
    // Empty text, blanks only, or a lone sign such as "+" all read as 0.
    if (at == end) return 0;
    int64_t value = 0;
    for (size_t i = at; i < end; ++i) {
        // Any non-digit, including a blank between digits, makes the result 0 rather than a
        // partial number, so "12 3" reads as 0.
        if (text[i] < '0' || text[i] > '9') return 0;
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), kSaturatedNumber);
    }
    // The value is at most kSaturatedNumber here, so negating it is exact.
    return negative ? -value : value;
}

ThumbnailSettingTexts SettingsToTexts(const ThumbnailSettings& settings) {
    ThumbnailSettingTexts texts;
    // strnlen bounds the read to the array, so at most kThumbnailPatternBytes bytes are copied
    // even when no terminator is found.
    texts.namePattern.assign(settings.namePattern, strnlen(settings.namePattern, sizeof settings.namePattern));
    texts.showAllFiles = settings.showAllFiles != 0;
    texts.reportView = settings.reportView != 0;
    texts.sizeFromKb = std::to_string(settings.sizeFromKb);
    texts.sizeToKb = std::to_string(settings.sizeToKb);
    texts.fromYear = std::to_string(settings.fromYear);
    texts.fromMonth = std::to_string(settings.fromMonth);
    texts.fromDay = std::to_string(settings.fromDay);
    texts.toYear = std::to_string(settings.toYear);
    texts.toMonth = std::to_string(settings.toMonth);
    texts.toDay = std::to_string(settings.toDay);
    texts.thumbnailWidth = std::to_string(settings.thumbnailWidth);
    texts.thumbnailHeight = std::to_string(settings.thumbnailHeight);
    return texts;
}

void ReadSettingTexts(const ThumbnailSettingTexts& texts, ThumbnailSettings* settings) {
    // The cut moves back while the byte at the cut is a continuation byte, so a multibyte
    // character that would cross the limit is dropped whole. Text that already fits is not cut at
    // all.
    size_t length = std::min<size_t>(texts.namePattern.size(), kThumbnailPatternMaxChars);
    while (length > 0 && length < texts.namePattern.size() && IsContinuationByte(texts.namePattern[length])) --length;
    // Zeroing the whole array first terminates the copy, since length is at most
    // kThumbnailPatternBytes - 1.
    std::memset(settings->namePattern, 0, sizeof settings->namePattern);
    std::memcpy(settings->namePattern, texts.namePattern.data(), length);
    settings->showAllFiles = texts.showAllFiles ? 1 : 0;
    settings->reportView = texts.reportView ? 1 : 0;

    // The from and to bounds are clamped separately, and nothing here orders them against each
    // other.
    settings->sizeFromKb = ReadClamped(texts.sizeFromKb, 0, kThumbnailMaxSizeKb);
    settings->sizeToKb = ReadClamped(texts.sizeToKb, 0, kThumbnailMaxSizeKb);
    settings->fromYear = ReadClamped(texts.fromYear, kThumbnailFirstYear, kThumbnailLastYear);
    settings->fromMonth = ReadClamped(texts.fromMonth, kThumbnailFirstMonth, kThumbnailLastMonth);
    settings->fromDay = ReadClamped(texts.fromDay, kThumbnailFirstDay, kThumbnailLastDay);
    settings->toYear = ReadClamped(texts.toYear, kThumbnailFirstYear, kThumbnailLastYear);
    settings->toMonth = ReadClamped(texts.toMonth, kThumbnailFirstMonth, kThumbnailLastMonth);
    settings->toDay = ReadClamped(texts.toDay, kThumbnailFirstDay, kThumbnailLastDay);
    settings->thumbnailWidth = ReadClamped(texts.thumbnailWidth, kThumbnailMinSide, kThumbnailMaxSide);
    settings->thumbnailHeight = ReadClamped(texts.thumbnailHeight, kThumbnailMinSide, kThumbnailMaxSide);

    // These must come after every number is stored, because both functions read the clamped
    // fields. The date switch also reads the today fields, which this function keeps as they were.
    settings->dateFilterOn = DateFilterWanted(*settings) ? 1 : 0;
    settings->sizeFilterOn = SizeFilterWanted(*settings) ? 1 : 0;
}

bool DateFilterWanted(const ThumbnailSettings& s) {
    // Each part is compared alone, so a to-day before today's day turns the filter on even when
    // the to-month is later than today's month.
    return s.fromYear > kThumbnailFirstYear || s.fromMonth > kThumbnailFirstMonth || s.fromDay > kThumbnailFirstDay ||
           s.toYear < s.todayYear || s.toMonth < s.todayMonth || s.toDay < s.todayDay;
}

// The filter is off only for the full range, 0 up to kThumbnailMaxSizeKb. Clamping keeps sizeToKb
// from ever going above that maximum.
bool SizeFilterWanted(const ThumbnailSettings& s) { return s.sizeFromKb != 0 || s.sizeToKb < kThumbnailMaxSizeKb; }
