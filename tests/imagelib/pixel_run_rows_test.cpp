// Rectangle writes to paletted images go row by row; they must store exactly
// what the same points written one by one store, whatever the clip, the skip
// count, the record step, the mark map and the screen option say.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imagelib/numeric.h"
#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"

namespace {

// One rectangle write: origin, size, skip count, record step, and whether to clip, mark and
// screen.
struct RunCase {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t skip;
    int32_t step;
    bool clip;
    bool mark;
    bool screen;
};

const RunCase kRunCases[] = {
    {0, 0, 37, 9, 0, 1, false, false, false},   // whole image
    {3, 2, 20, 5, 0, 1, false, false, false},   // inside, odd start
    {-5, -2, 50, 14, 0, 1, false, false, false}, // past every edge
    {1, 1, 1, 7, 0, 1, false, false, false},    // one column
    {2, 3, 11, 4, 5, 1, false, false, false},   // trailing points skipped
    {0, 0, 37, 9, 0, 0, false, false, false},   // one record for every point
    {4, 1, 9, 6, 0, 2, true, false, false},     // every other record, clipped
    {-3, 0, 41, 9, 0, 1, true, true, false},    // clipped, marked
    {5, 2, 13, 3, 0, 1, false, true, true},     // screen option: no marks, plain indices
};

// Copies the whole packed block, blockSize units from the image pointer, so the comparison covers
// everything stored.
std::vector<uint8_t> Bytes(PackedDib* image) {
    DibInfo info;
    DibGetInfo(image, &info);
    return std::vector<uint8_t>(image, image + info.blockSize);
}

// A width of 37 means rows at 1 and 4 bits end part way through a byte (37 bits and 18.5 bytes),
// so edge handling within a byte gets exercised.
TEST(PixelRunRows, PalettedRectanglesStoreWhatSinglePointsStore) {
    for (const int32_t depth : {1, 4, 8}) {
        for (const RunCase& c : kRunCases) {
            DibPtr byRows(DibCreate(37, 9, depth, 0));
            ASSERT_NE(byRows, nullptr);
            DibInfo info;
            ASSERT_TRUE(DibGetInfo(byRows.get(), &info));
            // The seed mixes depth and x, so cases start from different noise.
            CrtRandom random(static_cast<uint32_t>(depth * 100 + c.x + 7));
            for (int32_t i = 0; i < info.imageSize; ++i) info.bits[i] = static_cast<uint8_t>(random.Next());
            // The duplicate starts byte for byte equal to byRows, so any difference afterwards
            // comes from the two writes.
            DibPtr byPoints(DibDuplicate(byRows.get(), 0));
            ASSERT_NE(byPoints, nullptr);

            const int32_t points = c.width * c.height;
            // Sized 2*points+1. For the step-2 case, 9*6 = 54 points gives 109 records.
            std::vector<DibPixel> records(static_cast<size_t>(points) * 2 + 1);
            for (DibPixel& r : records) r = DibPixel{1, 2, 3, 255, static_cast<uint8_t>(random.Next()), 1};
            // Offsets are (i, j) pairs relative to x,y in row order, so point k of the offset
            // write is the same point as point k of the rectangle.
            std::vector<int32_t> offsets;
            for (int32_t j = 0; j < c.height; ++j) {
                for (int32_t i = 0; i < c.width; ++i) {
                    offsets.push_back(i);
                    offsets.push_back(j);
                }
            }
            std::vector<uint8_t> marksRows(37 * 9, 0);
            std::vector<uint8_t> marksPoints(37 * 9, 0);

            // Builds identical settings for each image, pointing the mark map at that image's own
            // vector so the maps can be compared.
            auto setUp = [&](PackedDib* image, std::vector<uint8_t>& marks) {
                DibInfo target;
                DibGetInfo(image, &target);
                target.skipCount = c.skip;
                target.recordStep = c.step;
                target.markMap = c.mark ? marks.data() : nullptr;
                target.screenCombine = c.screen ? 1 : 0;
                if (c.clip) {
                    target.clipLeft = 2;
                    target.clipTop = 1;
                    target.clipRight = 30;
                    target.clipBottom = 8;
                }
                return target;
            };
            const DibInfo rows = setUp(byRows.get(), marksRows);
            const DibInfo single = setUp(byPoints.get(), marksPoints);
            const int32_t wrote = DibWritePixels(&rows, c.x, c.y, DibRunWord(c.width, c.height), kRunRect,
                                                 records.data());
            const int32_t wrotePoints =
                DibWritePixels(&single, c.x, c.y, points, DibOffsets(offsets.data()), records.data());
            // Both calls must report the same count, not just store the same bytes.
            EXPECT_EQ(wrote, wrotePoints);
            EXPECT_EQ(Bytes(byRows.get()), Bytes(byPoints.get())) << depth << " bits, run at " << c.x << "," << c.y;
            EXPECT_EQ(marksRows, marksPoints) << depth << " bits, run at " << c.x << "," << c.y;
        }
    }
}

}  // namespace
