#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "engine/filter_engine.h"

namespace {

// One mask: its centre as an offset from the pixel and the 3 x 3 pattern
// around that centre, rows top to bottom as three bits each (left column
// the high bit), and the number of members.
struct VarianceMask {
    int32_t dx;
    int32_t dy;
    int32_t rows[3];
    int32_t count;
};

// Five-pixel masks: a plus around the pixel and corner shapes around its
// neighbours, each still touching the pixel.
constexpr VarianceMask kSmallMasks[9] = {
    {0, 0, {0b010, 0b111, 0b010}, 5},   {-1, -1, {0b100, 0b011, 0b011}, 5}, {0, -1, {0b010, 0b010, 0b111}, 5},
    {1, -1, {0b001, 0b110, 0b110}, 5},  {-1, 0, {0b001, 0b111, 0b001}, 5},  {1, 0, {0b100, 0b111, 0b100}, 5},
    {-1, 1, {0b011, 0b011, 0b100}, 5},  {0, 1, {0b111, 0b010, 0b010}, 5},  {1, 1, {0b110, 0b110, 0b001}, 5},
};

// Nine- and seven-pixel masks.
constexpr VarianceMask kLargeMasks[9] = {
    {0, 0, {0b111, 0b111, 0b111}, 9},   {-1, -1, {0b110, 0b111, 0b011}, 7}, {0, -1, {0b111, 0b111, 0b010}, 7},
    {1, -1, {0b011, 0b111, 0b110}, 7},  {-1, 0, {0b110, 0b111, 0b110}, 7},  {1, 0, {0b011, 0b111, 0b011}, 7},
    {-1, 1, {0b011, 0b111, 0b110}, 7},  {0, 1, {0b010, 0b111, 0b111}, 7},  {1, 1, {0b110, 0b111, 0b011}, 7},
};

// A mask as the 3 x 3 box round its centre less the box's cells outside
// the mask, as offsets from the pixel.
struct MaskShape {
    int32_t dx;
    int32_t dy;
    int32_t count;
    int32_t missing;
    int32_t missingDx[9];
    int32_t missingDy[9];
};

constexpr std::array<MaskShape, 9> ShapesOf(const VarianceMask (&masks)[9]) {
    std::array<MaskShape, 9> list{};
    for (int32_t m = 0; m < 9; ++m) {
        MaskShape& shape = list[m];
        shape.dx = masks[m].dx;
        shape.dy = masks[m].dy;
        for (int32_t row = 0; row < 3; ++row) {
            for (int32_t column = 0; column < 3; ++column) {
                if (((masks[m].rows[row] >> (2 - column)) & 1) != 0) {
                    ++shape.count;
                    continue;
                }
                shape.missingDx[shape.missing] = masks[m].dx + column - 1;
                shape.missingDy[shape.missing] = masks[m].dy + row - 1;
                ++shape.missing;
            }
        }
    }
    return list;
}

constexpr std::array<MaskShape, 9> kSmallShapes = ShapesOf(kSmallMasks);
constexpr std::array<MaskShape, 9> kLargeShapes = ShapesOf(kLargeMasks);
static_assert(kSmallShapes[0].count == kSmallMasks[0].count && kLargeShapes[8].count == kLargeMasks[8].count);

// The line goes in chunks: the five window rows from two above the line to
// two below are first spread into planes of blue, green, red and the sum of
// their squares, summed into 3 x 3 boxes round every position of the three
// middle rows, and every mask is then tried on the whole chunk as its box
// less its missing cells, fixed offsets into the planes, in loops the
// compiler takes many pixels at a time. A box's sums are at most
// 9 x 3 x 255^2 and a variance below 2^24, so everything fits 32 bits.
constexpr int32_t kChunk = 128;
constexpr int32_t kReach = 2;
constexpr int32_t kSpan = kChunk + 2 * kReach;
constexpr int32_t kRows = 2 * kReach + 1;
constexpr int32_t kBoxRows = 3;

struct VariancePlanes {
    int32_t value[kRows][4][kSpan];       // row dy + reach, blue green red squares, position + reach
    int32_t box[kBoxRows][4][kSpan];      // box centre row dy + 1, the same
};

// The quietest mask so far at each position, and its means.
struct QuietestMasks {
    int32_t variance[kChunk];
    int32_t mean[3][kChunk];   // blue, green, red
};

void SpreadRows(const DibPixel* const* rows, int32_t from, int32_t length, VariancePlanes& planes) {
    const int32_t span = length + 2 * kReach;
    for (int32_t dy = 0; dy < kRows; ++dy) {
        const DibPixel* row = rows[dy] + from - kReach;
        int32_t(&plane)[4][kSpan] = planes.value[dy];
        for (int32_t i = 0; i < span; ++i) {
            const int32_t b = row[i].blue, g = row[i].green, r = row[i].red;
            plane[0][i] = b;
            plane[1][i] = g;
            plane[2][i] = r;
            plane[3][i] = b * b + g * g + r * r;
        }
    }
    // Boxes centred on positions -1 .. length, from column sums of three rows.
    for (int32_t centre = 0; centre < kBoxRows; ++centre) {
        for (int32_t c = 0; c < 4; ++c) {
            int32_t column[kSpan];
            const int32_t* up = planes.value[centre][c];
            const int32_t* middle = planes.value[centre + 1][c];
            const int32_t* down = planes.value[centre + 2][c];
            for (int32_t i = 0; i < span; ++i) column[i] = up[i] + middle[i] + down[i];
            int32_t* box = planes.box[centre][c];
            for (int32_t i = 1; i + 1 < span; ++i) box[i] = column[i - 1] + column[i] + column[i + 1];
        }
    }
}

// Tries mask M of set Set at every position of the chunk. Strictly smaller
// wins, so an earlier mask (the centred one first) keeps a tie.
template <int32_t Set, int32_t M>
void TryMask(const VariancePlanes& planes, int32_t length, QuietestMasks& quietest) {
    constexpr const MaskShape& shape = (Set == 0 ? kSmallShapes : kLargeShapes)[M];
    constexpr int32_t count = shape.count;
    const int32_t(&box)[4][kSpan] = planes.box[shape.dy + 1];
    for (int32_t j = 0; j < length; ++j) {
        int32_t sums[4];
        for (int32_t c = 0; c < 4; ++c) sums[c] = box[c][j + kReach + shape.dx];
#pragma GCC unroll 9
        for (int32_t k = 0; k < shape.missing; ++k) {
            const int32_t(&plane)[4][kSpan] = planes.value[shape.missingDy[k] + kReach];
            const int32_t at = j + kReach + shape.missingDx[k];
            for (int32_t c = 0; c < 4; ++c) sums[c] -= plane[c][at];
        }
        const int32_t variance = count * sums[3] - sums[0] * sums[0] - sums[1] * sums[1] - sums[2] * sums[2];
        const bool quieter = M == 0 || variance < quietest.variance[j];
        quietest.variance[j] = quieter ? variance : quietest.variance[j];
        for (int32_t c = 0; c < 3; ++c) quietest.mean[c][j] = quieter ? sums[c] / count : quietest.mean[c][j];
    }
}

template <int32_t Set, int32_t... M>
void TryMasks(const VariancePlanes& planes, int32_t length, QuietestMasks& quietest,
              std::integer_sequence<int32_t, M...>) {
    (TryMask<Set, M>(planes, length, quietest), ...);
}

template <int32_t Set>
void SmoothLine(const DibPixel* const* rows, const DibPixel* input, DibPixel* output, int32_t n) {
    VariancePlanes planes;
    QuietestMasks quietest;
    for (int32_t from = 0; from < n; from += kChunk) {
        const int32_t length = std::min(kChunk, n - from);
        SpreadRows(rows, from, length, planes);
        TryMasks<Set>(planes, length, quietest, std::make_integer_sequence<int32_t, 9>{});
        for (int32_t j = 0; j < length; ++j) {
            DibPixel& out = output[from + j];
            out = input[from + j];
            out.blue = static_cast<uint8_t>(quietest.mean[0][j]);
            out.green = static_cast<uint8_t>(quietest.mean[1][j]);
            out.red = static_cast<uint8_t>(quietest.mean[2][j]);
        }
    }
}

}  // namespace

void CFilterEngine::MinVarianceSmooth(int32_t maskSet) {
    if (!running) {
        AddStage1(&CFilterEngine::MinVarianceSmooth, 1, 1, 1, maskSet);
        // Line-local: reads its window alone.
        MarkLineLocal(1);
        return;
    }
    const DibPixel* const rows[5] = {window[kWindowCentre - 2], window[kWindowCentre - 1], window[kWindowCentre],
                                     window[kWindowCentre + 1], window[kWindowCentre + 2]};
    if (maskSet == 0) {
        SmoothLine<0>(rows, inputLine, outputLine, lineLength);
    } else {
        SmoothLine<1>(rows, inputLine, outputLine, lineLength);
    }
}
