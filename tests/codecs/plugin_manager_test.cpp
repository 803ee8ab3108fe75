/*
 * Exercises CPluginManager against a folder of linked test plug-ins. LoadNextPlugin stores one
 * plug-in per call in a table capped at kPluginTableSize, and the queries that take a table index
 * return empty or false outside that table. Loaded plug-ins then supply info texts, decode
 * pictures for LoadViaPlugin and list archives for GetArchiveList, which also sets what
 * RememberedExtractor reports. Unloading, by UnloadAll or by destroying the manager, clears both
 * the table and that remembered extractor.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "codecs/plugin_manager.h"
#include "tests/codecs/plugin_fixtures.h"
#include "tests/support/temp_folder.h"

namespace {

// A folder as a user might have it: a plug-in under an upper-case name, a
// file that only looks like one, and files that are no plug-ins at all.
class PluginFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        // The tests expect E_UPPER.SPI at index 0 ahead of b_image.spi, and d_image.spi.txt is
        // never among the three plug-ins loaded.
        folder.Link(kBuiltImagePlugin, "E_UPPER.SPI");
        folder.Write("a_not_a_library.spi", {'n', 'o', 'p', 'e'});
        folder.Link(kBuiltImagePlugin, "b_image.spi");
        folder.Link(kBuiltArchivePlugin, "c_archive.spi");
        folder.Link(kBuiltImagePlugin, "d_image.spi.txt");
        manager.SetPluginFolder(folder.Path());
    }

    void LoadAll() {
        while (manager.LoadNextPlugin() >= 0) {
        }
    }

    TempFolder folder;
    CPluginManager manager;
};

// Each call returns the index the new plug-in received and skips the .spi file that is not a
// library. Once the folder is exhausted it keeps returning -1, and PluginPath past the end gives
// an empty string.
TEST_F(PluginFolder, LoadsOnePluginPerCallSkippingFilesThatAreNotPlugins) {
    EXPECT_EQ(manager.LoadNextPlugin(), 0);
    EXPECT_EQ(manager.PluginPath(0), folder / "E_UPPER.SPI");
    EXPECT_EQ(manager.LoadNextPlugin(), 1);  // past a_not_a_library.spi
    EXPECT_EQ(manager.PluginPath(1), folder / "b_image.spi");
    EXPECT_EQ(manager.LoadNextPlugin(), 2);
    EXPECT_EQ(manager.LoadNextPlugin(), -1);
    EXPECT_EQ(manager.LoadNextPlugin(), -1);
    EXPECT_EQ(manager.PluginCount(), 3);
    EXPECT_EQ(manager.PluginPath(3), "");
}

TEST_F(PluginFolder, InformationTextsAreUtf8AndListsAreJoinedOnce) {
    LoadAll();
    struct Case {
        int32_t index;
        int32_t number;
        const char* text;
    };
    // Number 0 gives the kind string, 1 comes back in UTF-8, and 2 and 3 give the extension pairs
    // joined by a semicolon. Numbers a plug-in does not answer, and indexes outside the table,
    // give an empty string.
    const Case cases[] = {
        {0, 0, "00IN"},
        {0, 1, "テスト画像"},
        {0, 2, "*.yti;*.yt2"},
        {0, 3, "Yemkaro test picture;Yemkaro test picture 2"},
        {2, 0, "00AM"},
        {2, 2, "*.yta"},
        {2, 4, ""},
        {2, -1, ""},
        {3, 0, ""},
        {-1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.number));
        EXPECT_EQ(manager.GetPluginInfoText(c.index, c.number), c.text);
    }
}

TEST(PluginManager, StoresAtMost256Plugins) {
    TempFolder folder;
    // 300 links, all with four-digit numbers, are more than the table holds; both the count of
    // successful calls and PluginCount stop at kPluginTableSize.
    for (int i = 0; i < 300; ++i) folder.Link(kBuiltImagePlugin, "p" + std::to_string(1000 + i) + ".spi");
    CPluginManager manager;
    manager.SetPluginFolder(folder.Path());
    int32_t loaded = 0;
    while (manager.LoadNextPlugin() >= 0) ++loaded;
    EXPECT_EQ(loaded, kPluginTableSize);
    EXPECT_EQ(manager.PluginCount(), kPluginTableSize);
}

TEST(PluginManager, AMissingFolderLoadsNothing) {
    CPluginManager manager;
    // A folder that does not exist is not stored, so PluginFolder stays empty and nothing loads.
    manager.SetPluginFolder("no/such/folder/anywhere");
    EXPECT_EQ(manager.PluginFolder(), "");
    EXPECT_EQ(manager.LoadNextPlugin(), -1);
}

TEST(PluginManager, DefaultFolderIsTheExecutablesAbsoluteFolder) {
    CPluginManager manager;
    ASSERT_FALSE(manager.PluginFolder().empty());
    EXPECT_EQ(manager.PluginFolder()[0], '/');
}

TEST_F(PluginFolder, ImagePluginReadsAFileNoBuiltInReaderKnows) {
    LoadAll();
    // Two pixels, red then blue; the 24-bit result stores each pixel blue first, which puts 255 in
    // bytes 2 and 3.
    const std::string path = folder.Write("two.yti", TestPicture(kTestPictureMagic, 2, 1, {255, 0, 0, 0, 0, 255}));
    DibPtr image(manager.LoadViaPlugin(path.c_str()));
    ASSERT_TRUE(image);
    DibInfo info{};
    ASSERT_NE(DibGetInfo(image.get(), &info), 0);
    EXPECT_EQ(info.width, 2);
    EXPECT_EQ(info.height, 1);
    EXPECT_EQ(info.bitCount, 24);
    EXPECT_EQ(info.bits[2], 255);  // red of the first pixel
    EXPECT_EQ(info.bits[3], 255);  // blue of the second
}

TEST_F(PluginFolder, HeaderBehind128BytesIsAcceptedAtTheSecondOffset) {
    LoadAll();
    // kPluginSecondOffset filler bytes push the picture header to the second place the manager
    // looks. bits[0] is then the blue of the only pixel, the 3 of {1, 2, 3}.
    std::vector<uint8_t> bytes(kPluginSecondOffset, 'x');
    const std::vector<uint8_t> picture = TestPicture(kTestPictureMagic, 1, 1, {1, 2, 3});
    bytes.insert(bytes.end(), picture.begin(), picture.end());
    DibPtr image(manager.LoadViaPlugin(folder.Write("late.yti", bytes).c_str()));
    ASSERT_TRUE(image);
    DibInfo info{};
    ASSERT_NE(DibGetInfo(image.get(), &info), 0);
    EXPECT_EQ(info.bits[0], 3);
}

TEST_F(PluginFolder, PictureBlocksSmallerThanTheirHeaderAreRefused) {
    LoadAll();
    // The short-picture magic makes the test plug-in return blocks too small for a 3 by 3 header,
    // and no image results.
    const std::string path = folder.Write("short.yti", TestPicture(kTestShortPictureMagic, 3, 3, std::vector<uint8_t>(27)));
    EXPECT_FALSE(DibPtr(manager.LoadViaPlugin(path.c_str())));
}

TEST_F(PluginFolder, UnknownOrMissingFilesGiveNoImage) {
    LoadAll();
    EXPECT_FALSE(DibPtr(manager.LoadViaPlugin(folder.Write("plain.txt", {'h', 'i'}).c_str())));
    EXPECT_FALSE(DibPtr(manager.LoadViaPlugin((folder / "missing.yti").c_str())));
    // An archive is not a picture: the archive plug-in is not asked for one.
    EXPECT_FALSE(DibPtr(manager.LoadViaPlugin(folder.Write("a.yta", TestArchive({})).c_str())));
}

// A linked-in plug-in that accepts every file and never decodes one.
int32_t AcceptAllInfo(int32_t number, char* buffer, int32_t size) { return number == 0 ? 4 : 0; }
// Claims every file, whatever its name or content.
int32_t AcceptAll(const char*, const void*) { return 1; }
// Allocates an info block, leaves bits unwritten and returns the nonzero code 2, so the call fails
// while still handing a block back.
int32_t FailPicture(const char*, int32_t, uint32_t, void** info, void** bits, SpiProgressFn, intptr_t) {
    *info = std::malloc(8);  // handed over even though the call fails
    return 2;
}

// Added before LoadAll, the linked-in plug-in takes index 0 and is asked first. Its failure ends
// the load with no image, even though the image plug-in after it could read the file.
TEST_F(PluginFolder, TheFirstAcceptingPluginDecidesEvenWhenItFails) {
    manager.AddPlugin({AcceptAllInfo, AcceptAll, FailPicture, nullptr, nullptr}, "linked-in");
    LoadAll();
    const std::string path = folder.Write("two.yti", TestPicture(kTestPictureMagic, 1, 1, {1, 2, 3}));
    EXPECT_FALSE(DibPtr(manager.LoadViaPlugin(path.c_str())));
}

TEST(PluginManager, AddPluginNeedsGetPluginInfo) {
    CPluginManager manager;
    // Without a GetPluginInfo function AddPlugin returns -1; with one it returns the new index, 0
    // in an empty table.
    EXPECT_EQ(manager.AddPlugin({nullptr, AcceptAll, FailPicture, nullptr, nullptr}, "x"), -1);
    EXPECT_EQ(manager.AddPlugin({AcceptAllInfo, AcceptAll, FailPicture, nullptr, nullptr}, "x"), 0);
}

TEST_F(PluginFolder, ArchiveListingGivesTheMembersAndRemembersTheExtractor) {
    LoadAll();
    const std::string archive = folder.Write(
        "set.yta", TestArchive({{"sub/", {}, 0}, {"pic.yti", {1, 2, 3}, 3}, {"notes.txt", {9}, 1}}));
    // Three members: a folder entry, a 3-byte picture and a 1-byte text. The listing comes back as
    // one block that the caller frees.
    void* list = manager.GetArchiveList(archive.c_str());
    ASSERT_NE(list, nullptr);
    const std::vector<SpiArchiveRecord> records = ReadArchiveList(list);
    std::free(list);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_STREQ(records[1].fileName, "pic.yti");
    EXPECT_EQ(records[1].size, 3u);
    EXPECT_EQ(records[2].timeStamp, 3 * 86400);
    EXPECT_NE(RememberedExtractor(), nullptr);

    // A failed listing clears the remembered extractor, so RememberedExtractor never keeps a value
    // from an earlier archive.
    EXPECT_EQ(manager.GetArchiveList(folder.Write("plain.txt", {'x'}).c_str()), nullptr);
    EXPECT_EQ(RememberedExtractor(), nullptr);
}

TEST_F(PluginFolder, UnloadingForgetsTheRememberedExtractor) {
    {
        // Destroying this second manager at the end of its scope must leave no extractor
        // remembered.
        CPluginManager other;
        other.SetPluginFolder(folder.Path());
        while (other.LoadNextPlugin() >= 0) {
        }
        void* list = other.GetArchiveList(folder.Write("one.yta", TestArchive({{"a.png", {1}, 1}})).c_str());
        ASSERT_NE(list, nullptr);
        std::free(list);
        EXPECT_NE(RememberedExtractor(), nullptr);
    }
    EXPECT_EQ(RememberedExtractor(), nullptr);
}

TEST_F(PluginFolder, KindsFollowTheExportedEntryPoints) {
    LoadAll();
    // Both are added after the three loaded plug-ins, so they take indexes 3 and 4.
    const int32_t linked = manager.AddPlugin({AcceptAllInfo, AcceptAll, FailPicture, nullptr, nullptr}, "linked");
    const int32_t noProbe = manager.AddPlugin({AcceptAllInfo, nullptr, FailPicture, nullptr, nullptr}, "no probe");
    struct Case {
        int32_t index;
        bool images;
        bool archives;
    };
    const Case cases[] = {
        {0, true, false},         // E_UPPER.SPI
        {1, true, false},         // b_image.spi
        {2, false, true},         // c_archive.spi
        {linked, true, false},
        {noProbe, false, false},  // nothing can be identified without IsSupported
        {-1, false, false},
        {noProbe + 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(manager.ReadsImages(c.index), c.images);
        EXPECT_EQ(manager.ListsArchives(c.index), c.archives);
    }
}

TEST_F(PluginFolder, UnloadAllEmptiesTheTableAndTheNextSearchStartsOver) {
    LoadAll();
    void* list = manager.GetArchiveList(folder.Write("one.yta", TestArchive({{"a.png", {1}, 1}})).c_str());
    ASSERT_NE(list, nullptr);
    std::free(list);
    ASSERT_NE(RememberedExtractor(), nullptr);

    // After UnloadAll every query sees an empty table, and LoadNextPlugin scans the folder again
    // from its first plug-in at index 0.
    manager.UnloadAll();
    EXPECT_EQ(manager.PluginCount(), 0);
    EXPECT_EQ(RememberedExtractor(), nullptr);
    EXPECT_EQ(manager.GetPluginInfoText(0, 0), "");
    EXPECT_FALSE(manager.ReadsImages(0));
    EXPECT_EQ(manager.LoadNextPlugin(), 0);
    EXPECT_EQ(manager.PluginPath(0), folder / "E_UPPER.SPI");
}

TEST(ArchiveList, StopsAtTheBlocksEndWithoutAnEndRecord) {
    // Two full records and no end record: the walk must stop at the block's end.
    auto* records = static_cast<SpiArchiveRecord*>(std::malloc(2 * sizeof(SpiArchiveRecord)));
    ASSERT_NE(records, nullptr);
    std::memset(records, 'a', 2 * sizeof(SpiArchiveRecord));
    // Each file name comes back ending in a zero byte even though the block held none; a null list
    // gives an empty vector.
    const std::vector<SpiArchiveRecord> read = ReadArchiveList(records);
    std::free(records);
    EXPECT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].fileName[sizeof read[0].fileName - 1], '\0');
    EXPECT_TRUE(ReadArchiveList(nullptr).empty());
}

}  // namespace
