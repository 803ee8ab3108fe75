/*
 * Builds listing blocks record by record and checks which records ReadArchiveListing turns into
 * ThumbnailItems. The folder and file name are joined into the item name. Reading stops at an
 * all-zero record or at the end of the whole records. The size filter, the extension set, showAll
 * and the item limit each cut the result. AddRecord lays out each fixed-size record at the offsets
 * the listing header exports.
 */
#include "browse/archive_listing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "browse/thumbnail_settings.h"

namespace {

void PutU32(std::vector<uint8_t>& block, size_t at, uint32_t value) {
    // Little-endian: byte i takes bits 8i to 8i+7, so 2048 is written as 00 08 00 00.
    for (int32_t i = 0; i < 4; ++i) block[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

void AddRecord(std::vector<uint8_t>& block, const std::string& folder, const std::string& name, uint32_t position,
               uint32_t size, int32_t time) {
    const size_t at = block.size();
    // The record is zero-filled first, so shorter texts end in a terminator, and an untouched
    // record is the all-zero end record.
    block.resize(at + kArchiveRecordBytes, 0);
    // A member record starts with 'L'; the zeroed end record added by the tests starts with a zero
    // byte.
    block[at] = 'L';
    PutU32(block, at + kArchivePositionOffset, position);
    PutU32(block, at + kArchiveSizeOffset, size);
    PutU32(block, at + kArchiveTimeOffset, static_cast<uint32_t>(time));
    // A text as long as the field gets no terminator here; the second record of the next test
    // depends on this, since its folder runs straight on into the file name.
    std::memcpy(&block[at + kArchiveFolderOffset], folder.data(), std::min(folder.size(), kArchiveTextBytes));
    std::memcpy(&block[at + kArchiveFileNameOffset], name.data(), std::min(name.size(), kArchiveTextBytes));
}

CExtensionSet ImageExtensions() {
    CExtensionSet set;
    // Only JPG and PNG are admitted, so readme.txt and other.bin are dropped unless showAll is
    // set.
    set.AddPatterns("*.JPG;*.PNG");
    return set;
}

TEST(ArchiveListing, MembersBecomeItemsUntilTheEndRecord) {
    std::vector<uint8_t> block;
    AddRecord(block, "sub\\", "a.jpg", 100, 2048, 1700000000);
    AddRecord(block, "", "b.png", 200, 10, -5);
    AddRecord(block, "", "readme.txt", 300, 10, 0);
    block.resize(block.size() + kArchiveRecordBytes, 0);  // the end record
    AddRecord(block, "", "after-end.jpg", 400, 10, 0);
    const std::vector<ThumbnailItem> items =
        ReadArchiveListing(block.data(), block.size(), ThumbnailFilter{}, ImageExtensions(), 100);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "sub\\a.jpg");
    EXPECT_EQ(items[0].archivePosition, 100u);
    EXPECT_EQ(items[0].archiveSize, 2048u);
    EXPECT_EQ(items[0].fileTime, 1700000000);
    EXPECT_EQ(items[1].name, "b.png");
    // -5 is stored as 0xFFFFFFFB and must come back negative.
    EXPECT_EQ(items[1].fileTime, -5);  // sign-extended
}

TEST(ArchiveListing, ReadsOnlyWholeRecordsAndFittingNames) {
    std::vector<uint8_t> block;
    // The joined name is 200 + 56 + 4 = 260 bytes, which the test expects to be rejected, while
    // 200 + 5 = 205 passes.
    AddRecord(block, std::string(200, 'd'), std::string(56, 'n') + ".jpg", 1, 1, 0);  // 260 bytes: left out
    AddRecord(block, std::string(200, 'd'), "x.jpg", 2, 1, 0);  // folder without terminator: 205 bytes
    AddRecord(block, "", "cut.jpg", 3, 1, 0);
    // Removing one byte leaves cut.jpg as a partial record, which is not read.
    block.resize(block.size() - 1);  // the last record is cut short
    const std::vector<ThumbnailItem> items =
        ReadArchiveListing(block.data(), block.size(), ThumbnailFilter{}, ImageExtensions(), 100);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, std::string(200, 'd') + "x.jpg");
    // Null data, or a size smaller than one record, yields no items.
    EXPECT_TRUE(ReadArchiveListing(nullptr, 5000, ThumbnailFilter{}, ImageExtensions(), 100).empty());
    EXPECT_TRUE(ReadArchiveListing(block.data(), 10, ThumbnailFilter{}, ImageExtensions(), 100).empty());
}

TEST(ArchiveListing, FiltersBySizeKindAndLimit) {
    std::vector<uint8_t> block;
    AddRecord(block, "", "small.jpg", 1, 1023, 0);
    AddRecord(block, "", "fits.jpg", 2, 1024, 0);
    AddRecord(block, "", "other.bin", 3, 1024, 0);
    ThumbnailFilter filter;
    filter.sizeOn = true;
    // The lower bound is inclusive: 1023 bytes is dropped and 1024 is kept.
    filter.fromBytes = 1024;
    filter.toBytes = 4096;
    std::vector<ThumbnailItem> items = ReadArchiveListing(block.data(), block.size(), filter, ImageExtensions(), 100);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, "fits.jpg");
    filter.showAll = true;
    // showAll lets other.bin past the extension test, but small.jpg still fails the size test,
    // which leaves 2.
    EXPECT_EQ(ReadArchiveListing(block.data(), block.size(), filter, ImageExtensions(), 100).size(), 2u);
    // The default filter admits both JPEGs, and a limit of 1 keeps only the first.
    EXPECT_EQ(ReadArchiveListing(block.data(), block.size(), ThumbnailFilter{}, ImageExtensions(), 1).size(), 1u);
}

}  // namespace
