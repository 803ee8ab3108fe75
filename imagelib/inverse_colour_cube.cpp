/*
 * Fills the inverse colour cube by a breadth-first flood started from every palette entry's own
 * cell at once. A cell reached for the first time goes to the entry that reached it; an owned cell
 * is taken over only by an entry strictly nearer its centre. Each claimed or retaken cell is
 * queued again so the change spreads.
 */
#include "imagelib/inverse_colour_cube.h"

#include <cstring>

#include "imagelib/cell_queue.h"
#include "imagelib/progress.h"

namespace {

constexpr int32_t kCellsPerTick = 1024;
// 262144 cells in ticks of 1024 cells make 256 ticks.
constexpr int32_t kFloodTicks = kCubeCells / kCellsPerTick;

int32_t DistanceToCentre(const YccEntry& e, int32_t cell) {
    // A cell's centre lies at index*4 + 2 on each axis; cell 0 has its centre at (2, 2, 2).
    const int32_t y = (cell / (kCubeSide * kCubeSide)) * kCubeQuantum + kCubeQuantum / 2;
    const int32_t cb = ((cell / kCubeSide) % kCubeSide) * kCubeQuantum + kCubeQuantum / 2;
    const int32_t cr = (cell % kCubeSide) * kCubeQuantum + kCubeQuantum / 2;
    const int32_t dy = e.y - y;
    const int32_t dcb = e.cb - cb;
    const int32_t dcr = e.cr - cr;
    return 4 * dy * dy + dcb * dcb + dcr * dcr;
}

}  // namespace

bool DiffusionSetup(CubeCell* cube, const WorkingPalette& palette) {
    if (palette.count < 1 || palette.count > kPaletteMaxEntries) return false;
    std::memset(cube, 0, sizeof(CubeCell) * kCubeCells);
    CellQueue queue;
    if (!queue.Init(kCubeCells)) return false;
    int32_t filled = 0;
    for (int32_t i = 0; i < palette.count; ++i) {
        const YccEntry& e = palette.entries[i];
        const int32_t cell = CubeCellOf(e.y, e.cb, e.cr);
        // Entries that share a cell count once, and the later entry keeps the cell.
        if (!cube[cell].set) ++filled;
        cube[cell] = CubeCell{static_cast<uint8_t>(i), 1};
        if (!queue.Push(cell)) return false;
    }

    ProgressBegin(kFloodTicks);
    bool ok = true;
    while (ok && !queue.Empty()) {
        const int32_t cell = queue.Pop();
        const uint8_t owner = cube[cell].index;
        // Example: cell 4161 = 1*4096 + 1*64 + 1 decodes to y 1, cb 1, cr 1.
        const int32_t y = cell / (kCubeSide * kCubeSide);
        const int32_t cb = (cell / kCubeSide) % kCubeSide;
        const int32_t cr = cell % kCubeSide;
        const struct {
            bool inside;
            int32_t step;
        } neighbours[6] = {
            {cr + 1 < kCubeSide, 1}, {cr > 0, -1},
            {cb + 1 < kCubeSide, kCubeSide}, {cb > 0, -kCubeSide},
            {y + 1 < kCubeSide, kCubeSide * kCubeSide}, {y > 0, -kCubeSide * kCubeSide},
        };
        for (const auto& n : neighbours) {
            if (!n.inside) continue;
            const int32_t next = cell + n.step;
            CubeCell& target = cube[next];
            if (!target.set) {
                target = CubeCell{owner, 1};
                if (++filled % kCellsPerTick == 0) ProgressTick();
            } else if (target.index == owner ||
                       DistanceToCentre(palette.entries[owner], next) >=
                           DistanceToCentre(palette.entries[target.index], next)) {
                // Ties and the cell's own owner leave it alone. A retake needs a strictly smaller
                // distance, so each cell's distance only falls and the flood ends.
                continue;
            } else {
                target.index = owner;
            }
            if (!queue.Push(next)) {
                ok = false;
                break;
            }
        }
    }
    ProgressEnd();
    return ok;
}
