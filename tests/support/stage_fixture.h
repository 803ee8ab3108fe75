#pragma once
// A filter-engine stage run the way a category runs it: an image with a
// fixed pattern, the run settings a category writes, a stage queued by its
// registry name, a known pattern in the engine's output line, and the
// result read back pixel by pixel.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/filter_engine.h"
#include "engine/stage_registry.h"
#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"
#include "tests/support/pixel_at.h"

// The fixed pattern of MakeStageImage at (x, y); alpha matters for 32 bits.
inline DibPixel StagePatternPixel(int32_t x, int32_t y) {
    return DibPixel{static_cast<uint8_t>(x * 37 + y * 11), static_cast<uint8_t>(x * 5 + y * 29 + 64),
                    static_cast<uint8_t>(x * x + 3 * y + 17), static_cast<uint8_t>(x * 13 + y * 7 + 100), 0, 1};
}

// A width x height image of 24 or 32 bits whose pixel (x, y) is pixel(x, y).
template <typename PixelFunction>
DibPtr MakeImageFrom(int32_t width, int32_t height, int32_t depth, PixelFunction pixel) {
    DibPtr image(DibCreate(width, height, depth, 0));
    DibInfo info;
    if (!image || !DibGetInfo(image.get(), &info)) return nullptr;
    std::vector<DibPixel> row(static_cast<size_t>(width));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) row[static_cast<size_t>(x)] = pixel(x, y);
        DibWritePixels(&info, 0, y, DibRunWord(width, 1), kRunRect, row.data());
    }
    return image;
}

// A width x height image of 24 or 32 bits holding StagePatternPixel.
inline DibPtr MakeStageImage(int32_t width, int32_t height, int32_t depth = 24) {
    return MakeImageFrom(width, height, depth, StagePatternPixel);
}

// A 24-bit image of one opaque grey.
inline DibPtr UniformGreyImage(int32_t width, int32_t height, uint8_t grey) {
    return MakeImageFrom(width, height, 24, [grey](int32_t, int32_t) { return DibPixel{grey, grey, grey, 255, 0, 1}; });
}

// The record the fixture puts at index i of the output line before a run.
inline DibPixel OutputLinePattern(int32_t i) {
    return DibPixel{static_cast<uint8_t>(i * 3 + 1), static_cast<uint8_t>(0xA5 ^ i), static_cast<uint8_t>(200 - i),
                    static_cast<uint8_t>(0x3C + i), 0x77, 0x01};
}

// The run settings a category writes before it queues its stages.
struct StageRunSettings {
    int32_t seedBase = 0;
    bool clickCentre = false;          // a point clicked in the preview
    int32_t centrePoint[2] = {5000, 5000};  // in 1/10000 of the selection
    int32_t centreOffsetX = 0;         // percent of the half selection
    int32_t centreOffsetY = 0;
    bool alphaWanted = false;          // without it a 32-bit result keeps the source's alpha
    bool wantAux1 = false;
    bool wantAux2 = false;
    bool columnsFirst = false;
};

// Run settings of the common cases.
inline StageRunSettings SeededRun(int32_t seedBase) {
    StageRunSettings settings;
    settings.seedBase = seedBase;
    return settings;
}
inline StageRunSettings ClickedRun(int32_t x, int32_t y) {
    StageRunSettings settings;
    settings.clickCentre = true;
    settings.centrePoint[0] = x;
    settings.centrePoint[1] = y;
    return settings;
}
inline StageRunSettings AuxRun(bool second = false) {
    StageRunSettings settings;
    settings.wantAux1 = true;
    settings.wantAux2 = second;
    return settings;
}

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
        Reset();
    }
    void TearDown() override { WorkBufferFree(); }

    // ResetEngine, then the settings; the clicked point lives in the fixture.
    void Reset(const StageRunSettings& settings = {}) {
        engine->ResetEngine();
        point[0] = settings.clickCentre ? settings.centrePoint[0] : -1;
        point[1] = settings.clickCentre ? settings.centrePoint[1] : -1;
        engine->centrePoint = point;
        engine->seedBase = settings.seedBase;
        engine->centreOffsetX = settings.centreOffsetX;
        engine->centreOffsetY = settings.centreOffsetY;
        engine->alphaWanted = settings.alphaWanted ? 1 : 0;
        engine->wantAuxImage1 = settings.wantAux1 ? 1 : 0;
        engine->wantAuxImage2 = settings.wantAux2 ? 1 : 0;
        engine->firstOrientation = settings.columnsFirst ? 1 : 0;
    }

    // Queues a stage by name with arguments as a category passes them.
    void Queue(std::string_view name, std::span<const int32_t> args) {
        const StageEntry* entry = FindStage(name);
        ASSERT_NE(entry, nullptr) << name;
        CallStageEntry(*engine, *entry, args);
    }
    void Queue(std::string_view name, std::initializer_list<int32_t> args) {
        Queue(name, std::span<const int32_t>(args.begin(), args.size()));
    }

    // Runs the queue over the image (or the rectangle left, top, right,
    // bottom) with the output line holding OutputLinePattern when the first
    // stage starts, except for the source's last row that a conversion of
    // the source to the result's depth leaves at its start.
    DibPtr Run(PackedDib* image, const int32_t* rect = nullptr) {
        patternEngine = engine.get();
        ProgressSetCallbacks(PlantOutputLinePattern, nullptr, nullptr);
        DibPtr result(engine->RunStages(image, rect));
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
        patternEngine = nullptr;
        return result;
    }

    // Reset, queue one stage and run it.
    DibPtr RunStage(PackedDib* image, std::string_view name, std::initializer_list<int32_t> args,
                    const StageRunSettings& settings = {}, const int32_t* rect = nullptr) {
        Reset(settings);
        Queue(name, args);
        return Run(image, rect);
    }

    std::unique_ptr<CFilterEngine> engine = std::make_unique<CFilterEngine>();
    int32_t point[2] = {-1, -1};

private:
    // The run's set-up reports its line total after it has made the result,
    // before the first stage.
    static void PlantOutputLinePattern(int32_t) {
        if (patternEngine == nullptr) return;
        const bool converted = !DibIsTwin(patternEngine->workingImage, patternEngine->sourceImage);
        DibPixel* line = WorkBufferPixelRow();
        for (int32_t i = converted ? patternEngine->sourceImage.width : 0; i < kWorkLineRecords; ++i) {
            line[i] = OutputLinePattern(i);
        }
    }
    static inline CFilterEngine* patternEngine = nullptr;
};

// True when the colour bytes (blue, green, red) of two pixels agree.
inline bool SameColour(const DibPixel& a, const DibPixel& b) {
    return a.blue == b.blue && a.green == b.green && a.red == b.red;
}
// True when every colour byte of a and b differs by at most tolerance.
inline bool NearColour(const DibPixel& a, const DibPixel& b, int32_t tolerance) {
    auto near = [&](uint8_t p, uint8_t q) { return std::abs(int32_t{p} - int32_t{q}) <= tolerance; };
    return near(a.blue, b.blue) && near(a.green, b.green) && near(a.red, b.red);
}
