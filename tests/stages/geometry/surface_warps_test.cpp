#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

class SurfaceWarpTest : public StageTest {
protected:
    // True when every pixel's colour equals the source's within tolerance.
    static bool KeepsPicture(PackedDib* source, PackedDib* result, int32_t w, int32_t h, int32_t tolerance) {
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                if (!NearColour(PixelAt(source, x, y), PixelAt(result, x, y), tolerance)) return false;
            }
        }
        return true;
    }
};

// A smooth picture, so a position off by a pixel changes a colour by little.
DibPtr Smooth(int32_t w, int32_t h, int32_t depth = 24) {
    return MakeImageFrom(w, h, depth, [](int32_t x, int32_t y) {
        return DibPixel{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), static_cast<uint8_t>(128 + x - y), 255,
                        0, 1};
    });
}

}  // namespace

TEST_F(SurfaceWarpTest, AxisWaveWithoutAmountsKeepsThePicture) {
    DibPtr image = MakeStageImage(23, 17);
    for (const int32_t shape : {0, 1, 2}) {
        DibPtr result = RunStage(image.get(), "AxisWaveStage", {shape, 4, 0, 3, 0, 0, 0}, SeededRun(9));
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(SameBlock(result.get(), image.get())) << shape;
    }
}

TEST_F(SurfaceWarpTest, AxisWaveWithoutSeedRepeatsOneStaircase) {
    DibPtr image = Smooth(41, 33);
    // Four stepped waves across the width move rows only; every wave is the
    // same staircase, so columns one wave apart (10 pixels) move alike.
    DibPtr result = RunStage(image.get(), "AxisWaveStage", {2, 4, 40, 0, 0, 0, 0});
    ASSERT_NE(result, nullptr);
    for (int32_t y = 8; y < 25; ++y) {
        for (int32_t x = 0; x < 10; ++x) {
            const DibPixel a = PixelAt(result.get(), x, y);
            const DibPixel b = PixelAt(result.get(), x + 10, y);
            const DibPixel c = PixelAt(result.get(), x + 20, y);
            ASSERT_EQ(a.green, b.green) << x << "," << y;
            ASSERT_EQ(a.green, c.green) << x << "," << y;
            // Only the rows move: blue (the column) stays.
            ASSERT_EQ(PixelAt(image.get(), x, y).blue, a.blue) << x << "," << y;
        }
    }
    // With a seed base the waves differ in height.
    DibPtr seeded = RunStage(image.get(), "AxisWaveStage", {2, 4, 40, 0, 0, 0, 0}, SeededRun(113 * 5));
    EXPECT_FALSE(SameBlock(seeded.get(), result.get()));
}

TEST_F(SurfaceWarpTest, AccordionWithoutDepthKeepsPictureAndColours) {
    DibPtr image = Smooth(30, 24);
    for (const int32_t angle : {0, 30, 90}) {
        DibPtr result = RunStage(image.get(), "AccordionFoldStage", {6, 0, angle, 25});
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(KeepsPicture(image.get(), result.get(), 30, 24, 4)) << angle;
    }
    // No folds: the picture is copied.
    DibPtr none = RunStage(image.get(), "AccordionFoldStage", {0, 40, 10, 0});
    EXPECT_TRUE(SameBlock(none.get(), image.get()));
    // With depth one face of each fold is darker.
    DibPtr folded = RunStage(image.get(), "AccordionFoldStage", {3, 100, 0, 0});
    int32_t darker = 0;
    for (int32_t x = 0; x < 30; ++x) darker += PixelAt(folded.get(), x, 12).red < PixelAt(image.get(), x, 12).red - 10;
    EXPECT_GT(darker, 3);
}

TEST_F(SurfaceWarpTest, PageCurlWithAZeroLegCopiesThePicture) {
    DibPtr image = MakeStageImage(21, 15);
    for (const auto& [s, r] : {std::pair{0, 50}, {50, 0}, {0, 0}}) {
        DibPtr result = RunStage(image.get(), "PageCurlStage", {s, r});
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(SameBlock(result.get(), image.get())) << s << "," << r;
    }
}

TEST_F(SurfaceWarpTest, PageCurlTurnsTheCornerOver) {
    DibPtr image = Smooth(40, 40, 32);
    StageRunSettings alpha;
    alpha.alphaWanted = true;
    DibPtr result = RunStage(image.get(), "PageCurlStage", {50, 100}, alpha);
    ASSERT_NE(result, nullptr);
    // The top left is before the fold and keeps its pixel; the corner beyond
    // the fold is transparent.
    EXPECT_TRUE(SameColour(PixelAt(result.get(), 2, 2), PixelAt(image.get(), 2, 2)));
    EXPECT_EQ(PixelAt(result.get(), 2, 2).alpha, 255);
    EXPECT_EQ(PixelAt(result.get(), 39, 39).alpha, 0);
}

TEST_F(SurfaceWarpTest, CrumpleWithoutStrengthNeitherMovesNorShades) {
    DibPtr image = Smooth(27, 19);
    // Contrast 100 keeps every level 0..255.
    DibPtr result = RunStage(image.get(), "MeshCrumpleStage", {8, 0, 100, 0}, SeededRun(7));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(SameBlock(result.get(), image.get()));
    // No cells count as one.
    DibPtr none = RunStage(image.get(), "MeshCrumpleStage", {0, 60, 100, 0}, SeededRun(7));
    DibPtr one = RunStage(image.get(), "MeshCrumpleStage", {1, 60, 100, 0}, SeededRun(7));
    EXPECT_TRUE(SameBlock(none.get(), one.get()));
}

// Strengths of a million percent and more carry the row offset past
// -10000 spans; the wrapped position must still fall on the mesh.
TEST_F(SurfaceWarpTest, CrumpleOfHugeStrengthStaysOnItsMesh) {
    DibPtr image = Smooth(64, 48);
    for (const int32_t strength : {1000000, 20000000, 2147483647}) {
        for (const int32_t shrink : {0, 1}) {
            DibPtr result = RunStage(image.get(), "MeshCrumpleStage", {16, strength, 50, shrink}, SeededRun(3));
            ASSERT_NE(result, nullptr) << strength;
            DibPtr again = RunStage(image.get(), "MeshCrumpleStage", {16, strength, 50, shrink}, SeededRun(3));
            EXPECT_TRUE(SameBlock(result.get(), again.get())) << strength;
        }
    }
}

TEST_F(SurfaceWarpTest, CrumpleContrastClampsLevelsByLuminance) {
    // Flat greys: 20 is raised to 50, 240 lowered to 205, 128 kept.
    for (const auto& [level, want] : {std::pair{20, 50}, {240, 205}, {128, 128}}) {
        DibPtr image = MakeImageFrom(9, 7, 24, [&](int32_t, int32_t) {
            const uint8_t g = static_cast<uint8_t>(level);
            return DibPixel{g, g, g, 255, 0, 1};
        });
        DibPtr result = RunStage(image.get(), "MeshCrumpleStage", {4, 0, 50, 0});
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 7; ++y) {
            for (int32_t x = 0; x < 9; ++x) ASSERT_EQ(PixelAt(result.get(), x, y).green, want) << level;
        }
    }
}
