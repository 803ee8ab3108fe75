// The 3 x 3 stages that mark or trace edges, and the deinterlacer:
// EdgeRangeMask, EdgeTrace and Deinterlace.
#include <algorithm>
#include <cstring>

#include "engine/filter_engine.h"

namespace {

int32_t PixelLuma(const DibPixel& p) { return Luminance(p.red, p.green, p.blue); }

}  // namespace

void CFilterEngine::EdgeRangeMask(int32_t strength, int32_t invert) {
    if (!running) {
        AddStage2(&CFilterEngine::EdgeRangeMask, 1, 1, 1, strength, invert);
        // Line-local: reads its window; the mask bytes it writes are its own line's.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    // A negative strength would write negative values into the mask bytes;
    // it has no meaning of its own, so it counts as 0.
    const int64_t f = int64_t{std::max(strength, 0)} * 256 / 100;
    const DibPixel* above = window[kWindowCentre - 1];
    const DibPixel* here = window[kWindowCentre];
    const DibPixel* below = window[kWindowCentre + 1];
    // Smallest and largest luminance of each column, from position -1 on.
    int32_t* columnMin = reinterpret_cast<int32_t*>(stageScratch);
    int32_t* columnMax = columnMin + n + 2;
    for (int32_t j = -1; j <= n; ++j) {
        const int32_t a = PixelLuma(above[j]);
        const int32_t b = PixelLuma(here[j]);
        const int32_t c = PixelLuma(below[j]);
        columnMin[j + 1] = std::min({a, b, c});
        columnMax[j + 1] = std::max({a, b, c});
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t low = std::min({columnMin[i], columnMin[i + 1], columnMin[i + 2]});
        const int32_t high = std::max({columnMax[i], columnMax[i + 1], columnMax[i + 2]});
        int32_t m = static_cast<int32_t>(std::min<int64_t>(255, ((high - low) * f) >> 8));
        if (invert != 0) m ^= 255;
        if (maskLine != nullptr) {
            maskLine[static_cast<size_t>(i) * static_cast<size_t>(maskStep)] = static_cast<uint8_t>(m);
        }
    }
    std::memcpy(outputLine, inputLine, static_cast<size_t>(n) * sizeof(DibPixel));
}

void CFilterEngine::EdgeTrace(int32_t level, int32_t below, int32_t diagonals) {
    if (!running) {
        AddStage3(&CFilterEngine::EdgeTrace, 1, 1, 1, level, below, diagonals);
        // Line-local: reads its window; the first-line tables depend on the arguments alone.
        MarkLineLocal(1);
        return;
    }
    uint8_t* inRange = stageScratch;   // class: 2 traced, 1 not
    uint8_t* corner = stageScratch + 256;
    if (firstLine) {
        for (int32_t v = 0; v < 256; ++v) {
            const bool traced = below != 0 ? v <= level : v >= level;
            inRange[v] = traced ? 2 : 1;
            corner[v] = diagonals != 0 ? inRange[v] : 0;
        }
    }
    const DibPixel* up = window[kWindowCentre - 1];
    const DibPixel* row = window[kWindowCentre];
    const DibPixel* down = window[kWindowCentre + 1];
    for (int32_t i = 0; i < lineLength; ++i) {
        DibPixel out = row[i];
        for (uint8_t DibPixel::*channel : {&DibPixel::blue, &DibPixel::green, &DibPixel::red}) {
            const int32_t c = inRange[row[i].*channel];
            const int32_t k = c | inRange[up[i].*channel] | inRange[down[i].*channel] | inRange[row[i - 1].*channel] |
                              inRange[row[i + 1].*channel] | corner[up[i - 1].*channel] | corner[up[i + 1].*channel] |
                              corner[down[i - 1].*channel] | corner[down[i + 1].*channel];
            out.*channel = (c == 2 && k == 3) ? 0 : 255;
        }
        outputLine[i] = out;
    }
}

void CFilterEngine::Deinterlace(int32_t parity, int32_t average) {
    if (!running) {
        AddStage2(&CFilterEngine::Deinterlace, 1, 1, 1, parity, average);
        // Line-local: reads the lines next to it in its window.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    std::memcpy(outputLine, inputLine, static_cast<size_t>(n) * sizeof(DibPixel));
    if ((lineIndex & 1) != (parity & 1)) return;
    // The first and last lines have only one neighbour: it stands in for both.
    const DibPixel* prev = window[lineIndex == 0 ? kWindowCentre + 1 : kWindowCentre - 1];
    const DibPixel* next = window[lineIndex >= lineCount - 1 ? kWindowCentre - 1 : kWindowCentre + 1];
    if (average == 0) {
        std::memcpy(outputLine, (parity & 1) == 0 ? next : prev, static_cast<size_t>(n) * sizeof(DibPixel));
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        outputLine[i].blue = static_cast<uint8_t>((prev[i].blue + next[i].blue) >> 1);
        outputLine[i].green = static_cast<uint8_t>((prev[i].green + next[i].green) >> 1);
        outputLine[i].red = static_cast<uint8_t>((prev[i].red + next[i].red) >> 1);
    }
}
