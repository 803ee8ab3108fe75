/*
 * Turns the member listing an archive plug-in delivers into thumbnail items: each 428-byte record
 * is read in place, with little-endian integers and fixed 200-byte texts, then filtered and
 * appended in listing order until an end record, maxItems or the block's end.
 */
#include "browse/archive_listing.h"

#include <cstring>
#include <string>

namespace {

// Little-endian: bytes 01 02 00 00 give 0x0201, that is 513.
uint32_t ReadU32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) | (static_cast<uint32_t>(at[2]) << 16) |
           (static_cast<uint32_t>(at[3]) << 24);
}

// A zero-terminated text of a fixed field; a field without a terminator
// ends with the field.
std::string ReadText(const uint8_t* at) {
    const void* zero = std::memchr(at, 0, kArchiveTextBytes);
    const size_t length = zero != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - at) : kArchiveTextBytes;
    return std::string(reinterpret_cast<const char*>(at), length);
}

}  // namespace

std::vector<ThumbnailItem> ReadArchiveListing(const uint8_t* data, size_t size, const ThumbnailFilter& filter,
                                              const CExtensionSet& extensions, size_t maxItems) {
    std::vector<ThumbnailItem> items;
    if (data == nullptr) return items;
    // Only whole records are read: with size 1000 the records at 0 and 428 are read, and the 144
    // bytes from 856 are not.
    for (size_t offset = 0; size - offset >= kArchiveRecordBytes && offset <= size; offset += kArchiveRecordBytes) {
        const uint8_t* record = data + offset;
        if (record[kArchiveMethodOffset] == 0) break;
        // Checked before any field is read, so a maxItems of 0 gives an empty list.
        if (items.size() >= maxItems) break;
        const std::string folder = ReadText(record + kArchiveFolderOffset);
        const std::string fileName = ReadText(record + kArchiveFileNameOffset);
        if (folder.size() + fileName.size() > kThumbnailNameMaxBytes) continue;
        const uint32_t memberSize = ReadU32(record + kArchiveSizeOffset);
        const auto timeStamp = static_cast<int32_t>(ReadU32(record + kArchiveTimeOffset));
        // The filter sees the file name without its folder.
        if (!PassesThumbnailFilter(filter, extensions, fileName.c_str(), memberSize, timeStamp)) continue;
        ThumbnailItem item;
        item.archivePosition = ReadU32(record + kArchivePositionOffset);
        item.archiveSize = memberSize;
        item.fileTime = timeStamp;
        // The two are joined with no separator added, so the folder text must carry its own.
        item.name = folder + fileName;
        items.push_back(std::move(item));
    }
    return items;
}
