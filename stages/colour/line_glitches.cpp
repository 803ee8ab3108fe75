/*
 * Line stage methods of CFilterEngine. Each one runs in two phases. When the engine is not
 * running, it registers itself and its parameters through AddStageN and returns; some also mark
 * themselves line-local. While running it is called once per line. It reads inputLine, or for
 * block displacement sourceImage, and writes outputLine or workingImage. Random draws come from
 * StepRandomSeed reduced modulo 10000 and are used as fractions or percentages.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/numeric.h"

// Line glitches: each line treated as a one-dimensional signal that is
// displaced in blocks, shifted in bands, echoed, smeared or cut into runs.

namespace {

constexpr int32_t kBlockSide = 8;

// A negative count copies nothing instead of turning into a huge size_t.
void CopyLine(const DibPixel* from, DibPixel* to, int32_t n) {
    std::memcpy(to, from, static_cast<size_t>(std::max(n, 0)) * sizeof(DibPixel));
}

}  // namespace

void CFilterEngine::DisplaceRandomBlocks(int32_t probability) {
    if (!running) {
        AddStage1(&CFilterEngine::DisplaceRandomBlocks, 1, 0, 0, probability);
        return;
    }
    const int32_t y = lineY;
    // Only lines at multiples of 8 act. Each block written covers that line and the seven below
    // it.
    if (y % kBlockSide != 0) return;
    // The probability is a percentage: the left side runs 0..99, so 100 always passes and 0 never
    // does.
    if ((StepRandomSeed() % 10000) / 100 >= probability) return;
    const int32_t s1 = StepRandomSeed();
    const int32_t s2 = StepRandomSeed();
    const int32_t n = lineLength / kBlockSide;
    // The first target block lies in the left half. For example, with n = 40 blocks and s2 % 10000
    // = 5000, i = 5000 * 20 / 10000 = 10.
    int32_t i = ((s2 % 10000) * (n / 2)) / 10000;
    int32_t h = n * (s1 % 10000) / 10000;
    DibPixel block[kBlockSide * kBlockSide];
    const int32_t word = DibRunWord(kBlockSide, kBlockSide);
    for (; i < n; ++i) {
        // About one block in ten is skipped and keeps its working content. The source position h
        // does not advance for a skipped block.
        if (StepRandomSeed() % 10000 >= 9000) continue;
        // The source moves on 1 to 3 blocks per target and wraps through h % n when read.
        h += ((StepRandomSeed() % 10000) * 3) / 10000 + 1;
        DibReadPixels(&sourceImage, selection.left + (h % n) * kBlockSide, selection.top + y, word, kRunRect, block);
        DibWritePixels(&workingImage, selection.left + i * kBlockSide, selection.top + y, word, kRunRect, block);
    }
}

void CFilterEngine::GlitchLineShift(int32_t bands, int32_t probability, int32_t shift, int32_t brightness,
                                    int32_t fringe) {
    if (!running) {
        AddStage5(&CFilterEngine::GlitchLineShift, 1, 1, 1, bands, probability, shift, brightness, fringe);
        return;
    }
    const int32_t n = lineLength;
    // Without a band there is no band record to read.
    int32_t* table = bands >= 1 ? StageTable<int32_t>(*this, 2 * static_cast<size_t>(bands)) : nullptr;
    if (table == nullptr || n <= 0) {
        CopyLine(inputLine, outputLine, n);
        return;
    }
    // The band records are drawn once, on the first line, and every later line reuses them from
    // the stage table.
    if (firstLine) {
        for (int32_t k = 0; k < bands; ++k) {
            const int32_t s1 = StepRandomSeed();
            const int32_t s2 = StepRandomSeed();
            // The shift is a percentage of the line length. For example, shift 20 and s1 % 10000 =
            // 7500 give 20 * 2500 / 10000 = 5, which is 5 * 200 / 100 = 10 pixels on a 200-pixel
            // line.
            const int32_t t = (shift * ((s1 % 10000) - 5000) / 10000) * n / 100;
            const bool shifted = s2 % 10000 < 100 * probability;
            table[2 * k] = shifted ? t : 0;
            table[2 * k + 1] = shifted ? brightness * ((StepRandomSeed() % 10000) - 5000) / 10000 : 0;
        }
    }
    // With 4 bands, lineCount 100 and lineIndex 37, the band is 148 / 100 = 1. The clamp keeps the
    // result in 0..bands-1.
    const int32_t band = std::clamp(static_cast<int32_t>(int64_t{bands} * lineIndex / std::max(lineCount, 1)), 0,
                                    bands - 1);
    const int32_t offset = table[2 * band];
    const int32_t lift = table[2 * band + 1];
    // A zero offset copies the line as it is, so that band's lift is not applied.
    if (offset == 0) {
        CopyLine(inputLine, outputLine, n);
        return;
    }
    const auto shifted = [&](int64_t i) {
        // i is clamped into the line before the offset and again after it, so reads past either
        // end repeat the edge pixel.
        DibPixel p = inputLine[std::clamp<int64_t>(std::clamp<int64_t>(i, 0, n - 1) + offset, 0, n - 1)];
        // Levels are clamped to -256..511 before the +256, so the clampTable index stays in
        // 0..767.
        const auto level = [&](int32_t v) { return clampTable[std::clamp(v + lift, -256, 511) + 256]; };
        p.blue = level(p.blue);
        p.green = level(p.green);
        p.red = level(p.red);
        return p;
    };
    for (int32_t i = 0; i < n; ++i) {
        DibPixel p = shifted(i);
        // Red takes three quarters from the pixel fringe to the right and blue three quarters from
        // fringe to the left. The >> 2 keeps the result at 255 or below.
        p.red = static_cast<uint8_t>((p.red + 3 * shifted(int64_t{i} + fringe).red) >> 2);
        p.blue = static_cast<uint8_t>((p.blue + 3 * shifted(int64_t{i} - fringe).blue) >> 2);
        outputLine[i] = p;
    }
}

void CFilterEngine::GhostEchoBlend(int32_t distance, int32_t strength) {
    if (!running) {
        AddStage2(&CFilterEngine::GhostEchoBlend, 1, 1, 1, distance, strength);
        // Line-local: reads its input line alone.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = lineLength;
    // The echo distance is distance percent of the line.
    const int32_t d = distance * n / 100;
    for (int32_t i = 0; i < n; ++i) {
        DibPixel out = inputLine[i];
        const int32_t back = i - d;
        if (back >= 0 && back < n) {
            const DibPixel& e = inputLine[back];
            // a falls from 100 at the line start towards 0 at its end. For back = n / 2, a = 50,
            // so w = 75 * strength, which is 75% echo when strength is 100. For back = 0, w = 0.
            const int32_t a = 100 - 100 * back / n;
            const int32_t w = (100 - a * a / 100) * strength;
            const auto mix = [&](int32_t echo, int32_t own) {
                return clampTable[std::clamp((echo * w + own * (10000 - w)) / 10000, -256, 511) + 256];
            };
            out.blue = mix(e.blue, out.blue);
            out.green = mix(e.green, out.green);
            out.red = mix(e.red, out.red);
        }
        outputLine[i] = out;
    }
}

void CFilterEngine::RunningAverageStretch(int32_t direction) {
    if (!running) {
        AddStage1(&CFilterEngine::RunningAverageStretch, 1, 1, 1, direction);
        // Line-local: its running sums go along its own input line and start afresh on each line.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = lineLength;
    CopyLine(inputLine, outputLine, n);
    if (n <= 0) return;
    // Without a centre, a nonzero direction starts at the last pixel and runs leftwards.
    int32_t z = direction != 0 ? n - 1 : 0;
    if (centreSet != 0) z = TruncToInt32(alongRows ? centreX : centreY);
    z = std::clamp(z, 0, n - 1);
    const int32_t step = direction != 0 ? -1 : 1;
    int64_t sums[3] = {0, 0, 0};
    int32_t count = 0;
    // Each pixel gets the mean of all pixels from z to itself. Pixels on the other side of z keep
    // the copy made above.
    for (int32_t i = z; i >= 0 && i < n; i += step) {
        const DibPixel& p = inputLine[i];
        sums[0] += p.blue;
        sums[1] += p.green;
        sums[2] += p.red;
        ++count;
        outputLine[i].blue = static_cast<uint8_t>(sums[0] / count);
        outputLine[i].green = static_cast<uint8_t>(sums[1] / count);
        outputLine[i].red = static_cast<uint8_t>(sums[2] / count);
    }
}

void CFilterEngine::ColourRunSegments(int32_t longest, int32_t tolerance, int32_t jitter) {
    if (!running) {
        AddStage3(&CFilterEngine::ColourRunSegments, 1, 1, 1, longest, tolerance, jitter);
        // Line-local: reads its input line; its draws come from the line's own random state.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = lineLength;
    const int32_t spread = 2 * jitter + 1;
    int32_t start = 0;
    int64_t sums[3] = {0, 0, 0};
    // j reaches n so that the final run is flushed.
    for (int32_t j = 0; j <= n; ++j) {
        if (j < n) {
            const DibPixel& p = inputLine[j];
            const DibPixel& ref = inputLine[start];
            // A pixel joins the run when every channel differs from the run's first pixel by less
            // than tolerance and the run is still shorter than longest.
            const bool joins = j > start && std::abs(p.red - ref.red) < tolerance &&
                               std::abs(p.green - ref.green) < tolerance &&
                               std::abs(p.blue - ref.blue) < tolerance && j - start < longest;
            if (j == start || joins) {
                sums[0] += p.blue;
                sums[1] += p.green;
                sums[2] += p.red;
                continue;
            }
        }
        // This is reached with j == start only on an empty line.
        if (j == start) break;
        const int32_t count = j - start;
        // The offset spans -jitter..jitter. For example, jitter 3 gives spread 7, and a draw of
        // 5000 gives 7 * 5000 / 10000 - 3 = 0.
        const int32_t red = FoldChannel(static_cast<int32_t>(sums[2] / count) + spread * (StepRandomSeed() % 10000) / 10000 - jitter);
        const int32_t green = FoldChannel(static_cast<int32_t>(sums[1] / count) + spread * (StepRandomSeed() % 10000) / 10000 - jitter);
        const int32_t blue = FoldChannel(static_cast<int32_t>(sums[0] / count) + spread * (StepRandomSeed() % 10000) / 10000 - jitter);
        for (int32_t i = start; i < j; ++i) {
            DibPixel& out = outputLine[i];
            out = inputLine[i];
            out.blue = static_cast<uint8_t>(blue);
            out.green = static_cast<uint8_t>(green);
            out.red = static_cast<uint8_t>(red);
            out.key = 0;
            out.inside = 0;
        }
        if (j == n) break;
        start = j;
        const DibPixel& p = inputLine[j];
        // The pixel that ended the run seeds the new run's sums. The loop then moves past it, so
        // it is counted once.
        sums[0] = p.blue;
        sums[1] = p.green;
        sums[2] = p.red;
    }
}
