#pragma once
// The undo ring of eight earlier images held in an ImageState.
//
// Slot order: while the redo position r is 0, slots hold the images that were
// current before the last, second-last, ... commit, newest first. After r
// undo steps, slots 0..r-1 hold the newer images that undo displaced and the
// rest still hold older ones; the current image is the one r steps back.

#include "app/image_state.h"

// Moves the non-empty slots to the front in their order and sets the count.
void CompactUndoSlots(ImageState& state);

// Makes image (not null, not the current image) current and files the old
// current image as the newest undo entry. Takes ownership of image. Images
// that undo had displaced are freed; with eight entries the oldest goes.
void UndoRingCommit(ImageState& state, PackedDib* image);

// One step back or forward; false when there is none to take.
bool UndoRingUndo(ImageState& state);
bool UndoRingRedo(ImageState& state);

bool CanUndo(const ImageState& state);
bool CanRedo(const ImageState& state);

// Frees every slot and the current image.
void UndoRingClear(ImageState& state);
