/*
 * Checks ApplyAutoResize against the auto-resize setting in the global app services, using blank
 * 1-bit images of chosen sizes; the call returns a new image, or null when there is nothing to
 * change.
 */
#include "codecs/app_services.h"

#include <gtest/gtest.h>

#include "imagelib/work_buffer.h"

namespace {

class AutoResize : public ::testing::Test {
protected:
    // The work buffer must exist before resizing. The setting is reset afterwards so resizing is
    // off for later tests.
    void SetUp() override { ASSERT_NE(WorkBufferAlloc(), nullptr); }
    void TearDown() override {
        GetAppServices().autoResizeSize = 0;
        WorkBufferFree();
    }
};

struct ResizeCase {
    int32_t setting;
    int32_t width;
    int32_t height;
    int32_t expectedWidth;  // 0: nothing to do
    int32_t expectedHeight;
};

// The shorter side is scaled by the same ratio and truncated: 2000x10 at 960 gives 10*960/2000 =
// 4.8, stored as 4, and at 1920 gives 9.6, stored as 9.
TEST_F(AutoResize, ReducesTheLongerSideToTheSetting) {
    const ResizeCase cases[] = {
        {640, 1000, 500, 640, 320},
        {640, 500, 1000, 320, 640},
        {2000, 3000, 1500, 960, 480},   // 2000 stands for 960 on large images
        {2000, 1999, 100, 0, 0},        // below 2000: left alone
        {2000, 2000, 10, 960, 4},
        {1920, 2000, 10, 1920, 9},
        {640, 640, 300, 0, 0},          // not larger than the setting
        {320, 4000, 3, 320, 1},         // sides stay at least 1
        {0, 5000, 5000, 0, 0},          // off, or no document
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.setting << ": " << c.width << "x" << c.height);
        DibPtr image(DibCreate(c.width, c.height, 1, kDibCreateFillZero));
        ASSERT_NE(image, nullptr);
        GetAppServices().autoResizeSize = c.setting;
        DibPtr resized(ApplyAutoResize(image.get()));
        if (c.expectedWidth == 0) {
            EXPECT_EQ(resized, nullptr);
            continue;
        }
        ASSERT_NE(resized, nullptr);
        DibInfo info{};
        ASSERT_EQ(DibGetInfo(resized.get(), &info), 1);
        EXPECT_EQ(info.width, c.expectedWidth);
        EXPECT_EQ(info.height, c.expectedHeight);
    }
}

// A zeroed block that is not an image and a null pointer both give null.
TEST_F(AutoResize, InvalidImageGivesNothing) {
    GetAppServices().autoResizeSize = 640;
    uint8_t invalid[64] = {};
    EXPECT_EQ(ApplyAutoResize(invalid), nullptr);
    EXPECT_EQ(ApplyAutoResize(nullptr), nullptr);
}

}  // namespace
