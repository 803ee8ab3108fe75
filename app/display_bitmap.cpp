#include "app/display_bitmap.h"

#include "imagelib/pixel_runs.h"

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

    // The run reader hides the source's row order and depth, so one loop
    // serves every format; only 32-bit images carry alpha worth blending.
    const bool hasAlpha = info.bitCount == 32;
    std::vector<DibPixel> row(static_cast<size_t>(info.width));
    for (int32_t y = 0; y < info.height; ++y) {
        DibReadPixels(&info, 0, y, DibRunWord(info.width, 1), kRunRect, row.data());
        uint8_t* out = bitmap->PixelFromTop(0, y);
        for (int32_t x = 0; x < info.width; ++x) {
            const DibPixel& p = row[static_cast<size_t>(x)];
            if (hasAlpha && p.alpha != 255) {
                const int32_t grey = CheckerGrey(x, y);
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
    return bitmap;
}
