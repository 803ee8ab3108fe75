#include <cstring>

#include "imagelib/pixel_run_addressing.h"

namespace {

// How many rows ahead a walk down a column asks for its pixels.
constexpr int64_t kColumnRowsAhead = 16;

// Colour of a palette index. An index past the colour table (a 4-bit table
// of 3 entries, say) reads as black instead of reaching past the table.
inline void PaletteColour(const DibInfo& info, int32_t index, DibPixel* record) {
    if (index < info.paletteEntries) {
        const uint8_t* entry = info.colourTable + index * info.entrySize;
        record->blue = entry[0];
        record->green = entry[1];
        record->red = entry[2];
    } else {
        record->blue = 0;
        record->green = 0;
        record->red = 0;
    }
}

// One point of any depth, moved into the clip rectangle when it lies outside.
void ReadPoint(const DibInfo& info, const AxisClip& clipX, const AxisClip& clipY, int32_t px, int32_t py,
               DibPixel* record) {
    uint8_t inside = 1;
    const int32_t x = ClampToClip(clipX, px, &inside);
    const int32_t y = ClampToClip(clipY, py, &inside);
    const uint8_t* row = RowAddress(info, y);
    uint8_t alpha = 255;
    switch (info.bitCount) {
        case 1:
        case 4: {
            const int32_t bits = info.bitCount;
            const int32_t index = (row[(x * bits) >> 3] >> SubByteShift(x, bits)) & info.indexMask;
            PaletteColour(info, index, record);
            record->key = static_cast<uint8_t>(index);
            break;
        }
        case 8: {
            const int32_t index = row[x];
            PaletteColour(info, index, record);
            record->key = static_cast<uint8_t>(index);
            break;
        }
        case 16: {
            const uint8_t* p = row + 2 * x;
            const uint32_t pixel = static_cast<uint32_t>(p[0] | p[1] << 8);
            record->red = static_cast<uint8_t>((pixel >> info.rightShift[0]) << info.leftShift[0]);
            record->green = static_cast<uint8_t>((pixel >> info.rightShift[1]) << info.leftShift[1]);
            record->blue = static_cast<uint8_t>((pixel >> info.rightShift[2]) << info.leftShift[2]);
            record->key = 0;
            break;
        }
        case 24: {
            const uint8_t* p = row + 3 * x;
            record->blue = p[0];
            record->green = p[1];
            record->red = p[2];
            break;
        }
        case 32: {
            const uint8_t* p = row + 4 * x;
            record->blue = p[0];
            record->green = p[1];
            record->red = p[2];
            alpha = p[3];
            break;
        }
        default:
            break;
    }
    record->alpha = inside ? alpha : 0;
    record->inside = inside;
}

template <int Bytes>
inline void LoadDirect(const uint8_t* p, DibPixel* record, uint8_t inside) {
    record->blue = p[0];
    record->green = p[1];
    record->red = p[2];
    if constexpr (Bytes == 4) {
        record->alpha = inside ? p[3] : 0;
    } else {
        record->alpha = inside ? 255 : 0;
    }
    record->inside = inside;
}

// Rectangle of 24- or 32-bit pixels: each row splits into the columns left
// of the clip range (all reading its first column), those inside it, and
// those right of it (all reading its last column).
template <int Bytes>
void ReadRectDirect(const DibInfo& info, const AxisClip& clipX, const AxisClip& clipY, const RunShape& run,
                    DibPixel* records, int32_t step) {
    const int64_t width = run.width;
    const int64_t before = ClampSpan(int64_t{clipX.lo} - run.x, 0, width);
    const int64_t insideEnd = ClampSpan(int64_t{clipX.hi} - run.x, before, width);
    const uint8_t columnsInside = clipX.empty ? 0 : 1;
    DibPixel* record = records;
    for (int32_t j = 0; j < run.height; ++j) {
        uint8_t rowInside = 1;
        const int32_t y = ClampToClip(clipY, int64_t{run.y} + j, &rowInside);
        const uint8_t* row = RowAddress(info, y);
        const uint8_t* first = row + static_cast<int64_t>(clipX.lo) * Bytes;
        const uint8_t* last = row + static_cast<int64_t>(clipX.hi - 1) * Bytes;
        int64_t i = 0;
        for (; i < before; ++i, record += step) LoadDirect<Bytes>(first, record, 0);
        if (i < insideEnd) {
            const uint8_t inside = rowInside & columnsInside;
            const uint8_t* p = row + (run.x + i) * Bytes;
            for (; i < insideEnd; ++i, p += Bytes, record += step) LoadDirect<Bytes>(p, record, inside);
        }
        for (; i < width; ++i, record += step) LoadDirect<Bytes>(last, record, 0);
    }
}

// A one-pixel-wide rectangle (a column pass of the filter engine): rows
// above the clip range read its first row, rows below it its last row, both
// marked outside; the rows inside are read in one walk down the stored rows.
template <int Bytes>
void ReadColumnDirect(const DibInfo& info, const AxisClip& clipX, const AxisClip& clipY, const RunShape& run,
                      DibPixel* records, int32_t step) {
    uint8_t columnInside = 1;
    const int32_t x = ClampToClip(clipX, run.x, &columnInside);
    const int64_t height = run.height;
    const int64_t before = ClampSpan(int64_t{clipY.lo} - run.y, 0, height);
    const int64_t insideEnd = ClampSpan(int64_t{clipY.hi} - run.y, before, height);
    const uint8_t rowsInside = clipY.empty ? 0 : 1;
    const int64_t column = int64_t{x} * Bytes;
    const uint8_t* first = RowAddress(info, clipY.lo) + column;
    const uint8_t* last = RowAddress(info, clipY.hi - 1) + column;
    DibPixel* record = records;
    int64_t j = 0;
    for (; j < before; ++j, record += step) LoadDirect<Bytes>(first, record, 0);
    if (j < insideEnd) {
        const uint8_t inside = columnInside & rowsInside;
        const int64_t rowStep = info.topDown ? info.stride : -int64_t{info.stride};
        const uint8_t* p = RowAddress(info, static_cast<int32_t>(run.y + j)) + column;
        // The rows lie a stride apart, too far for the processor to see the
        // walk coming: ask for a row a few steps ahead.
        for (; j + kColumnRowsAhead < insideEnd; ++j, p += rowStep, record += step) {
            __builtin_prefetch(p + kColumnRowsAhead * rowStep);
            LoadDirect<Bytes>(p, record, inside);
        }
        for (; j < insideEnd; ++j, p += rowStep, record += step) LoadDirect<Bytes>(p, record, inside);
    }
    for (; j < height; ++j, record += step) LoadDirect<Bytes>(last, record, 0);
}

template <int Bytes>
void ReadRectOrColumn(const DibInfo& info, const AxisClip& clipX, const AxisClip& clipY, const RunShape& run,
                      DibPixel* records, int32_t step) {
    if (run.width == 1) {
        ReadColumnDirect<Bytes>(info, clipX, clipY, run, records, step);
    } else {
        ReadRectDirect<Bytes>(info, clipX, clipY, run, records, step);
    }
}

// A block of adjacent columns, each record as ReadColumnDirect gives it:
// the rows are walked once and each row serves every column of the block.
template <int Bytes>
void ReadColumnsDirect(const DibInfo& info, const AxisClip& clipX, const AxisClip& clipY, int32_t x, int32_t y,
                       int32_t columns, int32_t length, DibPixel* records, int64_t columnStride) {
    constexpr int32_t kChunk = 64;
    constexpr int64_t kRowsAhead = 8;
    int64_t offsets[kChunk];
    uint8_t columnInside[kChunk];
    const int64_t before = ClampSpan(int64_t{clipY.lo} - y, 0, length);
    const int64_t insideEnd = ClampSpan(int64_t{clipY.hi} - y, before, length);
    const uint8_t rowsInside = clipY.empty ? 0 : 1;
    const uint8_t* first = RowAddress(info, clipY.lo);
    const uint8_t* last = RowAddress(info, clipY.hi - 1);
    for (int32_t done = 0; done < columns; done += kChunk) {
        const int32_t count = columns - done < kChunk ? columns - done : kChunk;
        for (int32_t i = 0; i < count; ++i) {
            columnInside[i] = 1;
            offsets[i] = int64_t{ClampToClip(clipX, WrapAdd(x, done + i), &columnInside[i])} * Bytes;
        }
        DibPixel* block = records + done * columnStride;
        for (int64_t j = 0; j < length; ++j) {
            const bool rowInClip = j >= before && j < insideEnd;
            const uint8_t* row = rowInClip ? RowAddress(info, static_cast<int32_t>(y + j)) : (j < before ? first : last);
            const uint8_t rowFlag = rowInClip ? rowsInside : 0;
            if (j + kRowsAhead < insideEnd && j + kRowsAhead >= before) {
                // The rows lie a stride apart, too far for the processor to
                // see the walk coming: ask for a row a few steps ahead.
                const uint8_t* ahead = RowAddress(info, static_cast<int32_t>(y + j + kRowsAhead)) + offsets[0];
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + int64_t{count} * Bytes - 1);
            }
            for (int32_t i = 0; i < count; ++i) {
                LoadDirect<Bytes>(row + offsets[i], block + i * columnStride + j, rowFlag & columnInside[i]);
            }
        }
    }
}

// A list of 24- or 32-bit points: each point clamped into the clip
// rectangle and loaded in place, as ReadPoint does it, without its call
// and depth switch per point.
template <int Bytes>
void ReadListDirect(const DibInfo& info, const AxisClip& clipX, const AxisClip& clipY, const RunShape& run,
                    DibPixel* records, int32_t step) {
    const int32_t* offsets = run.offsets;
    for (int32_t k = 0; k < run.count; ++k, offsets += 2) {
        uint8_t inside = 1;
        const int32_t x = ClampToClip(clipX, WrapAdd(run.x, offsets[0]), &inside);
        const int32_t y = ClampToClip(clipY, WrapAdd(run.y, offsets[1]), &inside);
        LoadDirect<Bytes>(RowAddress(info, y) + static_cast<int64_t>(x) * Bytes, RecordAt(records, step, k), inside);
    }
}

}  // namespace

int32_t DibReadPixels(const DibInfo* info, int32_t x, int32_t y, int32_t word, intptr_t modeOrList,
                      DibPixel* records) {
    if (info == nullptr || records == nullptr || info->bits == nullptr || info->width < 1 || info->height < 1) {
        return 0;
    }
    const RunShape run = DecodeRun(x, y, word, modeOrList);
    const int32_t step = info->recordStep;
    if (info->runLength) {
        // Only the records the run would fill are cleared; with step 0 that is one.
        for (int32_t k = 0; k < run.count; ++k) {
            std::memset(RecordAt(records, step, k), 0, sizeof(DibPixel));
            if (step == 0) break;
        }
        return run.count;
    }
    if (run.count == 0) return 0;
    const AxisClip clipX = MakeAxisClip(info->clipLeft, info->clipRight, info->width);
    const AxisClip clipY = MakeAxisClip(info->clipTop, info->clipBottom, info->height);
    if (run.form == RunForm::kRect && info->bitCount == 24) {
        ReadRectOrColumn<3>(*info, clipX, clipY, run, records, step);
    } else if (run.form == RunForm::kRect && info->bitCount == 32) {
        ReadRectOrColumn<4>(*info, clipX, clipY, run, records, step);
    } else if (run.form == RunForm::kList && info->bitCount == 24) {
        ReadListDirect<3>(*info, clipX, clipY, run, records, step);
    } else if (run.form == RunForm::kList && info->bitCount == 32) {
        ReadListDirect<4>(*info, clipX, clipY, run, records, step);
    } else {
        ForEachRunPoint(run, run.count, [&](int32_t k, int32_t px, int32_t py) {
            ReadPoint(*info, clipX, clipY, px, py, RecordAt(records, step, k));
        });
    }
    return run.count;
}

void DibReadColumns(const DibInfo* info, int32_t x, int32_t y, int32_t columns, int32_t length,
                    DibPixel* records, int64_t columnStride) {
    if (records == nullptr || columns < 1) return;
    const bool direct = info != nullptr && info->bits != nullptr && info->width >= 1 && info->height >= 1 &&
                        !info->runLength && (info->bitCount == 24 || info->bitCount == 32) &&
                        info->recordStep == 1 && length >= 1 && length <= INT16_MAX;
    if (!direct) {
        for (int32_t i = 0; i < columns; ++i) {
            DibReadPixels(info, WrapAdd(x, i), y, DibRunWord(1, length), kRunRect, records + i * columnStride);
        }
        return;
    }
    const AxisClip clipX = MakeAxisClip(info->clipLeft, info->clipRight, info->width);
    const AxisClip clipY = MakeAxisClip(info->clipTop, info->clipBottom, info->height);
    if (info->bitCount == 24) {
        ReadColumnsDirect<3>(*info, clipX, clipY, x, y, columns, length, records, columnStride);
    } else {
        ReadColumnsDirect<4>(*info, clipX, clipY, x, y, columns, length, records, columnStride);
    }
}
