/*
 * Keeps the current image and up to eight earlier ones in ImageState, moving images between the
 * current pointer and the slots by swapping or shifting. Images that leave the ring are freed.
 * Each step compacts the slots, so undoCount counts the filled ones and redoPosition indexes them
 * directly.
 */
#include "app/undo_ring.h"

#include <cstdlib>
#include <utility>

void CompactUndoSlots(ImageState& state) {
    int32_t count = 0;
    for (int32_t i = 0; i < kUndoSlotCount; ++i) {
        if (state.undoSlots[i] != nullptr) {
            PackedDib* slot = state.undoSlots[i];
            state.undoSlots[i] = nullptr;
            state.undoSlots[count++] = slot;
        }
    }
    state.undoCount = count;
}

void UndoRingCommit(ImageState& state, PackedDib* image) {
    // After r undos, committing frees slots 0..r-1 and files the current image at slot 0. Example:
    // r 2 and slots [N2, N1, O1] become [current, O1].
    if (state.redoPosition > 0) {
        for (int32_t i = 0; i < state.redoPosition && i < kUndoSlotCount; ++i) {
            DibFreeBlock(state.undoSlots[i]);
            state.undoSlots[i] = nullptr;
        }
        state.undoSlots[0] = state.currentImage;
        state.currentImage = image;
        state.redoPosition = 0;
        CompactUndoSlots(state);
        return;
    }
    DibFreeBlock(state.undoSlots[kUndoSlotCount - 1]);
    for (int32_t i = kUndoSlotCount - 1; i > 0; --i) state.undoSlots[i] = state.undoSlots[i - 1];
    state.undoSlots[0] = state.currentImage;
    state.currentImage = image;
    CompactUndoSlots(state);
}

bool CanUndo(const ImageState& state) { return state.redoPosition < state.undoCount; }
bool CanRedo(const ImageState& state) { return state.redoPosition > 0; }

bool UndoRingUndo(ImageState& state) {
    CompactUndoSlots(state);
    if (!CanUndo(state)) return false;
    // Undo swaps the current image with slot r: r 0, current C and slots [A, B] give current A,
    // slots [C, B] and r 1. Redo undoes exactly this swap.
    std::swap(state.currentImage, state.undoSlots[state.redoPosition]);
    ++state.redoPosition;
    return true;
}

bool UndoRingRedo(ImageState& state) {
    CompactUndoSlots(state);
    if (!CanRedo(state)) return false;
    --state.redoPosition;
    std::swap(state.currentImage, state.undoSlots[state.redoPosition]);
    return true;
}

void UndoRingClear(ImageState& state) {
    for (PackedDib*& slot : state.undoSlots) {
        DibFreeBlock(slot);
        slot = nullptr;
    }
    DibFreeBlock(state.currentImage);
    state.currentImage = nullptr;
    state.undoCount = 0;
    state.redoPosition = 0;
}
