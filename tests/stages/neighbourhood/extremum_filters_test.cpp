/*
 * Checks the MinimumFilter and MaximumFilter stages against a brute-force reference, and the
 * CrossDilate and CrossErode stages against a key-byte rule. For each pixel the reference takes,
 * per channel, the extreme over a square of the given radius. The square's corners are cut where
 * |dx| + |dy| exceeds radius + 1, and the square is clipped to the run rectangle. The extreme is
 * then blended into the source pixel by the amount, given in per cent. Stages run either through
 * RunStage on seeded random images or directly on the engine after SetWindow. ExpectPixels is
 * handed the source, the result, the rectangle and a per-pixel reference function.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "tests/stages/neighbourhood/window_stage_support.h"

namespace {

using window_test::ExpectPixels;
using window_test::InRect;
using window_test::Pixels;
using window_test::RandomImage;
using window_test::ReadAll;
using window_test::RunStage;

class ExtremumFilterTest : public window_test::WindowStageTest {};

// Blends extreme over x with weight f out of 256, so f = 256 gives extreme and f = 0 gives x. For
// example, extreme 200, x 100 and f 179 (amount 70) give (35800 + 7700) >> 8 = 169.
uint8_t Mix(int32_t extreme, int32_t x, int32_t f) { return static_cast<uint8_t>((extreme * f + x * (256 - f)) >> 8); }

}  // namespace

TEST_F(ExtremumFilterTest, MatchTheClippedSquareDefinition) {
    struct Case {
        const char* name;
        int32_t radius;
        int32_t amount;
        bool selection;
    };
    // The cases mix both filters, radii from 1 up to 8, amounts from 0 to 100, and whole or
    // partial rectangles. With amount 0, f is 0, so the selection must come back unchanged.
    const Case cases[] = {{"MinimumFilter", 1, 100, false}, {"MaximumFilter", 2, 50, true},
                          {"MinimumFilter", 3, 70, true},   {"MaximumFilter", 8, 100, false},
                          {"MaximumFilter", 4, 0, true}};
    DibPtr image = RandomImage(37, 23, 24, 51);
    const Pixels source = ReadAll(image.get());
    const int32_t whole[4] = {0, 0, 37, 23};
    // Keeps 3 columns off the left, 2 off the right, 1 row off the top and 3 off the bottom of the
    // 37x23 image, so clipping to the selection differs from clipping to the image.
    const int32_t part[4] = {3, 1, 35, 20};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " radius " << c.radius << " amount " << c.amount);
        // The second letter tells the stages apart: 'a' in MaximumFilter, 'i' in MinimumFilter.
        const bool maximum = c.name[1] == 'a';
        const int32_t* rect = c.selection ? part : whole;
        DibPtr result = RunStage(*engine, c.name, {c.radius, c.amount}, image.get(), rect);
        // Converts the per-cent amount to a weight out of 256, truncated: 100 gives 256, 70 gives
        // 179, 50 gives 128 and 0 gives 0.
        const int32_t f = c.amount * 256 / 100;
        ExpectPixels(source, ReadAll(result.get()), rect, [&](int32_t x, int32_t y, const DibPixel& p) {
            // Starts from the value any channel can only improve on: 0 for a maximum, 255 for a
            // minimum.
            int32_t e[3] = {maximum ? 0 : 255, maximum ? 0 : 255, maximum ? 0 : 255};
            for (int32_t dy = -c.radius; dy <= c.radius; ++dy) {
                for (int32_t dx = -c.radius; dx <= c.radius; ++dx) {
                    // With radius 2, the offset (2,2) sums to 4 > 3 and is skipped, while (2,1)
                    // sums to 3 and is kept. Neighbours outside the rectangle are left out rather
                    // than clamped to its edge.
                    if (std::abs(dx) + std::abs(dy) > c.radius + 1 || !InRect(rect, x + dx, y + dy)) continue;
                    const DibPixel& q = source(x + dx, y + dy);
                    const int32_t v[3] = {q.blue, q.green, q.red};
                    for (int32_t i = 0; i < 3; ++i) e[i] = maximum ? std::max(e[i], v[i]) : std::min(e[i], v[i]);
                }
            }
            return DibPixel{Mix(e[0], p.blue, f), Mix(e[1], p.green, f), Mix(e[2], p.red, f), 0, 0, 0};
        });
    }
}

// With radius 0 and amount 100, the expected pixel is the per-channel minimum of the pixel itself
// and its left, upper and upper-left neighbours, with no blending.
TEST_F(ExtremumFilterTest, RadiusZeroTakesTheHalfPixelBlock) {
    DibPtr image = RandomImage(13, 9, 24, 61);
    const Pixels source = ReadAll(image.get());
    const int32_t whole[4] = {0, 0, 13, 9};
    DibPtr result = RunStage(*engine, "MinimumFilter", {0, 100}, image.get());
    ExpectPixels(source, ReadAll(result.get()), whole, [&](int32_t x, int32_t y, const DibPixel&) {
        // The clamped edge pixels stand in before the first column and row.
        const int32_t xs[2] = {x, std::max(x - 1, 0)};
        const int32_t ys[2] = {y, std::max(y - 1, 0)};
        // Starts at 255 so that any source value lowers it.
        DibPixel m{255, 255, 255, 0, 0, 0};
        for (int32_t u : xs) {
            for (int32_t v : ys) {
                m.blue = std::min(m.blue, source(u, v).blue);
                m.green = std::min(m.green, source(u, v).green);
                m.red = std::min(m.red, source(u, v).red);
            }
        }
        return m;
    });
}

TEST_F(ExtremumFilterTest, NegativeRadiusIsPerMilleOfTheLargerSide) {
    DibPtr image = RandomImage(1000, 40, 24, 71);
    // 10 per mille of 1000 is 10, clamped to 8; 3 per mille is 3.
    const std::pair<int32_t, int32_t> cases[] = {{-10, 8}, {-3, 3}};
    for (const auto& [perMille, pixels] : cases) {
        // A negative radius must give, byte for byte, what the plain radius it stands for gives.
        DibPtr relative = RunStage(*engine, "MaximumFilter", {perMille, 100}, image.get());
        DibPtr plain = RunStage(*engine, "MaximumFilter", {pixels, 100}, image.get());
        const Pixels a = ReadAll(relative.get()), b = ReadAll(plain.get());
        // memcmp compares whole DibPixel arrays, so every field must agree, not only the colours.
        EXPECT_EQ(std::memcmp(a.at.data(), b.at.data(), a.at.size() * sizeof(DibPixel)), 0) << perMille;
    }
    // Calling MinimumFilter on a freshly reset engine queues exactly one stage. Its stored
    // arguments show the clamping: radius 20 becomes 8 and amount 150 becomes 100.
    engine->ResetEngine();
    engine->MinimumFilter(20, 150);
    EXPECT_EQ(engine->stages[0].args[0], 8);
    EXPECT_EQ(engine->stages[0].args[1], 100);
}

TEST_F(ExtremumFilterTest, CrossStagesOnAFlatAreaCopyTheNextPixel) {
    // All key bytes equal (0), colours differ: the next pixel on the line is
    // copied whole; the last pixel copies the clamped edge pixel.
    DibPtr image = RandomImage(11, 6, 32, 81);
    const Pixels source = ReadAll(image.get());
    const int32_t whole[4] = {0, 0, 11, 6};
    // Both cross stages must behave the same way on a picture with no key differences.
    for (const char* name : {"CrossDilate", "CrossErode"}) {
        SCOPED_TRACE(name);
        DibPtr result = RunStage(*engine, name, {}, image.get());
        ExpectPixels(source, ReadAll(result.get()), whole,
                     [&](int32_t x, int32_t y, const DibPixel&) { return source(std::min(x + 1, 10), y); });
    }
}

// Drives the cross stages directly on a small window and checks which neighbour's pixel each one
// copies.
TEST_F(ExtremumFilterTest, CrossStagesPickByKeyByte) {
    struct Case {
        int32_t x, up, down, left, right;
        int32_t dilated;  // key of the pixel CrossDilate copies
        int32_t eroded;
    };
    // Each case gives the keys of the centre and its four neighbours. The window's corner pixels
    // get key 0, yet no case expects 0 from CrossErode, so only the centre and its cross take
    // part.
    const Case cases[] = {
        {50, 10, 20, 30, 40, 50, 10},   // centre largest; up smallest
        {10, 60, 20, 30, 40, 60, 10},   // up largest; centre smallest
        {10, 20, 90, 30, 40, 90, 10},   // down largest
        {30, 20, 5, 25, 40, 40, 5},     // right largest; down smallest
    };
    for (const Case& c : cases) {
        // Builds window pixels from their key. Blue and the key byte both carry it, so the copied
        // pixel can be told from either field.
        auto pixel = [&c](int32_t dy, int32_t dx) {
            int32_t key = 0;
            if (dy == 0 && dx == 0) key = c.x;
            if (dy == -1 && dx == 0) key = c.up;
            if (dy == 1 && dx == 0) key = c.down;
            if (dy == 0 && dx == -1) key = c.left;
            if (dy == 0 && dx == 1) key = c.right;
            return DibPixel{static_cast<uint8_t>(key), 1, 2, 255, static_cast<uint8_t>(key), 1};
        };
        // The window is set afresh before each stage, so CrossErode sees the same input that
        // CrossDilate saw.
        SetWindow(1, pixel);
        engine->CrossDilate();
        EXPECT_EQ(output[0].key, c.dilated) << c.x;
        // Blue carries the key as well, so this checks that the whole chosen pixel is copied, not
        // only its key.
        EXPECT_EQ(output[0].blue, c.dilated);
        SetWindow(1, pixel);
        engine->CrossErode();
        EXPECT_EQ(output[0].key, c.eroded) << c.x;
    }
}

// Lines shorter than the radius and 32-bit images: the line kernels run
// over planes no longer than the line plus the radius on each side.
TEST_F(ExtremumFilterTest, NarrowImagesMatchTheClippedSquareDefinition) {
    // Includes widths and heights of 1 and sizes smaller than the largest radius, 8, so the window
    // reaches past both edges at once.
    struct Size {
        int32_t width, height, depth;
    } const sizes[] = {{1, 9, 32}, {9, 1, 24}, {5, 3, 32}, {2, 17, 24}, {13, 4, 32}};
    for (const Size& size : sizes) {
        // The seed changes with the width, so each size gets a different picture.
        DibPtr image = RandomImage(size.width, size.height, size.depth, 60u + static_cast<uint32_t>(size.width));
        const Pixels source = ReadAll(image.get());
        const int32_t whole[4] = {0, 0, size.width, size.height};
        for (const char* name : {"MinimumFilter", "MaximumFilter"}) {
            for (int32_t radius : {1, 3, 8}) {
                SCOPED_TRACE(testing::Message() << name << " radius " << radius << " on " << size.width << "x"
                                                << size.height);
                const bool maximum = name[1] == 'a';
                DibPtr result = RunStage(*engine, name, {radius, 100}, image.get(), whole);
                ExpectPixels(source, ReadAll(result.get()), whole, [&](int32_t x, int32_t y, const DibPixel& p) {
                    int32_t e[3] = {maximum ? 0 : 255, maximum ? 0 : 255, maximum ? 0 : 255};
                    for (int32_t dy = -radius; dy <= radius; ++dy) {
                        for (int32_t dx = -radius; dx <= radius; ++dx) {
                            if (std::abs(dx) + std::abs(dy) > radius + 1 || !InRect(whole, x + dx, y + dy)) continue;
                            const DibPixel& q = source(x + dx, y + dy);
                            const int32_t v[3] = {q.blue, q.green, q.red};
                            for (int32_t i = 0; i < 3; ++i) e[i] = maximum ? std::max(e[i], v[i]) : std::min(e[i], v[i]);
                        }
                    }
                    // Amount 100 gives f = 256, so Mix returns the extreme unchanged.
                    return DibPixel{Mix(e[0], p.blue, 256), Mix(e[1], p.green, 256), Mix(e[2], p.red, 256), 0, 0, 0};
                });
            }
        }
    }
}
