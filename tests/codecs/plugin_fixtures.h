#pragma once
// The built test plug-ins and the fixture files of the plug-in bridge tests.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/codecs/little_endian_bytes.h"
#include "tests/codecs/plugins/test_plugin_format.h"

const std::string kBuiltPluginFolder = YEM_TEST_PLUGIN_DIR;
const std::string kBuiltImagePlugin = kBuiltPluginFolder + "/test_image_plugin.spi";
const std::string kBuiltArchivePlugin = kBuiltPluginFolder + "/test_archive_plugin.spi";

// A picture of the test image format: pixels are red, green, blue, top row first.
inline std::vector<uint8_t> TestPicture(const char* magic, uint8_t width, uint8_t height,
                                        const std::vector<uint8_t>& rgb) {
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
    out.push_back(static_cast<uint8_t>(members.size()));
    uint32_t position = kTestArchiveHeaderBytes + kTestArchiveEntryBytes * static_cast<uint32_t>(members.size());
    for (const TestMember& member : members) {
        std::vector<uint8_t> name(kTestArchiveNameBytes, 0);
        std::copy(member.name.begin(), member.name.end(), name.begin());
        out.insert(out.end(), name.begin(), name.end());
        PutLe32(out, member.listedSize);
        PutLe32(out, position);
        position += 4 + static_cast<uint32_t>(member.bytes.size());
    }
    for (const TestMember& member : members) {
        PutLe32(out, static_cast<uint32_t>(member.bytes.size()));
        out.insert(out.end(), member.bytes.begin(), member.bytes.end());
    }
    return out;
}
