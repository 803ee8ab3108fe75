#pragma once
// The family sweep: every stage of a family's list, with each of its rows
// of arguments, runs on tiny and odd-sized 24- and 32-bit images with and
// without a selection, twice with the same seed base. The two runs must
// give the same bytes and the pixels outside the selection must stay the
// source's. A listed stage without rows fails, so none can skip the sweep.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/thread_identity.h"

struct SweepRow {
    const char* stage;
    std::vector<int32_t> args;
    StageRunSettings settings = {};
    // A stage queued right before this one, for stages that run as a pair.
    const char* previousStage = nullptr;
    std::vector<int32_t> previousArgs = {};
};

// The image sizes and selections every row runs on; a selection of {0, 0,
// 0, 0} means the whole image.
struct SweepShape {
    int32_t width;
    int32_t height;
    int32_t rect[4];
};
inline const std::vector<SweepShape>& SweepShapes() {
    static const std::vector<SweepShape> shapes = {
        {1, 1, {0, 0, 0, 0}},  {1, 9, {0, 0, 0, 0}},  {9, 1, {0, 0, 0, 0}}, {13, 7, {0, 0, 0, 0}},
        {1, 9, {0, 2, 1, 7}},  {9, 1, {3, 0, 8, 1}},  {13, 7, {2, 1, 11, 6}}, {13, 7, {4, 3, 5, 4}},
        {16, 11, {1, 4, 15, 5}},
    };
    return shapes;
}

class StageSweep : public StageTest {
protected:
    void SweepFamily(const std::vector<std::string>& names, const std::vector<SweepRow>& rows) {
        for (const std::string& name : names) {
            int32_t count = 0;
            for (const SweepRow& row : rows) {
                if (name != row.stage) continue;
                ++count;
                SweepRowOnAllShapes(row);
            }
            EXPECT_GT(count, 0) << name << " has no sweep rows";
        }
        for (const SweepRow& row : rows) {
            bool listed = false;
            for (const std::string& name : names) listed = listed || name == row.stage;
            EXPECT_TRUE(listed) << row.stage << " is not in the family's list";
        }
    }

    // Every row whose queue holds a line-local pass gives the bytes of one
    // thread on 2, 3 and 8; returns the number of such rows.
    int32_t SweepThreadCounts(const std::vector<SweepRow>& rows) {
        int32_t marked = 0;
        for (const SweepRow& row : rows) {
            const StageRunSettings& settings = row.settings;
            const auto queue = [&](CFilterEngine& e) {
                point[0] = settings.clickCentre ? settings.centrePoint[0] : -1;
                point[1] = settings.clickCentre ? settings.centrePoint[1] : -1;
                e.centrePoint = point;
                if (settings.seedBase != 0) e.seedBase = settings.seedBase;
                e.centreOffsetX = settings.centreOffsetX;
                e.centreOffsetY = settings.centreOffsetY;
                e.alphaWanted = settings.alphaWanted ? 1 : 0;
                e.wantAuxImage1 = settings.wantAux1 ? 1 : 0;
                e.wantAuxImage2 = settings.wantAux2 ? 1 : 0;
                if (settings.columnsFirst) e.firstOrientation ^= 1;
                if (row.previousStage != nullptr) {
                    Queue(row.previousStage, std::span<const int32_t>(row.previousArgs.data(), row.previousArgs.size()));
                }
                Queue(row.stage, std::span<const int32_t>(row.args.data(), row.args.size()));
            };
            std::string label = std::string(row.stage) + "(";
            for (size_t i = 0; i < row.args.size(); ++i) label += (i ? "," : "") + std::to_string(row.args[i]);
            label += ")";
            if (ExpectSameBytesOnAnyThreadCount(*engine, queue, label)) ++marked;
        }
        return marked;
    }

private:
    void SweepRowOnAllShapes(const SweepRow& row) {
        for (const SweepShape& shape : SweepShapes()) {
            for (const int32_t depth : {24, 32}) {
                for (const bool alpha : {false, true}) {
                    if (alpha && depth == 24) continue;
                    StageRunSettings settings = row.settings;
                    settings.alphaWanted = settings.alphaWanted || alpha;
                    std::string label = std::string(row.stage) + "(";
                    for (size_t i = 0; i < row.args.size(); ++i) label += (i ? "," : "") + std::to_string(row.args[i]);
                    label += ") on " + std::to_string(shape.width) + "x" + std::to_string(shape.height) + "x" +
                             std::to_string(depth) + (alpha ? " alpha" : "") + " rect " +
                             std::to_string(shape.rect[0]) + "," + std::to_string(shape.rect[1]) + "," +
                             std::to_string(shape.rect[2]) + "," + std::to_string(shape.rect[3]);
                    SCOPED_TRACE(label);
                    SweepOnce(row, settings, shape, depth);
                    if (HasFatalFailure()) return;
                }
            }
        }
    }

    void SweepOnce(const SweepRow& row, const StageRunSettings& settings, const SweepShape& shape, int32_t depth) {
        DibPtr image = MakeStageImage(shape.width, shape.height, depth);
        ASSERT_NE(image, nullptr);
        const bool whole = shape.rect[2] == 0;
        const int32_t* rect = whole ? nullptr : shape.rect;
        DibPtr first = RunRow(row, settings, image.get(), rect);
        DibPtr second = RunRow(row, settings, image.get(), rect);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_TRUE(SameBlock(first.get(), second.get())) << "two runs with one seed base differ";
        if (whole) return;
        for (int32_t y = 0; y < shape.height; ++y) {
            for (int32_t x = 0; x < shape.width; ++x) {
                if (x >= shape.rect[0] && x < shape.rect[2] && y >= shape.rect[1] && y < shape.rect[3]) continue;
                const DibPixel source = PixelAt(image.get(), x, y);
                const DibPixel result = PixelAt(first.get(), x, y);
                ASSERT_TRUE(SameColour(source, result) && source.alpha == result.alpha)
                    << "pixel " << x << "," << y << " outside the selection changed";
            }
        }
    }

    DibPtr RunRow(const SweepRow& row, const StageRunSettings& settings, PackedDib* image, const int32_t* rect) {
        Reset(settings);
        if (row.previousStage != nullptr) {
            Queue(row.previousStage, std::span<const int32_t>(row.previousArgs.data(), row.previousArgs.size()));
        }
        Queue(row.stage, std::span<const int32_t>(row.args.data(), row.args.size()));
        return Run(image, rect);
    }
};

// The names of a family list, e.g. FamilyNames<>() over YEM_GEOMETRY_STAGES.
#define YEM_SWEEP_STAGE_NAME(name, arity) #name,
