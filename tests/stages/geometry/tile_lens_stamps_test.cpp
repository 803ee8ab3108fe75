/*
 * Checks the patch stages LensStampStage, TileWarp, RippleRingsStage, RaindropLensStage and
 * BulletHoleStage. Zero strength must sample every pixel in place. Square and circle tile shapes
 * are compared on a flat grey image, and ripples mixed with a black working image must stay dim.
 * Patches too small to divide, or no tile, must leave the image exactly, while real stamps must
 * change it. Most runs are seeded so that random placement repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "stages/geometry/geometry_stages.h"
#include "tests/stages/geometry/geometry_test_images.h"
#include "tests/support/stage_fixture.h"

namespace {

class TileLensStamps : public StageTest {};

TEST_F(TileLensStamps, ZeroStrengthSamplesEveryPixelAtItsOwnPlace) {
    DibPtr image = PositionImage(31, 27);
    // All 12 lens combinations (mappings 0-2, shapes 0-3) with a zero fourth argument must stay
    // within one level of the source.
    for (int32_t mapping = 0; mapping < 3; ++mapping) {
        for (int32_t shape = 0; shape < 4; ++shape) {
            const std::string what = "lens mapping " + std::to_string(mapping) + " shape " + std::to_string(shape);
            DibPtr lens = RunStage(image.get(), "LensStampStage", {mapping, shape, 9, 0, 0}, SeededRun(113));
            ExpectImageNear(image.get(), lens.get(), 1, what);
        }
    }
    for (int32_t mapping = 0; mapping < 4; ++mapping) {
        const std::string what = "tile warp mapping " + std::to_string(mapping);
        DibPtr warped = RunStage(image.get(), "TileWarp", {mapping, 0, 8, 0, 0}, SeededRun(113));
        ExpectImageNear(image.get(), warped.get(), 1, what);
    }
}

TEST_F(TileLensStamps, TileWarpSquareShapeCoversTheWholeTile) {
    // With the soft flag every covered pixel is scaled by 1.5 - t: the
    // corners of a tile (t = 1) come out at half, except where the circle
    // leaves them alone.
    DibPtr image = UniformGreyImage(20, 20, 200);
    // The second argument picks the square (1) or the circle (0), with a tile size of 5. The last
    // argument turns on the soft flag.
    DibPtr square = RunStage(image.get(), "TileWarp", {0, 1, 5, 0, 1});
    DibPtr circle = RunStage(image.get(), "TileWarp", {0, 0, 5, 0, 1});
    ASSERT_NE(square, nullptr);
    ASSERT_NE(circle, nullptr);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{4, 4}, std::pair{5, 0}, std::pair{19, 19}}) {
        // On grey 200 the square must halve the sampled points to 100, and the circle must leave
        // them at 200.
        EXPECT_NEAR(PixelAt(square.get(), x, y).red, 100, 1) << x << "," << y;
        EXPECT_EQ(PixelAt(circle.get(), x, y).red, 200) << x << "," << y;
    }
    // At the tile centre t = 0, so 200 * 1.5 = 300, which is clipped to exactly 255.
    EXPECT_NEAR(PixelAt(square.get(), 2, 2).red, 255, 0);
}

TEST_F(TileLensStamps, RippleRingsMixHalfAndHalfWithTheWorkingImage) {
    // On black the lighter wave crests reach about 30; mixed half and half
    // with the black working image they stay below 16.
    DibPtr image = UniformGreyImage(40, 40, 0);
    // AuxRun supplies the black working image that the ripple is mixed with.
    DibPtr rippled = RunStage(image.get(), "RippleRingsStage", {20, 100, 0}, AuxRun());
    ASSERT_NE(rippled, nullptr);
    int32_t brightest = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) brightest = std::max<int32_t>(brightest, PixelAt(rippled.get(), x, y).green);
    // The brightest green must lie between 5 and 16 inclusive, so ripples show but stay dim.
    EXPECT_GT(brightest, 4);
    EXPECT_LE(brightest, 16);
}

TEST_F(TileLensStamps, PatchesTooSmallToDivideOrNoTileLeaveTheImage) {
    DibPtr image = PositionImage(15, 13);
    struct Case {
        const char* stage;
        std::initializer_list<int32_t> args;
    };
    // Every case must leave the image exactly, with tolerance 0.
    const Case cases[] = {
        {"LensStampStage", {0, 0, 1, 100, 1}}, {"LensStampStage", {1, 0, 2, 100, 1}},
        {"LensStampStage", {0, 0, 0, 100, 1}}, {"TileWarp", {0, 0, 2, 100, 1}},
        {"TileWarp", {1, 1, 0, 100, 1}},       {"TileWarp", {1, 1, -5, 100, 1}},
        {"RaindropLensStage", {2}},            {"RippleRingsStage", {2, 100, 100}},
        {"RippleRingsStage", {10, 0, 100}},    {"BulletHoleStage", {2}},
    };
    for (const Case& c : cases) {
        Reset(SeededRun(7));
        Queue(c.stage, std::span<const int32_t>(c.args.begin(), c.args.size()));
        DibPtr result = Run(image.get());
        ExpectImageNear(image.get(), result.get(), 0, c.stage);
    }
}

TEST_F(TileLensStamps, StampsChangeTheImageAndBulletHolesHaveDarkCentres) {
    DibPtr image = UniformGreyImage(40, 40, 180);
    // On grey 180, more than 8 pixels must have red 0, which comes only from the dark hole
    // centres.
    DibPtr holes = RunStage(image.get(), "BulletHoleStage", {20}, SeededRun(113));
    ASSERT_NE(holes, nullptr);
    int32_t black = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) black += PixelAt(holes.get(), x, y).red == 0 ? 1 : 0;
    EXPECT_GT(black, 8);
    // The image passed here is a temporary that lives only until the end of this statement, so a
    // fresh position image is built below for comparison.
    DibPtr drops = RunStage(PositionImage(30, 30).get(), "RaindropLensStage", {16}, SeededRun(113));
    ASSERT_NE(drops, nullptr);
    DibPtr plain = PositionImage(30, 30);
    int32_t changed = 0;
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 30; ++x)
            changed += SameColour(PixelAt(drops.get(), x, y), PixelAt(plain.get(), x, y)) ? 0 : 1;
    // More than 20 of the 900 pixels must differ from the plain position image.
    EXPECT_GT(changed, 20);
}

}  // namespace
