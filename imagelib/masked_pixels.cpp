/*
 * Turns rows of mask-described pixels into a new bottom-up 24-bit packed bitmap. The bytes of each
 * pixel are joined into one word in the given byte order. Each channel is then isolated by its
 * mask and brought to eight bits with the shifts DibMaskShift works out.
 */
#include "imagelib/masked_pixels.h"

namespace {

// The byte read first ends up highest in the word. Without mostSignificantFirst, p[bytes-1] is
// read first, so bytes {0x12, 0x34} give 0x3412.
uint32_t ReadPixelWord(const uint8_t* p, int32_t bytes, bool mostSignificantFirst) {
    uint32_t word = 0;
    for (int32_t i = 0; i < bytes; ++i) {
        const uint32_t byte = p[mostSignificantFirst ? i : bytes - 1 - i];
        word = (word << 8) | byte;
    }
    return word;
}

struct ChannelShift {
    uint32_t mask;
    int32_t left;
    int32_t right;
    // Masks the word, moves the channel down to bit 0, then up to fill eight bits. Mask 0x7C00
    // gives right 10 and left 3, so word 0x7C00 reads 0xF8.
    uint8_t Of(uint32_t word) const { return static_cast<uint8_t>(((word & mask) >> right) << left); }
};

ChannelShift ShiftOf(uint32_t mask) {
    ChannelShift shift{mask, 0, 0};
    DibMaskShift(mask, &shift.left, &shift.right);
    return shift;
}

}  // namespace

PackedDib* DibFromMaskedPixels(const MaskedPixelRows& rows) {
    const int32_t bytes = rows.bitsPerPixel / 8;
    if (rows.data == nullptr || (rows.bitsPerPixel != 16 && rows.bitsPerPixel != 24 && rows.bitsPerPixel != 32)) {
        return nullptr;
    }
    // The line length is compared in 64 bits so that width times bytes cannot wrap.
    if (rows.width < 1 || rows.height < 1 || rows.width > kDibMaxSide || rows.height > kDibMaxSide ||
        rows.bytesPerLine < int64_t{rows.width} * bytes) {
        return nullptr;
    }
    PackedDib* image = DibAllocate24(rows.width, rows.height);
    if (image == nullptr) return nullptr;
    DibInfo info{};
    DibGetInfo(image, &info);
    const ChannelShift red = ShiftOf(rows.redMask);
    const ChannelShift green = ShiftOf(rows.greenMask);
    const ChannelShift blue = ShiftOf(rows.blueMask);
    for (int32_t y = 0; y < rows.height; ++y) {
        const uint8_t* source = rows.data + static_cast<int64_t>(y) * rows.bytesPerLine;
        // Source rows run top first, so row y fills bitmap line height-1-y.
        uint8_t* target = info.bits + static_cast<int64_t>(rows.height - 1 - y) * info.stride;
        for (int32_t x = 0; x < rows.width; ++x, source += bytes, target += 3) {
            const uint32_t word = ReadPixelWord(source, bytes, rows.mostSignificantFirst);
            // Pixels of a 24-bit bitmap are stored blue, green, red.
            target[0] = blue.Of(word);
            target[1] = green.Of(word);
            target[2] = red.Of(word);
        }
    }
    return image;
}
