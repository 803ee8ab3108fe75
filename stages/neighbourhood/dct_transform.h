#pragma once
// The one-dimensional 8-point discrete cosine transform of the DCT denoise,
// both ways, over a table of its cosines.

#include <cstdint>

// Entry [k][n] = cos((2n + 1) k pi / 16).
using DctCosines = double[8][8];

void BuildDctCosines(DctCosines& cosines);

// Reads input[0], input[step], ..., input[7 step] and writes eight values
// to output the same way; output may be input. forward != 0 transforms
// values to coefficients, 0 coefficients back to values.
// Each output sums its products in the order of n (forward) or k (inverse);
// the outputs are worked out side by side. Inline, so that the callers'
// fixed steps are known to the compiler.
inline void DctTransform8(const DctCosines& cosines, double* output, const double* input, int32_t step,
                          int32_t forward) {
    constexpr int32_t kPoints = 8;
    constexpr double kForwardDc = 0.176776695;        // 1 / (4 sqrt 2)
    constexpr double kForwardAc = 0.25;
    constexpr double kInverseDc = 0.707106782373095;  // 1 / sqrt 2
    double in[kPoints];
    for (int32_t i = 0; i < kPoints; ++i) in[i] = input[i * step];
    double out[kPoints];
    if (forward) {
        // cos(0) is 1, so the first row of sums is the plain sum of the values.
        for (int32_t k = 0; k < kPoints; ++k) out[k] = in[0] * cosines[k][0];
        for (int32_t n = 1; n < kPoints; ++n) {
            for (int32_t k = 0; k < kPoints; ++k) out[k] += in[n] * cosines[k][n];
        }
        output[0] = out[0] * kForwardDc;
        for (int32_t k = 1; k < kPoints; ++k) output[k * step] = kForwardAc * out[k];
        return;
    }
    for (int32_t n = 0; n < kPoints; ++n) out[n] = in[0] * kInverseDc;
    for (int32_t k = 1; k < kPoints; ++k) {
        for (int32_t n = 0; n < kPoints; ++n) out[n] += in[k] * cosines[k][n];
    }
    for (int32_t n = 0; n < kPoints; ++n) output[n * step] = out[n];
}

// The same transform on all eight columns of a row-major 8 x 8 block in
// place, with the columns side by side: each column's result is the one
// DctTransform8 gives for it with step 8.
inline void DctTransformColumns8(const DctCosines& cosines, double* block, int32_t forward) {
    constexpr int32_t kPoints = 8;
    constexpr double kForwardDc = 0.176776695;
    constexpr double kForwardAc = 0.25;
    constexpr double kInverseDc = 0.707106782373095;
    double in[kPoints * kPoints];
    for (int32_t i = 0; i < kPoints * kPoints; ++i) in[i] = block[i];
    for (int32_t k = 0; k < kPoints; ++k) {
        double out[kPoints];
        double* row = block + k * kPoints;
        if (forward) {
            for (int32_t c = 0; c < kPoints; ++c) out[c] = in[c] * cosines[k][0];
            for (int32_t n = 1; n < kPoints; ++n) {
                for (int32_t c = 0; c < kPoints; ++c) out[c] += in[n * kPoints + c] * cosines[k][n];
            }
            const double scale = k == 0 ? kForwardDc : kForwardAc;
            for (int32_t c = 0; c < kPoints; ++c) row[c] = k == 0 ? out[c] * scale : scale * out[c];
        } else {
            for (int32_t c = 0; c < kPoints; ++c) out[c] = in[c] * kInverseDc;
            for (int32_t j = 1; j < kPoints; ++j) {
                for (int32_t c = 0; c < kPoints; ++c) out[c] += in[j * kPoints + c] * cosines[j][k];
            }
            for (int32_t c = 0; c < kPoints; ++c) row[c] = out[c];
        }
    }
}
