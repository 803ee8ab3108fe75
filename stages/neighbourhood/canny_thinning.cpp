// CannyEdges: gradient, non-maximum suppression and a double threshold in
// three passes, giving black edges on white. ThinningFilter: thinning of
// the dark areas to one-pixel lines, one sweep per pass.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/filter_engine.h"
#include "imagelib/colour_coefficients.h"
#include "imagelib/numeric.h"
#include "stages/neighbourhood/window_kernels.h"

namespace {

// The cap keeps the magnitude within the two bytes, blue low and green high, that pass 0 stores it
// in.
constexpr int32_t kMagnitudeCeiling = 65535;
constexpr int32_t kMaxSweeps = 256;
// A cell removed during a sweep holds this mark instead of 0. Neighbours read it as −1 in the same
// sweep, and `&= 1` at the next pass's first line clears it to 0.
constexpr uint8_t kDeletedInSweep = 128;

int32_t Luma(const DibPixel& p) { return LuminanceOf(p.red, p.green, p.blue); }

// The bounds are tan 22.5° and tan 67.5°. For example, gy = gx = 10 gives f = 1, so code 45; gx =
// 0 gives an infinity or NaN, so code 90.
int32_t DirectionCode(int32_t gy, int32_t gx) {
    const double f = static_cast<double>(gy) / static_cast<double>(gx);
    if (f > -0.4142 && f <= 0.4142) return 0;
    if (f > 0.4142 && f <= 2.4142) return 45;
    if (f > -2.4142 && f <= -0.4142) return 135;
    return 90;   // steeper, and not a number
}

// Connectivity number over neighbours x[1..9] (x[9] = x[1]).
int32_t Connectivity(const int32_t* x) {
    // Counts the edge-adjacent neighbours that are 0 and followed by a non-zero among the next
    // two; a −1 counts as non-zero. A value of 1 is the usual condition for a removable border
    // pixel.
    int32_t c = 0;
    for (int32_t k = 1; k <= 7; k += 2) c += (x[k] == 0 && (x[k + 1] != 0 || x[k + 2] != 0)) ? 1 : 0;
    return c;
}

}  // namespace

void CFilterEngine::CannyEdges(int32_t low, int32_t high) {
    if (!running) {
        AddStage2(&CFilterEngine::CannyEdges, 3, 1, 1, low, high);
        // Line-local: each pass reads its window, and the direction code of
        // the mask plane that the first pass writes and the second reads is
        // the line's own pixel's.
        MarkLineLocal(3);
        return;
    }
    const int32_t n = lineLength;
    const bool rows = alongRows != 0;
    auto at = [&](int32_t i, int32_t dx, int32_t dy) -> const DibPixel& { return WindowPixel(window, rows, i, dx, dy); };
    for (int32_t i = 0; i < n; ++i) {
        DibPixel out = inputLine[i];
        uint8_t& code = maskLine[static_cast<int64_t>(i) * maskStep];
        if (passIndex == 0) {
            auto y = [&](int32_t dx, int32_t dy) { return Luma(at(i, dx, dy)); };
            // Sobel responses on luma, upper row minus lower row, left column minus right column.
            const int32_t gy = 2 * (y(0, -1) - y(0, 1)) + y(-1, -1) + y(1, -1) - y(-1, 1) - y(1, 1);
            const int32_t gx = 2 * (y(-1, 0) - y(1, 0)) + y(-1, -1) + y(-1, 1) - y(1, -1) - y(1, 1);
            // For example, gx = 300 and gy = 400 give 500, stored as blue 244 and green 1.
            const int32_t m = std::min(
                TruncToInt32(std::sqrt(static_cast<double>(gx) * gx + static_cast<double>(gy) * gy)), kMagnitudeCeiling);
            out.blue = static_cast<uint8_t>(m & 255);
            out.green = static_cast<uint8_t>(m >> 8);
            code = static_cast<uint8_t>(DirectionCode(gy, gx));
        } else if (passIndex == 1) {
            const int32_t m = Edge16(at(i, 0, 0));
            int32_t a = 0;
            int32_t b = 0;
            bool known = true;
            switch (code) {
                case 0: a = Edge16(at(i, -1, 0)); b = Edge16(at(i, 1, 0)); break;
                case 90: a = Edge16(at(i, 0, -1)); b = Edge16(at(i, 0, 1)); break;
                case 45: a = Edge16(at(i, -1, -1)); b = Edge16(at(i, 1, 1)); break;
                case 135: a = Edge16(at(i, 1, -1)); b = Edge16(at(i, -1, 1)); break;
                default: known = false;
            }
            // Only a strict maximum over both neighbours along the gradient survives, capped at
            // 255; on a plateau of equal values every pixel is suppressed. An unknown code clears
            // the pixel.
            const auto v = static_cast<uint8_t>(known && a < m && b < m ? std::min(m, 255) : 0);
            out.blue = v;
            out.green = v;
            out.red = v;
        } else {
            // Green holds the suppressed value from pass 1. A pixel at or above `high` is an edge;
            // one between `low` and `high` is an edge only if some 8-neighbour is at least `low`.
            const int32_t v = at(i, 0, 0).green;
            bool edge = v >= high;
            if (!edge && v >= low) {
                for (int32_t dy = -1; dy <= 1 && !edge; ++dy) {
                    for (int32_t dx = -1; dx <= 1; ++dx) {
                        if ((dx != 0 || dy != 0) && at(i, dx, dy).green >= low) edge = true;
                    }
                }
            }
            const uint8_t g = edge ? 0 : 255;
            out.blue = g;
            out.green = g;
            out.red = g;
        }
        outputLine[i] = out;
    }
}

void CFilterEngine::ThinningFilter(int32_t sweeps, int32_t imageFlag) {
    if (!running) {
        // Beyond 256 the count word would mean tiles.
        AddStage2(&CFilterEngine::ThinningFilter, std::clamp(sweeps, 1, kMaxSweeps), 0, 1, sweeps, imageFlag);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    const int64_t stride = int64_t{width} + 2;
    const int64_t bytes = stride * (int64_t{height} + 2);
    if (passIndex == 0 && firstLine) {
        auto* plane = static_cast<uint8_t*>(AllocateRunBlock(kRunBlockOwnerThinningPlane, bytes));
        if (plane != nullptr) {
            const DibInfo* image = imageFlag == 0 ? &sourceImage : &workingImage;
            DibPixel* row = reinterpret_cast<DibPixel*>(stageScratch);
            for (int32_t y = 0; y < height; ++y) {
                DibReadPixels(image, selection.left, selection.top + y, DibRunWord(width, 1), kRunRect, row);
                uint8_t* out = plane + (int64_t{y} + 1) * stride + 1;
                for (int32_t x = 0; x < width; ++x) {
                    // The weights sum to 1000, so this marks pixels with luma below 128 as dark
                    // (1).
                    out[x] = (587 * row[x].green + 114 * row[x].blue + 299 * row[x].red) < 128000 ? 1 : 0;
                }
            }
        }
    }
    // The stage has no window: the line as it stands comes from the working image.
    ReadLineFrom(&workingImage, outputLine);
    // A null block means allocation failed, and the line then keeps what was read from the working
    // image.
    auto* plane = static_cast<uint8_t*>(RunBlockOf(kRunBlockOwnerThinningPlane, bytes));
    if (plane == nullptr) return;
    if (firstLine) {
        for (int64_t k = 0; k < bytes; ++k) plane[k] &= 1;
    }
    // Neighbour offsets x1..x8: E, NE, N, NW, W, SW, S, SE.
    const int64_t offsets[9] = {0, 1, 1 - stride, -stride, -1 - stride, -1, stride - 1, stride, stride + 1};
    for (int32_t j = 0; j < n; ++j) {
        const int32_t px = lineX + j * stepX;
        const int32_t py = lineY + j * stepY;
        // The +1 offsets skip the one-cell border, so the neighbours of edge pixels stay inside
        // the plane.
        uint8_t* centre = plane + (int64_t{py} + 1) * stride + px + 1;
        if (*centre != 0) {
            int32_t x[10];
            for (int32_t k = 1; k <= 8; ++k) x[k] = centre[offsets[k]] == kDeletedInSweep ? -1 : centre[offsets[k]];
            x[9] = x[1];
            int32_t open = 0;
            int32_t count = 0;
            bool anyOne = false;
            for (int32_t k = 1; k <= 8; ++k) {
                count += std::abs(x[k]);
                anyOne = anyOne || x[k] == 1;
            }
            for (int32_t k = 1; k <= 7; k += 2) open += 1 - std::abs(x[k]);
            // A pixel is removed only if at least one 4-neighbour is empty, it has at least two
            // set neighbours (it is not an end point), at least one neighbour is still 1, and its
            // connectivity is 1.
            bool remove = open >= 1 && count >= 2 && anyOne && Connectivity(x) == 1;
            // Each neighbour already removed this sweep is treated as 0 in turn, and connectivity
            // must stay 1. This stops a two-pixel-thick line from vanishing in one sweep.
            for (int32_t k = 1; k <= 8 && remove; ++k) {
                if (x[k] != -1) continue;
                int32_t y[10];
                std::memcpy(y, x, sizeof(y));
                y[k] = 0;
                y[9] = y[1];
                remove = Connectivity(y) == 1;
            }
            if (remove) *centre = kDeletedInSweep;
        }
        // Only cells still 1 come out black; cells marked in this sweep are already white.
        const uint8_t g = *centre == 1 ? 0 : 255;
        outputLine[j].blue = g;
        outputLine[j].green = g;
        outputLine[j].red = g;
    }
}
