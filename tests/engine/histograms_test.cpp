/*
 * Checks three per-line steps of the colour chain through the harness's input and output pixel
 * lines. AccumulateHistogram counts the output line into per-channel and luminance bins;
 * ApplyLumaMap maps each input channel through the six-column lumaMap table; HistogramOverlay
 * draws bars and guides over the last sixth of a preview line. HistogramOverlayTest sets up a grey
 * line whose lineIndex picks the histogram bin the overlay draws.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "colour_chain_harness.h"

TEST_F(ColourChainHarness, HistogramCountsOnlyPixelsWithAlpha) {
    SetLength(3);
    Put(output, {Rgb(10, 20, 30, 0), Rgb(10, 20, 30, 0), Rgb(10, 20, 30, 0)});
    engine->histogramTotal = 77;
    engine->AccumulateHistogram();
    // The 77 left from before falls to 0, and no pixel with alpha 0 is counted.
    EXPECT_EQ(engine->histogramTotal, 0u);
    EXPECT_EQ(engine->histogram[0][10], 0u);

    Put(output, {Rgb(200, 100, 50), Rgb(200, 100, 50, 1), Rgb(0, 0, 0, 0)});
    engine->firstLine = 0;
    engine->AccumulateHistogram();
    const uint32_t luma = static_cast<uint32_t>(Luminance(200, 100, 50));
    // Both the alpha-255 and the alpha-1 pixel count; the alpha-0 pixel does not.
    EXPECT_EQ(engine->histogramTotal, 2u);
    EXPECT_EQ(engine->histogram[0][200], 2u);
    EXPECT_EQ(engine->histogram[1][100], 2u);
    EXPECT_EQ(engine->histogram[2][50], 2u);
    EXPECT_EQ(engine->histogram[3][luma], 2u);
    // histogramSum adds up the bin values: 2 × 200 = 400 for red, and twice the luminance in
    // column 3.
    EXPECT_EQ(engine->histogramSum[0], 400u);
    EXPECT_EQ(engine->histogramSum[3], 2 * luma);
}

TEST_F(ColourChainHarness, LumaMapShiftsThenMapsEachChannel) {
    SetLength(2);
    for (int32_t k = 0; k < 256; ++k) {
        for (int32_t b = 0; b < 6; ++b) engine->lumaMap[k][b] = static_cast<uint8_t>(k);
    }
    Put(input, {Rgb(200, 100, 50, 9), Rgb(250, 1, 0, 0)});
    engine->ApplyLumaMap();
    EXPECT_RGB(output[0], 200, 100, 50);
    EXPECT_EQ(output[0].alpha, 9);
    EXPECT_RGB(output[1], 250, 1, 0);

    for (int32_t k = 0; k < 256; ++k) engine->lumaMap[k][4] = static_cast<uint8_t>(std::min(k + 20, 255));
    engine->ApplyLumaMap();
    // Column 4 shifts every channel before its own column maps it: 200 becomes 220, 250 is held at
    // 255 by the table, 0 becomes 20.
    EXPECT_RGB(output[0], 220, 120, 70);
    EXPECT_RGB(output[1], 255, 21, 20);

    // Without a luminance shift each channel still takes its own byte.
    for (int32_t k = 0; k < 256; ++k) {
        engine->lumaMap[k][4] = static_cast<uint8_t>(k);
        engine->lumaMap[k][2] = static_cast<uint8_t>(255 - k);
        engine->lumaMap[k][1] = static_cast<uint8_t>(k / 2);
        engine->lumaMap[k][0] = static_cast<uint8_t>(k ^ 0x55);
    }
    engine->ApplyLumaMap();
    // Column 2 maps red, column 1 green and column 0 blue: 255 − 200 = 55, 100 / 2 = 50, and 50 ^
    // 0x55; the alpha 9 passes through unchanged.
    EXPECT_RGB(output[0], 55, 50, 50 ^ 0x55);
    EXPECT_EQ(output[0].alpha, 9);
    EXPECT_RGB(output[1], 5, 0, 0x55);
}

class HistogramOverlayTest : public ColourChainHarness {
protected:
    // One line of `length` grey pixels at the overlay's bin `bin` of 256.
    void Line(int32_t length, int32_t bin) {
        SetLength(length);
        for (DibPixel& p : input) p = Rgb(90, 90, 90);
        engine->lineCount = 256;
        engine->lineIndex = bin;
        engine->applyRun = 0;
    }
};

TEST_F(HistogramOverlayTest, DrawsBarsInTheLastSixthOfPreviewLines) {
    Line(60, 5);
    engine->histogramTotal = 640;        // one bar unit is 10 pixels
    engine->histogram[0][5] = 10;        // a 1/64 bin fills the whole width
    engine->histogram[1][5] = 5;         // half
    engine->HistogramOverlay(0, 100, 200);
    // With 60 pixels the last sixth is 10 pixels, counted back from output[59]; red reaches back
    // to output[50], green to output[54], and output[59] itself is white with alpha 255.
    const int32_t w = 10;
    EXPECT_RGB(output[59], 255, 255, 255);
    EXPECT_EQ(output[59].alpha, 255);
    // Under the red and green bars: black; under red alone: red.
    EXPECT_RGB(output[58], 0, 0, 0);
    EXPECT_RGB(output[59 - 5], 0, 0, 0);
    EXPECT_RGB(output[59 - 6], 255, 0, 0);
    EXPECT_RGB(output[60 - w], 255, 0, 0);
    EXPECT_RGB(output[60 - w - 1], 90, 90, 90);

    // Green alone.
    engine->HistogramOverlay(2, 100, 200);
    EXPECT_RGB(output[58], 0, 255, 0);
    EXPECT_RGB(output[59 - 6], 255, 255, 255);
}

TEST_F(HistogramOverlayTest, GuidesGreyTheWholeBarWidth) {
    Line(60, 101);
    engine->histogramTotal = 640;
    engine->HistogramOverlay(0, 100, 200);
    // Bin 101 lies next to the guide at 100, so all ten bar pixels turn grey 127, while
    // output[49], just before the bar, keeps its 90.
    for (int32_t k = 0; k < 10; ++k) EXPECT_RGB(output[59 - k], 127, 127, 127);
    EXPECT_RGB(output[49], 90, 90, 90);
}

TEST_F(HistogramOverlayTest, CopiesOnlyWhenNothingIsToBeDrawn) {
    struct Case { const char* name; int32_t length; uint32_t total; int32_t applyRun; } const cases[] = {
        {"fewer than 64 pixels", 60, 63, 0},
        {"real run", 60, 6400, 1},
        {"line shorter than 6", 5, 6400, 0},
    };
    // Each case must leave the line an exact copy: fewer than 64 pixels counted, a real run with
    // applyRun 1, or a line of 5 whose sixth rounds down to no pixels.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line(c.length, 5);
        engine->histogramTotal = c.total;
        engine->histogram[0][5] = c.total;
        engine->applyRun = c.applyRun;
        engine->HistogramOverlay(0, 5, 5);
        for (const DibPixel& p : output) EXPECT_RGB(p, 90, 90, 90);
    }
}
