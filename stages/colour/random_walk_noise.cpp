#include <algorithm>
#include <utility>
#include <vector>

#include "engine/engine_threads.h"
#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "imagelib/work_buffer.h"
#include "stages/colour/random_walk_lines.h"

// Streaky colour noise: three random walks along the lines, each line moving
// the walk the line before left, drawn from the run-time generator.

namespace {

// A level table, then per parity three walk arrays of one value per line
// position (the walk a line of that parity moves), a line of draws per
// channel, and the walk's run state.
struct WalkHeader {
    uint8_t levels[256];
    int32_t widths[3];
};

struct WalkRun {
    WalkLines lines;
    uint32_t random;   // the generator's state where the next line's draws start (in bands)
};

// The walk of every kKeepEvery-th line is kept, in bands, so that a band's
// first line walks at most kKeepEvery - 1 lines to reach its own.
constexpr int32_t kKeepEvery = 32;

struct WalkTable {
    WalkHeader* header;
    int16_t* arrays;
    uint16_t* draws;
    WalkRun* run;
    int32_t n;

    // Walk values of channel c (red, green, blue) for lines of parity p.
    int16_t* Walk(int32_t parity, int32_t channel) const {
        return arrays + (3 * parity + channel) * static_cast<size_t>(n);
    }
    uint16_t* Draws(int32_t channel) const { return draws + channel * static_cast<size_t>(n); }
    // One line's step of channel c, its draws starting after `start`.
    void StepChannel(uint32_t start, int32_t parity, int32_t c) const {
        StepWalkChannel(run->lines, start, c, n, Walk(parity, c), Walk(1 - parity, c), Draws(c));
    }
    void Step(CrtRandom& random, int32_t parity) const {
        for (int32_t c = 0; c < 3; ++c) StepChannel(random.State(), parity, c);
        random.Seed(run->lines.lineSkip.Apply(random.State()));
    }
};

constexpr size_t Align8(size_t bytes) { return (bytes + 7) & ~size_t{7}; }
constexpr size_t kArrayOffset = Align8(sizeof(WalkHeader));
constexpr size_t DrawOffset(size_t n) { return Align8(kArrayOffset + 6 * n * sizeof(int16_t)); }
constexpr size_t RunOffset(size_t n) { return Align8(DrawOffset(n) + 3 * n * sizeof(uint16_t)); }
constexpr size_t ScratchBytes(size_t n) { return RunOffset(n) + sizeof(WalkRun); }
static_assert(FitsStageScratch<uint8_t>(ScratchBytes(kWorkLineRecords)));

WalkTable WalkTableOf(CFilterEngine& e) {
    const size_t n = static_cast<size_t>(e.lineLength);
    uint8_t* table = StageScratchAs<uint8_t>(e);
    return {reinterpret_cast<WalkHeader*>(table), reinterpret_cast<int16_t*>(table + kArrayOffset),
            reinterpret_cast<uint16_t*>(table + DrawOffset(n)), reinterpret_cast<WalkRun*>(table + RunOffset(n)),
            e.lineLength};
}

// The pass's first line's set-up: the level table, the widths drawn from the
// line's random state, the generator seeded from it, and the starting walk
// in the arrays of `parity`; the generator then stands where that line's
// own moves start.
CrtRandom StartWalk(CFilterEngine& e, const WalkTable& t, int32_t step, int32_t low, int32_t high, int32_t parity) {
    WalkHeader& header = *t.header;
    const int32_t lo = low < high ? low : 0;
    const int32_t hi = low < high ? high : 255;
    for (int32_t i = 0; i < 256; ++i) header.levels[i] = static_cast<uint8_t>(lo + i * (hi - lo) / 255);
    CrtRandom random(static_cast<uint32_t>(e.randomState));
    const int32_t before = e.randomState;
    e.randomState += 10000 * e.stepY;
    for (int32_t c = 0; c < 3; ++c) {
        const int32_t v = before != 0 ? e.StepRandomSeed() % 48 : 16;
        // At least 1: a zero width would leave no draw to reduce.
        header.widths[c] = std::max(((step * (v + 2048)) >> 10) + 1, 1);
    }
    // Start values: this generator's range makes them 0..3.
    for (int32_t c = 0; c < 3; ++c) t.Walk(parity, c)[0] = static_cast<int16_t>((random.Next() % 2560000) / 10000);
    for (int32_t j = 1; j < t.n; ++j) {
        for (int32_t c = 0; c < 3; ++c) {
            int16_t* values = t.Walk(parity, c);
            values[j] = static_cast<int16_t>(FoldWalk(values[j - 1] + random.Next() % header.widths[c] - step));
        }
    }
    t.run->lines = MakeWalkLines(t.n, step, header.widths);
    return random;
}

// The kept walks of a pass in bands: the header, the seeded generator, and
// the walk line k * kKeepEvery moves, for every k, one byte a value.
struct WalkKeeps {
    WalkHeader header;
    uint32_t seed;
};
constexpr size_t kKeepsOffset = Align8(sizeof(WalkKeeps));

int64_t WalkKeepBytes(const CFilterEngine& e) {
    const int64_t keeps = (int64_t{e.lineCount} + kKeepEvery - 1) / kKeepEvery;
    return static_cast<int64_t>(kKeepsOffset) + keeps * 3 * e.lineLength;
}

// How far along a line the walk of kKeepEvery lines reaches: each line's
// mean reads 4 positions each way.
constexpr int32_t kKeptReach = 4 * kKeepEvery;

// Positions lo .. hi - 1 of channel c, walked over `lines` lines from line
// `from`.
struct KeptPiece {
    int32_t channel;
    int32_t from;
    int32_t lines;
    int32_t lo;
    int32_t hi;
};

// Walks a piece from the kept walk `before` (of line from) to `after` (of
// line from + lines). Each line's mean reads 4 positions beyond each side,
// so the walk starts that much wider per line to go and narrows line by
// line; at the line's ends it has what the whole line has. `seed` is the
// generator's state where line 0's draws start.
void WalkKeptPiece(const WalkLines& walk, uint32_t seed, int32_t n, const KeptPiece& part, const uint8_t* before,
                   uint8_t* after) {
    const int32_t first = std::max(part.lo - 4 * part.lines, 0);
    const int32_t last = std::min(part.hi + 4 * part.lines, n);
    const int32_t width = last - first;
    std::vector<int16_t> buffers(2 * static_cast<size_t>(width));
    std::vector<uint16_t> draws(static_cast<size_t>(width));
    int16_t* values = buffers.data();
    int16_t* next = values + width;
    for (int32_t j = first; j < last; ++j) values[j - first] = before[j];
    for (int32_t l = 0; l < part.lines; ++l) {
        const int32_t reach = 4 * (part.lines - l);
        const int32_t lo = std::max(part.lo - reach, 0);
        const int32_t hi = std::min(part.hi + reach, n);
        const uint64_t skipped = 3 * (static_cast<uint64_t>(n) * static_cast<uint64_t>(part.from + l) +
                                      static_cast<uint64_t>(lo));
        StepWalkChannel(walk, CrtRandom::CrtSkip::Of(skipped).Apply(seed), part.channel, hi - lo,
                        values + (lo - first), next + (lo - first), draws.data());
        std::swap(values, next);
    }
    for (int32_t j = part.lo; j < part.hi; ++j) after[j] = static_cast<uint8_t>(values[j - first]);
}

// Before the bands split: the first line's set-up, then the walk of the
// whole pass, keeping every kKeepEvery-th line's. The run-time generator is
// left where the pass leaves it on one thread.
void WalkWholePass(CFilterEngine& e) {
    const int32_t* args = e.stages[static_cast<size_t>(e.stageIndex)].args;
    const int32_t n = e.lineLength;
    if (n <= 0) return;
    const WalkTable t = WalkTableOf(e);
    CrtRandom random = StartWalk(e, t, args[0], args[1], args[2], 0);
    auto* keeps = static_cast<uint8_t*>(e.AllocateRunBlock(kRunBlockOwnerWalkKeeps, WalkKeepBytes(e)));
    const uint32_t seed = random.State();
    if (keeps != nullptr) {
        auto& head = *reinterpret_cast<WalkKeeps*>(keeps);
        head.header = *t.header;
        head.seed = seed;
        const int32_t lastKept = (e.lineCount - 1) / kKeepEvery * kKeepEvery;
        uint8_t* kept = keeps + kKeepsOffset;
        for (int32_t c = 0; c < 3; ++c) {
            const int16_t* values = t.Walk(0, c);
            for (int32_t j = 0; j < n; ++j) kept[static_cast<size_t>(c) * n + j] = static_cast<uint8_t>(values[j]);
        }
        // Each channel's line in pieces, the pieces side by side, from one
        // kept walk to the next.
        const int32_t threads = e.StageThreads();
        const int32_t pieces = std::clamp(std::min((threads + 2) / 3, n / (2 * kKeptReach)), 1, threads);
        for (int32_t from = 0; from < lastKept; from += kKeepEvery) {
            const int32_t lines = std::min(kKeepEvery, lastKept - from);
            const uint8_t* before = kept + static_cast<size_t>(from / kKeepEvery) * 3 * n;
            uint8_t* after = kept + static_cast<size_t>((from + lines) / kKeepEvery) * 3 * n;
            RunRowBands(threads, 3 * pieces, [&](int32_t, int32_t first, int32_t end) {
                for (int32_t task = first; task < end; ++task) {
                    const int32_t c = task / pieces;
                    const int32_t piece = task % pieces;
                    const KeptPiece part{c, from, lines, BandStart(n, piece, pieces), BandStart(n, piece + 1, pieces)};
                    WalkKeptPiece(t.run->lines, seed, n, part, before + static_cast<size_t>(c) * n,
                                  after + static_cast<size_t>(c) * n);
                }
            });
        }
    }
    random.Seed(seed);
    random.Skip(3 * static_cast<uint64_t>(n) * static_cast<uint64_t>(std::max(e.lineCount, 0)));
    CrtGlobalRandom().Seed(random.State());
}

// A band's first line: the walk its line moves, from the kept walk at or
// before it (or the pass's start, when nothing was kept), walked on to its
// line.
CrtRandom JoinWalk(CFilterEngine& e, const WalkTable& t, int32_t step, int32_t low, int32_t high) {
    const int32_t line = e.lineIndex;
    const auto* keeps = static_cast<const uint8_t*>(e.RunBlockOf(kRunBlockOwnerWalkKeeps, WalkKeepBytes(e)));
    CrtRandom random;
    int32_t from = 0;
    if (keeps == nullptr) {
        // The first line's set-up again, from the pass's first random state,
        // leaving the line's own state as it was (line 0's is already the
        // state that set-up leaves).
        const int32_t own = e.randomState;
        e.randomState = e.LineSeed(0);
        random = StartWalk(e, t, step, low, high, 0);
        e.randomState = own;
    } else {
        const auto& head = *reinterpret_cast<const WalkKeeps*>(keeps);
        *t.header = head.header;
        t.run->lines = MakeWalkLines(t.n, step, head.header.widths);
        from = line / kKeepEvery * kKeepEvery;
        const uint8_t* kept = keeps + kKeepsOffset + static_cast<size_t>(from / kKeepEvery) * 3 * t.n;
        for (int32_t c = 0; c < 3; ++c) {
            int16_t* values = t.Walk(from & 1, c);
            for (int32_t j = 0; j < t.n; ++j) values[j] = kept[c * t.n + j];
        }
        random.Seed(head.seed);
        random.Skip(3 * static_cast<uint64_t>(t.n) * static_cast<uint64_t>(from));
    }
    for (int32_t k = from; k < line; ++k) t.Step(random, k & 1);
    return random;
}

}  // namespace

void CFilterEngine::RandomWalkNoise(int32_t step, int32_t low, int32_t high) {
    if (!running) {
        AddStage3(&CFilterEngine::RandomWalkNoise, 1, 1, 1, step, low, high);
        // Line-local but for the walk each line moves on to the next: the
        // set-up walks the whole pass once before the bands split, keeping
        // the walk every few lines, and a band's first line walks on from
        // the kept walk before it. The lines draw from the run-time
        // generator skipped to their own draws, never from the global one.
        MarkSetUpBeforeBands(&WalkWholePass);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    const WalkTable t = WalkTableOf(*this);
    const int32_t parity = lineIndex & 1;
    const bool banded = passSetUpDone != 0;
    CrtRandom random;
    if (firstLine && banded) {
        if (lineIndex == 0) randomState = passSetUpRandom;
        random = JoinWalk(*this, t, step, low, high);
    } else if (firstLine) {
        random = StartWalk(*this, t, step, low, high, parity);
    } else {
        random.Seed(banded ? t.run->random : CrtGlobalRandom().State());
    }
    t.Step(random, parity);
    if (banded) {
        t.run->random = random.State();
    } else {
        CrtGlobalRandom().Seed(random.State());
    }
    const uint8_t* levels = t.header->levels;
    const int16_t* red = t.Walk(1 - parity, 0);
    const int16_t* green = t.Walk(1 - parity, 1);
    const int16_t* blue = t.Walk(1 - parity, 2);
    for (int32_t j = 0; j < n; ++j) {
        outputLine[j].red = levels[red[j]];
        outputLine[j].green = levels[green[j]];
        outputLine[j].blue = levels[blue[j]];
    }
}
