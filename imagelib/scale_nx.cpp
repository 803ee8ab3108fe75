/*
 * Enlarges an image two or three times with the Scale2x or Scale3x rules, turning each source
 * pixel into a factor-by-factor block copied from itself or its neighbours. Three padded source
 * rows in the operation runs rotate down the image. Each block row is gathered in factor output
 * runs and written line by line. The progress tick is asked once per source row; a cancel frees
 * the result.
 */
#include "imagelib/scale_nx.h"

#include <initializer_list>

#include "imagelib/operation_result.h"
#include "imagelib/operation_runs.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"

namespace {

// Alpha and the other fields are ignored, so pixels that differ only in alpha count as equal.
bool Same(const DibPixel& a, const DibPixel& b) {
    return a.blue == b.blue && a.green == b.green && a.red == b.red;
}

// Reads row y (clamped to the image) into run[1..width] and repeats its end
// pixels whole into run[0] and run[width + 1]. The run reader would give
// clamped points alpha 0, which would put a transparent fringe round 32-bit
// results.
void ReadPaddedRow(const DibInfo& info, int32_t y, DibPixel* run) {
    // Rows above and below the image repeat the first and last rows, so the edge block rows see
    // their own edge as the outer neighbour.
    const int32_t row = y < 0 ? 0 : (y >= info.height ? info.height - 1 : y);
    DibReadPixels(&info, 0, row, DibRunWord(info.width, 1), kRunRect, run + 1);
    run[0] = run[1];
    run[info.width + 1] = run[info.width];
}

// Output block of one pixel E with neighbours A B C / D E F / G H I.
void Scale2xBlock(const DibPixel* above, const DibPixel* here, const DibPixel* below, DibPixel* out0,
                  DibPixel* out1) {
    const DibPixel& b = above[0];
    const DibPixel& d = here[-1];
    const DibPixel& e = here[0];
    const DibPixel& f = here[1];
    const DibPixel& h = below[0];
    // A corner copies a neighbour only when neither B, H nor D, F match. Each corner then takes
    // the neighbour its two adjacent sides share; for example, D equal to B makes the top-left
    // output D.
    if (!Same(b, h) && !Same(d, f)) {
        out0[0] = Same(d, b) ? d : e;
        out0[1] = Same(b, f) ? f : e;
        out1[0] = Same(d, h) ? d : e;
        out1[1] = Same(h, f) ? f : e;
    } else {
        out0[0] = out0[1] = out1[0] = out1[1] = e;
    }
}

void Scale3xBlock(const DibPixel* above, const DibPixel* here, const DibPixel* below, DibPixel* out0,
                  DibPixel* out1, DibPixel* out2) {
    const DibPixel& a = above[-1];
    const DibPixel& b = above[0];
    const DibPixel& c = above[1];
    const DibPixel& d = here[-1];
    const DibPixel& e = here[0];
    const DibPixel& f = here[1];
    const DibPixel& g = below[-1];
    const DibPixel& h = below[0];
    const DibPixel& i = below[1];
    // Same test as Scale2x. The edge-centre outputs also check a far corner: B fills the top
    // middle only when an edge meets it and E differs from the opposite corner. The centre always
    // stays E.
    if (!Same(b, h) && !Same(d, f)) {
        out0[0] = Same(d, b) ? d : e;
        out0[1] = (Same(d, b) && !Same(e, c)) || (Same(b, f) && !Same(e, a)) ? b : e;
        out0[2] = Same(b, f) ? f : e;
        out1[0] = (Same(d, b) && !Same(e, g)) || (Same(d, h) && !Same(e, a)) ? d : e;
        out1[1] = e;
        out1[2] = (Same(b, f) && !Same(e, i)) || (Same(h, f) && !Same(e, c)) ? f : e;
        out2[0] = Same(d, h) ? d : e;
        out2[1] = (Same(d, h) && !Same(e, i)) || (Same(h, f) && !Same(e, g)) ? h : e;
        out2[2] = Same(h, f) ? f : e;
    } else {
        for (DibPixel* out : {out0, out1, out2}) out[0] = out[1] = out[2] = e;
    }
}

}  // namespace

PackedDib* ScaleNx(PackedDib* image, int32_t factor) {
    DibInfo source;
    // Without a current work buffer nothing is attempted.
    if (!DibGetInfo(image, &source) || WorkBuffer() == nullptr) return nullptr;
    if (factor != 2 && factor != 3) return nullptr;
    // Sides are multiplied in 64 bits so that the limit check itself cannot overflow.
    if (int64_t{source.width} * factor > kDibMaxSide || int64_t{source.height} * factor > kDibMaxSide) {
        return nullptr;
    }
    DibInfo target;
    PackedDib* result = CreateResultLike(image, source, source.width * factor, source.height * factor, &target);
    if (result == nullptr) return nullptr;

    // Three padded source rows that rotate as the block row moves down.
    DibPixel* rows[3] = {OperationRun(0), OperationRun(1), OperationRun(2)};
    DibPixel* out[3] = {OperationRun(3), OperationRun(4), OperationRun(5)};
    // Priming: rows[0] holds clamped row -1, a copy of row 0, and rows[1] holds row 0. Each pass
    // then reads row y + 1 into rows[2].
    ReadPaddedRow(source, -1, rows[0]);
    ReadPaddedRow(source, 0, rows[1]);
    const int32_t outWord = DibRunWord(target.width, 1);
    ProgressBegin(source.height);
    for (int32_t y = 0; y < source.height; ++y) {
        ReadPaddedRow(source, y + 1, rows[2]);
        for (int32_t x = 0; x < source.width; ++x) {
            // at skips the left pad, so here[-1] and here[1] exist even at x = 0 and at the last
            // column.
            const int32_t at = x + 1;
            if (factor == 2) {
                Scale2xBlock(rows[0] + at, rows[1] + at, rows[2] + at, out[0] + 2 * x, out[1] + 2 * x);
            } else {
                Scale3xBlock(rows[0] + at, rows[1] + at, rows[2] + at, out[0] + 3 * x, out[1] + 3 * x,
                             out[2] + 3 * x);
            }
        }
        // Output line factor * y + k receives block row k, and each out run holds one full target
        // line.
        for (int32_t k = 0; k < factor; ++k) DibWritePixels(&target, 0, factor * y + k, outWord, kRunRect, out[k]);
        // A cancel discards the whole result, even after rows were written. ProgressEnd is called
        // before returning nullptr.
        if (ProgressTick()) {
            ProgressEnd();
            DibFreeBlock(result);
            return nullptr;
        }
        // The oldest buffer is reused by rotating pointers, so the next read lands in it without
        // copying.
        DibPixel* oldest = rows[0];
        rows[0] = rows[1];
        rows[1] = rows[2];
        rows[2] = oldest;
    }
    ProgressEnd();
    return result;
}
