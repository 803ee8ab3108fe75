#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/engine_threads.h"
#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/work_buffer.h"
#include "stages/generators/linear_noise_lines.h"

namespace {

constexpr int32_t kWalkAlternate = 0;
constexpr int32_t kWalkBackward = 2;
// In bands, the levels of every kKeepEvery-th line are kept, so that a
// band's first line walks at most kKeepEvery - 1 lines to reach its own.
constexpr int32_t kKeepEvery = 32;
// The set-up draws this many lines side by side, then walks them in turn.
constexpr int32_t kDrawBlock = 64;

// The stage scratch: the levels, then one line's draws.
static_assert(FitsStageScratch<int32_t>(2 * size_t{kWorkLineRecords}));

bool WalksBackward(int32_t direction, int32_t line) {
    return direction == kWalkBackward || (direction == kWalkAlternate && (line & 1) != 0);
}

int64_t KeepBytes(const CFilterEngine& e) {
    const int64_t keeps = (int64_t{e.lineCount} + kKeepEvery - 1) / kKeepEvery;
    return keeps * e.lineLength * static_cast<int64_t>(sizeof(int32_t));
}

// The random state line `line`'s draws start from: the first line's goes on
// after the start of the walk.
int32_t LineDrawState(const CFilterEngine& e, int32_t line, int32_t firstLineState) {
    return line == 0 ? firstLineState : e.LineSeed(line);
}

// Before the bands split: the first line's walk, then the walk of the whole
// pass, keeping every kKeepEvery-th line's levels (as they stand before the
// line walks). Blocks of lines draw side by side; the walk goes line by line.
void WalkWholePass(CFilterEngine& e) {
    const int32_t* args = e.stages[static_cast<size_t>(e.stageIndex)].args;
    const int32_t amplitude = args[0];
    const int32_t direction = args[1];
    const int32_t n = e.lineLength;
    if (e.outputLine == nullptr || n <= 0) return;
    int32_t* levels = StageScratchAs<int32_t>(e);
    e.randomState = StartLinearWalk(e.randomState, amplitude, n, levels);
    auto* keeps = static_cast<int32_t*>(e.AllocateRunBlock(kRunBlockOwnerLinearKeeps, KeepBytes(e)));
    if (keeps == nullptr) return;
    const int32_t firstLineState = e.randomState;
    const int32_t lastKept = (e.lineCount - 1) / kKeepEvery * kKeepEvery;
    std::vector<int32_t> offsets(static_cast<size_t>(kDrawBlock) * static_cast<size_t>(n));
    for (int32_t block = 0; block <= lastKept; block += kDrawBlock) {
        const int32_t lines = std::min(kDrawBlock, lastKept - block);
        RunRowBands(e.StageThreads(), lines, [&](int32_t, int32_t first, int32_t end) {
            for (int32_t k = first; k < end; ++k) {
                DrawLinearOffsets(LineDrawState(e, block + k, firstLineState), amplitude, n,
                                  offsets.data() + static_cast<size_t>(k) * n);
            }
        });
        for (int32_t k = 0; k <= lines; ++k) {
            const int32_t line = block + k;
            if (line % kKeepEvery == 0) std::copy(levels, levels + n, keeps + static_cast<size_t>(line / kKeepEvery) * n);
            if (k == lines) break;
            WalkLinearLine(offsets.data() + static_cast<size_t>(k) * n, n, WalksBackward(direction, line), levels);
        }
    }
}

// A band's first line: the levels its line walks, from the kept levels at or
// before it (or the pass's start, when nothing was kept), walked on to its
// line. `firstLineState` is the random state the first line's draws start
// from.
void JoinWalk(CFilterEngine& e, int32_t amplitude, int32_t direction, int32_t* levels, int32_t* offsets) {
    const int32_t n = e.lineLength;
    const int32_t line = e.lineIndex;
    const int32_t firstLineState = StartLinearWalk(e.LineSeed(0), amplitude, n, levels);
    const auto* keeps = static_cast<const int32_t*>(e.RunBlockOf(kRunBlockOwnerLinearKeeps, KeepBytes(e)));
    int32_t from = 0;
    if (keeps != nullptr) {
        from = line / kKeepEvery * kKeepEvery;
        const int32_t* kept = keeps + static_cast<size_t>(from / kKeepEvery) * n;
        std::copy(kept, kept + n, levels);
    }
    for (int32_t k = from; k < line; ++k) {
        DrawLinearOffsets(LineDrawState(e, k, firstLineState), amplitude, n, offsets);
        WalkLinearLine(offsets, n, WalksBackward(direction, k), levels);
    }
}

}  // namespace

void CFilterEngine::LinearNoise(int32_t amplitude, int32_t direction) {
    if (!running) {
        AddStage2(&CFilterEngine::LinearNoise, 1, 1, 1, amplitude, direction);
        // Line-local but for the levels each line walks on to the next: the
        // set-up walks the whole pass once before the bands split, keeping
        // the levels every few lines, and a band's first line walks on from
        // the kept levels before it. Each line draws from its own random
        // state (the first line's after the start of the walk).
        MarkSetUpBeforeBands(&WalkWholePass);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    const int32_t n = lineLength;
    int32_t* levels = StageScratchAs<int32_t>(*this);
    int32_t* offsets = levels + kWorkLineRecords;
    if (firstLine && passSetUpDone != 0) {
        if (lineIndex == 0) randomState = passSetUpRandom;
        JoinWalk(*this, amplitude, direction, levels, offsets);
    } else if (firstLine) {
        // A random walk along the first line.
        randomState = StartLinearWalk(randomState, amplitude, n, levels);
    }
    randomState = DrawLinearOffsets(randomState, amplitude, n, offsets);
    WalkLinearLine(offsets, n, WalksBackward(direction, lineX + lineY), levels);
    WriteLinearGreys(levels, n, outputLine);
}
