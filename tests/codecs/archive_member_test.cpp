/*
 * Tests how archive members are named, extracted and handed to an image reader through the plug-in
 * manager. The fixture loads every plug-in from a scratch folder and writes a five-entry test
 * archive. It then turns the plug-in's listing into records, and Item builds a ThumbnailItem from
 * one of them. ReadArchiveMember must copy a member into a private file under the temporary
 * folder, pass that path to the reader callback and delete the file afterwards.
 * ExtractArchiveMember writes a member to a given path.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "codecs/archive_member.h"
#include "codecs/plugin_manager.h"
#include "tests/codecs/plugin_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace {

using test_files::ReadBytes;

// The cases show that only the last path component can give an extension, and that both '/' and
// '\\' count as separators: "dir.x/name" gives "" because its dot lies before the separator. A
// trailing separator of either kind marks a folder entry, and the empty name is neither.
TEST(ArchiveMemberNames, ExtensionAndFolderEntries) {
    struct Case {
        const char* name;
        const char* extension;
        bool folder;
    };
    const Case cases[] = {
        {"sub/pic.png", "png", false}, {"a.jpeg", "jpeg", false}, {"dir.x\\name", "", false},
        {"dir.x/name", "", false},     {"noext", "", false},      {"sub/", "", true},
        {"sub\\", "", true},           {"a.x/../../f", "", false}, {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArchiveMemberExtension(c.name), c.extension);
        EXPECT_EQ(IsArchiveFolderEntry(c.name), c.folder);
    }
}

// Plug-ins loaded from a scratch folder, an archive listed with them, and a
// private temporary folder for the member files.
class ArchiveMember : public ::testing::Test {
protected:
    // Loading repeats until LoadNextPlugin returns a negative value, so every plug-in in the
    // folder is loaded before the archive is listed.
    void SetUp() override {
        plugins.Link(kBuiltArchivePlugin, "archive.spi");
        manager.SetPluginFolder(plugins.Path());
        while (manager.LoadNextPlugin() >= 0) {
        }
        // Each entry gives a name, the bytes stored and the size the listing reports. Records 0 to
        // 4 follow this order, which the tests rely on when they pick members by index.
        archive = plugins.Write(
            "set.yta", TestArchive({{"sub/", {}, 0},
                                    {"sub/pic.png", {'P', 'N', 'G', '!'}, 4},
                                    {"cut.bin", {1, 2}, 50},         // listed larger than stored
                                    {"a.x/../../f", {7}, 1},
                                    {"evil.p/n\\g.P N-G", {8}, 1}}));
        // The listing block is released with std::free straight after ReadArchiveList parses it,
        // and only the records are used from then on.
        void* list = manager.GetArchiveList(archive.c_str());
        ASSERT_NE(list, nullptr);
        records = ReadArchiveList(list);
        std::free(list);
        ASSERT_EQ(records.size(), 5u);
    }

    // The member name joins the record's path and file name. This is the form the extension and
    // folder rules are applied to.
    ThumbnailItem Item(size_t index) const {
        ThumbnailItem item;
        item.archivePosition = records[index].position;
        item.archiveSize = records[index].size;
        item.name = std::string(records[index].path) + records[index].fileName;
        return item;
    }

    TempFolder plugins;
    TempFolder temporary;
    CPluginManager manager;
    std::string archive;
    std::vector<SpiArchiveRecord> records;
};

// The reader has to do its checks inside the callback, because the member file no longer exists
// once ReadArchiveMember returns. The DIB the callback returns is passed back to the caller.
TEST_F(ArchiveMember, ReadsTheMemberFromAPrivateFileAndRemovesIt) {
    std::string seenPath;
    std::vector<uint8_t> seenBytes;
    struct stat seenMode {};
    DibPtr image(ReadArchiveMember(archive.c_str(), Item(1), temporary.Path(), [&](const char* path) {
        seenPath = path;
        seenBytes = ReadBytes(path);
        stat(path, &seenMode);
        return CPluginManager::AllocDib24(1, 1);
    }));
    EXPECT_TRUE(image);
    EXPECT_EQ(seenBytes, (std::vector<uint8_t>{'P', 'N', 'G', '!'}));
    EXPECT_EQ(std::filesystem::path(seenPath).parent_path(), std::filesystem::path(temporary.Path()));
    const std::string fileName = std::filesystem::path(seenPath).filename();
    EXPECT_EQ(fileName.rfind(kArchiveTempPrefix, 0), 0u);
    EXPECT_EQ(fileName.substr(fileName.size() - 4), ".PNG");
    // Only the permission bits are compared: the private file must be readable and writable by its
    // owner alone.
    EXPECT_EQ(seenMode.st_mode & 0777, 0600u);
    EXPECT_EQ(temporary.EntryCount(), 0);
}

// Record 3 contains "../" parts and record 4 contains separators and odd characters. The file must
// still land directly in the temporary folder. For record 4 only ".PNG" may survive as the suffix,
// so the space and dash are dropped and the letters upper-cased.
TEST_F(ArchiveMember, MemberNamesCannotMoveTheTemporaryFile) {
    const struct {
        size_t index;
        const char* suffix;
    } cases[] = {{3, ""}, {4, ".PNG"}};
    for (const auto& c : cases) {
        std::string seenPath;
        DibPtr image(ReadArchiveMember(archive.c_str(), Item(c.index), temporary.Path(), [&](const char* path) {
            seenPath = path;
            // A reader that fails still leaves nothing behind: the file is removed either way.
            return nullptr;
        }));
        EXPECT_FALSE(image);
        EXPECT_EQ(std::filesystem::path(seenPath).parent_path(), std::filesystem::path(temporary.Path()));
        const std::string name = std::filesystem::path(seenPath).filename();
        // The expected suffix starts six characters after the prefix, so the test assumes a
        // six-character unique part between them.
        EXPECT_EQ(name.substr(std::strlen(kArchiveTempPrefix) + 6), c.suffix);
        EXPECT_EQ(temporary.EntryCount(), 0);
    }
}

// The four calls cover a folder entry ("sub/"), a position far past the archive, a temporary
// folder that doesn't exist and an empty folder path. Each must return null without calling the
// reader and without creating files.
TEST_F(ArchiveMember, FolderEntriesAndFailedExtractionsNeverReachTheReader) {
    bool called = false;
    auto reader = [&](const char*) {
        called = true;
        return CPluginManager::AllocDib24(1, 1);
    };
    EXPECT_FALSE(DibPtr(ReadArchiveMember(archive.c_str(), Item(0), temporary.Path(), reader)));
    ThumbnailItem badPosition = Item(1);
    badPosition.archivePosition = 100000;
    EXPECT_FALSE(DibPtr(ReadArchiveMember(archive.c_str(), badPosition, temporary.Path(), reader)));
    EXPECT_FALSE(DibPtr(ReadArchiveMember(archive.c_str(), Item(1), temporary / "missing", reader)));
    EXPECT_FALSE(DibPtr(ReadArchiveMember(archive.c_str(), Item(1), "", reader)));
    EXPECT_FALSE(called);
    EXPECT_EQ(temporary.EntryCount(), 0);
}

// Record 2 is listed as 50 bytes but holds 2. Extraction still succeeds and writes only those 2
// bytes.
TEST_F(ArchiveMember, ExtractionWritesNoMoreThanThePluginGave) {
    const std::string target = temporary / "cut.bin";
    EXPECT_TRUE(ExtractArchiveMember(archive.c_str(), records[2].position, records[2].size, target.c_str()));
    EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{1, 2}));
    // A listed size below the stored length cuts the member.
    EXPECT_TRUE(ExtractArchiveMember(archive.c_str(), records[1].position, 2, target.c_str()));
    EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{'P', 'N'}));
}

// A destination with mode 0400 is still replaced with the member's bytes, but a directory as the
// destination makes the call fail.
TEST_F(ArchiveMember, ReadOnlyDestinationIsOverwrittenAndAFolderRefused) {
    const std::string target = temporary.Write("ro.png", {0, 0, 0, 0, 0, 0});
    ASSERT_EQ(chmod(target.c_str(), 0400), 0);
    EXPECT_TRUE(ExtractArchiveMember(archive.c_str(), records[1].position, records[1].size, target.c_str()));
    EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{'P', 'N', 'G', '!'}));
    std::filesystem::create_directory(temporary / "dir");
    EXPECT_FALSE(ExtractArchiveMember(archive.c_str(), records[1].position, records[1].size,
                                      (temporary / "dir").c_str()));
}

TEST_F(ArchiveMember, NothingIsExtractedWithoutAListing) {
    // A one-byte text file placed in the plug-in folder gets no listing from any loaded plug-in.
    EXPECT_EQ(manager.GetArchiveList(plugins.Write("plain.txt", {'x'}).c_str()), nullptr);
    EXPECT_FALSE(ExtractArchiveMember(archive.c_str(), records[1].position, records[1].size,
                                      (temporary / "x").c_str()));
}

}  // namespace
