/*
 * Maps between item indexes and the grid's pixel geometry, and walks the visible items row by row
 * for the idle builder. ThumbnailMaker::Step stops the scan when NextVisibleItem answers -1.
 */
#include "browse/thumbnail_scan.h"

int32_t GridItemY(const GridLayout& layout, int32_t index) {
    const int32_t columns = layout.columns > 0 ? layout.columns : 1;
    // This y ignores scrolling: with 4 columns, item 9 sits in row 2, at 2 * cellHeight.
    return static_cast<int32_t>(int64_t{index / columns} * layout.cellHeight);
}

int32_t GridHitTest(const GridLayout& layout, int32_t x, int32_t y) {
    const int64_t contentY = int64_t{y} + layout.scrollY;
    if (x < 0 || contentY < 0 || layout.cellWidth <= 0 || layout.cellHeight <= 0) return -1;
    const int32_t column = x / layout.cellWidth;
    if (column >= layout.columns) return -1;
    // With cells of 100 by 120, 3 columns and scrollY 250, the point (150, 10) has content y 260,
    // row 2 and column 1, so index 7.
    const int64_t index = contentY / layout.cellHeight * layout.columns + column;
    return index < layout.count ? static_cast<int32_t>(index) : -1;
}

bool GridIconVisible(const GridLayout& layout, int32_t index) {
    if (index < 0 || index >= layout.count || layout.columns <= 0) return false;
    const int64_t left = int64_t{index % layout.columns} * layout.cellWidth + layout.iconLeft;
    const int64_t top = int64_t{index / layout.columns} * layout.cellHeight + layout.iconTop - layout.scrollY;
    const int64_t right = left + layout.iconWidth - 1;
    const int64_t bottom = top + layout.iconHeight - 1;
    auto within = [](int64_t value, int32_t size) { return value >= 0 && value < size; };
    // True when one horizontal and one vertical icon edge both fall inside the client area, so at
    // least one corner shows.
    return (within(left, layout.clientWidth) || within(right, layout.clientWidth)) &&
           (within(top, layout.clientHeight) || within(bottom, layout.clientHeight));
}

int32_t ThumbnailScan::NextVisibleItem(const GridLayout& layout) {
    // A negative rowStart_ begins a scan: at the item under the middle of the top-left cell, else
    // under that cell's top edge, else at 0.
    if (rowStart_ < 0) {
        int32_t first = GridHitTest(layout, layout.cellWidth / 2, layout.cellHeight / 2);
        if (first < 0) first = GridHitTest(layout, layout.cellWidth / 2, 0);
        if (first < 0) first = 0;
        rowStart_ = current_ = first;
        return first;
    }
    const int32_t columns = layout.columns > 0 ? layout.columns : 1;
    const int64_t right = int64_t{current_} + 1;
    const int64_t below = int64_t{rowStart_} + columns;
    // The scan steps right within a row, then goes to the next row's start: with 3 columns,
    // rowStart_ 3 and item 5, 6 % 3 is 0, so it moves to 3 + 3 = 6.
    if (right < layout.count && right % columns != 0) {
        current_ = static_cast<int32_t>(right);
    } else if (below < layout.count) {
        rowStart_ = current_ = static_cast<int32_t>(below);
    } else {
        rowStart_ = -1;
        return -1;
    }
    if (GridIconVisible(layout, current_)) return current_;
    // The first item found off screen ends the pass, so the next call starts again from the top.
    rowStart_ = -1;
    return -1;
}
