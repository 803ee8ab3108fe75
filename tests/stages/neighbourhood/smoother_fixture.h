/*
 * Builds small test pictures from a colour function or a fixed pseudo-random sequence, converts
 * them to and from packed DIB blocks, and compares their colours. SmootherTest allocates the work
 * buffer before each test and frees it after, so both helpers can use it. Run drives a fresh
 * engine over a whole picture with whatever stages the callback queues. CallOnRow instead hands
 * one stage a hand-built window for a single row and returns the line it writes. Both replace the
 * fixture's engine, so the engine a test inspects is always the one from its last call.
 */
#pragma once
// Small pictures for the smoothing stages: built from a function, run
// through the engine as a category queues them, or fed to a stage line by
// line with a hand-made window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/filter_engine.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"

// Pixels are row-major, y * width + x. bits is the depth handed to DibCreate; FromDib always
// records 24.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bits = 24;
    std::vector<DibPixel> pixels;
    DibPixel& at(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y * width + x)]; }
    const DibPixel& at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// DibPixel fields run blue, green, red first; Grey and Rgb set the fourth byte to 255, the fifth
// to 0 and the last to 1.
inline DibPixel Grey(int32_t v) {
    return DibPixel{static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v), 255, 0, 1};
}
inline DibPixel Rgb(int32_t r, int32_t g, int32_t b) {
    return DibPixel{static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r), 255, 0, 1};
}

// colour is called in row order, y outer and x inner, which fixes the sequence a stateful function
// such as NoisePicture produces.
inline Picture MakePicture(int32_t width, int32_t height, const std::function<DibPixel(int32_t, int32_t)>& colour,
                           int32_t bits = 24) {
    Picture p{width, height, bits, {}};
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) p.pixels.push_back(colour(x, y));
    return p;
}

// A pseudo-random picture (a fixed linear congruential sequence).
inline Picture NoisePicture(int32_t width, int32_t height, uint32_t seed, int32_t bits = 24) {
    // s is captured by reference and shared by every call, so each pixel takes the next four
    // values in turn: blue, green, red, then the fourth byte, each from bits 16 to 23 of the
    // state.
    uint32_t s = seed;
    return MakePicture(
        width, height,
        [&](int32_t, int32_t) {
            auto next = [&] {
                s = s * 1103515245u + 12345u;
                return static_cast<uint8_t>(s >> 16);
            };
            DibPixel p{next(), next(), next(), next(), 0, 1};
            return p;
        },
        bits);
}

inline DibPtr ToDib(const Picture& picture) {
    DibPtr block(DibCreate(picture.width, picture.height, picture.bits, 0));
    DibInfo info;
    DibGetInfo(block.get(), &info);
    for (int32_t y = 0; y < picture.height; ++y)
        DibWritePixels(&info, 0, y, DibRunWord(picture.width, 1), kRunRect, &picture.pixels[static_cast<size_t>(y * picture.width)]);
    return block;
}

inline Picture FromDib(PackedDib* block) {
    DibInfo info;
    DibGetInfo(block, &info);
    Picture p{info.width, info.height, 24, std::vector<DibPixel>(static_cast<size_t>(info.width) * info.height)};
    DibReadPixels(&info, 0, 0, DibRunWord(info.width, info.height), kRunRect, p.pixels.data());
    return p;
}

// Only the first three bytes of each pixel, the colours, are compared; pictures of different size
// never match.
inline bool SameColours(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (std::memcmp(&a.pixels[i], &b.pixels[i], 3) != 0) return false;
    return true;
}

class SmootherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An allocation failure stops the test here; TearDown frees the buffer either way.
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
    }
    void TearDown() override { WorkBufferFree(); }

    // Queues with queue() on a fresh engine and runs over the picture.
    Picture Run(const Picture& picture, const std::function<void(CFilterEngine&)>& queue,
                const int32_t* rect = nullptr, int32_t seedBase = 0) {
        engine = std::make_unique<CFilterEngine>();
        engine->ResetEngine();
        engine->seedBase = seedBase;
        queue(*engine);
        DibPtr source = ToDib(picture);
        // A null result is recorded as a failure and gives an empty picture.
        DibPtr result(engine->RunStages(source.get(), rect));
        EXPECT_NE(result, nullptr);
        if (result == nullptr) return {};
        return FromDib(result.get());
    }

    // Calls a stage in run mode for row y of the picture, along rows, with a
    // window of clamped rows and margins; the mask bytes go to mask with the
    // given step. Returns the output line.
    std::vector<DibPixel> CallOnRow(const Picture& picture, int32_t y, const std::function<void(CFilterEngine&)>& call,
                                    uint8_t* mask = nullptr, int32_t maskStep = 1) {
        engine = std::make_unique<CFilterEngine>();
        const int32_t n = picture.width;
        // rows is a member so the window pointers stored in the engine stay valid after this
        // returns.
        rows.assign(kWindowLines, std::vector<DibPixel>(static_cast<size_t>(n + 2 * kWindowMargin)));
        for (int32_t k = 0; k < kWindowLines; ++k) {
            // Rows above and below the picture repeat its first or last row, and columns in the
            // margins repeat its edge pixels.
            const int32_t row = std::clamp(y + k - kWindowCentre, 0, picture.height - 1);
            for (int32_t i = -kWindowMargin; i < n + kWindowMargin; ++i)
                rows[static_cast<size_t>(k)][static_cast<size_t>(i + kWindowMargin)] = picture.at(std::clamp(i, 0, n - 1), row);
            engine->window[k] = rows[static_cast<size_t>(k)].data() + kWindowMargin;
        }
        // Filled with 0xEE so that any pixel the stage leaves unwritten shows up.
        output.assign(static_cast<size_t>(n), DibPixel{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
        engine->running = 1;
        // firstLine is set, so the stage builds any state it keeps from line to line afresh.
        engine->firstLine = 1;
        engine->alongRows = 1;
        engine->stepX = 1;
        engine->lineY = y;
        engine->lineIndex = y;
        engine->lineCount = picture.height;
        engine->lineLength = n;
        engine->inputLine = engine->window[kWindowCentre];
        engine->outputLine = output.data();
        engine->stageScratch = WorkBuffer();
        engine->maskLine = mask;
        engine->maskStep = maskStep;
        call(*engine);
        return output;
    }

    std::unique_ptr<CFilterEngine> engine = std::make_unique<CFilterEngine>();
    std::vector<std::vector<DibPixel>> rows;
    std::vector<DibPixel> output;
};
