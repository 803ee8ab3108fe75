#pragma once
// The thumbnail grid's geometry as plain numbers, and the idle scan that
// walks its visible items row by row from the top-left one.

#include <cstdint>

// The grid as it stands: equal cells in rows of `columns`, scrolled down by
// scrollY pixels, each cell holding its thumbnail box at (iconLeft, iconTop).
struct GridLayout {
    int32_t count = 0;
    int32_t columns = 1;
    int32_t cellWidth = 1;
    int32_t cellHeight = 1;
    int32_t iconLeft = 0;
    int32_t iconTop = 0;
    int32_t iconWidth = 0;
    int32_t iconHeight = 0;
    int32_t scrollY = 0;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
};

// The item's vertical position in the grid's content: row x cell height.
int32_t GridItemY(const GridLayout& layout, int32_t index);
// The item under a client point, or -1.
int32_t GridHitTest(const GridLayout& layout, int32_t x, int32_t y);
// True when a corner of the item's thumbnail box lies in the client area.
bool GridIconVisible(const GridLayout& layout, int32_t index);

class ThumbnailScan {
public:
    // Starts again from the top-left visible item.
    void Reset() {
        active_ = true;
        rowStart_ = -1;
    }
    bool Active() const { return active_; }
    void Stop() { active_ = false; }

    // The next item to look at, or -1 when the scan has reached an item that
    // cannot be seen (the next call starts at the top again). The first item
    // is the one under (half a cell, half a cell), else under (half a cell,
    // 0), else item 0; then the items to its right, then the next row.
    int32_t NextVisibleItem(const GridLayout& layout);

private:
    bool active_ = false;
    int32_t rowStart_ = -1;
    int32_t current_ = -1;
};
