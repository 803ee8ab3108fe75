#pragma once
// Gathering the thumbnail list's items from one folder: the files (never
// sub-folders, never names beginning with a dot) whose names match the
// settings' pattern and that pass the list's filters.

#include <cstdint>
#include <string>
#include <vector>

#include "browse/extension_set.h"
#include "browse/thumbnail_filter.h"
#include "browse/thumbnail_item.h"

// The list holds at most this many items; a larger folder lists the first
// ones found.
constexpr size_t kThumbnailMaxItems = 60000;

// Seconds between 1601-01-01 and 1970-01-01, and file-time ticks per second.
constexpr int64_t kFileTimeEpochOffset = 11644473600;
constexpr int64_t kFileTimeTicksPerSecond = 10000000;

// A moment as a plain file's item keeps it: 100-nanosecond units since 1601.
int64_t FileTimeFromUnix(int64_t seconds, int64_t nanoseconds);

// The files of folder (with or without a trailing "/") in directory order.
// A symbolic link counts as what it points to; a link to a folder or a
// broken link is not listed. A folder that cannot be read gives no items.
std::vector<ThumbnailItem> ListFolderItems(const std::string& folder, const char* pattern,
                                           const ThumbnailFilter& filter, const CExtensionSet& extensions,
                                           size_t maxItems = kThumbnailMaxItems);
