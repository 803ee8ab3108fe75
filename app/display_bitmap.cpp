#include "app/display_bitmap.h"

#include <algorithm>

#include "imagelib/pixel_runs.h"

namespace {

// Composes rect (inside both) from the parsed image into bitmap. The run
// reader hides the source's row order and depth, so one loop serves every
// format; only 32-bit images carry alpha worth blending.
void ComposeRows(DisplayBitmap& bitmap, const DibInfo& info, const ImageRect& rect) {
    const bool hasAlpha = info.bitCount == 32;
    const int32_t width = rect.Width();
    std::vector<DibPixel> row(static_cast<size_t>(width));
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        DibReadPixels(&info, rect.left, y, DibRunWord(width, 1), kRunRect, row.data());
        uint8_t* out = bitmap.PixelFromTop(rect.left, y);
        for (int32_t i = 0; i < width; ++i) {
            const DibPixel& p = row[static_cast<size_t>(i)];
            if (hasAlpha && p.alpha != 255) {
                const int32_t grey = CheckerGrey(rect.left + i, y);
                out[0] = static_cast<uint8_t>(CompositeOverChecker(p.blue, p.alpha, grey));
                out[1] = static_cast<uint8_t>(CompositeOverChecker(p.green, p.alpha, grey));
                out[2] = static_cast<uint8_t>(CompositeOverChecker(p.red, p.alpha, grey));
            } else {
                out[0] = p.blue;
                out[1] = p.green;
                out[2] = p.red;
            }
            out += 3;
        }
    }
}

}  // namespace

std::unique_ptr<DisplayBitmap> ComposeDisplayBitmap(PackedDib* image) {
    DibInfo info{};
    if (image == nullptr || DibGetInfo(image, &info) == 0) return nullptr;
    if (info.width < 1 || info.height < 1 || info.width > kDibMaxSide || info.height > kDibMaxSide) {
        return nullptr;
    }
    auto bitmap = std::make_unique<DisplayBitmap>();
    bitmap->width = info.width;
    bitmap->height = info.height;
    bitmap->stride = (info.width * 3 + 3) & ~3;
    bitmap->bits.assign(static_cast<size_t>(bitmap->stride) * static_cast<size_t>(info.height), 0);
    ComposeRows(*bitmap, info, ImageRect{0, 0, info.width, info.height});
    return bitmap;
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
