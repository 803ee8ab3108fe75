/*
 * Tests the "ScatterShapes" stage by running it on flat or patterned 24-bit images and comparing
 * the output with the input pixel by pixel. Flat builds a uniform grey image, and Count walks both
 * images in step to fill a Census that each test checks. The first test runs a table of flag,
 * colour and ground cases, each with its own check and one shared argument list. Other tests cover
 * zero sizes, bright-only selection, oversized tiles and radii, and tile sides below one. The last
 * test requires runs on 2, 3 or 8 threads to match a one-thread run byte for byte, in both tile
 * orders and with or without a selection rectangle.
 */
#include <functional>
#include <string>

#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"
#include "tests/support/thread_identity.h"

namespace {

// Adds nothing to StageTest and only gives these tests their own suite name.
class ScatterShapesTest : public StageTest {};

constexpr int32_t kNoAngle = 99999999;
constexpr int32_t kNearlyAll = 0xFF0080;

// Blue, green and red all take level cast to uint8_t, so a level above 255 would wrap. The other
// three DibPixel fields are the same fixed values for every pixel.
DibPtr Flat(int32_t width, int32_t height, int32_t level) {
    return MakeImageFrom(width, height, 24, [level](int32_t, int32_t) {
        return DibPixel{static_cast<uint8_t>(level), static_cast<uint8_t>(level), static_cast<uint8_t>(level), 255,
                        0, 1};
    });
}

// A tally of one before/after comparison. Only changed pixels count towards white and onlyBlueOne,
// but black counts every pure-black output pixel, changed or not.
struct Census {
    int32_t changed = 0;
    int32_t white = 0;
    int32_t black = 0;
    bool onlyBlueOne = true;   // every changed pixel is (blue 1, green 0, red 0)
};

Census Count(PackedDib* before, PackedDib* after, int32_t width, int32_t height) {
    Census c;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const DibPixel a = PixelAt(before, x, y);
            const DibPixel b = PixelAt(after, x, y);
            // Black is counted before the SameColour skip, so on a black ground every untouched
            // pixel adds to it.
            if (b.blue == 0 && b.green == 0 && b.red == 0) ++c.black;
            if (SameColour(a, b)) continue;
            ++c.changed;
            if (b.blue == 255 && b.green == 255 && b.red == 255) ++c.white;
            // The flag starts true and only a changed pixel of another colour clears it. With no
            // changed pixels it stays true, so the tests pair it with a lower bound on changed.
            if (!(b.blue == 1 && b.green == 0 && b.red == 0)) c.onlyBlueOne = false;
        }
    }
    return c;
}

}  // namespace

// Each case runs with seed 5 on a fresh 40 by 40 flat image whose grey level is the case's ground.
// The case's check lambda then judges the census.
TEST_F(ScatterShapesTest, FlagsAndStylesFromATable) {
    struct Case {
        const char* name;
        int32_t flags;
        int32_t colour;
        int32_t ground;    // grey level of the image
        bool aux;
        std::function<void(const Census&)> check;
    };
    // Ground 40 leaves no black pixel, so the default run changes nothing there. With flag 0x20000
    // the same ground must still show more than 20 changes.
    const Case cases[] = {
        {"default Bokeh on black", 0, -1, 0, false, [](const Census& c) { EXPECT_GT(c.changed, 20); }},
        {"occupied pixels take no particle", 0, -1, 40, false, [](const Census& c) { EXPECT_EQ(c.changed, 0); }},
        {"inverted white is black, kept as blue 1", 0x4000, -1, 0, false,
         [](const Census& c) {
             EXPECT_GT(c.changed, 20);
             EXPECT_TRUE(c.onlyBlueOne);
         }},
        {"constant lighten reaches full white", 0x40000, -1, 0, false, [](const Census& c) { EXPECT_GT(c.white, 5); }},
        {"clearing the destination first", 0x20000, -1, 40, false, [](const Census& c) { EXPECT_GT(c.changed, 20); }},
        {"drawing into auxiliary image 1 leaves the image", 0x20000000, -1, 0, true,
         [](const Census& c) { EXPECT_EQ(c.changed, 0); }},
        {"screen style", 0x2000, 0x0000FF, 0, false, [](const Census& c) { EXPECT_GT(c.changed, 20); }},
        {"ring style", 0x10000, -1, 0, false, [](const Census& c) { EXPECT_GT(c.changed, 5); }},
        {"lighten style, squeezed", 0x800000 | 0x400, -1, 0, false, [](const Census& c) { EXPECT_GT(c.changed, 5); }},
        {"radial fade", 0x0800 | 0x08000000, -1, 0, false, [](const Census& c) { EXPECT_GT(c.changed, 5); }},
        {"flat squares", 12, (200 << 16) | (80 << 8) | 60, 0, false, [](const Census& c) { EXPECT_GT(c.changed, 20); }},
        {"bubbles", 14, (0 << 16) | (100 << 8) | 50, 0, false, [](const Census& c) { EXPECT_GT(c.changed, 20); }},
        {"linked particles", 0x400000, 0x0000FF, 0, false, [](const Census& c) { EXPECT_GT(c.white, 3); }},
    };
    DibPtr black = Flat(40, 40, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh ground per case keeps each census measured against that case's own input.
        DibPtr image = Flat(40, 40, c.ground);
        StageRunSettings settings = SeededRun(5);
        // Only the auxiliary-image case sets wantAux1, and its check expects the returned image to
        // be unchanged.
        settings.wantAux1 = c.aux;
        // Only the first and fifth arguments vary with the case. The other six are the same
        // throughout, with kNearlyAll second and kNoAngle last.
        DibPtr out = RunStage(image.get(), "ScatterShapes", {c.flags, kNearlyAll, 6, 10, c.colour, 100, 0, kNoAngle},
                              settings);
        ASSERT_NE(out, nullptr);
        const Census census = Count(image.get(), out.get(), 40, 40);
        c.check(census);
    }
}

TEST_F(ScatterShapesTest, DrawnPixelsAreNeverPureBlackAndSizeZeroDrawsNothing) {
    DibPtr image = Flat(30, 30, 0);
    // Black particles (palette lightness 0) leave blue 1 where they land.
    DibPtr dark = RunStage(image.get(), "ScatterShapes", {0, kNearlyAll, 5, 10, 0, 0, 0, kNoAngle}, SeededRun(9));
    ASSERT_NE(dark, nullptr);
    const Census c = Count(image.get(), dark.get(), 30, 30);
    // Both checks are needed, because onlyBlueOne alone would also hold if nothing were drawn.
    EXPECT_GT(c.changed, 10);
    EXPECT_TRUE(c.onlyBlueOne);
    // The seed matches the dark run, but the third argument is 0, which the test name ties to
    // size. No pixel may change.
    DibPtr none = RunStage(image.get(), "ScatterShapes", {0, kNearlyAll, 0, 10, -1, 0, 0, kNoAngle}, SeededRun(9));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(Count(image.get(), none.get(), 30, 30).changed, 0);
    // Only bright pixels qualify under 0x8000FF: a black image takes nothing.
    DibPtr bright = RunStage(image.get(), "ScatterShapes", {0, 0x8000FF, 5, 10, -1, 0, 0, kNoAngle}, SeededRun(9));
    ASSERT_NE(bright, nullptr);
    EXPECT_EQ(Count(image.get(), bright.get(), 30, 30).changed, 0);
}

TEST_F(ScatterShapesTest, HugeTilesAndRadiiAndTileSidesBelowOneStayInBounds) {
    DibPtr image = Flat(300, 260, 0);
    // One tile of 78,000 pixels and a radius far beyond the image.
    DibPtr huge = RunStage(image.get(), "ScatterShapes", {0, kNearlyAll, 3000, 70000, -1, 0, 0, kNoAngle});
    ASSERT_NE(huge, nullptr);
    // The run must still draw widely, with more than 1000 changed pixels, rather than fail or clip
    // everything.
    EXPECT_GT(Count(image.get(), huge.get(), 300, 260).changed, 1000);
    DibPtr small = Flat(6, 5, 0);
    // The fourth argument, the tile side, is 0 here and 1 in the next run on the same 6 by 5
    // image. The loop below demands identical output, so a side of 0 must behave as a side of 1.
    DibPtr zero = RunStage(small.get(), "ScatterShapes", {0x200000, kNearlyAll, 4, 0, -1, 0, 0, kNoAngle});
    DibPtr one = RunStage(small.get(), "ScatterShapes", {0x200000, kNearlyAll, 4, 1, -1, 0, 0, kNoAngle});
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(one, nullptr);
    // This guards the comparison: the zero-side run must actually draw.
    EXPECT_GT(Count(small.get(), zero.get(), 6, 5).changed, 0);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x) EXPECT_TRUE(SameColour(PixelAt(zero.get(), x, y), PixelAt(one.get(), x, y)));
    }
}

// The bands of tiles run side by side, each trailing the band before it by
// twice the largest radius: every thread count gives the bytes of one
// thread, whichever way the tiles run, on a ground where particles land
// among pixels already lit, with a selection or without.
TEST_F(ScatterShapesTest, EveryThreadCountDrawsTheBytesOfOne) {
    // The fields map into the argument list as flags, kNearlyAll, size, tile, colour, 100, jitter
    // and angle, in that order.
    struct Case {
        const char* name;
        int32_t flags;
        int32_t size;
        int32_t tile;
        int32_t colour;
        int32_t jitter;
        int32_t angle;
    };
    const Case cases[] = {
        {"lighten on a cleared ground, radius three tiles", 0x820000, 12, 4, -1, 0, kNoAngle},
        {"image colour, sizes from 30 percent, constant strength", 0x4060000, (30 << 16) | 10, 3, -1, 256, kNoAngle},
        {"flat squares of a hue", 12, 8, 3, (200 << 16) | (80 << 8) | 60, 0, kNoAngle},
        {"radial bars fading outward", 0x08000800 | 3, 9, 5, -1, 0, kNoAngle},
        {"screened hearts, squeezed, turned", 0x2000 | 0x200 | 5, 7, 2, 0x0000FF, 9, 30},
        {"bubbles over spread orientations", 0x2000000 | 14, 6, 4, (0 << 16) | (100 << 8) | 50, 0, kNoAngle},
        {"linked particles (one band after another)", 0x400000, 6, 5, 0x0000FF, 0, kNoAngle},
        {"a radius beyond the image (one band after another)", 0x20000, 200, 6, -1, 0, kNoAngle},
    };
    // Black cells among noise: particles land only on the black ones.
    DibPtr noise = ThreadIdentityImage(97, 71, 24);
    ASSERT_NE(noise, nullptr);
    // The ground is split into cells 6 wide and 5 high, and a cell is black when (x / 6 + y / 5) %
    // 3 == 0. For example, pixel (0, 0) is in cell sum 0, which is black, while (6, 0) has sum 1
    // and keeps the noise.
    DibPtr ground = MakeImageFrom(97, 71, 24, [&](int32_t x, int32_t y) {
        return (x / 6 + y / 5) % 3 == 0 ? DibPixel{0, 0, 0, 255, 0, 1} : PixelAt(noise.get(), x, y);
    });
    ASSERT_NE(ground, nullptr);
    const int32_t selection[4] = {5, 3, 90, 66};
    for (const Case& c : cases) {
        for (const bool columnsFirst : {false, true}) {
            // Each case and order runs once with a null rectangle and once with the selection.
            for (const int32_t* rect : {static_cast<const int32_t*>(nullptr), selection}) {
                SCOPED_TRACE(std::string(c.name) + (columnsFirst ? ", columns first" : ", rows first") +
                             (rect ? ", in a selection" : ""));
                StageRunSettings settings = SeededRun(77);
                settings.columnsFirst = columnsFirst;
                // The lambda sets engine->threadCount before each run and shares settings and rect
                // by reference, so each thread count sees the same seed, order and rectangle.
                const auto run = [&](int32_t threads) {
                    engine->threadCount = threads;
                    return RunStage(ground.get(), "ScatterShapes",
                                    {c.flags, kNearlyAll, c.size, c.tile, c.colour, 100, c.jitter, c.angle}, settings,
                                    rect);
                };
                DibPtr single = run(1);
                ASSERT_NE(single, nullptr);
                // The one-thread result must change more than 50 pixels, so the comparisons below
                // cannot pass on two untouched copies.
                EXPECT_GT(Count(ground.get(), single.get(), 97, 71).changed, 50);
                for (const int32_t threads : {2, 3, 8}) {
                    DibPtr banded = run(threads);
                    ASSERT_NE(banded, nullptr);
                    // Each of 2, 3 and 8 threads must give exactly the one-thread block.
                    EXPECT_TRUE(SameBlock(single.get(), banded.get())) << threads << " threads differ from one";
                }
            }
        }
    }
}
