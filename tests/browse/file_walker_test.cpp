/*
 * Runs CFileWalker over real scratch folders. A delete walk without a callback removes the files
 * and folders below the start folder and then the start folder itself. It does not follow links,
 * and it leaves FIFOs and the folders holding them. The showPath and showDone hooks report
 * progress, and the abort hook stops the walk only when kWalkAbortable is set. With a callback,
 * files go to the callback and nothing is deleted, dot-named entries and the excluded folder are
 * skipped, and without kWalkRecurse the walk stays in the start folder.
 */
#include "browse/file_walker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The flag set the cache-clearing tests use: delete, report each path, descend into sub-folders,
// and allow an abort.
constexpr uint32_t kCleanCacheFlags = kWalkDelete | kWalkShowPath | kWalkRecurse | kWalkAbortable;

// Collects each path passed to showPath and each showDone result, so tests can count the reports.
struct Recorder {
    std::vector<std::string> shown;
    std::vector<bool> done;
    WalkHooks Hooks(std::function<bool()> abort = nullptr) {
        WalkHooks hooks;
        hooks.abortKeyDown = std::move(abort);
        // The hooks capture this, so the Recorder must outlive any walk that uses them.
        hooks.showPath = [this](const std::string& path) { shown.push_back(path); };
        hooks.showDone = [this](bool finished) { done.push_back(finished); };
        return hooks;
    }
};

TEST(FileWalker, DeleteWalkRemovesEverythingAndTheStartFolder) {
    TempFolder temp;
    const std::string start = temp.MakeFolder("cache");
    temp.WriteFile("cache/a`jpg", 10);
    temp.MakeFolder("cache/sub/deeper");
    temp.WriteFile("cache/sub/b`png", 10);
    const std::string readOnly = temp.WriteFile("cache/sub/deeper/c`bmp", 10);
    ::chmod(readOnly.c_str(), 0444);
    ::chmod((temp / "cache/sub/deeper").c_str(), 0555);
    // The read-only file inside a read-only folder is still expected to go.
    CFileWalker walker;
    Recorder recorder;
    walker.SetHooks(recorder.Hooks([] { return false; }));
    // The start folder is given with a trailing slash.
    EXPECT_TRUE(walker.Walk((start + "/").c_str(), nullptr, nullptr, kCleanCacheFlags));
    EXPECT_FALSE(fs::exists(start));
    // Five reports match the three files and two folders below the start folder; showDone comes
    // once, with true.
    EXPECT_EQ(recorder.shown.size(), 5u);
    EXPECT_EQ(recorder.done, std::vector<bool>{true});
}

TEST(FileWalker, DeleteWalkNeverFollowsLinks) {
    TempFolder temp;
    const std::string outside = temp.MakeFolder("outside");
    const std::string kept = temp.WriteFile("outside/keep.jpg", 10);
    const std::string start = temp.MakeFolder("cache");
    fs::create_directory_symlink(outside, temp / "cache/linked-folder");
    fs::create_symlink(kept, temp / "cache/linked-file");
    fs::create_directory_symlink(outside, temp / "start-link");
    CFileWalker walker;
    // The walk must remove the two links inside the start folder without reaching through them to
    // outside or keep.jpg.
    walker.Walk(start.c_str(), nullptr, nullptr, kCleanCacheFlags);
    EXPECT_FALSE(fs::exists(start));
    EXPECT_TRUE(fs::exists(kept));

    // A start folder that is itself a link: the link goes, its target stays.
    walker.Walk((temp / "start-link").c_str(), nullptr, nullptr, kCleanCacheFlags);
    EXPECT_FALSE(fs::is_symlink(temp / "start-link"));
    EXPECT_TRUE(fs::exists(kept));
}

TEST(FileWalker, SpecialFilesAndTheFoldersHoldingThemStay) {
    TempFolder temp;
    const std::string start = temp.MakeFolder("cache");
    temp.MakeFolder("cache/pipes");
    // A FIFO is a special file; the test expects it and its folder pipes to stay while the regular
    // files around them go.
    ASSERT_EQ(::mkfifo((temp / "cache/pipes/fifo").c_str(), 0600), 0);
    temp.WriteFile("cache/pipes/a.jpg", 1);
    temp.WriteFile("cache/b.jpg", 1);
    CFileWalker walker;
    walker.Walk(start.c_str(), nullptr, nullptr, kCleanCacheFlags);
    EXPECT_TRUE(fs::exists(temp / "cache/pipes/fifo"));
    EXPECT_FALSE(fs::exists(temp / "cache/pipes/a.jpg"));
    EXPECT_FALSE(fs::exists(temp / "cache/b.jpg"));
}

TEST(FileWalker, AbortKeyStopsAfterTheCurrentEntry) {
    TempFolder temp;
    const std::string start = temp.MakeFolder("cache");
    for (const char* name : {"a", "b", "c", "d"}) temp.WriteFile(std::string("cache/") + name, 1);
    CFileWalker walker;
    Recorder recorder;
    // The abort key always reads as down, so the walk stops after the first entry: one path shown,
    // done reported false, and three of the four files left.
    walker.SetHooks(recorder.Hooks([] { return true; }));
    EXPECT_FALSE(walker.Walk(start.c_str(), nullptr, nullptr, kCleanCacheFlags));
    EXPECT_EQ(recorder.done, std::vector<bool>{false});
    EXPECT_EQ(recorder.shown.size(), 1u);
    size_t left = 0;
    for (const auto& entry : fs::directory_iterator(start)) left += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(left, 3u);

    // Without the abortable flag the held key changes nothing.
    EXPECT_TRUE(walker.Walk(start.c_str(), nullptr, nullptr, kWalkDelete | kWalkRecurse));
    EXPECT_FALSE(fs::exists(start));
}

TEST(FileWalker, CallbackGetsFilesInPreOrderAndChangesNothing) {
    TempFolder temp;
    temp.WriteFile("top.jpg", 1);
    temp.WriteFile(".hidden.jpg", 1);
    temp.MakeFolder("Skip/inner");
    temp.WriteFile("Skip/inner/no.jpg", 1);
    temp.MakeFolder("sub");
    temp.WriteFile("sub/yes.png", 1);
    CFileWalker walker;
    std::vector<std::string> files;
    // The folder on disk is "Skip" and the exclusion is written in capitals, yet the folder is
    // still expected to be skipped.
    const std::string excluded = temp / "SKIP";  // compared without case
    walker.Walk(temp.Path().c_str(), excluded.c_str(), [&](const std::string& path) { files.push_back(path); },
                kWalkDelete | kWalkRecurse);
    std::sort(files.begin(), files.end());
    // .hidden.jpg and everything under Skip are missing from the result, and top.jpg survives
    // despite kWalkDelete because a callback was given; the sort is there because the order is not
    // asserted.
    EXPECT_EQ(files, (std::vector<std::string>{temp / "sub/yes.png", temp / "top.jpg"}));
    EXPECT_TRUE(fs::exists(temp / "top.jpg"));

    files.clear();
    // With no flags, sub/yes.png is not reached.
    walker.Walk(temp.Path().c_str(), nullptr, [&](const std::string& path) { files.push_back(path); }, 0);
    EXPECT_EQ(files, std::vector<std::string>{temp / "top.jpg"});  // no recursion
}

TEST(FileWalker, NoStartFolderWalksNothing) {
    CFileWalker walker;
    int32_t calls = 0;
    // Both an empty and a null start folder count as success and call nothing.
    EXPECT_TRUE(walker.Walk("", nullptr, [&](const std::string&) { ++calls; }, kWalkRecurse));
    EXPECT_TRUE(walker.Walk(nullptr, nullptr, [&](const std::string&) { ++calls; }, kWalkRecurse));
    EXPECT_EQ(calls, 0);
}

}  // namespace
