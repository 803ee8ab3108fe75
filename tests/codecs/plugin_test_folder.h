/*
 * Gives the plug-in bridge tests a self-removing scratch folder and builders for fixture files in
 * the two test formats. ScratchFolder makes a unique folder when constructed and deletes it, with
 * everything in it, when destroyed, so fixtures written through Write or Link vanish with the
 * object. TestPicture and TestArchive return the bytes of a picture or an archive laid out as
 * test_plugin_format.h describes, ready to hand to Write. The three constants name the built
 * plug-in files the tests load.
 */
#pragma once
// Scratch folders and fixture files of the plug-in bridge tests.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/codecs/plugins/test_plugin_format.h"

const std::string kBuiltPluginFolder = YEM_TEST_PLUGIN_DIR;
const std::string kBuiltImagePlugin = kBuiltPluginFolder + "/test_image_plugin.spi";
const std::string kBuiltArchivePlugin = kBuiltPluginFolder + "/test_archive_plugin.spi";

// A new empty folder under the test temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = ::testing::TempDir() + "yem_plugins_XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so the pattern string itself becomes the path. On
        // failure path_ stays empty and File then yields names rooted at "/".
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal, including one of an empty path_, from
        // throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const std::string path = File(name);
        // A file that cannot be opened fails the current test, but the path is still returned, so
        // the caller goes on with a missing file.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file != nullptr) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return path;
    }
    void Link(const std::string& target, const std::string& name) const {
        std::filesystem::create_symlink(target, File(name));
    }
    // Entries of the folder, for checking that nothing was left behind.
    size_t EntryCount() const {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path_)) ++count;
        return count;
    }

private:
    std::string path_;
};

inline void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    // Lowest byte first: 0x01020304 appends 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A picture of the test image format: pixels are red, green, blue, top row first.
inline std::vector<uint8_t> TestPicture(const char* magic, uint8_t width, uint8_t height,
                                        const std::vector<uint8_t>& rgb) {
    // Exactly four magic bytes are taken, so the constant's terminator is not written. The rgb
    // bytes are appended as given, without checking their count against width x height.
    std::vector<uint8_t> out(magic, magic + 4);
    out.push_back(width);
    out.push_back(height);
    out.insert(out.end(), rgb.begin(), rgb.end());
    return out;
}

struct TestMember {
    std::string name;
    std::vector<uint8_t> bytes;
    uint32_t listedSize;  // what the listing says; the stored length is bytes.size()
};

inline std::vector<uint8_t> TestArchive(const std::vector<TestMember>& members) {
    std::vector<uint8_t> out(kTestArchiveMagic, kTestArchiveMagic + 4);
    // The count field is one byte, so only the low 8 bits of the member count are written.
    out.push_back(static_cast<uint8_t>(members.size()));
    // Member data starts after the header and the whole table: for two members that is 5 + 40 * 2
    // = 85.
    uint32_t position = kTestArchiveHeaderBytes + kTestArchiveEntryBytes * static_cast<uint32_t>(members.size());
    for (const TestMember& member : members) {
        std::vector<uint8_t> name(kTestArchiveNameBytes, 0);
        // The name goes into a zeroed 32-byte field and must be at most 32 bytes; a 32-byte name
        // keeps no terminator.
        std::copy(member.name.begin(), member.name.end(), name.begin());
        out.insert(out.end(), name.begin(), name.end());
        PutLe32(out, member.listedSize);
        PutLe32(out, position);
        // Each member takes its 4-byte stored length plus its bytes, so after a 3-byte first
        // member the second sits at 85 + 7 = 92.
        position += 4 + static_cast<uint32_t>(member.bytes.size());
    }
    // The data is written in table order, so it lands at the positions computed in the first pass.
    for (const TestMember& member : members) {
        PutLe32(out, static_cast<uint32_t>(member.bytes.size()));
        out.insert(out.end(), member.bytes.begin(), member.bytes.end());
    }
    return out;
}
