#include <gtest/gtest.h>

#include "app/display_bitmap.h"
#include "app/yem_doc.h"

namespace {

// A 32-bit bottom-up image whose every pixel is (b, g, r, a).
DibPtr Uniform32(int32_t width, int32_t height, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    DibPtr image(DibCreate(width, height, 32, kDibCreateFillZero));
    DibInfo info{};
    if (!image || !DibGetInfo(image.get(), &info)) return nullptr;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = info.bits + static_cast<int64_t>(y) * info.stride;
        for (int32_t x = 0; x < width; ++x) {
            row[x * 4 + 0] = b;
            row[x * 4 + 1] = g;
            row[x * 4 + 2] = r;
            row[x * 4 + 3] = a;
        }
    }
    return image;
}

struct CheckerCase {
    int32_t x, y;
    uint8_t alpha;
    int32_t expectBlue;
};

TEST(DisplayBitmap, TransparentPixelsShowTheCheckerboardGreys) {
    const CheckerCase cases[] = {
        {0, 0, 0, 96},     // top-left square is dark
        {16, 0, 0, 160},   // next square to the right
        {0, 16, 0, 160},   // next square down
        {16, 16, 0, 96},
        {15, 15, 0, 96},
        {3, 3, 255, 200},  // opaque: the pixel's own colour
        // half alpha: f = 128 * 256 / 255 = 128, (200 * 128 + 96 * 128) >> 8
        {1, 1, 128, (200 * 128 + 96 * 128) >> 8},
    };
    for (const CheckerCase& c : cases) {
        DibPtr image = Uniform32(40, 40, 200, 100, 50, c.alpha);
        ASSERT_TRUE(image);
        auto bitmap = ComposeDisplayBitmap(image.get());
        ASSERT_TRUE(bitmap);
        const uint8_t* p = bitmap->PixelFromTop(c.x, c.y);
        EXPECT_EQ(p[0], c.expectBlue) << c.x << "," << c.y << " alpha " << int(c.alpha);
        if (c.alpha == 0) {
            EXPECT_EQ(p[1], c.expectBlue);
            EXPECT_EQ(p[2], c.expectBlue);
        }
    }
}

TEST(DisplayBitmap, RowsAreBottomUpAndPaddedLikeADibSection) {
    DibPtr image(DibCreate(5, 2, 24, kDibCreateFillZero | kDibCreateTopDown));
    DibInfo info{};
    ASSERT_TRUE(image && DibGetInfo(image.get(), &info));
    info.bits[0] = 11;  // top-down: first stored row is the top row, blue of (0, 0)
    auto bitmap = ComposeDisplayBitmap(image.get());
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->stride, 16);
    EXPECT_EQ(bitmap->bits.size(), 32u);
    EXPECT_EQ(bitmap->bits[16], 11) << "the top row is the last stored row";
    EXPECT_EQ(bitmap->PixelFromTop(0, 0)[0], 11);
}

TEST(DisplayBitmap, NoImageGivesNoBitmap) {
    EXPECT_EQ(ComposeDisplayBitmap(nullptr), nullptr);
    uint8_t garbage[64] = {};
    EXPECT_EQ(ComposeDisplayBitmap(garbage), nullptr);
}

TEST(DisplayBitmap, DocumentRebuildsItOnCommitAndPublishesItInTheState) {
    CYemDoc doc;
    doc.CommitImage(Uniform32(20, 3, 1, 2, 3, 0).release());
    ImageState& st = doc.imageState;
    ASSERT_NE(st.displayBitmap, nullptr);
    EXPECT_EQ(st.displayBits, st.displayBitmap->bits.data());
    EXPECT_EQ(st.displayBitmap->width, 20);
    EXPECT_EQ(st.imageInfo.width, 20);
    EXPECT_EQ(st.imageInfo.height, 3);
    EXPECT_EQ(st.displayBitmap->PixelFromTop(17, 0)[1], kCheckerLight);
}

}  // namespace
