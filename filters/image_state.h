#pragma once
// The part of the document other modules read and write: the filter entry
// point, the main frame, the tool modes and the tool windows. A plain record,
// value-initialised (all zero) when the document is made.

#include <cstdint>

#include "imagelib/image_rect.h"
#include "imagelib/packed_dib.h"
#include "imagelib/progress.h"

struct DisplayBitmap;  // the document's 24-bit picture of the view

constexpr int32_t kUndoSlotCount = 8;

using CommitImageFn = void (*)(PackedDib* image);
using IdleSuspendFn = void (*)(int32_t flag);

struct ImageState {
    uint8_t* workBuffer;
    DibInfo imageInfo;               // always the current image, never a composite
    DisplayBitmap* displayBitmap;    // owned by the document; nullptr without an image
    uint8_t* displayBits;            // displayBitmap's pixels
    PackedDib* filterResult;
    PackedDib* currentImage;         // owned by the document
    int32_t speedMode;
    int32_t zoomPercent;             // copy of the document's zoom
    int32_t undoCount;
    int32_t redoPosition;
    PackedDib* undoSlots[kUndoSlotCount];  // [0] is the newest entry; owned
    PackedDib* layerComposite;       // owned while the layers window flattens
    ImageRect selectionRect;         // image pixels; empty = no rectangle
    ImageRect layerSelectionRect;    // selection minus the current layer's offset
    uint32_t drawingColour;          // 0x00BBGGRR
    CommitImageFn commitImage;
    IdleSuspendFn idleSuspend;
    ProgressBeginFn progressBegin;
    ProgressTickFn progressStep;
    ProgressEndFn progressEnd;
};
