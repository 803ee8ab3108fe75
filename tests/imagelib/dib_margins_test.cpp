/*
 * Checks ColourRange, DibTrimMargins and DibAddMargins. Trimming is expected to cut edge rows and
 * columns whose colour spread stays under kTrimThreshold, or at 32 bits that are fully
 * transparent. It searches the whole image or only a given rectangle, and returns null when
 * nothing would remain. Adding margins is expected to grow the image by four strip widths and
 * paint the strips in the colour given by the last argument. With kMarginTransparent, the strips
 * are instead clear 32-bit strips, and the inner image is copied unchanged.
 */
#include "imagelib/dib_margins.h"

#include "tests/imagelib/whole_image_fixtures.h"

using namespace whole_image_test;

namespace {

class DibMarginsTest : public WholeImageTest {};

TEST(ColourRange, PacksAlphaOrAboveLargestChannelRange) {
    // The alphas 0x10, 0x01 and 0 combine to 0x11 above bit 16. The widest channel spread, 200 -
    // 100 = 100 in the second channel, fills the low bits. A single pixel has zero spread and
    // keeps only its alpha.
    const DibPixel run[3] = {{10, 200, 50, 0x10, 0, 1}, {30, 100, 60, 0x01, 0, 1}, {20, 150, 55, 0, 0, 1}};
    EXPECT_EQ(ColourRange(run, 3), (0x11u << 16) | 100u);
    EXPECT_EQ(ColourRange(run, 1), 0x10u << 16);
}

TEST_F(DibMarginsTest, TrimKeepsOnlyTheDotOfAWhiteImage) {
    DibPtr image = MakeImage(9, 7, 24);
    Fill(image.get(), Rgba{255, 255, 255});
    // The two black dots at (3, 2) and (5, 4) bound a 3 x 3 box, which is exactly what must
    // remain.
    SetColour(image.get(), 3, 2, Rgba{0, 0, 0});
    SetColour(image.get(), 5, 4, Rgba{0, 0, 0});
    DibPtr trimmed(DibTrimMargins(image.get(), nullptr, kTrimThreshold));
    ASSERT_TRUE(trimmed);
    const DibInfo info = InfoOf(trimmed.get());
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(info.height, 3);
    EXPECT_EQ(ColourAt(trimmed.get(), 0, 0), (Rgba{0, 0, 0}));
    EXPECT_EQ(ColourAt(trimmed.get(), 1, 1), (Rgba{255, 255, 255}));  // margin-like row inside stays
    EXPECT_EQ(ColourAt(trimmed.get(), 2, 2), (Rgba{0, 0, 0}));
}

TEST_F(DibMarginsTest, TrimOfPlainOrFaintImageGivesNone) {
    DibPtr image = MakeImage(5, 5, 24);
    Fill(image.get(), Rgba{255, 255, 255});
    // A uniform image leaves nothing after trimming, so the result is null.
    EXPECT_EQ(DibTrimMargins(image.get(), nullptr, kTrimThreshold), nullptr);
    SetColour(image.get(), 2, 2, Rgba{192, 255, 255});  // varies by 63: still a margin
    EXPECT_EQ(DibTrimMargins(image.get(), nullptr, kTrimThreshold), nullptr);
    // At 191 the spread against white is 64, so the pixel survives as a 1-pixel image. The cut
    // therefore lies between a spread of 63 and 64.
    SetColour(image.get(), 2, 2, Rgba{191, 255, 255});
    DibPtr trimmed(DibTrimMargins(image.get(), nullptr, kTrimThreshold));
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(InfoOf(trimmed.get()).width, 1);
}

TEST_F(DibMarginsTest, TrimOfThirtyTwoBitsRemovesOnlyTransparentRows) {
    DibPtr image = MakeImage(6, 5, 32);  // zero fill: transparent black
    // At 32 bits, alpha decides what counts as margin. The alpha-1 pixel at (1, 1) is kept even
    // though its colour equals the transparent fill, giving a 4 x 3 box from (1, 1) to (4, 3).
    SetColour(image.get(), 1, 1, Rgba{0, 0, 0, 1});
    SetColour(image.get(), 4, 3, Rgba{0, 0, 0, 255});
    DibPtr trimmed(DibTrimMargins(image.get(), nullptr, kTrimThreshold));
    ASSERT_TRUE(trimmed);
    const DibInfo info = InfoOf(trimmed.get());
    EXPECT_EQ(info.width, 4);
    EXPECT_EQ(info.height, 3);
    EXPECT_EQ(ColourAt(trimmed.get(), 0, 0), (Rgba{0, 0, 0, 1}));
}

TEST_F(DibMarginsTest, TrimWorksWithinTheRectangle) {
    DibPtr image = MakeImage(8, 8, 24);
    Fill(image.get(), Rgba{255, 255, 255});
    SetColour(image.get(), 1, 1, Rgba{0, 0, 0});  // outside the rectangle
    SetColour(image.get(), 5, 6, Rgba{0, 0, 0});
    const int32_t rect[4] = {4, 4, 8, 8};
    // Only the rectangle's area is searched, so the dot at (1, 1) is ignored and the result is the
    // single pixel at (5, 6).
    DibPtr trimmed(DibTrimMargins(image.get(), rect, kTrimThreshold));
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(InfoOf(trimmed.get()).width, 1);
    EXPECT_EQ(InfoOf(trimmed.get()).height, 1);
}

TEST_F(DibMarginsTest, AddPaintsColouredStripsAroundTheImage) {
    DibPtr image = MakeImage(3, 2, 24);
    FillPositions(image.get());
    struct Case {
        int32_t left, top, right, bottom;
    };
    // The cases add strips on one side, on all four sides with different widths, or none at all.
    // The all-zero case checks that a plain copy still comes back at 24 bits.
    for (const Case c : {Case{10, 0, 0, 0}, Case{1, 2, 3, 4}, Case{0, 0, 0, 0}}) {
        DibPtr result(DibAddMargins(image.get(), c.left, c.top, c.right, c.bottom, 255));
        ASSERT_TRUE(result);
        const DibInfo info = InfoOf(result.get());
        EXPECT_EQ(info.bitCount, 24);
        ASSERT_EQ(info.width, 3 + c.left + c.right);
        ASSERT_EQ(info.height, 2 + c.top + c.bottom);
        for (int32_t y = 0; y < info.height; ++y) {
            for (int32_t x = 0; x < info.width; ++x) {
                const int32_t sx = x - c.left, sy = y - c.top;
                const bool inside = sx >= 0 && sx < 3 && sy >= 0 && sy < 2;
                // The colour argument 255 gives red strips. Every inner pixel, shifted by the left
                // and top margins, keeps its position colour.
                EXPECT_EQ(ColourAt(result.get(), x, y), (inside ? PositionColour(sx, sy) : Rgba{255, 0, 0}));
            }
        }
    }
}

TEST_F(DibMarginsTest, AddTransparentMarginsGivesThirtyTwoBits) {
    DibPtr image = MakeImage(2, 2, 8);
    // On an 8-bit image, transparent margins are expected to give 32 bits. The strips get alpha 0
    // and the copied black pixel alpha 255.
    DibPtr result(DibAddMargins(image.get(), 1, 1, 1, 1, kMarginTransparent));
    ASSERT_TRUE(result);
    EXPECT_EQ(InfoOf(result.get()).bitCount, 32);
    EXPECT_EQ(ColourAt(result.get(), 0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(ColourAt(result.get(), 1, 1), (Rgba{0, 0, 0, 255}));
}

TEST_F(DibMarginsTest, AddRejectsNegativeAndOversizedMargins) {
    DibPtr image = MakeImage(4, 4, 24);
    // Negative margins on any side are refused.
    EXPECT_EQ(DibAddMargins(image.get(), -1, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(DibAddMargins(image.get(), 0, 0, 0, -3, 0), nullptr);
    // With a width of 4, a left margin of 8189 gives 8193, one past kDibMaxSide. Two margins of
    // 0x7FFFFFFF give a sum beyond any 32-bit int and must also be refused, while 8188 reaches the
    // limit exactly.
    EXPECT_EQ(DibAddMargins(image.get(), 8189, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(DibAddMargins(image.get(), 0x7FFFFFFF, 0, 0x7FFFFFFF, 0, 0), nullptr);
    DibPtr widest(DibAddMargins(image.get(), 8188, 0, 0, 0, 0));
    ASSERT_TRUE(widest);
    EXPECT_EQ(InfoOf(widest.get()).width, kDibMaxSide);
}

}  // namespace
