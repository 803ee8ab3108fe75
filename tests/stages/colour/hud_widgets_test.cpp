#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "stages/colour/hud_widgets.h"
#include "tests/support/stage_fixture.h"

namespace {

class HudWidgets : public StageTest {
protected:
    DibPtr Hud(int32_t side, int32_t size, int32_t count, int32_t position1 = 0, int32_t seed = 21) {
        DibPtr image = UniformGreyImage(side, side, 0);
        return RunStage(image.get(), "HudWidgetGrid", {size, count, position1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                        SeededRun(seed));
    }
};

bool Lit(PackedDib* image, int32_t x, int32_t y) { return PixelAt(image, x, y).red != 0; }

int32_t LitCount(PackedDib* image, int32_t side) {
    int32_t n = 0;
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) n += Lit(image, x, y) ? 1 : 0;
    }
    return n;
}

// A black 64 x 32 image to draw the parts into.
struct Canvas {
    DibPtr image{DibCreate(64, 32, 24, 0)};
    DibInfo info{};
    DibPixel white{255, 255, 255, 255, 0, 1};
    Canvas() {
        DibGetInfo(image.get(), &info);
        info.recordStep = 0;
    }
};

TEST_F(HudWidgets, CountsAndSizes) {
    EXPECT_EQ(LitCount(Hud(200, 100, 0).get(), 200), 0);
    const int32_t one = LitCount(Hud(200, 100, 1).get(), 200);
    EXPECT_GT(one, 0);
    EXPECT_GT(LitCount(Hud(200, 100, 10).get(), 200), one);
    // A size of 0 still draws, with a half size of 1 (type 0 then draws
    // squares of half side 0, type 2 a ring and a cross).
    DibPtr none = Hud(200, 0, 3);
    DibPtr tiny = Hud(200, 10, 3);  // 10 percent of a 20-pixel cell, halved: 1
    EXPECT_GT(LitCount(none.get(), 200), 0);
    for (int32_t y = 0; y < 200; ++y) {
        for (int32_t x = 0; x < 200; ++x) ASSERT_EQ(Lit(none.get(), x, y), Lit(tiny.get(), x, y));
    }
    // More than ten widgets: the ones past the tenth use position 0.
    EXPECT_GT(LitCount(Hud(200, 30, 40).get(), 200), 0);
}

TEST_F(HudWidgets, PositionTenMovesTheWidgetOneColumn) {
    const int32_t side = 400;
    DibPtr base = Hud(side, 50, 1, 0);
    DibPtr moved = Hud(side, 50, 1, 10);
    ASSERT_NE(base, nullptr);
    // One column is 40 pixels; from the last column the cell wraps to the first.
    bool matched = false;
    for (const int32_t dx : {40, -360}) {
        bool same = true;
        int32_t compared = 0;
        for (int32_t y = 0; y < side && same; ++y) {
            for (int32_t x = std::max(0, -dx); x < side && x + dx < side && same; ++x) {
                same = Lit(base.get(), x, y) == Lit(moved.get(), x + dx, y);
                compared += Lit(base.get(), x, y) ? 1 : 0;
            }
        }
        matched = matched || (same && compared > 0);
    }
    EXPECT_TRUE(matched);
}

TEST_F(HudWidgets, EveryLineBringsTheSourceLineIntoTheOperandLine) {
    DibPtr image = MakeStageImage(9, 5);
    std::vector<DibPixel> operand(9);
    engine->running = 1;
    engine->firstLine = 0;
    ASSERT_TRUE(DibGetInfo(image.get(), &engine->sourceImage));
    engine->lineImageX = 0;
    engine->lineImageY = 3;
    engine->lineWidth = 9;
    engine->lineHeight = 1;
    engine->lineLength = 9;
    engine->operandLine = operand.data();
    engine->HudWidgetGrid(100, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    engine->running = 0;
    for (int32_t x = 0; x < 9; ++x) EXPECT_TRUE(SameColour(operand[static_cast<size_t>(x)], StagePatternPixel(x, 3)));
}

TEST_F(HudWidgets, ThickRingAndBarStack) {
    Canvas c;
    HudThickRing(&c.info, 20, 16, 8, -1, &c.white);
    EXPECT_EQ(LitCount(c.image.get(), 32), 0);
    HudThickRing(&c.info, 20, 16, 8, 1, &c.white);
    for (int32_t radius : {7, 8, 9}) EXPECT_TRUE(Lit(c.image.get(), 20 + radius, 16)) << radius;
    EXPECT_FALSE(Lit(c.image.get(), 30, 16));
    EXPECT_FALSE(Lit(c.image.get(), 26, 16));

    Canvas stack;
    // Box of height 30 given bottom-right first: at most (26 >> 2) bars,
    // every fourth row from top + 4.
    HudBarStack(&stack.info, 30, 31, 0, 1, false, &stack.white, 12345);
    int32_t bars = 0;
    for (int32_t y = 0; y < 32; ++y) {
        if (Lit(stack.image.get(), 15, y)) {
            EXPECT_EQ((y - 1) % 4, 0) << y;
            ++bars;
        }
    }
    EXPECT_GE(bars, 2);
    EXPECT_LE(bars, 5);
}

TEST_F(HudWidgets, WaveformAndRandomBarsStayInTheirBoxes) {
    Canvas wave;
    HudWaveform(&wave.info, 2, 4, 50, 28, true, &wave.white, 777);
    Canvas bars;
    HudRandomBars(&bars.info, 2, 4, 50, 28, true, &bars.white, 777);
    for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            const bool inside = x >= 2 && x <= 50 && y >= 4 && y <= 28;
            if (!inside) {
                EXPECT_FALSE(Lit(wave.image.get(), x, y)) << x << "," << y;
                EXPECT_FALSE(Lit(bars.image.get(), x, y)) << x << "," << y;
            }
        }
    }
    // The baseline runs from left + 3 to right - 3 on the middle row.
    for (int32_t x = 5; x <= 47; ++x) EXPECT_TRUE(Lit(wave.image.get(), x, 16)) << x;
    // The frame of the square part of the bars: (3, 5) to (25, 27).
    EXPECT_TRUE(Lit(bars.image.get(), 3, 10));
    EXPECT_TRUE(Lit(bars.image.get(), 25, 10));
    EXPECT_FALSE(Lit(bars.image.get(), 26, 10));
}

}  // namespace
