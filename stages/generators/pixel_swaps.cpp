/*
 * Three stages rearrange pixels of the working image in place along the current line, and each is
 * only queued while the engine is not running. StartMarks clears the mask plane on the stage's
 * first line and attaches it as the working image's mark map, so every later write marks its
 * place. A marked place is never moved again or used as a target. SwapArea maps selection-relative
 * coordinates to mask and image positions, and every random choice steps the engine's random
 * state.
 */
#include <algorithm>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/pixel_runs.h"

namespace {

// Attempts per place to find an unmarked target; a place whose tries all fail stays put.
constexpr int32_t kSwapTries = 8;
constexpr int32_t kLargestRun = 100;
constexpr int32_t kRunStride = 1011;

// Places of the selection and their marks.
struct SwapArea {
    CFilterEngine& e;
    bool Inside(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < e.selection.width && y < e.selection.height;
    }
    uint8_t Mark(int32_t x, int32_t y) const {
        // The mask plane is in image coordinates, with the source image's width as its stride.
        return e.maskPlane[static_cast<int64_t>(e.selection.top + y) * e.sourceImage.width + e.selection.left + x];
    }
    bool Free(int32_t x, int32_t y) const { return Inside(x, y) && Mark(x, y) == 0; }
    // Exchanges the pixels at a and b; the write marks both.
    void Exchange(int32_t ax, int32_t ay, int32_t bx, int32_t by) const {
        // Offsets of the two pixels from a: the first is a itself, the second is b.
        const int32_t offsets[4] = {0, 0, bx - ax, by - ay};
        DibPixel pair[2];
        const int32_t x = e.selection.left + ax;
        const int32_t y = e.selection.top + ay;
        DibReadPixels(&e.workingImage, x, y, 2, DibOffsets(offsets), pair);
        std::swap(pair[0], pair[1]);
        DibWritePixels(&e.workingImage, x, y, 2, DibOffsets(offsets), pair);
    }
};

// On the stage's first line: every place free, and every write marks its place.
bool StartMarks(CFilterEngine& e) {
    if (e.maskPlane == nullptr || e.workingImage.bits == nullptr || e.lineLength <= 0) return false;
    if (e.firstLine) {
        e.FillMaskPlane(0);
        e.workingImage.markMap = e.maskPlane;
    }
    return true;
}

}  // namespace

void CFilterEngine::SwapTowardMiddle(int32_t amount) {
    if (!running) {
        AddStage1(&CFilterEngine::SwapTowardMiddle, 1, 0, 0, amount);
        return;
    }
    if (!StartMarks(*this)) return;
    const SwapArea area{*this};
    // The amount as a blend weight in 256ths; at 100 the target becomes a random point between the
    // middle and the place.
    const int32_t w = amount * 256 / 100;
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    const int32_t hw = width / 2;
    const int32_t hh = height / 2;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // Places past the middle are visited mirrored: for width 10 (hw 5), x = 6..9 become 9..6,
        // so each place is still reached once.
        const int32_t xv = x <= hw ? x : width + hw - x;
        const int32_t yv = y <= hh ? y : height + hh - y;
        if (!area.Free(xv, yv)) continue;
        for (int32_t t = 0; t < kSwapTries; ++t) {
            const int32_t s = StepRandomSeed() % 10000;
            const int32_t ty = (yv * (256 - w) + (hh + s * (yv - hh) / 10000) * w) >> 8;
            // Example at amount 100 with xv = 2, hw = 5, s = 5000: tx = 5 + 5000·(-3)/10000 = 5 -
            // 1 = 4, since the division truncates toward zero.
            const int32_t tx = (xv * (256 - w) + (s * (xv - hw) / 10000 + hw) * w) >> 8;
            // A target outside the selection (amounts beyond 0..100) is never free.
            if (!area.Free(tx, ty)) continue;
            area.Exchange(xv, yv, tx, ty);
            break;
        }
    }
}

void CFilterEngine::SwapWithRandomNeighbour(int32_t radius) {
    if (!running) {
        AddStage1(&CFilterEngine::SwapWithRandomNeighbour, 1, 0, 0, radius);
        return;
    }
    if (!StartMarks(*this)) return;
    const SwapArea area{*this};
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    const int32_t r = std::clamp(radius, 0, std::min(width, height) / 2);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        if (!area.Free(x, y)) continue;
        const int32_t x0 = std::max(0, x - r);
        const int32_t x1 = std::min(width, x + r + 1);
        const int32_t y0 = std::max(0, y - r);
        const int32_t y1 = std::min(height, y + r + 1);
        // The two multipliers let one draw give both coordinates: s % fw / 1234 picks a column
        // offset 0..x1-x0-1, and s % fh / 9876 picks a row offset.
        const int32_t fw = (x1 - x0) * 1234;
        const int32_t fh = (y1 - y0) * 9876;
        for (int32_t t = 0; t < kSwapTries; ++t) {
            const int32_t s = StepRandomSeed();
            const int32_t tx = x0 + (s % fw) / 1234;
            const int32_t ty = y0 + (s % fh) / 9876;
            if (!area.Free(tx, ty)) continue;
            area.Exchange(x, y, tx, ty);
            break;
        }
    }
}

void CFilterEngine::MirrorDiagonalRuns(int32_t largest, int32_t both) {
    if (!running) {
        AddStage2(&CFilterEngine::MirrorDiagonalRuns, 1, 0, 0, largest, both);
        return;
    }
    if (!StartMarks(*this)) return;
    const SwapArea area{*this};
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    const int32_t h = std::clamp(std::min({width / 4, height / 4, largest}), 1, kLargestRun);
    DibPixel* run = StageScratchAs<DibPixel>(*this);
    static_assert(FitsStageScratch<DibPixel>(2 * kLargestRun));
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        if (!area.Free(x, y)) continue;
        // Runs go down-left (d = -1), or down-right on odd x + y when both is set.
        const int32_t d = both != 0 && ((x + y) & 1) != 0 ? 1 : -1;
        const int32_t s = StepRandomSeed();
        const bool continues = area.Inside(x - d, y - 1) && area.Mark(x - d, y - 1) != 0;
        // A run always continues where the up-diagonal place behind it was already written;
        // otherwise it starts on one draw in ten.
        if (!continues && s % 10 != 0) continue;
        // Places left on the diagonal before it leaves the selection, counting this one.
        const int32_t room = std::min(d < 0 ? x + 1 : width - x, height - y);
        // Length h..2h-1 from the draw, capped by the room; with h at most 100, the run fits the
        // scratch.
        const int32_t length = std::min((s % (kRunStride * h)) / kRunStride + h, room);
        const int32_t ix = selection.left + x;
        const int32_t iy = selection.top + y;
        const int32_t end = DibRunWord(ix + (length - 1) * d, iy + length - 1);
        DibReadPixels(&workingImage, ix, iy, end, kRunLine, run);
        workingImage.recordStep = -1;
        // Writing from the run's last record with step -1 lays the pixels back reversed, which
        // mirrors the run; the step goes back to 1 afterwards.
        DibWritePixels(&workingImage, ix, iy, end, kRunLine, run + length - 1);
        workingImage.recordStep = 1;
    }
}
