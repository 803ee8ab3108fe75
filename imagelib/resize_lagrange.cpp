/*
 * Enlarges a row by five-point Lagrange interpolation. ResizeLagrangeWeights precomputes, for each
 * destination sample, five tap weights in 1/256 and whether the window moved one sample right.
 * ResizeLagrangeRow replays those moves to place each window and mixes it with
 * ResizeLagrangePixel. ResizeBuildAlphaTable builds the optional table that lifts interpolated
 * alpha.
 */
#include <cstdint>

#include "imagelib/dib_resize.h"
#include "imagelib/numeric.h"
#include "imagelib/resize_constants.h"
#include "imagelib/resize_lagrange_mix.h"

void ResizeBuildAlphaTable(uint8_t* table256) {
    if (table256 == nullptr) return;
    for (int32_t a = 0; a < 256; ++a) {
        // a = 255 gives 263 - 4 = 259, clamped to 255; a = 3 gives 3 - 4, clamped to 0.
        table256[a] = ResizeClampChannel(a * kResizeAlphaScale / 255 - kResizeAlphaLift);
    }
}

void ResizeLagrangeWeights(ResizeWeight* table, int32_t sourceSize, int32_t destinationSize) {
    if (table == nullptr || sourceSize < 1 || destinationSize <= sourceSize) return;
    // A source shorter than the window keeps the window at its first sample;
    // the taps past its end read the last sample (see ResizeLagrangeRow).
    const int32_t lastStart = sourceSize > kResizeTaps ? sourceSize - kResizeTaps : 0;
    const double span = destinationSize - 1 > 1 ? destinationSize - 1 : 1;
    const double t = kResizeTapSpacing;
    int32_t previousStart = 0;
    for (int32_t i = 0; i < destinationSize; ++i) {
        // The first destination sample maps to source 0 and the last to source sourceSize - 1. For
        // source 3 and destination 5 the positions are 0, 0.5, 1, 1.5, 2.
        const double position = static_cast<double>(i) * (sourceSize - 1) / span;
        // The window starts two samples before the position and is clamped to the source, so
        // position 7.4 gives start 5.
        int32_t start = TruncToInt32(position) - 2;
        if (start < 0) {
            start = 0;
        } else if (start > lastStart) {
            start = lastStart;
        }
        ResizeWeight& entry = table[i];
        // The destination is longer, so the position grows by less than one per sample and start
        // moves by at most one. A flag is therefore enough.
        entry.advance = start != previousStart ? 1 : 0;
        previousStart = start;
        // e is the position inside the window in 1/255 of a sample. The taps are the Lagrange
        // basis polynomials for nodes 0, t, 2t, 3t and 4t, scaled to 1/256. Taps 1 and 3 come out
        // with the opposite of their true sign, which the mix subtracts.
        const double e = (position - start) * t;
        entry.taps[0] = TruncToInt32((e - t) * (e - 2 * t) * (e - 3 * t) * (e - 4 * t) * kResizeOuterFactor);
        entry.taps[1] = TruncToInt32(e * (e - 2 * t) * (e - 3 * t) * (e - 4 * t) * kResizeInnerFactor);
        entry.taps[2] = TruncToInt32(e * (e - t) * (e - 3 * t) * (e - 4 * t) * kResizeMiddleFactor);
        entry.taps[3] = TruncToInt32(e * (e - t) * (e - 2 * t) * (e - 4 * t) * kResizeInnerFactor);
        entry.taps[4] = TruncToInt32(e * (e - t) * (e - 2 * t) * (e - 3 * t) * kResizeOuterFactor);
    }
}

void ResizeLagrangeRow(const ResizeWeight* table, int32_t sourceSize, int32_t destinationSize,
                       const DibPixel* source, DibPixel* destination, const uint8_t* alphaTable) {
    if (table == nullptr || source == nullptr || destination == nullptr || sourceSize < 1 ||
        destinationSize < 1) {
        return;
    }
    const int32_t last = sourceSize - 1;
    int32_t start = 0;
    for (int32_t i = 0; i < destinationSize; ++i) {
        const ResizeWeight& entry = table[i];
        // The advance stops at the last sample, and taps past the end read that sample. A source
        // shorter than five samples therefore still supplies five pixels.
        if (entry.advance && start < last) ++start;
        const DibPixel* p[kResizeTaps];
        for (int32_t k = 0; k < kResizeTaps; ++k) {
            p[k] = &source[start + k < last ? start + k : last];
        }
        ResizeLagrangePixel(entry.taps, p, alphaTable, &destination[i]);
    }
}
