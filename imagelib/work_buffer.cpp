/*
 * Keeps one lazily allocated block and a separate current pointer. WorkBufferAlloc reuses the
 * block once it exists and makes it current again, undoing any WorkBufferSet.
 */
#include "imagelib/work_buffer.h"

#include <cstdlib>

namespace {
uint8_t* gAllocated = nullptr;
uint8_t* gCurrent = nullptr;
}  // namespace

uint8_t* WorkBufferAlloc() {
    if (gAllocated == nullptr) {
        gAllocated = static_cast<uint8_t*>(std::malloc(kWorkBufferSize));
    }
    gCurrent = gAllocated;
    return gCurrent;
}

uint8_t* WorkBuffer() { return gCurrent; }

void WorkBufferSet(uint8_t* block) { gCurrent = block; }

void WorkBufferFree() {
    std::free(gAllocated);
    gAllocated = nullptr;
    gCurrent = nullptr;
}
