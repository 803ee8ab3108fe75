#pragma once
// The recursive polygon gasket's levels and rings, beside their stage.

#include <cstdint>

#include "engine/filter_engine.h"

// The most children a gasket level has: the room of its point list.
constexpr int32_t kGasketMaxChildren = 256;

struct GasketDrawing {
    CFilterEngine* engine;
    int32_t depth;       // at least 1
    int32_t children;    // 0..kGasketMaxChildren
    double ratio;        // child radius over parent radius
    DibPixel base;
    DibPixel drawing;    // the current level's colour
    int32_t* points;     // children + 1 pairs
    int64_t rings;       // drawn so far
};

// Draws the level's ring, then its children on the ring's outline one level
// deeper, while level is at most the depth and fewer than a million rings
// are drawn.
void CircleGasketLevel(GasketDrawing& g, double r, double x, double y, int32_t level);

// The regular polygon of radius r about (x, y), moved with the run's centre.
void DrawGasketRing(const GasketDrawing& g, double r, double x, double y);
