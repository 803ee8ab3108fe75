/*
 * Checks the round trip between the shared ThumbnailSettings record and its text form.
 * SettingsToTexts writes each field as text, and ReadSettingTexts parses the texts back, clamping
 * numbers into their bounds. ReadSettingTexts switches the date and size filters on when a value
 * narrows the default range. Each case starts from Defaults, which resets the shared record and
 * copies it, so one case does not leak into the next.
 */
#include "browse/thumbnail_setting_values.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ThumbnailSettings Defaults() {
    ResetThumbnailSettings();
    return GetThumbnailSettings();
}

// Thumbnail sides stay between 64 and 128, and spaces around a number are allowed. Years stay
// between 1980 and 2080, months between 1 and 12 and days at most 31. Sizes stay at most 4194303
// KB, even for text that overflows 64 bits. Non-numeric text for size-from gives 0.
TEST(ThumbnailSettingValues, NumbersClampIntoTheirBounds) {
    const struct {
        // Member pointers let one loop set any text field and read back the matching number.
        std::string ThumbnailSettingTexts::*field;
        const char* text;
        int32_t ThumbnailSettings::*result;
        int32_t expected;
    } cases[] = {
        {&ThumbnailSettingTexts::thumbnailWidth, "200", &ThumbnailSettings::thumbnailWidth, 128},
        {&ThumbnailSettingTexts::thumbnailWidth, "10", &ThumbnailSettings::thumbnailWidth, 64},
        {&ThumbnailSettingTexts::thumbnailWidth, "-5", &ThumbnailSettings::thumbnailWidth, 64},
        {&ThumbnailSettingTexts::thumbnailWidth, " 96 ", &ThumbnailSettings::thumbnailWidth, 96},
        {&ThumbnailSettingTexts::thumbnailHeight, "", &ThumbnailSettings::thumbnailHeight, 64},
        {&ThumbnailSettingTexts::thumbnailHeight, "9x", &ThumbnailSettings::thumbnailHeight, 64},
        {&ThumbnailSettingTexts::fromYear, "1979", &ThumbnailSettings::fromYear, 1980},
        {&ThumbnailSettingTexts::toYear, "2100", &ThumbnailSettings::toYear, 2080},
        {&ThumbnailSettingTexts::fromMonth, "0", &ThumbnailSettings::fromMonth, 1},
        {&ThumbnailSettingTexts::toMonth, "13", &ThumbnailSettings::toMonth, 12},
        {&ThumbnailSettingTexts::fromDay, "40", &ThumbnailSettings::fromDay, 31},
        {&ThumbnailSettingTexts::sizeToKb, "5000000", &ThumbnailSettings::sizeToKb, 4194303},
        {&ThumbnailSettingTexts::sizeToKb, "99999999999999999999999", &ThumbnailSettings::sizeToKb, 4194303},
        {&ThumbnailSettingTexts::sizeFromKb, "abc", &ThumbnailSettings::sizeFromKb, 0},
    };
    for (const auto& c : cases) {
        ThumbnailSettings settings = Defaults();
        ThumbnailSettingTexts texts = SettingsToTexts(settings);
        texts.*c.field = c.text;
        ReadSettingTexts(texts, &settings);
        EXPECT_EQ(settings.*c.result, c.expected) << "text '" << c.text << "'";
    }
}

TEST(ThumbnailSettingValues, FilterSwitchesFollowTheValues) {
    const ThumbnailSettings base = Defaults();
    const struct {
        const char* what;
        // dateOn and sizeOn are the filter switches expected after reading the edited texts.
        void (*edit)(ThumbnailSettingTexts&, const ThumbnailSettings&);
        int32_t dateOn;
        int32_t sizeOn;
    } cases[] = {
        {"defaults", [](ThumbnailSettingTexts&, const ThumbnailSettings&) {}, 0, 0},
        {"from-day 2", [](ThumbnailSettingTexts& t, const ThumbnailSettings&) { t.fromDay = "2"; }, 1, 0},
        {"to-year earlier",
         [](ThumbnailSettingTexts& t, const ThumbnailSettings& s) { t.toYear = std::to_string(s.todayYear - 1); }, 1,
         0},
        // Each part on its own: a later year with an earlier month still counts.
        {"later year, earlier month",
         [](ThumbnailSettingTexts& t, const ThumbnailSettings& s) {
             t.toYear = std::to_string(s.todayYear + 1);
             t.toMonth = std::to_string(s.todayMonth - 1);
         },
         1, 0},
        {"size-to too large", [](ThumbnailSettingTexts& t, const ThumbnailSettings&) { t.sizeToKb = "5000000"; }, 0, 0},
        {"size-from 1", [](ThumbnailSettingTexts& t, const ThumbnailSettings&) { t.sizeFromKb = "1"; }, 0, 1},
        {"size-to lower", [](ThumbnailSettingTexts& t, const ThumbnailSettings&) { t.sizeToKb = "20"; }, 0, 1},
    };
    for (const auto& c : cases) {
        ThumbnailSettings settings = base;
        ThumbnailSettingTexts texts = SettingsToTexts(settings);
        c.edit(texts, settings);
        ReadSettingTexts(texts, &settings);
        // This case needs a month before the current one, so it is skipped in January.
        if (std::string(c.what) == "later year, earlier month" && base.todayMonth == 1) continue;
        EXPECT_EQ(settings.dateFilterOn, c.dateOn) << c.what;
        EXPECT_EQ(settings.sizeFilterOn, c.sizeOn) << c.what;
    }
}

TEST(ThumbnailSettingValues, TextsRoundTripAndPatternIsBounded) {
    ThumbnailSettings settings = Defaults();
    settings.thumbnailWidth = 100;
    settings.reportView = 1;
    ThumbnailSettingTexts texts = SettingsToTexts(settings);
    // Numbers come back as plain decimal text and flags as bools.
    EXPECT_EQ(texts.thumbnailWidth, "100");
    EXPECT_EQ(texts.namePattern, "*.*");
    EXPECT_TRUE(texts.reportView);
    ThumbnailSettings back = Defaults();
    ReadSettingTexts(texts, &back);
    EXPECT_EQ(back.thumbnailWidth, 100);
    EXPECT_EQ(back.reportView, 1);

    // 300 bytes of three-byte characters: cut at a character boundary.
    std::string pattern;
    for (int32_t i = 0; i < 100; ++i) pattern += "写";
    texts.namePattern = pattern;
    ReadSettingTexts(texts, &back);
    // The stored pattern keeps 258 bytes, which is 86 whole three-byte characters, and never ends
    // partway through one.
    EXPECT_EQ(std::string(back.namePattern), pattern.substr(0, 258));
}

}  // namespace
