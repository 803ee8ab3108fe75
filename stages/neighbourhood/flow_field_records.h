#pragma once
// The flow field of FdogFilter, in planes of one value per selected pixel
// (row by row): the tangent smoothing over a disc around a pixel, and the
// walkers that sum the bilinear luminance along the flow lines.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "imagelib/numeric.h"
#include "imagelib/packed_dib.h"
#include "stages/neighbourhood/flow_tangent_lanes.h"

// A tangent's components lie within -256..256 (it is scaled to length 256
// or less), so two 16-bit halves hold it.
struct FlowTangent {
    int16_t x;
    int16_t y;
};
static_assert(sizeof(FlowTangent) == 4);

// The disc of the smoothing: offset (ox, oy) lies in it when
// ox * ox + oy * oy <= radius * radius (the square in 32-bit wrap-around),
// that is when |ox| <= reach[|oy|]; a row the disc misses has reach -1.
// Rows are kept up to kFlowReachRows - 1 away, as far as a field can reach.
// A reach never exceeds a radius of 0 or more.
constexpr int32_t kFlowReachRows = kDibMaxSide;

inline void FillDiscReach(int32_t radius, int32_t rows, int32_t* reach) {
    const int32_t limit = radius * radius;
    for (int32_t oy = 0; oy < rows; ++oy) {
        const int64_t room = int64_t{limit} - int64_t{oy} * oy;
        if (room < 0) {
            reach[oy] = -1;
            continue;
        }
        auto e = static_cast<int64_t>(std::sqrt(static_cast<double>(room)));
        while (e * e > room) --e;
        while ((e + 1) * (e + 1) <= room) ++e;
        reach[oy] = static_cast<int32_t>(e);
    }
}

// What the smoothing reads: the tangents as they stand, the strengths
// (fixed point x 256) and the reach of the disc for at least the rows it
// meets. Strengths that lie within kFlowLaneSpread of one another give
// weights that fit the lanes.
struct FlowSmoothing {
    const FlowTangent* tangents;
    const int32_t* values;
    int32_t width;
    int32_t height;
    int32_t radius;
    const int32_t* reach;
    bool lanes;
};

constexpr int64_t kFlowLaneSpread = 32000;

inline bool FlowWeightsFitLanes(int32_t lowest, int32_t highest) {
    return int64_t{highest} - lowest <= kFlowLaneSpread;
}

// The summed tangent scaled to length 256 ((256, 0) when they cancel).
inline FlowTangent FinishFlowTangent(int32_t sumX, int32_t sumY) {
    const double sx = sumX / 256.0;
    const double sy = sumY / 256.0;
    const double length = std::sqrt(sx * sx + sy * sy);
    if (length == 0.0) return FlowTangent{256, 0};
    return FlowTangent{static_cast<int16_t>(TruncToInt32(256.0 / length * sx)),
                       static_cast<int16_t>(TruncToInt32(256.0 / length * sy))};
}

// The smoothed tangent of pixel (cx, cy): the tangents of the disc around
// it weighted by their alignment and their strength.
inline FlowTangent SmoothTangent(const FlowSmoothing& f, int32_t cx, int32_t cy) {
    const int64_t at = static_cast<int64_t>(cy) * f.width + cx;
    const int32_t ctx = f.tangents[at].x;
    const int32_t cty = f.tangents[at].y;
    const int32_t cv = f.values[at];
    int32_t sumX = 0;
    int32_t sumY = 0;
    const int32_t y0 = std::max(cy - f.radius, 0);
    const int32_t y1 = std::min(cy + f.radius, f.height - 1);
    for (int32_t ny = y0; ny <= y1; ++ny) {
        const int32_t oy = ny - cy;
        const int32_t e = f.reach[oy < 0 ? -oy : oy];
        if (e < 0) continue;
        const int32_t x0 = std::max({cx - f.radius, cx - e, 0});
        const int32_t x1 = std::min({cx + f.radius, cx + e, f.width - 1});
        const int64_t row = static_cast<int64_t>(ny) * f.width;
        // 32-bit sums wrap the same in any order.
        for (int32_t nx = x0; nx <= x1; ++nx) {
            const int32_t qtx = f.tangents[row + nx].x;
            const int32_t qty = f.tangents[row + nx].y;
            const int32_t d = (qtx * ctx + qty * cty) >> 8;
            const int32_t w = (f.values[row + nx] - cv + 256) >> 1;
            const int32_t k = (d * w) >> 8;
            sumX += (qtx * k) >> 8;
            sumY += (qty * k) >> 8;
        }
    }
    return FinishFlowTangent(sumX, sumY);
}

// The smoothed tangents of row cy into out; where the lanes fit, four
// pixels whose discs stay within the row's ends at a time.
inline void SmoothTangentRow(const FlowSmoothing& f, int32_t cy, FlowTangent* out) {
    int32_t cx = 0;
#if defined(__SSE2__)
    if (f.lanes && f.radius >= 0) {
        const int32_t y0 = std::max(cy - f.radius, 0);
        const int32_t y1 = std::min(cy + f.radius, f.height - 1);
        for (; cx < f.width; ++cx) {
            if (cx >= f.radius && int64_t{cx} + 3 + f.radius <= f.width - 1) {
                int32_t sums[8];
                flow_tangent_lanes::SumFourDiscs(&f.tangents->x, f.values, f.width, cx, cy, y0, y1, f.reach, sums);
                for (int32_t k = 0; k < 4; ++k) out[cx + k] = FinishFlowTangent(sums[2 * k], sums[2 * k + 1]);
                cx += 3;
            } else {
                out[cx] = SmoothTangent(f, cx, cy);
            }
        }
    }
#endif
    for (; cx < f.width; ++cx) out[cx] = SmoothTangent(f, cx, cy);
}

// What the walkers read: the tangents, which they turn, and each pixel's
// luminance (0..255).
struct FlowWalkPlanes {
    FlowTangent* tangents;
    const uint8_t* luma;
    int32_t width;
    int32_t height;
};

// Moves a walker one step (sign 1 ahead, -1 back) and turns it along the
// tangent under it, which it first flips to point within a right angle of
// the walker's way; off the field it goes on as it was.
[[gnu::always_inline]] inline void StepFlowWalker(const FlowWalkPlanes& planes, int32_t sign, int32_t& x, int32_t& y,
                                                  int32_t& dx, int32_t& dy) {
    x += sign * (dx >> 1);
    y += sign * (dy >> 1);
    const int32_t px = x >> 8;
    const int32_t py = y >> 8;
    if (static_cast<uint32_t>(px) >= static_cast<uint32_t>(planes.width) ||
        static_cast<uint32_t>(py) >= static_cast<uint32_t>(planes.height)) {
        return;
    }
    FlowTangent& t = planes.tangents[static_cast<int64_t>(py) * planes.width + px];
    // Whether it flips follows no pattern a branch could learn: all ones
    // when it does, and the tangent stored back either way.
    const int32_t flip = (t.x * dx + t.y * dy) >> 31;
    dx = (t.x ^ flip) - flip;
    dy = (t.y ^ flip) - flip;
    t = FlowTangent{static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
}

inline int32_t FlowLumaAt(const FlowWalkPlanes& planes, int32_t x, int32_t y) {
    x = std::clamp(x, 0, planes.width - 1);
    y = std::clamp(y, 0, planes.height - 1);
    return planes.luma[static_cast<int64_t>(y) * planes.width + x];
}

// Bilinear luminance at a position in 1/256 pixel, indices clamped to the
// field; away from its last row and column the four pixels are read
// straight.
[[gnu::always_inline]] inline int32_t SampleFlowLuma(const FlowWalkPlanes& planes, int32_t x, int32_t y) {
    const int32_t ix = x >> 8;
    const int32_t iy = y >> 8;
    const int32_t fx = x & 255;
    const int32_t fy = y & 255;
    int32_t l00 = 0;
    int32_t l10 = 0;
    int32_t l01 = 0;
    int32_t l11 = 0;
    if (static_cast<uint32_t>(ix) < static_cast<uint32_t>(planes.width - 1) &&
        static_cast<uint32_t>(iy) < static_cast<uint32_t>(planes.height - 1)) {
        const uint8_t* r = planes.luma + static_cast<int64_t>(iy) * planes.width + ix;
        l00 = r[0];
        l10 = r[1];
        l01 = r[planes.width];
        l11 = r[planes.width + 1];
    } else {
        l00 = FlowLumaAt(planes, ix, iy);
        l10 = FlowLumaAt(planes, ix + 1, iy);
        l01 = FlowLumaAt(planes, ix, iy + 1);
        l11 = FlowLumaAt(planes, ix + 1, iy + 1);
    }
    // l00 (256 - fx) (256 - fy) + l10 fx (256 - fy) + l01 (256 - fx) fy +
    // l11 fx fy, factored: no term exceeds 255 x 65536.
    const int32_t top = l00 * 256 + (l10 - l00) * fx;
    const int32_t bottom = l01 * 256 + (l11 - l01) * fx;
    return (top * 256 + (bottom - top) * fy) >> 16;
}

// The luminance summed along the flow line through pixel (cx, cy): its
// own, then `steps` samples ahead and as many back, from walkers that start
// along its tangent as it stands and turn the tangents they cross.
inline int32_t WalkFlowLine(const FlowWalkPlanes& planes, int32_t cx, int32_t cy, int32_t steps) {
    const int64_t at = static_cast<int64_t>(cy) * planes.width + cx;
    int32_t sum = planes.luma[at];
    int32_t fx = cx * 256;
    int32_t fy = cy * 256;
    int32_t bx = fx;
    int32_t by = fy;
    int32_t fdx = planes.tangents[at].x;
    int32_t fdy = planes.tangents[at].y;
    int32_t bdx = fdx;
    int32_t bdy = fdy;
    for (int32_t s = 0; s < steps; ++s) {
        StepFlowWalker(planes, 1, fx, fy, fdx, fdy);
        StepFlowWalker(planes, -1, bx, by, bdx, bdy);
        sum += SampleFlowLuma(planes, fx, fy);
        sum += SampleFlowLuma(planes, bx, by);
    }
    return sum;
}
