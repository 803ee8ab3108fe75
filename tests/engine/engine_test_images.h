#pragma once
// Small images and a work buffer for the engine tests.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/filter_engine.h"
#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"

// Every pixel (x, y) gets blue x, green y, red x + y (low bytes), alpha 255.
inline DibPtr MakeGradientImage(int32_t width, int32_t height, int32_t depth = 24) {
    DibPtr block(DibCreate(width, height, depth, 0));
    if (!block) return block;
    DibInfo info;
    DibGetInfo(block.get(), &info);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const DibPixel p{static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x + y), 255, 0, 1};
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    return block;
}

inline DibPixel PixelAt(PackedDib* block, int32_t x, int32_t y) {
    DibInfo info;
    DibGetInfo(block, &info);
    DibPixel p{};
    DibReadPixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
    return p;
}

// The engine is large; tests keep it on the heap. The fixture also owns the
// work buffer the runner needs.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(WorkBufferAlloc(), nullptr); }
    void TearDown() override { WorkBufferFree(); }
    std::unique_ptr<CFilterEngine> engine = std::make_unique<CFilterEngine>();
};
