/*
 * Runs the PaintBrushStrokes stage end to end through the StageTest fixture and checks its output
 * pixel by pixel against expectations rebuilt in the test. Each test builds a 24-bit image whose
 * blue low bit marks a pixel as open, queues the stage with its seven arguments through Paint,
 * runs it, and compares the bytes. Painted bytes come out with their low bit cleared, so
 * expectations mask with & 0xFE. Paint resets the engine before each Queue, so one test can run
 * several configurations in turn. State reads the stage's scratch state from the work buffer, so
 * it reflects only the most recent Paint.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "imagelib/numeric.h"
#include "imagelib/work_buffer.h"
#include "stages/generators/brush_stroke_state.h"
#include "stages/generators/brush_tip.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

constexpr int32_t kEdgeAllOpen = 1;   // gate operator 1, threshold 0: every pixel open
// An edge argument that queues a single pass and, per the tests below, strokes every still-open
// pixel in line order instead of placing strokes at random.
constexpr int32_t kGridRun = -1;

// Integer luminance with weights 587, 299 and 114, which sum to 1000, truncated. A grey of 200 in
// every channel gives 200. The edge-gate and tip-choice expectations below are computed with it.
int32_t Luma(const DibPixel& p) { return (587 * p.green + 299 * p.red + 114 * p.blue) / 1000; }

// The stage pattern with the blue low bit forced: open everywhere or nowhere.
DibPtr PatternImage(int32_t width, int32_t height, bool open) {
    return MakeImageFrom(width, height, 24, [&](int32_t x, int32_t y) {
        DibPixel p = StagePatternPixel(x, y);
        // OR 1 sets the open bit and AND 0xFE clears it, so the two variants differ only in their
        // open state.
        p.blue = static_cast<uint8_t>(open ? p.blue | 1 : p.blue & 0xFE);
        return p;
    });
}

// Runs the brush stroke stage as the only queued stage on a given image.
class BrushStrokeTest : public StageTest {
protected:
    // Resets the engine before queuing, so nothing from an earlier Paint in the same test carries
    // over. maskHoldsLuma is set between Queue and Run so that the run sees it.
    DibPtr Paint(PackedDib* image, std::initializer_list<int32_t> args, bool maskLuma = false) {
        Reset();
        Queue("PaintBrushStrokes", args);
        engine->maskHoldsLuma = maskLuma ? 1 : 0;
        return Run(image);
    }
    // Reinterprets the work buffer at kStageScratchOffset as the stage's state. The next Paint
    // overwrites it.
    const StrokePainterState& State() const {
        return *reinterpret_cast<const StrokePainterState*>(WorkBuffer() + kStageScratchOffset);
    }
};

}  // namespace

// The edge argument holds the gate operator in its low half and the threshold in its high half, as
// 1 | (20 << 16) shows. Of these cases, only edge 0 queues a second pass.
TEST_F(BrushStrokeTest, QueuesTwoPassesOnlyWithoutAnEdgeArgument) {
    const struct {
        int32_t edge;
        int32_t count;
    } cases[] = {{0, 2}, {-1, 1}, {1 | (20 << 16), 1}};
    for (const auto& c : cases) {
        Reset();
        Queue("PaintBrushStrokes", {1, 8, 0, 1000, 1, 0, c.edge});
        // Every case asks for the first auxiliary image, whatever the pass count.
        EXPECT_EQ(engine->wantAuxImage1, 1);
        ASSERT_EQ(engine->stageCount, c.count) << c.edge;
        for (int32_t i = 0; i < c.count; ++i) {
            // Passes are numbered from 0 in queue order, and none of them uses a window or writes
            // back.
            EXPECT_EQ(engine->stages[static_cast<size_t>(i)].passIndex, i);
            EXPECT_EQ(engine->stages[static_cast<size_t>(i)].window, 0);
            EXPECT_EQ(engine->stages[static_cast<size_t>(i)].writeBack, 0);
        }
    }
}

// With every blue bit cleared and edge 0, no pixel is open, so neither pass paints and the output
// must match the input byte for byte.
TEST_F(BrushStrokeTest, ClosedCanvasWithoutEdgeStaysAsItWas) {
    DibPtr image = PatternImage(13, 9, false);
    DibPtr result = Paint(image.get(), {0x40000001, 6, 20, 10000, 1, 7, 0});
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(SameBlock(image.get(), result.get()));
}

TEST_F(BrushStrokeTest, GridRunStrokesEveryStillOpenPixelInLineOrder) {
    // Full 2 by 2 squares anchored at their top-left cell: the stroke at an
    // open pixel closes the block to its right and below, so blocks start at
    // even columns and rows and each holds the mean of its inside pixels.
    const int32_t w = 7;
    const int32_t h = 5;
    DibPtr image = PatternImage(w, h, true);
    // The fourth argument, density, is 0 here, yet strokes are painted, so the grid run does not
    // gate its strokes by density.
    DibPtr result = Paint(image.get(), {125, 2, 0, 0, 1, 3, kGridRun});
    ASSERT_NE(result, nullptr);
    // Walks 2 by 2 blocks from even coordinates. Blocks in column 6 and row 4 are clipped, and n
    // counts only the inside pixels: the block at (6, 0) has n = 2 and the one at (6, 4) has n =
    // 1.
    for (int32_t by = 0; by < h; by += 2) {
        for (int32_t bx = 0; bx < w; bx += 2) {
            int32_t sum[3] = {0, 0, 0};
            int32_t n = 0;
            for (int32_t y = by; y < std::min(by + 2, h); ++y) {
                for (int32_t x = bx; x < std::min(bx + 2, w); ++x) {
                    const DibPixel p = PixelAt(image.get(), x, y);
                    sum[0] += p.blue;
                    sum[1] += p.green;
                    sum[2] += p.red;
                    ++n;
                }
            }
            for (int32_t y = by; y < std::min(by + 2, h); ++y) {
                for (int32_t x = bx; x < std::min(bx + 2, w); ++x) {
                    const DibPixel p = PixelAt(result.get(), x, y);
                    // This is the integer mean of the original pixels with the low bit cleared,
                    // because a painted pixel is closed.
                    EXPECT_EQ(p.blue, (sum[0] / n) & 0xFE) << x << "," << y;
                    EXPECT_EQ(p.green, (sum[1] / n) & 0xFE) << x << "," << y;
                    EXPECT_EQ(p.red, (sum[2] / n) & 0xFE) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(BrushStrokeTest, OneFullSquareStrokeWritesTheMeanOfItsInsidePixels) {
    // One open pixel at (0, 0); a 4-cell tip anchored at its cell (1, 1)
    // reaches one column and row outside the image.
    DibPtr image = MakeImageFrom(6, 5, 24, [](int32_t x, int32_t y) {
        DibPixel p = StagePatternPixel(x, y);
        p.blue = static_cast<uint8_t>((x == 0 && y == 0) ? p.blue | 1 : p.blue & 0xFE);
        return p;
    });
    // A 4-cell full square anchored at its cell (1, 1) spans x and y from -1 to 2. Only (0..2,
    // 0..2), nine pixels, lie inside the 6 by 5 image.
    DibPtr result = Paint(image.get(), {125, 4, 0, 10000, 1, 1, kGridRun});
    ASSERT_NE(result, nullptr);
    int32_t sum[3] = {0, 0, 0};
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            const DibPixel p = PixelAt(image.get(), x, y);
            sum[0] += p.blue;
            sum[1] += p.green;
            sum[2] += p.red;
        }
    }
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            if (x < 3 && y < 3) {
                // The mean divides by 9, the inside count, and not by 16, the tip's cell count:
                // cells outside the image are neither read nor written.
                EXPECT_EQ(p.blue, (sum[0] / 9) & 0xFE);
                EXPECT_EQ(p.green, (sum[1] / 9) & 0xFE);
                EXPECT_EQ(p.red, (sum[2] / 9) & 0xFE);
            } else {
                // Only one pixel was open and its stroke closed it, so nothing outside the square
                // may change.
                EXPECT_TRUE(SameColour(p, PixelAt(image.get(), x, y))) << x << "," << y;
            }
        }
    }
}

TEST_F(BrushStrokeTest, RandomPlacementDrawsPositionThenDensityPerOpenCandidate) {
    // A 3-cell vertical line (shape 1 at size 3) on an all-open canvas; each
    // candidate draws x and y, an open one draws the density value and gets
    // a stroke that closes its column within the image.
    const int32_t w = 40;
    const int32_t h = 3;
    const int32_t spacing = 2;
    const int32_t seed = 1234;
    DibPtr image = PatternImage(w, h, false);
    // The canvas starts fully closed; the all-open gate reopens every pixel, which is why the
    // replayed open map starts at 1 everywhere.
    DibPtr result = Paint(image.get(), {1 | (1 << 31), 3, 0, 10000, spacing, seed, kEdgeAllOpen});
    ASSERT_NE(result, nullptr);
    std::vector<int32_t> open(static_cast<size_t>(w * h), 1);
    // Replays the stage's draws with the same generator and seed. Each draw is scaled from 0..9999
    // to the image and rounded down to a multiple of spacing: with w = 40, a draw of 2567 gives
    // 2567 * 40 / 10000 = 10, which stays 10 on spacing 2.
    CrtRandom random(static_cast<uint32_t>(seed));
    int32_t firstX = -1;
    // The loop tries w * h candidates, so the stage must try exactly as many for the replayed map
    // to stay in step with its generator.
    for (int32_t k = 0; k < w * h; ++k) {
        const int32_t x = ((random.Next() % 10000) * w / 10000) / spacing * spacing;
        const int32_t y = ((random.Next() % 10000) * h / 10000) / spacing * spacing;
        // A closed candidate draws nothing more. An open one consumes one more value, the density
        // draw, and at density 10000 it is always stroked.
        if (!open[static_cast<size_t>(y * w + x)]) continue;
        random.Next();
        if (firstX < 0) firstX = x;
        // The 3-cell line is anchored at its middle cell, so it closes rows y - 1 to y + 1 in
        // column x, clipped to the image.
        for (int32_t dy = -1; dy <= 1; ++dy) {
            if (y + dy >= 0 && y + dy < h) open[static_cast<size_t>((y + dy) * w + x)] = 0;
        }
    }
    // A spot check at the first stroke's column, made before the full comparison of the open map.
    EXPECT_EQ(PixelAt(result.get(), firstX, 0).blue & 1, 0);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            EXPECT_EQ(PixelAt(result.get(), x, y).blue & 1, open[static_cast<size_t>(y * w + x)]) << x << "," << y;
        }
    }
}

TEST_F(BrushStrokeTest, GroundOnlyGridTurnsOpenPixelsToTheirGroundTone) {
    DibPtr image = MakeStageImage(11, 6);
    // Ground tone 3: min(v + 80, 252).
    DibPtr result = Paint(image.get(), {1 | (1 << 29) | (3 << 12), 6, 0, 10000, 1, 2, kGridRun});
    ASSERT_NE(result, nullptr);
    // For example, 100 becomes 180, and 173 becomes min(253, 252) = 252; the low bit is then
    // cleared like any painted byte.
    auto tone = [](int32_t v) { return std::min(v + 80, 252) & 0xFE; };
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 11; ++x) {
            const DibPixel before = PixelAt(image.get(), x, y);
            const DibPixel after = PixelAt(result.get(), x, y);
            // Pixels that were closed on input must come out unchanged; the stage pattern supplies
            // the mix of open and closed pixels.
            if ((before.blue & 1) == 0) {
                EXPECT_TRUE(SameColour(before, after));
                continue;
            }
            EXPECT_EQ(after.blue, tone(before.blue));
            EXPECT_EQ(after.green, tone(before.green));
            EXPECT_EQ(after.red, tone(before.red));
        }
    }
}

TEST_F(BrushStrokeTest, EdgeGateThresholdSelectsEdgesOrFlatAreas) {
    // Density 0: the gate marks the canvas and no stroke is painted.
    const int32_t w = 12;
    const int32_t h = 8;
    DibPtr image = MakeImageFrom(w, h, 24, [](int32_t x, int32_t y) {
        const uint8_t v = static_cast<uint8_t>(x < 6 ? 40 : 200 - y * 3);
        return DibPixel{v, v, v, 255, 0, 1};
    });
    // Coordinates are clamped into the image, so a border pixel repeats its edge neighbours.
    auto luma = [&](int32_t x, int32_t y) {
        return Luma(PixelAt(image.get(), std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)));
    };
    for (const int32_t threshold : {20, -20}) {
        for (const uint32_t detail : {0u, 1u << 20}) {
            DibPtr result = Paint(image.get(), {static_cast<int32_t>(1 | detail), 4, 0, 0, 1, 5, 1 | (threshold << 16)});
            ASSERT_NE(result, nullptr);
            for (int32_t y = 0; y < h; ++y) {
                for (int32_t x = 0; x < w; ++x) {
                    int32_t a = 0;
                    int32_t b = 0;
                    // Prewitt-style differences over the 3 by 3 neighbourhood: a is the left
                    // column minus the right column, b is the top row minus the bottom row, each
                    // with unit weights.
                    for (int32_t d = -1; d <= 1; ++d) {
                        a += luma(x - 1, y + d) - luma(x + 1, y + d);
                        b += luma(x + d, y - 1) - luma(x + d, y + 1);
                    }
                    const int32_t s = std::abs(a) + std::abs(b);
                    // A positive threshold marks pixels whose strength s is at least the
                    // threshold; a negative one marks those with s below its magnitude. In the
                    // flat left half, at 40, s is 0 for x up to 4, so -20 marks those pixels and
                    // 20 does not.
                    const bool edge = threshold > 0 ? s >= threshold : s < -threshold;
                    const DibPixel p = PixelAt(result.get(), x, y);
                    EXPECT_EQ(p.blue & 1, edge ? 1 : 0) << threshold << " " << x << "," << y;
                    // With flag bit 20, the red and green low bits follow the gate's mark; without
                    // it, both stay clear.
                    EXPECT_EQ(p.red & 1, edge && detail != 0 ? 1 : 0);
                    EXPECT_EQ(p.green & 1, edge && detail != 0 ? 1 : 0);
                }
            }
        }
    }
}

TEST_F(BrushStrokeTest, EmptyTipPaintsNothing) {
    // Shape 10 on a 2-cell grid covers no cell; the gate still opens the canvas.
    DibPtr image = MakeStageImage(9, 7);
    DibPtr result = Paint(image.get(), {10, 2, 0, 10000, 1, 3, kEdgeAllOpen});
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 7; ++y) {
        for (int32_t x = 0; x < 9; ++x) {
            const DibPixel before = PixelAt(image.get(), x, y);
            const DibPixel after = PixelAt(result.get(), x, y);
            // The gate sets the blue bit everywhere and clears the red and green low bits. With no
            // tip cell nothing is painted, so every pixel stays open.
            EXPECT_EQ(after.blue, before.blue | 1);
            EXPECT_EQ(after.green, before.green & 0xFE);
            EXPECT_EQ(after.red, before.red & 0xFE);
        }
    }
}

TEST_F(BrushStrokeTest, FullTwoPassRunLeavesNoOpenPixel) {
    // Spacing 0 is included: whatever the spacing, the two passes together must leave no pixel
    // open.
    for (const int32_t spacing : {1, 3, 0}) {
        DibPtr image = PatternImage(17, 11, true);
        DibPtr result = Paint(image.get(), {0x40000001, 6, 0, 1000, spacing, 9, 0});
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 11; ++y) {
            for (int32_t x = 0; x < 17; ++x) ASSERT_EQ(PixelAt(result.get(), x, y).blue & 1, 0) << spacing;
        }
    }
}

TEST_F(BrushStrokeTest, SpacingBelowOneCountsAsOne) {
    DibPtr image = PatternImage(15, 9, true);
    // The same flags and seed are used in both runs, so any difference could come only from the
    // spacing.
    DibPtr zero = Paint(image.get(), {0x00000002, 5, 0, 5000, 0, 21, kGridRun});
    DibPtr one = Paint(image.get(), {0x00000002, 5, 0, 5000, 1, 21, kGridRun});
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(SameBlock(zero.get(), one.get()));
}

TEST_F(BrushStrokeTest, ScatterAnywhereShufflesColoursAcrossTheImage) {
    const int32_t w = 40;
    const int32_t h = 20;
    // The left half is near black (1) and the right half white (255).
    auto split = [&](int32_t x, int32_t) {
        const uint8_t v = x < w / 2 ? 1 : 255;
        return DibPixel{v, v, v, 255, 0, 1};
    };
    DibPtr image = MakeImageFrom(w, h, 24, split);
    // Counts bright pixels in the left half, leaving out its last two columns, so that a 2-cell
    // block reaching across the split is not counted.
    auto crossings = [&](const DibPtr& result) {
        int32_t n = 0;
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w / 2 - 2; ++x) n += PixelAt(result.get(), x, y).blue > 100 ? 1 : 0;
        }
        return n;
    };
    DibPtr still = Paint(image.get(), {125, 2, 0, 10000, 1, 8, kGridRun});
    // The high half of the spacing argument, 1000 here, is the scatter amount; its low half stays
    // 1.
    DibPtr scattered = Paint(image.get(), {125, 2, 0, 10000, 1 | (1000 << 16), 8, kGridRun});
    ASSERT_NE(still, nullptr);
    ASSERT_NE(scattered, nullptr);
    EXPECT_EQ(crossings(still), 0);
    EXPECT_GT(crossings(scattered), 10);
}

TEST_F(BrushStrokeTest, LightnessOnlyJitterKeepsTheHue) {
    // The channels 61, 121 and 181 step by 60. After painting, both steps must hold within 1 while
    // some green value leaves 120, the input green with its low bit cleared.
    DibPtr image = MakeImageFrom(12, 8, 24, [](int32_t, int32_t) { return DibPixel{61, 121, 181, 255, 0, 1}; });
    // The jitter argument has a low half of 40 and a high half of -100.
    const int32_t jitter = 40 | (-100 * 65536);
    DibPtr result = Paint(image.get(), {125, 2, jitter, 10000, 1, 6, kGridRun});
    ASSERT_NE(result, nullptr);
    int32_t changed = 0;
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            EXPECT_NEAR(p.red - p.green, 60, 1);
            EXPECT_NEAR(p.green - p.blue, 60, 1);
            changed += p.green != 120 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 0);
}

TEST_F(BrushStrokeTest, OnlyTurningSetsBelowShape125Search) {
    DibPtr image = PatternImage(16, 12, true);
    // Reads both sets' scores left in the state. Each check must come straight after its own
    // Paint, because the next run overwrites them.
    auto anyScore = [&]() {
        for (int32_t set = 0; set < 2; ++set) {
            for (const uint32_t score : State().tipScores[set]) {
                if (score != 0) return true;
            }
        }
        return false;
    };
    ASSERT_NE(Paint(image.get(), {1 | (1 << 26), 5, 0, 10000, 1, 2, kGridRun}), nullptr);
    EXPECT_TRUE(anyScore());
    ASSERT_NE(Paint(image.get(), {125 | (1 << 26), 5, 0, 10000, 1, 2, kGridRun}), nullptr);
    EXPECT_FALSE(anyScore());
    // A size with a high half, (9 << 16) | 3, combined with flag bit 28 also leaves every score at
    // zero.
    ASSERT_NE(Paint(image.get(), {1 | (1 << 26) | (1 << 28), (9 << 16) | 3, 0, 10000, 1, 2, kGridRun}), nullptr);
    EXPECT_FALSE(anyScore());
}

TEST_F(BrushStrokeTest, TipChoiceReadsTheMaskWhenItHoldsLuma) {
    // One open pixel. Rule "bit 23": tip (L / 8 + 4) AND 15 with L from the
    // paint source, or from the (zero) mask plane when it holds luminance.
    // Rule "bit 26": the search over 4, 5, ..., 3; on a zero mask every score
    // is 0 and the first candidate, tip 4, stays.
    const int32_t w = 21;
    const int32_t cx = 10;
    DibPtr image = MakeImageFrom(w, w, 24, [&](int32_t x, int32_t y) {
        DibPixel p = StagePatternPixel(x, y);
        p.blue = static_cast<uint8_t>(x == cx && y == cx ? p.blue | 1 : p.blue & 0xFE);
        return p;
    });
    const int32_t size = 9;
    const int32_t seed = 31;
    // For example, L = 100 gives 100 / 8 + 4 = 16, and 16 & 15 = 0.
    const struct {
        int32_t flags;
        bool maskLuma;
        int32_t tip;
    } cases[] = {
        {12 | (1 << 23), false, (Luma(PixelAt(image.get(), cx, cx)) / 8 + 4) & 15},
        {12 | (1 << 23), true, 4},
        {12 | (1 << 26), true, 4},
    };
    for (const auto& c : cases) {
        DibPtr result = Paint(image.get(), {c.flags, size, 0, 10000, 1, seed, kGridRun}, c.maskLuma);
        ASSERT_NE(result, nullptr);
        // Only the search case on a zero mask checks the scores; all of them at zero means the
        // first candidate was kept.
        if (c.maskLuma && (c.flags & (1 << 26)) != 0) {
            for (const uint32_t score : State().tipScores[0]) EXPECT_EQ(score, 0u);
        }
        // Rebuilds the expected tip with BuildBrushTip from the same flags, size, tip and seed.
        // Every covered pixel must then hold the mean green of the pixels under that tip.
        auto tip = std::make_unique<BrushTip>();
        auto grid = std::make_unique<BrushTipGrid>();
        // A default engine, used only as the builder argument to BuildBrushTip.
        CFilterEngine builder;
        BuildBrushTip(builder, *grid, *tip, static_cast<uint32_t>(c.flags), size, 0, c.tip, seed, 0);
        // A single-cell tip would make the mean equal the one pixel, so the check needs more than
        // one cell.
        ASSERT_GT(tip->count, 1);
        int32_t sum = 0;
        for (int32_t i = 0; i < tip->count; ++i) {
            sum += PixelAt(image.get(), cx - tip->anchorX + tip->positions[i].x, cx - tip->anchorY + tip->positions[i].y)
                       .green;
        }
        for (int32_t i = 0; i < tip->count; ++i) {
            const int32_t x = cx - tip->anchorX + tip->positions[i].x;
            const int32_t y = cx - tip->anchorY + tip->positions[i].y;
            EXPECT_EQ(PixelAt(result.get(), x, y).green, (sum / tip->count) & 0xFE) << c.flags << " tip " << c.tip;
        }
    }
}

namespace {

// A 7 by 7 pattern with one open pixel at (3, 3) whose red low bit is
// detail; extra pixels get red low bits too. A 3-cell full square there
// covers (2..4, 2..4).
DibPtr SingleStrokeImage(bool detailStart, std::initializer_list<std::pair<int32_t, int32_t>> detailPixels = {}) {
    return MakeImageFrom(7, 7, 24, [&](int32_t x, int32_t y) {
        DibPixel p = StagePatternPixel(x, y);
        const bool start = x == 3 && y == 3;
        p.blue = static_cast<uint8_t>(start ? p.blue | 1 : p.blue & 0xFE);
        bool detail = start && detailStart;
        // Any listed coordinate gets the red low bit; a repeated coordinate only ORs it again.
        for (const auto& d : detailPixels) detail = detail || (d.first == x && d.second == y);
        p.red = static_cast<uint8_t>(detail ? p.red | 1 : p.red & 0xFE);
        return p;
    });
}

// The 3 by 3 area that the 3-cell full square covers when stroked at (3, 3).
bool UnderStroke(int32_t x, int32_t y) { return x >= 2 && x <= 4 && y >= 2 && y <= 4; }

}  // namespace

// The colour mode sits at bit 8 of the flags. Each expected colour is rebuilt from the nine pixels
// under the stroke and the start pixel at (3, 3), and is checked at (2, 4), one of the painted
// pixels.
TEST_F(BrushStrokeTest, ColourModesPickTheirColourFromThePixelsUnderTheTip) {
    DibPtr image = SingleStrokeImage(false);
    // The tip's pixels in list order (row by row), visited from the last.
    std::vector<DibPixel> under;
    for (int32_t y = 2; y <= 4; ++y) {
        for (int32_t x = 2; x <= 4; ++x) under.push_back(PixelAt(image.get(), x, y));
    }
    int32_t sum[3] = {0, 0, 0};
    for (const DibPixel& p : under) {
        sum[0] += p.blue;
        sum[1] += p.green;
        sum[2] += p.red;
    }
    const DibPixel mean{static_cast<uint8_t>(sum[0] / 9), static_cast<uint8_t>(sum[1] / 9),
                        static_cast<uint8_t>(sum[2] / 9), 0, 0, 1};
    const DibPixel at = PixelAt(image.get(), 3, 3);
    // Luminance times 1000, without the division, so comparisons keep full precision.
    auto weighted = [](const DibPixel& p) { return 587 * p.green + 299 * p.red + 114 * p.blue; };
    // Starts at the last pixel and walks indices 7 down to 0, replacing only on a strictly larger
    // value, so a tie keeps the pixel that comes later in list order.
    auto best = [&](auto value) {
        const DibPixel* chosen = &under.back();
        for (int32_t i = 7; i >= 0; --i) {
            if (value(under[static_cast<size_t>(i)]) > value(*chosen)) chosen = &under[static_cast<size_t>(i)];
        }
        return *chosen;
    };
    // Averages a pixel with the mean, rounding down: 100 and 51 give 75.
    auto half = [&](const DibPixel& p) {
        return DibPixel{static_cast<uint8_t>((mean.blue + p.blue) >> 1), static_cast<uint8_t>((mean.green + p.green) >> 1),
                        static_cast<uint8_t>((mean.red + p.red) >> 1), 0, 0, 1};
    };
    // By mode: 0 is the mean; 1 is the start pixel; 2 is halfway to it; 3 is the darker and 4 the
    // lighter of the two by luma, ties going to the mean. 5 to 7 go halfway to the brightest
    // pixel, the one closest to mid grey, and the most saturated one with ties toward lower luma.
    // 8 is the mean again.
    const DibPixel expected[9] = {
        mean,
        at,
        half(at),
        weighted(at) < weighted(mean) ? at : mean,
        weighted(mean) < weighted(at) ? at : mean,
        half(best([&](const DibPixel& p) { return weighted(p); })),
        half(best([&](const DibPixel& p) { return -std::abs(2 * (weighted(p) / 1000) - 255); })),
        half(best([&](const DibPixel& p) {
            const int32_t hi = std::max({p.red, p.green, p.blue});
            const int32_t lo = std::min({p.red, p.green, p.blue});
            return (hi - lo) * 256 - weighted(p) / 1000 + 255;
        })),
        mean,
    };
    for (int32_t mode = 0; mode <= 8; ++mode) {
        DibPtr result = Paint(image.get(), {125 | (mode << 8), 3, 0, 10000, 1, 4, kGridRun});
        ASSERT_NE(result, nullptr);
        const DibPixel p = PixelAt(result.get(), 2, 4);
        EXPECT_EQ(p.blue, expected[mode].blue & 0xFE) << "mode " << mode;
        EXPECT_EQ(p.green, expected[mode].green & 0xFE) << "mode " << mode;
        EXPECT_EQ(p.red, expected[mode].red & 0xFE) << "mode " << mode;
    }
}

TEST_F(BrushStrokeTest, BlendRulesKeepClosedAndDetailPixels) {
    // Each case states which pixels under the tip are repainted. The open start pixel always is;
    // closed ordinary pixels follow paintsClosed, and the detail-marked (2, 2) follows
    // paintsOtherDetail. setsRedBit says whether painted pixels carry the red low bit.
    struct Case {
        const char* name;
        int32_t flags;
        bool detailStart;
        bool otherDetail;          // (2, 2) carries the detail bit
        bool paintsClosed;         // closed ordinary pixels under the tip change
        bool paintsOtherDetail;
        bool setsRedBit;
    };
    const Case cases[] = {
        {"plain", 125, false, true, true, true, false},
        {"open only", 125 | (1 << 19), false, true, false, false, false},
        {"ordinary stroke on the detail layer", 125 | (1 << 20), false, true, true, false, false},
        {"detail stroke", 125 | (1 << 20), true, true, true, true, true},
    };
    for (const Case& c : cases) {
        DibPtr image = c.otherDetail ? SingleStrokeImage(c.detailStart, {{2, 2}}) : SingleStrokeImage(c.detailStart);
        DibPtr result = Paint(image.get(), {c.flags, 3, 0, 10000, 1, 4, kGridRun});
        ASSERT_NE(result, nullptr);
        for (int32_t y = 0; y < 7; ++y) {
            for (int32_t x = 0; x < 7; ++x) {
                const DibPixel before = PixelAt(image.get(), x, y);
                const DibPixel after = PixelAt(result.get(), x, y);
                const bool start = x == 3 && y == 3;
                const bool otherDetail = x == 2 && y == 2;
                // The start pixel is open and is always painted; every other pixel under the tip
                // follows the case's rules.
                bool painted = UnderStroke(x, y) && (start || (otherDetail ? c.paintsOtherDetail : c.paintsClosed));
                if (!painted) {
                    EXPECT_TRUE(SameColour(before, after)) << c.name << " " << x << "," << y;
                    continue;
                }
                // Every painted pixel comes out closed.
                EXPECT_EQ(after.blue & 1, 0) << c.name;
                EXPECT_EQ(after.red & 1, c.setsRedBit ? 1 : 0) << c.name << " " << x << "," << y;
            }
        }
    }
}

TEST_F(BrushStrokeTest, TwoLevelShapeAndSmudgeKeepTheirOwnRules) {
    // Shape 81 paints its anchor at full coverage with channels of 0 or 255
    // (grey with option bit 21).
    for (const int32_t variant : {0, 1 << 21}) {
        for (const int32_t seed : {1, 2, 3, 4}) {
            DibPtr image = SingleStrokeImage(false);
            DibPtr result = Paint(image.get(), {81 | variant, 3, 0, 10000, 1, seed, kGridRun});
            ASSERT_NE(result, nullptr);
            const DibPixel p = PixelAt(result.get(), 3, 3);
            // 254 rather than 255, because the low bit is cleared on painted bytes.
            for (const uint8_t channel : {p.blue, p.green, p.red}) EXPECT_TRUE(channel == 0 || channel == 254);
            if (variant != 0) {
                EXPECT_EQ(p.red, p.green);
                EXPECT_EQ(p.green, p.blue);
            }
        }
    }
    // The smudge keeps each pixel's red low bit and clears the others.
    DibPtr image = SingleStrokeImage(true, {{2, 3}, {4, 4}});
    DibPtr result = Paint(image.get(), {66, 3, 0, 10000, 1, 5, kGridRun});
    ASSERT_NE(result, nullptr);
    int32_t changed = 0;
    for (int32_t y = 2; y <= 4; ++y) {
        for (int32_t x = 2; x <= 4; ++x) {
            const DibPixel before = PixelAt(image.get(), x, y);
            const DibPixel after = PixelAt(result.get(), x, y);
            // Only changed pixels are checked, but at least one of them must change.
            if (SameColour(before, after)) continue;
            ++changed;
            EXPECT_EQ(after.red & 1, before.red & 1) << x << "," << y;
            EXPECT_EQ(after.blue & 1, 0);
        }
    }
    EXPECT_GT(changed, 0);
}
