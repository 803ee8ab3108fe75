/*
 * Checks name order and type-ahead search over thumbnail items. CompareNamesNoCase folds only
 * ASCII letters, SortThumbnailItems orders items with it, and FindItemByPrefix searches from a
 * start index and wraps to the front.
 */
#include "browse/thumbnail_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<ThumbnailItem> ItemsNamed(const std::vector<std::string>& names) {
    std::vector<ThumbnailItem> items;
    for (const std::string& name : names) {
        ThumbnailItem item;
        item.name = name;
        items.push_back(item);
    }
    return items;
}

TEST(ThumbnailOrder, NamesCompareWithAsciiLettersFolded) {
    EXPECT_EQ(CompareNamesNoCase("ABC", "abc"), 0);
    EXPECT_LT(CompareNamesNoCase("abc", "ABD"), 0);
    EXPECT_LT(CompareNamesNoCase("ab", "abc"), 0);
    // '_' (0x5F) lies between the upper- and lower-case letters: folding
    // puts it before every letter.
    EXPECT_LT(CompareNamesNoCase("_x", "a"), 0);
    // Bytes outside ASCII are not folded. The first byte of "写" is above 'z', so it sorts after
    // it.
    EXPECT_GT(CompareNamesNoCase("写", "z"), 0);
    std::vector<ThumbnailItem> items = ItemsNamed({"b.png", "C.png", "a.png", "_.png"});
    SortThumbnailItems(&items, true);
    EXPECT_EQ(items[0].name, "_.png");
    EXPECT_EQ(items[1].name, "a.png");
    EXPECT_EQ(items[3].name, "C.png");
}

TEST(ThumbnailOrder, TypeAheadWrapsPastTheEnd) {
    const std::vector<ThumbnailItem> items = ItemsNamed({"apple.png", "Banana.png", "berry.png", "cherry.png"});
    const struct {
        const char* prefix;
        int32_t start;
        int32_t found;
    } cases[] = {
        {"b", 0, 1}, {"B", 2, 2}, {"b", 3, 1}, {"ba", 2, 1}, {"BERRY", 0, 2}, {"a", 7, 0},
        {"c", -5, 3}, {"x", 0, -1}, {"", 0, -1}, {"apple.png.bak", 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindItemByPrefix(items, c.prefix, c.start), c.found) << c.prefix << " from " << c.start;
    }
    EXPECT_EQ(FindItemByPrefix({}, "a", 0), -1);
}

}  // namespace
