#pragma once
// The slots of the list's thumbnail pictures: slots 0 and 1 are black (not
// built yet, cannot be built), slots 2 to 1023 hold thumbnails. When every
// slot is used, a new thumbnail takes the slot whose item lies farthest
// from it, so what the user looks at stays.

#include <array>
#include <cstdint>
#include <functional>

#include "browse/thumbnail_item.h"

constexpr int32_t kThumbnailSlotCount = kThumbnailLastSlot + 1;

class ThumbnailSlots {
public:
    ThumbnailSlots() { Reset(); }

    // Every slot free again (a fill).
    void Reset() { used_ = kThumbnailFirstSlot; }
    int32_t Used() const { return used_; }

    // The slot a thumbnail for an item at vertical position y goes to: the
    // next free one, or when none is free the one farthest from y (the
    // lowest number among equals).
    int32_t Choose(int32_t y) const;
    // The item takes slot (as Choose gave it) at position y; returns the
    // item that held it before, or -1.
    int32_t Take(int32_t slot, int32_t item, int32_t y);
    // Records every used slot's item position again.
    void RecordPositions(const std::function<int32_t(int32_t item)>& itemY);

    int32_t ItemOf(int32_t slot) const { return items_[static_cast<size_t>(slot)]; }
    int32_t PositionOf(int32_t slot) const { return positions_[static_cast<size_t>(slot)]; }

private:
    int32_t used_ = kThumbnailFirstSlot;
    std::array<int32_t, kThumbnailSlotCount> items_{};
    std::array<int32_t, kThumbnailSlotCount> positions_{};
};
