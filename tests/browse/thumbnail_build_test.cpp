/*
 * Exercises BuildThumbnail against a real cache root. The fixture saves a JPEG source with a fixed
 * modification time and works out where its cache file should be. It counts decodes through
 * ThumbnailLoadCounter. The tests check that nothing is written without a root and that a current
 * cache file is reused. A stale, differently sized or undecodable cache file is rewritten, and an
 * archive member's cache file is reused without a time test. A source no reader takes gives no
 * thumbnail, and links inside the cache are never written through or read as thumbnails.
 */
#include "browse/thumbnail_build.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "browse/thumbnail_cache.h"
#include "browse/thumbnail_settings.h"
#include "codecs/jpeg_codec.h"
#include "codecs/open_image.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/thumbnail_load_counter.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// A 120 x 80 photo: red left half, blue right half.
DibPtr Photo() {
    DibPtr image(DibCreate(120, 80, 24, 0));
    DibInfo info{};
    DibGetInfo(image.get(), &info);
    const int32_t left[4] = {0, 0, 60, 80};
    const int32_t right[4] = {60, 0, 120, 80};
    DibDrawRect(image.get(), left, 0x0000FF, 1);
    DibDrawRect(image.get(), right, 0xFF0000, 1);
    return image;
}

DibInfo InfoOf(PackedDib* image) {
    DibInfo info{};
    DibGetInfo(image, &info);
    return info;
}

time_t ModifiedOf(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    // Only whole seconds are compared, matching the whole-second times the tests set.
    return status.st_mtim.tv_sec;
}

class ThumbnailBuild : public testing::Test {
protected:
    void SetUp() override {
        WorkBufferAlloc();
        // Build writes the thumbnail size into the shared settings, so they are reset before and
        // after each test.
        ResetThumbnailSettings();
        root = temp / "YEMCACHE";
        folder = temp.MakeFolder("photos");
        // The name has two dots, so the cache file name shows that each dot becomes a backquote:
        // sea.2021.jpg gives sea`2021`jpg.
        source = temp / "photos/sea.2021.jpg";
        DibPtr photo = Photo();
        ASSERT_EQ(JpegSave(source.c_str(), photo.get(), 90, 0, 0, 0, 0), 1);
        TempFolder::SetModified(source, 1600000000);
        // The cache path is the root, then a sub-folder named by CacheSubFolderName from the
        // source folder, then the escaped file name.
        cacheFile = root + "/" + CacheSubFolderName(folder) + "/sea`2021`jpg";
    }
    void TearDown() override {
        ResetThumbnailSettings();
    }
    DibPtr Build(int32_t side = 64) {
        ThumbnailSettings& settings = GetThumbnailSettings();
        settings.thumbnailWidth = settings.thumbnailHeight = side;
        ThumbnailCacheFill fill = BeginCacheFill(root, folder + "/");
        // A null member means the item is a plain file, not an archive member.
        ItemSource item{source, nullptr};
        return DibPtr(BuildThumbnail(fill, item, "sea.2021.jpg", side, side));
    }

    TempFolder temp;
    ThumbnailLoadCounter decodes;
    std::string root;
    std::string folder;
    std::string source;
    std::string cacheFile;
};

TEST_F(ThumbnailBuild, WithoutARootTheThumbnailIsMadeAndNothingIsWritten) {
    DibPtr thumbnail = Build();
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(InfoOf(thumbnail.get()).width, 64);
    EXPECT_EQ(InfoOf(thumbnail.get()).height, 64);
    EXPECT_EQ(decodes.Loads(), 1);
    // CreateCacheRoot was not called, so nothing besides the photo folder exists in the scratch
    // folder afterwards.
    EXPECT_EQ(temp.EntryCount(), 1) << "only the photo folder";
}

TEST_F(ThumbnailBuild, ACurrentCacheFileIsReusedAndAStaleOneRewritten) {
    ASSERT_TRUE(CreateCacheRoot(root));
    ASSERT_TRUE(Build());
    ASSERT_TRUE(fs::exists(cacheFile));
    EXPECT_EQ(decodes.Loads(), 1);
    struct stat sub {};
    ASSERT_EQ(::stat((root + "/" + CacheSubFolderName(folder)).c_str(), &sub), 0);
    // The cache sub-folder is expected to be created with mode 0700.
    EXPECT_EQ(sub.st_mode & 07777, 0700u);

    // The same second as the source: reused without a decode.
    TempFolder::SetModified(cacheFile, 1600000000);
    DibPtr reused = Build();
    ASSERT_TRUE(reused);
    EXPECT_EQ(decodes.Loads(), 1);
    EXPECT_EQ(InfoOf(reused.get()).width, 64);

    // Touching the source makes the cache file stale: rebuilt and rewritten.
    TempFolder::SetModified(source, 1600000100);
    ASSERT_TRUE(Build());
    EXPECT_EQ(decodes.Loads(), 2);
    // The rewritten cache file carries the time of writing, which is later than the new source
    // time.
    EXPECT_GT(ModifiedOf(cacheFile), 1600000100);
}

TEST_F(ThumbnailBuild, ACacheFileOfAnotherSizeOrUndecodableIsRewritten) {
    ASSERT_TRUE(CreateCacheRoot(root));
    ASSERT_TRUE(Build(64));
    ASSERT_EQ(decodes.Loads(), 1);
    // A request at 96 does not reuse the 64-pixel cache file; it decodes the source again and
    // replaces the file with a 96-pixel one.
    DibPtr larger = Build(96);
    ASSERT_TRUE(larger);
    EXPECT_EQ(decodes.Loads(), 2);
    DibPtr written(JpegLoad(cacheFile.c_str(), 0, nullptr));
    ASSERT_TRUE(written);
    EXPECT_EQ(InfoOf(written.get()).width, 96);

    // Text where a JPEG should be cannot be decoded, so the thumbnail is rebuilt from the source
    // and the file rewritten.
    test_files::WriteText(cacheFile, "not a jpeg at all");
    ASSERT_TRUE(Build(96));
    EXPECT_EQ(decodes.Loads(), 3);
    written.reset(JpegLoad(cacheFile.c_str(), 0, nullptr));
    ASSERT_TRUE(written);
    EXPECT_EQ(InfoOf(written.get()).height, 96);
}

TEST_F(ThumbnailBuild, AnArchiveMembersCacheFileIsReusedWithoutATimeTest) {
    ASSERT_TRUE(CreateCacheRoot(root));
    const std::string archive = temp.WriteFile("photos/pack.zip", 100);
    const std::string sub = root + "/" + CacheSubFolderName(archive);
    ASSERT_TRUE(fs::create_directory(sub));
    DibPtr small(DibCreate(64, 64, 24, 0));
    ASSERT_EQ(JpegSave((sub + "/dir`x`png").c_str(), small.get(), 80, 0, 0, 0, 0), 1);
    // The cache file's time is far older than the archive just written, yet it is still reused
    // with no decode.
    TempFolder::SetModified(sub + "/dir`x`png", 1000);

    ThumbnailItem member;
    member.name = "dir/x.png";
    member.archiveSize = 100;
    ThumbnailCacheFill fill = BeginCacheFill(root, archive);
    ASSERT_TRUE(fill.cachingOn);
    // The member name "dir/x.png" maps to dir`x`png, so the slash is escaped as well as the dot.
    DibPtr reused(BuildThumbnail(fill, ItemSource{archive, &member}, member.name, 64, 64));
    EXPECT_TRUE(reused);
    EXPECT_EQ(decodes.Loads(), 0);
}

TEST_F(ThumbnailBuild, AFileNoReaderTakesGivesNoThumbnail) {
    ASSERT_TRUE(CreateCacheRoot(root));
    const std::string broken = temp.WriteFile("photos/broken.png", 40);
    ThumbnailCacheFill fill = BeginCacheFill(root, folder);
    // Forty bytes of 'x' are not a PNG, so no thumbnail is returned and no cache file is left
    // behind.
    EXPECT_FALSE(BuildThumbnail(fill, ItemSource{broken, nullptr}, "broken.png", 64, 64));
    EXPECT_FALSE(fs::exists(root + "/" + CacheSubFolderName(folder) + "/broken`png"));
}

TEST_F(ThumbnailBuild, ASubFolderThatIsALinkIsNotWrittenThrough) {
    ASSERT_TRUE(CreateCacheRoot(root));
    const std::string elsewhere = temp.MakeFolder("elsewhere");
    // The cache sub-folder is a link to another folder; the thumbnail is still built, nothing
    // lands in the target, and the link stays.
    fs::create_directory_symlink(elsewhere, root + "/" + CacheSubFolderName(folder));
    DibPtr thumbnail = Build();
    ASSERT_TRUE(thumbnail) << "the thumbnail is still made";
    EXPECT_EQ(decodes.Loads(), 1);
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_TRUE(fs::is_symlink(root + "/" + CacheSubFolderName(folder)));
}

TEST_F(ThumbnailBuild, ACacheFileThatIsALinkIsRebuiltAsARealFile) {
    ASSERT_TRUE(CreateCacheRoot(root));
    ASSERT_TRUE(fs::create_directory(root + "/" + CacheSubFolderName(folder)));
    // Another picture of exactly the thumbnail size, newer than the source.
    const std::string other = temp / "other.jpg";
    DibPtr black(DibCreate(64, 64, 24, 0));
    ASSERT_EQ(JpegSave(other.c_str(), black.get(), 80, 0, 0, 0, 0), 1);
    const auto otherBytes = test_files::ReadBytes(other);
    // The link points at a 64 x 64 JPEG newer than the source, so its size and time would pass.
    // The test expects the source to be decoded anyway and the link replaced by a regular file,
    // with its target unchanged.
    fs::create_symlink(other, cacheFile);
    DibPtr thumbnail = Build();
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(decodes.Loads(), 1) << "the linked picture is not taken for the thumbnail";
    EXPECT_FALSE(fs::is_symlink(cacheFile));
    EXPECT_TRUE(fs::is_regular_file(cacheFile));
    EXPECT_EQ(test_files::ReadBytes(other), otherBytes) << "the link's target is left alone";
    // The regular file written by the previous build is taken without a decode.
    DibPtr reused = Build();
    EXPECT_EQ(decodes.Loads(), 1) << "the real cache file is reused";
}

}  // namespace
