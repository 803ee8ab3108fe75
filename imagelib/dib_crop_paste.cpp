/*
 * Crops by copying the clipped rectangle row by row into a fresh block shaped like the source.
 * Pastes by resizing the pasted image to the target rectangle and alpha-blending it row by row
 * into a widened copy of the base. Both move pixels as DibPixel runs kept in the work buffer.
 */
#include "imagelib/dib_crop_paste.h"

#include <algorithm>

#include "imagelib/dib_resize.h"
#include "imagelib/operation_result.h"
#include "imagelib/operation_runs.h"
#include "imagelib/pixel_runs.h"

PackedDib* DibCrop(PackedDib* image, const int32_t* rect) {
    DibInfo source;
    if (!DibGetInfo(image, &source) || WorkBuffer() == nullptr) return nullptr;
    DibArea area;
    DibSetArea(image, &area, rect);
    // A rectangle covering the whole image, or none, returns a duplicate of the same format
    // without any row copying.
    if (area.wholeImage) return DibDuplicate(image, 0);

    DibInfo target;
    PackedDib* result = CreateResultLike(image, source, area.width, area.height, &target);
    if (result == nullptr) return nullptr;
    // One run is reused for every row: it is read at the area's left edge and written at column 0
    // of the result.
    DibPixel* run = OperationRun(0);
    for (int32_t row = 0; row < area.height; ++row) {
        DibReadPixels(&source, area.left, area.top + row, DibRunWord(area.width, 1), kRunRect, run);
        DibWritePixels(&target, 0, row, DibRunWord(area.width, 1), kRunRect, run);
    }
    return result;
}

PackedDib* DibPaste(PackedDib* base, PackedDib* pasted, const int32_t* rect) {
    DibInfo baseInfo;
    DibInfo pastedInfo;
    if (!DibGetInfo(base, &baseInfo) || !DibGetInfo(pasted, &pastedInfo) || WorkBuffer() == nullptr) {
        return nullptr;
    }
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = baseInfo.width;
    int32_t height = baseInfo.height;
    if (rect != nullptr) {
        // The sides are computed in 64 bits so extreme coordinates cannot overflow before the
        // range check; an invalid rect leaves the whole base as the target area.
        const int64_t rectWidth = int64_t{rect[2]} - rect[0];
        const int64_t rectHeight = int64_t{rect[3]} - rect[1];
        if (rectWidth >= 1 && rectWidth <= kDibMaxSide && rectHeight >= 1 && rectHeight <= kDibMaxSide) {
            left = rect[0];
            top = rect[1];
            width = static_cast<int32_t>(rectWidth);
            height = static_cast<int32_t>(rectHeight);
        }
    }

    const bool wide = baseInfo.bitCount > 24 || pastedInfo.bitCount > 24;
    // DibPtr frees the copy on each early return; release hands it to the caller only on success.
    DibPtr result(DibDuplicate(base, wide ? kDibDupTo32 : kDibDupTo24));
    if (!result) return nullptr;
    // The resize uses the work buffer itself, so it runs before any run of ours lives there.
    DibPtr resized(DibResize(pasted, width, height));
    DibInfo resultInfo;
    DibInfo resizedInfo;
    if (!resized || !DibGetInfo(result.get(), &resultInfo) || !DibGetInfo(resized.get(), &resizedInfo)) {
        return nullptr;
    }

    DibPixel* over = OperationRun(0);
    DibPixel* under = OperationRun(1);
    const int32_t word = DibRunWord(resizedInfo.width, 1);
    for (int32_t row = 0; row < resizedInfo.height; ++row) {
        DibReadPixels(&resizedInfo, 0, row, word, kRunRect, over);
        DibReadPixels(&resultInfo, left, top + row, word, kRunRect, under);
        for (int32_t i = 0; i < resizedInfo.width; ++i) {
            // g weighs the pasted colour against the base: g 128 with pasted blue 200 over 100
            // gives (25600 + 12700) / 255 = 150. Alpha 0 keeps the base, and 255 replaces it.
            const int32_t g = over[i].alpha;
            under[i].blue = static_cast<uint8_t>((over[i].blue * g + under[i].blue * (255 - g)) / 255);
            under[i].green = static_cast<uint8_t>((over[i].green * g + under[i].green * (255 - g)) / 255);
            under[i].red = static_cast<uint8_t>((over[i].red * g + under[i].red * (255 - g)) / 255);
            under[i].alpha = std::max(under[i].alpha, over[i].alpha);
        }
        DibWritePixels(&resultInfo, left, top + row, word, kRunRect, under);
    }
    return result.release();
}
