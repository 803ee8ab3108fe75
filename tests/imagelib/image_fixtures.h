#pragma once
// Images built pixel by pixel, pixel reads and a work-buffer fixture for the
// tests of the image core.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/work_buffer.h"

namespace image_fixtures {

// The library keeps its runs and tables in the work buffer; each test gets a
// fresh one.
class WorkBufferTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(WorkBufferAlloc(), nullptr); }
    void TearDown() override { WorkBufferFree(); }
};

// A width x height image whose pixel (x, y) is pixelAt(x, y); null when the
// block cannot be made.
template <typename PixelAt>
DibPtr MakeImage(int32_t width, int32_t height, int32_t depth, PixelAt pixelAt) {
    DibPtr image(DibCreate(width, height, depth, kDibCreateFillZero));
    DibInfo info;
    if (!image || !DibGetInfo(image.get(), &info)) return nullptr;
    std::vector<DibPixel> row(width);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) row[x] = pixelAt(x, y);
        DibWritePixels(&info, 0, y, DibRunWord(width, 1), kRunRect, row.data());
    }
    return image;
}

// Pixel (x, y), y from the top; all zero when image is not a block.
inline DibPixel PixelOf(PackedDib* image, int32_t x, int32_t y) {
    DibInfo info;
    DibPixel pixel{};
    if (DibGetInfo(image, &info)) DibReadPixels(&info, x, y, DibRunWord(1, 1), kRunRect, &pixel);
    return pixel;
}

// The block's descriptor; all zero when image is not a block.
inline DibInfo InfoOf(PackedDib* image) {
    DibInfo info{};
    DibGetInfo(image, &info);
    return info;
}

}  // namespace image_fixtures
