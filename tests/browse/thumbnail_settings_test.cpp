/*
 * Checks the single shared ThumbnailSettings record. It has its defaults on first use and again
 * after ResetThumbnailSettings, and a change made through one GetThumbnailSettings call is seen by
 * the next. The thumbnail size pointers in the app services read from this same record.
 */
#include "browse/thumbnail_settings.h"

#include <gtest/gtest.h>

#include <ctime>

#include "codecs/app_services.h"

namespace {

void ExpectDefaults(const ThumbnailSettings& s) {
    // The expected to-date is today's local date, so the year is compared with the local calendar
    // year.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    EXPECT_EQ(s.showAllFiles, 0);
    EXPECT_EQ(s.reportView, 0);
    EXPECT_EQ(s.dateFilterOn, 0);
    EXPECT_EQ(s.sizeFilterOn, 0);
    EXPECT_EQ(s.todayYear, local.tm_year + 1900);
    EXPECT_EQ(s.toYear, s.todayYear);
    EXPECT_EQ(s.toMonth, s.todayMonth);
    EXPECT_EQ(s.toDay, s.todayDay);
    EXPECT_EQ(s.fromYear, 1980);
    EXPECT_EQ(s.fromMonth, 1);
    EXPECT_EQ(s.fromDay, 1);
    EXPECT_EQ(s.sizeFromKb, 0);
    EXPECT_EQ(s.sizeToKb, 4194303);
    EXPECT_STREQ(s.namePattern, "*.*");
    EXPECT_EQ(s.thumbnailWidth, 64);
    EXPECT_EQ(s.thumbnailHeight, 64);
}

TEST(ThumbnailSettings, HoldsDefaultsFromFirstUseAndAfterReset) {
    // This first check relies on no earlier test having changed the record without resetting it.
    ExpectDefaults(GetThumbnailSettings());
    ThumbnailSettings& settings = GetThumbnailSettings();
    settings.thumbnailWidth = 128;
    settings.reportView = 1;
    settings.sizeFilterOn = 1;
    settings.namePattern[0] = 'x';
    EXPECT_EQ(GetThumbnailSettings().thumbnailWidth, 128);  // one shared record
    ResetThumbnailSettings();
    ExpectDefaults(GetThumbnailSettings());
}

}  // namespace

namespace {

TEST(ThumbnailSettings, ThumbnailModeLoadsReadTheirBox) {
    ThumbnailSettings& settings = GetThumbnailSettings();
    settings.thumbnailWidth = 96;
    settings.thumbnailHeight = 128;
    // The app services hold pointers, so values written to the settings are seen through them, and
    // so is a reset.
    ASSERT_NE(GetAppServices().thumbnailWidth, nullptr);
    ASSERT_NE(GetAppServices().thumbnailHeight, nullptr);
    EXPECT_EQ(*GetAppServices().thumbnailWidth, 96);
    EXPECT_EQ(*GetAppServices().thumbnailHeight, 128);
    ResetThumbnailSettings();
    EXPECT_EQ(*GetAppServices().thumbnailWidth, kThumbnailDefaultSide);
}

}  // namespace
