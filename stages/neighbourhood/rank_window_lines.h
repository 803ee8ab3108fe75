#pragma once
// The rank and mode filters' work on one line of the window, in the plain
// form that slides one histogram along the line. The stages
// (rank_filters.cpp, mode_filter.cpp) take faster ways to the same bytes;
// the tests hold them to these loops.

#include <cstddef>
#include <cstdint>

#include "engine/filter_engine.h"
#include "stages/neighbourhood/window_kernels.h"

namespace rank_window {

// Visits the pixels that enter (sign 1) and leave (sign -1) the clipped
// square when it moves to position m; at m = 0 it visits the whole square.
// Only pixels with the inside flag count.
template <typename Visit>
void SlideClippedSquare(DibPixel* const* rows, int32_t r, int32_t m, bool whole, Visit visit) {
    for (int32_t dy = -r; dy <= r; ++dy) {
        const DibPixel* line = rows[kWindowCentre + dy];
        const int32_t w = ClippedSquareHalfWidth(r, dy);
        if (whole) {
            for (int32_t dx = -w; dx <= w; ++dx) {
                if (line[m + dx].inside) visit(line[m + dx], 1);
            }
        } else {
            if (line[m + w].inside) visit(line[m + w], 1);
            if (line[m - w - 1].inside) visit(line[m - w - 1], -1);
        }
    }
}

// Bytes of scratch the plain rank loop needs.
constexpr size_t kPlainScratchBytes = 4096;

// The clipped square of radius r around each pixel: the pixels |dx| <= r,
// |dy| <= r, |dx| + |dy| <= r + 1 whose inside flag is set. Each channel's
// value of rank RankAt(count, p) (p in 256ths of the count) goes to out;
// where no pixel counts, the background. scratch holds the histograms.
void RankLinePlain(DibPixel* const* window, DibPixel* out, int32_t n, int32_t r, int32_t p,
                   const DibPixel& background, uint8_t* scratch);

// The mean colour of the most frequent bucket of two luminance levels over
// the same square; a tie goes to the bucket of in[m], else to the lowest
// bucket; where no pixel counts, the background.
void ModeLinePlain(DibPixel* const* window, const DibPixel* in, DibPixel* out, int32_t n, int32_t r,
                   const DibPixel& background);

}  // namespace rank_window
