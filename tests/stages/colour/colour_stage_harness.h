/*
 * Shared helpers for the colour stage tests: builders that create a DIB and write it one pixel at
 * a time, colour helpers, and a fixture that owns a CFilterEngine and the global work buffer. Run
 * resets the engine before each stage, so a test can call it repeatedly on one fixture.
 */
#pragma once
// Small images and a run helper for the colour stage tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/filter_engine.h"
#include "engine/stage_registry.h"
#include "imagelib/numeric.h"
#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"

// Every pixel from CrtRandom(seed): blue, green, red, then alpha.
inline DibPtr MakeNoiseImage(int32_t width, int32_t height, int32_t depth, uint32_t seed) {
    // A failed create returns the empty pointer, so callers check for null.
    DibPtr block(DibCreate(width, height, depth, 0));
    if (!block) return block;
    DibInfo info;
    DibGetInfo(block.get(), &info);
    CrtRandom random(seed);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            DibPixel p{};
            // Four draws per pixel in this fixed order, each keeping only its low byte, so one
            // seed gives one image.
            p.blue = static_cast<uint8_t>(random.Next());
            p.green = static_cast<uint8_t>(random.Next());
            p.red = static_cast<uint8_t>(random.Next());
            p.alpha = static_cast<uint8_t>(random.Next());
            // Writes a 1 x 1 rectangular run at (x, y).
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    return block;
}

// An image painted by paint(x, y) -> pixel.
template <typename Paint>
DibPtr MakeImage(int32_t width, int32_t height, int32_t depth, Paint paint) {
    DibPtr block(DibCreate(width, height, depth, 0));
    if (!block) return block;
    DibInfo info;
    DibGetInfo(block.get(), &info);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const DibPixel p = paint(x, y);
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    return block;
}

inline DibPixel Rgb(int32_t red, int32_t green, int32_t blue) {
    // Fields go blue, green, red, then alpha fixed at 255.
    return DibPixel{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red), 255, 0, 1};
}

// Pixels row by row, as DibReadPixels counts rows.
inline std::vector<DibPixel> AllPixels(PackedDib* block) {
    DibInfo info{};
    // If the info cannot be read, the result is empty.
    if (!DibGetInfo(block, &info)) return {};
    // The count is taken in size_t so that width times height does not overflow int.
    std::vector<DibPixel> pixels(static_cast<size_t>(info.width) * static_cast<size_t>(info.height));
    // One rectangular read of the whole image fills the vector.
    DibReadPixels(&info, 0, 0, DibRunWord(info.width, info.height), kRunRect, pixels.data());
    return pixels;
}

inline bool SameColour(const DibPixel& a, const DibPixel& b) {
    // Alpha and the remaining fields are ignored.
    return a.blue == b.blue && a.green == b.green && a.red == b.red;
}

// The engine and the work buffer the runner needs; progress reporting off.
class ColourStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp stops the test if the buffer cannot be allocated; TearDown frees it.
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
    }
    void TearDown() override { WorkBufferFree(); }

    // Queues the named stage as a category would and runs it.
    DibPtr Run(PackedDib* image, const char* stage, std::vector<int32_t> args, const int32_t* rect = nullptr,
               int32_t seedBase = 0) {
        const StageEntry* entry = FindStage(stage);
        // EXPECT rather than ASSERT, so a missing stage is recorded and the caller gets nullptr.
        EXPECT_NE(entry, nullptr) << stage;
        if (entry == nullptr) return nullptr;
        // Clears any stages queued by an earlier call before this one is queued.
        engine->ResetEngine();
        engine->seedBase = seedBase;
        CallStageEntry(*engine, *entry, args);
        // The result is owned by the returned DibPtr; the default null rect runs over the whole
        // image.
        return DibPtr(engine->RunStages(image, rect));
    }

    // One engine per test object, created along with the fixture.
    std::unique_ptr<CFilterEngine> engine = std::make_unique<CFilterEngine>();
};
