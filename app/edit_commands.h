#pragma once
// The edit menu's whole-image commands over the document: crop, margins,
// joins, paste, the transparency commands and the thumbnail list's colour
// and palette transfers. Each ends in one commit (one undo step) with the
// wait cursor; an operation that gives no image changes nothing, and one
// whose image finds no memory throws std::bad_alloc, having changed nothing.

#include <cstdint>
#include <functional>

#include "imagelib/packed_dib.h"

class CYemDoc;

// Commits result with the wait cursor; false (nothing changes) for nullptr.
bool CommitCommandResult(CYemDoc& doc, PackedDib* result);
// Makes the result with make (an image library call; nullptr: it gives
// none) under the wait cursor and commits it; false (nothing changes) when
// it gives none. The commands below commit through it: a result that
// cannot be had for want of memory throws std::bad_alloc, and nothing
// changes, as when its commit runs out.
bool CommitMadeImage(CYemDoc& doc, const std::function<PackedDib*()>& make);

// The current image cut to the layer selection (the whole image when there
// is none); the caller owns it. nullptr without an image; std::bad_alloc
// when the copy cannot be had.
PackedDib* CopySelection(CYemDoc& doc);
// Takes clip (nullptr: nothing happens): scaled into a non-empty selection,
// else the new image, reduced by the auto-resize size when it is set.
void PasteImage(CYemDoc& doc, PackedDib* clip);
// Joins other (not taken) to the current image on side direction: 0 left,
// 1 right, 2 above, 3 below.
void JoinImage(CYemDoc& doc, PackedDib* other, int32_t direction);
void CropToSelection(CYemDoc& doc);
void RemoveMargins(CYemDoc& doc);
// colour 0x00BBGGRR, or -1 for transparent margins.
void AddMargins(CYemDoc& doc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour);
// Recolours the current image after item's colours / reduces it to item's
// colour table, or to an optimised palette of item's colours when it has none.
void TransferColours(CYemDoc& doc, PackedDib* item);
void TransferPalette(CYemDoc& doc, PackedDib* item);

// New images (caller owns), nullptr when image does not read:
// every pixel transparent black, same size, 32 bits;
PackedDib* MakeErasedImage(PackedDib* image);
// 24 bits: each pixel over colour (0x00BBGGRR) by its alpha;
PackedDib* MakeTransparentToColour(PackedDib* image, uint32_t colour);
// 32 bits: alpha turned into 255 - alpha.
PackedDib* MakeInvertedAlpha(PackedDib* image);
