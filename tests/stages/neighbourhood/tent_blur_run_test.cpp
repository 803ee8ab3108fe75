/*
 * Checks the tent blur queued on an engine and run over whole images: against a plain separable
 * reference on a real bitmap, inside a selection, and as a pure offset with radius 0. TentPass is
 * the reference, one truncating triangle-weighted pass along rows or columns, applied rows first
 * and then columns. ReadAll unpacks an image into a pixel vector in row order. The fixture
 * allocates the shared work buffer before each test, frees it after, and sets the progress
 * callbacks to null.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/filter_engine.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"
#include "tests/support/bmp_fixture.h"

namespace {

// Reads every pixel as one rectangular run from the origin, giving rows of width pixels, and
// reports the size through the out pointers.
std::vector<DibPixel> ReadAll(PackedDib* block, int32_t* width, int32_t* height) {
    DibInfo info;
    DibGetInfo(block, &info);
    *width = info.width;
    *height = info.height;
    std::vector<DibPixel> pixels(static_cast<size_t>(info.width) * static_cast<size_t>(info.height));
    DibReadPixels(&info, 0, 0, DibRunWord(info.width, info.height), kRunRect, pixels.data());
    return pixels;
}

// One pass of the triangle-weighted mean over one channel of a plane.
std::vector<int32_t> TentPass(const std::vector<int32_t>& plane, int32_t width, int32_t height, int32_t r,
                              bool rows) {
    std::vector<int32_t> out(plane.size());
    // For rows, each of height lines has width samples at line * width + k; for columns the roles
    // swap and samples sit at k * width + line.
    const int32_t lines = rows ? height : width;
    const int32_t n = rows ? width : height;
    for (int32_t line = 0; line < lines; ++line) {
        for (int32_t m = 0; m < n; ++m) {
            int64_t sum = 0;
            int64_t weight = 0;
            // The window is cut at the line's ends, not padded, so the weight total shrinks near
            // edges: r = 1 at m = 0 takes weights 2 and 1, total 3.
            for (int32_t k = std::max(0, m - r); k <= std::min(n - 1, m + r); ++k) {
                const int32_t w = r + 1 - std::abs(k - m);
                const size_t index = rows ? static_cast<size_t>(line * width + k) : static_cast<size_t>(k * width + line);
                sum += int64_t{w} * plane[index];
                weight += w;
            }
            const size_t at = rows ? static_cast<size_t>(line * width + m) : static_cast<size_t>(m * width + line);
            // Truncating division, and the second pass reads these truncated values, so the stage
            // must truncate between its passes in the same way.
            out[at] = static_cast<int32_t>(sum / weight);
        }
    }
    return out;
}

class TentBlurRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed allocation stops the test here, before any stage runs.
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
    }
    void TearDown() override { WorkBufferFree(); }
    // A fresh engine for each test, since gtest builds a new fixture object per test.
    std::unique_ptr<CFilterEngine> engine = std::make_unique<CFilterEngine>();
};

}  // namespace

TEST_F(TentBlurRunTest, BlurFilterOnARealImageIsASeparableTent) {
    DibPtr image = LoadBmpAsPackedDib(std::string(YEM_TESTDATA_DIR) + "/bmpsuite/g/rgb24.bmp");
    ASSERT_NE(image, nullptr);
    engine->ResetEngine();
    engine->TentBlur(6, 0, 0);  // as a category queues a soft blur
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);

    int32_t width = 0, height = 0;
    const auto source = ReadAll(image.get(), &width, &height);
    int32_t resultWidth = 0, resultHeight = 0;
    const auto blurred = ReadAll(result.get(), &resultWidth, &resultHeight);
    ASSERT_EQ(resultWidth, width);
    ASSERT_EQ(resultHeight, height);
    // Each colour channel is compared on its own against the two-pass reference; alpha and the
    // other fields are not checked.
    for (uint8_t DibPixel::*channel : {&DibPixel::blue, &DibPixel::green, &DibPixel::red}) {
        std::vector<int32_t> plane;
        for (const DibPixel& p : source) plane.push_back(p.*channel);
        // Rows first, then columns, both at radius 6; with truncation after each pass the order
        // can matter.
        const auto expected = TentPass(TentPass(plane, width, height, 6, true), width, height, 6, false);
        int32_t mismatches = 0;
        // Counts all mismatching pixels instead of stopping at the first, so a failure reports how
        // many differ.
        for (size_t i = 0; i < blurred.size(); ++i) mismatches += blurred[i].*channel != expected[i];
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(TentBlurRunTest, SelectionLimitsTheBlurAndReadsNothingOutsideIt) {
    DibPtr image = LoadBmpAsPackedDib(std::string(YEM_TESTDATA_DIR) + "/bmpsuite/g/rgb24.bmp");
    ASSERT_NE(image, nullptr);
    // Left, top, right, bottom with right and bottom exclusive: 30 columns by 25 rows.
    const int32_t rect[4] = {10, 5, 40, 30};
    engine->TentBlur(3, 0, 0);
    DibPtr result(engine->RunStages(image.get(), rect));
    ASSERT_NE(result, nullptr);
    int32_t width = 0, height = 0;
    const auto source = ReadAll(image.get(), &width, &height);
    const auto blurred = ReadAll(result.get(), &width, &height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (x >= 10 && x < 40 && y >= 5 && y < 30) continue;
            const size_t i = static_cast<size_t>(y * width + x);
            // Outside the selection the first three bytes of each pixel, its colour channels, must
            // equal the source's.
            ASSERT_EQ(std::memcmp(&source[i], &blurred[i], 3), 0) << x << "," << y;
        }
    }
    // The selection's corner is averaged only from selection pixels.
    std::vector<int32_t> plane;
    // A 30 x 25 plane of just the selection's red values; blurring it alone treats the selection's
    // edges as the image edges, so element 0 is the expected value at (10, 5).
    for (int32_t y = 5; y < 30; ++y)
        for (int32_t x = 10; x < 40; ++x) plane.push_back(source[static_cast<size_t>(y * width + x)].red);
    const auto expected = TentPass(TentPass(plane, 30, 25, 3, true), 30, 25, 3, false);
    EXPECT_EQ(blurred[static_cast<size_t>(5 * width + 10)].red, expected[0]);
}

TEST_F(TentBlurRunTest, OffsetMovesThePictureAndRepeatsTheEdge) {
    // 16 x 4 image whose blue is x * 10; angle 90, distance 5, radius 0.
    DibPtr image(DibCreate(16, 4, 24, 0));
    DibInfo info;
    DibGetInfo(image.get(), &info);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const DibPixel p{static_cast<uint8_t>(x * 10), 0, 0, 255, 0, 1};
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    // Radius 0, with angle 90 in the high half and distance 5 in the low half of the offset
    // argument.
    engine->TentBlur(0, 0, (90 << 16) | 5);
    // Queueing with an offset gives the first stage window 0, as the queueing test in the
    // line-level tests also checks.
    ASSERT_EQ(engine->stages[0].window, 0);
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    int32_t width = 0, height = 0;
    const auto moved = ReadAll(result.get(), &width, &height);
    // Each pixel takes blue from five columns to its left, and the first five columns repeat the
    // edge column: x = 2 gives 0, x = 7 gives 20.
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 16; ++x)
            EXPECT_EQ(moved[static_cast<size_t>(y * 16 + x)].blue, std::max(x - 5, 0) * 10) << x << "," << y;
}
