// Region fill through the mask plane: FlagQuantisedEdges marks where the
// median quantised colour changes, RegionGrowFill floods every 4-connected
// area of unfilled pixels with its (varied) mean colour and paints the
// boundary pixels around it through a tone table (region_fill_ways.h).

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "stages/generators/region_fill_ways.h"

namespace {

// Keeps the packed byte counters from overflowing: a column holds at most 2*7+1 = 15 window rows,
// and the horizontal sum adds 15 columns, so one level's count reaches at most 225 of a byte's
// 255.
constexpr int32_t kMaxEdgeRadius = 7;

int32_t Clamp255(int32_t x) { return std::clamp(x, 0, 255); }

struct EdgeState {
    // The shift that sends a channel value to one byte of a packed counter is (v * levels) >> 5
    // rounded down to a multiple of 8. With 4 levels, 0 maps to shift 0 and 255 to (1020 >> 5) &
    // ~7 = 24. With 2 levels, only shifts 0 and 8 occur.
    uint32_t levelBit[256];
    int32_t radius;
    int32_t levels;
    uint32_t previous[kWorkLineRecords];
    // Per column and channel, the four 8-bit counts of window rows at each level, packed in one
    // word.
    uint32_t histogram[kWorkLineRecords][3];
};
static_assert(FitsStageScratch<EdgeState>(1));

struct FillState {
    RegionWalkPosition position;
    RegionFillRule rule;
    int32_t filled;  // the one scan filled the whole pass on its first line
};
static_assert(FitsStageScratch<FillState>(1));

// A curve is chosen only when the top four option bits are exactly 1, 2, 4 or 8; any other value,
// combinations included, gives nullptr.
const uint8_t* ToneCurve(const CFilterEngine& engine, uint32_t options) {
    switch (options >> 28) {
        case 1: return engine.curveTable[kCurveSquare];
        case 2: return engine.curveTable[kCurveInverseSquare];
        case 4: return engine.curveTable[kCurveS];
        case 8: return engine.curveTable[kCurveInverseS];
        default: return nullptr;
    }
}

}  // namespace

void CFilterEngine::FlagQuantisedEdges(int32_t levels, int32_t radius, int32_t boost) {
    if (!running) {
        AddStage3(&CFilterEngine::FlagQuantisedEdges, 1, 1, 1, levels, radius, boost);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    EdgeState* state = StageScratchAs<EdgeState>(*this);
    const int32_t n = lineLength;
    // State is built only on the pass's first line; later lines use the histogram and codes kept
    // in scratch from the line before.
    if (firstLine) {
        FillMaskPlane(255);
        state->radius = std::clamp(radius, 0, kMaxEdgeRadius);
        state->levels = std::clamp(levels, 2, 4);
        std::memset(state->histogram, 0, sizeof(uint32_t) * 3 * static_cast<size_t>(n));
        for (int32_t v = 0; v < 256; ++v) state->levelBit[v] = static_cast<uint32_t>((v * state->levels) >> 5) & ~7u;
    }
    const int32_t b = state->radius;
    // The absolute value is taken in unsigned so that negating the most negative int32 cannot
    // overflow.
    const uint32_t magnitude = boost < 0 ? 0u - static_cast<uint32_t>(boost) : static_cast<uint32_t>(boost);
    const int32_t h = static_cast<int32_t>(magnitude * 256u) / 100;
    auto addRow = [&](const DibPixel* row, int32_t sign) {
        for (int32_t i = 0; i < n; ++i) {
            const int32_t r = row[i].red;
            const int32_t g = row[i].green;
            const int32_t bl = row[i].blue;
            // Each channel is pushed away from the other two before quantising. With boost 50 (h =
            // 128), r=200 and g=b=100 give 200 + (128*200 >> 8) = 300, which clamps to 255.
            const int32_t rb = Clamp255(r + ((h * (2 * r - g - bl)) >> 8));
            const int32_t gb = Clamp255(g + ((h * (2 * g - r - bl)) >> 8));
            const int32_t bb = Clamp255(bl + ((h * (2 * bl - r - g)) >> 8));
            uint32_t* word = state->histogram[i];
            // For sign -1 the unit is all ones, so shifting it adds -(1 << shift) modulo 2^32.
            // This takes one from that byte only, which works while the byte is nonzero.
            const uint32_t unit = static_cast<uint32_t>(sign);
            word[0] += unit << state->levelBit[rb];
            word[1] += unit << state->levelBit[gb];
            word[2] += unit << state->levelBit[bb];
        }
    };
    if (firstLine) {
        // The first line fills the whole vertical window. Later lines slide it down one row by
        // adding the new bottom row and removing the row that left the top.
        for (int32_t k = -b; k <= b; ++k) addRow(window[kWindowCentre + k], 1);
    } else {
        addRow(window[kWindowCentre + b], 1);
        addRow(window[kWindowCentre - b - 1], -1);
    }
    // The horizontal window as a running sum of packed counters.
    uint32_t sums[3] = {0, 0, 0};
    // Primes the sum with columns 0 .. b-1, so that after the loop adds column i+b the sum covers
    // max(0, i-b) .. min(n-1, i+b).
    for (int32_t i = 0; i < std::min(b, n); ++i) {
        for (int32_t c = 0; c < 3; ++c) sums[c] += state->histogram[i][c];
    }
    uint32_t left = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (i + b < n) {
            for (int32_t c = 0; c < 3; ++c) sums[c] += state->histogram[i + b][c];
        }
        if (i - b - 1 >= 0) {
            for (int32_t c = 0; c < 3; ++c) sums[c] -= state->histogram[i - b - 1][c];
        }
        uint32_t code = 0;
        for (int32_t c = 0; c < 3; ++c) {
            const int32_t c0 = sums[c] & 255;
            const int32_t c1 = (sums[c] >> 8) & 255;
            const int32_t c2 = (sums[c] >> 16) & 255;
            const int32_t c3 = (sums[c] >> 24) & 255;
            const int32_t half = (c0 + c1 + c2 + c3) / 2;
            // Picks the median level. With counts 1, 2, 3, 3 the total is 9 and half is 4. Since 3
            // < 6 the upper pair is taken, and c3 = 3 < 4 gives level 2, the 5th of the nine
            // sorted values.
            const uint32_t level = c0 + c1 < c2 + c3 ? (c3 >= half ? 3 : 2) : (c0 < half ? 1 : 0);
            code |= level << (2 * c);
        }
        // The mask starts at 255 and drops to boundary (0) where the code differs from the left
        // pixel or, after the first line, from the pixel above.
        if ((i > 0 && code != left) || (!firstLine && code != state->previous[i])) {
            maskLine[static_cast<int64_t>(i) * maskStep] = 0;
        }
        state->previous[i] = code;
        left = code;
    }
    ReadLineFrom(&sourceImage, outputLine);
}

void CFilterEngine::RegionGrowFill(int32_t options, int32_t amount) {
    if (!running) {
        AddStage2(&CFilterEngine::RegionGrowFill, 1, 0, 0, options, amount < 0 ? 0 - amount : amount);
        return;
    }
    if (maskPlane == nullptr || lineLength <= 0) return;
    FillState* state = StageScratchAs<FillState>(*this);
    RegionFillPlanes planes;
    planes.image = workingImage;
    // The mask spans the whole source width, so the stride is that width and the mask pointer is
    // offset to the selection's top-left.
    planes.maskStride = sourceImage.width;
    planes.mask = maskPlane + int64_t{selection.top} * planes.maskStride + selection.left;
    planes.left = selection.left;
    planes.top = selection.top;
    planes.width = selection.width;
    planes.height = selection.height;
    const RegionFillProgress progress = [this](int64_t done, int64_t total) { return PassProgress(done, total); };
    if (firstLine) {
        state->position = RegionWalkPosition{0, 0, 0};
        RegionFillRule& rule = state->rule;
        rule.options = static_cast<uint32_t>(options);
        rule.amount = amount;
        const int32_t k = options & 0xFF;
        const uint8_t* curve = ToneCurve(*this, rule.options);
        // The low byte of options is a percentage. With a curve, the tone blends curve and
        // identity: k = 50 gives weight 128, so curve[v] = 200 and v = 100 give (25600 + 12800) >>
        // 8 = 150. Without a curve, every tone is k.
        const int32_t weight = k * 256 / 100;
        for (int32_t v = 0; v < 256; ++v) rule.tone[v] = curve != nullptr ? (curve[v] * weight + v * (256 - weight)) >> 8 : k;
        // The pass is this stage alone (no post-operation sees a line), so
        // the whole fill may happen on its first line.
        const FilterStage& stage = stages[static_cast<size_t>(stageIndex)];
        const bool alone = std::all_of(std::begin(stage.postOps), std::end(stage.postOps),
                                       [](int32_t op) { return op == kPostOpFree; });
        const RegionFillSchedule schedule{lineLength, lineCount, seedBase};
        // When the one-scan fill returns false (for example for an unhandled pixel format or the
        // shrink-by-size option), filled stays 0 and the budgeted walks fill line by line.
        state->filled = alone && FillRegionsInOneScan(planes, rule, schedule, StageThreads(), progress) ? 1 : 0;
    }
    if (state->filled != 0) return;
    // Each line grants 2 * lineLength more budget, the same per-line allowance LineBudget gives
    // the one-scan fill.
    state->position.budget += 2 * int64_t{lineLength};
    WalkRegionsWithBudget(planes, state->rule, &state->position, &randomState, progress);
}
