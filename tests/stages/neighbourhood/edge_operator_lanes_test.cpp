// The edge operators work many channel lanes at a time; their bytes must
// be those of the pixel-by-pixel definition for every type, distance,
// strength and line length, chunk edges included.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "stages/neighbourhood/edge_operator_values.h"
#include "tests/stages/neighbourhood/window_stage_support.h"

namespace {

using namespace window_test;

using EdgeOperatorLanesTest = WindowStageTest;

// Compares EdgeOperator's bytes with EdgeOperatorLinePlain for every type from kEdgeEmboss to
// kEdgeDeadZone. The lengths include 1 to 3 and values on both sides of 256.
TEST_F(EdgeOperatorLanesTest, EveryTypeGivesThePlainDefinitionsBytes) {
    // A fixed seed makes any failing case repeat identically.
    CrtRandom random(23);
    const int32_t lengths[] = {1, 2, 3, 7, 33, 255, 256, 257, 601};
    const int32_t distances[] = {0, 1, 2, 5, 8};
    const int32_t strengths[] = {100, -37, 3000};
    std::vector<DibPixel> want;
    for (int32_t type = edge_operator::kEdgeEmboss; type <= edge_operator::kEdgeDeadZone; ++type) {
        for (const int32_t n : lengths) {
            for (const int32_t distance : distances) {
                for (const int32_t strength : strengths) {
                    // Random bytes, and now and then a window of one level
                    // or of the two extremes.
                    const int32_t pick = static_cast<int32_t>(random.Next() % 8);
                    SetWindow(n, [&](int32_t, int32_t) {
                        auto v = [&] {
                            const int32_t r = random.Next();
                            return static_cast<uint8_t>(pick == 0 ? 255 : pick == 1 ? (r & 1) * 255 : r & 0xFF);
                        };
                        // The fifth byte is random too, so its pass-through is compared as well.
                        return DibPixel{v(), v(), v(), v(), static_cast<uint8_t>(random.Next()), 1};
                    });
                    engine->EdgeOperator(type, distance, strength);
                    // The reference gets the distance clamped to 0..kWindowRadiusMax, a second
                    // distance of at least 1, and the strength converted by PercentFactor.
                    const int32_t a = std::clamp(distance, 0, kWindowRadiusMax);
                    // The expectation starts as a copy of the input line, so bytes the plain
                    // definition leaves alone still compare.
                    want.assign(engine->inputLine, engine->inputLine + n);
                    edge_operator::EdgeOperatorLinePlain(type, engine->window, want.data(), n, a, std::max(a, 1),
                                                         PercentFactor(strength));
                    int32_t mismatches = 0;
                    // Reporting stops after three mismatches per case to keep failure output
                    // short.
                    for (int32_t i = 0; i < n && mismatches < 3; ++i) {
                        const DibPixel& got = output[static_cast<size_t>(i)];
                        const DibPixel& w = want[static_cast<size_t>(i)];
                        if (std::memcmp(&got, &w, sizeof got) != 0) {
                            ++mismatches;
                            ADD_FAILURE() << "type " << type << " n " << n << " distance " << distance << " strength "
                                          << strength << " at " << i << ": got " << int{got.blue} << ","
                                          << int{got.green} << "," << int{got.red} << " want " << int{w.blue} << ","
                                          << int{w.green} << "," << int{w.red};
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
