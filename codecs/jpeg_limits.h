#pragma once
// Scales, pass counts and memory bounds of the JPEG reader.

#include <cstdint>

#include "imagelib/packed_dib.h"

// Thumbnail decoding: the ratio r of the image to the thumbnail box picks the
// scale denominator and the most output passes over a progressive stream.
constexpr int32_t kJpegHalfScaleRatio = 2;     // r = 2: 1/2
constexpr int32_t kJpegQuarterScaleRatio = 4;  // r = 3 or 4: 1/4, above: 1/8
constexpr int32_t kJpegFullScalePasses = 8;
constexpr int32_t kJpegHalfScalePasses = 4;
constexpr int32_t kJpegQuarterScalePasses = 2;
constexpr int32_t kJpegEighthScalePasses = 1;

// The decoded block must fit the image library's limits, and a thumbnail is
// made only of a stream a full decode would accept.
constexpr int32_t kJpegMaxOutputSide = kDibMaxSide;
// Whatever a stream claims, the library's own buffers (the whole-image
// coefficient store of a progressive stream) stay below this. An 8192 x 8192
// four-component progressive stream needs 512 MiB.
constexpr long kJpegMaxLibraryMemory = 1024L * 1024L * 1024L;
// What a thumbnail shows of rows its stream holds no data for.
constexpr int kJpegMissingDataGrey = 128;
