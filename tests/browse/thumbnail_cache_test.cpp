/*
 * Checks the thumbnail cache's path rules and how it handles its folders, using a real temporary
 * tree. The name cases fix how a folder path or a file name is flattened into a single cache name.
 * The root cases fix where the cache root goes for each mix of cache folder, home folder and start
 * folder. The other tests first make a root with CreateCacheRoot and then call IsCachingOn or
 * EmptyCacheRoot on it. Emptying must stay inside the root even when links point out of it, and it
 * answers kNotEmptied when anything is left.
 */
#include "browse/thumbnail_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A leading separator also becomes a grave accent, and a trailing one is dropped, so
// "/home/u/photos/" and "/home/u/photos" give the same name and "/" alone gives one accent. Dots
// in folder paths are kept, as in "`a`b.zip".
TEST(ThumbnailCache, NamesTurnSeparatorsAndDotsIntoGraveAccents) {
    const struct {
        const char* path;
        const char* name;
    } folders[] = {
        {"/home/u/photos", "`home`u`photos"},
        {"/home/u/photos/", "`home`u`photos"},
        {"/", "`"},
        {"/a/b.zip", "`a`b.zip"},
    };
    for (const auto& folder : folders) EXPECT_EQ(CacheSubFolderName(folder.path), folder.name) << folder.path;

    // File names turn dots and both kinds of separator into accents. In "dir\\..\\x.png" the two
    // backslashes and the two dots become four accents in a row.
    const struct {
        const char* item;
        bool member;
        const char* name;
    } files[] = {
        {"photo.2021.jpg", false, "photo`2021`jpg"},
        {"dir/x.png", true, "dir`x`png"},
        {"dir\\..\\x.png", true, "dir````x`png"},
        {"plain", false, "plain"},
    };
    for (const auto& file : files) EXPECT_EQ(CacheFileName(file.item, file.member), file.name) << file.item;
}

TEST(ThumbnailCache, RootLivesInTheUsersCacheFolder) {
    // The root is <cache folder>/yemkaro/YEMCACHE, and a trailing separator on the cache folder is
    // not doubled.
    EXPECT_EQ(ThumbnailCacheRootFor("/x/cache", "/home/u", "/start"), "/x/cache/yemkaro/YEMCACHE");
    EXPECT_EQ(ThumbnailCacheRootFor("/x/cache/", "/home/u", "/start"), "/x/cache/yemkaro/YEMCACHE");
    // A relative XDG_CACHE_HOME is ignored.
    EXPECT_EQ(ThumbnailCacheRootFor("relative", "/home/u", "/start"), "/home/u/.cache/yemkaro/YEMCACHE");
    // With no usable cache folder the home's .cache is used. With neither a cache folder nor a
    // home (null or empty), the root goes straight into the start folder, and a start of "/" gives
    // "/YEMCACHE" with no doubled separator.
    EXPECT_EQ(ThumbnailCacheRootFor(nullptr, "/home/u", "/start"), "/home/u/.cache/yemkaro/YEMCACHE");
    EXPECT_EQ(ThumbnailCacheRootFor("", "", "/start"), "/start/YEMCACHE");
    EXPECT_EQ(ThumbnailCacheRootFor(nullptr, nullptr, "/"), "/YEMCACHE");
}

TEST(ThumbnailCache, CachingIsOffForTheRootAndWhatLiesInIt) {
    TempFolder temp;
    const std::string root = temp / "YEMCACHE";
    temp.MakeFolder("photos");
    // Before the root exists, caching is off even for a real folder.
    EXPECT_FALSE(IsCachingOn(root, temp / "photos")) << "no root, no caching";

    ASSERT_TRUE(CreateCacheRoot(root));
    // A sub-folder inside the root, a link into it, a path through "..", and two names that only
    // look like the root (a suffix, a different case) show that the check goes by the resolved
    // folder and not by the spelling. A path that does not exist is off too.
    temp.MakeFolder("YEMCACHE/`sub");
    temp.MakeFolder("YEMCACHE2");
    temp.MakeFolder("yemcache");
    temp.Link(root + "/`sub", "into-cache");
    const struct {
        std::string path;
        bool on;
    } cases[] = {
        {temp / "photos", true},
        {temp / "photos/", true},
        {root, false},
        {root + "/", false},
        {root + "/`sub", false},
        {temp / "into-cache", false},
        {temp / "photos/../YEMCACHE", false},
        {temp / "YEMCACHE2", true},
        {temp / "yemcache", true},
        {temp / "missing", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsCachingOn(root, c.path), c.on) << c.path;
}

TEST(ThumbnailCache, CreateMakesParentsAndAPrivateRoot) {
    TempFolder temp;
    // The root lies three levels below temp, so CreateCacheRoot has to make cache and
    // cache/yemkaro first.
    const std::string root = temp / "cache/yemkaro/YEMCACHE";
    EXPECT_FALSE(CacheFolderExists(root));
    ASSERT_TRUE(CreateCacheRoot(root));
    EXPECT_TRUE(CacheFolderExists(root));
    for (const std::string& folder : {root, temp / "cache/yemkaro", temp / "cache"}) {
        struct stat status {};
        ASSERT_EQ(::stat(folder.c_str(), &status), 0);
        // Each folder it made, not only the root, gets mode 0700 exactly. Masking with 07777 also
        // shows that no setuid, setgid or sticky bit is set.
        EXPECT_EQ(status.st_mode & 07777, 0700u) << folder;
    }
    EXPECT_TRUE(CreateCacheRoot(root)) << "an existing root is fine";
    temp.WriteFile("file", 1);
    // A parent that is a regular file makes creation fail.
    EXPECT_FALSE(CreateCacheRoot(temp / "file/YEMCACHE"));
}

TEST(ThumbnailCache, EmptyingRemovesLinksButNothingOutside) {
    TempFolder temp;
    const std::string root = temp / "YEMCACHE";
    ASSERT_TRUE(CreateCacheRoot(root));
    temp.MakeFolder("outside");
    temp.WriteFile("outside/keep.jpg", 5);
    temp.MakeFolder("YEMCACHE/`a`b");
    temp.WriteFile("YEMCACHE/`a`b/x`jpg", 5);
    // This link inside the root points out of it. Emptying removes the link itself, so keep.jpg
    // survives, and the root stays a real, empty directory.
    temp.Link(temp / "outside", "YEMCACHE/link");
    ASSERT_EQ(EmptyCacheRoot(root, {}), CacheEmptying::kEmptied);
    EXPECT_TRUE(fs::exists(temp / "outside/keep.jpg"));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(root)));
    EXPECT_TRUE(fs::is_empty(root));
}

TEST(ThumbnailCache, EmptyingARootThatIsALinkLeavesARealEmptyFolder) {
    TempFolder temp;
    temp.MakeFolder("elsewhere");
    temp.WriteFile("elsewhere/keep.jpg", 5);
    const std::string root = temp / "YEMCACHE";
    // Here the root itself is a link to another folder. Emptying leaves that folder's content
    // alone and puts a real empty directory at the root path in place of the link.
    temp.Link(temp / "elsewhere", "YEMCACHE");
    ASSERT_EQ(EmptyCacheRoot(root, {}), CacheEmptying::kEmptied);
    EXPECT_TRUE(fs::exists(temp / "elsewhere/keep.jpg"));
    EXPECT_FALSE(fs::is_symlink(root));
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_TRUE(fs::is_empty(root));
}

// What the walk leaves in place (a special file, a hidden name) keeps the
// root from being emptied, whoever runs it: the answer says so.
TEST(ThumbnailCache, EmptyingThatLeavesSomethingSaysSo) {
    TempFolder temp;
    const std::string root = temp / "YEMCACHE";
    const struct {
        const char* left;
        bool pipe;
    } cases[] = {{"YEMCACHE/`photos/fifo", true}, {"YEMCACHE/`photos/.a`jpg.new", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        ASSERT_TRUE(CreateCacheRoot(root));
        temp.MakeFolder("YEMCACHE/`photos");
        temp.WriteFile("YEMCACHE/`photos/a`jpg", 5);
        if (c.pipe) {
            ASSERT_EQ(::mkfifo((temp / c.left).c_str(), 0600), 0);
        } else {
            temp.WriteFile(c.left, 5);
        }
        EXPECT_EQ(EmptyCacheRoot(root, {}), CacheEmptying::kNotEmptied);
        // That item survives while the ordinary thumbnail beside it is gone, so the walk keeps
        // going past what it skips.
        EXPECT_TRUE(fs::exists(fs::symlink_status(temp / c.left)));
        EXPECT_FALSE(fs::exists(temp / "YEMCACHE/`photos/a`jpg"));
        // Clearing the root here lets the next case start by creating it again.
        fs::remove_all(root);
    }
}

}  // namespace
