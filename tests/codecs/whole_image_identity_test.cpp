// Pins every output byte of the whole-image operations (load, flip, rotate,
// resize, colour reduction, save) on a few real files of each depth. The
// checksums were taken from the straightforward row-by-row code; faster
// versions of these paths must reproduce them exactly.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "codecs/bmp_codec.h"
#include "codecs/png_codec.h"
#include "imagelib/colour_reduction.h"
#include "imagelib/dib_flip.h"
#include "imagelib/dib_resize.h"
#include "imagelib/dib_rotate.h"
#include "imagelib/fixed_palettes.h"
#include "imagelib/work_buffer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_files.h"

namespace {

// 64-bit FNV-1a: each byte is xored in and the hash is then multiplied. A changed byte, or two
// swapped ones, gives a different result in all but rare collisions.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
    return hash;
}

struct Source {
    const char* name;  // below the test data folder
    // When png is set, the file is read with PngLoad; otherwise it is read with BmpLoad.
    bool png;
};

// 24-, 32-, 16-, 8-, 4- and 1-bit images, bottom-up and top-down, BMP and PNG.
constexpr Source kSources[] = {
    {"bmpsuite/g/rgb24.bmp", false},    {"bmpsuite/g/rgb32.bmp", false},    {"bmpsuite/g/rgb16.bmp", false},
    {"bmpsuite/g/pal8.bmp", false},     {"bmpsuite/g/pal8topdown.bmp", false}, {"bmpsuite/g/pal4.bmp", false},
    {"bmpsuite/g/pal1.bmp", false},     {"bmpsuite/g/pal8os2.bmp", false},  {"pngsuite/basn6a08.png", true},
    {"pngsuite/basn3p04.png", true},    {"pngsuite/basn0g01.png", true},    {"pngsuite/basn2c08.png", true},
};

struct Operation {
    const char* name;
    // run gets the loaded image, which stays owned by the test, and returns a new block that the
    // caller wraps in a DibPtr.
    std::function<PackedDib*(PackedDib*)> run;
};

// These four values are handed to DibFlip to limit the flip to part of the image; every source
// uses the same values.
const int32_t kFlipRect[4] = {3, 2, 21, 17};

// Each operation's result is saved as a BMP and checksummed; only the result of "none" is saved
// under every entry of kSaveFlags.
const Operation kOperations[] = {
    {"none", [](PackedDib* p) { return DibDuplicate(p, 0); }},
    {"flipH", [](PackedDib* p) { return DibFlip(p, nullptr, 0); }},
    {"flipV", [](PackedDib* p) { return DibFlip(p, nullptr, 1); }},
    {"flipRectH", [](PackedDib* p) { return DibFlip(p, kFlipRect, 0); }},
    {"flipRectV", [](PackedDib* p) { return DibFlip(p, kFlipRect, 1); }},
    {"rotate90", [](PackedDib* p) { return DibRotate(p, 90, 1); }},
    {"rotate180", [](PackedDib* p) { return DibRotate(p, 180, 1); }},
    {"rotate270", [](PackedDib* p) { return DibRotate(p, 270, 1); }},
    {"resize50", [](PackedDib* p) { return DibResize(p, -50, -50); }},
    {"resizeOdd", [](PackedDib* p) { return DibResize(p, 19, 7); }},
    {"reduce256", [](PackedDib* p) { return ReduceColourLevels(p, kLevels8Bit, 100); }},
    {"optimised16", [](PackedDib* p) { return ReduceToPalette(p, p, 16, 100, kPaletteOptimised, nullptr, nullptr); }},
};

// Save flags of the plain copy: the block itself, and each kind of converted copy.
constexpr uint32_t kSaveFlags[] = {0,
                                   kDibDupConvert,
                                   kDibCreateRleHeader,
                                   kDibDupTo24,
                                   kDibDupTo32,
                                   kDibCreateTopDown | kDibDupConvert,
                                   kDibCreateCoreHeader | kDibDupConvert,
                                   kDibDupPalettedTo8};

// Checksums of the BMP files; "file/operation/flags" as the key.
struct Expected {
    // Each key is the source name, the operation name and the save flags in hex, joined by
    // slashes, for example "bmpsuite/g/pal1.bmp/rotate90/0".
    const char* key;
    uint64_t hash;
};

// The checksums come from an included table, one entry per key.
const Expected kExpected[] = {
#include "tests/codecs/whole_image_checksums.inc"
};

class WholeImageIdentity : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(WorkBufferAlloc(), nullptr); }
    void TearDown() override { WorkBufferFree(); }
};

DibPtr LoadSource(const Source& source) {
    // YEM_TESTDATA_DIR must be defined for the build; source names are relative to that folder.
    const std::string path = std::string(YEM_TESTDATA_DIR) + "/" + source.name;
    return DibPtr(source.png ? PngLoad(path.c_str(), 0) : BmpLoad(path.c_str(), 0));
}

// A linear search in which the first matching key wins; it returns null when no entry has the key.
const Expected* FindExpected(const std::string& key) {
    for (const Expected& e : kExpected) {
        if (key == e.key) return &e;
    }
    return nullptr;
}

void CheckBytes(const std::string& key, const std::vector<uint8_t>& bytes) {
    const uint64_t hash = Fnv1a(bytes);
    const Expected* expected = FindExpected(key);
    char line[160];
    // The table line for the new hash is built before either check, so a missing key and a wrong
    // hash both report it ready to paste into the table.
    std::snprintf(line, sizeof line, "{\"%s\", 0x%016llxull},", key.c_str(), static_cast<unsigned long long>(hash));
    ASSERT_NE(expected, nullptr) << "no checksum for " << line;
    EXPECT_EQ(expected->hash, hash) << line;
}

TEST_F(WholeImageIdentity, OperationsAndSavesKeepEveryByte) {
    for (const Source& source : kSources) {
        DibPtr image = LoadSource(source);
        ASSERT_NE(image, nullptr) << source.name;
        for (const Operation& op : kOperations) {
            DibPtr result(op.run(image.get()));
            ASSERT_NE(result, nullptr) << source.name << " " << op.name;
            // The operations never change their input.
            std::vector<uint8_t> before;
            // Saving the input before and after the operation and comparing the bytes catches an
            // operation that writes into its source.
            ASSERT_EQ(BmpSaveMemory(image.get(), 0, &before), 1);
            // plainOnly is true for every operation except "none", so those results are saved with
            // flags 0 alone.
            const bool plainOnly = std::string(op.name) != "none";
            for (const uint32_t flags : kSaveFlags) {
                if (plainOnly && flags != 0) continue;
                std::vector<uint8_t> bytes;
                ASSERT_EQ(BmpSaveMemory(result.get(), flags, &bytes), 1) << source.name << " " << op.name;
                char key[160];
                // Flags are printed in hex without padding, so plain saves end in "/0".
                std::snprintf(key, sizeof key, "%s/%s/%x", source.name, op.name, flags);
                CheckBytes(key, bytes);
            }
            std::vector<uint8_t> after;
            ASSERT_EQ(BmpSaveMemory(image.get(), 0, &after), 1);
            EXPECT_EQ(before, after) << source.name << " " << op.name << " changed its input";
        }
    }
}

// The file a save writes holds the same bytes as the save to memory, for the
// block written as it is and for a converted copy.
TEST_F(WholeImageIdentity, FileSaveMatchesMemorySave) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    for (const Source& source : kSources) {
        DibPtr image = LoadSource(source);
        ASSERT_NE(image, nullptr) << source.name;
        for (const uint32_t flags : kSaveFlags) {
            std::vector<uint8_t> memory;
            ASSERT_EQ(BmpSaveMemory(image.get(), flags, &memory), 1);
            // Every save reuses the same path, so each check reads the file that was just written
            // over the previous one.
            const std::string path = folder / "saved.bmp";
            // BmpSave writes the same block with the same flags as BmpSaveMemory, and the file
            // must hold exactly those bytes.
            ASSERT_EQ(BmpSave(path.c_str(), image.get(), flags), 1) << source.name << " " << flags;
            EXPECT_EQ(test_files::ReadBytes(path), memory) << source.name << " " << flags;
        }
    }
}

}  // namespace
