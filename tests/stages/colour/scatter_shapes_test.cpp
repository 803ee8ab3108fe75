#include <functional>
#include <string>

#include "tests/support/stage_fixture.h"

namespace {

class ScatterShapesTest : public StageTest {};

constexpr int32_t kNoAngle = 99999999;
constexpr int32_t kNearlyAll = 0xFF0080;

DibPtr Flat(int32_t width, int32_t height, int32_t level) {
    return MakeImageFrom(width, height, 24, [level](int32_t, int32_t) {
        return DibPixel{static_cast<uint8_t>(level), static_cast<uint8_t>(level), static_cast<uint8_t>(level), 255,
                        0, 1};
    });
}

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
            if (b.blue == 0 && b.green == 0 && b.red == 0) ++c.black;
            if (SameColour(a, b)) continue;
            ++c.changed;
            if (b.blue == 255 && b.green == 255 && b.red == 255) ++c.white;
            if (!(b.blue == 1 && b.green == 0 && b.red == 0)) c.onlyBlueOne = false;
        }
    }
    return c;
}

}  // namespace

TEST_F(ScatterShapesTest, FlagsAndStylesFromATable) {
    struct Case {
        const char* name;
        int32_t flags;
        int32_t colour;
        int32_t ground;    // grey level of the image
        bool aux;
        std::function<void(const Census&)> check;
    };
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
        DibPtr image = Flat(40, 40, c.ground);
        StageRunSettings settings = SeededRun(5);
        settings.wantAux1 = c.aux;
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
    EXPECT_GT(c.changed, 10);
    EXPECT_TRUE(c.onlyBlueOne);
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
    EXPECT_GT(Count(image.get(), huge.get(), 300, 260).changed, 1000);
    DibPtr small = Flat(6, 5, 0);
    DibPtr zero = RunStage(small.get(), "ScatterShapes", {0x200000, kNearlyAll, 4, 0, -1, 0, 0, kNoAngle});
    DibPtr one = RunStage(small.get(), "ScatterShapes", {0x200000, kNearlyAll, 4, 1, -1, 0, 0, kNoAngle});
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_GT(Count(small.get(), zero.get(), 6, 5).changed, 0);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x) EXPECT_TRUE(SameColour(PixelAt(zero.get(), x, y), PixelAt(one.get(), x, y)));
    }
}
