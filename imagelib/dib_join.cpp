/*
 * Joins two images by creating a white block big enough for both and copying each image's rows
 * into it at its offset, so any area that neither image covers stays white.
 */
#include "imagelib/dib_join.h"

#include <algorithm>

#include "imagelib/operation_result.h"
#include "imagelib/operation_runs.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"

namespace {

// Copies source one row run at a time into target with its top-left corner at x, y, ticking
// progress once per row.
void CopyRows(const DibInfo* source, const DibInfo* target, int32_t x, int32_t y, DibPixel* run) {
    const int32_t word = DibRunWord(source->width, 1);
    for (int32_t row = 0; row < source->height; ++row) {
        DibReadPixels(source, 0, row, word, kRunRect, run);
        DibWritePixels(target, x, y + row, word, kRunRect, run);
        ProgressTick();
    }
}

}  // namespace

PackedDib* DibJoin(PackedDib* first, PackedDib* second, int32_t direction) {
    DibInfo one;
    DibInfo two;
    if (!DibGetInfo(first, &one) || !DibGetInfo(second, &two) || WorkBuffer() == nullptr) return nullptr;
    if (direction < kJoinLeft || direction > kJoinBelow) return nullptr;
    const bool sideBySide = direction == kJoinLeft || direction == kJoinRight;
    // Side by side, the widths add and the taller height is kept; stacked, the reverse. Example:
    // 100x50 and 80x70 joined right give 180x70.
    const int32_t width = sideBySide ? one.width + two.width : std::max(one.width, two.width);
    const int32_t height = sideBySide ? std::max(one.height, two.height) : one.height + two.height;
    if (width > kDibMaxSide || height > kDibMaxSide) return nullptr;
    const int32_t depth = std::max({24, one.bitCount, two.bitCount});
    DibInfo target;
    PackedDib* result = CreateResultBlock(width, height, depth, kDibCreateFillWhite, &target);
    if (result == nullptr) return nullptr;

    // Odd directions put the first image first (top or left), even ones the second.
    const DibInfo& placedFirst = (direction & 1) ? one : two;
    const DibInfo& placedSecond = (direction & 1) ? two : one;
    DibPixel* run = OperationRun(0);
    // This total equals the ticks the two CopyRows calls make, one per row.
    ProgressBegin(one.height + two.height);
    CopyRows(&placedFirst, &target, 0, 0, run);
    // The second placed image starts just right of the first placed one, or just below it.
    CopyRows(&placedSecond, &target, sideBySide ? placedFirst.width : 0, sideBySide ? 0 : placedFirst.height, run);
    ProgressEnd();
    return result;
}
