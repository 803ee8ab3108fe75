#pragma once
// One step of the engine's random generator on a seed of its own, for
// helpers that draw from a copy rather than from the engine's state.

#include <cstdint>

#include "engine/engine_constants.h"

constexpr int32_t NextRandomSeed(int32_t s) {
    const int32_t m = (s & kSeedSquareMask) | 1;
    return (s & kSeedKeepMask) + m * m;
}

// Fills values[0 .. count - 1] with a random permutation of 0 .. count - 1,
// drawing count - 1 steps from *state (CFilterEngine::RandomPermutation on
// a seed of its own).
void DrawRandomPermutation(int32_t* state, int32_t* values, int32_t count);
