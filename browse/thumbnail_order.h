#pragma once
// Ordering and searching the thumbnail list's items.

#include <cstdint>
#include <string>
#include <vector>

#include "browse/thumbnail_item.h"

// Names compare byte by byte with only the ASCII letters folded; <0, 0, >0.
int32_t CompareNamesNoCase(const std::string& a, const std::string& b);

// Sorts by name (case-insensitive), or by file time with the newest first.
// Items with equal keys come in no particular order.
void SortThumbnailItems(std::vector<ThumbnailItem>* items, bool byName);

// Type-ahead search: the first item, from start (taken modulo the count; 0
// when not positive) wrapping around once, whose name begins with prefix
// (at most 256 bytes of it count), letters in either case. -1 for an empty
// prefix, an empty list or no match.
constexpr size_t kTypeAheadMaxBytes = 256;
int32_t FindItemByPrefix(const std::vector<ThumbnailItem>& items, const std::string& prefix, int32_t start);
