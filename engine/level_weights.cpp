/*
 * Fills 256 weights that are 255 at a luminance level and fall to 0 at distance width. The level
 * is the centre pixel's luminance if one is set, else the word's low byte.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/filter_engine.h"

void CFilterEngine::BuildLevelWeights(int32_t* weights, int32_t word, int32_t useCentre) {
    const int32_t level = useCentre != 0 && centreSet != 0
                              ? Luminance(centrePixel.red, centrePixel.green, centrePixel.blue)
                              : (word & 0xFF);
    const int32_t width = ((word >> 16) & 0xFF) + 1;
    for (int32_t i = 0; i < 256; ++i) {
        const int32_t c = 255 - std::max(width - std::abs(i - level), 0) * 255 / width;
        const int32_t square = c * c / 255;
        weights[i] = 255 - square * square / 255;
    }
}
