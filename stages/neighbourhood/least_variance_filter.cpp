// LeastVarianceBlockFilter: each pixel takes the mean colour of the calmest
// 3 x 3 block among a set of blocks centred near it.
#include <algorithm>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"

namespace {

// Statistics of one 3 x 3 block: truncated channel means and the dispersion
// 9 * (sum of squares) - sum(R)^2 - sum(G)^2 - sum(B)^2.
struct BlockRecord {
    int32_t red;
    int32_t green;
    int32_t blue;
    int32_t dispersion;
};

constexpr int32_t kBlockRing = 8;
constexpr int32_t kBlockLead = 2;   // records before position 0 (and after n - 1)
// Stage scratch: the ring of block rows, then each position's calmest block
// over a fixed set's rows.
static_assert(static_cast<size_t>(kBlockRing) * (kWorkLineRecords + 2 * kBlockLead) * sizeof(BlockRecord) +
                  (kWorkLineRecords + 2 * kBlockLead) * sizeof(const BlockRecord*) <=
              kStageTableBytes);

// Candidate block centres (dx from, dx to, dy from, dy to) of the five sets
// variant 0 picks from, and of variants 1..3.
struct CandidateSet {
    int32_t dxFrom, dxTo, dyFrom, dyTo;
};
constexpr CandidateSet kRandomSets[5] = {{-1, 1, -1, 1}, {0, 2, -1, 1}, {-2, 0, -1, 1}, {-1, 1, 0, 2}, {-1, 1, -2, 0}};
constexpr CandidateSet kVariantSets[4] = {{-1, 1, -1, 1}, {-1, 1, -1, 1}, {-2, 1, -2, 1}, {-2, 2, -2, 2}};

// Fills one ring row with the blocks centred on window line offset dy.
void BuildBlockRow(DibPixel* const* window, int32_t dy, int32_t n, BlockRecord* row) {
    const DibPixel* lines[3] = {window[kWindowCentre + dy - 1], window[kWindowCentre + dy],
                                window[kWindowCentre + dy + 1]};
    // Column sums over the three lines, for positions -1 .. n.
    int32_t colR[3], colG[3], colB[3], colQ[3];
    auto column = [&](int32_t j, int32_t slot) {
        int32_t r = 0, g = 0, b = 0, q = 0;
        for (const DibPixel* line : lines) {
            const DibPixel& p = line[j];
            r += p.red;
            g += p.green;
            b += p.blue;
            q += p.red * p.red + p.green * p.green + p.blue * p.blue;
        }
        colR[slot] = r;
        colG[slot] = g;
        colB[slot] = b;
        colQ[slot] = q;
    };
    column(-1, 0);
    column(0, 1);
    for (int32_t i = 0; i < n; ++i) {
        column(i + 1, (i + 2) % 3);
        const int32_t r = colR[0] + colR[1] + colR[2];
        const int32_t g = colG[0] + colG[1] + colG[2];
        const int32_t b = colB[0] + colB[1] + colB[2];
        const int32_t q = colQ[0] + colQ[1] + colQ[2];
        row[kBlockLead + i] = {r / 9, g / 9, b / 9, 9 * q - r * r - g * g - b * b};
    }
    for (int32_t k = 0; k < kBlockLead; ++k) {
        row[k] = row[kBlockLead];
        row[kBlockLead + n + k] = row[kBlockLead + n - 1];
    }
}

}  // namespace

void CFilterEngine::LeastVarianceBlockFilter(int32_t variant) {
    if (!running) {
        AddStage1(&CFilterEngine::LeastVarianceBlockFilter, 1, 1, 1, std::clamp(variant, 0, 3));
        // Line-local: its ring of block rows comes from the window and is rebuilt on a band's first line.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    const int32_t rowLength = n + 2 * kBlockLead;
    BlockRecord* ring = reinterpret_cast<BlockRecord*>(stageScratch);
    auto rowOf = [&](int32_t line) { return ring + static_cast<size_t>((line - 2) & (kBlockRing - 1)) * rowLength; };
    const int32_t li = lineIndex;
    if (li == 0 || firstLine) {
        for (int32_t dy = -2; dy <= 2; ++dy) BuildBlockRow(window, dy, n, rowOf(li + dy));
    } else {
        BuildBlockRow(window, 2, n, rowOf(li + 2));
    }
    const BlockRecord* rows[5];
    for (int32_t dy = -2; dy <= 2; ++dy) rows[dy + 2] = rowOf(li + dy) + kBlockLead;

    const int32_t fixedSet = std::clamp(variant, 0, 3);
    const auto write = [&](int32_t i, const BlockRecord* best) {
        DibPixel out = inputLine[i];
        out.red = static_cast<uint8_t>(best->red);
        out.green = static_cast<uint8_t>(best->green);
        out.blue = static_cast<uint8_t>(best->blue);
        outputLine[i] = out;
    };
    if (fixedSet != 0) {
        // Scanning dx, then dy, upward, a later block wins only when
        // strictly calmer: the winner is the earliest calmest block of the
        // earliest column holding one. So each position's calmest block
        // over the set's rows (the upper one on a tie) is found once, and a
        // pixel then scans only the set's columns of those.
        const CandidateSet set = kVariantSets[fixedSet];
        const BlockRecord** calmest =
            reinterpret_cast<const BlockRecord**>(ring + static_cast<size_t>(kBlockRing) * rowLength) + kBlockLead;
        for (int32_t x = set.dxFrom; x <= n - 1 + set.dxTo; ++x) {
            const BlockRecord* best = &rows[set.dyFrom + 2][x];
            for (int32_t dy = set.dyFrom + 1; dy <= set.dyTo; ++dy) {
                const BlockRecord* candidate = &rows[dy + 2][x];
                if (candidate->dispersion < best->dispersion) best = candidate;
            }
            calmest[x] = best;
        }
        for (int32_t i = 0; i < n; ++i) {
            const BlockRecord* best = calmest[i + set.dxFrom];
            for (int32_t dx = set.dxFrom + 1; dx <= set.dxTo; ++dx) {
                const BlockRecord* candidate = calmest[i + dx];
                if (candidate->dispersion < best->dispersion) best = candidate;
            }
            write(i, best);
        }
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        const CandidateSet set = kRandomSets[(StepRandomSeed() % 50000) / 10000];
        // Scanning dx, then dy, upward: a later block wins only when strictly calmer.
        const BlockRecord* best = &rows[set.dyFrom + 2][i + set.dxFrom];
        for (int32_t dx = set.dxFrom; dx <= set.dxTo; ++dx) {
            for (int32_t dy = set.dyFrom; dy <= set.dyTo; ++dy) {
                const BlockRecord* candidate = &rows[dy + 2][i + dx];
                if (candidate->dispersion < best->dispersion) best = candidate;
            }
        }
        write(i, best);
    }
}
