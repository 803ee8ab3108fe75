/*
 * Runs LoadImageFile with the program-wide plug-in manager holding the test image and archive
 * plug-ins. This covers files the built-in readers cannot read, archive members, and the icon,
 * cursor and TIM readers. SetUp loads both plug-ins and points the application's temporary folder
 * at a scratch folder. TearDown restores the saved folder and frees the work buffer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/app_services.h"
#include "codecs/open_image.h"
#include "codecs/plugin_manager.h"
#include "imagelib/work_buffer.h"
#include "tests/codecs/plugin_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace {

using test_files::ReadBytes;

// The program's manager with the two test plug-ins, and the application's
// temporary folder pointed at a private scratch folder.
class OpenImageViaPlugins : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        plugins.Link(kBuiltImagePlugin, "image.spi");
        plugins.Link(kBuiltArchivePlugin, "archive.spi");
        GetPluginManager().SetPluginFolder(plugins.Path());
        while (GetPluginManager().LoadNextPlugin() >= 0) {
        }
        savedTemporary = GetAppServices().temporaryFolder;
        GetAppServices().temporaryFolder = temporary.Path();
    }
    void TearDown() override {
        GetAppServices().temporaryFolder = savedTemporary;
        WorkBufferFree();
    }

    static int32_t WidthOf(const DibPtr& image) {
        DibInfo info{};
        // Returns -1 when DibGetInfo fails, a value no real width can take.
        return DibGetInfo(image.get(), &info) != 0 ? info.width : -1;
    }

    TempFolder plugins;
    TempFolder files;
    TempFolder temporary;
    std::string savedTemporary;
};

TEST_F(OpenImageViaPlugins, PluginsReadWhatNoBuiltInReaderDoes) {
    const std::vector<uint8_t> picture = TestPicture(kTestPictureMagic, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // No reader for the key, and a PNG reader that fails: both end with the plug-in.
    for (const char* name : {"pic.yti", "noextension", "fake.png", "fake.jpg"}) {
        SCOPED_TRACE(name);
        DibPtr image(LoadImageFile(files.Write(name, picture).c_str(), kLoadModeOpen, nullptr));
        EXPECT_EQ(WidthOf(image), 3);
        // The flag stays 0 even for fake.jpg, whose picture came from the plug-in.
        EXPECT_EQ(GetAppServices().jpegReaderFlag, 0);
    }
    // A file no plug-in claims still gives no image.
    EXPECT_FALSE(DibPtr(LoadImageFile(files.Write("plain.txt", {'h', 'i'}).c_str(), kLoadModeOpen, nullptr)));
}

TEST_F(OpenImageViaPlugins, IconsCursorsAndTimFilesHaveTheirOwnReaders) {
    const std::string misc = std::string(YEM_TESTDATA_DIR) + "/misc/";
    EXPECT_EQ(WidthOf(DibPtr(LoadImageFile((misc + "hopper.ico").c_str(), kLoadModeOpen, nullptr))), 16);
    EXPECT_EQ(WidthOf(DibPtr(LoadImageFile((misc + "deerstalker.cur").c_str(), kLoadModeOpen, nullptr))), 32);
    // An 8-bit TIM of one unit by one row: 2 pixels.
    const std::vector<uint8_t> tim = {0x10, 0, 0, 0, 1, 0, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F,
                                      0,    0, 0, 0, 0, 0, 0, 0, 1,  0, 1, 0, 0, 0};
    EXPECT_EQ(WidthOf(DibPtr(LoadImageFile(files.Write("a.tim", tim).c_str(), kLoadModeOpen, nullptr))), 2);
}

TEST_F(OpenImageViaPlugins, ArchiveMembersOpenThroughTheArchivePlugin) {
    const std::vector<uint8_t> png = ReadBytes(std::string(YEM_TESTDATA_DIR) + "/pngsuite/basn0g01.png");
    ASSERT_FALSE(png.empty());
    const std::vector<uint8_t> picture = TestPicture(kTestPictureMagic, 5, 1, std::vector<uint8_t>(15, 1));
    const std::string archive = files.Write(
        "set.yta", TestArchive({{"sub/", {}, 0},
                                {"sub/pic.png", png, static_cast<uint32_t>(png.size())},
                                {"other.yti", picture, static_cast<uint32_t>(picture.size())}}));
    void* list = GetPluginManager().GetArchiveList(archive.c_str());
    ASSERT_NE(list, nullptr);
    const std::vector<SpiArchiveRecord> records = ReadArchiveList(list);
    std::free(list);
    ASSERT_EQ(records.size(), 3u);
    // Builds the entry LoadImageFile takes from a listing record: the member's position and size
    // in the archive, and its path joined to its file name.
    auto item = [&](size_t i) {
        ThumbnailItem member;
        member.archivePosition = records[i].position;
        member.archiveSize = records[i].size;
        member.name = std::string(records[i].path) + records[i].fileName;
        return member;
    };
    const ThumbnailItem folder = item(0);
    const ThumbnailItem pngMember = item(1);
    const ThumbnailItem pictureMember = item(2);
    // The folder entry carries no data and gives no image.
    EXPECT_FALSE(DibPtr(LoadImageFile(archive.c_str(), kLoadModeOpen, &folder)));
    EXPECT_EQ(WidthOf(DibPtr(LoadImageFile(archive.c_str(), kLoadModeOpen, &pngMember))), 32);
    // scratchText is checked right after the PNG member loads.
    EXPECT_EQ(GetAppServices().scratchText, "PNG");
    // The .yti member needs the image plug-in, and in thumbnail mode it still comes back at its
    // full width of 5.
    EXPECT_EQ(WidthOf(DibPtr(LoadImageFile(archive.c_str(), kLoadModeThumbnail, &pictureMember))), 5);
    // None of the three loads leaves a file behind in the temporary folder.
    EXPECT_EQ(temporary.EntryCount(), 0);
}

}  // namespace
