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

}  // namespace

void CFilterEngine::MinVarianceSmooth(int32_t maskSet) {
    if (!running) {
        AddStage1(&CFilterEngine::MinVarianceSmooth, 1, 1, 1, maskSet);
        // Line-local: reads its window alone.
        MarkLineLocal(1);
        return;
    }
    const VarianceMask* masks = maskSet == 0 ? kSmallMasks : kLargeMasks;
    for (int32_t j = 0; j < lineLength; ++j) {
        int32_t best = 99999999;
        int32_t blue = 0;
        int32_t green = 0;
        int32_t red = 0;
        for (int32_t m = 0; m < 9; ++m) {
            const VarianceMask& mask = masks[m];
            int32_t sumBlue = 0, sumGreen = 0, sumRed = 0, squares = 0;
            for (int32_t row = 0; row < 3; ++row) {
                const DibPixel* line = window[kWindowCentre + mask.dy + row - 1];
                for (int32_t column = 0; column < 3; ++column) {
                    if (((mask.rows[row] >> (2 - column)) & 1) == 0) continue;
                    const DibPixel& p = line[j + mask.dx + column - 1];
                    sumBlue += p.blue;
                    sumGreen += p.green;
                    sumRed += p.red;
                    squares += p.blue * p.blue + p.green * p.green + p.red * p.red;
                }
            }
            const int32_t variance =
                mask.count * squares - sumBlue * sumBlue - sumGreen * sumGreen - sumRed * sumRed;
            // Strictly smaller, so the centred mask wins a tie.
            if (variance < best) {
                best = variance;
                blue = sumBlue / mask.count;
                green = sumGreen / mask.count;
                red = sumRed / mask.count;
            }
        }
        DibPixel& out = outputLine[j];
        out = inputLine[j];
        out.blue = static_cast<uint8_t>(blue);
        out.green = static_cast<uint8_t>(green);
        out.red = static_cast<uint8_t>(red);
    }
}
