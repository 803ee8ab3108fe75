#pragma once
// Shared by the run reader and writer: the decoded run word, the point
// sequence of each addressing form, the clip limits per axis and the
// address of a stored pixel row.

#include <cstdint>

#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"

enum class RunForm { kRect, kLine, kList };

struct RunShape {
    RunForm form;
    int32_t count;
    int32_t x;
    int32_t y;
    // Rectangle: its size. Line: the end point and the per-axis counts.
    int32_t width;
    int32_t height;
    int32_t x1;
    int32_t y1;
    int32_t nx;
    int32_t ny;
    const int32_t* offsets;  // list: (dx, dy) pairs
};

// Low and high 16-bit halves of a run word, both signed.
inline int32_t RunWordLow(int32_t word) { return static_cast<int16_t>(word & 0xFFFF); }
inline int32_t RunWordHigh(int32_t word) { return word >> 16; }

// Coordinates add with 32-bit wrap-around, like the rest of the system.
inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

RunShape DecodeRun(int32_t x, int32_t y, int32_t word, intptr_t modeOrList);

// Point k (0..count-1) of a run.
inline void RunPoint(const RunShape& run, int32_t k, int32_t* px, int32_t* py) {
    switch (run.form) {
        case RunForm::kRect:
            *px = WrapAdd(run.x, k % run.width);
            *py = WrapAdd(run.y, k / run.width);
            return;
        case RunForm::kLine: {
            const int32_t sx = run.x1 < run.x ? -1 : 1;
            const int32_t sy = run.y1 < run.y ? -1 : 1;
            if (run.nx < run.ny) {
                *px = WrapAdd(run.x, static_cast<int32_t>(int64_t{sx} * run.nx * k / run.ny));
                *py = WrapAdd(run.y, sy * k);
            } else {
                *px = WrapAdd(run.x, sx * k);
                *py = WrapAdd(run.y, static_cast<int32_t>(int64_t{sy} * run.ny * k / run.nx));
            }
            return;
        }
        case RunForm::kList:
            *px = WrapAdd(run.x, run.offsets[2 * static_cast<int64_t>(k)]);
            *py = WrapAdd(run.y, run.offsets[2 * static_cast<int64_t>(k) + 1]);
            return;
    }
}

// Calls fn(k, px, py) for the first `limit` points of a run, walking a
// rectangle row by row without a division per point.
template <typename Fn>
inline void ForEachRunPoint(const RunShape& run, int32_t limit, Fn&& fn) {
    if (run.form == RunForm::kRect) {
        int32_t k = 0;
        for (int32_t j = 0; j < run.height && k < limit; ++j) {
            const int32_t py = WrapAdd(run.y, j);
            for (int32_t i = 0; i < run.width && k < limit; ++i, ++k) fn(k, WrapAdd(run.x, i), py);
        }
        return;
    }
    for (int32_t k = 0; k < limit; ++k) {
        int32_t px = 0;
        int32_t py = 0;
        RunPoint(run, k, &px, &py);
        fn(k, px, py);
    }
}

// The clip range of one axis, cut to the image so that no clip rectangle a
// caller sets can address memory outside the pixel rows. When nothing of
// the range lies in the image, every point is outside and reads clamp to
// the one column (or row) `lo`.
struct AxisClip {
    int32_t lo;
    int32_t hi;  // exclusive
    bool empty;
};

inline AxisClip MakeAxisClip(int32_t clipLow, int32_t clipHigh, int32_t size) {
    const int32_t lo = clipLow > 0 ? clipLow : 0;
    const int32_t hi = clipHigh < size ? clipHigh : size;
    if (lo < hi) return {lo, hi, false};
    const int32_t only = clipLow < 0 ? 0 : (clipLow >= size ? size - 1 : clipLow);
    return {only, only + 1, true};
}

// Moves p to the nearest clip position; clears *inside when it had to or
// when the range is empty.
inline int32_t ClampToClip(const AxisClip& clip, int64_t p, uint8_t* inside) {
    if (p < clip.lo) {
        *inside = 0;
        return clip.lo;
    }
    if (p >= clip.hi) {
        *inside = 0;
        return clip.hi - 1;
    }
    if (clip.empty) *inside = 0;
    return static_cast<int32_t>(p);
}

// value held to low .. high: where a run's points enter and leave a clip range.
inline int64_t ClampSpan(int64_t value, int64_t low, int64_t high) {
    return value < low ? low : (value > high ? high : value);
}

inline bool InClip(const AxisClip& clip, int64_t p) {
    return !clip.empty && p >= clip.lo && p < clip.hi;
}

// Address of stored row y (0 = top of the picture).
inline uint8_t* RowAddress(const DibInfo& info, int32_t y) {
    const int32_t stored = info.topDown ? y : info.height - 1 - y;
    return info.bits + static_cast<int64_t>(stored) * info.stride;
}

// Bit shift of pixel x inside its byte for 1- and 4-bit rows: the leftmost
// pixel is the most significant.
inline int32_t SubByteShift(int32_t x, int32_t bits) {
    return (-((x & 7) + 1) * bits) & 7;
}

// Record k of the caller's array at the record step.
template <typename Record>
inline Record* RecordAt(Record* records, int32_t step, int32_t k) {
    return records + static_cast<int64_t>(step) * k;
}
