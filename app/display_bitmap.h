#pragma once
// The document's display bitmap: a 24-bit picture of what the view shows,
// with transparent pixels laid over a checkerboard. Rows are stored bottom-up
// and padded to four bytes, the layout of a 24-bit DIB section, because the
// marching ants and the brush preview write into it in that layout.

#include <cstdint>
#include <memory>
#include <vector>

#include "imagelib/image_rect.h"
#include "imagelib/packed_dib.h"

// Greys of the checkerboard behind transparent pixels: 16-pixel squares,
// the top-left one dark.
constexpr int32_t kCheckerDark = 96;
constexpr int32_t kCheckerLight = 160;
constexpr int32_t kCheckerShift = 4;

struct DisplayBitmap {
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;           // bytes per row, a multiple of 4
    std::vector<uint8_t> bits;    // blue, green, red per pixel, bottom row first

    // The pixel at column x of row y counted from the top.
    uint8_t* PixelFromTop(int32_t x, int32_t y) {
        return bits.data() + static_cast<int64_t>(height - 1 - y) * stride + x * 3;
    }
    const uint8_t* PixelFromTop(int32_t x, int32_t y) const {
        return bits.data() + static_cast<int64_t>(height - 1 - y) * stride + x * 3;
    }
};

// Grey of the checker square that holds (x, y), counted from the image's top.
constexpr int32_t CheckerGrey(int32_t x, int32_t y) {
    return (((x ^ y) >> kCheckerShift) & 1) == 0 ? kCheckerDark : kCheckerLight;
}

// One channel of a pixel with alpha over checker grey g.
constexpr int32_t CompositeOverChecker(int32_t channel, int32_t alpha, int32_t grey) {
    if (alpha == 255) return channel;
    const int32_t f = alpha * 256 / 255;
    return (channel * f + grey * (256 - f)) >> 8;
}

// Builds the display picture of image: 32-bit images composited over the
// checkerboard, every other depth copied as its colours. Returns nullptr
// when the image does not parse or memory runs out.
std::unique_ptr<DisplayBitmap> ComposeDisplayBitmap(PackedDib* image);

// What a picture of image needs beside bitmap, had before anything is shown:
// a commit gets every byte it needs first and changes nothing while one is
// missing. kReady leaves in *storage fresh cleared storage for the new size,
// or nothing when bitmap's own will do (the same size, or another that fills
// at least half of it). bitmap is never changed; nothing throws.
enum class DisplayReserve { kUnreadable, kNoMemory, kReady };
DisplayReserve ReserveDisplayBitmap(const DisplayBitmap& bitmap, PackedDib* image, std::vector<uint8_t>* storage);

// Composes image into bitmap with the storage ReserveDisplayBitmap had for
// it (kReady): a picture of the same size overwrites every pixel in place,
// so an undo step touches no fresh memory. Cannot fail.
void FillDisplayBitmap(DisplayBitmap& bitmap, PackedDib* image, std::vector<uint8_t>&& storage);

// Reserve and fill in one: false, and bitmap unchanged, when the image does
// not parse or the storage for its size cannot be had. Never throws.
bool RecomposeDisplayBitmap(DisplayBitmap& bitmap, PackedDib* image);

// Composes the pixels of image inside rect (clipped to both) into bitmap, as
// ComposeDisplayBitmap does for the whole picture; bitmap keeps every other
// pixel. False when the image does not parse or differs from bitmap in size.
bool ComposeDisplayRect(DisplayBitmap& bitmap, PackedDib* image, const ImageRect& rect);
