/*
 * Tests DibFitInto, which scales an image into a box keeping its proportions, and DibMakePreview,
 * which places an image into a preview box. CoordinateImage stamps each pixel with its x in blue,
 * its y in green and red 200, so a sampled pixel tells where it came from. PaintedRect finds the
 * bounding box of nonzero red, which shows where the image was placed in a result whose background
 * is black. Parameterised suites check placement case by case, and plain tests check sampling,
 * depth, transparency, the checkerboard, brush mode and rejected input.
 */
#include "imagelib/fit_copies.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"
#include "tests/imagelib/image_fixtures.h"

using namespace image_fixtures;

namespace {

using Rect = std::array<int32_t, 4>;

// Builds a pixel from blue, green, red and alpha in field order; the two remaining fields are
// always 0 and 1.
DibPixel Colour(int32_t blue, int32_t green, int32_t red, int32_t alpha = 255) {
    return DibPixel{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red),
                    static_cast<uint8_t>(alpha), 0, 1};
}

// Each pixel says where it came from: blue = x, green = y.
DibPtr CoordinateImage(int32_t width, int32_t height, int32_t depth = 24) {
    // Coordinates are cast to 8 bits, so x or y above 255 would wrap.
    return MakeImage(width, height, depth, [](int32_t x, int32_t y) { return Colour(x, y, 200); });
}

// The bounding rectangle of pixels whose red channel is nonzero.
Rect PaintedRect(PackedDib* image) {
    const DibInfo info = InfoOf(image);
    // Starts inverted, so an image with no painted pixel returns {width, height, 0, 0}, as the
    // OffsetPastTheBoxLeavesItEmpty case expects.
    Rect r{info.width, info.height, 0, 0};
    for (int32_t y = 0; y < info.height; ++y) {
        for (int32_t x = 0; x < info.width; ++x) {
            if (PixelOf(image, x, y).red == 0) continue;
            // Right and bottom are one past the last painted pixel.
            r = {std::min(r[0], x), std::min(r[1], y), std::max(r[2], x + 1), std::max(r[3], y + 1)};
        }
    }
    return r;
}

// Adds nothing to WorkBufferTest; it only names the suite.
class FitCopiesTest : public WorkBufferTest {};

}  // namespace

// --- DibFitInto ------------------------------------------------------------

struct FitCase {
    const char* name;
    int32_t width;
    int32_t height;
    Rect box;
    Rect placed;
};

class DibFitIntoPlacement : public FitCopiesTest, public ::testing::WithParamInterface<FitCase> {};

// Truncating the 16.16 factor loses a row: a 200 x 100 image in a 64 x 64 box gets 31 rows, not
// 32.
TEST_P(DibFitIntoPlacement, PlacesByTruncatedSixteenSixteenFactors) {
    const FitCase& c = GetParam();
    DibPtr image = CoordinateImage(c.width, c.height);
    Rect placed{};
    // A null source rectangle means the whole image; placed receives left, top, right and bottom
    // within the result.
    DibPtr fitted(DibFitInto(image.get(), nullptr, c.box.data(), placed.data()));
    ASSERT_TRUE(fitted);
    // The result is always the size of the box, whatever its origin, as the
    // BoxOriginOnlyGivesItsSize case shows.
    EXPECT_EQ(InfoOf(fitted.get()).width, c.box[2] - c.box[0]);
    EXPECT_EQ(InfoOf(fitted.get()).height, c.box[3] - c.box[1]);
    EXPECT_EQ(placed, c.placed);
    // The reported placement must match the pixels actually painted.
    EXPECT_EQ(PaintedRect(fitted.get()), c.placed);
}

// ThinLineKeepsOneRow: a 500 x 1 image scaled into 20 x 20 still keeps one row, at row 10.
INSTANTIATE_TEST_SUITE_P(
    DibFitInto, DibFitIntoPlacement,
    ::testing::Values(FitCase{"WideImageIs31RowsHigh", 200, 100, {0, 0, 64, 64}, {0, 17, 64, 48}},
                      FitCase{"TallImage", 100, 200, {0, 0, 64, 64}, {17, 0, 48, 64}},
                      FitCase{"SmallSquareIsEnlargedTo64By63", 10, 10, {0, 0, 64, 64}, {0, 1, 64, 64}},
                      FitCase{"BoxOriginOnlyGivesItsSize", 10, 10, {100, 50, 164, 114}, {0, 1, 64, 64}},
                      FitCase{"ThinLineKeepsOneRow", 500, 1, {0, 0, 20, 20}, {0, 10, 20, 11}}),
    [](const auto& info) { return info.param.name; });

TEST_F(FitCopiesTest, FitIntoCornersLandOnTheAreaCorners) {
    DibPtr image = CoordinateImage(200, 100);
    const Rect box{0, 0, 64, 64};
    Rect placed{};
    DibPtr fitted(DibFitInto(image.get(), nullptr, box.data(), placed.data()));
    ASSERT_TRUE(fitted);
    // Column i reads i x 199 / 63, row j reads j x 99 / 30.
    const struct {
        int32_t i, j, sourceX, sourceY;
    } cases[] = {{0, 0, 0, 0}, {63, 30, 199, 99}, {1, 1, 3, 3}, {32, 15, 101, 49}};
    for (const auto& c : cases) {
        // For (32, 15): 32 x 199 / 63 = 101.08 and 15 x 99 / 30 = 49.5, truncated to 101 and 49.
        const DibPixel p = PixelOf(fitted.get(), placed[0] + c.i, placed[1] + c.j);
        // Blue holds x cast to 8 bits, hence the modulo.
        EXPECT_EQ(p.blue, c.sourceX % 256) << c.i;
        EXPECT_EQ(p.green, c.sourceY) << c.j;
    }
    // Outside the placed rows the block stays zero.
    EXPECT_EQ(PixelOf(fitted.get(), 10, 16).red, 0);
    // Rows 16 and 48 lie just above and just below the placed rows 17 to 47.
    EXPECT_EQ(PixelOf(fitted.get(), 10, 48).red, 0);
}

TEST_F(FitCopiesTest, FitIntoReadsTheClippedSourceRectangle) {
    DibPtr image = CoordinateImage(50, 40);
    const Rect box{0, 0, 8, 8};
    // Clipped to (40, 30, 50, 40): a 10 x 10 area.
    const Rect source{40, 30, 90, 90};
    Rect placed{};
    DibPtr fitted(DibFitInto(image.get(), source.data(), box.data(), placed.data()));
    ASSERT_TRUE(fitted);
    EXPECT_EQ(placed, (Rect{0, 1, 8, 8}));  // 7 rows: the 16.16 factor truncates
    // The first placed pixel reads the clipped rectangle's top left (40, 30), the last its bottom
    // right (49, 39).
    EXPECT_EQ(PixelOf(fitted.get(), 0, 1).blue, 40);
    EXPECT_EQ(PixelOf(fitted.get(), 0, 1).green, 30);
    EXPECT_EQ(PixelOf(fitted.get(), 7, 7).blue, 49);
    EXPECT_EQ(PixelOf(fitted.get(), 7, 7).green, 39);
    // A rectangle wholly outside the image means the whole image.
    const Rect outside{100, 100, 120, 120};
    // A null placed pointer is allowed when the caller does not need the placement.
    DibPtr whole(DibFitInto(image.get(), outside.data(), box.data(), nullptr));
    ASSERT_TRUE(whole);
    EXPECT_EQ(PixelOf(whole.get(), 0, 1).blue, 0);  // placed (0, 1, 8, 7)
    EXPECT_EQ(PixelOf(whole.get(), 0, 1).green, 0);
    EXPECT_EQ(PixelOf(whole.get(), 7, 6).blue, 49);
    EXPECT_EQ(PixelOf(whole.get(), 7, 6).green, 39);
}

TEST_F(FitCopiesTest, FitIntoDepthAndTransparentBackground) {
    // A paletted 8-bit source gives a 24-bit result.
    DibPtr paletted = MakeImage(4, 4, 8, [](int32_t, int32_t) { return Colour(0, 0, 0); });
    const Rect box{0, 0, 8, 4};
    DibPtr fromPaletted(DibFitInto(paletted.get(), nullptr, box.data(), nullptr));
    ASSERT_TRUE(fromPaletted);
    EXPECT_EQ(InfoOf(fromPaletted.get()).bitCount, 24);

    // A 32-bit source stays 32-bit with its alpha; the 4 x 4 image is centred in the 8 x 4 box at
    // x 2 to 6.
    DibPtr rgba = MakeImage(4, 4, 32, [](int32_t, int32_t) { return Colour(1, 2, 3, 200); });
    Rect placed{};
    DibPtr fitted(DibFitInto(rgba.get(), nullptr, box.data(), placed.data()));
    ASSERT_TRUE(fitted);
    EXPECT_EQ(InfoOf(fitted.get()).bitCount, 32);
    EXPECT_EQ(placed, (Rect{2, 0, 6, 4}));
    EXPECT_EQ(PixelOf(fitted.get(), 2, 0).alpha, 200);
    EXPECT_EQ(PixelOf(fitted.get(), 0, 0).alpha, 0);  // the zero fill is clear black
}

TEST_F(FitCopiesTest, FitIntoRejectsEmptyOrOversizedBoxes) {
    DibPtr image = CoordinateImage(4, 4);
    // Cases: zero width, right before left, a width of 8193, and a width whose span does not fit
    // in 32 bits.
    const Rect cases[] = {{0, 0, 0, 10}, {5, 5, 4, 9}, {0, 0, 8193, 10}, {-2147483647, 0, 2147483647, 1}};
    for (const Rect& box : cases) EXPECT_EQ(DibFitInto(image.get(), nullptr, box.data(), nullptr), nullptr);
    // A null box is rejected.
    EXPECT_EQ(DibFitInto(image.get(), nullptr, nullptr, nullptr), nullptr);
    uint8_t garbage[64] = {};
    const Rect box{0, 0, 8, 8};
    // A zeroed buffer is not a valid image and gives null.
    EXPECT_EQ(DibFitInto(garbage, nullptr, box.data(), nullptr), nullptr);
}

// --- DibMakePreview --------------------------------------------------------

struct PreviewCase {
    const char* name;
    int32_t width;
    int32_t height;
    int32_t boxWidth;
    int32_t boxHeight;
    int32_t fit;
    std::array<int32_t, 2> offset;
    // When false, a null offset is passed and the offset field is ignored.
    bool useOffset;
    Rect placed;
};

class DibMakePreviewPlacement : public FitCopiesTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(DibMakePreviewPlacement, CentresAndScalesOnlyWhenAsked) {
    const PreviewCase& c = GetParam();
    // White has red 255, so PaintedRect finds the image against the black background.
    DibPtr image = MakeImage(c.width, c.height, 24, [](int32_t, int32_t) { return Colour(255, 255, 255); });
    DibPtr preview(
        DibMakePreview(image.get(), c.boxWidth, c.boxHeight, c.useOffset ? c.offset.data() : nullptr, c.fit));
    ASSERT_TRUE(preview);
    EXPECT_EQ(PaintedRect(preview.get()), c.placed);
}

// Examples: 40 x 30 centred in 48 x 48 starts at ((48 - 40) / 2, (48 - 30) / 2) = (4, 9); a 96 x
// 96 image halves to fit, and its offset (10, 20) halves too, to (5, 10); box sizes of -50 on a 40
// x 20 image give a 20 x 10 box.
INSTANTIATE_TEST_SUITE_P(
    DibMakePreview, DibMakePreviewPlacement,
    ::testing::Values(PreviewCase{"SmallImageKeepsItsSize", 40, 30, 48, 48, 0, {}, false, {4, 9, 44, 39}},
                      PreviewCase{"FitFlagScales", 40, 30, 48, 48, 1, {}, false, {0, 6, 48, 42}},
                      PreviewCase{"TallImageFitsTheHeight", 30, 60, 48, 48, 0, {}, false, {12, 0, 36, 48}},
                      PreviewCase{"LargeImageShrinks", 96, 96, 48, 48, 0, {}, false, {0, 0, 48, 48}},
                      PreviewCase{"OffsetMovesUnscaled", 24, 24, 48, 48, 0, {4, -2}, true, {16, 10, 40, 34}},
                      PreviewCase{"OffsetIsScaledWithTheImage", 96, 96, 48, 48, 0, {10, 20}, true, {5, 10, 48, 48}},
                      PreviewCase{"OffsetPastTheBoxLeavesItEmpty", 24, 24, 48, 48, 0, {100, 0}, true, {48, 48, 0, 0}},
                      PreviewCase{"PercentBox", 40, 20, -50, -50, 0, {}, false, {0, 0, 20, 10}}),
    [](const auto& info) { return info.param.name; });

TEST_F(FitCopiesTest, PreviewShowsTheCheckerboardThroughTransparency) {
    // The left half is fully transparent and the right half opaque.
    DibPtr image = MakeImage(32, 16, 32, [](int32_t x, int32_t) {
        return x < 16 ? Colour(0, 0, 250, 0) : Colour(10, 20, 30, 255);
    });
    DibPtr preview(DibMakePreview(image.get(), 32, 16, nullptr, 0));
    ASSERT_TRUE(preview);
    struct Case {
        int32_t x, y, grey;
    };
    // The checker has 8-pixel squares of grey 96 and 160, dark at (0, 0); the preview keeps alpha
    // 0 there.
    const Case transparent[] = {{0, 0, 96}, {8, 0, 160}, {0, 8, 160}, {8, 8, 96}, {15, 15, 96}};
    for (const Case& c : transparent) {
        const DibPixel p = PixelOf(preview.get(), c.x, c.y);
        EXPECT_EQ(p.blue, c.grey) << c.x << "," << c.y;
        EXPECT_EQ(p.red, c.grey) << c.x << "," << c.y;
        EXPECT_EQ(p.alpha, 0);
    }
    // Opaque pixels keep their colour unchanged.
    const DibPixel opaque = PixelOf(preview.get(), 20, 3);
    EXPECT_EQ(opaque.blue, 10);
    EXPECT_EQ(opaque.green, 20);
    EXPECT_EQ(opaque.red, 30);
}

TEST_F(FitCopiesTest, PreviewBlendsHalfTransparentPixelsWithTheChecker) {
    DibPtr image = MakeImage(16, 1, 32, [](int32_t, int32_t) { return Colour(255, 0, 100, 128); });
    DibPtr preview(DibMakePreview(image.get(), 16, 1, nullptr, 0));
    ASSERT_TRUE(preview);
    const DibPixel dark = PixelOf(preview.get(), 0, 0);
    // At alpha 128 the checker weighs 127 and the image 128, over 255: blue (96 x 127 + 255 x 128)
    // / 255 = 175; green has no image term because it is 0.
    EXPECT_EQ(dark.blue, (96 * 127 + 255 * 128) / 255);
    EXPECT_EQ(dark.green, (96 * 127) / 255);
    EXPECT_EQ(dark.red, (96 * 127 + 100 * 128) / 255);
    // x = 8 falls in a light square, so the checker term uses 160.
    EXPECT_EQ(PixelOf(preview.get(), 8, 0).green, (160 * 127) / 255);
}

TEST_F(FitCopiesTest, TwentyFourBitPreviewNeverShowsTheChecker) {
    // A 24-bit image has no alpha, so every pixel keeps its own colour.
    DibPtr image = MakeImage(16, 16, 24, [](int32_t, int32_t) { return Colour(5, 6, 7); });
    DibPtr preview(DibMakePreview(image.get(), 16, 16, nullptr, 0));
    ASSERT_TRUE(preview);
    for (int32_t y = 0; y < 16; y += 5) {
        for (int32_t x = 0; x < 16; x += 3) EXPECT_EQ(PixelOf(preview.get(), x, y).red, 7);
    }
}

TEST_F(FitCopiesTest, BrushModeShowsInvertedIndicesOnWhite) {
    DibPtr brush = MakeImage(4, 4, 8, [](int32_t x, int32_t y) {
        DibPixel p{};
        // key holds the palette index: 255 in column 0, and 64 x y elsewhere.
        p.key = static_cast<uint8_t>(x == 0 ? 255 : 64 * y);
        return p;
    });
    const int32_t offset[2] = {2, 2};
    // kPreviewBrushMode is passed in the offset argument.
    DibPtr preview(DibMakePreview(brush.get(), 8, 8, kPreviewBrushMode, 0));
    DibPtr shifted(DibMakePreview(brush.get(), 8, 8, offset, 0));
    ASSERT_TRUE(preview && shifted);
    EXPECT_EQ(InfoOf(preview.get()).bitCount, 24);
    // Placed at (2, 2), never shifted; the box around it is white.
    EXPECT_EQ(PixelOf(preview.get(), 0, 0).red, 255);
    EXPECT_EQ(PixelOf(preview.get(), 7, 7).green, 255);
    EXPECT_EQ(PixelOf(preview.get(), 2, 2).blue, 0);       // index 255 shows black
    EXPECT_EQ(PixelOf(preview.get(), 3, 2).blue, 255);     // index 0 shows white
    EXPECT_EQ(PixelOf(preview.get(), 3, 4).blue, 255 - 128);
    // Outside brush mode the same offset moves the image and the box is black.
    EXPECT_EQ(PixelOf(shifted.get(), 0, 0).red, 0);
}

TEST_F(FitCopiesTest, PreviewRejectsWhatItCannotMake) {
    DibPtr image = CoordinateImage(100, 10);
    // Both an explicit width over 8192 and a size of -10000 give null.
    EXPECT_EQ(DibMakePreview(image.get(), 8193, 10, nullptr, 0), nullptr);
    EXPECT_EQ(DibMakePreview(image.get(), -10000, 10, nullptr, 0), nullptr);
    uint8_t garbage[64] = {};
    EXPECT_EQ(DibMakePreview(garbage, 10, 10, nullptr, 0), nullptr);
    DibPtr tiny(DibMakePreview(image.get(), -1, 0, nullptr, 1));  // sizes below 1 are 1
    ASSERT_TRUE(tiny);
    EXPECT_EQ(InfoOf(tiny.get()).width, 1);
    EXPECT_EQ(InfoOf(tiny.get()).height, 1);
}
