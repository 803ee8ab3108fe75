/*
 * Keeps up to ten layer images in fixed slots and an item list, ordered top-down, that refers to
 * them by slot, with the current layer tracked by its slot. Stores of the document's image go
 * through PrepareStore, which gets any copy first, then StorePrepared, which cannot fail;
 * WayToStore chooses between copying changed rows, overwriting the block in place and swapping in
 * a copy. Flattening gathers the parseable layers bottom-up and hands them to ComposeLayers, which
 * blends row by row onto a zero-filled canvas. LayerCheckpoint snapshots slots and items into
 * fixed arrays and sets checkpointOpen_, so LetGo frees nothing until Keep or Restore settles the
 * command.
 */
#include "app/layer_stack.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>

#include "imagelib/blend_kernel.h"
#include "imagelib/blend_modes.h"
#include "imagelib/pixel_runs.h"

namespace {

int32_t Clamp(int32_t value, int32_t low, int32_t high) { return std::min(std::max(value, low), high); }

// Whether one of the slots holds image.
bool SlotsHold(const LayerInfo (&slots)[kLayerSlotCount], const PackedDib* image) {
    return std::any_of(std::begin(slots), std::end(slots),
                       [image](const LayerInfo& slot) { return slot.image == image; });
}

}  // namespace

PackedDib* ComposeLayers(int32_t width, int32_t height, int32_t bitCount, const std::vector<LayerPart>& parts) try {
    DibPtr canvas(DibCreate(width, height, bitCount, kDibCreateFillZero));
    DibInfo canvasInfo{};
    if (!canvas || DibGetInfo(canvas.get(), &canvasInfo) == 0) return nullptr;
    std::vector<DibPixel> row(width);
    std::vector<DibPixel> base(width);
    int32_t widest = 0;
    for (const LayerPart& part : parts) widest = std::max(widest, part.info->width);
    // Sized to the widest layer, so any layer's whole row fits before its visible part is picked.
    std::vector<DibPixel> layerRow(widest);
    for (int32_t y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), DibPixel{});
        for (const LayerPart& part : parts) {
            const int32_t layerY = y - part.yOffset;
            if (layerY < 0 || layerY >= part.info->height) continue;
            // Clips the layer to the canvas: on a canvas 100 wide, a layer 50 wide at xOffset -30
            // gives destination 0, source 30, count 20; at xOffset 80 it gives destination 80,
            // source 0, count 20.
            const int32_t destination = std::max(part.xOffset, 0);
            const int32_t source = std::max(-part.xOffset, 0);
            const int32_t count = std::min(part.xOffset + part.info->width, width) - destination;
            // A count of zero or less means the layer lies wholly left or right of the canvas.
            if (count <= 0 || count > part.info->width) continue;
            DibReadPixels(part.info, 0, layerY, DibRunWord(part.info->width, 1), kRunRect, layerRow.data());
            // BlendRow gets the row as it stood before this layer as its base, in a buffer apart
            // from the row it writes.
            base = row;
            BlendRow((static_cast<uint32_t>(part.blendMode) + 1) | kBlendAlphaPass, row.data() + destination,
                     base.data() + destination, layerRow.data() + source, count, part.opacity);
        }
        DibWritePixels(&canvasInfo, 0, y, DibRunWord(width, 1), kRunRect, row.data());
    }
    return canvas.release();
} catch (const std::bad_alloc&) {
    return nullptr;
}

// Every later insert stays within this capacity, which AdoptFirstLayer and
// LayerCheckpoint::Restore count on to allocate nothing.
LayerStack::LayerStack() { items_.reserve(kLayerSlotCount); }

LayerStack::~LayerStack() { Clear(); }

void LayerStack::Clear() {
    for (int32_t slot = 0; slot < kLayerSlotCount; ++slot) FreeSlotAt(slot);
    items_.clear();
    currentSlot_ = -1;
}

void LayerStack::FreeSlotAt(int32_t slot) {
    LetGo(slots_[slot].image);
    slots_[slot] = LayerInfo{};
}

void LayerStack::LetGo(PackedDib* image) {
    // While a checkpoint is open the block stays alive, since the checkpoint's saved slots may put
    // it back.
    if (!checkpointOpen_) DibFreeBlock(image);
}

int32_t LayerStack::FreeSlot() const {
    for (int32_t slot = 0; slot < kLayerSlotCount; ++slot) {
        if (slots_[slot].image == nullptr) return slot;
    }
    return -1;
}

std::string LayerStack::ItemText(int32_t position) const {
    // The number comes from counter_, not the position, so a layer keeps its name when layers move
    // or are deleted.
    return "画像 " + std::to_string(items_[position].number);
}

bool LayerStack::InitFirstLayer(PackedDib* image) {
    if (!items_.empty() || image == nullptr) return false;
    // A failed duplicate gives an empty DibPtr, which TakeFirstLayer answers with false.
    return TakeFirstLayer(DibPtr(DibDuplicate(image, 0)));
}

bool LayerStack::TakeFirstLayer(DibPtr image) {
    if (!items_.empty() || !image) return false;
    AdoptFirstLayer(image.release());
    return true;
}

// The list is empty; items_ has room for every slot's item, so nothing here
// allocates.
void LayerStack::AdoptFirstLayer(PackedDib* copy) {
    // Whatever slot 0 held is let go before the new picture takes its place.
    FreeSlotAt(0);
    slots_[0] = LayerInfo{0, 0, 0, kLayerOpacityFull, copy};
    // The counter is raised first, so the first layer after construction is numbered 1.
    items_.insert(items_.begin(), LayerItem{0, ++counter_, true});
    currentSlot_ = 0;
}

LayerStack::StoreWay LayerStack::WayToStore(PackedDib* image, const ImageRect* changed) const {
    if (image == nullptr) return StoreWay::kNothing;
    if (items_.empty()) return StoreWay::kCopy;
    // currentSlot_ names no listed item, so there is no layer to store into.
    if (CurrentPosition() < 0) return StoreWay::kNothing;
    PackedDib* layerImage = slots_[currentSlot_].image;
    // The image is the layer's own block, already stored.
    if (layerImage == image) return StoreWay::kNothing;
    DibInfo from{};
    DibInfo to{};
    const bool parsed = DibGetInfo(image, &from) != 0 && DibGetInfo(layerImage, &to) != 0;
    // Rows can be copied only for a changed rectangle and identical size, row order, stride and
    // compression, with no run-length data.
    if (changed != nullptr && parsed && DibIsTwin(to, from) && to.topDown == from.topDown &&
        to.stride == from.stride && to.compression == from.compression && from.runLength == 0) {
        return StoreWay::kRows;
    }
    // A layer block of the image's size takes its bytes in place, as a plain
    // duplicate would hold them: every commit and undo step goes through
    // here, and a fresh block for a photograph costs more than its copy.
    if (parsed && to.blockSize == from.blockSize) return StoreWay::kInPlace;
    return StoreWay::kCopy;
}

bool LayerStack::PrepareStore(PackedDib* image, const ImageRect* changed, LayerStore* store) const {
    store->copy.reset();
    // Only kCopy needs new memory; the other ways write into blocks that already exist.
    if (WayToStore(image, changed) != StoreWay::kCopy) return true;
    store->copy.reset(DibDuplicate(image, 0));
    return store->copy != nullptr;
}

void LayerStack::StorePrepared(PackedDib* image, const ImageRect* changed, LayerStore& store) {
    switch (WayToStore(image, changed)) {
        case StoreWay::kNothing:
            return;
        case StoreWay::kRows: {
            DibInfo from{};
            DibInfo to{};
            DibGetInfo(image, &from);
            DibGetInfo(slots_[currentSlot_].image, &to);
            // Clamps the rectangle to the image: with height 100, top -5 and bottom 40 copy rows 0
            // to 40.
            const int32_t top = std::max(changed->top, 0);
            const int32_t bottom = std::min(changed->bottom, from.height);
            if (changed->IsEmpty() || top >= bottom) return;
            // Whole rows, which lie together in either row order.
            const int32_t first = from.topDown ? top : from.height - bottom;
            // Bottom-up example: height 100, top 10, bottom 30 puts the first stored row at 70, so
            // 20 rows are copied from byte 70 x stride.
            const size_t offset = static_cast<size_t>(first) * static_cast<size_t>(from.stride);
            std::memcpy(to.bits + offset, from.bits + offset,
                        static_cast<size_t>(bottom - top) * static_cast<size_t>(from.stride));
            return;
        }
        case StoreWay::kInPlace: {
            DibInfo from{};
            DibGetInfo(image, &from);
            // Overwrites the whole block, header included; WayToStore has made sure both blocks
            // have the same size.
            std::memcpy(slots_[currentSlot_].image, image, static_cast<size_t>(from.blockSize));
            return;
        }
        case StoreWay::kCopy:
            // Without a prepared copy nothing is stored.
            if (!store.copy) return;
            if (items_.empty()) {
                AdoptFirstLayer(store.copy.release());
                return;
            }
            // The old picture is let go, so an open checkpoint can still bring it back.
            LetGo(slots_[currentSlot_].image);
            slots_[currentSlot_].image = store.copy.release();
            return;
    }
}

bool LayerStack::StoreCommittedImage(PackedDib* image) {
    LayerStore store;
    // The copy is had before anything changes, so a failure leaves the stack as it was.
    if (!PrepareStore(image, nullptr, &store)) return false;
    StorePrepared(image, nullptr, store);
    return true;
}

bool LayerStack::StoreChangedRect(PackedDib* image, const ImageRect& changed) {
    LayerStore store;
    if (!PrepareStore(image, &changed, &store)) return false;
    StorePrepared(image, &changed, store);
    return true;
}

int32_t LayerStack::CurrentPosition() const {
    for (int32_t i = 0; i < Count(); ++i) {
        if (items_[i].slot == currentSlot_) return i;
    }
    return -1;
}

LayerInfo* LayerStack::GetCurrentLayer() {
    return CurrentPosition() < 0 ? nullptr : &slots_[currentSlot_];
}

PackedDib* LayerStack::MakeCurrent(int32_t position) {
    if (position < 0 || position >= Count()) return nullptr;
    currentSlot_ = items_[position].slot;
    return slots_[currentSlot_].image;
}

bool LayerStack::GetLayerOffset(int32_t* x, int32_t* y) const {
    *x = 0;
    *y = 0;
    // A single layer reports false with (0, 0), whatever its stored offset.
    if (Count() < 2 || CurrentPosition() < 0) return false;
    *x = slots_[currentSlot_].xOffset;
    *y = slots_[currentSlot_].yOffset;
    return true;
}

void LayerStack::SetChecked(int32_t position, bool checked) {
    if (position >= 0 && position < Count()) items_[position].checked = checked;
}

bool LayerStack::SetOffsetX(int32_t value) {
    LayerInfo* layer = GetCurrentLayer();
    // Out-of-range values are pinned, not refused: 2500 becomes 2000, -2500 becomes -2000.
    if (layer != nullptr) layer->xOffset = Clamp(value, -kLayerOffsetLimit, kLayerOffsetLimit);
    return layer != nullptr;
}

bool LayerStack::SetOffsetY(int32_t value) {
    LayerInfo* layer = GetCurrentLayer();
    if (layer != nullptr) layer->yOffset = Clamp(value, -kLayerOffsetLimit, kLayerOffsetLimit);
    return layer != nullptr;
}

bool LayerStack::SetOpacity(int32_t value) {
    LayerInfo* layer = GetCurrentLayer();
    if (layer != nullptr) layer->opacity = Clamp(value, 0, kLayerOpacityFull);
    return layer != nullptr;
}

bool LayerStack::SetBlendMode(int32_t value) {
    LayerInfo* layer = GetCurrentLayer();
    if (layer != nullptr) layer->blendMode = Clamp(value, 0, static_cast<int32_t>(kBlendModeCount) - 1);
    return layer != nullptr;
}

PackedDib* LayerStack::Flatten(int32_t position, PackedDib* current) const try {
    // Turns FlattenOrThrow's std::bad_alloc into nullptr; a nullptr it returns passes through as
    // nullptr too.
    return FlattenOrThrow(position, current).release();
} catch (const std::bad_alloc&) {
    return nullptr;
}

DibPtr LayerStack::FlattenOrThrow(int32_t position, PackedDib* current) const {
    struct Recorded {
        DibInfo info;
        int32_t position;
    };
    // Bottom item upward; layers whose image does not parse are left out.
    std::vector<Recorded> recorded;
    // Walks from the bottom item up, so recorded[0] is the lowest parseable layer, whose size
    // becomes the canvas.
    for (int32_t i = Count() - 1; i >= 0; --i) {
        Recorded entry{};
        const int32_t slot = items_[i].slot;
        PackedDib* image = current != nullptr && slot == currentSlot_ ? current : slots_[slot].image;
        if (DibGetInfo(image, &entry.info) == 0) continue;
        entry.position = i;
        recorded.push_back(entry);
    }
    // With fewer than two parseable layers there is nothing to flatten, so MergeAll on one layer
    // returns nullptr.
    if (recorded.size() < 2) return nullptr;
    auto compose = [](const DibInfo& canvas, const std::vector<LayerPart>& parts) {
        // The canvas has at least 24 bits: a bottom layer of 8 bits composes at 24.
        DibPtr composed(ComposeLayers(canvas.width, canvas.height, std::max(canvas.bitCount, 24), parts));
        if (!composed) throw std::bad_alloc();
        return composed;
    };
    // Offsets are taken relative to (dx, dy), the origin of the chosen canvas.
    auto part = [this](const Recorded& entry, int32_t dx, int32_t dy) {
        const LayerInfo& layer = slots_[items_[entry.position].slot];
        return LayerPart{&entry.info, layer.xOffset - dx, layer.yOffset - dy, layer.blendMode, layer.opacity};
    };
    std::vector<LayerPart> parts;
    if (position < 0) {
        for (const Recorded& entry : recorded) {
            // Unchecked layers are left out, but the bottom layer still sets the canvas size even
            // when it is unchecked.
            if (items_[entry.position].checked) parts.push_back(part(entry, 0, 0));
        }
        return compose(recorded[0].info, parts);
    }
    // Merge down: the lower layer's own canvas, the upper placed relative to it.
    for (size_t k = 1; k < recorded.size(); ++k) {
        if (recorded[k].position != position) continue;
        const Recorded& lower = recorded[k - 1];
        const LayerInfo& lowerLayer = slots_[items_[lower.position].slot];
        parts.push_back(part(lower, lowerLayer.xOffset, lowerLayer.yOffset));
        parts.push_back(part(recorded[k], lowerLayer.xOffset, lowerLayer.yOffset));
        return compose(lower.info, parts);
    }
    // The position was not found among the parseable layers, or it names the lowest one.
    return nullptr;
}

bool LayerStack::Duplicate(int32_t position) {
    if (position < 0 || position >= Count()) return false;
    const int32_t source = items_[position].slot;
    // The free slot and the copy are had before any change, so a failed copy throws with the stack
    // untouched.
    const int32_t slot = FreeSlot();
    if (slot < 0 || slots_[source].image == nullptr) return false;
    PackedDib* copy = DibDuplicate(slots_[source].image, 0);
    if (copy == nullptr) throw std::bad_alloc();
    // The copy takes the source's offset, blend mode and opacity.
    slots_[slot] = slots_[source];
    slots_[slot].image = copy;
    // Inserted at position, the copy sits just above the original, which moves down one place; the
    // current layer is unchanged.
    items_.insert(items_.begin() + position, LayerItem{slot, ++counter_, true});
    return true;
}

bool LayerStack::Delete(int32_t position) {
    if (Count() < 2 || position < 0 || position >= Count()) return false;
    const int32_t slot = items_[position].slot;
    if (slot == currentSlot_) {
        // The layer below becomes current, or the one above for the bottom layer.
        const int32_t next = position == BottomPosition() ? position - 1 : position + 1;
        currentSlot_ = items_[next].slot;
    }
    FreeSlotAt(slot);
    items_.erase(items_.begin() + position);
    return true;
}

bool LayerStack::MergeDown(int32_t position) {
    // The bottom layer has nothing below to merge into.
    if (position < 0 || position >= BottomPosition()) return false;
    // Without a merged image the upper layer is kept rather than lost.
    DibPtr merged = FlattenOrThrow(position, nullptr);
    if (!merged) return false;
    // The lower item receives the merged picture and keeps its own offset, since the merge used
    // its canvas.
    LayerInfo& lower = slots_[items_[position + 1].slot];
    LetGo(lower.image);
    lower.image = merged.release();
    // When the upper layer was current, Delete makes the lower one, which now holds the merge,
    // current.
    return Delete(position);
}

DibPtr LayerStack::MergeAll() {
    DibPtr merged = FlattenOrThrow(-1, nullptr);
    if (!merged) return nullptr;
    // The stack restarts only once its one layer is had.
    PackedDib* copy = DibDuplicate(merged.get(), 0);
    if (copy == nullptr) throw std::bad_alloc();
    Clear();
    AdoptFirstLayer(copy);
    // The caller gets the merged image while the stack keeps its own copy as layer 0.
    return merged;
}

int32_t LayerStack::Move(int32_t position, bool up) {
    if (Count() < 2 || position < 0 || position >= Count()) return -1;
    // Up is toward the top, which is the lower index.
    const int32_t target = up ? position - 1 : position + 1;
    if (target < 0 || target >= Count()) return -1;
    std::swap(items_[position], items_[target]);
    // The moved item becomes current wherever it lands.
    currentSlot_ = items_[target].slot;
    return target;
}

LayerCheckpoint::LayerCheckpoint(LayerStack& stack) : stack_(stack) {
    // Fixed arrays, so taking the snapshot allocates nothing; items_ never holds more than
    // kLayerSlotCount items.
    std::copy(std::begin(stack.slots_), std::end(stack.slots_), saved_.slots);
    saved_.count = stack.Count();
    std::copy(stack.items_.begin(), stack.items_.end(), saved_.items);
    saved_.counter = stack.counter_;
    saved_.currentSlot = stack.currentSlot_;
    // From here LetGo keeps the blocks it lets go, until Keep or Restore.
    stack.checkpointOpen_ = true;
}

LayerCheckpoint::~LayerCheckpoint() { Restore(); }

void LayerCheckpoint::Restore() {
    // Runs once; after Keep or an earlier Restore the destructor does nothing.
    if (!open_) return;
    open_ = false;
    stack_.checkpointOpen_ = false;
    // The pictures the command made go; the ones it let go come back.
    for (LayerInfo& slot : stack_.slots_) {
        // Blocks made during the command are freed; blocks the command let go are still alive,
        // because LetGo did not free them.
        if (!SlotsHold(saved_.slots, slot.image)) DibFreeBlock(slot.image);
    }
    std::copy(std::begin(saved_.slots), std::end(saved_.slots), stack_.slots_);
    // Within the capacity the list reserved for every slot: no allocation.
    stack_.items_.assign(saved_.items, saved_.items + saved_.count);
    stack_.counter_ = saved_.counter;
    stack_.currentSlot_ = saved_.currentSlot;
}

void LayerCheckpoint::Keep() {
    if (!open_) return;
    open_ = false;
    stack_.checkpointOpen_ = false;
    // Saved pictures no longer held by any slot were let go during the command and are freed now.
    for (LayerInfo& held : saved_.slots) {
        if (held.image != nullptr && !SlotsHold(stack_.slots_, held.image)) DibFreeBlock(held.image);
    }
}
