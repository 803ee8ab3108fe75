/*
 * Tests FilterController's two run paths and its centre point. The first test has Preview and
 * Apply run the same queue function on an 8 x 6 white image and checks that the engine's applyRun
 * is 1 only during Apply. The second checks that the engine reads its centre point from the
 * controller, turns it into pixels during a preview, and keeps it through a reset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "filters/filter_controller.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"

namespace {

class FilterControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
        // The 8-pixel width is what turns the point 5000 into the pixel position 4.0 in the second
        // test.
        image.reset(DibCreate(8, 6, 24, kDibCreateFillWhite));
        ASSERT_NE(image, nullptr);
    }
    void TearDown() override { WorkBufferFree(); }
    std::unique_ptr<FilterController> controller = std::make_unique<FilterController>();
    DibPtr image;
};

}  // namespace

TEST_F(FilterControllerTest, ApplyRunFlagIsSetOnlyWhileApplying) {
    int32_t seen = -1;
    const FilterQueueFunction queue = [&](CFilterEngine& engine) {
        seen = engine.applyRun;
        engine.LoadLine();
    };
    DibPtr preview(controller->Preview(image.get(), nullptr, queue));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(seen, 0);
    DibPtr applied(controller->Apply(image.get(), nullptr, queue));
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(seen, 1);
    // After Apply returns, applyRun is back to 0, so a later preview does not run as an apply.
    EXPECT_EQ(controller->Engine().applyRun, 0);
}

TEST_F(FilterControllerTest, EngineReadsTheControllersCentrePoint) {
    CFilterEngine& engine = controller->Engine();
    EXPECT_EQ(engine.centrePoint, controller->CentrePoint());
    EXPECT_FALSE(engine.HasCentrePoint());
    controller->SetCentrePoint(5000, 0);
    EXPECT_TRUE(engine.HasCentrePoint());
    DibPtr result(controller->Preview(image.get(), nullptr, [](CFilterEngine& e) { e.TentBlur(2, 0, 0); }));
    ASSERT_NE(result, nullptr);
    // After the run, centreSet is -1 and the point becomes pixels on this image: x is 5000 * 8 /
    // 10000, which is 4, and the angle is 0.
    EXPECT_EQ(engine.centreSet, -1);
    EXPECT_EQ(engine.centreX, 4.0);  // 5000 * 8 / 10000
    EXPECT_EQ(engine.centreAngle, 0.0);
    controller->ClearCentrePoint();
    EXPECT_FALSE(engine.HasCentrePoint());
    EXPECT_EQ(engine.centrePoint, controller->CentrePoint());  // survives ResetEngine
}
