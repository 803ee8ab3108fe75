#pragma once
// JPEG files on top of libjpeg (its 6b interface).
//
// The readers return a new 24-bit, bottom-up PackedDib with a 40-byte header,
// no colour table and no spare bytes after the pixel rows, or nullptr; the
// caller owns the block and releases it with free(). Grey, RGB and CMYK
// streams are read; a stream cut short gives the rows the library could
// reconstruct, a corrupt one or one whose output size lies outside
// 1..kDibMaxSide gives nullptr.
//
// Thumbnails are made for the window thread: a stream whose full size a full
// decode would refuse, or whose declared size its bytes cannot hold, gives
// nullptr at once, and decoding stops where the data ends (the rows it did
// not reach are mid grey).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imagelib/packed_dib.h"

struct jpeg_compress_struct;

// path: the file; offset: where the JPEG stream starts in it (0 for plain
// files). thumbnailBox: {width, height} in pixels, either 0 for no limit that
// way, to decode at 1/2, 1/4 or 1/8 scale with the fast settings and at most
// a few passes over a progressive stream; nullptr for a full decode.
PackedDib* JpegLoad(const char* path, int64_t offset, const int32_t* thumbnailBox);

// What one decode did, for tests and measurements.
struct JpegDecodeReport {
    int32_t rowsDecoded = 0;  // rows the library delivered, over every output pass
    bool dataEnded = false;   // the stream ran out before its end
};

// The same decoder over a stream held in memory (size bytes at data);
// report, when given, receives what the decode did.
PackedDib* JpegLoadMemory(const uint8_t* data, size_t size, const int32_t* thumbnailBox,
                          JpegDecodeReport* report = nullptr);

// Writes image (40-byte header, 24 or 32 bits; 32-bit pixels are composited
// over white) as a JPEG file. quality and smoothing: 0..100. progressive: the
// library's simple progressive script. subsample411: chrominance at half
// resolution both ways; otherwise nothing is subsampled. greyscale: one grey
// component of luminance (299 R + 587 G + 114 B) / 1000. Returns 1 on success,
// 0 on failure; a failed save leaves an existing file at path as it was.
int32_t JpegSave(const char* path, PackedDib* image, int32_t quality, int32_t smoothing,
                 int32_t progressive, int32_t subsample411, int32_t greyscale);

// The same file held in memory (baseline, no smoothing or subsampling, in
// colour): false, bytes empty, when it cannot be made.
bool JpegSaveMemory(PackedDib* image, int32_t quality, std::vector<uint8_t>* bytes);

// Sets the sampling factors of every component slot of a compress object.
void JpegSetSampling(jpeg_compress_struct* codec, int32_t horizontal, int32_t vertical);
