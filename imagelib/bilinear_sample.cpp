/*
 * Bilinear sampling and single-pixel reads of a DIB, each with an in-place path and a general
 * path. WeighAxis turns a coordinate into a left index and two weights in 1/256 steps. When the
 * image is 24- or 32-bit, has bits, and every pixel needed lies inside the clip rectangle, the
 * rows are read in place. Otherwise SampleGeneral reads the 2 x 2 block through DibReadPixels,
 * whose outside records carry alpha 0 and inside 0. SampleBilinearRun picks the depth once, and
 * SampleDirectRun takes the clip limits once for the whole run and prefetches rows ahead; nothing
 * is kept between calls.
 */
#include "imagelib/bilinear_sample.h"

#include <algorithm>

#include "imagelib/numeric.h"
#include "imagelib/pixel_run_addressing.h"
#include "imagelib/pixel_runs.h"

namespace {

constexpr int32_t kWeightOne = 256;  // weights are in 1/256 steps

// The left (or top) pixel index of a coordinate and the weights of that
// pixel (nearWeight) and of the next one (farWeight).
struct AxisWeights {
    int32_t index;
    int32_t nearWeight;
    int32_t farWeight;
};

// Example v = 2.25: index 2, farWeight 64, nearWeight 192. Truncation goes toward zero, so a
// negative v is shifted down by one first: v = -0.25 gives index trunc(-1.25) = -1, nearWeight
// trunc(0.25 * 256) = 64 and farWeight 192, so pixel 0 still gets the larger share. The two
// weights always sum to 256.
[[gnu::always_inline]] inline AxisWeights WeighAxis(double v) {
    AxisWeights w;
    if (v >= 0.0) {
        w.index = TruncToInt32(v);
        w.farWeight = TruncToInt32((v - w.index) * kWeightOne);
        w.nearWeight = kWeightOne - w.farWeight;
    } else {
        w.index = TruncToInt32(v - 1.0);
        w.nearWeight = TruncToInt32((w.index - (v - 1.0)) * kWeightOne);
        w.farWeight = kWeightOne - w.nearWeight;
    }
    return w;
}

// Bytes per pixel of the depths read straight from the rows, else 0.
int32_t DirectBytes(const DibInfo& info) {
    return info.bitCount == 24 ? 3 : (info.bitCount == 32 ? 4 : 0);
}

// True when columns x .. x + extraX and rows y .. y + extraY all lie inside
// the clip rectangle (cut to the image).
bool BlockInside(const DibInfo& info, int32_t x, int32_t y, int32_t extraX, int32_t extraY) {
    const AxisClip clipX = MakeAxisClip(info.clipLeft, info.clipRight, info.width);
    const AxisClip clipY = MakeAxisClip(info.clipTop, info.clipBottom, info.height);
    // hi is exclusive, and the sums are widened to 64 bits so x + extraX cannot overflow near the
    // int32 limit.
    return !clipX.empty && !clipY.empty && x >= clipX.lo && int64_t{x} + extraX < clipX.hi && y >= clipY.lo &&
           int64_t{y} + extraY < clipY.hi;
}

// All four neighbours inside a 24- or 32-bit image: the two rows are read
// in place. The arithmetic is the general path's with every pixel inside.
template <int32_t Bytes>
[[gnu::always_inline]] inline void SampleInside(const DibInfo& info, const AxisWeights& col, const AxisWeights& row,
                                                DibPixel* out) {
    // The caller has checked that col.index + 1 and row.index + 1 lie inside, so the pixel Bytes
    // past col.index is still in the row.
    const uint8_t* top = RowAddress(info, row.index) + static_cast<int64_t>(col.index) * Bytes;
    const uint8_t* bottom = RowAddress(info, row.index + 1) + static_cast<int64_t>(col.index) * Bytes;
    const int32_t wl = col.nearWeight;
    const int32_t wr = col.farWeight;
    const int32_t wt = row.nearWeight;
    // wb equals row.farWeight, since the two weights of one axis sum to 256.
    const int32_t wb = kWeightOne - wt;
    for (int32_t c = 0; c < 3; ++c) {
        const int32_t upper = wr * top[Bytes + c] + wl * top[c];
        const int32_t lower = wr * bottom[Bytes + c] + wl * bottom[c];
        // Column and row weights multiply to a total of 65536, so the shift by 16 divides it out,
        // and 255 * 65536 still fits in int32. Example: weights 192/64 across and 128/128 down,
        // with 100 and 200 in both rows, give upper = 64 * 200 + 192 * 100 = 32000 and a result of
        // (32000 * 128 + 32000 * 128) >> 16 = 125.
        reinterpret_cast<uint8_t*>(out)[c] = static_cast<uint8_t>((upper * wt + lower * wb) >> 16);
    }
    if constexpr (Bytes == 4) {
        // Bytes 3 and 7 are the alpha bytes of the left and right pixels of a 32-bit row; they are
        // mixed with the same weights as colour.
        const int32_t upper = wr * top[7] + wl * top[3];
        const int32_t lower = wr * bottom[7] + wl * bottom[3];
        out->alpha = static_cast<uint8_t>((row.farWeight * lower + row.nearWeight * upper) >> 16);
    } else {
        // A 24-bit image has no alpha, so every sample is opaque.
        out->alpha = 255;
    }
    out->key = 0;
    out->inside = 1;
}

void SampleGeneral(const DibInfo* info, const AxisWeights& col, const AxisWeights& row, DibPixel* out);

// A run of samples of a 24- or 32-bit image: the clip limits are taken once,
// and the rows of the sample kAhead points on are fetched ahead.
template <int32_t Bytes>
void SampleDirectRun(const DibInfo& info, const SamplePoint* points, const int32_t* targets, int32_t count,
                     DibPixel* out) {
    // How many points in front of the current one the prefetch runs.
    constexpr int32_t kAhead = 16;
    const AxisClip clipX = MakeAxisClip(info.clipLeft, info.clipRight, info.width);
    const AxisClip clipY = MakeAxisClip(info.clipTop, info.clipBottom, info.height);
    const bool any = !clipX.empty && !clipY.empty;
    // Left or top indices from lo to hi - 2 have both neighbours inside.
    const int32_t lastX = clipX.hi - 1;
    const int32_t lastY = clipY.hi - 1;
    for (int32_t k = 0; k < count; ++k) {
        if (k + kAhead < count) {
            const SamplePoint& next = points[k + kAhead];
            // This test uses the image bounds rather than the clip, so it only keeps both fetched
            // rows and the next column inside the image; a prefetch never changes a result.
            if (next.x >= 0.0 && next.y >= 0.0 && next.x < info.width - 1 && next.y < info.height - 1) {
                const int64_t offset = static_cast<int64_t>(TruncToInt32(next.x)) * Bytes;
                const int32_t row = TruncToInt32(next.y);
                __builtin_prefetch(RowAddress(info, row) + offset);
                __builtin_prefetch(RowAddress(info, row + 1) + offset);
            }
        }
        const AxisWeights col = WeighAxis(points[k].x);
        const AxisWeights row = WeighAxis(points[k].y);
        // With targets the results are scattered; without it they are written in order.
        DibPixel* target = &out[targets != nullptr ? targets[k] : k];
        // Example: with clip hi 10, lastX is 9, so col.index 8 takes the in-place path with
        // neighbour 9, while col.index 9 goes to SampleGeneral because column 10 is outside.
        if (any && col.index >= clipX.lo && col.index < lastX && row.index >= clipY.lo && row.index < lastY) {
            SampleInside<Bytes>(info, col, row, target);
        } else {
            SampleGeneral(&info, col, row, target);
        }
    }
}

void SampleGeneral(const DibInfo* info, const AxisWeights& col, const AxisWeights& row, DibPixel* out) {
    // Top left, top right, bottom left, bottom right.
    const int32_t offsets[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    DibPixel px[4];
    // The copy with recordStep 1 makes the four records land next to each other in px, whatever
    // step the caller set.
    DibInfo local = *info;
    local.recordStep = 1;
    DibReadPixels(&local, col.index, row.index, 4, DibOffsets(offsets), px);

    const int32_t wl = col.nearWeight;
    const int32_t wr = col.farWeight;
    // Alpha mixes all four neighbours whether inside or not; outside records read with alpha 0, so
    // a sample near the clip edge fades out.
    const int32_t topAlpha = wr * px[1].alpha + wl * px[0].alpha;
    const int32_t bottomAlpha = wr * px[3].alpha + wl * px[2].alpha;
    out->alpha = static_cast<uint8_t>((row.farWeight * bottomAlpha + row.nearWeight * topAlpha) >> 16);
    out->key = 0;
    out->inside = (px[0].inside | px[1].inside | px[2].inside | px[3].inside) != 0 ? 1 : 0;

    // Colour comes only from inside neighbours: a row with one inside pixel
    // takes that pixel whole, and a row with none gives its weight to the other.
    const bool topHas = px[0].inside != 0 || px[1].inside != 0;
    const bool bottomHas = px[2].inside != 0 || px[3].inside != 0;
    if (!topHas && !bottomHas) {
        out->blue = out->green = out->red = 0;
        return;
    }
    // Example: if only the top row has an inside pixel, topWeight is 256 and bottomWeight 0; if
    // both rows have one, the usual nearWeight and farWeight apply.
    const int32_t topWeight = !topHas ? 0 : (!bottomHas ? kWeightOne : row.nearWeight);
    const int32_t bottomWeight = kWeightOne - topWeight;

    auto rowValue = [&](const DibPixel& left, const DibPixel& right, uint8_t DibPixel::*channel) -> int32_t {
        if (left.inside != 0 && right.inside != 0) {
            return wr * (right.*channel) + wl * (left.*channel);
        }
        if (left.inside != 0) {
            // A lone inside pixel is scaled by 256 so it has the same size as a two-pixel weighted
            // sum.
            return (left.*channel) * kWeightOne;
        }
        if (right.inside != 0) {
            return (right.*channel) * kWeightOne;
        }
        return 0;
    };
    for (uint8_t DibPixel::*channel : {&DibPixel::blue, &DibPixel::green, &DibPixel::red}) {
        const int32_t top = rowValue(px[0], px[1], channel);
        const int32_t bottom = rowValue(px[2], px[3], channel);
        // Both row values are in 1/256 steps and the row weights sum to 256, so the shift by 16
        // leaves a byte.
        out->*channel = static_cast<uint8_t>((top * topWeight + bottom * bottomWeight) >> 16);
    }
}

}  // namespace

// Null info or out writes nothing. Without bits, or at depths other than 24 and 32, every sample
// goes through SampleGeneral.
void SampleBilinear(const DibInfo* info, double x, double y, DibPixel* out) {
    if (info == nullptr || out == nullptr) {
        return;
    }
    const AxisWeights col = WeighAxis(x);
    const AxisWeights row = WeighAxis(y);
    const int32_t bytes = info->bits != nullptr ? DirectBytes(*info) : 0;
    // Extras 1, 1 ask for the whole block col.index .. col.index + 1 by row.index .. row.index +
    // 1.
    if (bytes != 0 && BlockInside(*info, col.index, row.index, 1, 1)) {
        if (bytes == 3) {
            SampleInside<3>(*info, col, row, out);
        } else {
            SampleInside<4>(*info, col, row, out);
        }
        return;
    }
    SampleGeneral(info, col, row, out);
}

void SampleBilinearThroughRuns(const DibInfo* info, double x, double y, DibPixel* out) {
    if (info == nullptr || out == nullptr) return;
    // Skips the depth and clip test and always reads through DibReadPixels.
    SampleGeneral(info, WeighAxis(x), WeighAxis(y), out);
}

void SampleBilinearRun(const DibInfo* info, const SamplePoint* points, const int32_t* targets, int32_t count,
                       DibPixel* out) {
    if (info == nullptr || points == nullptr || out == nullptr) return;
    const int32_t bytes = info->bits != nullptr ? DirectBytes(*info) : 0;
    // Without a direct depth each point falls back to SampleBilinear, which then takes its general
    // path; a count of 0 or below writes nothing.
    if (bytes == 0) {
        for (int32_t k = 0; k < count; ++k) {
            SampleBilinear(info, points[k].x, points[k].y, &out[targets != nullptr ? targets[k] : k]);
        }
        return;
    }
    if (bytes == 3) {
        SampleDirectRun<3>(*info, points, targets, count, out);
    } else {
        SampleDirectRun<4>(*info, points, targets, count, out);
    }
}

void PrefetchPixelsAround(const DibInfo* info, int32_t x, int32_t y) {
    const int32_t bytes = info->bits != nullptr ? DirectBytes(*info) : 0;
    // Only x is checked; rows y - 1 .. y + 1 are clamped to the image, so y = 0 fetches rows 0 and
    // 1.
    if (bytes == 0 || x < 0 || x >= info->width) return;
    for (int32_t row = std::max(y - 1, 0); row <= std::min(y + 1, info->height - 1); ++row) {
        __builtin_prefetch(RowAddress(*info, row) + static_cast<int64_t>(x) * bytes);
    }
}

void ReadPixelAt(const DibInfo* info, int32_t x, int32_t y, DibPixel* out) {
    if (info == nullptr || out == nullptr) return;
    const int32_t bytes = info->bits != nullptr ? DirectBytes(*info) : 0;
    // Extras 0, 0 test the single pixel against the clip.
    if (bytes != 0 && BlockInside(*info, x, y, 0, 0)) {
        const uint8_t* p = RowAddress(*info, y) + static_cast<int64_t>(x) * bytes;
        out->blue = p[0];
        out->green = p[1];
        out->red = p[2];
        // 24-bit pixels read as opaque.
        out->alpha = bytes == 4 ? p[3] : 255;
        out->inside = 1;
        return;
    }
    // Pixels outside the clip, and other depths, go through a one-pixel run read on a copy with
    // recordStep 1, so the caller's info is left as it was.
    DibInfo local = *info;
    local.recordStep = 1;
    DibReadPixels(&local, x, y, DibRunWord(1, 1), kRunRect, out);
}
