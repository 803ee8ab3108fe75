#include <utility>

#include "engine/filter_engine.h"
#include "engine/random_seed.h"

void DrawRandomPermutation(int32_t* state, int32_t* values, int32_t count) {
    if (values == nullptr) return;
    for (int32_t i = 0; i < count; ++i) values[i] = i;
    // Each position is swapped with a strictly later one, so the result is
    // one single cycle through all positions.
    for (int32_t j = 1; j < count; ++j) {
        *state = NextRandomSeed(*state);
        const int64_t span = int64_t{97} * (count - j);
        const int64_t ahead = (*state % span) / 97;
        std::swap(values[j - 1], values[j + ahead]);
    }
}

void CFilterEngine::RandomPermutation(int32_t* values, int32_t count) { DrawRandomPermutation(&randomState, values, count); }
