/*
 * Tests CFilterEngine stages through the SmootherTest fixture. CallOnRow runs one stage on a
 * single row, optionally writing through a mask pointer with a byte stride, and Run processes the
 * whole picture. The tests cover EdgeRangeMask writing step strength into the mask while the
 * pixels stay as they were, and EdgeTrace outlining with four or eight neighbours. They also check
 * Deinterlace copying or averaging lines of one parity. The last test checks that the
 * VarianceFilter and EdgeColourAdjust aliases queue their underlying stages with the stored
 * arguments.
 */
#include <gtest/gtest.h>

#include "engine/stage_registry.h"
#include "tests/stages/neighbourhood/smoother_fixture.h"

namespace {

using EdgeMaskTraceTest = SmootherTest;

}  // namespace

TEST_F(EdgeMaskTraceTest, RangeMaskWritesTheStepStrengthAtTheMaskStepAndKeepsThePicture) {
    // Left half grey 0, right half grey 128: a luminance step of 128.
    const Picture picture = MakePicture(6, 3, [](int32_t x, int32_t) { return Grey(x < 3 ? 0 : 128); });
    // Step 128 at strength 100 gives 128 and at 200 clamps to 255. At strength 50 it gives 64,
    // which inverting XORs to 191, while inverted flat areas read 255. A negative strength gives
    // 0.
    struct Case { int32_t strength, invert; uint8_t edge, flat; } const cases[] = {
        {100, 0, 128, 0}, {200, 0, 255, 0}, {50, 1, 64 ^ 255, 255}, {-40, 0, 0, 0}};
    for (const Case& c : cases) {
        // Six pixels at stride 3 need 18 bytes; the 0xAB sentinel shows which bytes the stage
        // writes.
        std::vector<uint8_t> mask(18, 0xAB);
        const auto out = CallOnRow(picture, 1, [&](CFilterEngine& e) { e.EdgeRangeMask(c.strength, c.invert); },
                                   mask.data(), 3);
        for (int32_t i = 0; i < 6; ++i) {
            // The pixel bytes must come back unchanged.
            EXPECT_EQ(std::memcmp(&out[static_cast<size_t>(i)], &picture.at(i, 1), sizeof(DibPixel)), 0);
            // Pixels 2 and 3 sit on the two sides of the step, so both carry the edge value.
            const uint8_t expected = (i == 2 || i == 3) ? c.edge : c.flat;
            EXPECT_EQ(mask[static_cast<size_t>(i) * 3], expected) << c.strength << " at " << i;
            if (i < 5) {
                EXPECT_EQ(mask[static_cast<size_t>(i) * 3 + 1], 0xAB);
            }
        }
    }
}

TEST_F(EdgeMaskTraceTest, TraceOutlinesTheInsideOfTheTracedArea) {
    // A bright plus sign (centre and four arms) on black: with 4 neighbours
    // every bright pixel touches black directly; the centre does not.
    const Picture picture = MakePicture(5, 5, [](int32_t x, int32_t y) {
        const bool bright = (x == 2 && y >= 1 && y <= 3) || (y == 2 && x >= 1 && x <= 3);
        return Grey(bright ? 200 : 0);
    });
    for (int32_t diagonals : {0, 1}) {
        // Threshold 128, and second argument 0 traces the bright area. Outline pixels come out 0
        // and all others 255.
        const auto out = CallOnRow(picture, 2, [&](CFilterEngine& e) { e.EdgeTrace(128, 0, diagonals); });
        // Pixel 0 is black and outside the traced area, so it reads 255; the arm tips at 1 and 3
        // touch black and read 0.
        EXPECT_EQ(out[0].red, 255);
        EXPECT_EQ(out[1].red, 0);
        EXPECT_EQ(out[3].green, 0);
        // The centre touches black only at its corners.
        EXPECT_EQ(out[2].blue, diagonals ? 0 : 255);
    }
    // Below: black is traced instead, so black next to bright becomes the outline.
    const auto out = CallOnRow(picture, 0, [&](CFilterEngine& e) { e.EdgeTrace(128, 1, 0); });
    EXPECT_EQ(out[2].red, 0);
    EXPECT_EQ(out[0].red, 255);
}

TEST_F(EdgeMaskTraceTest, DeinterlaceReplacesLinesOfTheParityFromTheirNeighbours) {
    // Rows hold 0, 40, 80, 120, 160.
    const Picture picture = MakePicture(3, 5, [](int32_t, int32_t y) { return Grey(y * 40); });
    auto rowOf = [](const Picture& p, int32_t y) { return p.at(1, y).red; };
    // Even lines copy the line below: row 0 gets 40, row 2 gets 120, and odd row 1 stays.
    const Picture even = Run(picture, [](CFilterEngine& e) { e.Deinterlace(0, 0); });
    EXPECT_EQ(rowOf(even, 0), 40);
    EXPECT_EQ(rowOf(even, 1), 40);
    EXPECT_EQ(rowOf(even, 2), 120);
    EXPECT_EQ(rowOf(even, 4), 120);   // the last line takes the one above
    // Odd lines averaged: row 1 = (0 + 80) / 2 = 40, row 3 = (80 + 160) / 2 = 120; row 0 stays 0.
    const Picture odd = Run(picture, [](CFilterEngine& e) { e.Deinterlace(1, 1); });
    EXPECT_EQ(rowOf(odd, 0), 0);
    EXPECT_EQ(rowOf(odd, 1), 40);
    EXPECT_EQ(rowOf(odd, 3), 120);
    // Even lines averaged: row 2 = (40 + 120) / 2 = 80.
    const Picture averaged = Run(picture, [](CFilterEngine& e) { e.Deinterlace(0, 1); });
    EXPECT_EQ(rowOf(averaged, 0), 40);   // both neighbours are the line below
    EXPECT_EQ(rowOf(averaged, 2), 80);
}

TEST_F(EdgeMaskTraceTest, AliasesQueueTheStagesTheyName) {
    engine->ResetEngine();
    // The argument 9 is queued as 3 on LeastVarianceBlockFilter.
    engine->VarianceFilter(9);
    engine->EdgeColourAdjust(200, 0);
    ASSERT_EQ(engine->stageCount, 2);
    EXPECT_EQ(engine->stages[0].callbacks[1], ToStageSlot(&CFilterEngine::LeastVarianceBlockFilter));
    EXPECT_EQ(engine->stages[0].args[0], 3);
    EXPECT_EQ(engine->stages[1].callbacks[2], ToStageSlot(&CFilterEngine::EdgeRangeMask));
    EXPECT_EQ(engine->stages[1].args[0], 200);
    // The registry's alias entry points at the underlying function and takes one argument.
    const StageEntry* alias = FindStage("VarianceFilter");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->function, ToStageSlot(&CFilterEngine::LeastVarianceBlockFilter));
    EXPECT_EQ(alias->arity, 1);
}
