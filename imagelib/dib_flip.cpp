#include "imagelib/dib_flip.h"

#include <algorithm>

#include "imagelib/operation_runs.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"

PackedDib* DibFlip(PackedDib* image, const int32_t* rect, int32_t vertical) {
    DibInfo source;
    if (!DibGetInfo(image, &source) || WorkBuffer() == nullptr) return nullptr;
    PackedDib* result = DibDuplicate(image, 0);
    DibInfo target;
    if (result == nullptr || !DibGetInfo(result, &target)) {
        std::free(result);
        return nullptr;
    }
    DibArea area;
    DibSetArea(image, &area, rect);

    // Rows are read from the untouched source, so no row is read after it was overwritten.
    DibPixel* run = OperationRun(0);
    const int32_t word = DibRunWord(area.width, 1);
    ProgressBegin(area.height);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        DibReadPixels(&source, area.left, y, word, kRunRect, run);
        if (vertical) {
            DibWritePixels(&target, area.left, area.top + area.bottom - 1 - y, word, kRunRect, run);
        } else {
            std::reverse(run, run + area.width);
            DibWritePixels(&target, area.left, y, word, kRunRect, run);
        }
        ProgressTick();
    }
    ProgressEnd();
    return result;
}
