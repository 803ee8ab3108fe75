#include "stages/neighbourhood/dct_transform.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int32_t kPoints = 8;
constexpr double kForwardDc = 0.176776695;          // 1 / (4 sqrt 2)
constexpr double kForwardAc = 0.25;
constexpr double kInverseDc = 0.707106782373095;    // 1 / sqrt 2

}  // namespace

void BuildDctCosines(DctCosines& cosines) {
    for (int32_t k = 0; k < kPoints; ++k) {
        for (int32_t n = 0; n < kPoints; ++n) cosines[k][n] = std::cos((2 * n + 1) * k * std::numbers::pi / 16.0);
    }
}

void DctTransform8(const DctCosines& cosines, double* output, const double* input, int32_t step, int32_t forward) {
    double in[kPoints];
    for (int32_t i = 0; i < kPoints; ++i) in[i] = input[i * step];
    if (forward) {
        double dc = 0.0;
        for (int32_t n = 0; n < kPoints; ++n) dc += in[n];
        output[0] = dc * kForwardDc;
        for (int32_t k = 1; k < kPoints; ++k) {
            double sum = 0.0;
            for (int32_t n = 0; n < kPoints; ++n) sum += in[n] * cosines[k][n];
            output[k * step] = kForwardAc * sum;
        }
        return;
    }
    for (int32_t n = 0; n < kPoints; ++n) {
        double sum = in[0] * kInverseDc;
        for (int32_t k = 1; k < kPoints; ++k) sum += in[k] * cosines[k][n];
        output[n * step] = sum;
    }
}
