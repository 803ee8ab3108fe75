#pragma once
// One entry of the thumbnail list: a file of the listed folder, or a member
// of the listed archive. The image library reads the archive fields when it
// opens a member.

#include <cstdint>
#include <string>

// Image slots below kThumbnailFirstSlot have fixed meanings.
constexpr int32_t kThumbnailSlotNone = 0;         // no thumbnail yet
constexpr int32_t kThumbnailSlotPlaceholder = 1;  // none can be shown
constexpr int32_t kThumbnailFirstSlot = 2;
constexpr int32_t kThumbnailLastSlot = 1023;

struct ThumbnailItem {
    int32_t imageSlot = kThumbnailSlotNone;
    int32_t state = 0;             // list-item state reported to the list
    uint32_t archivePosition = 0;  // the member's position as the archive plug-in lists it
    uint32_t archiveSize = 0;      // the member's uncompressed size; nonzero marks a member
    // Plain file: last-write time in 100-nanosecond units since 1601;
    // member: the plug-in's time stamp in seconds since 1970.
    int64_t fileTime = 0;
    // The file name, or for a member its folder inside the archive followed
    // by its file name.
    std::string name;
};
