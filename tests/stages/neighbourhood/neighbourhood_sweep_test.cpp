/*
 * Runs every stage named by YEM_NEIGHBOURHOOD_STAGES over a table of argument rows. SweepArguments
 * maps each stage name to its rows, and kNeighbourhoodStages expands the same macro list, so all
 * three tests walk the same names. The first test requires each name to have a non-empty row and a
 * registered stage. The second runs each row on four image shapes and two bit depths, with and
 * without a selection, twice with the same seed, and requires the same size and bytes both times.
 * The third passes each row to ExpectSameBytesOnAnyThreadCount and counts the rows it reports true
 * for.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "stages/neighbourhood/neighbourhood_stages.h"
#include "tests/stages/neighbourhood/window_stage_support.h"
#include "tests/support/thread_identity.h"

namespace {

using window_test::RandomImage;
using window_test::ReadAll;
using window_test::RunStage;

// Argument sets per stage: typical catalogue values and the extremes.
// Every stage of the neighbourhood list needs a row here.
const std::map<std::string, std::vector<std::vector<int32_t>>>& SweepArguments() {
    // A function-local static, built on the first call and shared by every test. Each inner vector
    // is handed to the stage as it stands, so its length is the number of arguments. A row written
    // {{}} is one row with no arguments. The rows mix typical values with negatives, zero,
    // INT_MIN, INT_MAX and values with high bits set, so the stages' clamping and flag handling
    // get exercised.
    static const std::map<std::string, std::vector<std::vector<int32_t>>> table = {
        {"TentBlur",
         {{0, 0, 0}, {2, 0, 0}, {255, 0, 0}, {-5, 0, 0}, {20, 0x40000000, 0}, {3, 1, 0}, {3, 2, 0}, {3, 3, 0},
          {0x010203, 4, 0}, {2, 0, (90 << 16) | 5}, {4, static_cast<int32_t>(0x80000000u), 0}}},
        {"WideBoxFilter",
         {{0, -100, 0, 0, 0},
          {2, -100, 0, 0, 0},
          {9, -100, 0, 0, 0},
          {64, -100, 0, 0, 0},
          {0x00400002, -100, 0, 0, 0},
          {3, 0, 0, 0, 0},
          {3, 800, 0, 0, 0},
          {-4, -100, 0, 0, 0},
          {2, -100, 1, 0, 0},
          {5, 100, 2, 50, 0},
          {5, -50, 3, 50, 0},
          {5, -50, 4, 50, 0},
          {5, -50, 6, 20, -30},
          {4, -100, 10, 50, 0},
          {4, -100, 12, 0, 0},
          {4, -100, 13, 40, -1},
          {3, -100, 14, 0, 0},
          {3, -100, static_cast<int32_t>(0xFFE7000Fu), 0, 0},
          {3, -100, 0x0032000F, 0, 0},
          {3, -100, 16, 10, 0xFFFFFF},
          {3, -100, 16, 0, 0x00FF00},
          {2, -100, 19, 0, 0}}},
        {"BoxSoftenSharpen",
         {{0, -100, INT_MIN, 0},
          {1, -100, INT_MIN, 0},
          {4, -100, INT_MIN, 0},
          {8, 400, INT_MIN, 10},
          {3, 800, INT_MIN, 0},
          {2, -100, 200, 0},
          {2, 300, -50, 5},
          {-3, -100, INT_MIN, 0},
          {2, 0, 0, 0}}},
        {"RankFilter", {{0, 50}, {1, 50}, {1, 0}, {1, 100}, {4, 50}, {8, 30}, {-2, 50}, {2, 150}}},
        {"ModeFilter", {{0}, {1}, {3}, {8}, {-1}}},
        {"MinimumFilter", {{0, 100}, {1, 100}, {3, 50}, {8, 100}, {-10, 100}, {-1000, 100}, {2, -20}, {3, 200}}},
        {"MaximumFilter", {{0, 100}, {1, 100}, {3, 50}, {8, 100}, {-10, 100}, {-1000, 100}, {2, -20}, {3, 200}}},
        {"CrossDilate", {{}}},
        {"CrossErode", {{}}},
        {"LinearRankFilter", {{0, 50, 0}, {1, 50, 0}, {5, 0, 1}, {255, 100, 0}, {-3, 50, 0}, {10, 200, 0}}},
        {"LumaBucketSmooth",
         {{0, 4, 0},
          {3, 4, 0},
          {10, 32, 0x40000000},
          {100, 1, 0x20000000},
          {-5, 100, INT_MIN},
          {200, 8, 0x60000000}}},
        {"EdgeOperator",
         {{0, 1, 100},  {1, 1, 100},  {2, 2, 100},  {3, 1, 100},  {4, 1, 100},   {5, 1, 100},  {6, 1, 100},
          {7, 1, 100},  {8, 1, 100},  {9, 1, 100},  {10, 1, 100}, {11, 1, 100},  {12, 1, 100}, {13, 1, 100},
          {14, 1, 100}, {15, 1, 100}, {16, 1, 100}, {17, 1, 100}, {18, 1, 100},  {19, 1, 100}, {0, 0, -100},
          {5, -3, 800}, {15, 12, 100}, {-1, 1, 100}, {2, 9, 0}}},
        {"EdgeRangeMask", {{200, 0}}},
        {"EdgeTrace", {{128, 1, 1}}},
        {"Deinterlace", {{1, 1}}},
        {"LeastVarianceBlockFilter", {{0}, {3}}},
        {"ShapedExtremumFilter",
         {{static_cast<int32_t>(0xA0100007u), (7 << 16) | 2, 80}, {0x20000003, (6 << 16) | 3, 100}}},
        {"AdaptiveRangeSmooth", {{8, 48, 0}}},
        {"DifferenceWeightedSmooth", {{}}},
        {"AntiAliasFilter", {{20}}},
        {"AnisotropicDiffusion", {{3, 16}}},
        {"SnnFilter", {{3}}},
        {"HdrRealism", {{}}},
        {"KuwaharaFilter", {{5}}},
        {"ShockFilter", {{3}}},
        {"BilateralFilter", {{4, 30, 30}}},
        {"GaussianBlur", {{250}}},
        {"SquintBlur", {{4}}},
        {"AbsoluteAverageFilter", {{2, 300}}},
        {"NLMeansFilter", {{3, 30, 0}, {2, 30, 1}}},
        {"RecursiveFilter", {{64, 10, 0}}},
        {"PositionalBlur", {{100, 150, 50, 30, 0}, {100, 100, 70, 30, 1}}},
        {"FdogFilter", {{3, 10}, {0, 5}, {-2, 0}, {6, -3}}},
        {"MotionBlur",
         {{16, -100, 30, 0}, {3, -50, 0, 0}, {2, 100, 90, 0}, {4, -100, 135, 0}, {5, 60, -45, 1}, {0, -100, 10, 0},
          {-3, -100, 10, 0}, {INT_MAX, -100, 200, 0}, {2, -300, 60, 0}}},
        {"LensBlur",
         {{0, 16, 50, 50, 0, 0}, {1, 3, 0, 100, 0, 0}, {2, 40, 100, 0, 1, 45}, {3, 1, 20000, 30, 0, 50},
          {7, -5, -3, 200, 1, -90}}},
        {"WarpSharp", {{128, 3, 128, 5, 0}, {128, 3, 128, 5, 1}, {0, 3, 0, -10, 1}, {300, 3, 300, 10, 2}}},
        {"MSharpenFilter", {{15, 255}, {0, 255}, {256, 100}, {-3, 400}}},
        {"XSharpenFilter", {{60, 255}, {0, 255}, {255, -5}}},
        {"CannyEdges", {{20, 60}, {40, 40}, {0, 0}, {300, -5}}},
        {"ThinningFilter", {{1, 0}, {3, 1}, {0, 0}, {1000, 0}, {-4, 1}}},
        {"GaborFilter",
         {{4, 4, 0, 0, 1, 1}, {8, 8, 45, 90, 2, 3}, {20, 0, -720, 180, 0, 0}, {2, 3, 30, 0, 1, 2000},
          {-3, -5, INT_MIN, INT_MAX, -4, -1}}},
        {"HessianFilter", {{8, 50, 300}, {0, 0, 0}, {-2, 1000, -1}, {40, -5, 0xFFFFFF}}},
        {"DftDenoise",
         {{90, 400, 0}, {0, 400, 0}, {90, 0, 0}, {100, 1000, 1}, {50, 100, 0}, {-20, 300, 0}, {INT_MAX, -5, 0},
          {INT_MIN, INT_MAX, 1}}},
        {"DctDenoise", {{20, 0}, {0, 0}, {100000, 0}, {20, 1}, {-30, 0}, {INT_MIN, 0}, {INT_MAX, 5}}},
        {"LineStrokeStage",
         {{0, 50, 50, 8, 0, 0, 0},
          {1, 80, 0, 5, 0, 10, 3},
          {2, 60, 100, 6, (8 << 16) | 40, 0, 0},
          {static_cast<int32_t>(0xC8000003u), 100, 30, 4, 0, 0, 300},
          {0x78000004, 40, 50, 3, 200, 50, 1},
          {9, 50, 50, 0, 0, 0, 0},
          {0x08000000, 1000, -5, 7, 0, -20, -4}}},
        {"LinearFillStage",
         {{0, 5, 0}, {1, 2, 10}, {2, 1, 300}, {3, 100, 5}, {4, 8, 0}, {5, 20, 1}, {6, 3, 255}, {7, 4, 0}, {-1, 500, 0}}},
        {"PostageStampBorder", {{0}, {1}, {4}, {64}, {65}, {1000}}},
        {"RainStreakLayer", {{0}, {500}, {10000}, {-3}, {INT_MAX}}},
        {"JitterNoise", {{0}, {50}, {100}, {400}, {-100}}},
        {"OldMovieStage", {{0, 100}, {10, 50}, {100, 100}, {101, 300}, {-5, 100}}},
        {"LightStreaks", {{50, 0, 1}, {100, 1, 5}, {0, 0, 0}, {400, 1, 2}, {-20, 0, -3}}},
        {"SplashStage", {{50, 0, 0}, {100, 1, 200}, {0, 0, -300}, {300, 1, 1000}}},
    };
    // A reference to one object is returned, so the find and end() calls of different calls
    // compare iterators of the same map.
    return table;
}

// YEM_NEIGHBOURHOOD_STAGES applies the given macro to each stage's name and arity. This one drops
// the arity and emits the name as a string literal followed by a comma, so the array gets one
// entry per listed stage.
#define YEM_SWEEP_NAME(name, arity) #name,
const char* const kNeighbourhoodStages[] = {YEM_NEIGHBOURHOOD_STAGES(YEM_SWEEP_NAME)};
#undef YEM_SWEEP_NAME

// The fixture provides the engine, FindStage and the stage-running helpers used below.
class NeighbourhoodSweep : public window_test::WindowStageTest {};

}  // namespace

TEST_F(NeighbourhoodSweep, EveryListedStageHasArgumentRows) {
    // EXPECT rather than ASSERT, so one run reports every name that lacks a row or a registered
    // stage.
    for (const char* name : kNeighbourhoodStages) {
        const auto row = SweepArguments().find(name);
        EXPECT_TRUE(row != SweepArguments().end() && !row->second.empty()) << name << " has no sweep row";
        EXPECT_NE(FindStage(name), nullptr) << name;
    }
}

TEST_F(NeighbourhoodSweep, EveryStageRunsOnEveryShapeAndRepeatsItself) {
    struct Shape {
        int32_t width;
        int32_t height;
    };
    // One pixel, one column, one row, and an odd size on which tiles and selections do not divide
    // evenly.
    const Shape shapes[] = {{1, 1}, {1, 9}, {9, 1}, {37, 23}};
    // The same rectangle is passed for every shape, so on the one-pixel shapes it reaches past the
    // image edges.
    const int32_t rect[4] = {3, 2, 30, 20};
    for (const char* name : kNeighbourhoodStages) {
        const auto row = SweepArguments().find(name);
        // Names without a row are skipped here; the first test reports them.
        if (row == SweepArguments().end()) continue;
        for (const std::vector<int32_t>& args : row->second) {
            for (const Shape& shape : shapes) {
                for (int32_t bits : {24, 32}) {
                    // The seed is 31 for 24-bit images and 39 for 32-bit ones, so the two depths
                    // get different content, while every stage and row sees the same image.
                    DibPtr image = RandomImage(shape.width, shape.height, bits, 7u + static_cast<uint32_t>(bits));
                    ASSERT_NE(image, nullptr);
                    // A null area runs the stage over the whole image; rect runs it over the
                    // selection.
                    for (const int32_t* area : {static_cast<const int32_t*>(nullptr), rect}) {
                        SCOPED_TRACE(std::string(name) + " on " + std::to_string(shape.width) + "x" +
                                     std::to_string(shape.height) + "x" + std::to_string(bits) +
                                     (area ? " with a selection" : "") + ", first argument " +
                                     (args.empty() ? std::string("none") : std::to_string(args[0])));
                        // Both runs get seed 1234, so a stage that draws random numbers must still
                        // give the same bytes twice.
                        DibPtr first = RunStage(*engine, name, args, image.get(), area, 1234);
                        DibPtr second = RunStage(*engine, name, args, image.get(), area, 1234);
                        ASSERT_NE(first, nullptr);
                        ASSERT_NE(second, nullptr);
                        const auto a = ReadAll(first.get());
                        const auto b = ReadAll(second.get());
                        ASSERT_EQ(a.width, shape.width);
                        ASSERT_EQ(a.height, shape.height);
                        // memcmp compares whole DibPixel structs, so every field of the pixel must
                        // repeat, not only the colours.
                        ASSERT_EQ(std::memcmp(a.at.data(), b.at.data(), a.at.size() * sizeof(DibPixel)), 0);
                    }
                }
            }
        }
    }
}

// Every stage that marks its passes line-local, with every row of
// arguments, gives the bytes of one thread on 2, 3 and 8.
TEST_F(NeighbourhoodSweep, LineLocalStagesGiveTheSameBytesOnAnyThreadCount) {
    // Counts the rows the helper reports true for; if none do, the test fails rather than passing
    // after comparing nothing.
    int32_t marked = 0;
    for (const char* name : kNeighbourhoodStages) {
        const auto row = SweepArguments().find(name);
        const StageEntry* entry = FindStage(name);
        if (row == SweepArguments().end() || entry == nullptr) continue;
        for (const std::vector<int32_t>& args : row->second) {
            std::string label = std::string(name) + "(";
            // Builds a label such as RankFilter(1,50), or LineStrokeStage() for an empty row, to
            // name the row in failure messages.
            for (size_t i = 0; i < args.size(); ++i) label += (i ? "," : "") + std::to_string(args[i]);
            label += ")";
            // The lambda queues on the engine it is given rather than on the fixture's, so the
            // helper decides which engine each stage is queued on.
            const auto queue = [&](CFilterEngine& e) {
                // The span covers the row's data; an empty row gives a span of size 0.
                CallStageEntry(e, *entry, std::span<const int32_t>(args.data(), args.size()));
            };
            if (ExpectSameBytesOnAnyThreadCount(*engine, queue, label)) ++marked;
        }
    }
    EXPECT_GT(marked, 0);
}
