/*
 * Stores runs of pixel records into 1-, 4-, 8-, 16-, 24- or 32-bit images, testing every point
 * against the image's clip ranges. DibWritePixels decodes the run, drops the skipped trailing
 * points and picks a store by run form and depth. Rectangles on direct-colour or paletted images
 * go row by row or down a column, one repeated screened record goes channel by channel, and
 * everything else goes point by point. Plain stores set a bit in the optional mark map for each
 * pixel written, while screen combining blends colour channels and marks nothing. DibWriteColumns
 * batches many one-wide columns when the settings allow and otherwise sends each column through
 * DibWritePixels.
 */
#include "imagelib/pixel_run_addressing.h"

namespace {

// Or-ed into a pixel's mark map byte by every plain store of that pixel; the byte's other bits are
// kept.
constexpr uint8_t kMarkBit = 0x80;

// Screen blend of one channel: adding 0 leaves the old level, adding 255 gives 255, and 128 over
// 128 gives 255 - 127*127/255 = 255 - 63 = 192 with integer division.
inline uint8_t ScreenLevel(uint8_t added, uint8_t old) {
    return static_cast<uint8_t>(255 - (255 - added) * (255 - old) / 255);
}

// One 24- or 32-bit pixel at p: screened over what is there, or stored, the
// alpha byte too when StoreAlpha.
template <bool Screen, bool StoreAlpha>
inline void StoreDirectPixel(uint8_t* p, const DibPixel* record) {
    // Screen combining leaves the alpha byte alone whatever StoreAlpha says.
    if constexpr (Screen) {
        p[0] = ScreenLevel(record->blue, p[0]);
        p[1] = ScreenLevel(record->green, p[1]);
        p[2] = ScreenLevel(record->red, p[2]);
    } else {
        p[0] = record->blue;
        p[1] = record->green;
        p[2] = record->red;
        if constexpr (StoreAlpha) p[3] = record->alpha;
    }
}

// One point of any depth; the caller has checked it against the clip.
void WritePoint(const DibInfo& info, int32_t x, int32_t y, const DibPixel* record, bool screen) {
    uint8_t* row = RowAddress(info, y);
    // 1-, 4- and 8-bit images take the palette index from the record's key, 16-bit packs the
    // colour channels, and other depths are left untouched.
    switch (info.bitCount) {
        case 1:
        case 4: {
            const int32_t bits = info.bitCount;
            // Pixel x lives in byte (x*bits)/8, and only its bits under indexMask at SubByteShift
            // are replaced, so the byte's other pixels survive.
            uint8_t* byte = row + ((x * bits) >> 3);
            const int32_t shift = SubByteShift(x, bits);
            const int32_t keep = ~(info.indexMask << shift);
            *byte = static_cast<uint8_t>((*byte & keep) | ((record->key & info.indexMask) << shift));
            break;
        }
        case 8:
            row[x] = record->key;
            break;
        case 16: {
            // Each channel is shifted right to drop low bits, then left into place. Example:
            // leftShift 3 and rightShift 11 put red 255 as 31 in bits 11 to 15. The pixel is
            // stored low byte first.
            const uint32_t pixel = ((static_cast<uint32_t>(record->red) >> info.leftShift[0]) << info.rightShift[0]) |
                                   ((static_cast<uint32_t>(record->green) >> info.leftShift[1]) << info.rightShift[1]) |
                                   ((static_cast<uint32_t>(record->blue) >> info.leftShift[2]) << info.rightShift[2]);
            row[2 * x] = static_cast<uint8_t>(pixel);
            row[2 * x + 1] = static_cast<uint8_t>(pixel >> 8);
            break;
        }
        case 24:
        case 32: {
            uint8_t* p = row + static_cast<int64_t>(x) * (info.bitCount / 8);
            // Alpha is written only for unscreened 32-bit images without keepAlpha.
            if (screen) {
                StoreDirectPixel<true, false>(p, record);
            } else if (info.bitCount == 32 && !info.keepAlpha) {
                StoreDirectPixel<false, true>(p, record);
            } else {
                StoreDirectPixel<false, false>(p, record);
            }
            break;
        }
        default:
            break;
    }
}

// A row store puts n records (step apart) at pixels firstX, firstX + 1, ...
// of one stored row.
using RowStore = void (*)(uint8_t* row, int64_t firstX, const DibPixel* record, int32_t step, int64_t n);

// Pixel and record pointers advance together, so a step of 0 repeats the first record across the
// whole run.
template <int Bytes, bool Screen, bool KeepAlpha>
void StoreDirectRow(uint8_t* row, int64_t firstX, const DibPixel* record, int32_t step, int64_t n) {
    uint8_t* p = row + firstX * Bytes;
    for (; n > 0; --n, p += Bytes, record += step) StoreDirectPixel<Screen, Bytes == 4 && !KeepAlpha>(p, record);
}

// Any depth other than 24 gets a 4-byte store; DibWritePixels reaches this only for 24 or 32 bits.
RowStore PickDirectRowStore(int32_t bitCount, bool screen, bool keepAlpha) {
    if (bitCount == 24) return screen ? StoreDirectRow<3, true, false> : StoreDirectRow<3, false, false>;
    if (screen) return StoreDirectRow<4, true, false>;
    return keepAlpha ? StoreDirectRow<4, false, true> : StoreDirectRow<4, false, false>;
}

// Palette indices (the records' keys) of 1-, 4- or 8-bit rows; the leftmost
// pixel of a byte is its most significant bits.
template <int Bits>
void StoreIndexRow(uint8_t* row, int64_t firstX, const DibPixel* record, int32_t step, int64_t n) {
    if constexpr (Bits == 8) {
        uint8_t* p = row + firstX;
        for (; n > 0; --n, ++p, record += step) *p = record->key;
    } else {
        // For 1 and 4 bits, each pixel rewrites only its own bits of a shared byte.
        constexpr int32_t kMask = (1 << Bits) - 1;
        for (int64_t x = firstX; n > 0; --n, ++x, record += step) {
            uint8_t* byte = row + ((x * Bits) >> 3);
            const int32_t shift = SubByteShift(static_cast<int32_t>(x), Bits);
            *byte = static_cast<uint8_t>((*byte & ~(kMask << shift)) | ((record->key & kMask) << shift));
        }
    }
}

// Depths 1 and 4 get packed stores, and every other depth gets the byte store.
RowStore PickIndexRowStore(int32_t bitCount) {
    if (bitCount == 1) return StoreIndexRow<1>;
    return bitCount == 4 ? StoreIndexRow<4> : StoreIndexRow<8>;
}

template <int Bytes, bool Screen, bool KeepAlpha>
void StoreDirectColumn(uint8_t* p, int64_t rowStep, const DibPixel* record, int32_t step, int64_t n) {
    // p moves by the signed row step, so the same loop walks a bottom-up image backward through
    // memory.
    for (; n > 0; --n, p += rowStep, record += step) {
        StoreDirectPixel<Screen, Bytes == 4 && !KeepAlpha>(p, record);
    }
}

using DirectColumnStore = void (*)(uint8_t*, int64_t, const DibPixel*, int32_t, int64_t);

DirectColumnStore PickDirectColumnStore(int32_t bitCount, bool screen, bool keepAlpha) {
    if (bitCount == 24) return screen ? StoreDirectColumn<3, true, false> : StoreDirectColumn<3, false, false>;
    if (screen) return StoreDirectColumn<4, true, false>;
    return keepAlpha ? StoreDirectColumn<4, false, true> : StoreDirectColumn<4, false, false>;
}

// A one-pixel-wide rectangle (a column pass of the filter engine): the rows
// inside the clip range are stored in one walk down the stored rows, with
// no per-pixel call.
void WriteColumnDirect(const DibInfo& info, const AxisClip& clipX, const AxisClip& clipY, const RunShape& run,
                       int32_t count, const DibPixel* records, int32_t step, bool screen) {
    if (!InClip(clipX, run.x) || clipY.empty) return;
    // The column has no more points than records left after the skip. Example: run.y 10, height
    // 20, count 20 and clip rows 12 up to 25 give begin 2 and end 15, which are rows 12 to 24.
    const int64_t points = run.height < count ? run.height : count;
    const int64_t begin = ClampSpan(int64_t{clipY.lo} - run.y, 0, points);
    const int64_t end = ClampSpan(int64_t{clipY.hi} - run.y, begin, points);
    if (end <= begin) return;
    const int32_t firstY = static_cast<int32_t>(run.y + begin);
    // A bottom-up image stores row y+1 one stride before row y.
    const int64_t rowStep = info.topDown ? info.stride : -int64_t{info.stride};
    const DirectColumnStore store = PickDirectColumnStore(info.bitCount, screen, info.keepAlpha != 0);
    store(RowAddress(info, firstY) + int64_t{run.x} * (info.bitCount / 8), rowStep,
          RecordAt(records, step, static_cast<int32_t>(begin)), step, end - begin);
    uint8_t* markMap = screen ? nullptr : info.markMap;
    if (markMap != nullptr) {
        // The mark map is indexed by image coordinates, width bytes per row, whatever the stored
        // row order.
        for (int64_t j = begin; j < end; ++j) markMap[(run.y + j) * info.width + run.x] |= kMarkBit;
    }
}

// Rectangle of pixels that one row store handles: per row only the columns
// inside the clip range are stored, in one run.
void WriteRectRows(const DibInfo& info, const AxisClip& clipX, const AxisClip& clipY, const RunShape& run,
                   int32_t count, const DibPixel* records, int32_t step, RowStore store, uint8_t* markMap) {
    // k is the index of row j's first record. It advances by the row's points even when the clip
    // stores none, so records stay aligned with pixels. Example: width 10, height 3 and count 25
    // give rows of 10, 10 and 5 points.
    int32_t k = 0;
    for (int32_t j = 0; j < run.height && k < count; ++j) {
        const int64_t rowPoints = run.width < count - k ? run.width : count - k;
        const int64_t py = int64_t{run.y} + j;
        if (!clipX.empty && InClip(clipY, py)) {
            // Columns begin to end of this row lie inside the horizontal clip and form one
            // contiguous store.
            const int64_t begin = ClampSpan(int64_t{clipX.lo} - run.x, 0, rowPoints);
            const int64_t end = ClampSpan(int64_t{clipX.hi} - run.x, begin, rowPoints);
            if (end > begin) {
                const int64_t firstX = run.x + begin;
                store(RowAddress(info, static_cast<int32_t>(py)), firstX,
                      RecordAt(records, step, k + static_cast<int32_t>(begin)), step, end - begin);
                if (markMap != nullptr) {
                    uint8_t* mark = markMap + py * info.width + firstX;
                    for (int64_t i = begin; i < end; ++i) *mark++ |= kMarkBit;
                }
            }
        }
        k += static_cast<int32_t>(rowPoints);
    }
}

// Points of a line or a list on a 24- or 32-bit image: the depth, the
// write mode and the row order are settled once for the run, not per point.
template <int Bytes, bool Screen, bool StoreAlpha>
void WritePointsDirect(const DibInfo& info, const AxisClip& clipX, const AxisClip& clipY, const RunShape& run,
                       int32_t count, const DibPixel* records, int32_t step, uint8_t* markMap) {
    ForEachRunPoint(run, count, [&](int32_t k, int32_t px, int32_t py) {
        if (!InClip(clipX, px) || !InClip(clipY, py)) return;
        StoreDirectPixel<Screen, StoreAlpha>(RowAddress(info, py) + int64_t{px} * Bytes, RecordAt(records, step, k));
        if (markMap != nullptr) markMap[int64_t{py} * info.width + px] |= kMarkBit;
    });
}

// Points of a line or a list screened with one record (record step 0) on a
// 24- or 32-bit image, the case of a pen drawn over and over: a channel of
// 0 screens to what is there, so only the others are touched, each in one
// walk over the points; the rows are addressed from the run's origin, and
// the clip is one unsigned compare per axis.
template <int Bytes>
void ScreenPointsOneRecord(const DibInfo& info, const AxisClip& clipX, const AxisClip& clipY, const RunShape& run,
                           int32_t count, const DibPixel& record) {
    if (clipX.empty || clipY.empty) return;
    const uint8_t levels[3] = {record.blue, record.green, record.red};
    const int64_t rowStep = info.topDown ? info.stride : -int64_t{info.stride};
    // rowZero is the address of image row 0, so py * rowStep reaches any row in either row order.
    uint8_t* const rowZero = info.topDown ? info.bits : info.bits + int64_t{info.height - 1} * info.stride;
    const uint32_t spanX = static_cast<uint32_t>(clipX.hi - clipX.lo);
    const uint32_t spanY = static_cast<uint32_t>(clipY.hi - clipY.lo);
    for (int32_t channel = 0; channel < 3; ++channel) {
        // A level of 0 screens to the old value, so that channel's walk is skipped; a black record
        // touches nothing.
        if (levels[channel] == 0) continue;
        const uint32_t keep = 255u - levels[channel];
        // Channel 0 is the blue byte, 1 green, 2 red; alpha is never screened here.
        uint8_t* const base = rowZero + channel;
        const auto screenAt = [&](int32_t px, int32_t py) {
            // Unsigned differences let one compare reject both sides: with lo 10 and hi 20, px 5
            // gives 5 - 10 wrapping to a huge value, not below the span of 10.
            const uint32_t fromLeft = static_cast<uint32_t>(px) - static_cast<uint32_t>(clipX.lo);
            const uint32_t fromTop = static_cast<uint32_t>(py) - static_cast<uint32_t>(clipY.lo);
            if (fromLeft >= spanX || fromTop >= spanY) return;
            uint8_t* p = base + py * rowStep + int64_t{px} * Bytes;
            *p = static_cast<uint8_t>(255u - keep * (255u - *p) / 255u);
        };
        if (run.form == RunForm::kList) {
            // The list walked straight, without the form asked per point.
            const int32_t* offset = run.offsets;
            // Each list entry is an x,y offset pair added to the run's origin with WrapAdd.
            for (int32_t k = 0; k < count; ++k, offset += 2) {
                screenAt(WrapAdd(run.x, offset[0]), WrapAdd(run.y, offset[1]));
            }
        } else {
            ForEachRunPoint(run, count, [&](int32_t, int32_t px, int32_t py) { screenAt(px, py); });
        }
    }
}

using DirectPointsStore = void (*)(const DibInfo&, const AxisClip&, const AxisClip&, const RunShape&, int32_t,
                                   const DibPixel*, int32_t, uint8_t*);

// keepAlpha chooses the store that leaves alpha alone; without it, unscreened 32-bit points store
// the record's alpha.
DirectPointsStore PickDirectPointsStore(int32_t bitCount, bool screen, bool keepAlpha) {
    if (bitCount == 24) return screen ? WritePointsDirect<3, true, false> : WritePointsDirect<3, false, false>;
    if (screen) return WritePointsDirect<4, true, false>;
    return keepAlpha ? WritePointsDirect<4, false, false> : WritePointsDirect<4, false, true>;
}

// A block of adjacent columns, each stored as WriteColumnDirect stores it
// (no screen combining, no mark map): the rows are walked once and each row
// takes the pixels of every column of the block inside the clip.
template <int Bytes, bool StoreAlpha>
void WriteColumnsDirect(const DibInfo& info, const AxisClip& clipX, const AxisClip& clipY, int32_t x, int32_t y,
                        int32_t columns, int32_t length, const DibPixel* records, int64_t columnStride) {
    if (clipY.empty) return;
    // begin and end bound the column rows inside the vertical clip and are shared by every column.
    const int64_t begin = ClampSpan(int64_t{clipY.lo} - y, 0, length);
    const int64_t end = ClampSpan(int64_t{clipY.hi} - y, begin, length);
    constexpr int32_t kChunk = 64;
    constexpr int64_t kRowsAhead = 8;
    int64_t offsets[kChunk];
    const DibPixel* sources[kChunk];
    // In chunks of up to 64 columns, the in-clip columns' byte offsets and first records are
    // gathered once, then each row stores them all.
    for (int32_t done = 0; done < columns; done += kChunk) {
        const int32_t count = columns - done < kChunk ? columns - done : kChunk;
        int32_t stored = 0;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t px = WrapAdd(x, done + i);
            if (!InClip(clipX, px)) continue;
            offsets[stored] = int64_t{px} * Bytes;
            // Column c's records start c*columnStride records in, and row j's record is the j-th
            // of them, since recordStep is 1 on this path.
            sources[stored] = records + (done + i) * columnStride;
            ++stored;
        }
        if (stored == 0) continue;
        // span is the byte distance from the first to the end of the last gathered column, the
        // reach of the prefetches below.
        const int64_t span = offsets[stored - 1] - offsets[0] + Bytes;
        for (int64_t j = begin; j < end; ++j) {
            uint8_t* row = RowAddress(info, static_cast<int32_t>(y + j));
            if (j + kRowsAhead < end) {
                // Rows a stride apart: ask for a row a few steps ahead.
                uint8_t* ahead = RowAddress(info, static_cast<int32_t>(y + j + kRowsAhead)) + offsets[0];
                // The second argument 1 asks for the line ready for writing; both ends of the span
                // are fetched.
                __builtin_prefetch(ahead, 1);
                __builtin_prefetch(ahead + span - 1, 1);
            }
            for (int32_t i = 0; i < stored; ++i) StoreDirectPixel<false, StoreAlpha>(row + offsets[i], sources[i] + j);
        }
    }
}

}  // namespace

int32_t DibWritePixels(const DibInfo* info, int32_t x, int32_t y, int32_t word, intptr_t modeOrList,
                       const DibPixel* records) {
    // Rejected calls return 0. Accepted ones return the point count after the skip, even when the
    // clip stores none of those points.
    if (info == nullptr || records == nullptr || info->bits == nullptr || info->width < 1 || info->height < 1) {
        return 0;
    }
    // DecodeRun turns the origin, the size word and modeOrList into the run's form, extent, point
    // count and, for a list, its offsets.
    const RunShape run = DecodeRun(x, y, word, modeOrList);
    // The skip count drops trailing points; a negative one adds none.
    const int32_t skip = info->skipCount > 0 ? info->skipCount : 0;
    // Example: a 100-point run with skip 3 gives 97, and a skip of 100 or more gives 0, returned
    // like a rejected call.
    const int32_t count = run.count > skip ? run.count - skip : 0;
    // With runLength set, only the count is returned and nothing is stored.
    if (count == 0 || info->runLength) return count;
    const AxisClip clipX = MakeAxisClip(info->clipLeft, info->clipRight, info->width);
    const AxisClip clipY = MakeAxisClip(info->clipTop, info->clipBottom, info->height);
    const int32_t step = info->recordStep;
    // Screen combining applies only to 24- and 32-bit images; other depths store plainly.
    const bool screen = info->screenCombine != 0 && (info->bitCount == 24 || info->bitCount == 32);
    uint8_t* markMap = info->screenCombine ? nullptr : info->markMap;
    // The paths are tried in this order: direct-colour rectangles, paletted rectangles, one
    // screened record, other direct-colour points, then a per-point write for everything left,
    // such as 16-bit images and paletted runs that are not rectangles.
    if (run.form == RunForm::kRect && (info->bitCount == 24 || info->bitCount == 32)) {
        // A one-wide rectangle takes the column walk, which stores the clipped rows without a
        // per-row call.
        if (run.width == 1) {
            WriteColumnDirect(*info, clipX, clipY, run, count, records, step, screen);
        } else {
            WriteRectRows(*info, clipX, clipY, run, count, records, step,
                          PickDirectRowStore(info->bitCount, screen, info->keepAlpha != 0),
                          markMap);
        }
        return count;
    }
    if (run.form == RunForm::kRect && info->paletted) {
        // Screen combining is for direct colours: indices are stored as they are.
        WriteRectRows(*info, clipX, clipY, run, count, records, step, PickIndexRowStore(info->bitCount), markMap);
        return count;
    }
    // A single record repeated with screening takes the per-channel walk, which marks nothing.
    if (screen && step == 0) {
        if (info->bitCount == 24) {
            ScreenPointsOneRecord<3>(*info, clipX, clipY, run, count, *records);
        } else {
            ScreenPointsOneRecord<4>(*info, clipX, clipY, run, count, *records);
        }
        return count;
    }
    if (info->bitCount == 24 || info->bitCount == 32) {
        PickDirectPointsStore(info->bitCount, screen, info->keepAlpha != 0)(*info, clipX, clipY, run, count, records,
                                                                             step, markMap);
        return count;
    }
    ForEachRunPoint(run, count, [&](int32_t k, int32_t px, int32_t py) {
        if (!InClip(clipX, px) || !InClip(clipY, py)) return;
        WritePoint(*info, px, py, RecordAt(records, step, k), screen);
        if (markMap != nullptr) markMap[int64_t{py} * info->width + px] |= kMarkBit;
    });
    return count;
}

void DibWriteColumns(const DibInfo* info, int32_t x, int32_t y, int32_t columns, int32_t length,
                     const DibPixel* records, int64_t columnStride) {
    // Nothing is written without records or columns.
    if (records == nullptr || columns < 1) return;
    // The batched path skips settings it cannot honour, so it needs no run-length counting, 24 or
    // 32 bits, records one apart, no skip, no screen, no mark map and a length from 1 to
    // INT16_MAX.
    const bool direct = info != nullptr && info->bits != nullptr && info->width >= 1 && info->height >= 1 &&
                        !info->runLength && (info->bitCount == 24 || info->bitCount == 32) &&
                        info->recordStep == 1 && info->skipCount <= 0 && info->screenCombine == 0 &&
                        info->markMap == nullptr && length >= 1 && length <= INT16_MAX;
    // Otherwise each column goes as a one-wide rectangle through DibWritePixels, which applies
    // every setting and returns 0 on a null or empty image.
    if (!direct) {
        for (int32_t i = 0; i < columns; ++i) {
            DibWritePixels(info, WrapAdd(x, i), y, DibRunWord(1, length), kRunRect, records + i * columnStride);
        }
        return;
    }
    const AxisClip clipX = MakeAxisClip(info->clipLeft, info->clipRight, info->width);
    const AxisClip clipY = MakeAxisClip(info->clipTop, info->clipBottom, info->height);
    if (info->bitCount == 24) {
        WriteColumnsDirect<3, false>(*info, clipX, clipY, x, y, columns, length, records, columnStride);
    } else if (info->keepAlpha) {
        // keepAlpha leaves 32-bit alpha bytes unchanged; the last branch stores the records'
        // alpha.
        WriteColumnsDirect<4, false>(*info, clipX, clipY, x, y, columns, length, records, columnStride);
    } else {
        WriteColumnsDirect<4, true>(*info, clipX, clipY, x, y, columns, length, records, columnStride);
    }
}
