// A block of columns read or written at once must give exactly what one
// column at a time gives: the same records, flags included, and the same
// stored bytes, whatever the clip, the edges, the row order, the depth and
// the write options.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imagelib/numeric.h"
#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"

namespace {

constexpr int32_t kWidth = 29;
constexpr int32_t kHeight = 13;

// A block of columns: its first column and row, how many columns it has, how many points each
// column holds, and whether Describe adds the inner clip rectangle.
struct BlockCase {
    int32_t x;
    int32_t y;
    int32_t columns;
    int32_t length;
    bool clip;
};

const BlockCase kBlocks[] = {
    {0, 0, kWidth, kHeight, false},  // the whole image
    {3, 2, 16, 7, false},            // inside
    {-6, -8, 16, 29, false},         // past the left, top and bottom edges
    {20, -3, 16, 5, false},          // past the right edge
    {5, 0, 1, kHeight, false},       // one column
    {-4, -8, 40, 29, true},          // clipped on every side
    {40, 3, 3, 4, false},            // wholly right of the image
    {2, 1, 70, 9, true},             // more columns than one chunk of the walk
};

// Settings that Describe copies into DibInfo: skip to skipCount, step to recordStep, keepAlpha,
// mark to markMap and screen to screenCombine. topDown goes to MakeNoise instead, and clipEmpty
// moves the clip past the image.
struct Options {
    bool topDown;
    bool clipEmpty;
    bool keepAlpha;
    int32_t skip;
    int32_t step;
    bool mark;
    bool screen;
};

// Fills every data byte from CrtRandom, so two calls with the same seed give identical images.
// Returns nullptr if creating the image or reading its info fails.
DibPtr MakeNoise(int32_t bits, bool topDown, uint32_t seed) {
    DibPtr image(DibCreate(kWidth, kHeight, bits, topDown ? kDibCreateTopDown : 0));
    DibInfo info;
    if (!image || !DibGetInfo(image.get(), &info)) return nullptr;
    CrtRandom random(seed);
    for (int32_t i = 0; i < info.imageSize; ++i) info.bits[i] = static_cast<uint8_t>(random.Next());
    return image;
}

// Copies blockSize units starting at the image itself, so a comparison covers the whole block and
// not just the pixel bits.
std::vector<uint8_t> Bytes(PackedDib* image) {
    DibInfo info;
    DibGetInfo(image, &info);
    return std::vector<uint8_t>(image, image + info.blockSize);
}

// Starts from the image's own info and overrides the fields under test. marks may be null only
// when options.mark is false.
DibInfo Describe(PackedDib* image, const BlockCase& block, const Options& options, std::vector<uint8_t>* marks) {
    DibInfo info;
    DibGetInfo(image, &info);
    info.recordStep = options.step;
    info.skipCount = options.skip;
    info.keepAlpha = options.keepAlpha ? 1 : 0;
    info.screenCombine = options.screen ? 1 : 0;
    info.markMap = options.mark ? marks->data() : nullptr;
    // The clip runs from 2,3 to 25,11, inside the 29 by 13 image, so blocks that cross it are cut
    // on every side.
    if (block.clip) {
        info.clipLeft = 2;
        info.clipTop = 3;
        info.clipRight = 25;
        info.clipBottom = 11;
    }
    // This comes after the block clip so it overrides it. 40 to 50 lies wholly past the width of
    // 29, so no column falls inside.
    if (options.clipEmpty) {
        info.clipLeft = 40;
        info.clipRight = 50;
    }
    return info;
}

const Options kReadOptions[] = {
    {false, false, false, 0, 1, false, false},
    {true, false, false, 0, 1, false, false},
    {false, true, false, 0, 1, false, false},  // clip outside the image: every record outside
    {false, false, false, 0, 0, false, false}, // one record per column: the general path
};

TEST(PixelRunColumns, BlockReadsGiveTheRecordsOfSingleColumnReads) {
    for (const int32_t bits : {24, 32, 8}) {
        for (const Options& options : kReadOptions) {
            // The seed depends only on the depth, so every option and block at one depth reads the
            // same noise.
            DibPtr image = MakeNoise(bits, options.topDown, static_cast<uint32_t>(bits));
            ASSERT_NE(image, nullptr);
            for (const BlockCase& block : kBlocks) {
                const DibInfo info = Describe(image.get(), block, options, nullptr);
                const size_t records = static_cast<size_t>(block.columns) * block.length;
                // Both buffers start filled with 9s, so a record that one call writes and the
                // other leaves untouched shows up in the memcmp.
                std::vector<DibPixel> together(records, DibPixel{9, 9, 9, 9, 9, 9});
                std::vector<DibPixel> alone(records, DibPixel{9, 9, 9, 9, 9, 9});
                // The last argument is the gap between columns in the record array. It equals
                // length, so column i starts at i*length, matching where the loop below reads each
                // single column.
                DibReadColumns(&info, block.x, block.y, block.columns, block.length, together.data(), block.length);
                for (int32_t i = 0; i < block.columns; ++i) {
                    // A run one point wide and length points tall is a single column read with the
                    // same DibInfo.
                    DibReadPixels(&info, block.x + i, block.y, DibRunWord(1, block.length), kRunRect,
                                  alone.data() + static_cast<size_t>(i) * block.length);
                }
                // The whole records are compared byte for byte, so flags and untouched fill must
                // agree as well as colours.
                EXPECT_EQ(0, std::memcmp(together.data(), alone.data(), records * sizeof(DibPixel)))
                    << bits << " bits, block at " << block.x << "," << block.y << " of " << block.columns;
            }
        }
    }
}

const Options kWriteOptions[] = {
    {false, false, false, 0, 1, false, false},
    {true, false, true, 0, 1, false, false},   // top-down, alpha kept
    {false, true, false, 0, 1, false, false},  // clip outside the image: nothing stored
    {false, false, false, 3, 1, false, false}, // trailing points of each column skipped
    {true, false, false, 0, 1, true, false},   // marked
    {false, false, false, 0, 1, false, true},  // screened over what is there
};

// Both images are rebuilt for every block from seed 11, because writes change them and each
// comparison needs the same starting bytes.
TEST(PixelRunColumns, BlockWritesStoreWhatSingleColumnWritesStore) {
    for (const int32_t bits : {24, 32, 8}) {
        for (const Options& options : kWriteOptions) {
            for (const BlockCase& block : kBlocks) {
                DibPtr together = MakeNoise(bits, options.topDown, 11);
                DibPtr alone = MakeNoise(bits, options.topDown, 11);
                ASSERT_NE(together, nullptr);
                ASSERT_NE(alone, nullptr);
                // One zeroed mark byte per pixel, kept separate for each image so the mark maps
                // can be compared afterwards.
                std::vector<uint8_t> marksTogether(kWidth * kHeight, 0);
                std::vector<uint8_t> marksAlone(kWidth * kHeight, 0);
                // The same records vector feeds both writes, so only the way they are written
                // differs. The sixth field of every record is set to 1.
                CrtRandom random(5);
                std::vector<DibPixel> records(static_cast<size_t>(block.columns) * block.length);
                for (DibPixel& r : records) {
                    r = DibPixel{static_cast<uint8_t>(random.Next()), static_cast<uint8_t>(random.Next()),
                                 static_cast<uint8_t>(random.Next()), static_cast<uint8_t>(random.Next()),
                                 static_cast<uint8_t>(random.Next()), 1};
                }
                const DibInfo toTogether = Describe(together.get(), block, options, &marksTogether);
                const DibInfo toAlone = Describe(alone.get(), block, options, &marksAlone);
                // The record gap is length, so column i takes records i*length onward, just as the
                // single-column loop passes them.
                DibWriteColumns(&toTogether, block.x, block.y, block.columns, block.length, records.data(),
                                block.length);
                for (int32_t i = 0; i < block.columns; ++i) {
                    DibWritePixels(&toAlone, block.x + i, block.y, DibRunWord(1, block.length), kRunRect,
                                   records.data() + static_cast<size_t>(i) * block.length);
                }
                EXPECT_EQ(Bytes(together.get()), Bytes(alone.get()))
                    << bits << " bits, block at " << block.x << "," << block.y << " of " << block.columns;
                // Marks are compared too, since the mark option writes into these maps rather than
                // into the image.
                EXPECT_EQ(marksTogether, marksAlone);
            }
        }
    }
}

}  // namespace
