/*
 * Pins down SampleBilinear on tiny grey images where each expected value can be worked by hand:
 * colour comes only from neighbours inside the image and the clip, while alpha falls with the
 * share of weight that lies outside. A table runs one 2 x 1 image through exact, fractional, edge
 * and outside positions, and further tests mix two rows, vary the caller's recordStep and narrow
 * the clip.
 */
#include "imagelib/bilinear_sample.h"

#include <gtest/gtest.h>

#include "imagelib/pixel_runs.h"

namespace {

// A 24-bit image of width x height whose pixels are grey levels given row by row.
struct GreyImage {
    DibPtr block;
    DibInfo info{};

    GreyImage(int32_t width, int32_t height, std::initializer_list<int> levels)
        : block(DibCreate(width, height, 24, kDibCreateFillZero)) {
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions returning void, not in a constructor.
        EXPECT_NE(block, nullptr);
        EXPECT_EQ(DibGetInfo(block.get(), &info), 1);
        int32_t i = 0;
        // Level i lands at (i % width, i / width), row by row; pixels without a level keep the
        // zero fill.
        for (int level : levels) {
            const uint8_t v = static_cast<uint8_t>(level);
            const DibPixel p{v, v, v, 255, 0, 1};
            DibWritePixels(&info, i % width, i / width, DibRunWord(1, 1), kRunRect, &p);
            ++i;
        }
    }
};

struct SampleCase {
    const char* what;
    double x;
    double y;
    int grey;
    int alpha;
    int inside;
};

// A 2 x 1 image: black at x = 0, white at x = 1.
const SampleCase kRowCases[] = {
    {"exact pixel", 0.0, 0.0, 0, 255, 1},
    {"halfway between black and white", 0.5, 0.0, 127, 255, 1},
    {"quarter of the way", 0.25, 0.0, 63, 255, 1},
    {"last pixel, outside neighbour carries no weight", 1.0, 0.0, 255, 255, 1},
    {"half outside on the right keeps the edge colour", 1.5, 0.0, 255, 127, 1},
    {"half outside on the left keeps the edge colour", -0.5, 0.0, 0, 127, 1},
    {"half outside above", 0.5, -0.5, 127, 127, 1},
    {"half outside below", 0.5, 0.5, 127, 127, 1},
    {"entirely outside", -3.0, -3.0, 0, 0, 0},
    {"entirely outside to the right", 5.5, 0.0, 0, 0, 0},
};

}  // namespace

// Halfway gives 127, not 128: (0 * 128 + 255 * 128) >> 8 = 127.5, truncated.
TEST(SampleBilinear, SamplesARow) {
    GreyImage image(2, 1, {0, 255});
    for (const SampleCase& c : kRowCases) {
        // key starts at 99 so the key check proves the sampler writes it as 0 rather than leaving
        // it.
        DibPixel out{9, 9, 9, 9, 99, 9};
        SampleBilinear(&image.info, c.x, c.y, &out);
        EXPECT_EQ(out.blue, c.grey) << c.what;
        EXPECT_EQ(out.green, c.grey) << c.what;
        EXPECT_EQ(out.red, c.grey) << c.what;
        EXPECT_EQ(out.alpha, c.alpha) << c.what;
        EXPECT_EQ(out.inside, c.inside) << c.what;
        EXPECT_EQ(out.key, 0) << c.what;
    }
}

TEST(SampleBilinear, MixesBothRows) {
    GreyImage image(2, 2, {0, 100, 200, 255});
    DibPixel out{};
    // Rows 0 x 128 + 100 x 128 and 200 x 128 + 255 x 128, mixed half and half.
    SampleBilinear(&image.info, 0.5, 0.5, &out);
    EXPECT_EQ(out.red, 138);
    EXPECT_EQ(out.alpha, 255);
    SampleBilinear(&image.info, 0.0, 0.75, &out);
    EXPECT_EQ(out.red, 150);  // (0 x 64 + 200 x 192) / 256
}

TEST(SampleBilinear, ReadsFourNeighboursWhateverTheCallersRecordStep) {
    GreyImage image(2, 1, {0, 255});
    // The result must not depend on the recordStep in the caller's info, and the call must leave
    // that field as it found it.
    image.info.recordStep = 0;
    DibPixel out{};
    SampleBilinear(&image.info, 0.5, 0.0, &out);
    EXPECT_EQ(out.red, 127);
    EXPECT_EQ(out.alpha, 255);
    EXPECT_EQ(image.info.recordStep, 0);
}

TEST(SampleBilinear, HonoursTheClipRectangle) {
    GreyImage image(3, 1, {0, 100, 200});
    // clipRight 2 puts column 2 outside, so at x = 1.5 its 200 adds nothing to the colour and half
    // the weight is lost from alpha, giving 100 and 127.
    image.info.clipRight = 2;
    DibPixel out{};
    SampleBilinear(&image.info, 1.5, 0.0, &out);
    EXPECT_EQ(out.red, 100);
    EXPECT_EQ(out.alpha, 127);
}
