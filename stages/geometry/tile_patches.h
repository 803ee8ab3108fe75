#pragma once
// What the stages that stamp patches tile by tile share: the packed tile
// count they queue, the check that the runner runs them in tile mode, and
// the pixel buffer a patch is built in.

#include <cstdint>

#include "engine/filter_engine.h"

// The tile-mode count width | height << 16, negative when staggered; 0
// (one ordinary call, which does nothing) for a size below 1 or too large
// to pack.
int32_t TileModeCount(int32_t width, int32_t height, bool staggered);

// True when the running stage was queued in tile mode and there is a
// working image to stamp into.
bool TileModeStageRunning(const CFilterEngine& engine);

// A buffer of width x height pixels: the stage scratch when it fits, else
// the run block; nullptr when the size is empty or cannot be had.
DibPixel* PatchBuffer(CFilterEngine& engine, int64_t width, int64_t height);
