/*
 * Decodes the addressing of a pixel run into a RunShape (a rectangle, a straight line or a list of
 * offsets), chosen by modeOrList, together with the number of points the run covers. A count that
 * cannot be formed stays 0 from the zeroed RunShape, so such a run covers no points.
 */
#include "imagelib/pixel_run_addressing.h"

#include <limits>

RunShape DecodeRun(int32_t x, int32_t y, int32_t word, intptr_t modeOrList) {
    RunShape run{};
    run.x = x;
    run.y = y;
    if (modeOrList == kRunRect) {
        run.form = RunForm::kRect;
        run.width = RunWordLow(word);
        run.height = RunWordHigh(word);
        // A negative side means an empty rectangle, even when both are negative.
        run.count = (run.width > 0 && run.height > 0) ? run.width * run.height : 0;
    } else if (modeOrList == kRunLine) {
        run.form = RunForm::kLine;
        run.x1 = RunWordLow(word);
        run.y1 = RunWordHigh(word);
        // The differences are taken in 64 bits so that x near INT32_MIN cannot overflow. The count
        // is the length of the longer side in points: (0,0) to (3,1) gives nx 4, ny 2 and count 4.
        const int64_t dx = int64_t{run.x1} - x;
        const int64_t dy = int64_t{run.y1} - y;
        const int64_t nx = (dx < 0 ? -dx : dx) + 1;
        const int64_t ny = (dy < 0 ? -dy : dy) + 1;
        const int64_t count = nx > ny ? nx : ny;
        if (count <= std::numeric_limits<int32_t>::max()) {
            run.nx = static_cast<int32_t>(nx);
            run.ny = static_cast<int32_t>(ny);
            run.count = static_cast<int32_t>(count);
        }
    } else {
        run.form = RunForm::kList;
        run.offsets = reinterpret_cast<const int32_t*>(modeOrList);
        // Any value other than kRunRect and kRunLine is taken as the address of the pair list, and
        // a negative point count becomes 0.
        run.count = word > 0 ? word : 0;
    }
    return run;
}
