/*
 * Trims by measuring each row, then each column, of the area with ColourRange and cropping to the
 * span from the first to the last one that is not a margin. Adds margins by copying the image into
 * a larger block at the left and top offsets. The four border strips are then painted unless the
 * margins are transparent.
 */
#include "imagelib/dib_margins.h"

#include <algorithm>

#include "imagelib/dib_crop_paste.h"
#include "imagelib/operation_result.h"
#include "imagelib/operation_runs.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"

// For an empty run the minimums stay above the maximums, so both the range and the alpha bits come
// out 0.
uint32_t ColourRange(const DibPixel* run, int32_t count) {
    uint32_t alphaOr = 0;
    int32_t low[3] = {255, 255, 255};
    int32_t high[3] = {0, 0, 0};
    for (int32_t i = 0; i < count; ++i) {
        const int32_t channels[3] = {run[i].red, run[i].green, run[i].blue};
        for (int32_t c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], channels[c]);
            high[c] = std::max(high[c], channels[c]);
        }
        alphaOr |= run[i].alpha;
    }
    int32_t range = 0;
    for (int32_t c = 0; c < 3; ++c) range = std::max(range, high[c] - low[c]);
    return (alphaOr << 16) | static_cast<uint32_t>(range);
}

namespace {

// The value a row or column is compared with: its channel range, or for
// 32-bit images the threshold times its alpha OR (0 only when fully transparent).
int32_t MarginValue(const DibPixel* run, int32_t count, int32_t bitCount, int32_t threshold) {
    const uint32_t range = ColourRange(run, count);
    // Any nonzero alpha makes the value at least a non-negative threshold, so a 32-bit row or
    // column is kept unless all its alpha is 0; colour is ignored there.
    if (bitCount > 24) return threshold * static_cast<int32_t>(range >> 16);
    return static_cast<int32_t>(range & 0xFFFFu);
}

}  // namespace

PackedDib* DibTrimMargins(PackedDib* image, const int32_t* rect, int32_t threshold) {
    DibInfo source;
    if (!DibGetInfo(image, &source) || WorkBuffer() == nullptr) return nullptr;
    DibArea area;
    DibSetArea(image, &area, rect);

    DibPixel* run = OperationRun(0);
    // The bounds start inverted, so when no row or column passes, the check below sees an empty
    // span and returns nullptr.
    int32_t keepTop = area.bottom;
    int32_t keepBottom = area.top;  // exclusive
    int32_t keepLeft = area.right;
    int32_t keepRight = area.left;  // exclusive
    ProgressBegin(area.height + area.width);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        DibReadPixels(&source, area.left, y, DibRunWord(area.width, 1), kRunRect, run);
        // Only the first and last passing rows bound the result, so margin-like rows between them
        // stay. Example: in rows 0..9, rows 3 and 6 passing give keepTop 3, keepBottom 7.
        if (MarginValue(run, area.width, source.bitCount, threshold) >= threshold) {
            keepTop = std::min(keepTop, y);
            keepBottom = y + 1;
        }
        ProgressTick();
    }
    for (int32_t x = area.left; x < area.right; ++x) {
        DibReadPixels(&source, x, area.top, DibRunWord(1, area.height), kRunRect, run);
        if (MarginValue(run, area.height, source.bitCount, threshold) >= threshold) {
            keepLeft = std::min(keepLeft, x);
            keepRight = x + 1;
        }
        ProgressTick();
    }
    ProgressEnd();
    if (keepRight <= keepLeft || keepBottom <= keepTop) return nullptr;
    const int32_t kept[4] = {keepLeft, keepTop, keepRight, keepBottom};
    return DibCrop(image, kept);
}

namespace {

// Paints the rectangle x, y, width x height (sides may be 0) with one record.
void FillMargin(const DibInfo* target, int32_t x, int32_t y, int32_t width, int32_t height,
                const DibPixel& colour) {
    if (width <= 0 || height <= 0) return;
    DibInfo info = *target;
    // A zero step makes the single colour record serve every pixel of the rectangle; the change is
    // made on a copy, so target keeps its own step.
    info.recordStep = 0;
    DibWritePixels(&info, x, y, DibRunWord(width, height), kRunRect, &colour);
}

}  // namespace

PackedDib* DibAddMargins(PackedDib* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                         int32_t colour) {
    DibInfo source;
    if (!DibGetInfo(image, &source) || WorkBuffer() == nullptr) return nullptr;
    if (left < 0 || top < 0 || right < 0 || bottom < 0) return nullptr;
    // Summed in 64 bits so that large margins cannot overflow before the kDibMaxSide check.
    const int64_t width = int64_t{source.width} + left + right;
    const int64_t height = int64_t{source.height} + top + bottom;
    if (width > kDibMaxSide || height > kDibMaxSide) return nullptr;

    const bool transparent = colour == kMarginTransparent;
    const int32_t depth = (transparent || source.bitCount > 24) ? 32 : 24;
    DibInfo target;
    // A zero fill leaves transparent margins black with alpha 0; opaque margins are painted after
    // the copy instead.
    PackedDib* result = CreateResultBlock(static_cast<int32_t>(width), static_cast<int32_t>(height), depth,
                                          transparent ? kDibCreateFillZero : 0, &target);
    if (result == nullptr) return nullptr;

    DibPixel* run = OperationRun(0);
    const int32_t word = DibRunWord(source.width, 1);
    ProgressBegin(source.height);
    for (int32_t row = 0; row < source.height; ++row) {
        DibReadPixels(&source, 0, row, word, kRunRect, run);
        DibWritePixels(&target, left, top + row, word, kRunRect, run);
        ProgressTick();
    }
    ProgressEnd();

    if (!transparent) {
        const uint32_t rgb = static_cast<uint32_t>(colour);
        // The first three fields take bits 16..23, 8..15 and 0..7 of colour, and alpha is 255 so
        // the margins are opaque.
        const DibPixel paint{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                             static_cast<uint8_t>(rgb), 255, 0, 1};
        // The side strips span the full height and the top and bottom strips the full width, so
        // corners are painted twice with the same colour. Example: 100 wide with left 10 and right
        // 5 is 115 wide, and the right strip starts at 110.
        FillMargin(&target, 0, 0, left, target.height, paint);
        FillMargin(&target, target.width - right, 0, right, target.height, paint);
        FillMargin(&target, 0, 0, target.width, top, paint);
        FillMargin(&target, 0, target.height - bottom, target.width, bottom, paint);
    }
    return result;
}
