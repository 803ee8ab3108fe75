/*
 * Tests how ThumbnailListModel turns a folder into a filtered, sorted list of items, together with
 * ListFolderItems and the thumbnail filter it relies on. Tests change the single shared settings
 * record (showAllFiles, name pattern, date and size filters), and the model reads that record on
 * each FillList. For that reason the fixture resets the record before and after every test. The
 * fixture also loads the built-in extension mask, so only those kinds pass unless showAllFiles is
 * on. Files are written with chosen sizes and modification times so that filter bounds can be hit
 * exactly.
 */
#include "browse/thumbnail_list_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "browse/folder_listing.h"
#include "browse/thumbnail_filter.h"
#include "browse/thumbnail_setting_values.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The patterns are upper case, yet the listing below keeps lower-case and mixed-case names.
constexpr char kBuiltInMask[] = "*.ICO;*.CUR;*.DIB;*.BMP;*.JPG;*.JPE;*.PIC;*.GJB;*.PNG;*.TIM";

// Item names in the model's current order, so a whole list can be compared in one check.
std::vector<std::string> Names(const ThumbnailListModel& model) {
    std::vector<std::string> names;
    for (const ThumbnailItem& item : model.Items()) names.push_back(item.name);
    return names;
}

class ThumbnailListModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetThumbnailSettings();
        model.Extensions().AddPatterns(kBuiltInMask);
    }
    void TearDown() override { ResetThumbnailSettings(); }

    TempFolder temp;
    ThumbnailListModel model;
};

TEST_F(ThumbnailListModelTest, DefaultsListKnownImageFilesInNameOrder) {
    temp.WriteFile("b.PNG", 5);
    temp.WriteFile("A.jpeg", 5);
    temp.WriteFile("c.jpg", 5);
    temp.WriteFile("notes.txt", 5);
    temp.WriteFile("noext", 5);
    temp.WriteFile(".hidden.png", 5);
    temp.MakeFolder("folder.png");
    fs::create_symlink(temp / "c.jpg", temp / "link.jpg");
    fs::create_symlink(temp / "missing.jpg", temp / "broken.jpg");
    // Not regular files: a FIFO and a link to one would block a reader.
    ASSERT_EQ(::mkfifo((temp / "pipe.jpg").c_str(), 0600), 0);
    fs::create_symlink(temp / "pipe.jpg", temp / "pipelink.png");
    model.FillList(temp.Path().c_str());
    // Kept are regular files with a known extension and a link that resolves to one. Dropped are
    // the hidden name, the folder, the broken link, the FIFO and the link to it, and names without
    // a known extension. "A.jpeg" comes before "b.PNG" because name order ignores case.
    EXPECT_EQ(Names(model), (std::vector<std::string>{"A.jpeg", "b.PNG", "c.jpg", "link.jpg"}));
    EXPECT_TRUE(model.HasItems());
    // CurrentPath ends with a separator, and GetItemPath joins it with the item's name. It answers
    // empty for an index below 0 or at Count().
    EXPECT_EQ(model.CurrentPath(), temp.Path() + "/");
    EXPECT_EQ(model.GetItemPath(1), temp / "b.PNG");
    EXPECT_EQ(model.GetItemPath(-1), "");
    EXPECT_EQ(model.GetItemPath(4), "");
}

TEST_F(ThumbnailListModelTest, ShowAllAndPatternDecideTheKinds) {
    temp.WriteFile("a.png", 5);
    temp.WriteFile("notes.txt", 5);
    temp.WriteFile("README", 5);
    // showAllFiles lets every kind through, even a name with no dot. The second fill shows that
    // the name pattern still applies.
    GetThumbnailSettings().showAllFiles = 1;
    model.FillList(temp.Path().c_str());
    EXPECT_EQ(Names(model), (std::vector<std::string>{"a.png", "notes.txt", "README"}));
    std::strcpy(GetThumbnailSettings().namePattern, "*.TXT");
    model.FillList(nullptr);  // the last path again
    EXPECT_EQ(Names(model), std::vector<std::string>{"notes.txt"});
}

TEST_F(ThumbnailListModelTest, TimeOrderPutsTheNewestFirst) {
    temp.WriteFile("old.png", 1, LocalNoon(2020, 5, 1));
    temp.WriteFile("new.png", 1, LocalNoon(2024, 5, 1));
    temp.WriteFile("mid.png", 1, LocalNoon(2022, 5, 1));
    // Turning name order off sorts by modification time, newest first.
    model.SetSortByName(false);
    model.FillList(temp.Path().c_str());
    EXPECT_EQ(Names(model), (std::vector<std::string>{"new.png", "mid.png", "old.png"}));
}

// Runs a test in Japan's time zone (nine hours ahead of UTC, no summer
// time), where a UTC reading of early-morning times falls a day early.
class JapanTimeZone {
public:
    JapanTimeZone() {
        const char* old = std::getenv("TZ");
        // hadOld_ keeps an unset TZ apart from a set one, so the destructor puts back exactly the
        // earlier state. tzset makes the C library read TZ again after each change.
        hadOld_ = old != nullptr;
        if (hadOld_) old_ = old;
        ::setenv("TZ", "JST-9", 1);
        ::tzset();
    }
    ~JapanTimeZone() {
        if (hadOld_) {
            ::setenv("TZ", old_.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    bool hadOld_ = false;
    std::string old_;
};

TEST_F(ThumbnailListModelTest, DateFilterKeepsBothEndsInLocalTime) {
    const JapanTimeZone zone;
    std::tm lastDay{};
    // This is 31 January 2024 at 23:30 local time, which is 14:30 UTC the same day. 1 February at
    // 00:30 local is 15:30 UTC on 31 January, so a filter that read UTC would wrongly keep
    // after.png. A tm_isdst of -1 lets mktime work out summer time.
    lastDay.tm_year = 124, lastDay.tm_mon = 0, lastDay.tm_mday = 31, lastDay.tm_hour = 23, lastDay.tm_min = 30;
    lastDay.tm_isdst = -1;
    std::tm nextDay{};
    nextDay.tm_year = 124, nextDay.tm_mon = 1, nextDay.tm_mday = 1, nextDay.tm_hour = 0, nextDay.tm_min = 30;
    nextDay.tm_isdst = -1;
    temp.WriteFile("first.png", 1, LocalNoon(2024, 1, 1));
    temp.WriteFile("last.png", 1, std::mktime(&lastDay));
    temp.WriteFile("after.png", 1, std::mktime(&nextDay));
    temp.WriteFile("before.png", 1, LocalNoon(2023, 12, 31));
    ThumbnailSettings& settings = GetThumbnailSettings();
    ThumbnailSettingTexts texts = SettingsToTexts(settings);
    // Setting the range through the texts makes ReadSettingTexts switch dateFilterOn on, because
    // the range now differs from the defaults.
    texts.fromYear = "2024", texts.fromMonth = "1", texts.fromDay = "1";
    texts.toYear = "2024", texts.toMonth = "1", texts.toDay = "31";
    ReadSettingTexts(texts, &settings);
    ASSERT_EQ(settings.dateFilterOn, 1);
    model.FillList(temp.Path().c_str());
    // Both end days count whole: noon on 1 January and 23:30 on 31 January pass, while 31 December
    // and 1 February drop out.
    EXPECT_EQ(Names(model), (std::vector<std::string>{"first.png", "last.png"}));
}

TEST_F(ThumbnailListModelTest, SizeFilterIncludesBothBounds) {
    // Bounds are in KB of 1024 bytes, so 10 KB is 10240 bytes. The files one byte outside each
    // bound drop out, and the files exactly on a bound stay.
    temp.WriteFile("small.png", 10 * 1024 - 1);
    temp.WriteFile("low.png", 10 * 1024);
    temp.WriteFile("high.png", 20 * 1024);
    temp.WriteFile("large.png", 20 * 1024 + 1);
    ThumbnailSettings& settings = GetThumbnailSettings();
    settings.sizeFromKb = 10;
    settings.sizeToKb = 20;
    settings.sizeFilterOn = 1;
    model.FillList(temp.Path().c_str());
    EXPECT_EQ(Names(model), (std::vector<std::string>{"high.png", "low.png"}));
}

TEST_F(ThumbnailListModelTest, UnreadableFolderEmptiesTheList) {
    temp.WriteFile("a.png", 1);
    model.FillList(temp.Path().c_str());
    ASSERT_EQ(model.Count(), 1);
    // A folder that cannot be read empties the list; the old items are not kept.
    model.FillList((temp / "gone").c_str());
    EXPECT_EQ(model.Count(), 0);
    EXPECT_FALSE(model.HasItems());
    // After ClearLastPath, a null path has nothing to repeat, so the list stays empty.
    model.ClearLastPath();
    model.FillList(nullptr);
    EXPECT_EQ(model.Count(), 0);
}

TEST_F(ThumbnailListModelTest, ArchiveMarkWithoutListerListsNothing) {
    const std::string archive = temp.WriteFile("pack.zip", 100);
    // A trailing '*' marks the path as an archive. With no way to list it, the model stays out of
    // archive mode and lists nothing.
    model.FillList((archive + "*").c_str());
    EXPECT_FALSE(model.ArchiveMode());
    EXPECT_EQ(model.Count(), 0);
}

TEST(FolderListing, StopsAtTheItemLimit) {
    TempFolder temp;
    for (int32_t i = 0; i < 12; ++i) temp.WriteFile("f" + std::to_string(i) + ".png", 1);
    CExtensionSet extensions;
    extensions.AddPatterns("*.png");
    // The last argument caps the count: 12 matching files with a cap of 10 give 10, and without a
    // cap all 12 come back.
    EXPECT_EQ(ListFolderItems(temp.Path(), "*.*", ThumbnailFilter{}, extensions, 10).size(), 10u);
    EXPECT_EQ(ListFolderItems(temp.Path(), "*.*", ThumbnailFilter{}, extensions).size(), 12u);
}

TEST(ThumbnailFilter, DosDatesAndSizeBounds) {
    // A DOS date packs year minus 1980 from bit 9 up, the month in bits 5 to 8 and the day in bits
    // 0 to 4. So 1980-01-01 gives (1 << 5) | 1 = 0x21, and 2024 is year 44.
    EXPECT_EQ(PackDosDate(1980, 1, 1), 0x21);
    EXPECT_EQ(PackDosDate(2024, 1, 31), (44 << 9) | (1 << 5) | 31);
    uint16_t date = 1;
    // A time before 1980 still succeeds but packs to 0. date starts at 1 so the check can see that
    // it was written.
    ASSERT_TRUE(LocalDosDate(LocalNoon(1975, 6, 1), &date));
    EXPECT_EQ(date, 0);
    ASSERT_TRUE(LocalDosDate(LocalNoon(2024, 2, 1), &date));
    EXPECT_EQ(date, PackDosDate(2024, 2, 1));

    ResetThumbnailSettings();
    ThumbnailSettings settings = GetThumbnailSettings();
    settings.sizeToKb = kThumbnailMaxSizeKb;
    settings.sizeFromKb = 1;
    settings.sizeFilterOn = 1;
    const ThumbnailFilter filter = MakeThumbnailFilter(settings);
    // The highest to-bound in bytes is 4294966272, which is 1024 less than 2^32.
    EXPECT_EQ(filter.toBytes, 4294966272u);
    CExtensionSet extensions;
    extensions.AddPatterns("*.png");
    // A file of 4 GB or more counts as 4,294,967,295 bytes: above every bound.
    EXPECT_FALSE(PassesThumbnailFilter(filter, extensions, "big.png", uint64_t{5} << 30, 0));
    EXPECT_TRUE(PassesThumbnailFilter(filter, extensions, "fits.png", 4096, 0));
}

}  // namespace
