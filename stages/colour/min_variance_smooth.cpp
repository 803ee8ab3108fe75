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

// A mask as its member offsets from the pixel, in row and column order.
struct MaskMembers {
    int32_t count;
    int32_t dx[9];
    int32_t dy[9];
};

constexpr std::array<MaskMembers, 9> MembersOf(const VarianceMask (&masks)[9]) {
    std::array<MaskMembers, 9> list{};
    for (int32_t m = 0; m < 9; ++m) {
        MaskMembers& members = list[m];
        for (int32_t row = 0; row < 3; ++row) {
            for (int32_t column = 0; column < 3; ++column) {
                if (((masks[m].rows[row] >> (2 - column)) & 1) == 0) continue;
                members.dx[members.count] = masks[m].dx + column - 1;
                members.dy[members.count] = masks[m].dy + row - 1;
                ++members.count;
            }
        }
    }
    return list;
}

constexpr std::array<MaskMembers, 9> kSmallMembers = MembersOf(kSmallMasks);
constexpr std::array<MaskMembers, 9> kLargeMembers = MembersOf(kLargeMasks);
static_assert(kSmallMembers[0].count == kSmallMasks[0].count && kLargeMembers[8].count == kLargeMasks[8].count);

// The line goes in chunks: the five window rows from two above the line to
// two below are first spread into planes of blue, green, red and the sum of
// their squares, and every mask is then tried on the whole chunk, its
// members fixed offsets into the planes, in loops the compiler takes many
// pixels at a time. A mask's sums are at most 9 x 3 x 255^2 and its
// variance below 2^24, so everything fits 32 bits.
constexpr int32_t kChunk = 128;
constexpr int32_t kReach = 2;
constexpr int32_t kSpan = kChunk + 2 * kReach;
constexpr int32_t kRows = 2 * kReach + 1;

struct VariancePlanes {
    int32_t value[kRows][4][kSpan];   // row dy + reach, blue green red squares, position + reach
};

// The quietest mask so far at each position, and its means.
struct QuietestMasks {
    int32_t variance[kChunk];
    int32_t mean[3][kChunk];   // blue, green, red
};

void SpreadRows(const DibPixel* const* rows, int32_t from, int32_t length, VariancePlanes& planes) {
    for (int32_t dy = 0; dy < kRows; ++dy) {
        const DibPixel* row = rows[dy] + from - kReach;
        int32_t(&plane)[4][kSpan] = planes.value[dy];
        for (int32_t i = 0; i < length + 2 * kReach; ++i) {
            const int32_t b = row[i].blue, g = row[i].green, r = row[i].red;
            plane[0][i] = b;
            plane[1][i] = g;
            plane[2][i] = r;
            plane[3][i] = b * b + g * g + r * r;
        }
    }
}

// Tries mask M of set Set at every position of the chunk. Strictly smaller
// wins, so an earlier mask (the centred one first) keeps a tie.
template <int32_t Set, int32_t M>
void TryMask(const VariancePlanes& planes, int32_t length, QuietestMasks& quietest) {
    constexpr const MaskMembers& members = (Set == 0 ? kSmallMembers : kLargeMembers)[M];
    constexpr int32_t count = members.count;
    for (int32_t j = 0; j < length; ++j) {
        int32_t sums[4] = {0, 0, 0, 0};
#pragma GCC unroll 9
        for (int32_t k = 0; k < count; ++k) {
            const int32_t(&plane)[4][kSpan] = planes.value[members.dy[k] + kReach];
            const int32_t at = j + kReach + members.dx[k];
            sums[0] += plane[0][at];
            sums[1] += plane[1][at];
            sums[2] += plane[2][at];
            sums[3] += plane[3][at];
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
