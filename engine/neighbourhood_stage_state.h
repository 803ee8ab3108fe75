#pragma once
// State of the neighbourhood stages kept by the engine beyond one line.

#include <cstdint>

struct NeighbourhoodStageState {
    // The warp sharpener's cubic interpolation table (256 phases x 4 taps)
    // and the cubic parameter it was built for; kept between runs.
    int32_t warpCubicTable[256][4] = {};
    int32_t warpCubicParameter = 0;
    bool warpCubicReady = false;
    // The warp sharpener's displacement bounds for the current pixel, in
    // 1/256 pixel.
    int32_t warpLowerX = 0;
    int32_t warpUpperX = 0;
    int32_t warpLowerY = 0;
    int32_t warpUpperY = 0;
    // The largest Hessian response of the current run, set on the first
    // line of its first pass.
    double hessianMaximum = -99999999.0;
};
