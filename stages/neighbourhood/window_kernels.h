#pragma once
// Pieces the window stages share: percentage factors, byte clamping, the
// per-channel rank histogram and the clipped-square neighbourhood.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/filter_engine.h"
#include "imagelib/packed_dib.h"

// Largest radius the 17-line window holds.
constexpr int32_t kWindowRadiusMax = 8;
constexpr int32_t kPercentMax = 100;

// trunc(|percent| x 256 / 100) in the engine's wrap-around 32-bit arithmetic.
inline int32_t PercentFactor(int32_t percent) {
    const uint32_t magnitude = percent < 0 ? 0u - static_cast<uint32_t>(percent) : static_cast<uint32_t>(percent);
    return static_cast<int32_t>(magnitude * 256u) / 100;
}

// Same as the engine's clamp table, for any 32-bit value.
inline uint8_t ClampByte(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The window pixel dx along and dy across image axes from the line's pixel i,
// whichever way the line runs.
inline const DibPixel& WindowPixel(DibPixel* const* window, bool rows, int32_t i, int32_t dx, int32_t dy) {
    return rows ? window[kWindowCentre + dy][i + dx] : window[kWindowCentre + dx][i + dy];
}

// A 16-bit edge value kept in a pixel's blue (low) and green (high) bytes.
inline int32_t Edge16(const DibPixel& p) { return p.blue | (p.green << 8); }

inline void SetColour(DibPixel& pixel, int32_t blue, int32_t green, int32_t red) {
    pixel.blue = static_cast<uint8_t>(blue);
    pixel.green = static_cast<uint8_t>(green);
    pixel.red = static_cast<uint8_t>(red);
}

inline void CopyLine(DibPixel* out, const DibPixel* in, int32_t n) {
    if (n > 0) std::memcpy(out, in, static_cast<size_t>(n) * sizeof(DibPixel));
}

// The first step of most window stages: copies the input line to the output
// line, so bytes a stage leaves open keep the input pixel's. Returns the
// line length, or 0 when there is no line to work on.
inline int32_t CopyInputLine(CFilterEngine& e) {
    const int32_t n = e.lineLength;
    if (n <= 0 || n > kDibMaxSide || e.inputLine == nullptr || e.outputLine == nullptr || e.stageScratch == nullptr) {
        return 0;
    }
    CopyLine(e.outputLine, e.inputLine, n);
    return n;
}

// Counts of one channel's values, with a coarse histogram of 16 bins of 16
// values each so that a rank is found in at most 32 steps.
struct RankHistogram {
    int32_t fine[256];
    int32_t coarse[16];

    void Clear() {
        std::memset(fine, 0, sizeof(fine));
        std::memset(coarse, 0, sizeof(coarse));
    }
    void Add(int32_t value) {
        ++fine[value];
        ++coarse[value >> 4];
    }
    void Remove(int32_t value) {
        --fine[value];
        --coarse[value >> 4];
    }
    // The smallest value whose cumulative count reaches rank (rank >= 1);
    // 255 when the counts never reach it.
    int32_t Select(int32_t rank) const {
        int32_t bin = 0;
        int32_t below = 0;
        while (bin < 15 && below + coarse[bin] < rank) below += coarse[bin++];
        int32_t value = bin << 4;
        const int32_t last = value + 15;
        while (value < last && below + fine[value] < rank) below += fine[value++];
        return value;
    }
};

// Blue, green and red histograms.
struct ColourHistogram {
    RankHistogram channel[3];
    int32_t count;

    void Clear() {
        for (RankHistogram& h : channel) h.Clear();
        count = 0;
    }
    void Add(const DibPixel& p) {
        channel[0].Add(p.blue);
        channel[1].Add(p.green);
        channel[2].Add(p.red);
        ++count;
    }
    void Remove(const DibPixel& p) {
        channel[0].Remove(p.blue);
        channel[1].Remove(p.green);
        channel[2].Remove(p.red);
        --count;
    }
    void Count(const DibPixel& p, int32_t sign) {
        if (sign > 0) {
            Add(p);
        } else {
            Remove(p);
        }
    }
};

// Half width along the line of the clipped square of radius r on the window
// line dy away: |dx| <= r and |dx| + |dy| <= r + 1.
constexpr int32_t ClippedSquareHalfWidth(int32_t r, int32_t dy) {
    const int32_t ady = dy < 0 ? -dy : dy;
    return std::min(r, r + 1 - ady);
}

// Pixels in the clipped square of radius r.
constexpr int32_t ClippedSquarePixels(int32_t r) {
    int32_t count = 0;
    for (int32_t dy = -r; dy <= r; ++dy) count += 2 * ClippedSquareHalfWidth(r, dy) + 1;
    return count;
}

// Where each pixel of the clipped square of radius R lies from position
// m - R of its top row, row by row: rowStart(k) is where row k of the
// square starts.
template <int32_t R, typename RowStart>
constexpr std::array<int32_t, ClippedSquarePixels(R)> ClippedSquareOffsets(RowStart rowStart) {
    std::array<int32_t, ClippedSquarePixels(R)> offsets{};
    size_t k = 0;
    for (int32_t dy = -R; dy <= R; ++dy) {
        const int32_t w = ClippedSquareHalfWidth(R, dy);
        for (int32_t dx = -w; dx <= w; ++dx) offsets[k++] = rowStart(dy + R) + R + dx;
    }
    return offsets;
}
