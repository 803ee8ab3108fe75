#pragma once
// One step of the engine's random generator on a seed of its own, for
// helpers that draw from a copy rather than from the engine's state.

#include <cstdint>
#include <vector>

#include "engine/engine_constants.h"

constexpr int32_t NextRandomSeed(int32_t s) {
    const int32_t m = (s & kSeedSquareMask) | 1;
    return (s & kSeedKeepMask) + m * m;
}

// Fills values with a permutation of 0 .. count - 1 drawn from state: one
// single cycle through all positions.
void RandomPermutationFrom(int32_t& state, int32_t* values, int32_t count);

// The state the generator reaches after any number of draws from one start,
// without making them. The low 15 bits step on their own (the square added
// is made of them, and the bits above never reach down), so their walk from
// the start runs into a cycle within 2^15 draws; below bit 30 the state is
// the start plus the sum of the squares along that walk.
class RandomSeedJump {
public:
    explicit RandomSeedJump(int32_t start);
    // What `draws` calls of NextRandomSeed from the start give (0 or fewer:
    // the start).
    int32_t StateAfter(int64_t draws) const;

private:
    int32_t start_;
    std::vector<uint16_t> low_;   // the low bits before each draw, until they repeat
    std::vector<uint32_t> sums_;  // the squares added before each draw, below bit 30
    int64_t cycleStart_ = 0;      // the draw whose low bits the walk comes back to
    int64_t cycleLength_ = 1;
};
