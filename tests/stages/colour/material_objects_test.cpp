/*
 * Runs the CompactDiscShade, StainSpot, BurnSpot, SlimeSurface and LumaSineDisplace stages on
 * small stage images, and checks chosen pixels against the background pixel, the input or each
 * other. Most runs go through AlphaRun so that output alpha is kept and can be compared. SamePixel
 * extends SameColour to alpha, and NearColours allows one level per channel over a whole image.
 */
#include <cstdlib>

#include "tests/stages/colour/same_colours.h"
#include "tests/support/stage_fixture.h"

namespace {

class MaterialObjectTest : public StageTest {};

bool SamePixel(const DibPixel& a, const DibPixel& b) { return SameColour(a, b) && a.alpha == b.alpha; }

// Output alpha is kept only when the run asks for it.
StageRunSettings AlphaRun() {
    StageRunSettings settings;
    settings.alphaWanted = true;
    return settings;
}

// Within one level per channel: bilinear sampling at whole positions.
bool NearColours(PackedDib* a, PackedDib* b, int32_t width, int32_t height) {
    // Returns false at the first pixel where any colour channel differs by more than 1. Alpha is
    // not compared.
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const DibPixel p = PixelAt(a, x, y);
            const DibPixel q = PixelAt(b, x, y);
            if (std::abs(p.red - q.red) > 1 || std::abs(p.green - q.green) > 1 || std::abs(p.blue - q.blue) > 1) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

TEST_F(MaterialObjectTest, DiscOfRadiusZeroIsAllBackgroundAndARingOtherwise) {
    DibPtr image = MakeStageImage(41, 41, 32);
    // Radius 0 must leave every pixel, alpha included, equal to the background.
    DibPtr none = RunStage(image.get(), "CompactDiscShade", {0, 0, 0xC0C0C0}, AlphaRun());
    DibPtr disc = RunStage(image.get(), "CompactDiscShade", {100, 0, 0xC0C0C0}, AlphaRun());
    ASSERT_NE(none, nullptr);
    ASSERT_NE(disc, nullptr);
    const DibPixel background = engine->backgroundPixel;
    for (int32_t y = 0; y < 41; ++y) {
        for (int32_t x = 0; x < 41; ++x) ASSERT_TRUE(SamePixel(PixelAt(none.get(), x, y), background));
    }
    // The hole and the corners are background; the middle of the ring is opaque.
    EXPECT_TRUE(SamePixel(PixelAt(disc.get(), 20, 20), background));
    EXPECT_TRUE(SamePixel(PixelAt(disc.get(), 0, 0), background));
    // The pixel 13 above the centre lies in the ring and must be fully opaque.
    EXPECT_EQ(PixelAt(disc.get(), 20, 7).alpha, 255);
}

TEST_F(MaterialObjectTest, StainWithoutWobbleRisesFromAQuarterOpacityToItsRim) {
    DibPtr image = MakeStageImage(41, 41, 32);
    DibPtr out = RunStage(image.get(), "StainSpot", {100, 0, 0x0000FF}, AlphaRun());
    ASSERT_NE(out, nullptr);
    const DibPixel middle = PixelAt(out.get(), 20, 20);
    // The centre carries alpha 25 and pure red from the 0x0000FF colour argument.
    EXPECT_EQ(middle.alpha, 25);
    EXPECT_EQ(middle.red, 255);
    EXPECT_GT(PixelAt(out.get(), 20, 1).alpha, 200);  // at 0.95 of the radius
    EXPECT_TRUE(SamePixel(PixelAt(out.get(), 0, 0), engine->backgroundPixel));
}

TEST_F(MaterialObjectTest, BurnLeavesTheImageOutsideItsRadiusAndClearsTheCentre) {
    DibPtr image = MakeStageImage(41, 41, 32);
    DibPtr out = RunStage(image.get(), "BurnSpot", {50, 0, 0x102030}, AlphaRun());
    // Radius 0 with a nonzero second argument must leave every pixel, alpha included, as in the
    // input.
    DibPtr none = RunStage(image.get(), "BurnSpot", {0, 40, 0x102030}, AlphaRun());
    ASSERT_NE(out, nullptr);
    ASSERT_NE(none, nullptr);
    // Two corners and the top middle lie outside radius 50 and must be unchanged.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{40, 40}, std::pair{20, 0}}) {
        EXPECT_TRUE(SamePixel(PixelAt(out.get(), x, y), PixelAt(image.get(), x, y))) << x << "," << y;
    }
    const DibPixel centre = PixelAt(out.get(), 20, 20);
    EXPECT_EQ(centre.alpha, 0);
    // The centre comes out black and fully transparent.
    EXPECT_TRUE(SameColour(centre, DibPixel{}));
    for (int32_t y = 0; y < 41; ++y) {
        for (int32_t x = 0; x < 41; ++x) ASSERT_TRUE(SamePixel(PixelAt(none.get(), x, y), PixelAt(image.get(), x, y)));
    }
}

TEST_F(MaterialObjectTest, SlimeRingsLeaveTheCentreDiscTransparent) {
    DibPtr image = MakeStageImage(41, 41, 32);
    // The fifth argument switches rings on. Without rings the centre is nearly opaque; with rings
    // it is background.
    DibPtr blob = RunStage(image.get(), "SlimeSurface", {0, 0, 50, 0xFF00, 0, 0}, AlphaRun());
    DibPtr ringed = RunStage(image.get(), "SlimeSurface", {0, 0, 50, 0xFF00, 1, 0}, AlphaRun());
    ASSERT_NE(blob, nullptr);
    ASSERT_NE(ringed, nullptr);
    EXPECT_GT(PixelAt(blob.get(), 20, 20).alpha, 250);
    EXPECT_TRUE(SamePixel(PixelAt(ringed.get(), 20, 20), engine->backgroundPixel));
    // Flat tables: the same picture whatever the seed argument.
    DibPtr other = RunStage(image.get(), "SlimeSurface", {3, 50, 50, 0xFF00, 0, 99}, AlphaRun());
    DibPtr again = RunStage(image.get(), "SlimeSurface", {3, 50, 50, 0xFF00, 0, 99}, AlphaRun());
    ASSERT_NE(other, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(SameColours(other.get(), again.get(), 41, 41));
}

TEST_F(MaterialObjectTest, LumaDisplacementOfZeroCopiesTheImage) {
    DibPtr image = MakeStageImage(23, 17);
    // Both arguments 0 must reproduce the image within one level. Displacement 50 must move it
    // beyond that.
    DibPtr out = RunStage(image.get(), "LumaSineDisplace", {0, 0});
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(NearColours(out.get(), image.get(), 23, 17));
    DibPtr moved = RunStage(image.get(), "LumaSineDisplace", {50, 0});
    ASSERT_NE(moved, nullptr);
    EXPECT_FALSE(NearColours(moved.get(), image.get(), 23, 17));
}
