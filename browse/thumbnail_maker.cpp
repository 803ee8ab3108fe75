/*
 * Runs the idle-time thumbnail building. BeginFill resets the slots, the scan and the cache
 * decisions for a new listing. Step builds the picture of one visible item per call, and Store
 * then hands it a slot, evicting the slot's former item.
 */
#include "browse/thumbnail_maker.h"

void ThumbnailMaker::BeginFill(ThumbnailListModel& model) {
    for (ThumbnailItem& item : model.Items()) item.imageSlot = kThumbnailSlotNone;
    slots_.Reset();
    scan_.Reset();
    cache_ = BeginCacheFill(cacheRoot_, model.CurrentPath());
}

void ThumbnailMaker::RecordSlotPositions(const GridLayout& layout, int32_t itemCount) {
    if (itemCount <= 0) return;
    slots_.RecordPositions([&layout](int32_t item) { return GridItemY(layout, item); });
}

bool ThumbnailMaker::Step(const GridLayout& layout, ThumbnailListModel& model, bool reportView, int32_t width,
                          int32_t height, int32_t* item, DibPtr* picture) {
    *item = -1;
    picture->reset();
    if (!scan_.Active() || model.Count() == 0 || reportView) return false;
    const int32_t next = scan_.NextVisibleItem(layout);
    if (next < 0 || next >= model.Count()) {
        scan_.Stop();
        return false;
    }
    // An item that already has a slot or the placeholder needs no building; returning true keeps
    // the idle loop going with *item still -1.
    if (model.Items()[static_cast<size_t>(next)].imageSlot != kThumbnailSlotNone) return true;
    ItemSource source;
    // An item with no readable source, or one that failed before, still gets *item set with an
    // empty picture, so Store gives it the placeholder.
    if (model.GetItemSource(next, &source) && !failed_.Contains(source)) {
        picture->reset(BuildThumbnail(cache_, source, model.Items()[static_cast<size_t>(next)].name, width, height));
        if (!*picture) failed_.Add(source);
    }
    *item = next;
    return true;
}

void ThumbnailMaker::Store(ThumbnailListModel& model, const GridLayout& layout, int32_t item, bool havePicture,
                           const std::function<bool(int32_t slot)>& place) {
    if (item < 0 || item >= model.Count()) return;
    auto& items = model.Items();
    ThumbnailItem& entry = items[static_cast<size_t>(item)];
    if (!havePicture) {
        entry.imageSlot = kThumbnailSlotPlaceholder;
        return;
    }
    const int32_t y = GridItemY(layout, item);
    const int32_t slot = slots_.Choose(y);
    // The slot is taken only after placing succeeds, so a failed place leaves the slot's owner
    // untouched.
    if (!place(slot)) {
        entry.imageSlot = kThumbnailSlotPlaceholder;
        return;
    }
    const int32_t previous = slots_.Take(slot, item, y);
    // The former owner goes back to slot 0, so a later Step sees it as unbuilt and builds it
    // again.
    if (previous >= 0 && previous < model.Count() && previous != item) {
        items[static_cast<size_t>(previous)].imageSlot = kThumbnailSlotNone;
    }
    entry.imageSlot = slot;
}
