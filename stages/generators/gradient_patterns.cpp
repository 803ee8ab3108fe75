#include <algorithm>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/colour_word.h"
#include "imagelib/work_buffer.h"
#include "stages/generators/generator_conventions.h"

namespace {

constexpr int32_t kRandomHueSteps = 12;   // four distinct hues on a 30-degree grid
constexpr int32_t kRandomHueStep = 30;
constexpr int32_t kSampleWeightOne = 256;

struct CornerColours {
    int32_t channel[4][3];  // corners top-left, top-right, bottom-left, bottom-right; blue, green, red
};

// Per pixel of the line: the two sample positions it lies between and the
// weight of the second in 1/256.
struct SampleSpan {
    int32_t low;
    int32_t high;
    int32_t weight;
};
static_assert(FitsStageScratch<CornerColours>(1) && FitsStageScratch<SampleSpan>(kWorkLineRecords));

}  // namespace

void CFilterEngine::FourCornerGradient(int32_t hue1, int32_t hue2, int32_t hue3, int32_t hue4, int32_t saturation,
                                       int32_t lightness, int32_t random) {
    if (!running) {
        AddStage7(&CFilterEngine::FourCornerGradient, 1, 1, 1, hue1, hue2, hue3, hue4, saturation, lightness, random);
        // Line-local: paints its line from its position, with random hues
        // drawn as on the pass's first line.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    CornerColours* corners = StageScratchAs<CornerColours>(*this);
    if (firstLine) {
        SetUpAsOnFirstLine([&] {
            int32_t hues[4] = {hue1, hue2, hue3, hue4};
            if (random != 0) {
                int32_t order[kRandomHueSteps];
                RandomPermutation(order, kRandomHueSteps);
                const int32_t start = StepRandomSeed() % 360;
                for (int32_t i = 0; i < 4; ++i) hues[i] = (start + kRandomHueStep * order[i]) % 360;
            }
            for (int32_t i = 0; i < 4; ++i) {
                const uint32_t colour = DecodeColourSpec((hues[i] + 360) * 65536 + saturation * 256 + lightness);
                corners->channel[i][0] = static_cast<int32_t>((colour >> 16) & 0xFF);
                corners->channel[i][1] = static_cast<int32_t>((colour >> 8) & 0xFF);
                corners->channel[i][2] = static_cast<int32_t>(colour & 0xFF);
            }
        });
    }
    // A side of one pixel divides by 1 and takes the left or top corners.
    const int32_t spanX = selection.width < 2 ? 1 : selection.width - 1;
    const int32_t spanY = selection.height < 2 ? 1 : selection.height - 1;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const int32_t hx = spanX - x;
        const int32_t hy = spanY - y;
        uint8_t* channels = reinterpret_cast<uint8_t*>(&outputLine[i]);
        for (int32_t c = 0; c < 3; ++c) {
            const int32_t* k = &corners->channel[0][c];
            const int32_t top = (k[0] * hx + k[3] * x) / spanX;
            const int32_t bottom = (k[6] * hx + k[9] * x) / spanX;
            channels[c] = static_cast<uint8_t>((y * bottom + hy * top) / spanY);
        }
    }
}

void CFilterEngine::PiecewiseLinearLine(int32_t count) {
    if (!running) {
        AddStage1(&CFilterEngine::PiecewiseLinearLine, 1, 1, 1, count);
        // Line-local: interpolates its line of the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || operandLine == nullptr || lineLength <= 0) return;
    SampleSpan* spans = StageScratchAs<SampleSpan>(*this);
    if (firstLine) {
        // At least one segment; positions in 64 bits, so no count makes an
        // index wrap outside the line.
        const int64_t n = std::max(count, 1);
        const int64_t last = lineLength < 2 ? 1 : lineLength - 1;
        auto position = [&](int64_t i) { return last * i / n; };
        for (int32_t j = 0; j < lineLength; ++j) {
            const int64_t k = j * n / last;
            const int64_t low = std::min(k, n);
            const int64_t high = std::min(k + 1, n);
            const int64_t from = position(low);
            const int64_t to = position(high);
            const int64_t width = std::max<int64_t>(to - from, 1);
            // A one-pixel line has its second sample beyond the line, at weight 0.
            spans[j] = SampleSpan{static_cast<int32_t>(std::min<int64_t>(from, lineLength - 1)),
                                  static_cast<int32_t>(std::min<int64_t>(to, lineLength - 1)),
                                  static_cast<int32_t>((j - from) * kSampleWeightOne / width)};
        }
    }
    ReadLineFrom(&sourceImage, operandLine);
    for (int32_t j = 0; j < lineLength; ++j) {
        const SampleSpan& s = spans[j];
        const uint8_t* low = reinterpret_cast<const uint8_t*>(&operandLine[s.low]);
        const uint8_t* high = reinterpret_cast<const uint8_t*>(&operandLine[s.high]);
        uint8_t* out = reinterpret_cast<uint8_t*>(&outputLine[j]);
        for (int32_t c = 0; c < 3; ++c) {
            out[c] = static_cast<uint8_t>((high[c] * s.weight + low[c] * (kSampleWeightOne - s.weight)) >> 8);
        }
    }
}
