/*
 * Checks ScaleNx, which builds a new image enlarged by a factor of 2 or 3. Picture turns rows of
 * '#' and '.' into a black and white image. Block reads the factor x factor output block of one
 * source pixel back into the same form, so expected blocks read like the picture. The tests cover
 * output size, the corner and edge rules, alpha, depth and palette, cancelling through the
 * progress callbacks, and refused factors and sizes.
 */
#include "imagelib/scale_nx.h"

#include <cstring>
#include <vector>

#include "tests/imagelib/whole_image_fixtures.h"

using namespace whole_image_test;

namespace {

// Inherits WholeImageTest's set-up, which allocates the work buffer and clears the progress
// callbacks before each test.
class ScaleNxTest : public WholeImageTest {};

const Rgba kBlack{0, 0, 0};
const Rgba kWhite{255, 255, 255};

// Builds a 24-bit image from rows of '#' (black) and '.' (white).
DibPtr Picture(const std::vector<const char*>& rows) {
    // The width comes from the first row alone, so every row must be at least as long.
    const int32_t width = static_cast<int32_t>(std::strlen(rows[0]));
    DibPtr image = MakeImage(width, static_cast<int32_t>(rows.size()), 24);
    for (int32_t y = 0; y < static_cast<int32_t>(rows.size()); ++y) {
        for (int32_t x = 0; x < width; ++x) SetColour(image.get(), x, y, rows[y][x] == '#' ? kBlack : kWhite);
    }
    return image;
}

// The factor x factor block of source pixel (x, y) as '#' and '.' rows.
std::vector<std::string> Block(PackedDib* scaled, int32_t factor, int32_t x, int32_t y) {
    std::vector<std::string> block;
    for (int32_t j = 0; j < factor; ++j) {
        std::string row;
        for (int32_t i = 0; i < factor; ++i) {
            // The match is on the whole Rgba, alpha included, so only an opaque pure black pixel
            // reads as '#'; any other colour reads as '.'.
            row += ColourAt(scaled, factor * x + i, factor * y + j) == kBlack ? '#' : '.';
        }
        block.push_back(row);
    }
    return block;
}

TEST_F(ScaleNxTest, FlatImageStaysFlat) {
    for (const int32_t factor : {2, 3}) {
        DibPtr image = MakeImage(3, 2, 24);
        Fill(image.get(), Rgba{12, 34, 56});
        // A 3x2 image becomes 6x4 at factor 2 and 9x6 at factor 3, and every pixel must keep the
        // fill colour.
        DibPtr scaled(ScaleNx(image.get(), factor));
        ASSERT_TRUE(scaled);
        const DibInfo info = InfoOf(scaled.get());
        EXPECT_EQ(info.width, 3 * factor);
        EXPECT_EQ(info.height, 2 * factor);
        for (int32_t y = 0; y < info.height; ++y) {
            for (int32_t x = 0; x < info.width; ++x) EXPECT_EQ(ColourAt(scaled.get(), x, y), (Rgba{12, 34, 56}));
        }
    }
}

TEST_F(ScaleNxTest, Scale2xFillsStaircaseCorners) {
    // A black staircase: (0,0), (0,1), (1,1) and the whole bottom row are black, and the rest is
    // white.
    DibPtr image = Picture({"#..", "##.", "###"});
    DibPtr scaled(ScaleNx(image.get(), 2));
    ASSERT_TRUE(scaled);
    using B = std::vector<std::string>;
    EXPECT_EQ(Block(scaled.get(), 2, 1, 1), (B{"#.", "##"}));  // corner taken from the white neighbours
    EXPECT_EQ(Block(scaled.get(), 2, 1, 0), (B{"..", "#."}));  // white step takes the black corner
    // (0,0) has black below it and, clamped at the border, black above and to its left, so its
    // block stays wholly black even though its right neighbour is white.
    EXPECT_EQ(Block(scaled.get(), 2, 0, 0), (B{"##", "##"}));
}

TEST_F(ScaleNxTest, Scale3xEdgeMiddlesDependOnTheDiagonals) {
    // E black with white above, right and top right; the top middle turns
    // white only when the top-left neighbour differs from E.
    struct Case {
        const char* top;
        std::vector<std::string> block;
    };
    // In both cases the top-right output is white; only the top middle, the second character of
    // the first row, changes with the top-left source pixel.
    const Case cases[] = {
        {"#..", {"##.", "###", "###"}},
        {"...", {"#..", "###", "###"}},
    };
    for (const Case& c : cases) {
        DibPtr image = Picture({c.top, "##.", "###"});
        DibPtr scaled(ScaleNx(image.get(), 3));
        ASSERT_TRUE(scaled);
        EXPECT_EQ(Block(scaled.get(), 3, 1, 1), c.block) << c.top;
    }
}

TEST_F(ScaleNxTest, AlphaIsNotCompared) {
    DibPtr image = MakeImage(3, 3, 32);
    for (int32_t y = 0; y < 3; ++y) {
        // Every colour is 9,9,9 and the alphas run from 10 to 170, so the expected output is a
        // plain copy of each pixel with its own alpha; pixel (1,1), for one, gives alpha 90 across
        // outputs (2,2) to (3,3).
        for (int32_t x = 0; x < 3; ++x) SetColour(image.get(), x, y, Rgba{9, 9, 9, 10 + 20 * (3 * y + x)});
    }
    DibPtr scaled(ScaleNx(image.get(), 2));
    ASSERT_TRUE(scaled);
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(ColourAt(scaled.get(), x, y).alpha, 10 + 20 * (3 * (y / 2) + x / 2));
    }
}

TEST_F(ScaleNxTest, BorderBlocksKeepTheEdgePixelsAlpha) {
    // Pixel (0, 0): the clamped neighbours left and above are itself, so its
    // top-left output copies "D", which must bring the pixel's own alpha.
    DibPtr image = MakeImageOf(2, 2, 32, {{255, 0, 0, 200}, {0, 0, 255, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}});
    for (const int32_t factor : {2, 3}) {
        DibPtr scaled(ScaleNx(image.get(), factor));
        ASSERT_TRUE(scaled);
        EXPECT_EQ(ColourAt(scaled.get(), 0, 0), (Rgba{255, 0, 0, 200})) << factor;
        // The bottom-right output pixel lies in the block of source pixel (1,1), whose alpha is
        // 255.
        const int32_t last = 2 * factor - 1;
        EXPECT_EQ(ColourAt(scaled.get(), last, last).alpha, 255) << factor;
    }
}

TEST_F(ScaleNxTest, DepthsFollowTheSource) {
    // A 15-bit source comes back as a 24-bit image.
    DibPtr sixteen = MakeImage(2, 2, 15);
    DibPtr scaled16(ScaleNx(sixteen.get(), 2));
    ASSERT_TRUE(scaled16);
    EXPECT_EQ(InfoOf(scaled16.get()).bitCount, 24);

    // Entries 3 and 4 have the same colour, so they count as equal.
    DibPtr paletted = MakeImage(3, 3, 8);
    // The first byte of entry i is i, and the other bytes stay zero; entry 4 is then set equal to
    // entry 3.
    uint8_t table[256 * 4] = {};
    for (int32_t i = 0; i < 256; ++i) table[4 * i] = static_cast<uint8_t>(i);
    table[4 * 4] = 3;
    DibSetPalette(paletted.get(), 0, 256, table);
    // Every pixel takes key 3 except the centre, which takes key 4; (1,0) is then set to key 200.
    for (int32_t i = 0; i < 9; ++i) SetColour(paletted.get(), i % 3, i / 3, Rgba{}, i == 4 ? 4 : 3);
    SetColour(paletted.get(), 1, 0, Rgba{}, 200);
    DibPtr scaled8(ScaleNx(paletted.get(), 3));
    ASSERT_TRUE(scaled8);
    const DibInfo info = InfoOf(scaled8.get());
    EXPECT_EQ(info.bitCount, 8);
    uint8_t copied[256 * 4];
    DibGetPalette(scaled8.get(), 0, 256, copied);
    EXPECT_EQ(std::memcmp(copied, table, sizeof(table)), 0);
    // (4,4) is the centre of source pixel (1,1)'s 3x3 block, (4,1) the centre of (1,0)'s and (0,8)
    // the bottom-left of (0,2)'s; each keeps its source key.
    EXPECT_EQ(ReadPixel(scaled8.get(), 4, 4).key, 4);
    EXPECT_EQ(ReadPixel(scaled8.get(), 4, 1).key, 200);
    EXPECT_EQ(ReadPixel(scaled8.get(), 0, 8).key, 3);
}

int32_t gTicks = 0;
int32_t CancelOnSecondTick() { return ++gTicks >= 2 ? 1 : 0; }
int32_t gEnded = 0;
void CountEnd() { ++gEnded; }

TEST_F(ScaleNxTest, CancelGivesNone) {
    DibPtr image = MakeImage(4, 4, 24);
    gTicks = 0;
    gEnded = 0;
    // There is no begin callback; the tick callback asks to cancel on its second call, and the end
    // callback counts its calls.
    ProgressSetCallbacks(nullptr, CancelOnSecondTick, CountEnd);
    EXPECT_EQ(ScaleNx(image.get(), 2), nullptr);
    // ScaleNx stops ticking once cancelled, and it still calls the end callback once even though
    // it returns no image.
    EXPECT_EQ(gTicks, 2);
    EXPECT_EQ(gEnded, 1);
    // Clears the callbacks so that the counters here cannot affect later tests.
    ProgressSetCallbacks(nullptr, nullptr, nullptr);
}

TEST_F(ScaleNxTest, RejectsOtherFactorsAndOversizedResults) {
    DibPtr image = MakeImage(4, 4, 24);
    // Factors 4 and 1 are both refused with no image.
    EXPECT_EQ(ScaleNx(image.get(), 4), nullptr);
    EXPECT_EQ(ScaleNx(image.get(), 1), nullptr);
    // At factor 3 a width of 2731 becomes 8193 and is refused; at factor 2 it becomes 5462 and is
    // accepted.
    DibPtr wide = MakeImage(2731, 1, 24);
    EXPECT_EQ(ScaleNx(wide.get(), 3), nullptr);
    DibPtr fits(ScaleNx(wide.get(), 2));
    EXPECT_TRUE(fits);
}

}  // namespace
