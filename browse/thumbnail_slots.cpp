/*
 * Assigns thumbnail picture slots to list items, first in fill order and then by distance from the
 * item's vertical position. Choose picks a slot, and Take stores the item and its y there and
 * grows the used count. RecordPositions rereads every stored position after the layout moves, so
 * that later Choose calls compare current distances.
 */
#include "browse/thumbnail_slots.h"

#include <cstdlib>

int32_t ThumbnailSlots::Choose(int32_t y) const {
    // While free slots remain, they are handed out in order starting at used_.
    if (used_ < kThumbnailSlotCount) return used_;
    int32_t chosen = kThumbnailFirstSlot;
    int64_t farthest = -1;
    for (int32_t slot = kThumbnailFirstSlot; slot < kThumbnailSlotCount; ++slot) {
        // The difference is taken in 64 bits, so far-apart int32 positions cannot overflow.
        const int64_t distance = std::llabs(int64_t{positions_[static_cast<size_t>(slot)]} - y);
        // Strict greater-than keeps the lowest slot among equal distances. Because farthest starts
        // at -1, kThumbnailFirstSlot wins when every distance is 0.
        if (distance > farthest) {
            farthest = distance;
            chosen = slot;
        }
    }
    return chosen;
}

int32_t ThumbnailSlots::Take(int32_t slot, int32_t item, int32_t y) {
    if (slot < kThumbnailFirstSlot || slot >= kThumbnailSlotCount) return -1;
    int32_t previous = -1;
    // A slot at or above used_ held no item yet, so nothing is returned and used_ grows to cover
    // it.
    if (slot < used_) {
        previous = items_[static_cast<size_t>(slot)];
    } else {
        used_ = slot + 1;
    }
    items_[static_cast<size_t>(slot)] = item;
    positions_[static_cast<size_t>(slot)] = y;
    return previous;
}

void ThumbnailSlots::RecordPositions(const std::function<int32_t(int32_t item)>& itemY) {
    for (int32_t slot = kThumbnailFirstSlot; slot < used_; ++slot) {
        positions_[static_cast<size_t>(slot)] = itemY(items_[static_cast<size_t>(slot)]);
    }
}
