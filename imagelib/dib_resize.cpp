#include "imagelib/dib_resize.h"

#include <algorithm>
#include <cstring>

#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"
#include "imagelib/resize_constants.h"
#include "imagelib/resize_lagrange_mix.h"
#include "imagelib/work_buffer.h"

// The weight table, the window rows and the two runs must not overlap.
static_assert(kDibMaxSide * sizeof(ResizeWeight) <= kResizeWindowRowsOffset - kResizeTableOffset);
static_assert(kResizeWindowRowsOffset + kResizeTaps * kWorkLineBytes <= kResizeSourceRunOffset);
static_assert(kResizeSourceRunOffset + kWorkLineBytes <= kResizeDestinationRunOffset);

namespace {

// A negative size is a percentage of the old one; anything below 1 is 1.
// Sizes beyond the limit stay beyond it, so that creating the result fails.
int32_t ResolveSize(int32_t requested, int32_t old) {
    int64_t size = requested;
    if (size < 0) size = -size * old / 100;
    if (size < 1) size = 1;
    return static_cast<int32_t>(std::min<int64_t>(size, kDibMaxSide + 1));
}

// Where destination row `row` of the vertical area walk ends: its boundary
// source row and the hundredths of that row that belong to it. Computed in
// double precision, so the share can come out one hundredth lower than the
// integer rule of the horizontal walk would give.
struct RowBoundary {
    int32_t row;
    int32_t share;
};

RowBoundary VerticalBoundary(int32_t row, int32_t sourceHeight, int32_t destinationHeight) {
    const double end = static_cast<double>(row + 1) * sourceHeight / destinationHeight;
    return {TruncToInt32(end), TruncToInt32(end * kResizeAreaUnit) % kResizeAreaUnit};
}

// Shrinking (or keeping) the height: resampled rows arrive one by one and the
// per-column sums of the weight table collect them until a destination row's
// boundary row arrives.
class VerticalAreaWalk {
public:
    VerticalAreaWalk(ResizeWeight* table, const DibInfo* out, DibPixel* rowOut, int32_t sourceHeight)
        : table_(table), out_(out), rowOut_(rowOut), sourceHeight_(sourceHeight),
          boundary_(VerticalBoundary(0, sourceHeight, out->height)) {}

    void Feed(int32_t sourceRow, const DibPixel* row) {
        if (next_ < out_->height && sourceRow == boundary_.row) {
            Finish(row, boundary_.share);
            return;
        }
        for (int32_t c = 0; c < out_->width; ++c) Add(table_[c], row[c], kResizeAreaUnit);
    }

    // The last destination row's boundary lies just past the last source row.
    void Close() {
        if (next_ < out_->height) Finish(nullptr, 0);
    }

private:
    static void Add(ResizeWeight& entry, const DibPixel& pixel, int32_t hundredths) {
        entry.sums[0] += hundredths * pixel.blue;
        entry.sums[1] += hundredths * pixel.green;
        entry.sums[2] += hundredths * pixel.red;
        entry.sums[3] += hundredths * pixel.alpha;
        entry.weight += hundredths;
    }

    void Finish(const DibPixel* row, int32_t share) {
        static constexpr DibPixel kBlack{};
        for (int32_t c = 0; c < out_->width; ++c) {
            ResizeWeight& entry = table_[c];
            const DibPixel& pixel = row != nullptr ? row[c] : kBlack;
            Add(entry, pixel, share);
            const int32_t divisor = entry.weight < 1 ? 1 : entry.weight;
            DibPixel& result = rowOut_[c];
            result.blue = static_cast<uint8_t>(entry.sums[0] / divisor);
            result.green = static_cast<uint8_t>(entry.sums[1] / divisor);
            result.red = static_cast<uint8_t>(entry.sums[2] / divisor);
            result.alpha = static_cast<uint8_t>(entry.sums[3] / divisor);
            result.key = 0;
            result.inside = 1;
            std::fill(std::begin(entry.sums), std::end(entry.sums), 0);
            entry.weight = 0;
            Add(entry, pixel, kResizeAreaUnit - share);
        }
        DibWritePixels(out_, 0, next_, DibRunWord(out_->width, 1), kRunRect, rowOut_);
        ++next_;
        boundary_ = VerticalBoundary(next_, sourceHeight_, out_->height);
    }

    ResizeWeight* table_;
    const DibInfo* out_;
    DibPixel* rowOut_;
    int32_t sourceHeight_;
    int32_t next_ = 0;
    RowBoundary boundary_;
};

// Pass 2 when the height grows: the first sourceHeight rows of the result
// hold the resampled source rows, and every column is stretched to the full
// height by the Lagrange weights. Each destination pixel is computed exactly
// as interpolating its column as one run would, but row by row from the
// bottom up, so that the block is read and written along its rows. Going up,
// a destination row is written only after every row below it, and the window
// of the rows still to come never reaches above the row being written, so
// the five window rows are read from the result before they are overwritten
// and kept in the work buffer, each source row read once.
void StretchColumns(ResizeWeight* table, const DibInfo* out, int32_t sourceHeight, const uint8_t* alphaTable,
                    DibPixel* rowOut, DibPixel* windowRows) {
    const int32_t width = out->width;
    const int32_t height = out->height;
    ResizeLagrangeWeights(table, sourceHeight, height);
    // The window start of every destination row, as ResizeLagrangeRow's
    // pointer would reach it.
    const int32_t last = sourceHeight - 1;
    int32_t start = 0;
    for (int32_t j = 0; j < height; ++j) {
        if (table[j].advance && start < last) ++start;
        table[j].lastIndex = start;
    }
    auto windowRow = [&](int32_t row) { return windowRows + (row % kResizeTaps) * kWorkLineRecords; };

    int32_t lowestLoaded = sourceHeight;
    int32_t ticks = 0;
    for (int32_t j = height - 1; j >= 0; --j) {
        const int32_t first = table[j].lastIndex;
        while (lowestLoaded > first) {
            --lowestLoaded;
            DibReadPixels(out, 0, lowestLoaded, DibRunWord(width, 1), kRunRect, windowRow(lowestLoaded));
        }
        const DibPixel* rows[kResizeTaps];
        for (int32_t k = 0; k < kResizeTaps; ++k) rows[k] = windowRow(first + k < last ? first + k : last);
        const int32_t* taps = table[j].taps;
        for (int32_t c = 0; c < width; ++c) {
            const DibPixel* p[kResizeTaps] = {&rows[0][c], &rows[1][c], &rows[2][c], &rows[3][c], &rows[4][c]};
            ResizeLagrangePixel(taps, p, alphaTable, &rowOut[c]);
        }
        DibWritePixels(out, 0, j, DibRunWord(width, 1), kRunRect, rowOut);
        // One step per destination column, spread over the rows.
        const auto due = static_cast<int32_t>(static_cast<int64_t>(height - j) * width / height);
        for (; ticks < due; ++ticks) ProgressTick();
    }
}

}  // namespace

PackedDib* DibResize(PackedDib* image, int32_t newWidth, int32_t newHeight) {
    DibInfo in;
    if (!DibGetInfo(image, &in)) return nullptr;
    uint8_t* work = WorkBuffer();
    if (work == nullptr) return nullptr;

    const int32_t width = ResolveSize(newWidth, in.width);
    const int32_t height = ResolveSize(newHeight, in.height);
    if (width == in.width && height == in.height) return DibDuplicate(image, 0);

    // Filled with zero so the row padding of the result is defined.
    DibPtr result(DibCreate(width, height, in.bitCount == 32 ? 32 : 24, kDibCreateFillZero));
    DibInfo out;
    if (!result || !DibGetInfo(result.get(), &out)) return nullptr;

    auto* table = reinterpret_cast<ResizeWeight*>(work + kResizeTableOffset);
    const int32_t entries = std::max({in.width, in.height, width, height});
    std::memset(table, 0, static_cast<size_t>(entries) * sizeof(ResizeWeight));
    uint8_t alphaTable[256];
    ResizeBuildAlphaTable(alphaTable);
    auto* sourceRun = reinterpret_cast<DibPixel*>(work + kResizeSourceRunOffset);
    auto* destinationRun = reinterpret_cast<DibPixel*>(work + kResizeDestinationRunOffset);

    const bool widthGrows = width > in.width;
    const bool heightGrows = height > in.height;
    if (widthGrows) {
        ResizeLagrangeWeights(table, in.width, width);
    } else {
        ResizeAreaWeights(table, in.width, width);
    }

    // A resize cannot be cancelled: the ticks' answers are not looked at.
    ProgressBegin(in.height + (heightGrows ? width : in.height));

    // Pass 1, rows. The vertical walk writes its finished rows through the
    // source run, which is free again once a row has been resampled.
    VerticalAreaWalk walk(table, &out, sourceRun, in.height);
    for (int32_t r = 0; r < in.height; ++r) {
        DibReadPixels(&in, 0, r, DibRunWord(in.width, 1), kRunRect, sourceRun);
        if (widthGrows) {
            ResizeLagrangeRow(table, in.width, width, sourceRun, destinationRun, alphaTable);
        } else {
            ResizeAreaRow(table, in.width, width, sourceRun, destinationRun);
        }
        if (heightGrows) {
            DibWritePixels(&out, 0, r, DibRunWord(width, 1), kRunRect, destinationRun);
        } else {
            walk.Feed(r, destinationRun);
        }
        ProgressTick();
    }

    if (!heightGrows) {
        walk.Close();
    } else {
        StretchColumns(table, &out, in.height, alphaTable, destinationRun,
                       reinterpret_cast<DibPixel*>(work + kResizeWindowRowsOffset));
    }
    ProgressEnd();
    return result.release();
}
