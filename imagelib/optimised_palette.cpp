/*
 * Chooses palette colours by splitting boxes of a Y/Cb/Cr histogram. BuildColourHistogram adds
 * every pixel's components, their squares and a count into the cell it falls in. BuildPalette
 * starts from one box over the whole histogram. It splits one box at a time, trying them in order
 * of falling error, at the cut that leaves the least weighted squared error. Boxes whose means
 * share a cell are dropped, and the means of the survivors, sorted, become the palette. All boxes
 * live in one fixed array of kPaletteMaxEntries slots, where unused slots are zeroed.
 */
#include "imagelib/optimised_palette.h"

#include <cstring>
#include <utility>

#include "imagelib/colour_coefficients.h"
#include "imagelib/operation_runs.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"

namespace {

constexpr int32_t kAxes = 3;  // Y, Cb, Cr
constexpr int32_t kAxisCells[kAxes] = {kHistogramYCells, kHistogramChromaCells, kHistogramChromaCells};
// Index = y*32*32 + cb*32 + cr, the same layout HistogramCellOf produces.
constexpr int32_t kAxisStride[kAxes] = {kHistogramChromaCells * kHistogramChromaCells, kHistogramChromaCells, 1};
// The longest axis has 64 slices, so one row of this size fits any axis.
constexpr int32_t kMaxSlices = kHistogramYCells;
// A part's error is the sum over the components of weight x squared error / 10.
constexpr int64_t kWeightScale = 10;

// Summed moments of a set of pixels; the squared error about the mean follows from them without
// revisiting pixels.
struct Moments {
    int64_t sumSquares[3] = {};
    int64_t sums[3] = {};
    int64_t count = 0;

    void Add(const ColourCell& cell) {
        for (int32_t c = 0; c < 3; ++c) {
            sumSquares[c] += static_cast<int64_t>(cell.sumSquares[c]);
            sums[c] += static_cast<int64_t>(cell.sums[c]);
        }
        count += cell.count;
    }
    void Add(const Moments& m) {
        for (int32_t c = 0; c < 3; ++c) {
            sumSquares[c] += m.sumSquares[c];
            sums[c] += m.sums[c];
        }
        count += m.count;
    }
    Moments Minus(const Moments& m) const {
        Moments d = *this;
        for (int32_t c = 0; c < 3; ++c) {
            d.sumSquares[c] -= m.sumSquares[c];
            d.sums[c] -= m.sums[c];
        }
        d.count -= m.count;
        return d;
    }
    // Truncating integer mean; 0 for an empty set.
    int32_t Mean(int32_t c) const { return count > 0 ? static_cast<int32_t>(sums[c] / count) : 0; }
    int64_t Error(const int64_t* weights) const {
        int64_t error = 0;
        for (int32_t c = 0; c < 3; ++c) {
            const int64_t m = Mean(c);
            // Expands the sum of (v - m)^2. For values 1 and 2 (count 2, sum 3, squares 5, m 1),
            // this gives 2 - 6 + 5 = 1.
            const int64_t squared = count * m * m - 2 * m * sums[c] + sumSquares[c];
            // A weight of 5 halves the component's error; each component is truncated separately.
            error += weights[c] * squared / kWeightScale;
        }
        return error;
    }
};

// Cell-index ranges per axis, with low inclusive. final marks a box that cannot be split again,
// and error is its pixels' weighted error about mean.
struct Box {
    bool used;
    bool final;
    int32_t low[kAxes];
    int32_t high[kAxes];  // exclusive
    uint8_t mean[3];      // Y, Cb, Cr
    int64_t error;
};

struct Splitter {
    const ColourCell* histogram;
    int64_t weights[3];  // Y, Cb, Cr
    Box boxes[kPaletteMaxEntries];

    // Scans all slots on every call.
    int32_t UsedBoxes() const {
        int32_t used = 0;
        for (const Box& b : boxes) used += b.used ? 1 : 0;
        return used;
    }

    void SetMean(Box& box, const Moments& m) {
        for (int32_t c = 0; c < 3; ++c) box.mean[c] = static_cast<uint8_t>(m.Mean(c));
    }

    // Projects the box onto the three axes, shrinks its ranges to the
    // occupied slices and splits it at the position of least error.
    // False when no position is left to split at.
    bool Split(Box& box) {
        // slices[a][k] gathers the box's cells whose coordinate on axis a is k; entries outside
        // the box's ranges stay empty.
        Moments slices[kAxes][kMaxSlices];
        for (int32_t y = box.low[0]; y < box.high[0]; ++y) {
            for (int32_t cb = box.low[1]; cb < box.high[1]; ++cb) {
                for (int32_t cr = box.low[2]; cr < box.high[2]; ++cr) {
                    const ColourCell& cell =
                        histogram[y * kAxisStride[0] + cb * kAxisStride[1] + cr * kAxisStride[2]];
                    if (cell.count == 0) continue;
                    slices[0][y].Add(cell);
                    slices[1][cb].Add(cell);
                    slices[2][cr].Add(cell);
                }
            }
        }
        Moments total;
        // The Y slices together hold every occupied cell of the box exactly once.
        for (int32_t s = box.low[0]; s < box.high[0]; ++s) total.Add(slices[0][s]);
        // The trimming loops below stop only at an occupied slice, which a nonzero total
        // guarantees on every axis.
        if (total.count == 0) return false;
        // Shrinks each range to its first and last occupied slice. For example, Y 0..64 with
        // pixels only in slices 10 and 12 becomes 10..13.
        for (int32_t a = 0; a < kAxes; ++a) {
            while (slices[a][box.low[a]].count == 0) ++box.low[a];
            while (slices[a][box.high[a] - 1].count == 0) --box.high[a];
        }

        bool found = false;
        int32_t bestAxis = 0;
        int32_t bestPosition = 0;
        int64_t bestError = 0;
        Moments bestLower;
        for (int32_t a = 0; a < kAxes; ++a) {
            Moments lower;
            // Cut k puts slices low..k-1 in the lower half. After trimming, both halves hold
            // pixels, and a box one slice wide on every axis has no cut.
            for (int32_t k = box.low[a] + 1; k < box.high[a]; ++k) {
                lower.Add(slices[a][k - 1]);
                const Moments upper = total.Minus(lower);
                const int64_t error = lower.Error(weights) + upper.Error(weights);
                // Strict comparison keeps the first best cut: Y before Cb before Cr, then the
                // lowest position.
                if (!found || error < bestError) {
                    found = true;
                    bestAxis = a;
                    bestPosition = k;
                    bestError = error;
                    bestLower = lower;
                }
            }
        }
        if (!found) return false;

        // A free slot exists because splitting only runs while fewer than colourCount (at most
        // 256) slots are used.
        int32_t freeSlot = 0;
        while (boxes[freeSlot].used) ++freeSlot;
        Box& upperBox = boxes[freeSlot];
        // The copy carries used and final over; the two boxes then share the range at
        // bestPosition.
        upperBox = box;
        box.high[bestAxis] = bestPosition;
        upperBox.low[bestAxis] = bestPosition;
        const Moments upper = total.Minus(bestLower);
        SetMean(box, bestLower);
        box.error = bestLower.Error(weights);
        SetMean(upperBox, upper);
        upperBox.error = upper.Error(weights);
        return true;
    }

    // Selection sort by error, largest first; the first of equal errors wins.
    void SortByError() {
        // Unused slots have error 0, so they sort after every used box of positive error.
        for (int32_t i = 0; i < kPaletteMaxEntries; ++i) {
            int32_t largest = i;
            for (int32_t j = i + 1; j < kPaletteMaxEntries; ++j) {
                if (boxes[j].error > boxes[largest].error) largest = j;
            }
            if (largest != i) std::swap(boxes[i], boxes[largest]);
        }
    }

    // Drops every box whose mean falls into a histogram cell that an earlier
    // box's mean occupies; true when any was dropped.
    bool RemoveDuplicates() {
        // Clearing a slot frees it, letting BuildPalette split again to refill the palette.
        bool dropped = false;
        for (int32_t i = 0; i < kPaletteMaxEntries; ++i) {
            if (!boxes[i].used) continue;
            const int32_t cell = HistogramCellOf(boxes[i].mean[0], boxes[i].mean[1], boxes[i].mean[2]);
            for (int32_t j = 0; j < i; ++j) {
                if (boxes[j].used && HistogramCellOf(boxes[j].mean[0], boxes[j].mean[1], boxes[j].mean[2]) == cell) {
                    boxes[i] = Box{};
                    dropped = true;
                    break;
                }
            }
        }
        return dropped;
    }
};

// Y in the top byte, Cr next, Cb lowest, so comparing keys orders by Y, then Cr, then Cb.
uint32_t PaletteKey(const uint8_t* mean) {
    return (uint32_t{mean[0]} << 16) | (uint32_t{mean[2]} << 8) | mean[1];
}

}  // namespace

bool BuildColourHistogram(ColourCell* histogram, PackedDib* image) {
    DibInfo info;
    if (!DibGetInfo(image, &info) || WorkBuffer() == nullptr) return false;
    std::memset(histogram, 0, sizeof(ColourCell) * kHistogramCells);
    // Rows are read one at a time as pixel records into run slot 0, which needs the work buffer
    // checked above.
    DibPixel* run = OperationRun(0);
    const int32_t word = DibRunWord(info.width, 1);
    ProgressBegin(info.height);
    for (int32_t y = 0; y < info.height; ++y) {
        DibReadPixels(&info, 0, y, word, kRunRect, run);
        for (int32_t x = 0; x < info.width; ++x) {
            const DibPixel& p = run[x];
            const int32_t values[3] = {LuminanceOf(p.red, p.green, p.blue), ChromaBlueOf(p.red, p.green, p.blue),
                                       ChromaRedOf(p.red, p.green, p.blue)};
            // The cell is found from the pixel's own components, and its moments are kept per
            // component in 64 bits.
            ColourCell& cell = histogram[HistogramCellOf(values[0], values[1], values[2])];
            for (int32_t c = 0; c < 3; ++c) {
                cell.sumSquares[c] += static_cast<uint64_t>(values[c] * values[c]);
                cell.sums[c] += static_cast<uint64_t>(values[c]);
            }
            ++cell.count;
        }
        ProgressTick();
    }
    ProgressEnd();
    return true;
}

bool BuildPalette(WorkingPalette* palette, const ColourCell* histogram, int32_t colourCount,
                  const uint8_t* weights) {
    if (palette == nullptr || histogram == nullptr || colourCount < 1 || colourCount > kPaletteMaxEntries) {
        return false;
    }
    Splitter s;
    s.histogram = histogram;
    const uint8_t* w = weights != nullptr ? weights : kDefaultImportance;
    // The weights arrive as Cr, Cb, Y, and are stored here in the Y, Cb, Cr order the moments use.
    s.weights[0] = w[2];
    s.weights[1] = w[1];
    s.weights[2] = w[0];
    for (Box& b : s.boxes) b = Box{};

    Box& whole = s.boxes[0];
    whole.used = true;
    // low stays 0 from the cleared box, so the first box covers every cell.
    for (int32_t a = 0; a < kAxes; ++a) whole.high[a] = kAxisCells[a];
    Moments all;
    for (int32_t i = 0; i < kHistogramCells; ++i) {
        if (histogram[i].count != 0) all.Add(histogram[i]);
    }
    // The error of the first box stays 0; as the only box, it is tried first anyway.
    s.SetMean(whole, all);

    ProgressBegin(colourCount);
    bool lastRoundSplit = true;
    for (;;) {
        // Each pass splits at most one box, the first non-final one in error order. The loop ends
        // when colourCount boxes are used or a pass splits nothing.
        while (s.UsedBoxes() < colourCount && lastRoundSplit) {
            lastRoundSplit = false;
            for (Box& box : s.boxes) {
                if (!box.used || box.final) continue;
                if (s.Split(box)) {
                    lastRoundSplit = true;
                    ProgressTick();
                    // Stops at once, because the re-sort below moves boxes and the next pass must
                    // start from the new largest error.
                    break;
                }
                // An unsplittable box is skipped in later passes.
                box.final = true;
            }
            if (lastRoundSplit) s.SortByError();
        }
        // Duplicates are always removed. Refilling goes on only if some were dropped and the last
        // pass still split, since a pass without a split means no box can split again.
        if (!(s.RemoveDuplicates() && lastRoundSplit)) break;
    }
    ProgressEnd();

    // Surviving boxes are exchange-sorted through pointers by their palette key.
    const Box* kept[kPaletteMaxEntries];
    int32_t count = 0;
    for (const Box& b : s.boxes) {
        if (b.used) kept[count++] = &b;
    }
    for (int32_t i = 0; i < count; ++i) {
        for (int32_t j = i + 1; j < count; ++j) {
            if (PaletteKey(kept[j]->mean) < PaletteKey(kept[i]->mean)) std::swap(kept[i], kept[j]);
        }
    }
    *palette = WorkingPalette{};
    palette->count = count;
    for (int32_t i = 0; i < count; ++i) {
        // Each entry is its box's mean, in the order Y, Cb, Cr.
        palette->entries[i] = YccEntry{kept[i]->mean[0], kept[i]->mean[1], kept[i]->mean[2], 0};
    }
    return true;
}
