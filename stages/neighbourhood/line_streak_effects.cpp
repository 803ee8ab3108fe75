#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "imagelib/tone_functions.h"

// Effects along whole lines: a random-walk shift of each line, tinted old
// film lines, bright streaks that fade along the line, and the transparency
// splash with scattered colours.

namespace {

constexpr int32_t kJitterReach = 8;
constexpr int32_t kMovieSlots = 100;
constexpr int32_t kTrailScale = 10000;
constexpr int32_t kTrailFull = 255 * kTrailScale;

static_assert(FitsStageScratch<int32_t>(kWorkLineRecords));
static_assert(FitsStageScratch<int32_t>(kMovieSlots + 2 * static_cast<size_t>(kWorkLineRecords)));

// Trail length in pixels (at least 1) turned into the decay per pixel of a
// value scaled by 10000.
int32_t TrailDecay(int32_t length) { return kTrailFull / std::max(length, 1); }

// Calls visit(k) for every index of a line of n pixels, from its start or,
// reversed, from its end.
template <typename Visit>
void WalkLine(int32_t n, bool reverse, Visit visit) {
    for (int32_t j = 0; j < n; ++j) visit(reverse ? n - 1 - j : j);
}

}  // namespace

void CFilterEngine::JitterNoise(int32_t amount) {
    if (!running) {
        AddStage1(&CFilterEngine::JitterNoise, 1, 1, 1, amount);
        return;
    }
    int32_t* offsets = StageScratchAs<int32_t>(*this);
    if (firstLine) {
        int32_t sum = 0;
        for (int32_t line = 0; line < lineCount && line < kWorkLineRecords; ++line) {
            int32_t c = (StepRandomSeed() % 90000) / 10000 - 4;
            if (sum + c < -kJitterReach || sum + c > kJitterReach) c = -c;
            sum += c;
            offsets[line] = sum;
        }
    }
    const int32_t shift = lineIndex < kWorkLineRecords ? amount * offsets[lineIndex] / 100 : 0;
    for (int32_t k = 0; k < lineLength; ++k) {
        const int32_t from = k + shift;
        outputLine[k] = from >= 0 && from < lineLength ? inputLine[from] : backgroundPixel;
    }
}

void CFilterEngine::OldMovieStage(int32_t lines, int32_t strength) {
    if (!running) {
        AddStage2(&CFilterEngine::OldMovieStage, 1, 1, 1, lines, strength);
        return;
    }
    int32_t* order = StageScratchAs<int32_t>(*this);
    int32_t* records = order + kMovieSlots;  // grey and strength per line
    const int32_t lineTotal = std::min(lineCount, kWorkLineRecords);
    if (firstLine) {
        RandomPermutation(order, kMovieSlots);
        std::fill(records, records + 2 * static_cast<size_t>(lineTotal), 0);
        // The permutation has 100 entries: more tinted lines than that
        // would read past it.
        const int32_t tinted = std::clamp(lines, 0, kMovieSlots);
        for (int32_t i = 0; i < tinted; ++i) {
            const int32_t line = lineTotal * order[i] / kMovieSlots;
            records[2 * line] = (StepRandomSeed() % 10000) * 256 / 10000;
            records[2 * line + 1] = (StepRandomSeed() % 10000) * 256 / 10000;
        }
    }
    const bool known = lineIndex >= 0 && lineIndex < lineTotal;
    const int32_t grey = known ? records[2 * lineIndex] : 0;
    const int32_t w = known ? strength * records[2 * lineIndex + 1] / 100 : 0;
    for (int32_t k = 0; k < lineLength; ++k) {
        DibPixel p = inputLine[k];
        if (w != 0) {
            for (uint8_t* c : {&p.blue, &p.green, &p.red}) *c = static_cast<uint8_t>((w * grey + (256 - w) * *c) >> 8);
        }
        outputLine[k] = p;
    }
}

void CFilterEngine::LightStreaks(int32_t length, int32_t reverse, int32_t period) {
    if (!running) {
        AddStage3(&CFilterEngine::LightStreaks, 1, 1, 1, length, reverse, period);
        // Line-local: trails along its own input line.
        MarkLineLocal(1);
        return;
    }
    double x = 0;
    if (period >= 2) x = (static_cast<double>(lineIndex % period) / (period - 1) - 0.5) * 2;
    const int32_t side = std::min(selection.width, selection.height);
    const int32_t decay = TrailDecay(TruncToInt32((1 - std::abs(x)) * length * side / 100));
    int32_t h[3] = {};
    WalkLine(lineLength, reverse != 0, [&](int32_t k) {
        DibPixel p = inputLine[k];
        uint8_t* channels[3] = {&p.blue, &p.green, &p.red};
        for (int32_t c = 0; c < 3; ++c) {
            h[c] = std::max({h[c] - decay, 0, *channels[c] * kTrailScale});
            *channels[c] = static_cast<uint8_t>(h[c] / kTrailScale);
        }
        outputLine[k] = p;
    });
}

void CFilterEngine::SplashStage(int32_t length, int32_t reverse, int32_t curve) {
    if (!running) {
        AddStage3(&CFilterEngine::SplashStage, 1, 1, 1, length, reverse, curve);
        // Line-local: trails along its own input line with draws from the line's random state; its curve depends on
        // the arguments alone.
        MarkLineLocal(1);
        return;
    }
    uint8_t* table = StageScratchAs<uint8_t>(*this);
    if (firstLine) {
        for (int32_t i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(ToneCurvePower(i, curve));
    }
    const int32_t side = std::min(selection.width, selection.height);
    const int32_t decay = TrailDecay(length * side / 100);
    int32_t g = 0;
    DibPixel latched{0, 0, 0, 0, 0, 0};
    bool armed = false;
    WalkLine(lineLength, reverse != 0, [&](int32_t k) {
        const DibPixel& in = inputLine[k];
        g = std::max({g - decay, 0, (255 - in.alpha) * kTrailScale});
        DibPixel out = in;
        out.alpha = table[g / kTrailScale];
        if (out.alpha == 0) {
            armed = true;
        } else if (armed) {
            latched = in;
            armed = false;
        }
        if (StepRandomSeed() % 10000 <= 4999) {
            out.blue = latched.blue;
            out.green = latched.green;
            out.red = latched.red;
        }
        outputLine[k] = out;
    });
}
