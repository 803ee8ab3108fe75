/*
 * Tests three stages, each run by name through RunStage or Reset, Queue and Run. The linear fill
 * replaces bands of the picture with their mean colour plus optional seeded jitter. The
 * postage-stamp border cuts a paper frame with transparent holes and a transparent outer margin.
 * The rain layer writes bright speckles into the first auxiliary image, which a queued ComposeLine
 * brings back into view. Results are read back pixel by pixel and compared exactly or against
 * ranges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/compose_codes.h"
#include "tests/support/stage_fixture.h"

namespace {

class BandStampRain : public StageTest {
protected:
    // ASSERT stops at the first differing pixel and reports its coordinates.
    void ExpectSameImage(PackedDib* a, PackedDib* b, int32_t width, int32_t height) {
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                ASSERT_TRUE(SameColour(PixelAt(a, x, y), PixelAt(b, x, y))) << x << "," << y;
            }
        }
    }
};

DibPtr HorizontalRamp(int32_t width, int32_t height) {
    // Colours change mostly along x, so bands cut along x have distinct means. The byte casts wrap
    // once x*7 passes 255, which needs a width above 36.
    return MakeImageFrom(width, height, 24, [](int32_t x, int32_t y) {
        return DibPixel{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(255 - x * 5), static_cast<uint8_t>(x * 3 + y),
                        255, 0, 1};
    });
}

TEST_F(BandStampRain, LinearFillAlongXGivesStripesOfTheirOwnMeans) {
    const int32_t w = 20, h = 6;
    DibPtr image = HorizontalRamp(w, h);
    // The arguments are kind 1, two bands and no jitter; the third argument is the jitter reach
    // tested further down.
    DibPtr result = RunStage(image.get(), "LinearFillStage", {1, 2, 0});
    ASSERT_NE(result, nullptr);
    // Bands 2 along x: x < 10 and x >= 10.
    for (int32_t band = 0; band < 2; ++band) {
        int64_t sum[3] = {};
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = band * 10; x < band * 10 + 10; ++x) {
                const DibPixel p = PixelAt(image.get(), x, y);
                sum[0] += p.blue;
                sum[1] += p.green;
                sum[2] += p.red;
            }
        }
        // Each band holds 10 x 6 = 60 pixels. The expected mean truncates, and SameColour compares
        // only the colour channels.
        const DibPixel mean{static_cast<uint8_t>(sum[0] / 60), static_cast<uint8_t>(sum[1] / 60),
                            static_cast<uint8_t>(sum[2] / 60), 0, 0, 0};
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = band * 10; x < band * 10 + 10; ++x) {
                EXPECT_TRUE(SameColour(PixelAt(result.get(), x, y), mean)) << x << "," << y;
            }
        }
    }
}

TEST_F(BandStampRain, LinearFillBandCountAndKindFallbacks) {
    DibPtr image = MakeStageImage(17, 13);
    // One band works as two.
    DibPtr one = RunStage(image.get(), "LinearFillStage", {4, 1, 0});
    DibPtr two = RunStage(image.get(), "LinearFillStage", {4, 2, 0});
    ExpectSameImage(one.get(), two.get(), 17, 13);
    // Kinds without a gradient of their own run as kind 0.
    DibPtr zero = RunStage(image.get(), "LinearFillStage", {0, 5, 10}, SeededRun(4));
    // With the same seed 4 fixing the jitter, kinds 7, 1000 and -2 must match kind 0 exactly.
    for (int32_t kind : {7, 1000, -2}) {
        DibPtr other = RunStage(image.get(), "LinearFillStage", {kind, 5, 10}, SeededRun(4));
        ExpectSameImage(zero.get(), other.get(), 17, 13);
    }
}

TEST_F(BandStampRain, LinearFillJitterStaysWithinReachOfTheMean) {
    DibPtr image = UniformGreyImage(16, 16, 100);
    // On flat grey 100, a jitter reach of 6 must keep every channel within 94 to 106 and change at
    // least one channel.
    DibPtr result = RunStage(image.get(), "LinearFillStage", {5, 4, 6}, SeededRun(2));
    bool moved = false;
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            for (uint8_t c : {p.blue, p.green, p.red}) {
                EXPECT_GE(c, 94);
                EXPECT_LE(c, 106);
                moved = moved || c != 100;
            }
        }
    }
    EXPECT_TRUE(moved);
}

TEST_F(BandStampRain, PostageStampRegions) {
    // 40 x 40 with 4 holes: 5 holes a side, a pitch of 8.
    DibPtr image = MakeStageImage(40, 40, 32);
    StageRunSettings settings;
    settings.alphaWanted = true;
    DibPtr result = RunStage(image.get(), "PostageStampBorder", {4}, settings);
    ASSERT_NE(result, nullptr);
    auto at = [&](int32_t x, int32_t y) { return PixelAt(result.get(), x, y); };
    // The picture strictly inside one pitch.
    EXPECT_TRUE(SameColour(at(9, 20), StagePatternPixel(9, 20)));
    EXPECT_TRUE(SameColour(at(31, 31), StagePatternPixel(31, 31)));
    // White paper from 2/3 of a pitch (5) to the pitch (8).
    for (const auto& [x, y] : {std::pair{8, 20}, std::pair{6, 6}, std::pair{33, 20}}) {
        EXPECT_EQ(at(x, y).red, 255) << x << "," << y;
        EXPECT_EQ(at(x, y).alpha, 255) << x << "," << y;
    }
    // The perforation band: a hole around the cell centre, paper between.
    EXPECT_EQ(at(3, 20).alpha, 0);
    EXPECT_EQ(at(3, 16).alpha, 255);
    EXPECT_EQ(at(3, 16).blue, 255);
    // The outer third of a pitch is transparent.
    EXPECT_EQ(at(2, 20).alpha, 0);
    EXPECT_EQ(at(20, 39).alpha, 0);
}

TEST_F(BandStampRain, PostageStampHolesBelowOneWorkAsOne) {
    DibPtr image = MakeStageImage(24, 18, 32);
    StageRunSettings settings;
    settings.alphaWanted = true;
    // Zero holes must give the same alpha mask as one hole.
    DibPtr zero = RunStage(image.get(), "PostageStampBorder", {0}, settings);
    DibPtr one = RunStage(image.get(), "PostageStampBorder", {1}, settings);
    for (int32_t y = 0; y < 18; ++y) {
        for (int32_t x = 0; x < 24; ++x) {
            EXPECT_EQ(PixelAt(zero.get(), x, y).alpha, PixelAt(one.get(), x, y).alpha);
        }
    }
}

TEST_F(BandStampRain, RainLayerSpecklesGoToTheFirstAuxiliaryImage) {
    DibPtr image = UniformGreyImage(23, 11, 77);
    // Chance 0 must leave every pixel dark, 10000 must light every pixel, and 500 must light some
    // but fewer than 60 of the 253 pixels.
    for (const int32_t chance : {0, 10000, 500}) {
        Reset();
        Queue("RainStreakLayer", {chance});
        // Queuing the rain layer alone is expected to request auxiliary image 1.
        EXPECT_EQ(engine->wantAuxImage1, 1);
        // Auxiliary image 1's line swapped in front and mixed at 100 percent.
        Queue("ComposeLine", {static_cast<int32_t>(kComposeFromAux1 | kComposeSwap | 1u), 100, 0});
        DibPtr result = Run(image.get());
        ASSERT_NE(result, nullptr);
        int32_t lit = 0;
        for (int32_t y = 0; y < 11; ++y) {
            for (int32_t x = 0; x < 23; ++x) {
                const DibPixel p = PixelAt(result.get(), x, y);
                // Speckles have equal blue and red. Any pixel that is lit is at least 240, so lit
                // pixels are counted by their blue channel.
                EXPECT_EQ(p.blue, p.red);
                if (chance == 0) {
                    EXPECT_EQ(p.blue, 0);
                }
                if (chance == 10000) {
                    EXPECT_GE(p.blue, 240);
                }
                if (p.blue != 0) {
                    EXPECT_GE(p.blue, 240);
                    ++lit;
                }
            }
        }
        if (chance == 500) {
            EXPECT_GT(lit, 0);
            EXPECT_LT(lit, 60);
        }
    }
}

}  // namespace
