/*
 * Tests the ColourCloudNoise stage. The stage's own seed argument, not the run's seed base, must
 * fix the cloud. The keep-colour flag and a white tint must give grey output. Noise 0 must be
 * smooth and full noise must not be. Noise values out of range must still yield an image.
 * SeededCloud sends the texture to auxiliary image 1 and brings it back with a zero-amount
 * ZoomBlur, so the stored texture can be compared as an ordinary result.
 */
#include <cstdlib>

#include "tests/stages/colour/same_colours.h"
#include "tests/support/stage_fixture.h"

namespace {

class ColourCloudTest : public StageTest {
protected:
    // A seeded cloud goes to auxiliary image 1; a zoom of amount 0 over
    // auxiliary image 1 brings it back into the result.
    DibPtr SeededCloud(PackedDib* image, std::initializer_list<int32_t> args, int32_t seedBase) {
        // Only the seed base is changed from AuxRun's settings. The cloud is queued before the
        // zoom so that auxiliary image 1 is filled by the time the zoom reads it.
        StageRunSettings settings = AuxRun();
        settings.seedBase = seedBase;
        Reset(settings);
        Queue("ColourCloudNoise", args);
        Queue("ZoomBlur", {0, -1, 1, 0});
        return Run(image);
    }
};

}  // namespace

TEST_F(ColourCloudTest, ASeedFixesTheLatticesWhateverTheSeedBase) {
    DibPtr image = MakeStageImage(40, 30);
    const int32_t colourClouds = static_cast<int32_t>(0x80000000u | 3);
    // The sixth argument acts as the seed: 77 under seed bases 1 and 999 must match, 78 must
    // differ, and the cloud must differ from the source picture.
    DibPtr a = SeededCloud(image.get(), {colourClouds, 0, 0, 0, 0, 77, 1}, 1);
    DibPtr b = SeededCloud(image.get(), {colourClouds, 0, 0, 0, 0, 77, 1}, 999);
    DibPtr c = SeededCloud(image.get(), {colourClouds, 0, 0, 0, 0, 78, 1}, 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(SameColours(a.get(), b.get(), 40, 30));
    EXPECT_FALSE(SameColours(a.get(), c.get(), 40, 30));
    EXPECT_FALSE(SameColours(a.get(), image.get(), 40, 30));
    // Keep colour 0 greys the texture before it is stored.
    DibPtr grey = SeededCloud(image.get(), {colourClouds, 0, 0, 0, 0, 77, 0}, 1);
    ASSERT_NE(grey, nullptr);
    // Counts pixels in row 10 of the coloured cloud whose blue differs from red, to show that keep
    // colour 1 really gives colour.
    int32_t coloured = 0;
    for (int32_t x = 0; x < 40; ++x) {
        const DibPixel p = PixelAt(grey.get(), x, 10);
        EXPECT_TRUE(p.blue == p.green && p.green == p.red) << x;
        const DibPixel q = PixelAt(a.get(), x, 10);
        if (q.blue != q.red) ++coloured;
    }
    EXPECT_GT(coloured, 0);
}

TEST_F(ColourCloudTest, WhiteTintGivesGreyWithAlphaAsBrightnessAndNoiseZeroIsSmooth) {
    DibPtr image = MakeStageImage(48, 36, 32);
    StageRunSettings settings = SeededRun(3);
    settings.alphaWanted = true;
    // Contrast -100 and power 0 leave the tone curve as it is.
    DibPtr out = RunStage(image.get(), "ColourCloudNoise", {2, 0, -100, 0xFFFFFF, 0, 0, 0}, settings);
    ASSERT_NE(out, nullptr);
    int32_t largestStep = 0;
    for (int32_t y = 0; y < 36; ++y) {
        for (int32_t x = 0; x < 48; ++x) {
            const DibPixel p = PixelAt(out.get(), x, y);
            // Alpha equal to blue shows the brightness is copied into alpha when alpha is
            // requested.
            ASSERT_EQ(p.blue, p.alpha);
            ASSERT_TRUE(p.blue == p.green && p.green == p.red);
            if (x > 0) largestStep = std::max(largestStep, std::abs(p.blue - PixelAt(out.get(), x - 1, y).blue));
        }
    }
    // With noise 0, neighbouring pixels of the cloud differ by fewer than 24 levels.
    EXPECT_LT(largestStep, 24);
    // Full noise: the cloud contributes nothing, neighbours jump about.
    DibPtr noisy = RunStage(image.get(), "ColourCloudNoise", {2, 0, -100, 0xFFFFFF, 100, 0, 0}, settings);
    ASSERT_NE(noisy, nullptr);
    int32_t jumps = 0;
    for (int32_t x = 1; x < 48; ++x) {
        if (std::abs(PixelAt(noisy.get(), x, 5).blue - PixelAt(noisy.get(), x - 1, 5).blue) > 30) ++jumps;
    }
    // More than 10 of the 47 neighbour pairs in row 5 must jump by over 30 levels.
    EXPECT_GT(jumps, 10);
}

TEST_F(ColourCloudTest, NoiseOutsideItsRangeStaysInTheToneTable) {
    DibPtr image = MakeStageImage(17, 9);
    const int32_t colourClouds = static_cast<int32_t>(0xC0000000u | 150);
    // Noise -300, 250 and 100000 lie outside the stage's range, and the stage must still return an
    // image for each.
    for (const int32_t noise : {-300, 250, 100000}) {
        DibPtr out = RunStage(image.get(), "ColourCloudNoise", {colourClouds, 50, 30, 0, noise, 0, 1});
        ASSERT_NE(out, nullptr) << noise;
    }
}
