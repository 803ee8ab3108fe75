#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/stage_fixture.h"

namespace {

constexpr int32_t kMidGrey = 0x01676432;  // (128, 128, 128)

class BevelFrameTest : public StageTest {
protected:
    DibPtr Frame(int32_t type, int32_t width, int32_t size = 21) {
        image = MakeStageImage(size, size, 32);
        StageRunSettings settings;
        settings.alphaWanted = true;
        return RunStage(image.get(), "BevelBorderFrame", {type, width, kMidGrey}, settings);
    }
    DibPtr image;
};

bool IsBackground(const DibPixel& p) { return p.blue == 0 && p.green == 0 && p.red == 0 && p.alpha == 0; }

}  // namespace

TEST_F(BevelFrameTest, SquareButtonIsOpaqueAndLitFromTheUpperLeft) {
    DibPtr result = Frame(0, 100, 41);
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 41; ++y)
        for (int32_t x = 0; x < 41; ++x) ASSERT_EQ(PixelAt(result.get(), x, y).alpha, 255) << x << "," << y;
    // The middle is the plain colour; at the very edges the full side
    // shades: left +0.25, top +0.125, bottom -0.125, right -0.25 of 256.
    EXPECT_EQ(PixelAt(result.get(), 20, 20).red, 128);
    EXPECT_EQ(PixelAt(result.get(), 0, 20).red, 128 + 64);
    EXPECT_EQ(PixelAt(result.get(), 20, 0).red, 128 + 32);
    EXPECT_EQ(PixelAt(result.get(), 20, 40).red, 128 - 32);
    EXPECT_EQ(PixelAt(result.get(), 40, 20).red, 128 - 64);
}

TEST_F(BevelFrameTest, RoundButtonHasTransparentCornersWithASoftEdge) {
    DibPtr result = Frame(1, 60, 41);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(PixelAt(result.get(), 0, 0).alpha, 0);
    EXPECT_EQ(PixelAt(result.get(), 40, 40).alpha, 0);
    EXPECT_EQ(PixelAt(result.get(), 20, 20).alpha, 255);
    EXPECT_EQ(PixelAt(result.get(), 0, 20).alpha, 255);
    // Along the diagonal the alpha falls from opaque to clear within a few pixels.
    int32_t partial = 0;
    for (int32_t k = 0; k <= 20; ++k) {
        const int32_t a = PixelAt(result.get(), k, k).alpha;
        if (a > 0 && a < 255) ++partial;
        if (k > 0) {
            EXPECT_LE(PixelAt(result.get(), k - 1, k - 1).alpha, a);
        }
    }
    EXPECT_GE(partial, 1);
    EXPECT_LE(partial, 3);
}

TEST_F(BevelFrameTest, MirroredTypeDarkensTheUpperLeft) {
    DibPtr result = Frame(static_cast<int32_t>(0x80000000u), 30);
    ASSERT_NE(result, nullptr);
    EXPECT_LT(PixelAt(result.get(), 0, 10).red, 128);
    EXPECT_LT(PixelAt(result.get(), 10, 0).red, 128);
    EXPECT_GT(PixelAt(result.get(), 20, 10).red, 128);
    EXPECT_GT(PixelAt(result.get(), 10, 20).red, 128);
}

TEST_F(BevelFrameTest, FrameCentreIsTheBackgroundAndWidthHundredReachesTheMiddle) {
    for (const int32_t type : {3, 4, 5}) {
        SCOPED_TRACE(type);
        DibPtr narrow = Frame(type, 40);
        ASSERT_NE(narrow, nullptr);
        EXPECT_TRUE(IsBackground(PixelAt(narrow.get(), 10, 10)));
        // Band of 4 pixels: six columns off the middle lie inside it no more.
        EXPECT_TRUE(IsBackground(PixelAt(narrow.get(), 16, 10)));
        EXPECT_EQ(PixelAt(narrow.get(), 0, 10).alpha, 255);

        DibPtr wide = Frame(type, 100);
        ASSERT_NE(wide, nullptr);
        EXPECT_TRUE(IsBackground(PixelAt(wide.get(), 10, 10)));
        // The band of width 100 reaches from the edge to the middle: depth
        // 0.6 there is already the opaque flat part of the frame.
        const DibPixel flat = PixelAt(wide.get(), 16, 10);
        EXPECT_EQ(flat.alpha, 255);
        EXPECT_EQ(flat.red, 128);
    }
}

TEST_F(BevelFrameTest, ZeroWidthOrOnePixelHasNoDepth) {
    // Buttons plain everywhere, frames background inside, no division.
    DibPtr button = Frame(1, 0);
    ASSERT_NE(button, nullptr);
    for (const auto& [x, y] : {std::pair{0, 0}, {10, 10}, {20, 3}}) {
        const DibPixel p = PixelAt(button.get(), x, y);
        EXPECT_EQ(p.red, 128);
        EXPECT_EQ(p.alpha, 255);
    }
    DibPtr frame = Frame(3, 0);
    EXPECT_TRUE(IsBackground(PixelAt(frame.get(), 0, 0)));
    EXPECT_TRUE(IsBackground(PixelAt(frame.get(), 10, 10)));
    DibPtr single = Frame(4, 50, 1);
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(IsBackground(PixelAt(single.get(), 0, 0)));
    single = Frame(2, 50, 1);
    EXPECT_EQ(PixelAt(single.get(), 0, 0).red, 128);
}
