/*
 * Tests FurStrokeStage and RadialExtrudeStage. Fixed seeds keep the fur placement repeatable.
 * Simple pictures pin exact pixel values. A long case table compares each RadialExtrudeStage run
 * against a second run of the same stage with engine->failRunBlocks set, which serves as the
 * reference. Uniform builds flat grey pictures with a chosen alpha, and ExtrusionPicture builds
 * seeded noisy ones. ExpectSamePixels requires exact colour and alpha equality.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "imagelib/numeric.h"
#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/pixel_at.h"
#include "tests/support/stage_fixture.h"

namespace {

class StrokeStageTest : public StageTest {};

// Every pixel gets the same grey in all three colour channels and the given alpha.
DibPtr Uniform(int32_t width, int32_t height, int32_t depth, uint8_t grey, uint8_t alpha) {
    return MakeImageFrom(width, height, depth,
                         [=](int32_t, int32_t) { return DibPixel{grey, grey, grey, alpha, 0, 1}; });
}

}  // namespace

TEST_F(StrokeStageTest, FurOfLengthZeroDarkensEveryFourthPixelOfEveryFourthLine) {
    DibPtr image = Uniform(9, 9, 24, 100, 255);
    DibPtr result = RunStage(image.get(), "FurStrokeStage", {0, 30}, SeededRun(113));
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < 9; ++x) {
            // Planted pixels sit on rows 0, 4 and 8, and the column shifts by one on each planted
            // row. Row 0 plants x = 0, 4, 8; row 4 plants x = 3, 7; row 8 plants x = 2, 6.
            const bool planted = y % 4 == 0 && (y / 4 + x) % 4 == 0;
            // Length 0 darkens only the planted pixel, from 100 to 68 (by 32). Every other pixel
            // keeps 100.
            EXPECT_EQ(PixelAt(result.get(), x, y).red, planted ? 68 : 100) << x << "," << y;
        }
}

TEST_F(StrokeStageTest, TransparentPixelsPlantNoFur) {
    DibPtr image = Uniform(11, 10, 32, 100, 0);
    StageRunSettings settings = SeededRun(226);
    settings.alphaWanted = true;
    // With alpha 0 everywhere and alphaWanted set, nothing is planted, so the result must equal
    // the source exactly.
    ExpectImageNear(image.get(), RunStage(image.get(), "FurStrokeStage", {6, 0}, settings).get(), 0, "clear");
}

TEST_F(StrokeStageTest, LongFurStrokesRunFromDarkToBright) {
    DibPtr image = Uniform(31, 31, 24, 100, 255);
    DibPtr result = RunStage(image.get(), "FurStrokeStage", {10, 0}, SeededRun(339));
    ASSERT_NE(result, nullptr);
    int32_t darker = 0;
    int32_t brighter = 0;
    for (int32_t y = 0; y < 31; ++y)
        for (int32_t x = 0; x < 31; ++x) {
            const int32_t red = PixelAt(result.get(), x, y).red;
            // Stroke colours stay within 100 - 32 and below 100 + 32. Both darker and brighter
            // values must occur, so each stroke spans both sides.
            EXPECT_GE(red, 68);
            EXPECT_LT(red, 132);
            darker += red < 100;
            brighter += red > 100;
        }
    EXPECT_GT(darker, 0);
    EXPECT_GT(brighter, 0);
}

TEST_F(StrokeStageTest, RadialExtrudeAtZeroCopiesThePicture) {
    DibPtr image = MakeStageImage(13, 10);
    ExpectImageNear(image.get(), RunStage(image.get(), "RadialExtrudeStage", {0}).get(), 0, "source");
    // Amount 0 copies the picture both with and without the auxiliary image.
    ExpectImageNear(image.get(), RunStage(image.get(), "RadialExtrudeStage", {0}, AuxRun()).get(), 0, "aux");
}

TEST_F(StrokeStageTest, RadialExtrudeStretchesWhiteToTwiceItsDistanceAndNeverBlack) {
    DibPtr image = MakeImageFrom(21, 21, 24, [](int32_t x, int32_t y) {
        // A single white pixel sits 5 columns right of the centre (10, 10).
        const uint8_t v = (x == 15 && y == 10) ? 255 : 0;
        return DibPixel{v, v, v, 255, 0, 1};
    });
    // Amount 100 stretches the pixel from distance 5 out to 10, which fills row 10 from x = 15 to
    // the last column, 20. No black pixel overwrites the white run.
    DibPtr result = RunStage(image.get(), "RadialExtrudeStage", {100});
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 21; ++y)
        for (int32_t x = 0; x < 21; ++x)
            EXPECT_EQ(PixelAt(result.get(), x, y).red, (y == 10 && x >= 15) ? 255 : 0) << x << "," << y;
}

namespace {

// Grey levels from dark to white with a few white spots, so that strokes of
// every length cross one another, in any colour.
DibPtr ExtrusionPicture(int32_t width, int32_t height, int32_t depth, uint32_t seed) {
    CrtRandom random(seed);
    return MakeImageFrom(width, height, depth, [&](int32_t x, int32_t y) {
        // Each pixel takes one draw from the seeded generator. About one in 29 becomes white; the
        // others get a level from position plus the draw's low six bits.
        const int32_t r = random.Next();
        const uint8_t level = (r % 29 == 0) ? 255 : static_cast<uint8_t>((x * 7 + y * 3 + (r & 63)) & 0xFF);
        return DibPixel{level, static_cast<uint8_t>(level ^ (r >> 6)), static_cast<uint8_t>(r >> 3),
                        static_cast<uint8_t>(r >> 9), 0, 1};
    });
}

void ExpectSamePixels(PackedDib* want, PackedDib* got, const std::string& what) {
    ASSERT_NE(want, nullptr) << what;
    ASSERT_NE(got, nullptr) << what;
    DibInfo a;
    DibInfo b;
    // Size and bit depth must match before the pixel loop can index both images. Each ASSERT ends
    // only this helper, not the calling test.
    ASSERT_TRUE(DibGetInfo(want, &a) && DibGetInfo(got, &b)) << what;
    ASSERT_EQ(a.width, b.width) << what;
    ASSERT_EQ(a.height, b.height) << what;
    ASSERT_EQ(a.bitCount, b.bitCount) << what;
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x) {
            const DibPixel p = PixelAt(want, x, y);
            const DibPixel q = PixelAt(got, x, y);
            ASSERT_TRUE(SameColour(p, q) && p.alpha == q.alpha) << what << " at " << x << "," << y;
        }
}

}  // namespace

// The strokes are drawn from the last to the first into a map of the filled
// pixels; a run without memory for the map draws them one over another in
// their own order, the reference. Both must give the same bytes for every
// length of stroke, inward and outward, beyond the selection and the image,
// along rows and columns.
TEST_F(StrokeStageTest, RadialExtrudeGivesTheBytesOfStrokesDrawnInOrder) {
    struct Case {
        int32_t width;
        int32_t height;
        int32_t depth;
        std::initializer_list<int32_t> amounts;
    };
    const Case cases[] = {
        {1, 1, 24, {100}},          {1, 9, 24, {100, -60}},    {9, 1, 32, {100, -60}},
        {2, 2, 24, {400}},          {13, 10, 24, {30, 100, -60, -250, 400, 1000}},
        {31, 17, 32, {50, -140}},   {64, 3, 24, {250}},        {3, 64, 24, {250}},
        {97, 61, 24, {70, 300}},    {530, 520, 24, {50}},
    };
    // Used as the selection rectangle in the selected variants.
    const int32_t inner[4] = {2, 1, 9, 8};  // within every image of 13 x 10 or more
    uint32_t seed = 5;
    for (const Case& c : cases) {
        DibPtr image = ExtrusionPicture(c.width, c.height, c.depth, seed++);
        for (const int32_t amount : c.amounts) {
            for (int32_t variant = 0; variant < 6; ++variant) {
                // Variants 3..5 repeat 0..2 with the inner selection, but only for images of at
                // least 13 x 10. Smaller images skip them.
                const bool selected = variant >= 3 && c.width >= 13 && c.height >= 10;
                if (variant >= 3 && !selected) continue;
                // variant % 3 chooses the run: 0 is plain rows, 1 is the auxiliary image, 2 is
                // columns first. For example, variant 4 is aux with the selection and, on 32-bit
                // images, alpha.
                StageRunSettings settings = variant % 3 == 1 ? AuxRun() : StageRunSettings{};
                settings.columnsFirst = variant % 3 == 2;
                settings.alphaWanted = c.depth == 32 && variant % 2 == 0;
                // A null rect runs on the whole image.
                const int32_t* rect = selected ? inner : nullptr;
                DibPtr result[2];
                for (int32_t ordered = 0; ordered < 2; ++ordered) {
                    Reset(settings);
                    engine->noSelectionClip = variant == 5 ? 1 : 0;
                    // The second run, with failRunBlocks set, is the reference the first must
                    // match.
                    engine->failRunBlocks = ordered == 1;
                    Queue("RadialExtrudeStage", {amount});
                    result[ordered] = Run(image.get(), rect);
                }
                // Cleared after each pair, so the flag is not left set once the loop ends.
                engine->failRunBlocks = false;
                ExpectSamePixels(result[1].get(), result[0].get(),
                                 std::to_string(c.width) + "x" + std::to_string(c.height) + " amount " +
                                     std::to_string(amount) + " variant " + std::to_string(variant));
            }
        }
    }
}
