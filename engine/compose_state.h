#pragma once
// What a compose operation keeps between the lines of a stage. Each triple
// of the stage has its own state, so two triples of one operation with
// different parameters never share a table.

#include <cstdint>

#include "engine/engine_constants.h"
#include "imagelib/packed_dib.h"

struct ComposeTripleState {
    uint8_t table[256];
    int32_t builtStage = -1;   // stage index the state was built for
    int32_t builtOp = -1;
    int32_t range = 1;         // pass 1 of the difference averaging
    DibPixel colour{};         // the colour an op decodes on the stage's first line
    int32_t colourLuma = 0;
    uint8_t gradient[256][3];  // red, green, blue of the gradient map
    uint8_t ramp[1001];        // the radial ramp
    int32_t previousBand = -1; // grid band of the previous line
};

// One state per compose slot of a stage, and one more for ComposeLine
// called directly by a stage function.
constexpr int32_t kComposeStateSlots = kComposeTriples + 1;
constexpr int32_t kComposeDirectSlot = kComposeTriples;

// Owners of the engine's run block; a block whose owner is not the
// reader's counts as no block.
constexpr int32_t kRunBlockOwnerNone = 0;
constexpr int32_t kRunBlockOwnerPassSums = 1;   // compose ops 115 and 133
constexpr int32_t kRunBlockOwnerCellularField = 2;
constexpr int32_t kRunBlockOwnerStageTable = 3; // a stage table too large for the stage scratch
constexpr int32_t kRunBlockOwnerHalftoneCells = 4; // the halftone screen's cell sums
constexpr int32_t kRunBlockOwnerFlowField = 5;     // the flow-field smoothing records
constexpr int32_t kRunBlockOwnerThinningPlane = 6; // the thinning's binary plane
constexpr int32_t kRunBlockOwnerSpiralMap = 7;     // the channel spiral's visited map
constexpr int32_t kRunBlockOwnerResponsePlane = 8; // the Gabor and Hessian response planes
constexpr int32_t kRunBlockOwnerFourierPlane = 9;  // the Fourier denoise's complex plane
constexpr int32_t kRunBlockOwnerCubismMosaic = 10; // the cubism grid and piece buffers
constexpr int32_t kRunBlockOwnerStrokeCover = 11;  // the radial extrusion's map of filled pixels
constexpr int32_t kRunBlockOwnerWalkKeeps = 12;    // the random walk noise's walks kept every few lines
constexpr int32_t kRunBlockOwnerLinearKeeps = 13;  // the linear noise's levels kept every few lines
