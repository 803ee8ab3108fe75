#pragma once
// Sweep rows of the line rearrangement masks, the quadtree and binary-split
// tiles, the cubism mosaic, the grey radial masks, the drawn line
// generators, the strange attractor and the photo frames.

#include <cstdint>
#include <vector>

#include "tests/support/stage_sweep.h"

inline void AddPeripheryRows(std::vector<SweepRow>* rows) {
    const StageRunSettings seeded = SeededRun(113 * 5);
    StageRunSettings columnsFirst;
    columnsFirst.columnsFirst = true;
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
    };
    rows->insert(rows->end(), added.begin(), added.end());
}
