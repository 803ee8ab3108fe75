/*
 * Checks the level correction filter on a 48 × 36 gradient, once as a preview and once as a real
 * run. QueueLevelCorrection queues the stages the way the catalogue entry does. A preview gets a
 * histogram collection stage first, then the tone stage with packed input and output ranges, then
 * LevelCorrection, three stages in all; a real run gets the tone stage alone. Levels gives the
 * expected value of each channel.
 */
#include <gtest/gtest.h>

#include "colour_chain_harness.h"

using namespace AdjustWord;

namespace {

// The histogram level correction filter, queued as its catalogue entry
// does: S1..S4 are the input and output bounds, K1 the channel choice.
void QueueLevelCorrection(CFilterEngine& e, int32_t s1, int32_t s2, int32_t s3, int32_t s4, int32_t k1) {
    columnLines(e) = 1;
    if (finalRun(e) == 0) {
        e.pendingAdjust[histogramCollect] = 1;
        e.ApplyColourAdjust(0);
    }
    const int32_t blocks[] = {toneAll, toneRed, toneGreen, toneBlue, toneLuma};
    const int32_t block = blocks[k1];
    // Each range packs its low bound into the low 16 bits and its high bound above them: 20 and
    // 200 give (200 << 16) | 20.
    e.pendingAdjust[block + inputRange] = ((s2 & 0xFFFF) << 16) | (s1 & 0xFFFF);
    e.pendingAdjust[block + outputRange] = ((s4 & 0xFFFF) << 16) | (s3 & 0xFFFF);
    e.ApplyColourAdjust(1);
    if (finalRun(e) == 0) e.LevelCorrection(k1, s1, s2);
}

int32_t Levels(int32_t d) {
    // Values below 20 go to 0 and values above 200 to 255, and the rest stretch over 0..255 before
    // being squeezed into 10..240: 110 gives 127, then 10 + 29210 / 255 = 124.
    d = d < 20 ? 0 : (std::min(d, 200) - 20) * 255 / 180;
    return 10 + 230 * d / 255;
}

}  // namespace

TEST_F(EngineTest, LevelCorrectionPreviewDrawsTheHistogramTheRealRunOnlyTheLevels) {
    constexpr int32_t kWidth = 48;
    constexpr int32_t kHeight = 36;
    DibPtr image = MakeGradientImage(kWidth, kHeight);
    for (const int32_t real : {0, 1}) {
        SCOPED_TRACE(real);
        engine->ResetEngine();
        finalRun(*engine) = real;
        QueueLevelCorrection(*engine, 20, 200, 10, 240, 0);
        ASSERT_EQ(engine->stageCount, real ? 1 : 3);
        DibPtr result(engine->RunStages(image.get(), nullptr));
        ASSERT_NE(result, nullptr);
        if (!real) {
            // The preview counted every pixel of the block once: 48 × 36 = 1728.
            EXPECT_EQ(engine->histogramTotal, static_cast<uint32_t>(kWidth * kHeight));
        }

        // The overlay runs along columns: the last sixth of each is the bottom rows.
        const int32_t barRows = real ? 0 : kHeight / 6;
        for (int32_t y = 0; y < kHeight - barRows; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                const DibPixel s = PixelAt(image.get(), x, y);
                const DibPixel p = PixelAt(result.get(), x, y);
                ASSERT_EQ(p.red, Levels(s.red)) << x << "," << y;
                ASSERT_EQ(p.green, Levels(s.green)) << x << "," << y;
                ASSERT_EQ(p.blue, Levels(s.blue)) << x << "," << y;
            }
        }
        if (real) continue;
        for (int32_t x = 0; x < kWidth; ++x) {
            const DibPixel bottom = PixelAt(result.get(), x, kHeight - 1);
            // Column 4 is bin 21, next to the first guide at 20.
            const int32_t expected = x == 4 ? 127 : 255;
            EXPECT_RGB(bottom, expected, expected, expected);
            for (int32_t y = kHeight - barRows; y < kHeight; ++y) {
                const DibPixel p = PixelAt(result.get(), x, y);
                // Bar rows hold only black, guide grey or white.
                for (const int32_t c : {p.red, p.green, p.blue}) {
                    EXPECT_TRUE(c == 0 || c == 127 || c == 255);
                }
            }
        }
    }
}
