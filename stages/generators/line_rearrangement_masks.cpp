// The line rearrangement masks: each moves whole pixels within their line
// (or, for the cell shift, within a grid of cells) by a permutation whose
// inverse is the same stage with the inverse flag or the opposite sign, so
// a masked image can be unmasked exactly.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "imagelib/pixel_runs.h"

namespace {

constexpr int32_t kGroupSize = 16;
// One exchange of two positions each, no position left in place: applying
// it twice restores a group, so masking and unmasking share the table.
constexpr int32_t kGroupExchange[kGroupSize] = {11, 6, 13, 8, 15, 10, 1, 12, 3, 14, 5, 0, 7, 2, 9, 4};
constexpr int32_t kWavePeriod = 1024;
constexpr int32_t kWaveQuarter = 256;
constexpr int32_t kShiftDrawStride = 1011;

// The output line as the input line rotated by shift places: output i is
// input (i + shift) mod n, for any shift.
void RotateLine(const DibPixel* input, DibPixel* output, int32_t n, int64_t shift) {
    const int64_t start = ((shift % n) + n) % n;
    int64_t from = start;
    for (int32_t i = 0; i < n; ++i) {
        output[i] = input[from];
        if (++from == n) from = 0;
    }
}

// The wave of period 1024 in -256..256 made of four parabola arcs.
int32_t WaveAt(int32_t c) {
    if (c <= kWaveQuarter) return ((kWaveQuarter - c) * (kWaveQuarter - c) >> 8) - kWaveQuarter;
    if (c <= 2 * kWaveQuarter) return ((c - kWaveQuarter) * (c - kWaveQuarter) >> 8) - kWaveQuarter;
    if (c <= 3 * kWaveQuarter) return kWaveQuarter - ((3 * kWaveQuarter - c) * (3 * kWaveQuarter - c) >> 8);
    return kWaveQuarter - ((c - 3 * kWaveQuarter) * (c - 3 * kWaveQuarter) >> 8);
}

bool HasLine(const CFilterEngine& e) { return e.inputLine != nullptr && e.outputLine != nullptr && e.lineLength > 0; }

}  // namespace

void CFilterEngine::DeinterleaveLine(int32_t groupsAcross, int32_t groupsDown, int32_t inverse) {
    if (!running) {
        AddStage3(&CFilterEngine::DeinterleaveLine, 2, 1, 1, groupsAcross, groupsDown, inverse);
        // Line-local: rearranges its own input line.
        MarkLineLocal(2);
        return;
    }
    if (!HasLine(*this)) return;
    const int32_t n = lineLength;
    // A negative count asks for groups of that size.
    int32_t k = alongRows ? groupsAcross : groupsDown;
    const int32_t extent = alongRows ? selection.width : selection.height;
    if (k < 0) k = k == INT32_MIN ? 0 : extent / -k;
    const int32_t groups = k > 0 ? std::min(n, k) : 1;
    const int32_t run = std::max(1, (n + groups - 1) / groups);
    // Chains start at 0, 1, 2, ... and step by the run length; the i-th
    // visited place takes the i-th input pixel (or gives it, inverted).
    int32_t i = 0;
    for (int32_t start = 0; start < run && i < n; ++start) {
        for (int32_t place = start; place < n; place += run, ++i) {
            if (inverse != 0) {
                outputLine[i] = inputLine[place];
            } else {
                outputLine[place] = inputLine[i];
            }
        }
    }
}

void CFilterEngine::WaveShiftLines(int32_t periods, int32_t rowAmplitude, int32_t columnAmplitude) {
    if (!running) {
        AddStage3(&CFilterEngine::WaveShiftLines, 2, 1, 1, periods, rowAmplitude, columnAmplitude);
        // Line-local: rotates its own input line by its line's place.
        MarkLineLocal(2);
        return;
    }
    if (!HasLine(*this)) return;
    const int32_t n = lineLength;
    const int64_t lines = std::max(lineCount, 2);
    // A negative number of periods takes the non-negative remainder.
    const int64_t turns = int64_t{lineIndex} * periods * kWavePeriod / (lines - 1);
    const int32_t phase = static_cast<int32_t>(((turns % kWavePeriod) + kWavePeriod) % kWavePeriod);
    const int64_t g = int64_t{n} * (alongRows ? rowAmplitude : columnAmplitude) / 100;
    // The wave shift truncates toward zero, so the opposite amplitude gives
    // exactly the opposite shift.
    const int64_t shift = g * WaveAt(phase) / kWaveQuarter + int64_t{n} * std::llabs(g);
    RotateLine(inputLine, outputLine, n, shift);
}

void CFilterEngine::RandomShiftLines(int32_t largest) {
    if (!running) {
        AddStage1(&CFilterEngine::RandomShiftLines, 1, 1, 1, largest);
        // Line-local: rotates its own input line by a draw from the line's random state.
        MarkLineLocal(1);
        return;
    }
    if (!HasLine(*this)) return;
    const int32_t n = lineLength;
    const int32_t b = std::clamp(largest, -(n / 2), n / 2);
    const int32_t spread = std::abs(b);
    const int32_t f = (StepRandomSeed() % ((2 * spread + 1) * kShiftDrawStride)) / kShiftDrawStride;
    const int32_t shift = b >= 0 ? f - b : spread - f;
    RotateLine(inputLine, outputLine, n, shift);
}

void CFilterEngine::ShiftWithinCells(int32_t halfSize) {
    if (!running) {
        AddStage1(&CFilterEngine::ShiftWithinCells, 1, 0, 1, halfSize);
        // Line-local: reads its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0 || sourceImage.bits == nullptr) return;
    // A half size beyond the selection makes cells larger than it (a copy);
    // limiting it keeps the arithmetic in range without changing that.
    const int64_t m = std::min<int64_t>(std::llabs(int64_t{halfSize}), std::max(selection.width, selection.height));
    const int64_t b = 2 * m + 1;
    const int64_t f = halfSize >= 0 ? 1 : -1;
    const int64_t w = selection.width;
    const int64_t h = selection.height;
    int64_t x = lineX;
    int64_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const int64_t jx = x % b;
        const int64_t jy = y % b;
        const int64_t cellsX = (w - jx + b - 1) / b;
        const int64_t cellsY = (h - jy + b - 1) / b;
        const int64_t sx = selection.left + b * ((x / b + (jx - m) * f + b * cellsX) % cellsX) + jx;
        const int64_t sy = selection.top + jy + b * ((y / b + (jy - m) * f + b * cellsY) % cellsY);
        DibReadPixels(&sourceImage, static_cast<int32_t>(sx), static_cast<int32_t>(sy), DibRunWord(1, 1), kRunRect,
                      &outputLine[i]);
    }
}

void CFilterEngine::ShuffleSixteenGroups(int32_t invert) {
    if (!running) {
        AddStage1(&CFilterEngine::ShuffleSixteenGroups, 1, 1, 1, invert);
        // Line-local: rearranges its own input line.
        MarkLineLocal(1);
        return;
    }
    if (!HasLine(*this)) return;
    const int32_t whole = lineLength / kGroupSize * kGroupSize;
    for (int32_t g = 0; g < whole; g += kGroupSize) {
        for (int32_t j = 0; j < kGroupSize; ++j) {
            DibPixel p = inputLine[g + kGroupExchange[j]];
            if (invert != 0) {
                p.blue = static_cast<uint8_t>(255 - p.blue);
                p.green = static_cast<uint8_t>(255 - p.green);
                p.red = static_cast<uint8_t>(255 - p.red);
            }
            outputLine[g + j] = p;
        }
    }
    std::copy(inputLine + whole, inputLine + lineLength, outputLine + whole);
}

void CFilterEngine::ReverseAlternateBands(int32_t bandWidth) {
    if (!running) {
        // A band is at least one line wide.
        AddStage1(&CFilterEngine::ReverseAlternateBands, 1, 1, 1, std::max(bandWidth, 1));
        // Line-local: reverses its own input line or keeps it.
        MarkLineLocal(1);
        return;
    }
    if (!HasLine(*this)) return;
    const int32_t n = lineLength;
    const int32_t band = (lineX + lineY) / std::max(bandWidth, 1);
    if ((band & 1) != 0) {
        std::reverse_copy(inputLine, inputLine + n, outputLine);
    } else {
        std::copy(inputLine, inputLine + n, outputLine);
    }
}
