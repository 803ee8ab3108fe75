/*
 * Builds the cosine table that DctTransform8 and DctTransformColumns8 read, so neither transform
 * computes a cosine itself.
 */
#include "stages/neighbourhood/dct_transform.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int32_t kPoints = 8;

}  // namespace

void BuildDctCosines(DctCosines& cosines) {
    for (int32_t k = 0; k < kPoints; ++k) {
        for (int32_t n = 0; n < kPoints; ++n) cosines[k][n] = std::cos((2 * n + 1) * k * std::numbers::pi / 16.0);
    }
}
