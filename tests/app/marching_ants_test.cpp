/*
 * Checks MarchingAntsShouldStep against a table. As the expected values show, the ants step only
 * for the selection tools and only while the mouse is not captured; for the rectangle tool its
 * rectangle must also be empty.
 */
#include "app/marching_ants.h"

#include <gtest/gtest.h>

#include "resources/command_ids.h"

TEST(MarchingAnts, StepOnlyWhenNoToolOrCaptureHidesThem) {
    // rectEmpty decides the result only for the rectangle tool here: the lasso steps even with a
    // non-empty rectangle.
    struct Case { int32_t tool; bool capture; bool rectEmpty; bool steps; };
    const Case cases[] = {
        {kIdToolRectangle, false, true, true},   {kIdToolRectangle, false, false, false},
        {kIdToolRectangle, true, true, false},   {kIdToolLasso, false, false, true},
        {kIdToolPolygon, false, true, true},     {kIdToolSimilarColour, false, true, true},
        {kIdToolGrowCut, false, true, true},     {kIdToolText, false, true, false},
        {kIdToolBrush, false, true, false},      {kIdToolEraser, false, true, false},
        {kIdToolLasso, true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarchingAntsShouldStep(c.tool, c.capture, c.rectEmpty), c.steps)
            << c.tool << " capture " << c.capture << " empty " << c.rectEmpty;
    }
}
