#pragma once
// Fixtures for the colour-adjustment chain: steps called directly on lines
// the test owns, and whole runs of LoadLine with one block.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "compose_line_harness.h"
#include "engine/engine_aliases.h"
#include "engine_test_images.h"

// Steps on a line, with one stage record whose block the chain reads.
class ColourChainHarness : public ComposeHarness {
protected:
    int32_t* Block() {
        engine->stageCount = 1;
        engine->stageIndex = 0;
        return engine->StageRecord(0).colourAdjust;
    }
    const ToneEntry& Tone(int32_t i) const { return engine->colourChain.toneTable[i + kToneTableMargin]; }
    // The tone table of a block holding only `value` at `word`.
    void BuildTone(int32_t word, int32_t value) {
        int32_t* block = Block();
        std::fill(block, block + kColourAdjustWords, 0);
        block[word] = value;
        engine->BuildToneCurves();
    }
};

// Fills a line with scattered opaque colours, the same for the same seed.
inline void FillScattered(std::vector<DibPixel>& line, uint32_t seed) {
    for (DibPixel& p : line) {
        seed = seed * 1103515245u + 12345u;
        p = Rgb(static_cast<int32_t>(seed >> 8) & 255, static_cast<int32_t>(seed >> 16) & 255,
                static_cast<int32_t>(seed >> 24) & 255);
    }
}

// Runs of LoadLine carrying one block.
class ColourChainRunTest : public EngineTest {
protected:
    // A fresh queue opened by LoadLine (windowed) or by a tent blur, which
    // runs without the window.
    void OpenQueue(bool windowed, int32_t seedBase) {
        engine->ResetEngine();
        engine->seedBase = seedBase;
        if (windowed) {
            engine->LoadLine();
        } else {
            engine->TentBlur(1, 0, 5);
        }
    }
    using Words = std::function<void(int32_t*)>;
    DibPtr RunBlock(PackedDib* image, const Words& words, const int32_t* rect = nullptr) {
        engine->ResetEngine();
        engine->LoadLine();
        words(engine->pendingAdjust);
        engine->ApplyColourAdjust(0);
        return DibPtr(engine->RunStages(image, rect));
    }
};

inline std::vector<DibPixel> AllPixels(PackedDib* block) {
    DibInfo info;
    DibGetInfo(block, &info);
    std::vector<DibPixel> pixels(static_cast<size_t>(info.width) * static_cast<size_t>(info.height));
    DibReadPixels(&info, 0, 0, DibRunWord(info.width, info.height), kRunRect, pixels.data());
    return pixels;
}

inline bool SameColours(const std::vector<DibPixel>& a, const std::vector<DibPixel>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].red != b[i].red || a[i].green != b[i].green || a[i].blue != b[i].blue || a[i].alpha != b[i].alpha) {
            return false;
        }
    }
    return true;
}

// Makes two runs and tells whether both gave a result with the same colours.
template <typename Run>
::testing::AssertionResult RunsAlike(Run run) {
    DibPtr first = run();
    DibPtr second = run();
    if (first == nullptr || second == nullptr) return ::testing::AssertionFailure() << "no result";
    if (!SameColours(AllPixels(first.get()), AllPixels(second.get()))) {
        return ::testing::AssertionFailure() << "the two runs differ";
    }
    return ::testing::AssertionSuccess();
}
