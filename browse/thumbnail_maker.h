#pragma once
// The thumbnail list's idle-time thumbnail building without its window:
// the cache decisions of the current listing, the scan over the visible
// items and the slots the pictures sit in. The list pane turns the pictures
// into toolkit bitmaps and draws them.

#include <cstdint>
#include <functional>
#include <string>

#include "browse/thumbnail_build.h"
#include "browse/thumbnail_list_model.h"
#include "browse/thumbnail_scan.h"
#include "browse/thumbnail_slots.h"
#include "imagelib/packed_dib.h"

class ThumbnailMaker {
public:
    // cacheRoot is fixed for the life of the list.
    explicit ThumbnailMaker(std::string cacheRoot) : cacheRoot_(std::move(cacheRoot)) {}

    const std::string& CacheRoot() const { return cacheRoot_; }
    const ThumbnailCacheFill& Cache() const { return cache_; }
    const ThumbnailSlots& Slots() const { return slots_; }
    bool ScanActive() const { return scan_.Active(); }

    // A new listing in model: every item back at slot 0, the slots free, the
    // scan restarted and the cache decided for the listed path.
    void BeginFill(ThumbnailListModel& model);
    // Scrolling, resizing or a new selection: the scan starts at the top.
    void ResetScan() { scan_.Reset(); }
    // Re-measures the position of every used slot's item.
    void RecordSlotPositions(const GridLayout& layout, int32_t itemCount);

    // One idle step. False when there is nothing to do: the scan is over,
    // the list is empty, or it shows a report. Otherwise *item is the item
    // built now with its picture in *picture (nullptr when none could be
    // made, now or at an earlier try of the unchanged file), or -1 when the
    // visible item looked at has its thumbnail.
    bool Step(const GridLayout& layout, ThumbnailListModel& model, bool reportView, int32_t width,
              int32_t height, int32_t* item, DibPtr* picture);

    // Gives item a slot: place(slot) puts its picture there and answers
    // whether that worked. Without a picture, or when placing fails, the
    // item keeps the black placeholder (slot 1) until the next fill; an
    // item whose slot is taken goes back to slot 0.
    void Store(ThumbnailListModel& model, const GridLayout& layout, int32_t item, bool havePicture,
               const std::function<bool(int32_t slot)>& place);

private:
    std::string cacheRoot_;
    ThumbnailCacheFill cache_;
    ThumbnailScan scan_;
    ThumbnailSlots slots_;
    // Kept over fills: a file that failed is not tried again until it changes.
    FailedThumbnails failed_;
};
