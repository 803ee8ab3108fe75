// Lines and point lists screened with one record (record step 0) take a
// path of their own; it must store exactly what screening every channel of
// every point one by one stores, whatever the depth, row order, clip and
// skip count, and with points past every edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "imagelib/numeric.h"
#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"

namespace {

constexpr int32_t kWidth = 23;
constexpr int32_t kHeight = 13;

uint8_t Screened(uint8_t added, uint8_t old) { return static_cast<uint8_t>(255 - (255 - added) * (255 - old) / 255); }

// The reference: each point inside the clip, in order, screened on blue,
// green and red alike (the alpha byte of 32-bit pixels left as it is).
void ScreenPointsOneByOne(const DibInfo& info, const std::vector<int32_t>& xy, const DibPixel& pen) {
    const int32_t lo[2] = {std::max(info.clipLeft, 0), std::max(info.clipTop, 0)};
    const int32_t hi[2] = {std::min(info.clipRight, info.width), std::min(info.clipBottom, info.height)};
    const int32_t bytes = info.bitCount / 8;
    for (size_t k = 0; k + 1 < xy.size(); k += 2) {
        const int32_t x = xy[k];
        const int32_t y = xy[k + 1];
        if (x < lo[0] || x >= hi[0] || y < lo[1] || y >= hi[1]) continue;
        const int32_t stored = info.topDown ? y : info.height - 1 - y;
        uint8_t* p = info.bits + static_cast<int64_t>(stored) * info.stride + static_cast<int64_t>(x) * bytes;
        p[0] = Screened(pen.blue, p[0]);
        p[1] = Screened(pen.green, p[1]);
        p[2] = Screened(pen.red, p[2]);
    }
}

struct ScreenCase {
    const char* what;
    int32_t depth;
    bool topDown;
    bool clip;
    int32_t skip;
    DibPixel pen;
};

const ScreenCase kScreenCases[] = {
    {"red only, 24-bit", 24, false, false, 0, {200, 0, 0, 255, 0, 1}},
    {"green only, 32-bit top-down", 32, true, false, 0, {0, 77, 0, 255, 0, 1}},
    {"blue only, clipped", 24, true, true, 0, {0, 0, 1, 255, 0, 1}},
    {"every channel, 32-bit clipped", 32, false, true, 0, {255, 128, 9, 0, 0, 1}},
    {"two channels, trailing points skipped", 24, false, false, 7, {0, 3, 254, 255, 0, 1}},
    {"black pen changes nothing", 32, true, false, 0, {0, 0, 0, 17, 0, 1}},
};

// The points of a list: a stroke through every edge, repeats of one pixel
// (each screens again), and points far off the image on either side.
std::vector<int32_t> ListOffsets() {
    std::vector<int32_t> xy;
    for (int32_t k = -6; k <= kWidth + 4; ++k) {
        xy.push_back(k);
        xy.push_back(k / 2 - 1);
    }
    for (int32_t k = 0; k < 4; ++k) {
        xy.push_back(kWidth - 1);
        xy.push_back(kHeight - 1);
    }
    const int32_t far[] = {-100000, 5, 5, -100000, 100000, 5, 5, 100000, INT32_MIN, INT32_MAX, 0, 0};
    xy.insert(xy.end(), std::begin(far), std::end(far));
    return xy;
}

TEST(PixelRunScreenPoints, OneRecordScreensWhatEachPointScreensOneByOne) {
    for (const ScreenCase& c : kScreenCases) {
        for (const bool asLine : {false, true}) {
            DibPtr image(DibCreate(kWidth, kHeight, c.depth, c.topDown ? kDibCreateTopDown : 0));
            ASSERT_NE(image, nullptr);
            DibInfo info;
            ASSERT_TRUE(DibGetInfo(image.get(), &info));
            CrtRandom random(static_cast<uint32_t>(c.depth + c.skip + (asLine ? 50 : 0)));
            for (int32_t i = 0; i < info.imageSize; ++i) info.bits[i] = static_cast<uint8_t>(random.Next());
            DibPtr expected(DibDuplicate(image.get(), 0));
            ASSERT_NE(expected, nullptr);
            DibInfo reference;
            ASSERT_TRUE(DibGetInfo(expected.get(), &reference));

            for (DibInfo* target : {&info, &reference}) {
                target->recordStep = 0;
                target->screenCombine = 1;
                target->skipCount = c.skip;
                if (c.clip) {
                    target->clipLeft = 3;
                    target->clipTop = 2;
                    target->clipRight = kWidth - 4;
                    target->clipBottom = kHeight - 1;
                }
            }
            // A line from past the top left to past the bottom right, or the list.
            std::vector<int32_t> xy;
            int32_t wrote = 0;
            if (asLine) {
                const int32_t from[2] = {-3, -2};
                const int32_t to[2] = {kWidth + 2, kHeight + 5};
                wrote = DibWritePixels(&info, from[0], from[1], DibRunWord(to[0], to[1]), kRunLine, &c.pen);
                // The line's points: one per column, the rows spread evenly
                // with truncating division.
                const int32_t columns = to[0] - from[0] + 1;
                const int32_t rows = to[1] - from[1] + 1;
                ASSERT_GE(columns, rows);
                for (int32_t k = 0; k < columns; ++k) {
                    xy.push_back(from[0] + k);
                    xy.push_back(from[1] + rows * k / columns);
                }
            } else {
                const std::vector<int32_t> offsets = ListOffsets();
                const int32_t x = 1;
                const int32_t y = 2;
                const int32_t count = static_cast<int32_t>(offsets.size() / 2);
                wrote = DibWritePixels(&info, x, y, count, DibOffsets(offsets.data()), &c.pen);
                for (size_t k = 0; k < offsets.size(); k += 2) {
                    xy.push_back(static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(offsets[k])));
                    xy.push_back(
                        static_cast<int32_t>(static_cast<uint32_t>(y) + static_cast<uint32_t>(offsets[k + 1])));
                }
            }
            const int32_t points = static_cast<int32_t>(xy.size() / 2);
            ASSERT_EQ(wrote, points - c.skip) << c.what;
            xy.resize(static_cast<size_t>(points - c.skip) * 2);
            ScreenPointsOneByOne(reference, xy, c.pen);
            EXPECT_EQ(std::vector<uint8_t>(info.bits, info.bits + info.imageSize),
                      std::vector<uint8_t>(reference.bits, reference.bits + reference.imageSize))
                << c.what << (asLine ? ", line" : ", list");
        }
    }
}

}  // namespace
