/*
 * Orders the thumbnail items by name without case and runs type-ahead search over them; both fold
 * only the ASCII letters.
 */
#include "browse/thumbnail_order.h"

#include <algorithm>

namespace {

unsigned char FoldCase(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes outside A to Z, including every byte of 128 or more, compare unchanged.
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

bool StartsWithNoCase(const std::string& name, const std::string& prefix, size_t length) {
    // The caller's length never exceeds prefix's size, so only name needs checking.
    if (name.size() < length) return false;
    for (size_t i = 0; i < length; ++i) {
        if (FoldCase(name[i]) != FoldCase(prefix[i])) return false;
    }
    return true;
}

}  // namespace

int32_t CompareNamesNoCase(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char x = FoldCase(a[i]);
        const unsigned char y = FoldCase(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // When one name is a prefix of the other, the shorter sorts first: "ab" comes before "abc".
    return a.size() < b.size() ? -1 : 1;
}

void SortThumbnailItems(std::vector<ThumbnailItem>* items, bool byName) {
    if (byName) {
        std::sort(items->begin(), items->end(), [](const ThumbnailItem& a, const ThumbnailItem& b) {
            return CompareNamesNoCase(a.name, b.name) < 0;
        });
    } else {
        std::sort(items->begin(), items->end(),
                  [](const ThumbnailItem& a, const ThumbnailItem& b) { return a.fileTime > b.fileTime; });
    }
}

int32_t FindItemByPrefix(const std::vector<ThumbnailItem>& items, const std::string& prefix, int32_t start) {
    const auto count = static_cast<int32_t>(items.size());
    const size_t length = std::min(prefix.size(), kTypeAheadMaxBytes);
    if (count == 0 || length == 0) return -1;
    // For 5 items and a start of 7 the search looks at 2, 3, 4, 0, 1 and stops after one full
    // round.
    int32_t first = start > 0 ? start % count : 0;
    for (int32_t step = 0; step < count; ++step) {
        const int32_t index = (first + step) % count;
        if (StartsWithNoCase(items[static_cast<size_t>(index)].name, prefix, length)) return index;
    }
    return -1;
}
