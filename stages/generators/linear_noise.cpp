#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/work_buffer.h"
#include "stages/generators/generator_conventions.h"

namespace {

constexpr int32_t kWalkDraw = 10000;
constexpr int32_t kWalkBackward = 2;
constexpr int32_t kWalkAlternate = 0;
// A multiple of 512 that keeps the folded level positive.
constexpr int32_t kFoldBias = 25600000;

static_assert(FitsStageScratch<int32_t>(kWorkLineRecords));

}  // namespace

void CFilterEngine::LinearNoise(int32_t amplitude, int32_t direction) {
    if (!running) {
        AddStage2(&CFilterEngine::LinearNoise, 1, 1, 1, amplitude, direction);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    int32_t* previous = StageScratchAs<int32_t>(*this);
    const int32_t spread = 2 * amplitude + 1;
    if (firstLine) {
        // A random walk along the first line.
        int32_t level = StepRandomSeed() % kWalkDraw * 256 / kWalkDraw;
        for (int32_t i = 0; i < lineLength; ++i) {
            level += StepRandomSeed() % kWalkDraw * spread / kWalkDraw - amplitude;
            previous[i] = level;
        }
    }
    const bool backward = direction == kWalkBackward || (direction == kWalkAlternate && ((lineX + lineY) & 1) != 0);
    const int32_t start = backward ? lineLength - 1 : 0;
    const int32_t step = backward ? -1 : 1;
    int32_t level = previous[start];
    for (int32_t n = 0, i = start; n < lineLength; ++n, i += step) {
        level = (spread * (StepRandomSeed() % kWalkDraw) / kWalkDraw + previous[i] + level - amplitude) >> 1;
        previous[i] = level;
        const int32_t folded = level + kFoldBias;
        const int32_t grey = folded & 255;
        WriteGrey(&outputLine[i], (folded & 256) ? 255 - grey : grey);
    }
}
