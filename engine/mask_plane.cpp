/*
 * Fills the mask plane with one byte, in row bands across worker threads, and zeroes single-pixel
 * lines through it inside the selection. The plane holds one byte per pixel, in rows of the source
 * image's width.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/engine_threads.h"
#include "engine/filter_engine.h"

void CFilterEngine::FillMaskPlane(int32_t byte) {
    if (maskPlane == nullptr) return;
    const size_t width = static_cast<size_t>(sourceImage.width);
    const int32_t rows = sourceImage.height;
    RunRowBands(SetUpBands(static_cast<int64_t>(width) * rows), rows, [&](int32_t, int32_t first, int32_t end) {
        std::memset(maskPlane + static_cast<size_t>(first) * width, byte & 0xFF,
                    static_cast<size_t>(end - first) * width);
    });
}

void CFilterEngine::ClearMaskPlaneLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    if (maskPlane == nullptr) return;
    const int64_t dx = int64_t{x1} - x0;
    const int64_t dy = int64_t{y1} - y0;
    const int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    const int64_t divisor = std::max<int64_t>(steps, 1);
    // Steps along the longer axis, and a divisor of 1 keeps a zero-length line to its single
    // point. For example, (0,0) to (4,2) visits y 0, 0, 1, 1, 2.
    for (int64_t i = 0; i <= steps; ++i) {
        const int64_t x = x0 + i * dx / divisor;
        const int64_t y = y0 + i * dy / divisor;
        if (x < selection.left || x >= selection.right || y < selection.top || y >= selection.bottom) continue;
        maskPlane[y * sourceImage.width + x] = 0;
    }
}
