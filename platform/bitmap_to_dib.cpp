/*
 * Copies a toolkit picture into a newly allocated 24-bit packed block, pixel by pixel; a bitmap
 * goes through its image first. An invalid picture, or a block that cannot be allocated, gives
 * nullptr.
 */
#include "platform/bitmap_to_dib.h"

#include <cstring>

#include <wx/bitmap.h>
#include <wx/image.h>

PackedDib* DibFromImage(const wxImage& image) {
    if (!image.IsOk()) return nullptr;
    const int32_t width = image.GetWidth();
    const int32_t height = image.GetHeight();
    PackedDib* block = DibAllocate24(width, height);
    if (block == nullptr) return nullptr;
    DibInfo info{};
    DibGetInfo(block, &info);
    // The toolkit's rows are top-down red, green, blue; the block's are
    // bottom-up blue, green, red with rows padded to 4 bytes.
    const unsigned char* source = image.GetData();
    for (int32_t y = 0; y < height; ++y) {
        const unsigned char* from = source + int64_t{y} * width * 3;
        // Picture row y lands at block row height-1-y: with height 3, the top row y=0 fills block
        // row 2. The 64-bit offsets keep y times the row length from overflowing.
        uint8_t* row = info.bits + int64_t{height - 1 - y} * info.stride;
        uint8_t* to = row;
        for (int32_t x = 0; x < width; ++x, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
        // Zeroes the padding after the last pixel: width 5 fills 15 bytes of a 16-byte stride,
        // leaving 1.
        std::memset(to, 0, static_cast<size_t>(row + info.stride - to));
    }
    return block;
}

PackedDib* DibFromBitmap(const wxBitmap& bitmap) {
    if (!bitmap.IsOk()) return nullptr;
    return DibFromImage(bitmap.ConvertToImage());
}
