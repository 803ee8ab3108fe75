#pragma once
// The shared work buffer: one preallocated block in which line buffers,
// tables and scratch areas live, so long operations allocate nothing per
// line. One operation at a time owns it; nothing here is re-entrant.

#include <cstdint>

#include "imagelib/packed_dib.h"

constexpr int32_t kWorkBufferSize = 10457668;
// Records in each of the fixed line areas (8192 pixels plus 16 spare).
constexpr int32_t kWorkLineRecords = 8208;
constexpr int32_t kWorkLineBytes = kWorkLineRecords * static_cast<int32_t>(sizeof(DibPixel));

// Areas, as byte offsets from the start of the block.
constexpr int32_t kStageScratchOffset = 0;            // stage and operation scratch
constexpr int32_t kWindowRingOffset = 0x800000;       // engine window ring, row buffers
constexpr int32_t kPixelRowOffset = 0x998CC0;         // pixel-record row = engine output line
constexpr int32_t kScratchLineOffset = 0x9A4D20;
constexpr int32_t kOperandLineOffset = 0x9B0D80;
constexpr int32_t kSavedLineOffset = 0x9BCDE0;
constexpr int32_t kEdgeVectorOffset = 0x9C8E40;       // up to the palette scratch
constexpr int32_t kPaletteScratchOffset = 0x9F8E44;   // last 1024 bytes: 256 x 4 bytes
constexpr int32_t kPaletteScratchBytes = 1024;

static_assert(kScratchLineOffset - kPixelRowOffset == kWorkLineBytes);
static_assert(kOperandLineOffset - kScratchLineOffset == kWorkLineBytes);
static_assert(kSavedLineOffset - kOperandLineOffset == kWorkLineBytes);
static_assert(kEdgeVectorOffset - kSavedLineOffset == kWorkLineBytes);
static_assert(kPaletteScratchOffset + kPaletteScratchBytes == kWorkBufferSize);

// Allocates the block and makes it current; nullptr when malloc fails.
uint8_t* WorkBufferAlloc();
// The current work buffer.
uint8_t* WorkBuffer();
// Replaces the current work buffer pointer (the block stays owned elsewhere).
void WorkBufferSet(uint8_t* block);
// Frees the block WorkBufferAlloc made (not one installed by WorkBufferSet)
// and clears both pointers.
void WorkBufferFree();

// Typed views of the fixed areas of the current work buffer.
inline uint8_t* WorkBufferArea(int32_t offset) { return WorkBuffer() + offset; }
inline DibPixel* WorkBufferPixelRow() {
    return reinterpret_cast<DibPixel*>(WorkBufferArea(kPixelRowOffset));
}
inline uint8_t* WorkBufferPaletteScratch() { return WorkBufferArea(kPaletteScratchOffset); }
