#pragma once
// Helpers of the window-stage tests: random images, whole-image runs of a
// stage from the registry, and a hand-made 17-line window for calling a
// stage on one line the way the runner does.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/filter_engine.h"
#include "engine/stage_registry.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"

namespace window_test {

// Every pixel's colour (and alpha at 32 bits) from a CrtRandom stream; with
// levels > 0 each channel takes only that many distinct values.
inline DibPtr RandomImage(int32_t width, int32_t height, int32_t bits, uint32_t seed, int32_t levels = 0) {
    DibPtr image(DibCreate(width, height, bits, 0));
    DibInfo info;
    if (!image || !DibGetInfo(image.get(), &info)) return nullptr;
    CrtRandom random(seed);
    auto value = [&]() {
        const int32_t v = random.Next() & 0xFF;
        return static_cast<uint8_t>(levels > 1 ? (v % levels) * 255 / (levels - 1) : v);
    };
    std::vector<DibPixel> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (DibPixel& p : pixels) {
        p.blue = value();
        p.green = value();
        p.red = value();
        p.alpha = static_cast<uint8_t>(random.Next());
        p.inside = 1;
    }
    DibWritePixels(&info, 0, 0, DibRunWord(width, height), kRunRect, pixels.data());
    return image;
}

struct Pixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<DibPixel> at;
    const DibPixel& operator()(int32_t x, int32_t y) const {
        return at[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

inline Pixels ReadAll(PackedDib* block) {
    Pixels out;
    DibInfo info;
    if (block == nullptr || !DibGetInfo(block, &info)) return out;
    out.width = info.width;
    out.height = info.height;
    out.at.resize(static_cast<size_t>(info.width) * static_cast<size_t>(info.height));
    DibReadPixels(&info, 0, 0, DibRunWord(info.width, info.height), kRunRect, out.at.data());
    return out;
}

// Queues one stage by name (as a category would) after ResetEngine and runs
// it over the image, limited to rect (left, top, right, bottom) when given.
inline DibPtr RunStage(CFilterEngine& engine, const std::string& name, std::vector<int32_t> args, PackedDib* image,
                       const int32_t* rect = nullptr, int32_t seedBase = 0) {
    const StageEntry* entry = FindStage(name);
    if (entry == nullptr) return nullptr;
    engine.ResetEngine();
    engine.seedBase = seedBase;
    CallStageEntry(engine, *entry, args);
    return DibPtr(engine.RunStages(image, rect));
}

// Whether (x, y) lies in rect (left, top, right exclusive, bottom exclusive).
inline bool InRect(const int32_t* rect, int32_t x, int32_t y) {
    return x >= rect[0] && x < rect[2] && y >= rect[1] && y < rect[3];
}

// Truncated mean of blue, green and red over the pixels of rect within
// (along, across) of (x, y) along rows.
struct Mean {
    int32_t blue;
    int32_t green;
    int32_t red;
};
inline Mean BoxMean(const Pixels& image, const int32_t* rect, int32_t x, int32_t y, int32_t along, int32_t across) {
    int64_t sum[3] = {};
    int64_t count = 0;
    for (int32_t v = std::max(rect[1], y - across); v < std::min(rect[3], y + across + 1); ++v) {
        for (int32_t u = std::max(rect[0], x - along); u < std::min(rect[2], x + along + 1); ++u) {
            sum[0] += image(u, v).blue;
            sum[1] += image(u, v).green;
            sum[2] += image(u, v).red;
            ++count;
        }
    }
    return Mean{static_cast<int32_t>(sum[0] / count), static_cast<int32_t>(sum[1] / count),
                static_cast<int32_t>(sum[2] / count)};
}

// Checks every pixel of the result: inside rect against expected(x, y, source
// pixel) in blue, green and red, outside rect unchanged.
inline void ExpectPixels(const Pixels& source, const Pixels& result, const int32_t* rect,
                         const std::function<DibPixel(int32_t, int32_t, const DibPixel&)>& expected) {
    ASSERT_EQ(result.width, source.width);
    ASSERT_EQ(result.height, source.height);
    int32_t mismatches = 0;
    for (int32_t y = 0; y < source.height; ++y) {
        for (int32_t x = 0; x < source.width; ++x) {
            const DibPixel want = InRect(rect, x, y) ? expected(x, y, source(x, y)) : source(x, y);
            const DibPixel& got = result(x, y);
            if (got.blue != want.blue || got.green != want.green || got.red != want.red) {
                if (++mismatches <= 3) {
                    ADD_FAILURE() << "at " << x << "," << y << ": got " << int{got.blue} << "," << int{got.green}
                                  << "," << int{got.red} << " want " << int{want.blue} << "," << int{want.green}
                                  << "," << int{want.red};
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

class WindowStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
    }
    void TearDown() override { WorkBufferFree(); }

    // Fills the 17 window lines of a line of n pixels from pixel(dy, x),
    // dy = -8..8 and x = -8..n+7, and points the engine at them in run mode.
    void SetWindow(int32_t n, const std::function<DibPixel(int32_t, int32_t)>& pixel) {
        lines.assign(kWindowLines, std::vector<DibPixel>(static_cast<size_t>(n + 2 * kWindowMargin)));
        for (int32_t k = 0; k < kWindowLines; ++k) {
            for (int32_t x = -kWindowMargin; x < n + kWindowMargin; ++x) {
                lines[static_cast<size_t>(k)][static_cast<size_t>(x + kWindowMargin)] = pixel(k - kWindowCentre, x);
            }
            engine->window[k] = lines[static_cast<size_t>(k)].data() + kWindowMargin;
        }
        output.assign(static_cast<size_t>(n), DibPixel{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
        engine->running = 1;
        engine->firstLine = 1;
        engine->lineIndex = 0;
        engine->lineCount = 1;
        engine->lineLength = n;
        engine->inputLine = engine->window[kWindowCentre];
        engine->outputLine = output.data();
        engine->stageScratch = WorkBuffer();
    }

    std::unique_ptr<CFilterEngine> engine = std::make_unique<CFilterEngine>();
    std::vector<std::vector<DibPixel>> lines;
    std::vector<DibPixel> output;
};

}  // namespace window_test
