#pragma once
// Run buffers of the whole-image operations. They sit at the top of the
// stage scratch, just below the engine's window ring, so that the tables an
// operation keeps at the start of the work buffer (inverse colour cube,
// colour histogram, resize weights) never reach them, and the pixel-record
// row that DibDuplicate and DibConvertCopy use stays free.

#include <cstdint>

#include "imagelib/packed_dib.h"
#include "imagelib/work_buffer.h"

constexpr int32_t kOperationRunSlots = 8;
constexpr int32_t kOperationRunsOffset = kWindowRingOffset - kOperationRunSlots * kWorkLineBytes;

// Run slot 0..kOperationRunSlots-1 of the current work buffer; each holds
// kWorkLineRecords records.
inline DibPixel* OperationRun(int32_t slot) {
    return reinterpret_cast<DibPixel*>(WorkBufferArea(kOperationRunsOffset + slot * kWorkLineBytes));
}
