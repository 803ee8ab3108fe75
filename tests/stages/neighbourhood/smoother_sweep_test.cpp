/*
 * Runs each listed smoothing stage on tiny and odd-shaped noise pictures, once on the whole
 * picture and once inside a selection, and checks that two runs with the same seed give the same
 * colours. FindStage looks each name up in the registry, CallStageEntry queues it with the case's
 * arguments, and the fixture's Run executes that queue over the picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/stage_registry.h"
#include "tests/stages/neighbourhood/smoother_fixture.h"

namespace {

// One stage to sweep: its registry name and the integer arguments, in the order CallStageEntry
// hands them over.
struct SweepCase {
    const char* stage;
    std::vector<int32_t> args;
};

// Some stages appear twice with different arguments; a name not found in the registry fails the
// test at the lookup.
const SweepCase kCases[] = {
    {"EdgeRangeMask", {200, 0}},
    {"EdgeTrace", {128, 1, 1}},
    {"Deinterlace", {1, 1}},
    {"LeastVarianceBlockFilter", {0}},
    {"LeastVarianceBlockFilter", {3}},
    {"ShapedExtremumFilter", {static_cast<int32_t>(0xA0100007u), (7 << 16) | 2, 80}},
    {"ShapedExtremumFilter", {0x20000003, (6 << 16) | 3, 100}},
    {"AdaptiveRangeSmooth", {8, 48, 0}},
    {"DifferenceWeightedSmooth", {}},
    {"AntiAliasFilter", {20}},
    {"AnisotropicDiffusion", {3, 16}},
    {"SnnFilter", {3}},
    {"HdrRealism", {}},
    {"KuwaharaFilter", {5}},
    {"ShockFilter", {3}},
    {"BilateralFilter", {4, 30, 30}},
    {"GaussianBlur", {250}},
    {"SquintBlur", {4}},
    {"AbsoluteAverageFilter", {2, 300}},
    {"NLMeansFilter", {3, 30, 0}},
    {"NLMeansFilter", {2, 30, 1}},
    {"RecursiveFilter", {64, 10, 0}},
    {"PositionalBlur", {100, 150, 50, 30, 0}},
    {"PositionalBlur", {100, 100, 70, 30, 1}},
};

using SmootherSweepTest = SmootherTest;

}  // namespace

// Every stage on degenerate and odd sizes, with and without a selection:
// it runs under the sanitizers and gives the same result twice.
TEST_F(SmootherSweepTest, EveryStageRunsOnOddSizesAndRepeatsWithTheSameSeed) {
    // One pixel, a single column, a single row and two odd rectangles, at 24 and 32 bits, so any
    // window larger than one pixel overhangs the image edges.
    struct Size { int32_t width, height, bits; } const sizes[] = {{1, 1, 24}, {1, 9, 24}, {9, 1, 32}, {13, 11, 24}, {17, 9, 32}};
    for (const SweepCase& c : kCases) {
        const StageEntry* entry = FindStage(c.stage);
        ASSERT_NE(entry, nullptr) << c.stage;
        for (const Size& size : sizes) {
            const Picture picture = NoisePicture(size.width, size.height, 77, size.bits);
            // Left, top, right, bottom with right and bottom exclusive, covering the lower-right
            // part: for 1 x 1 it is {0, 0, 1, 1}, the whole picture, and for 1 x 9 it is {0, 3, 1,
            // 9}.
            const int32_t rect[4] = {size.width / 3, size.height / 3, size.width, size.height};
            // Loops over no selection (null) and the rectangle; the cast gives both elements of
            // the initializer list the same pointer type.
            for (const int32_t* selection : {static_cast<const int32_t*>(nullptr), rect}) {
                SCOPED_TRACE(std::string(c.stage) + " " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                             (selection ? " selection" : ""));
                // Captures by reference, so both Run calls queue the same stage with the same
                // arguments.
                auto queue = [&](CFilterEngine& e) { CallStageEntry(e, *entry, c.args); };
                // Same seed, 4242, for both runs, so any difference between them means the output
                // depends on something besides the picture, arguments and seed.
                const Picture first = Run(picture, queue, selection, 4242);
                const Picture second = Run(picture, queue, selection, 4242);
                ASSERT_EQ(first.width, size.width);
                EXPECT_TRUE(SameColours(first, second));
            }
        }
    }
}
