#include "app/display_bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "imagelib/pixel_runs.h"

namespace {

// Row y (from the top) of a parsed image.
const uint8_t* ImageRow(const DibInfo& info, int32_t y) {
    const int32_t stored = info.topDown ? y : info.height - 1 - y;
    return info.bits + static_cast<int64_t>(stored) * info.stride;
}

// 24-bit rows are the bitmap's own bytes: copied as they are.
void CopyRows24(DisplayBitmap& bitmap, const DibInfo& info, const ImageRect& rect) {
    const size_t bytes = static_cast<size_t>(rect.Width()) * 3;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        std::memcpy(bitmap.PixelFromTop(rect.left, y), ImageRow(info, y) + rect.left * 3, bytes);
    }
}

// 32-bit rows: blue, green, red and alpha bytes, the translucent ones laid
// over the checkerboard.
void ComposeRows32(DisplayBitmap& bitmap, const DibInfo& info, const ImageRect& rect) {
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        const uint8_t* in = ImageRow(info, y) + rect.left * 4;
        uint8_t* out = bitmap.PixelFromTop(rect.left, y);
        for (int32_t x = rect.left; x < rect.right; ++x, in += 4, out += 3) {
            const int32_t alpha = in[3];
            if (alpha == 255) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            } else {
                const int32_t grey = CheckerGrey(x, y);
                out[0] = static_cast<uint8_t>(CompositeOverChecker(in[0], alpha, grey));
                out[1] = static_cast<uint8_t>(CompositeOverChecker(in[1], alpha, grey));
                out[2] = static_cast<uint8_t>(CompositeOverChecker(in[2], alpha, grey));
            }
        }
    }
}

// Every other depth through the run reader, which hides the source's row
// order, palette and masks; only 32-bit images carry alpha worth blending.
// The runs go through a buffer on the stack: composing must not need memory
// that could be missing once a commit has begun.
void ComposeRowsRead(DisplayBitmap& bitmap, const DibInfo& info, const ImageRect& rect) {
    constexpr int32_t kRunPixels = 256;
    DibPixel run[kRunPixels];
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        uint8_t* out = bitmap.PixelFromTop(rect.left, y);
        for (int32_t x = rect.left; x < rect.right; x += kRunPixels) {
            const int32_t count = std::min(kRunPixels, rect.right - x);
            DibReadPixels(&info, x, y, DibRunWord(count, 1), kRunRect, run);
            for (int32_t i = 0; i < count; ++i) {
                out[0] = run[i].blue;
                out[1] = run[i].green;
                out[2] = run[i].red;
                out += 3;
            }
        }
    }
}

// Composes rect (inside both) from the parsed image into bitmap. 24- and
// 32-bit pixels are read straight from their rows, as the run reader reads
// them, since a whole photograph passes here after every command.
void ComposeRows(DisplayBitmap& bitmap, const DibInfo& info, const ImageRect& rect) {
    if (info.bitCount == 24) {
        CopyRows24(bitmap, info, rect);
    } else if (info.bitCount == 32) {
        ComposeRows32(bitmap, info, rect);
    } else {
        ComposeRowsRead(bitmap, info, rect);
    }
}

// The size of a picture the display can show, or false.
bool ReadDisplayable(PackedDib* image, DibInfo* info) {
    if (image == nullptr || DibGetInfo(image, info) == 0) return false;
    return info->width >= 1 && info->height >= 1 && info->width <= kDibMaxSide && info->height <= kDibMaxSide;
}

int32_t DisplayStride(int32_t width) { return (width * 3 + 3) & ~3; }

size_t DisplayBytes(int32_t width, int32_t height) {
    return static_cast<size_t>(DisplayStride(width)) * static_cast<size_t>(height);
}

}  // namespace

std::unique_ptr<DisplayBitmap> ComposeDisplayBitmap(PackedDib* image) {
    std::unique_ptr<DisplayBitmap> bitmap(new (std::nothrow) DisplayBitmap());
    if (!bitmap || !RecomposeDisplayBitmap(*bitmap, image)) return nullptr;
    return bitmap;
}

DisplayReserve ReserveDisplayBitmap(const DisplayBitmap& bitmap, PackedDib* image, std::vector<uint8_t>* storage) {
    storage->clear();
    DibInfo info{};
    if (!ReadDisplayable(image, &info)) return DisplayReserve::kUnreadable;
    if (info.width == bitmap.width && info.height == bitmap.height) return DisplayReserve::kReady;
    // Another size moves the row padding: the picture starts cleared, in its
    // old storage when the new one fills at least half of it.
    const size_t bytes = DisplayBytes(info.width, info.height);
    if (bytes <= bitmap.bits.capacity() && bytes >= bitmap.bits.capacity() / 2) return DisplayReserve::kReady;
    try {
        std::vector<uint8_t>(bytes, 0).swap(*storage);
    } catch (const std::bad_alloc&) {
        return DisplayReserve::kNoMemory;
    }
    return DisplayReserve::kReady;
}

void FillDisplayBitmap(DisplayBitmap& bitmap, PackedDib* image, std::vector<uint8_t>&& storage) {
    DibInfo info{};
    if (!ReadDisplayable(image, &info)) return;
    if (info.width != bitmap.width || info.height != bitmap.height) {
        bitmap.width = info.width;
        bitmap.height = info.height;
        bitmap.stride = DisplayStride(info.width);
        if (!storage.empty()) {
            bitmap.bits.swap(storage);
            std::vector<uint8_t>().swap(storage);
        } else {
            // Within the capacity ReserveDisplayBitmap found: no allocation.
            bitmap.bits.assign(DisplayBytes(info.width, info.height), 0);
        }
    }
    ComposeRows(bitmap, info, ImageRect{0, 0, info.width, info.height});
}

bool RecomposeDisplayBitmap(DisplayBitmap& bitmap, PackedDib* image) {
    std::vector<uint8_t> storage;
    if (ReserveDisplayBitmap(bitmap, image, &storage) != DisplayReserve::kReady) return false;
    FillDisplayBitmap(bitmap, image, std::move(storage));
    return true;
}

bool ComposeDisplayRect(DisplayBitmap& bitmap, PackedDib* image, const ImageRect& rect) {
    DibInfo info{};
    if (image == nullptr || DibGetInfo(image, &info) == 0) return false;
    if (info.width != bitmap.width || info.height != bitmap.height) return false;
    const ImageRect clipped{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, info.width),
                            std::min(rect.bottom, info.height)};
    if (!clipped.IsEmpty()) ComposeRows(bitmap, info, clipped);
    return true;
}
