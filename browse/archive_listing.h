#pragma once
// Reading the member list an archive plug-in delivers into thumbnail-list
// items. The list is a run of fixed-size records ended by a record whose
// first byte is 0 (or by the end of the block).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "browse/extension_set.h"
#include "browse/thumbnail_filter.h"
#include "browse/thumbnail_item.h"

// One record of the listing and the fields read from it.
constexpr size_t kArchiveRecordBytes = 428;
constexpr size_t kArchiveMethodOffset = 0;
constexpr size_t kArchivePositionOffset = 8;
constexpr size_t kArchiveSizeOffset = 16;
constexpr size_t kArchiveTimeOffset = 20;
constexpr size_t kArchiveFolderOffset = 24;
constexpr size_t kArchiveFileNameOffset = 224;
constexpr size_t kArchiveTextBytes = 200;
// A member's folder and name together must fit the item's name field.
constexpr size_t kThumbnailNameMaxBytes = 255;

// Items of the members that pass the filters, in listing order, at most
// maxItems. Members whose folder and name do not fit kThumbnailNameMaxBytes
// are left out, as are members whose time cannot be dated while the date
// filter is on. Only whole records inside the size bytes are read.
std::vector<ThumbnailItem> ReadArchiveListing(const uint8_t* data, size_t size, const ThumbnailFilter& filter,
                                              const CExtensionSet& extensions, size_t maxItems);
