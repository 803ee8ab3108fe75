#pragma once
// The lattice functions behind ValueNoise and ImprovedPerlinNoise.

#include <cstdint>

// The value-noise hash of a lattice index: 0..255, wrapping in 32 bits.
int32_t ValueNoiseHash(int32_t n);

// Improved Perlin noise at (x, y) on the lattice plane z = 1, for
// non-negative x and y; p is the permutation stored twice (512 entries).
double ImprovedPerlinAt(const int32_t* p, double x, double y);

// The 256 entries of the reference permutation.
const uint8_t* ImprovedPerlinPermutation();
