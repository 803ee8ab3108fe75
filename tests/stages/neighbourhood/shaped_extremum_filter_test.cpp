/*
 * Tests ShapedExtremumFilter, which pulls each pixel toward the smallest-key pixel inside a shaped
 * brush and blends by an amount out of 100. One-dot pictures show the brush's reach and direction,
 * the amount mixing and how the two radius words combine. Two equal-key colours show the tie
 * order. The last test compares the engine, with fixedOrientation set to 1, against a
 * pixel-by-pixel reference over all eight shape tables, several radii and both key kinds.
 */
#include <gtest/gtest.h>

#include "tests/stages/neighbourhood/smoother_fixture.h"

namespace {

using ShapedExtremumTest = SmootherTest;

// Flag bits ORed above the shape number in the first argument; the reference keys pixels by
// weighted brightness only when kDarkest is set.
constexpr int32_t kDarkest = 0x400000;
constexpr int32_t kCalmest = 0x100000;

// Largest radius r in both halves of the radii word.
constexpr int32_t Radii(int32_t low, int32_t high) { return (high << 16) | low; }

}  // namespace

TEST_F(ShapedExtremumTest, SquareAtRadiusSevenTakesTheDarkestPixelWithinSixSteps) {
    // One dark pixel in a bright field: it spreads over offsets -6..6 only.
    const Picture picture = MakePicture(21, 21, [](int32_t x, int32_t y) { return Grey(x == 10 && y == 10 ? 10 : 200); });
    // Shape 1 has every half-height at 7. At radius 7, both the column offset and the height come
    // to 7 * 7 / 8 = 6 in integer division.
    const Picture out = Run(picture, [](CFilterEngine& e) { e.ShapedExtremumFilter(1 | kDarkest, Radii(7, 7), 100); });
    for (int32_t y = 0; y < 21; ++y)
        for (int32_t x = 0; x < 21; ++x) {
            const bool reached = std::abs(x - 10) <= 6 && std::abs(y - 10) <= 6;
            ASSERT_EQ(out.at(x, y).red, reached ? 10 : 200) << x << "," << y;
        }
}

TEST_F(ShapedExtremumTest, BarsLookOnlyAlongOrAcrossTheLine) {
    const Picture picture = MakePicture(15, 15, [](int32_t x, int32_t y) { return Grey(x == 7 && y == 7 ? 10 : 200); });
    const Picture along = Run(picture, [](CFilterEngine& e) {
        e.fixedOrientation = 1;
        // Shape 5 has every half-height 0, so the brush is the centre row only: (3, 7) sees the
        // dot four columns away, while (7, 6) on the next row does not.
        e.ShapedExtremumFilter(5 | kDarkest, Radii(7, 7), 100);
    });
    EXPECT_EQ(along.at(3, 7).red, 10);
    EXPECT_EQ(along.at(7, 6).red, 200);
    const Picture across = Run(picture, [](CFilterEngine& e) {
        e.fixedOrientation = 1;
        // Shape 6 marks every column but the centre one as outside the brush, so the reach turns
        // vertical.
        e.ShapedExtremumFilter(6 | kDarkest, Radii(7, 7), 100);
    });
    EXPECT_EQ(across.at(7, 3).red, 10);
    EXPECT_EQ(across.at(6, 7).red, 200);
}

TEST_F(ShapedExtremumTest, AmountMixesAndCalmBlockKeepsAFlatArea) {
    const Picture flat = MakePicture(9, 9, [](int32_t, int32_t) { return Rgb(10, 120, 250); });
    EXPECT_TRUE(SameColours(Run(flat, [](CFilterEngine& e) { e.ShapedExtremumFilter(0 | kCalmest, Radii(2, 7), 100); }), flat));
    const Picture noise = NoisePicture(16, 16, 3);
    // Amount 0 gives a = 0, and (o * 256) >> 8 returns each channel unchanged.
    EXPECT_TRUE(SameColours(Run(noise, [](CFilterEngine& e) { e.ShapedExtremumFilter(7 | kDarkest, Radii(3, 5), 0); }), noise));
    // Half the way toward the darkest pixel.
    const Picture dot = MakePicture(9, 9, [](int32_t x, int32_t y) { return Grey(x == 4 && y == 4 ? 0 : 200); });
    const Picture half = Run(dot, [](CFilterEngine& e) { e.ShapedExtremumFilter(1 | kDarkest, Radii(2, 2), 50); });
    // Amount 50 gives a = 128. At radius 2 the brush reaches one pixel each way, so (3, 3) sees
    // the dot and gets (200 * 128 + 0 * 128) >> 8 = 100.
    EXPECT_EQ(half.at(3, 3).red, (200 * (256 - 128)) >> 8);
}

TEST_F(ShapedExtremumTest, LowRadiusWordAboveTheHighOneWinsAndOddFlagsAreSafe) {
    const Picture dot = MakePicture(21, 21, [](int32_t x, int32_t y) { return Grey(x == 10 && y == 10 ? 0 : 200); });
    // Radii (7, 2): both 7, so offsets up to 6 are reached.
    const Picture out = Run(dot, [](CFilterEngine& e) { e.ShapedExtremumFilter(1 | kDarkest, Radii(7, 2), 100); });
    EXPECT_EQ(out.at(4, 10).red, 0);
    EXPECT_EQ(out.at(3, 10).red, 200);
    // A shape without a template and an unlisted key kind act as shape 0 and kind 0.
    const Picture noise = NoisePicture(12, 12, 4);
    // 0x0300009 carries shape bits 9 and key bits matching neither listed flag, yet must give
    // exactly what flags 0 give.
    const Picture odd = Run(noise, [](CFilterEngine& e) { e.ShapedExtremumFilter(0x0300009, Radii(2, 7), 100); });
    const Picture plain = Run(noise, [](CFilterEngine& e) { e.ShapedExtremumFilter(0, Radii(2, 7), 100); });
    EXPECT_TRUE(SameColours(odd, plain));
}

TEST_F(ShapedExtremumTest, TiesGoToTheEarlierColumnAndTheUpperLine) {
    // Two colours of the same dark key, 299 R + 587 G + 114 B = 3876.
    const DibPixel first = Rgb(0, 0, 34);
    const DibPixel second = Rgb(11, 1, 0);
    Picture along = MakePicture(15, 15, [](int32_t, int32_t) { return Grey(200); });
    along.at(6, 7) = first;
    along.at(8, 7) = second;
    const Picture rows = Run(along, [](CFilterEngine& e) {
        e.fixedOrientation = 1;
        e.ShapedExtremumFilter(5 | kDarkest, Radii(7, 7), 100);
    });
    // Blue 34 means the left pixel of the tied pair, the earlier column, was kept.
    EXPECT_EQ(rows.at(7, 7).blue, 34);
    Picture across = MakePicture(15, 15, [](int32_t, int32_t) { return Grey(200); });
    across.at(7, 6) = first;
    across.at(7, 8) = second;
    const Picture columns = Run(across, [](CFilterEngine& e) {
        e.fixedOrientation = 1;
        e.ShapedExtremumFilter(6 | kDarkest, Radii(7, 7), 100);
    });
    // Here the tied pair sits above and below the centre, and blue 34 shows the upper one won.
    EXPECT_EQ(columns.at(7, 7).blue, 34);
}

namespace {

// Half-height of each brush column per shape, as the stage defines them.
constexpr int8_t kReferenceShapes[8][15] = {
    {2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 6, 5, 4, 3, 2},        {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
    {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0},        {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7},
    {0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0},        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {99, 99, 99, 99, 99, 99, 99, 7, 99, 99, 99, 99, 99, 99, 99}, {1, 3, 5, 6, 5, 4, 6, 7, 6, 7, 5, 7, 5, 3, 1},
};

// A sampled colour with its selection key; a smaller key wins.
struct KeyedPixel {
    DibPixel colour;
    int32_t key;
};

// The brush selection pixel by pixel over the whole picture with clamped
// edges: each column takes its smallest key from the centre line outward
// (the upper line first on a tie), then the columns are compared from the
// centre outward (the earlier column first on a tie).
Picture ReferenceShapedExtremum(const Picture& picture, int32_t shape, bool darkest, int32_t r, int32_t amount) {
    // Coordinates are clamped, so samples beyond an edge repeat the border pixel. The other key is
    // brightness over 1000, minus a colourfulness term, minus 255: grey 200 scores 200 - 0 - 255 =
    // -55, and a more colourful pixel of the same brightness scores lower.
    auto keyed = [&](int32_t x, int32_t y) {
        const DibPixel& p = picture.at(std::clamp(x, 0, picture.width - 1), std::clamp(y, 0, picture.height - 1));
        const int32_t weighted = 299 * p.red + 587 * p.green + 114 * p.blue;
        const int32_t m = (p.red + p.green + p.blue) / 3;
        const int32_t colour = std::max({3 * std::abs(p.red - m), 2 * std::abs(p.green - m), std::abs(p.blue - m)});
        return KeyedPixel{p, darkest ? weighted : weighted / 1000 - colour - 255};
    };
    // Columns with a half-height above 7 yield this. Its INT32_MAX key never passes a strict <
    // test, and column 7 is at most 7 in every table, so it is never chosen.
    const KeyedPixel outside{DibPixel{}, INT32_MAX};
    // Amount in 256ths: 100 gives 256, a full replacement, and 37 gives 9472 / 100 = 94.
    const int32_t a = amount * 256 / 100;
    Picture out = picture;
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            auto column = [&](int32_t j) {
                const int32_t h = kReferenceShapes[shape][j];
                if (h > 7) return outside;
                // Offsets and heights scale by r / 8 with truncation. At r = 5, column 0 lies -35
                // / 8 = -4 away, and a half-height of 7 reaches 35 / 8 = 4 rows.
                const int32_t p = x + (j - 7) * r / 8;
                KeyedPixel best = keyed(p, y);
                for (int32_t k = 1; k <= h * r / 8; ++k) {
                    const KeyedPixel upper = keyed(p, y - k);
                    const KeyedPixel lower = keyed(p, y + k);
                    // A pair replaces best only with a strictly smaller key, and the lower pixel
                    // beats the upper only when strictly smaller.
                    if (upper.key < best.key) {
                        best = lower.key < upper.key ? lower : upper;
                    } else if (lower.key < best.key) {
                        best = lower;
                    }
                }
                return best;
            };
            const KeyedPixel k6 = column(6), k7 = column(7), k8 = column(8);
            // Among the three centre columns, a tie keeps column 7, then column 6, then column 8.
            KeyedPixel best = k6.key < k7.key ? (k8.key < k6.key ? k8 : k6) : (k8.key < k7.key ? k8 : k7);
            for (int32_t step = 1; step <= 6; ++step) {
                const KeyedPixel left = column(6 - step);
                const KeyedPixel right = column(8 + step);
                if (left.key < best.key) {
                    best = right.key < left.key ? right : left;
                } else if (right.key < best.key) {
                    best = right;
                }
            }
            DibPixel& o = out.at(x, y);
            // Each channel blends as (o * (256 - a) + c * a) >> 8; o is still the input value,
            // since each output pixel is written once.
            o.blue = static_cast<uint8_t>((o.blue * (256 - a) + best.colour.blue * a) >> 8);
            o.green = static_cast<uint8_t>((o.green * (256 - a) + best.colour.green * a) >> 8);
            o.red = static_cast<uint8_t>((o.red * (256 - a) + best.colour.red * a) >> 8);
        }
    }
    return out;
}

}  // namespace

// Every shape at the smallest, a middle and the largest radius, on noise
// of few levels (many equal keys, so the tie order shows) and of full
// range, on odd sizes down to one-pixel lines and columns.
TEST_F(ShapedExtremumTest, MatchesThePixelByPixelBrushSelection) {
    struct Sample {
        int32_t width;
        int32_t height;
        uint32_t seed;
        int32_t levels;
    };
    const Sample samples[] = {{23, 17, 5, 4}, {19, 13, 6, 0}, {1, 11, 7, 3}, {13, 1, 8, 3}};
    for (const Sample& sample : samples) {
        Picture picture = NoisePicture(sample.width, sample.height, sample.seed);
        if (sample.levels > 0) {
            for (DibPixel& p : picture.pixels) {
                // Each channel becomes a multiple of 60 below levels * 60, so many pixels share
                // keys and the tie order decides; levels 0 keeps the full-range noise.
                p.blue = static_cast<uint8_t>(p.blue % sample.levels * 60);
                p.green = static_cast<uint8_t>(p.green % sample.levels * 60);
                p.red = static_cast<uint8_t>(p.red % sample.levels * 60);
            }
        }
        for (int32_t shape = 0; shape < 8; ++shape) {
            for (int32_t r : {2, 5, 7}) {
                for (const bool darkest : {true, false}) {
                    SCOPED_TRACE(testing::Message() << sample.width << " x " << sample.height << " shape " << shape
                                                    << " radius " << r << " darkest " << darkest);
                    // Only radius 5 uses a partial amount (a = 94); the other radii replace the
                    // pixel outright.
                    const int32_t amount = r == 5 ? 37 : 100;
                    const Picture out = Run(picture, [&](CFilterEngine& e) {
                        e.fixedOrientation = 1;
                        e.ShapedExtremumFilter(shape | (darkest ? kDarkest : 0), Radii(r, r), amount);
                    });
                    EXPECT_TRUE(SameColours(out, ReferenceShapedExtremum(picture, shape, darkest, r, amount)));
                }
            }
        }
    }
}
