#pragma once
// Fast nearest-sample copies of an image placed, aspect kept, inside a new
// block of a given box size: thumbnails and the filter preview (DibFitInto),
// and display copies over a checkerboard or of brush tips (DibMakePreview).
// Rectangles are int32_t[4]: left, top, right, bottom (exclusive), in pixels.

#include <cstdint>

#include "imagelib/packed_dib.h"

// Checkerboard behind transparent previews: 8 x 8 cells of these two greys.
constexpr int32_t kPreviewCheckerDark = 96;
constexpr int32_t kPreviewCheckerLight = 160;
constexpr int32_t kPreviewCheckerCellShift = 3;

// Fit factors are 16.16 fixed point.
constexpr int32_t kFitFactorShift = 16;

// Pass as DibMakePreview's offset to show a brush tip: grey levels from the
// key byte (255 - key) on a white box, never shifted.
extern const int32_t* const kPreviewBrushMode;

// Scales the part sourceRect of image (nullptr or an empty clip: all of it)
// to fill boxRect's width or height, keeping the aspect ratio, centred in a
// new zero-filled block of the box's size. Small images are enlarged. The
// corners of the source land on the corners of the placed image. placedRect
// (may be nullptr) receives where the image landed inside the box. Returns a
// new block (caller frees) at the source's depth when that is 24 or 32 bits,
// else 24 bits; nullptr when the image does not parse, the box is empty or
// larger than kDibMaxSide, or there is no work buffer.
PackedDib* DibFitInto(PackedDib* image, const int32_t* sourceRect, const int32_t* boxRect,
                      int32_t* placedRect);

// Makes a display copy of image in a new block of boxWidth x boxHeight
// (negative: a percentage of the image's size; below 1: 1). The image is
// scaled to fit when fit is nonzero or it does not fit the box, else kept at
// its size, and centred. offset is an (x, y) pair in image pixels by which the
// placed image is shifted, scaled like the image (nullptr: none), or
// kPreviewBrushMode. Transparent pixels show a checkerboard. Returns a new
// block (caller frees) at the source's depth when that is 24 or 32 bits, else
// 24 bits; nullptr when the image does not parse, the box exceeds
// kDibMaxSide, or there is no work buffer.
PackedDib* DibMakePreview(PackedDib* image, int32_t boxWidth, int32_t boxHeight, const int32_t* offset,
                          int32_t fit);

// DibFitInto and DibMakePreview written into reuse (may be nullptr) when it
// is a block of exactly the layout the new block would have, so that a
// caller making the same copy again does not pay for fresh memory; the
// bytes are those of a new block. Otherwise, or with reuse nullptr, a new
// block. The caller keeps owning reuse either way, and owns a returned
// block that is not reuse.
PackedDib* DibFitIntoReusing(PackedDib* reuse, PackedDib* image, const int32_t* sourceRect, const int32_t* boxRect,
                             int32_t* placedRect);
PackedDib* DibMakePreviewReusing(PackedDib* reuse, PackedDib* image, int32_t boxWidth, int32_t boxHeight,
                                 const int32_t* offset, int32_t fit);
