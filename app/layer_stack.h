#pragma once
// The layers window's model: up to ten layers, each an image with an offset,
// a blend mode and an opacity, listed top-down with a check box each, and
// the flattening that composes them into one image.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "imagelib/image_rect.h"
#include "imagelib/packed_dib.h"

constexpr int32_t kLayerSlotCount = 10;
constexpr int32_t kLayerOffsetLimit = 2000;  // offsets are clamped to -2000..2000
constexpr int32_t kLayerOpacityFull = 100;

// One layer slot. A slot is free when image is nullptr; the slot owns its image.
struct LayerInfo {
    int32_t xOffset;
    int32_t yOffset;
    int32_t blendMode;  // index 0..32 into the layers' blend-mode list
    int32_t opacity;    // 0..100
    PackedDib* image;
};

// One list item: the list shows the stack top-down, position 0 is the top layer.
struct LayerItem {
    int32_t slot;
    int32_t number;  // the "画像 %d" counter value given when the item was made
    bool checked;
};

// What storing an image in the stack needs, had before anything changes:
// a commit that runs out of memory must leave the layers as they were.
struct LayerStore {
    DibPtr copy;  // the new picture of the current layer, when it cannot take the image's bytes in place
};

class LayerStack {
public:
    LayerStack();
    ~LayerStack();
    LayerStack(const LayerStack&) = delete;
    LayerStack& operator=(const LayerStack&) = delete;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    const LayerItem& Item(int32_t position) const { return items_[position]; }
    std::string ItemText(int32_t position) const;
    const LayerInfo& Slot(int32_t slot) const { return slots_[slot]; }
    int32_t BottomPosition() const { return Count() - 1; }

    // With an empty list, makes layer 0 from a copy of image (checked and
    // current). Does nothing when the list has items or image is missing,
    // and false when the copy cannot be had.
    bool InitFirstLayer(PackedDib* image);
    // As InitFirstLayer with image itself as the layer's picture, taken over
    // (freed when it is not used); needs no memory.
    bool TakeFirstLayer(DibPtr image);
    // Replaces the current layer's image by a copy of image, or makes layer 0
    // when the list is empty. False, and the stack as it was, when the copy
    // cannot be had.
    bool StoreCommittedImage(PackedDib* image);
    // As StoreCommittedImage when image differs from the image stored last
    // only inside changed (its own pixels): the rows holding changed are
    // copied into the current layer's image when that has image's size and
    // layout, else the whole image is.
    bool StoreChangedRect(PackedDib* image, const ImageRect& changed);

    // The two halves of those stores, for a commit that has to get all its
    // memory before it changes anything. PrepareStore gets the copy the store
    // of image (changed: as StoreChangedRect, nullptr: as
    // StoreCommittedImage) will need, and changes nothing; false when that
    // copy cannot be had. StorePrepared then stores image and cannot fail.
    bool PrepareStore(PackedDib* image, const ImageRect* changed, LayerStore* store) const;
    void StorePrepared(PackedDib* image, const ImageRect* changed, LayerStore& store);

    // The current layer's list position, -1 when none. The current layer is
    // tracked by its slot, so it stays the same layer when others move.
    int32_t CurrentPosition() const;
    LayerInfo* GetCurrentLayer();
    // Makes the layer at position current; returns its image (owned by the
    // slot) for the document to copy, or nullptr.
    PackedDib* MakeCurrent(int32_t position);
    // The current layer's offset when two or more layers exist, else false and (0, 0).
    bool GetLayerOffset(int32_t* x, int32_t* y) const;

    void SetChecked(int32_t position, bool checked);
    // Setters of the current layer, clamped to their ranges; false without one.
    bool SetOffsetX(int32_t value);
    bool SetOffsetY(int32_t value);
    bool SetOpacity(int32_t value);
    bool SetBlendMode(int32_t value);

    // The flattened image (caller owns), or nullptr (also when memory runs
    // out). position -1 composes every checked layer on the bottom layer's
    // canvas; a position merges that layer with the one below on the lower
    // layer's own canvas. current, when given, is read in place of the
    // current layer's own image: the composite a commit of it will show.
    PackedDib* Flatten(int32_t position, PackedDib* current = nullptr) const;

    // The list commands; each returns true when it changed the stack, and
    // throws std::bad_alloc, the stack as it was, when the picture it needs
    // cannot be had.
    bool Duplicate(int32_t position);
    bool Delete(int32_t position);
    bool MergeDown(int32_t position);
    // Flattens every checked layer and restarts the stack with a copy of the
    // result as layer 0. Returns the result (to become the document's
    // image), nullptr when nothing was merged; throws as the commands above.
    DibPtr MergeAll();
    // Moves the item one place up (toward the top) or down; returns its new
    // position, or -1 when it cannot move.
    int32_t Move(int32_t position, bool up);

    void Clear();

private:
    friend class LayerCheckpoint;
    // The list, slots and counter as a checkpoint keeps them; fixed arrays,
    // so that keeping and putting them back needs no memory.
    struct Saved {
        LayerInfo slots[kLayerSlotCount];
        LayerItem items[kLayerSlotCount];
        int32_t count;
        int32_t counter;
        int32_t currentSlot;
    };
    // Flatten, throwing std::bad_alloc when memory runs out; nullptr only
    // when there is nothing to flatten.
    DibPtr FlattenOrThrow(int32_t position, PackedDib* current) const;
    // Frees an image the stack no longer holds, unless a checkpoint may
    // still put it back.
    void LetGo(PackedDib* image);
    int32_t FreeSlot() const;
    // What StoreChangedRect does with image: its rows into the current
    // layer's block (the same layout), the whole block in place (the same
    // size), or a copy.
    enum class StoreWay { kNothing, kRows, kInPlace, kCopy };
    StoreWay WayToStore(PackedDib* image, const ImageRect* changed) const;
    void AdoptFirstLayer(PackedDib* copy);
    void FreeSlotAt(int32_t slot);

    LayerInfo slots_[kLayerSlotCount] = {};
    std::vector<LayerItem> items_;
    int32_t counter_ = 0;
    int32_t currentSlot_ = -1;
    bool checkpointOpen_ = false;  // a LayerCheckpoint may still put back what is let go
};

// A layer command that can be taken back. While a checkpoint is open the
// stack frees no image it lets go, so that Restore can put the stack back as
// it was at the checkpoint without any memory; Keep lets the command stand
// and frees what it let go. A checkpoint neither kept nor restored is
// restored when it ends. The command must not change a held picture in
// place (a store into the current layer), and checkpoints do not nest.
class LayerCheckpoint {
public:
    explicit LayerCheckpoint(LayerStack& stack);
    ~LayerCheckpoint();
    LayerCheckpoint(const LayerCheckpoint&) = delete;
    LayerCheckpoint& operator=(const LayerCheckpoint&) = delete;

    void Restore();
    void Keep();

private:
    LayerStack& stack_;
    LayerStack::Saved saved_{};
    bool open_ = true;
};

// One layer as the compositor takes it.
struct LayerPart {
    const DibInfo* info;
    int32_t xOffset;
    int32_t yOffset;
    int32_t blendMode;  // list index; blended as mode + 1 with the alpha pass
    int32_t opacity;
};

// Composes parts, lowest first, over transparent black into a new canvas of
// width x height at bitCount bits (caller owns), or nullptr (also when
// memory runs out).
PackedDib* ComposeLayers(int32_t width, int32_t height, int32_t bitCount, const std::vector<LayerPart>& parts);
