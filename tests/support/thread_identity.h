#pragma once
// The threaded runner must give the same bytes as one thread. A queue is
// run over odd sizes, one-pixel-wide and one-pixel-high images, 24 and 32
// bits, with and without a selection, rows first and columns first, at 1,
// 2, 3 and 8 threads, and every result is compared byte for byte with the
// one-thread result. Once more with a random colour step after the queue's
// last stage, which must meet the random state one thread leaves.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/engine_aliases.h"
#include "engine/filter_engine.h"
#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"
#include "tests/support/same_block.h"

// A picture with detail on every line, so a line read from the wrong place
// shows.
inline DibPtr ThreadIdentityImage(int32_t width, int32_t height, int32_t depth) {
    DibPtr image(DibCreate(width, height, depth, 0));
    DibInfo info;
    if (!image || !DibGetInfo(image.get(), &info)) return nullptr;
    std::vector<DibPixel> row(static_cast<size_t>(width));
    uint32_t state = 0x9E3779B9u ^ static_cast<uint32_t>(width * 131 + height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const uint8_t noise = static_cast<uint8_t>(state >> 24);
            row[static_cast<size_t>(x)] = DibPixel{static_cast<uint8_t>(x * 9 + y * 3 + (noise & 31)),
                                                   static_cast<uint8_t>(y * 11 + noise / 2),
                                                   static_cast<uint8_t>((x * y) ^ noise),
                                                   static_cast<uint8_t>(x * 5 + y * 13 + 40), 0, 1};
        }
        DibWritePixels(&info, 0, y, DibRunWord(width, 1), kRunRect, row.data());
    }
    return image;
}

// Whether the queue holds a pass the runner may split into bands.
inline bool QueueHasLineLocalPass(const CFilterEngine& engine) {
    for (int32_t k = 0; k < engine.stageCount && static_cast<size_t>(k) < engine.stages.size(); ++k) {
        if (engine.stages[static_cast<size_t>(k)].lineLocal) return true;
    }
    return false;
}

struct ThreadIdentityShape {
    int32_t width;
    int32_t height;
    int32_t rect[4];   // {0, 0, 0, 0}: the whole image
};

inline const std::vector<ThreadIdentityShape>& ThreadIdentityShapes() {
    static const std::vector<ThreadIdentityShape> shapes = {
        {37, 23, {0, 0, 0, 0}}, {37, 23, {3, 2, 30, 21}}, {23, 41, {0, 0, 0, 0}}, {23, 41, {1, 5, 20, 38}},
        {1, 19, {0, 0, 0, 0}},  {1, 19, {0, 3, 1, 16}},   {19, 1, {0, 0, 0, 0}},  {19, 1, {2, 0, 17, 1}},
        {1, 1, {0, 0, 0, 0}},   {5, 3, {0, 0, 0, 0}},
    };
    return shapes;
}

// Runs `queue` (which queues on the engine after ResetEngine and the seed
// base) over every shape at each thread count. Returns false, running
// nothing, when the queue holds no line-local pass.
inline bool ExpectSameBytesOnAnyThreadCount(CFilterEngine& engine, const std::function<void(CFilterEngine&)>& queue,
                                            const std::string& label) {
    const auto prepare = [&](int32_t orientation) {
        engine.ResetEngine();
        engine.seedBase = 1234;
        engine.firstOrientation = orientation;
        queue(engine);
    };
    prepare(0);
    if (!QueueHasLineLocalPass(engine)) return false;
    const int32_t savedThreads = engine.threadCount;
    for (const ThreadIdentityShape& shape : ThreadIdentityShapes()) {
        const int32_t* rect = shape.rect[2] != 0 ? shape.rect : nullptr;
        for (const int32_t depth : {24, 32}) {
            DibPtr image = ThreadIdentityImage(shape.width, shape.height, depth);
            if (image == nullptr) {
                ADD_FAILURE() << "no image";
                return true;
            }
            for (const int32_t orientation : {0, 1}) {
                SCOPED_TRACE(label + " on " + std::to_string(shape.width) + "x" + std::to_string(shape.height) + "x" +
                             std::to_string(depth) + (rect ? " with a selection" : "") +
                             (orientation ? ", columns first" : ", rows first"));
                engine.threadCount = 1;
                prepare(orientation);
                DibPtr single(engine.RunStages(image.get(), rect));
                for (const int32_t threads : {2, 3, 8}) {
                    for (const int32_t schedule :
                         {0, CFilterEngine::kBandsInOrder, CFilterEngine::kBandsReversed}) {
                        engine.threadCount = threads;
                        engine.bandSchedule = schedule;
                        prepare(orientation);
                        DibPtr banded(engine.RunStages(image.get(), rect));
                        if (single == nullptr || banded == nullptr) {
                            EXPECT_EQ(single == nullptr, banded == nullptr) << threads << " threads";
                            continue;
                        }
                        EXPECT_TRUE(SameBlock(single.get(), banded.get()))
                            << threads << " threads (band schedule " << schedule << ") differ from one";
                    }
                }
                engine.bandSchedule = 0;
            }
        }
    }
    // Post-operations on a band's first line go on from the random state the
    // stage leaves there: a stage that resets or draws from it only on its
    // first line would change what a random colour step after it draws.
    prepare(0);
    const FilterStage& last = engine.stages[static_cast<size_t>(engine.stageCount - 1)];
    if (last.writeBack && last.postOps[0] == kPostOpFree) {
        const auto scatter = [&](int32_t threads) {
            engine.threadCount = threads;
            engine.bandSchedule = CFilterEngine::kBandsInOrder;
            prepare(0);
            engine.pendingAdjust[AdjustWord::noiseChance] = 50;
            engine.pendingAdjust[AdjustWord::noiseAmount] = 100;
            engine.ApplyColourAdjust(0);
            const ThreadIdentityShape& shape = ThreadIdentityShapes().front();
            DibPtr image = ThreadIdentityImage(shape.width, shape.height, 24);
            return DibPtr(engine.RunStages(image.get(), nullptr));
        };
        DibPtr single = scatter(1);
        DibPtr banded = scatter(3);
        if (single != nullptr && banded != nullptr) {
            EXPECT_TRUE(SameBlock(single.get(), banded.get())) << label << " followed by scattered dots";
        }
        engine.bandSchedule = 0;
    }
    engine.threadCount = savedThreads;
    return true;
}
