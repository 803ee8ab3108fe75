#pragma once
// Reading the sampled brushes of Photoshop brush files (ABR versions 1, 2,
// 6, 7 and 10) into 8-bit PackedDib blocks whose pixel index is the brush's
// coverage (255 = full) and whose colour table is all zero. Brushes are new
// blocks; the caller owns them and releases them with free().
//
// Files are hostile input: every read is bounded by the bytes that exist,
// and a record whose size, bounds, depth or name does not fit is skipped.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imagelib/packed_dib.h"

// Reads the brushes of the file at path into brushes[firstFree] onward,
// never at or beyond arraySize. Returns the number stored (0 when the file
// cannot be read, its version is not one of the five, or it holds no brush
// or more than 256 of them).
int32_t AbrLoadBrushes(const char* path, PackedDib** brushes, int32_t firstFree, int32_t arraySize);

// The same over size bytes held at data.
int32_t AbrLoadBrushesMemory(const uint8_t* data, size_t size, PackedDib** brushes, int32_t firstFree,
                             int32_t arraySize);

// The part of an open brush file read so far: one span, fetched again
// wherever a read falls outside it.
struct AbrFileWindow {
    int descriptor = -1;
    int64_t fileSize = 0;  // the file's real size, which bounds every read
    int64_t start = 0;
    std::vector<uint8_t> bytes;
};

// A read cursor over the file's bytes: size bytes at data, or, when file is
// set, the file's bytes as far as size. A read past the end yields 0 and
// sets failed; the position never moves past size. Copies of a stream share
// the file's window.
struct AbrStream {
    const uint8_t* data = nullptr;
    int64_t size = 0;
    int64_t position = 0;
    bool failed = false;
    AbrFileWindow* file = nullptr;
};

struct AbrHeader {
    int32_t version = 0;
    int32_t subversion = 0;  // versions 6, 7, 10
    int32_t count = 0;       // brush records
    int64_t sampleEnd = 0;   // versions 6, 7, 10: where the "samp" block ends
};

int32_t ReadBE16(AbrStream& stream);
int32_t ReadBE32(AbrStream& stream);
int32_t AbrReadByte(AbrStream& stream);
// Moves to position (at most the end); a position past the end sets failed.
void AbrSeek(AbrStream& stream, int64_t position);

// Reads version and count or subversion; for versions 6, 7, 10 the count is
// AbrCountSamples'. False when the header cannot be read.
bool AbrReadHeader(AbrStream& stream, AbrHeader* header);
// Versions 1 and 2; versions 6, 7, 10 with subversion 1 or 2.
bool AbrCheckVersion(const AbrHeader& header);
// Positions the stream right after the key of the first resource block with
// that key. False at the first block without the "8BIM" signature or at the end.
bool AbrFindSection(AbrStream& stream, const char* key);
// The number of records that end inside the "samp" block, leaving the
// stream at the first; 0 with the position restored when there is no block.
int32_t AbrCountSamples(AbrStream& stream, AbrHeader* header);
// Reads one brush record; nullptr for a record that is not a sampled brush
// or cannot be read. The stream is left where the next record starts.
PackedDib* AbrReadBrush(AbrStream& stream, const AbrHeader& header);
// Reads a name (32-bit count + UTF-16 text) that must end by limit; false
// when it does not.
bool AbrReadName(AbrStream& stream, int64_t limit);
// Unpacks rowCount PackBits rows (the row byte counts first) into buffer,
// rowBytes a row. Output never leaves its row; a short row keeps its zeros.
void AbrUnpackRows(AbrStream& stream, uint8_t* buffer, int64_t rowBytes, int32_t rowCount);
// An 8-bit image of the samples (top row first; 16-bit samples give their
// high byte), or nullptr when the size is outside 1..8192.
PackedDib* AbrBrushToDib(int32_t width, int32_t height, int32_t depth, const std::vector<uint8_t>& samples);
