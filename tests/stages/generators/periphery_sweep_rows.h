/*
 * Adds parameter sweep rows for a group of rearrangement, tiling, mask and drawing stages to a
 * caller's list. Each row names a stage, gives its integer arguments and may carry run settings.
 * The argument lists include all-zero rows, typical values, negatives, very large values and
 * INT32_MIN, so each stage is exercised at the edges of its argument ranges as well as in between.
 * The rows are appended in the order written, after any rows the list already holds.
 */
#pragma once
// Sweep rows of the line rearrangement masks, the quadtree and binary-split
// tiles, the cubism mosaic, the grey radial masks, the drawn line
// generators, the strange attractor and the photo frames.

#include <cstdint>
#include <vector>

#include "tests/support/stage_sweep.h"

inline void AddPeripheryRows(std::vector<SweepRow>* rows) {
    // One seeded setting, 113 * 5 = 565, is shared by every seeded row, so those rows draw from
    // the same random start.
    const StageRunSettings seeded = SeededRun(113 * 5);
    // Every clicked row uses the same click position, 2500 and 8000.
    const StageRunSettings clicked = ClickedRun(2500, 8000);
    StageRunSettings columnsFirst;
    // Only one WaveShiftLines row uses this, so the same stage is swept both with and without
    // columnsFirst.
    columnsFirst.columnsFirst = true;
    // The rows are built in a local vector first, so that a single insert can append them all
    // together.
    const std::vector<SweepRow> added = {
        {"DeinterleaveLine", {0, 0, 0}},
        {"DeinterleaveLine", {4, 4, 0}},
        {"DeinterleaveLine", {-3, -3, 1}},
        {"DeinterleaveLine", {100000, 1, 1}},
        {"WaveShiftLines", {0, 0, 0}},
        {"WaveShiftLines", {4, 30, -20}},
        {"WaveShiftLines", {-3, -30, 20}, columnsFirst},
        {"RandomShiftLines", {0}},
        {"RandomShiftLines", {50}, seeded},
        {"RandomShiftLines", {-100000}},
        {"ShiftWithinCells", {0}},
        {"ShiftWithinCells", {3}},
        {"ShiftWithinCells", {-2}},
        {"ShiftWithinCells", {INT32_MIN}},
        {"ShuffleSixteenGroups", {0}},
        {"ShuffleSixteenGroups", {1}},
        {"ReverseAlternateBands", {0}},
        {"ReverseAlternateBands", {4}},
        {"ReverseAlternateBands", {-7}},
        {"QuadTreeTiles", {0, 0, 0, 0, 0}},
        {"QuadTreeTiles", {6, 64, 8, 5, 32}, seeded},
        {"QuadTreeTiles", {7, 1, 3, 5, 0}},
        {"QuadTreeTiles", {3, 4, 20, 9, 0}},
        {"QuadTreeTiles", {5, 100, 255, 9, 10}},
        {"QuadTreeTiles", {9, 5, -4, 2, 0}},
        {"BinarySplitTiles", {0, 0, 0, 0, 0}},
        {"BinarySplitTiles", {1, 16, 16, 8, 24}, seeded},
        {"BinarySplitTiles", {7, 1, 3, 5, 0}},
        {"BinarySplitTiles", {4, 5, 8, 9, 0}},
        {"BinarySplitTiles", {2, 100, 30, 12, 0}},
        {"BinarySplitTiles", {6, 9, 1, 3, 255}},
        {"CubismMosaic", {0, 0, 0, 0}},
        {"CubismMosaic", {0, 16, -16, 0}},
        {"CubismMosaic", {0x40000002, 8, 0, 0}},
        {"CubismMosaic", {1, 3, 0, 0}, seeded},
        {"CubismMosaic", {3, 5, 0, 77}},
        {"CubismMosaic", {4, -3, 20, 0}},
        {"CubismMosaic", {static_cast<int32_t>(0xC0000001u), 4, 0, 0}},
        {"CubismMosaic", {0x20000002, 1, 10, 0}, AuxRun()},
        {"CubismMosaic", {0x50000000, 100, -30, 0}, AuxRun(true)},
        {"CubismMosaic", {9, -100000, 0, 0}},
        {"FlameShapeMask", {0, 0, 0, 0, 0}},
        {"FlameShapeMask", {100, 12, 2000, 60, 30}, seeded},
        {"FlameShapeMask", {250, 1000, 0, 100, -720}, clicked},
        {"ConcentricRings", {0, 0, 0, 0, 0}},
        {"ConcentricRings", {80, 300, 5, 100, 0}},
        {"ConcentricRings", {120, -50, -3, 40, 400}, clicked},
        {"CrescentMask", {0, 0}},
        {"CrescentMask", {90, 0}},
        {"CrescentMask", {60, 1}},
        {"SteppedShapeBands", {0, 0, 0}},
        {"SteppedShapeBands", {3, 90, 4}},
        {"SteppedShapeBands", {1, 60, 1}},
        {"SteppedShapeBands", {9, 200, 7}},
        {"ArcSegmentRings", {0, 0, 0, 0}},
        {"ArcSegmentRings", {60, 8, 45, 1}, clicked},
        {"ArcSegmentRings", {40, 3, -400, 0}},
        {"StackedRingArcs", {0, 0, 0, 0, 0, 0}},
        {"StackedRingArcs", {30, 200, 20, 12, 1, 1}, seeded},
        {"StackedRingArcs", {50, 100, 0, 1, 0, 0}},
        {"StackedRingArcs", {40, 150, -90, 7, 0, 1}, clicked},
        {"SpikedRing", {0, 0, 0, 0, 0}},
        {"SpikedRing", {80, 24, 200, 50, -1}},
        {"SpikedRing", {100, -30, 100, 70, -1}, seeded},
        {"SpikedRing", {70, 9, 50, 20, 0x01686432}},
        {"OrbitDiscs", {0, 0, 0, 0, 0, 0}},
        {"OrbitDiscs", {20, 60, 50, 30, 6, 1}, clicked},
        {"OrbitDiscs", {10, 0, 100, 0, 1, 1}},
        {"StrangeAttractor", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"StrangeAttractor", {0, 50, 140, -60, 120, 90, -1, 100, 500, 0}, clicked},
        {"StrangeAttractor", {1, 80, 0, 0, 0, 0, 200, 80, 600, 1}, seeded},
        {"StrangeAttractor", {2, 100, 150, 80, -120, 60, 30, 100, 500, 0}},
        {"StrangeAttractor", {7, 100, 150, 80, -120, 60, -1, 100, 500, 1}},
        {"PhotoFrames", {0, 0}},
        {"PhotoFrames", {5, 40}, clicked},
        {"PhotoFrames", {25, 100}, seeded},
        {"PhotoFrames", {3, -60}},
    };
    // Inserting at the end keeps the caller's earlier rows first and this block's order unchanged.
    rows->insert(rows->end(), added.begin(), added.end());
}
