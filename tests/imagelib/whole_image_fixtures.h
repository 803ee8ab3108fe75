#pragma once
// Small images and pixel access for the tests of the whole-image operations.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"

namespace whole_image_test {

struct Rgba {
    int32_t red;
    int32_t green;
    int32_t blue;
    int32_t alpha = 255;
    bool operator==(const Rgba&) const = default;
};

inline void PrintTo(const Rgba& c, std::ostream* os) {
    *os << "(" << c.red << "," << c.green << "," << c.blue << "," << c.alpha << ")";
}

// Every operation keeps its runs and tables in the work buffer; tests also
// start with progress reporting switched off.
class WholeImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
        ProgressEnable(1);
    }
};

// A zero-filled image of the given depth (or colour count with kDibCreateColourCount).
inline DibPtr MakeImage(int32_t width, int32_t height, int32_t depth, uint32_t flags = 0) {
    return DibPtr(DibCreate(width, height, depth, flags | kDibCreateFillZero));
}

inline DibInfo InfoOf(PackedDib* image) {
    DibInfo info{};
    EXPECT_EQ(DibGetInfo(image, &info), 1);
    return info;
}

inline DibPixel ReadPixel(PackedDib* image, int32_t x, int32_t y) {
    DibInfo info = InfoOf(image);
    DibPixel pixel{};
    DibReadPixels(&info, x, y, DibRunWord(1, 1), kRunRect, &pixel);
    return pixel;
}

inline Rgba ColourAt(PackedDib* image, int32_t x, int32_t y) {
    const DibPixel p = ReadPixel(image, x, y);
    return Rgba{p.red, p.green, p.blue, p.alpha};
}

inline void SetColour(PackedDib* image, int32_t x, int32_t y, Rgba colour, int32_t key = 0) {
    DibInfo info = InfoOf(image);
    const DibPixel pixel{static_cast<uint8_t>(colour.blue), static_cast<uint8_t>(colour.green),
                         static_cast<uint8_t>(colour.red), static_cast<uint8_t>(colour.alpha),
                         static_cast<uint8_t>(key), 1};
    DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &pixel);
}

inline void Fill(PackedDib* image, Rgba colour) {
    DibInfo info = InfoOf(image);
    for (int32_t y = 0; y < info.height; ++y) {
        for (int32_t x = 0; x < info.width; ++x) SetColour(image, x, y, colour);
    }
}

// An image holding colours row by row, top row first; pixels past the list stay zero.
inline DibPtr MakeImageOf(int32_t width, int32_t height, int32_t depth, std::initializer_list<Rgba> colours) {
    DibPtr image = MakeImage(width, height, depth);
    int32_t i = 0;
    for (const Rgba& colour : colours) {
        SetColour(image.get(), i % width, i / width, colour);
        ++i;
    }
    return image;
}

// A distinct colour per position, so any misplaced pixel shows.
inline Rgba PositionColour(int32_t x, int32_t y) { return Rgba{10 + x * 20, 100 + y * 30, (x * 7 + y * 13) & 0xFF}; }

inline void FillPositions(PackedDib* image) {
    DibInfo info = InfoOf(image);
    for (int32_t y = 0; y < info.height; ++y) {
        for (int32_t x = 0; x < info.width; ++x) SetColour(image, x, y, PositionColour(x, y));
    }
}

// Same size, depth and pixels (row padding is not compared).
inline void ExpectSamePixels(PackedDib* actual, PackedDib* expected) {
    const DibInfo a = InfoOf(actual);
    const DibInfo e = InfoOf(expected);
    ASSERT_EQ(a.width, e.width);
    ASSERT_EQ(a.height, e.height);
    ASSERT_EQ(a.bitCount, e.bitCount);
    for (int32_t y = 0; y < a.height; ++y) {
        for (int32_t x = 0; x < a.width; ++x) {
            const DibPixel p = ReadPixel(actual, x, y);
            const DibPixel q = ReadPixel(expected, x, y);
            ASSERT_TRUE(p.blue == q.blue && p.green == q.green && p.red == q.red && p.alpha == q.alpha &&
                        p.key == q.key)
                << x << "," << y;
        }
    }
}

}  // namespace whole_image_test
