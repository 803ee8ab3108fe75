// The halftone screen: square cells turned about the selection's middle;
// pass 0 sums one channel (or the luminance) per cell, pass 1 paints every
// pixel from its cell's mean as a flat cell or a round dot.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "engine/pass_bands.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/generators/generator_conventions.h"

namespace {

struct HalftoneCell {
    int32_t sum;
    uint32_t count;  // 32 bits: large cells hold more than 65535 samples
};

struct HalftoneState {
    int32_t cellsAcross;
    int32_t cellsDown;
    double minX;
    double maxX;
    double minY;
    double maxY;
    double inverseSize;
    double sine;
    double cosine;
};
static_assert(FitsStageScratch<HalftoneState>(1));

constexpr int32_t kTypeTwoWay = 4;

int32_t ChannelOf(const DibPixel& p, int32_t type) {
    switch (type) {
        case 0: return p.red;
        case 1: return p.green;
        case 2: return p.blue;
        default: return Luminance(p.red, p.green, p.blue);
    }
}

// The cell value e of pass 1 for a pixel at cell position (o, t).
int32_t CellValue(const HalftoneCell& cell, double o, double t, int32_t type, int32_t dots, int32_t checker) {
    const int32_t mean = cell.sum / static_cast<int32_t>(std::max<uint32_t>(cell.count, 1));
    const int32_t io = TruncToInt32(o);
    const int32_t it = TruncToInt32(t);
    if (dots == 0) {
        int32_t e = 255 - mean;
        if (checker != 0) {
            e = FoldIntoByte(e + (((io ^ it) & 1) != 0 ? 4 : -4));
        }
        return e;
    }
    const double p = (o - io - 0.5) * 2.0;
    const double q = (t - it - 0.5) * 2.0;
    const double root = std::sqrt(p * p + q * q) * 0.75;
    auto dot = [&](double level, int32_t full) {
        // A cell at the end of the range (white, or mid-grey two-way) has no dot.
        const double room = 1.0 - level * level;
        if (room <= 0.0) return 0;
        const double rho = root / room;
        if (rho >= 1.0) return 0;
        const double r2 = rho * rho;
        const double r4 = r2 * r2;
        return TruncToInt32((1.0 - r4 * r4) * full);
    };
    if (type < kTypeTwoWay) return dot(mean / 255.0, 255);
    const bool light = mean > 127;
    const int32_t k = dot(light ? (255 - mean) / 127.0 : mean / 127.0, 127);
    return light ? 128 + k : 127 - k;
}

// The cell grid: the selection's corners turned by the angle bound it.
HalftoneState MakeHalftoneState(const CFilterEngine& engine, int32_t size, int32_t angle) {
    HalftoneState state{};
    const double mx = engine.selection.halfWidth;
    const double my = engine.selection.halfHeight;
    const Rotation turn = RotationOf(angle);
    state.sine = turn.sine;
    state.cosine = turn.cosine;
    state.inverseSize = 1.0 / size;
    bool first = true;
    for (const double cx : {-mx, mx}) {
        for (const double cy : {-my, my}) {
            const double x = cx * turn.cosine - cy * turn.sine;
            const double y = cx * turn.sine + cy * turn.cosine;
            state.minX = first ? x : std::min(state.minX, x);
            state.maxX = first ? x : std::max(state.maxX, x);
            state.minY = first ? y : std::min(state.minY, y);
            state.maxY = first ? y : std::max(state.maxY, y);
            first = false;
        }
    }
    state.cellsAcross = TruncToInt32((state.maxX - state.minX) / size) + 1;
    state.cellsDown = TruncToInt32((state.maxY - state.minY) / size) + 1;
    return state;
}

int64_t HalftoneCellBytes(const HalftoneState& state) {
    return int64_t{state.cellsAcross} * state.cellsDown * static_cast<int64_t>(sizeof(HalftoneCell));
}

// The zeroed cells of the current stage's grid, in the run block.
void MakeHalftoneCells(CFilterEngine& engine) {
    const FilterStage& stage = engine.stages[static_cast<size_t>(engine.stageIndex)];
    const HalftoneState state = MakeHalftoneState(engine, stage.args[0], stage.args[1]);
    engine.AllocateRunBlock(kRunBlockOwnerHalftoneCells, HalftoneCellBytes(state));
}

// Adds a pixel's value to its cell. Bands of pass 0 add into the same
// cells side by side, atomically: sums and counts of whole numbers come out
// alike in any order.
template <bool kShared>
void CountInCell(HalftoneCell& cell, int32_t value) {
    if constexpr (kShared) {
        std::atomic_ref<int32_t>(cell.sum).fetch_add(value, std::memory_order_relaxed);
        std::atomic_ref<uint32_t>(cell.count).fetch_add(1, std::memory_order_relaxed);
    } else {
        cell.sum += value;
        cell.count += 1;
    }
}

}  // namespace

void CFilterEngine::HalftoneScreen(int32_t size, int32_t angle, int32_t type, int32_t dots, int32_t checker) {
    if (!running) {
        AddStage5(&CFilterEngine::HalftoneScreen, 2, 1, 1, std::max(size, 2), angle, type, dots, checker);
        // Line-local: pass 0 reads its input line and adds it into the
        // cells, made before its bands split (its bands add side by side, in
        // any order, to the same sums); pass 1 reads its input line and the
        // cells pass 0 left.
        MarkLineLocal(2);
        StageRecord(stageCount - 2).setUp = &MakeHalftoneCells;
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    HalftoneState* state = StageScratchAs<HalftoneState>(*this);
    const double mx = selection.halfWidth;
    const double my = selection.halfHeight;
    if (firstLine) {
        // Every band of either pass makes the same state from the arguments;
        // pass 0 makes the cells zeroed, before its bands split.
        *state = MakeHalftoneState(*this, size, angle);
        if (passIndex == 0) SetUpOnFirstLine(&MakeHalftoneCells);
    }
    auto* cells = static_cast<HalftoneCell*>(RunBlockOf(kRunBlockOwnerHalftoneCells, HalftoneCellBytes(*state)));
    std::copy(inputLine, inputLine + lineLength, outputLine);
    // Without the cell array the image passes through unchanged.
    if (cells == nullptr) return;
    const double inverse = state->inverseSize;
    const bool shared = passBand != nullptr && passBand->sharesRunBlock;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double dx = x - mx;
        const double dy = y - my;
        const double o = (dx * state->cosine - dy * state->sine - state->minX) * inverse;
        const double t = (dx * state->sine + dy * state->cosine - state->minY) * inverse;
        const int32_t io = TruncToInt32(o);
        const int32_t it = TruncToInt32(t);
        const bool inGrid = io >= 0 && it >= 0 && io < state->cellsAcross && it < state->cellsDown;
        HalftoneCell* cell = inGrid ? &cells[int64_t{it} * state->cellsAcross + io] : nullptr;
        if (passIndex == 0) {
            if (cell != nullptr && shared) {
                CountInCell<true>(*cell, ChannelOf(inputLine[i], type));
            } else if (cell != nullptr) {
                CountInCell<false>(*cell, ChannelOf(inputLine[i], type));
            }
            continue;
        }
        const int32_t e = cell != nullptr ? CellValue(*cell, o, t, type, dots, checker) : 255;
        DibPixel& out = outputLine[i];
        const uint8_t inverted = static_cast<uint8_t>(255 - e);
        if (type == 0) {
            out.red = inverted;
        } else if (type == 1) {
            out.green = inverted;
        } else if (type == 2) {
            out.blue = inverted;
        } else if (type >= kTypeTwoWay) {
            out.red = out.green = out.blue = static_cast<uint8_t>(std::clamp(e, 0, 255));
        } else {
            out.red = out.green = out.blue = inverted;
        }
    }
}
