#include <array>
#include <cstring>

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

// rows are the five window rows from two above the line to two below. The
// masks are unrolled, so every member is a fixed offset.
template <int32_t Set>
void SmoothLine(const DibPixel* const* rows, const DibPixel* input, DibPixel* output, int32_t n) {
    constexpr const std::array<MaskMembers, 9>& list = Set == 0 ? kSmallMembers : kLargeMembers;
    for (int32_t j = 0; j < n; ++j) {
        int32_t best = 99999999;
        int32_t blue = 0;
        int32_t green = 0;
        int32_t red = 0;
#pragma GCC unroll 9
        for (int32_t m = 0; m < 9; ++m) {
            const MaskMembers& members = list[m];
            int32_t sumBlue = 0, sumGreen = 0, sumRed = 0, squares = 0;
#pragma GCC unroll 9
            for (int32_t k = 0; k < members.count; ++k) {
                const DibPixel& p = rows[members.dy[k] + 2][j + members.dx[k]];
                sumBlue += p.blue;
                sumGreen += p.green;
                sumRed += p.red;
                squares += p.blue * p.blue + p.green * p.green + p.red * p.red;
            }
            const int32_t variance =
                members.count * squares - sumBlue * sumBlue - sumGreen * sumGreen - sumRed * sumRed;
            // Strictly smaller, so the centred mask wins a tie.
            if (variance < best) {
                best = variance;
                blue = sumBlue / members.count;
                green = sumGreen / members.count;
                red = sumRed / members.count;
            }
        }
        DibPixel& out = output[j];
        out = input[j];
        out.blue = static_cast<uint8_t>(blue);
        out.green = static_cast<uint8_t>(green);
        out.red = static_cast<uint8_t>(red);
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
