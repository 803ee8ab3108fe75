/*
 * Checks DibJoin, which places a second image left of, right of, above or below a first one on a
 * new canvas big enough for both. Each case checks the corners of both placed images and the
 * result's size and depth. White is expected where neither image covers the canvas. Null is
 * expected for an unknown direction or an oversized result.
 */
#include "imagelib/dib_join.h"

#include "tests/imagelib/whole_image_fixtures.h"

using namespace whole_image_test;

namespace {

class DibJoinTest : public WholeImageTest {};

TEST_F(DibJoinTest, PlacesSecondImageByDirectionOnWhite) {
    DibPtr first = MakeImage(100, 50, 24);
    Fill(first.get(), Rgba{255, 0, 0});
    DibPtr second = MakeImage(30, 80, 8);  // paletted: entry 0 is black
    struct Case {
        int32_t direction;
        int32_t width, height;
        int32_t firstX, firstY, secondX, secondY;
    };
    // Along the join direction the sizes add, and across it the larger one wins. Left and right
    // joins give 100 + 30 by max(50, 80) = 130 x 80. Above and below joins give max(100, 30) by 50
    // + 80 = 100 x 130.
    const Case cases[] = {
        {kJoinLeft, 130, 80, 30, 0, 0, 0},
        {kJoinRight, 130, 80, 0, 0, 100, 0},
        {kJoinAbove, 100, 130, 0, 80, 0, 0},
        {kJoinBelow, 100, 130, 0, 0, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        DibPtr joined(DibJoin(first.get(), second.get(), c.direction));
        ASSERT_TRUE(joined);
        const DibInfo info = InfoOf(joined.get());
        EXPECT_EQ(info.bitCount, 24);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(ColourAt(joined.get(), c.firstX, c.firstY), (Rgba{255, 0, 0}));
        EXPECT_EQ(ColourAt(joined.get(), c.firstX + 99, c.firstY + 49), (Rgba{255, 0, 0}));
        EXPECT_EQ(ColourAt(joined.get(), c.secondX, c.secondY), (Rgba{0, 0, 0}));
        EXPECT_EQ(ColourAt(joined.get(), c.secondX + 29, c.secondY + 79), (Rgba{0, 0, 0}));
    }
    // In the right join the first image is 50 rows tall on an 80-row canvas, so (50, 60) lies in
    // the uncovered area.
    DibPtr right(DibJoin(first.get(), second.get(), kJoinRight));
    EXPECT_EQ(ColourAt(right.get(), 50, 60), (Rgba{255, 255, 255}));  // white below the first image
}

TEST_F(DibJoinTest, ThirtyTwoBitInputGivesOpaqueWhiteBackground) {
    DibPtr first = MakeImage(2, 1, 32);
    DibPtr second = MakeImage(1, 3, 24);
    // A 32-bit input keeps 32 bits. The first image's zero-filled pixels stay transparent black,
    // while (0, 2), below the one-row first image, is background with alpha 255.
    DibPtr joined(DibJoin(first.get(), second.get(), kJoinRight));
    ASSERT_TRUE(joined);
    EXPECT_EQ(InfoOf(joined.get()).bitCount, 32);
    EXPECT_EQ(ColourAt(joined.get(), 0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(ColourAt(joined.get(), 0, 2), (Rgba{255, 255, 255, 255}));
}

TEST_F(DibJoinTest, RefusesOversizedResultAndUnknownDirection) {
    DibPtr wide = MakeImage(8000, 1, 24);
    DibPtr other = MakeImage(193, 1, 24);
    // Side by side, 8000 + 193 = 8193 columns is one past the 8192-wide limit. Joined below, the
    // width stays at 8000 and is accepted. Direction 4 is expected to be refused.
    EXPECT_EQ(DibJoin(wide.get(), other.get(), kJoinRight), nullptr);
    DibPtr fits(DibJoin(wide.get(), other.get(), kJoinBelow));
    ASSERT_TRUE(fits);
    EXPECT_EQ(InfoOf(fits.get()).width, 8000);
    EXPECT_EQ(DibJoin(wide.get(), other.get(), 4), nullptr);
}

}  // namespace
