#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/compose_call.h"
#include "engine/compose_codes.h"
#include "engine/filter_engine.h"
#include "engine/pass_bands.h"

// Compose operations that move lines into the engine's buffers and images:
// the mask plane, the auxiliary images, the saved line, and the per-pixel
// sums that ops 115 and 133 keep in the run block across stages.

namespace {

// One cell per selection pixel, row by row; sums and count wrap at 16 bits.
struct PassCell {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
    uint16_t count;
};
static_assert(sizeof(PassCell) == 8);

constexpr int32_t kDiffFirstSmallest = 99999999;
constexpr int32_t kDiffFirstLargest = -99999999;

int64_t PassCellCount(const CFilterEngine& engine) {
    return static_cast<int64_t>(engine.selection.width) * engine.selection.height;
}

// Frees whatever run block there is and makes a zeroed one of cells; on
// failure there is none and the passes do nothing.
void AllocatePassCells(CFilterEngine& engine) {
    engine.AllocateRunBlock(kRunBlockOwnerPassSums, PassCellCount(engine) * static_cast<int64_t>(sizeof(PassCell)));
}

// The cells, or nullptr when the run block is missing, too small, or was
// allocated by another stage.
PassCell* PassCells(const CFilterEngine& engine) {
    return static_cast<PassCell*>(
        engine.RunBlockOf(kRunBlockOwnerPassSums, PassCellCount(engine) * static_cast<int64_t>(sizeof(PassCell))));
}

PassCell& CellAt(PassCell* cells, const CFilterEngine& engine, int32_t i) {
    const int64_t x = ComposePixelX(engine, i);
    const int64_t y = ComposePixelY(engine, i);
    return cells[engine.selection.width * y + x];
}

void AddToCell(uint16_t& sum, int32_t amount) {
    sum = static_cast<uint16_t>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(amount));
}

}  // namespace

void ComposeToMaskPlane(ComposeCall& call) {
    for (int32_t i = 0; i < call.length; ++i) {
        uint8_t* mask = ComposeMaskByte(call.engine, i);
        if (mask == nullptr) return;
        *mask = ComposeByte(call.arg == 0 ? ComposeLuma(call.a[i]) : ComposeMax(call.a[i]));
    }
}

void ComposeWriteAux(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    engine.WriteLineTo(call.op == kComposeWriteAux1 ? &engine.auxImage1 : &engine.auxImage2, call.a);
}

void ComposeSaveLine(ComposeCall& call) {
    std::memmove(call.engine.savedLine, call.a, static_cast<size_t>(call.length) * sizeof(DibPixel));
}

// Op 183: the saved line takes auxiliary image 2's line, and D the mean of
// B, that line and A.
void ComposeAverageWithAux2(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    DibPixel* saved = engine.savedLine;
    engine.ReadLineFrom(&engine.auxImage2, saved);
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel b = call.b[i];
        const DibPixel s = saved[i];
        ComposeSetColour(call.d[i], (b.red + s.red + a.red) / 3, (b.green + s.green + a.green) / 3,
                         (b.blue + s.blue + a.blue) / 3);
    }
}

// Op 115, by arg: 0 writes B - A around the middle and records its range;
// 1 adds A, stretched over that range and weighted by lo16(value), to the
// cells; 2 mixes the cells' means over B.
void ComposeDifferencePasses(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    if (call.arg == 0) {
        // In a pass split into bands the cells were made before the bands
        // (ComposeSetUpBands), which cannot replace them: a band's first
        // line starts only its own range.
        if (engine.firstLine) {
            AllocatePassCells(engine);
            engine.passDiffSmallest = kDiffFirstSmallest;
            engine.passDiffLargest = kDiffFirstLargest;
        }
        if (PassCells(engine) == nullptr) return;
        for (int32_t i = 0; i < call.length; ++i) {
            const DibPixel a = call.a[i];
            const DibPixel b = call.b[i];
            const int32_t c[3] = {((b.red - a.red) + 255) >> 1, ((b.green - a.green) + 255) >> 1,
                                  ((b.blue - a.blue) + 255) >> 1};
            ComposeSetColour(call.d[i], c[0], c[1], c[2]);
            for (const int32_t v : c) {
                engine.passDiffSmallest = std::min(engine.passDiffSmallest, v);
                engine.passDiffLargest = std::max(engine.passDiffLargest, v);
            }
        }
    } else if (call.arg == 1) {
        if (call.rebuild) {
            const int32_t range = engine.passDiffLargest - engine.passDiffSmallest;
            call.state.range = range < 2 ? 1 : range;
        }
        PassCell* cells = PassCells(engine);
        if (cells == nullptr) return;
        const int32_t weight = static_cast<int16_t>(static_cast<uint32_t>(call.value) & 0xFFFFu);
        const int32_t smallest = engine.passDiffSmallest;
        const int32_t range = call.state.range;
        for (int32_t i = 0; i < call.length; ++i) {
            const DibPixel a = call.a[i];
            PassCell& cell = CellAt(cells, engine, i);
            AddToCell(cell.red, (((a.red - smallest) * 255) / range) * weight);
            AddToCell(cell.green, (((a.green - smallest) * 255) / range) * weight);
            AddToCell(cell.blue, (((a.blue - smallest) * 255) / range) * weight);
            AddToCell(cell.count, weight);
            call.d[i] = call.b[i];
        }
    } else if (call.arg == 2) {
        PassCell* cells = PassCells(engine);
        if (cells == nullptr) return;
        for (int32_t i = 0; i < call.length; ++i) {
            const DibPixel b = call.b[i];
            PassCell& cell = CellAt(cells, engine, i);
            if (cell.count == 0) cell.count = 1;
            const int32_t count = cell.count;
            ComposeSetColour(call.d[i], ComposeMix(call, cell.red / count, b.red),
                             ComposeMix(call, cell.green / count, b.green), ComposeMix(call, cell.blue / count, b.blue));
        }
    }
}

namespace {

// The triple of the stage that records the range of the pass differences.
bool RecordsDifferences(const int32_t (*triples)[3], int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
        const uint32_t bits = static_cast<uint32_t>(triples[k][0]);
        if (bits != 0 && static_cast<int32_t>(bits & kComposeOpMask) == kComposeDifferencePasses &&
            triples[k][2] == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The bands share the caller's run block and may not replace it: the cells
// are made here, as on the pass's first line, where each band's first line
// only starts its range afresh.
void ComposeSetUpBands(CFilterEngine& engine, const int32_t (*triples)[3], int32_t count) {
    if (RecordsDifferences(triples, count)) AllocatePassCells(engine);
}

// Smallest and largest over the lines of all bands, as over the whole pass.
void ComposeMergeBand(CFilterEngine& into, const CFilterEngine& band, const int32_t (*triples)[3], int32_t count) {
    if (!RecordsDifferences(triples, count)) return;
    into.passDiffSmallest = std::min(into.passDiffSmallest, band.passDiffSmallest);
    into.passDiffLargest = std::max(into.passDiffLargest, band.passDiffLargest);
}

// Op 133, by value: 0 starts zeroed cells, 1 adds A to them, 2 writes their
// means.
void ComposeAveragePasses(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    if (call.value == 0) {
        if (engine.firstLine) AllocatePassCells(engine);
        return;
    }
    PassCell* cells = PassCells(engine);
    if (cells == nullptr) return;
    if (call.value == 1) {
        for (int32_t i = 0; i < call.length; ++i) {
            const DibPixel a = call.a[i];
            PassCell& cell = CellAt(cells, engine, i);
            AddToCell(cell.red, a.red);
            AddToCell(cell.green, a.green);
            AddToCell(cell.blue, a.blue);
            AddToCell(cell.count, 1);
        }
    } else if (call.value == 2) {
        for (int32_t i = 0; i < call.length; ++i) {
            const PassCell& cell = CellAt(cells, engine, i);
            const int32_t count = cell.count == 0 ? 1 : cell.count;
            ComposeSetColour(call.d[i], cell.red / count, cell.green / count, cell.blue / count);
        }
    }
}
