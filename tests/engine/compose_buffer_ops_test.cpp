/*
 * Checks the ComposeLine ops that move or gather whole lines rather than single pixels: shifting,
 * mirroring, colour fringes, writes to the mask plane and the saved line, and the pass sums kept
 * in a run block across stages. Ramp gives each pixel a red value equal to its index, so Reds
 * shows where every pixel ended up. The last two tests queue real stages and run them over an
 * image. They check the mean of two passes and that a nearest-colour op with radius 0 returns the
 * input.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "compose_line_harness.h"
#include "engine_test_images.h"

namespace {

std::vector<DibPixel> Ramp(int32_t n) {
    std::vector<DibPixel> line;
    // Green and blue are offset by 100 and 200, so a channel that moves on its own can be told
    // apart from the others.
    for (int32_t i = 0; i < n; ++i) line.push_back(Rgb(i, 100 + i, 200 + i, 255));
    return line;
}

std::vector<int32_t> Reds(const std::vector<DibPixel>& line) {
    std::vector<int32_t> reds;
    for (const DibPixel& p : line) reds.push_back(p.red);
    return reds;
}

}  // namespace

TEST_F(ComposeHarness, ShiftRepeatsTheEndPixels) {
    // A positive value moves the line right and repeats the first pixel; a negative one moves it
    // left and repeats the last. Values far beyond the length, INT_MIN included, fill the whole
    // line with one end pixel.
    struct Case {
        int32_t value;
        std::vector<int32_t> reds;
    } const cases[] = {
        {3, {0, 0, 0, 0, 1, 2, 3, 4, 5, 6}},
        {-3, {3, 4, 5, 6, 7, 8, 9, 9, 9, 9}},
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {2000000000, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {-2147483647 - 1, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
    };
    SetLength(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Put(output, Ramp(10));
        engine->ComposeLine(kComposeShift, c.value, 0);
        EXPECT_EQ(Reds(output), c.reds);
    }
}

TEST_F(ComposeHarness, MirrorTwiceGivesTheLineBack) {
    SetLength(7);
    Put(output, Ramp(7));
    // Taking A from the output line mirrors the output onto itself.
    const int32_t flags = static_cast<int32_t>(kComposeFromOutput) | kComposeMirror;
    engine->ComposeLine(flags, 0, 0);
    EXPECT_EQ(Reds(output), (std::vector<int32_t>{6, 5, 4, 3, 2, 1, 0}));
    engine->ComposeLine(flags, 0, 0);
    EXPECT_EQ(Reds(output), Reds(Ramp(7)));
    // Mirrored into B itself: the line is reversed in place.
    Put(input, Ramp(7));
    engine->ComposeLine(static_cast<int32_t>(kComposeSwap) | kComposeMirror, 0, 0);
    EXPECT_EQ(Reds(output), (std::vector<int32_t>{6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(ComposeHarness, FringeMovesRedAndBlueApartAndStaysOnTheLine) {
    SetLength(5);
    for (const int32_t shift : {2, -2, 1000, -1000}) {
        SCOPED_TRACE(shift);
        Put(output, Ramp(5));
        engine->ComposeLine(static_cast<int32_t>(kComposeToSaved) | kComposeFringe, 100, shift);
        for (int32_t i = 0; i < 5; ++i) {
            // Red comes from shift places ahead and blue from shift places behind, each clamped to
            // 0..4. So a shift of 1000 gives red 4 and blue 200 + 0 on every pixel, while green
            // stays in place.
            const int32_t red = std::clamp(i + shift, 0, 4);
            const int32_t blue = std::clamp(i - shift, 0, 4);
            EXPECT_EQ(saved[i].red, red) << i;
            EXPECT_EQ(saved[i].green, 100 + i) << i;
            EXPECT_EQ(saved[i].blue, 200 + blue) << i;
        }
    }
}

TEST_F(ComposeHarness, LinesGoToTheMaskPlaneAndTheSavedLine) {
    SetLength(3);
    Put(output, {Rgb(255, 0, 0), Rgb(0, 0, 255), Rgb(10, 20, 30)});
    engine->ComposeLine(kComposeToMaskPlane, 0, 0);
    // Luminance gives 76 for full red, 29 for full blue and 18 for (10, 20, 30).
    EXPECT_EQ(mask, (std::vector<uint8_t>{76, 29, 18}));
    engine->ComposeLine(kComposeToMaskPlane, 0, 1);
    // With arg 1 the mask plane takes the largest channel instead, so (10, 20, 30) gives 30.
    EXPECT_EQ(mask, (std::vector<uint8_t>{255, 255, 30}));
    engine->ComposeLine(kComposeSaveLine, 0, 0);
    EXPECT_EQ(std::memcmp(saved.data(), output.data(), 3 * sizeof(DibPixel)), 0);
}

TEST_F(ComposeHarness, PassSumsIgnoreARunBlockOfAnotherStage) {
    SetLength(4);
    // A two-byte block cannot hold the cells four pixels need, so the pass ops must leave the
    // output untouched rather than use it.
    engine->runBlock = std::malloc(2);  // another stage's block, too small for four cells
    Put(output, Ramp(4));
    const std::vector<DibPixel> before = output;
    engine->firstLine = 0;
    engine->ComposeLine(kComposeAveragePasses, 1, 0);
    engine->ComposeLine(kComposeAveragePasses, 2, 0);
    engine->ComposeLine(kComposeDifferencePasses, 100, 1);
    engine->ComposeLine(kComposeDifferencePasses, 100, 2);
    EXPECT_EQ(std::memcmp(output.data(), before.data(), 4 * sizeof(DibPixel)), 0);
}

TEST_F(ComposeHarness, DifferenceAveragingDividesByOneWhenTheCountIsZero) {
    SetLength(2);
    // The harness starts at a first line, so this call allocates the zeroed cells.
    engine->ComposeLine(kComposeAveragePasses, 0, 0);  // first line: zeroed cells of our own
    ASSERT_NE(engine->runBlock, nullptr);
    // Each pixel has four 16-bit cells: the red, green and blue sums, then the count.
    uint16_t* cells = static_cast<uint16_t*>(engine->runBlock);
    cells[0] = 50;  // red sum of pixel 0, count 0
    Put(input, {Rgb(1, 2, 3), Rgb(4, 5, 6)});
    engine->firstLine = 0;
    engine->ComposeLine(kComposeDifferencePasses, 100, 2);
    // With a zero count, the red sum of 50 is divided by 1.
    EXPECT_RGB(output[0], 50, 0, 0);
    EXPECT_EQ(cells[3], 1) << "the count of 0 is stored as 1";
}

TEST_F(EngineTest, AveragePassesOverStagesGiveTheMean) {
    DibPtr image(DibCreate(3, 2, 24, 0));
    DibDrawRect(image.get(), nullptr, 0x0A0A0A, 1);
    engine->LoadLine();
    engine->ComposeLine(kComposeAveragePasses, 0, 0);
    engine->ComposeLine(kComposeAveragePasses, 1, 0);       // adds 10
    engine->LoadLine();
    engine->ComposeLine(kComposeAdd, 10, 0);
    engine->ComposeLine(kComposeAveragePasses, 1, 0);       // adds 20
    engine->LoadLine();
    // The stages add 10 and then 20 to the sums, and this one writes their mean: (10 + 20) / 2 =
    // 15.
    engine->ComposeLine(kComposeAveragePasses, 2, 0);
    ASSERT_EQ(engine->stageCount, 3);
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) EXPECT_RGB(PixelAt(result.get(), x, y), 15, 15, 15);
    }
    EXPECT_EQ(engine->runBlock, nullptr) << "freed with the run";
}

TEST_F(EngineTest, NearestColourWithRadiusZeroCopiesTheInputLine) {
    DibPtr image = MakeGradientImage(5, 4);
    // The tent blur changes the line first, so an unchanged result shows that the nearest-colour
    // op copied the input line.
    engine->AddStage3(&CFilterEngine::TentBlur, 1, 1, 1, 2, 0, 0);
    engine->ComposeLine(kComposeNearestColour, 0, 0);
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            const DibPixel p = PixelAt(result.get(), x, y);
            const DibPixel q = PixelAt(image.get(), x, y);
            EXPECT_RGB(p, q.red, q.green, q.blue);
        }
    }
}
