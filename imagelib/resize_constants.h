#pragma once
// Fixed numbers of the resampler: weight units, the Lagrange factors and the
// places in the work buffer where its table and runs live.

#include <cstdint>

#include "imagelib/work_buffer.h"

// Area averages weigh source samples in hundredths.
constexpr int32_t kResizeAreaUnit = 100;

// Lagrange interpolation: a 5-sample window, positions inside it in 1/255 of
// a sample, tap weights in 1/256 (a shift of 8).
constexpr int32_t kResizeTaps = 5;
constexpr double kResizeTapSpacing = 255.0;
constexpr int32_t kResizeWeightShift = 8;
// 256 / (24 x 255^4), 256 / (6 x 255^4) and 256 / (4 x 255^4) as the resampler
// has always stored them; the outer factor lies slightly below its exact value,
// so the weight of a tap the position sits on is 255 at either end.
constexpr double kResizeOuterFactor = 2.522713910002944e-9;
constexpr double kResizeInnerFactor = 1.00908556400128e-8;
constexpr double kResizeMiddleFactor = 1.51362834600192e-8;

// Interpolated alpha a maps to clamp(a x 263 / 255 - 4, 0, 255).
constexpr int32_t kResizeAlphaScale = 263;
constexpr int32_t kResizeAlphaLift = 4;

// Work buffer layout: the weight table at the start, the source run in the
// row-buffer area, the destination run in the pixel-record row.
constexpr int32_t kResizeTableOffset = kStageScratchOffset;
constexpr int32_t kResizeSourceRunOffset = kWindowRingOffset;
constexpr int32_t kResizeDestinationRunOffset = kPixelRowOffset;
// The vertical Lagrange pass keeps the five source rows of its window here,
// one line area each, just past the largest weight table.
constexpr int32_t kResizeWindowRowsOffset = kStageScratchOffset + 0x80000;
