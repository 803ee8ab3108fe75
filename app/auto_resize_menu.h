#pragma once
// The auto-resize pop-up menu: item ids 0..9 and the longest side each one
// reduces opened images to (0 = off). The last entry, "2000→960", reduces
// only images of 2000 pixels or more, to 960.

#include <cstdint>

constexpr int32_t kAutoResizeSizes[] = {0, 320, 480, 640, 720, 800, 960, 1280, 1920, 2000};
constexpr int32_t kAutoResizeItemCount = 10;

// The size for a menu item id, or -1 for an id that is not on the menu.
constexpr int32_t AutoResizeSizeForItem(int32_t id) {
    return id >= 0 && id < kAutoResizeItemCount ? kAutoResizeSizes[id] : -1;
}
