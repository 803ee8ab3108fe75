#pragma once
// Reading and writing Windows bitmap files (BMP, and bare DIB files that
// start with the bitmap header), and the BI_RLE8 / BI_RLE4 run-length codes.
// Readers return a new block (with kDibSpareBytes spare bytes) or nullptr;
// the caller owns it and releases it with free(). Hold results in a DibPtr.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imagelib/packed_dib.h"

// Reads the bitmap that starts offset bytes into the file at path.
// Run-length images come back expanded to plain rows.
PackedDib* BmpLoad(const char* path, int64_t offset);

// Reads a bitmap held in memory (size bytes at data); same result as BmpLoad.
PackedDib* BmpLoadMemory(const uint8_t* data, size_t size);

// Writes block to path as a BMP file. flags are DibDuplicate flags applied to
// the copy that is written (kDibDupConvert gives a normalised 40-byte-header
// copy; kDibCreateRleHeader asks for run-length encoding of 4- and 8-bit
// copies). An existing file is replaced only when every byte was written.
// Returns 1 on success, 0 when the block is invalid or the write failed.
int32_t BmpSave(const char* path, PackedDib* block, uint32_t flags);
// The same file's bytes (file header first) into bytes; 1 on success.
int32_t BmpSaveMemory(PackedDib* block, uint32_t flags, std::vector<uint8_t>* bytes);

// Expands the run-length data of source into the plain rows of destination
// (same width, height and bit count), both in stored row order. The encoded
// data is the source's header image-size field in bytes at source->bits.
// Writes never go past the destination's pixel rows.
void RleDecode(const DibInfo* source, const DibInfo* destination);

// Same, over an encoded byte stream of dataSize bytes: the core of RleDecode.
void RleDecodeStream(const uint8_t* data, int64_t dataSize, const DibInfo* destination);

// Encodes the plain rows of source into the pixel area of destination, whose
// header says BI_RLE8 or BI_RLE4. Rows are taken in the destination's stored
// order, so a top-down source is not turned upside down. Returns 1 and sets
// the destination header's image-size field to the bytes written, or 0 when
// the encoded data would not be smaller than the destination's image size or
// the two images do not match.
int32_t RleEncode(const DibInfo* source, const DibInfo* destination);
