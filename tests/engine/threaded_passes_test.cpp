#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_aliases.h"
#include "engine/compose_codes.h"
#include "engine/engine_threads.h"
#include "engine/pass_bands.h"
#include "engine/window_transform_settings.h"
#include "engine_test_images.h"
#include "imagelib/numeric.h"
#include "imagelib/progress.h"
#include "tests/support/failing_allocations.h"
#include "tests/support/failing_threads.h"
#include "tests/support/same_block.h"
#include "tests/support/thread_identity.h"

namespace {

// A Gaussian blur marked line-local after a window transform that sparkles:
// the sparkle draws from the random state of the line that reads each
// window line, ahead of the line it blurs.
void QueueBlurAfterSparklingWindow(CFilterEngine& e) {
    e.pendingWindowTransform[kWindowSparkleChance] = 30;
    e.pendingWindowTransform[kWindowSparkleStrength] = 80;
    e.AttachWindowTransform();
    e.GaussianBlur(300);
    e.MarkLineLocal(1);
}

int32_t gTicks = 0;
int32_t gCancelAt = -1;
int32_t CountTick() { return gTicks++ == gCancelAt ? 1 : 0; }

class ThreadedPassTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gTicks = 0;
        gCancelAt = -1;
        ProgressEnable(1);
        ProgressSetCallbacks(nullptr, CountTick, nullptr);
    }
    void TearDown() override {
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
        EngineTest::TearDown();
    }
};

}  // namespace

TEST(EngineThreads, TheProcessorCountIsPositive) { EXPECT_GE(EngineProcessorCount(), 1); }

// The bands' window copies, their own line buffers and rings, and the
// window pre-transform read ahead of the band: each as on one thread.
TEST_F(ThreadedPassTest, BandsGiveTheBytesOfOneThread) {
    struct Case {
        const char* label;
        void (*queue)(CFilterEngine&);
    } const cases[] = {
        {"LoadLine, two passes",
         [](CFilterEngine& e) {
             e.AddStage0(&CFilterEngine::LoadLine, 2, 1, 1);
             e.MarkLineLocal(2);
         }},
        {"TentBlur 3", [](CFilterEngine& e) { e.TentBlur(3, 0, 0); }},
        {"TentBlur 40", [](CFilterEngine& e) { e.TentBlur(40, 0, 0); }},
        // Stages that read every line of their window, marked here.
        {"median 3 x 3",
         [](CFilterEngine& e) {
             e.RankFilter(1, 50);
             e.MarkLineLocal(1);
         }},
        {"Gaussian blur reaching all eight lines",
         [](CFilterEngine& e) {
             e.GaussianBlur(800);
             e.MarkLineLocal(1);
         }},
        // Running column sums, started afresh on each band's first line.
        {"box soften 9 x 9", [](CFilterEngine& e) { e.BoxSoftenSharpen(4, -100, INT32_MIN, 0); }},
        // Box means that read lines beyond the window (up to 64 each way,
        // across several bands) from the copies made before the pass.
        {"box mean 19 x 19, then along columns", [](CFilterEngine& e) {
             e.WideBoxFilter(9, -100, 0, 0, 0);
             e.WideBoxFilter(9, -100, 0, 0, 0);
         }},
        {"box mean 5 wide and 129 high", [](CFilterEngine& e) { e.WideBoxFilter(0x00400002, -100, 0, 0, 0); }},
        // Its luminance made from the whole working image before the bands
        // split, with the lines the blur's bands wrote; its grain walk
        // replayed up to each band's first line.
        {"local equalisation with grain after a blur", [](CFilterEngine& e) {
             e.TentBlur(2, 0, 0);
             e.LocalEqualize(5, 64, 400, 60, -40);
         }},
        // Its field made, its strengths stretched over the range the bands
        // gathered and its smoothed tangents taken before each pass splits;
        // the walkers' pass, which turns tangents across lines, on one
        // thread. After a blur, its passes go along the other way.
        {"flow outlines", [](CFilterEngine& e) { e.FdogFilter(3, 10); }},
        {"flow outlines after a blur", [](CFilterEngine& e) {
             e.TentBlur(1, 0, 0);
             e.FdogFilter(2, 5);
         }},
        // Relief shading of every kind, reading taps up to four pixels and
        // lines away: heights from blue and green, or luminance keys.
        {"relief shading of 16-bit heights", [](CFilterEngine& e) {
             e.DirectionalRelief(0, 4, 300, 30, 1275);
             e.DirectionalRelief(0, 1, 100, 200, 900);
         }},
        {"relief shading of luminance keys, lit and embossed", [](CFilterEngine& e) {
             e.pendingWindowTransform[kWindowChannelOutput] = kChannelLumaKey;
             e.AttachWindowTransform();
             e.DirectionalRelief(1, 1, 100, 200, 1275);
             e.pendingWindowTransform[kWindowChannelOutput] = kChannelLumaKey;
             e.AttachWindowTransform();
             e.DirectionalRelief(2, 3, 150, 135, 1275);
             e.pendingWindowTransform[kWindowChannelOutput] = kChannelLumaKey;
             e.AttachWindowTransform();
             e.DirectionalRelief(3, 2, 80, 315, 1275);
             e.pendingWindowTransform[kWindowChannelOutput] = kChannelLumaKey;
             e.AttachWindowTransform();
             e.DirectionalRelief(4, 4, 200, 45, 1275);
         }},
        // Rows scattered from the line before them, from that line's
        // random state (line 0 fills three), sharpened or softened 3 x 3:
        // a band's first line refills the two rows before its own.
        {"scatter, sharpened and softened", [](CFilterEngine& e) {
             e.ScatterPixels(1, 85, 0, 64);
             e.ScatterPixels(6, -90, 0, 16);
         }},
        {"scatter spread from the middle, and copied rows", [](CFilterEngine& e) {
             e.ScatterPixels(3, 200, 1, 64);
             e.ScatterPixels(0, 100, 0, 64);
             e.ScatterPixels(2, 0, 1, 64);
         }},
        // Its table shuffled and its field made before pass 0 splits, the
        // range gathered band by band; after a blur its passes go along the
        // other way. From octave 242 on the weight is zero and the summed
        // distances infinite, so every value is NaN, which the merged
        // minimum must become.
        {"cellular fields of every metric and combination", [](CFilterEngine& e) {
             for (int32_t metric = 0; metric <= 5; ++metric) e.CellularField(metric, metric, 2, 40 + 30 * metric);
             e.CellularField(2, 6, 3, 80);
         }},
        {"a cellular field after a blur", [](CFilterEngine& e) {
             e.TentBlur(1, 0, 0);
             e.CellularField(0, 2, 1, 50);
         }},
        {"a cellular field of NaN values", [](CFilterEngine& e) { e.CellularField(0, 3, 243, 50); }},
        // Every band builds the distortion field from the first line's
        // random state, then samples the source image, or an auxiliary
        // image (the source when the run did not make it).
        {"distortion fields of every shape and weight", [](CFilterEngine& e) {
             e.DistortStage(0, 60);
             e.DistortStage(1 | 0x10000000, 40);
             e.DistortStage(2 | 0x20000000 | 0x4000000, 80);
             e.DistortStage(0x01000000 | 0x8000000, -50);
         }},
        {"distortion fields sampling auxiliary images", [](CFilterEngine& e) {
             e.wantAuxImage1 = 1;
             e.TentBlur(1, 0, 0);
             e.DistortStage(static_cast<int32_t>(0x80000000u), 70);
             e.DistortStage(0x40000000 | 1, 30);
         }},
        // Its canvas drawn on auxiliary image 1 before the bands split, the
        // turn drawn again on each band's first line; then every line lays
        // the turned strip over its own pixels.
        {"torn strips", [](CFilterEngine& e) {
             e.wantAuxImage1 = 1;
             e.alphaWanted = 1;
             for (int32_t j = 0; j < 3; ++j) e.TearOffStripStage(3, j, 40 + 50 * j);
         }},
        // Generators whose random tables every band draws again from the
        // first line's random state (a seeded warp from its own seed), and
        // whose lines then depend on their position and input line alone.
        // Each paints the whole picture, so each is a case of its own.
        {"burst rays", [](CFilterEngine& e) { e.BurstRays(200, 100, -1, 0, 25); }},
        {"burst rays of a few hues", [](CFilterEngine& e) { e.BurstRays(60, 7, 120, 50, 0); }},
        {"radial beams", [](CFilterEngine& e) { e.RadialBeams(15, 30, 10, 0, -1); }},
        {"radial beams faded in steps", [](CFilterEngine& e) { e.RadialBeams(4, 3, 50, 20, -2); }},
        {"streak shapes in a fan", [](CFilterEngine& e) { e.StreakShapes(20, 200, 0, 30, 20, 70, -2147483646); }},
        {"streak shapes, scattered", [](CFilterEngine& e) { e.StreakShapes(15, 600, 0, 0, 20, 0, 134217732); }},
        {"spiral streaks", [](CFilterEngine& e) { e.SpiralStreaks(64, 40, 50, 0, 50, 23553074, 23553024, 0); }},
        {"spiral streaks over their input, wobbled and ringed", [](CFilterEngine& e) {
             e.SpiralStreaks(180, 50, 0, 30, 0, 27550770, -1, 100);
             e.SpiralStreaks(12, -40, 20, 60, 30, 23553114, -1, 0x320050);
         }},
        // A walk carried from line to line: a band walks on from the walk
        // kept before its first line (every 32nd line's), once with values
        // that fold once and once with steps that fold many times.
        {"random walk noise", [](CFilterEngine& e) { e.RandomWalkNoise(80, 0, 255); }},
        {"random walk noise folded often, in reversed levels, twice",
         [](CFilterEngine& e) {
             e.RandomWalkNoise(1000, 200, 40);
             e.RandomWalkNoise(-3, 0, 255);
         }},
        // Levels carried the same way, walked in turn forward and backward,
        // or one way only.
        {"linear noise", [](CFilterEngine& e) { e.LinearNoise(150, 0); }},
        {"linear noise backward, then forward",
         [](CFilterEngine& e) {
             e.LinearNoise(30, 2);
             e.LinearNoise(5, 1);
         }},
        {"domain warp bands, seeded", [](CFilterEngine& e) { e.DomainWarpBands(10, 20, 50, 100, 0, 0, 0, 339000); }},
        {"domain warp bands, drawn", [](CFilterEngine& e) { e.DomainWarpBands(16, 30, 20, 60, 10, 30, 1, 0); }},
        // Rows of blocks drawn on lines at multiples of the slot size: a
        // band's first line draws again the last two rows before it.
        {"random palette blocks", [](CFilterEngine& e) { e.RandomPaletteFill(0, 1, 100, 0, 360, 0, 100, 0, 100, 0); }},
        {"random palette blocks, tagged and blended",
         [](CFilterEngine& e) { e.RandomPaletteFill(0, 3, 40, 0, 360, 100, 100, 20, 100, 0); }},
        {"random palette blocks of grey", [](CFilterEngine& e) { e.RandomPaletteFill(0, 4, 100, 30, 200, 0, 0, 0, 100, 1); }},
        {"random palette rows", [](CFilterEngine& e) { e.RandomPaletteFill(1, 2, 60, 0, 360, 0, 100, 0, 100, 0); }},
        {"random palette diagonals", [](CFilterEngine& e) { e.RandomPaletteFill(3, 1, 100, 0, 360, 0, 100, 0, 100, 0); }},
        {"random palette rings", [](CFilterEngine& e) { e.RandomPaletteFill(5, 5, 30, 0, 360, 50, 100, 10, 90, 0); }},
        // The glows scattered into the mask plane by tiles on one thread,
        // then coloured and smoothed 3 x 3 across lines of the plane.
        {"glows coloured from the mask plane", [](CFilterEngine& e) {
             e.AccumulateGlow(0, 3932415, 2, 25, 100, 8);
             e.ColourizeGlow(100, -1, 100, 0);
             e.AccumulateGlow(6, 16711808, 1, 60, 100, 5);
             e.ColourizeGlow(50, -2, 100, 1);
             e.ColourizeGlow(30, 200, 80, 0);
         }},
        // The direction codes pass 0 leaves in the mask plane, which pass
        // 1 reads at the same pixel.
        {"Canny edges, twice", [](CFilterEngine& e) {
             e.CannyEdges(30, 60);
             e.CannyEdges(20, 20);
         }},
        // The seeds drawn and their cells flooded before the map's bands
        // split, the cells' sums and boxes gathered in bands and joined, and
        // the colours drawn from them before the painter's bands split.
        {"Voronoi cells at random by the mask plane and on a grid, painted", [](CFilterEngine& e) {
             e.EdgeRangeMask(300, 0);
             e.BuildVoronoiMap(0, 12);
             e.PaintVoronoiCells(1, 2, 23553024, 20);
             e.BuildVoronoiMap(2, 4 * 65537);
             e.PaintVoronoiCells(static_cast<int32_t>(0xC0000004u), 1, 255, 0);
             e.BuildVoronoiMap(1, 5 * 65537);
             e.PaintVoronoiCells(3, 8, 0, 8);
         }},
        {"median 3 x 3 twice, after an inverting window",
         [](CFilterEngine& e) {
             e.pendingWindowTransform[kWindowInvert] = 1;
             e.pendingWindowTransform[kWindowContrast] = 40;
             e.AttachWindowTransform();
             e.RankFilter(1, 50);
             e.RankFilter(3, 30);
             e.MarkLineLocal(2);
         }},
        // The luminance left in the key bytes of the ring's centre lines,
        // which a later pass that reads keys no window wrote meets: after
        // the bands, those of the band that wrote them last. Once more after
        // a luminance-key window, whose reads write every key of the ring.
        {"luminance-bucket smoothing, then non-local means over the keys it left", [](CFilterEngine& e) {
             e.LumaBucketSmooth(3, 16, 0);
             e.NLMeansFilter(2, 30, 1);
         }},
        {"one pass of five-wide luminance-bucket smoothing after a luminance-key window, then the keys read",
         [](CFilterEngine& e) {
             e.pendingWindowTransform[kWindowChannelOutput] = kChannelLumaKey;
             e.AttachWindowTransform();
             e.LumaBucketSmooth(2, 8, static_cast<int32_t>(0xC0000000u));
             e.NLMeansFilter(2, 30, 1);
         }},
        // Warps that sample a copy of the working image's selection in an
        // auxiliary image, made before the bands split, after a blur that
        // changed it; the polar warps also blur along their lines.
        {"polar warps and twists of the selection's copies after a blur", [](CFilterEngine& e) {
             e.TentBlur(1, 0, 0);
             e.PolarWarp(0, 1, 0, 0, 0, 0, 0);
             e.PolarWarp(1, 2, 2, 10, 0, 0, 0);
             e.PolarWarp(5, 1, 0, 0, 0, 0, 0);
             e.PolarWarp(1, 1, 1, 8, 0, 0, 0);
             e.TwistStage(100, 50, 100, 4, 0, 0, 1);
             e.TwistStage(100, 50, 20, 8, 0, -6, 2);
         }},
        // Cells made before pass 0's bands, which add into them side by
        // side; pass 1 paints from them.
        {"halftone screens, flat, dotted and two-way", [](CFilterEngine& e) {
             e.HalftoneScreen(3, 45, 0, 1, 0);
             e.HalftoneScreen(4, 60, 3, 0, 1);
             e.HalftoneScreen(2, 20, 4, 1, 0);
         }},
        // A sparkling window draws from the state of the line that reads each
        // window line: a band reads its first window, and its copies, as one
        // thread read those lines, and its stage goes on from that state.
        {"a blur after a sparkling window", QueueBlurAfterSparklingWindow},
        {"tent blurs and softening after sparkling windows", [](CFilterEngine& e) {
             e.pendingWindowTransform[kWindowSparkleChance] = 40;
             e.pendingWindowTransform[kWindowSparkleStrength] = 100;
             e.pendingWindowTransform[kWindowSparkleGrey] = 30;
             e.AttachWindowTransform();
             e.TentBlur(4, 3, 0);
             e.pendingWindowTransform[kWindowSparkleChance] = 7;
             e.pendingWindowTransform[kWindowSparkleStrength] = 60;
             e.pendingWindowTransform[kWindowChannelOutput] = kChannelLumaKey;
             e.AttachWindowTransform();
             e.BoxSoftenSharpen(2, -100, static_cast<int32_t>(0x80000000u), 0);
             e.ComposeLine(0x4f, 536871312, 0);
         }},
        // The cross reads the keys of the lines above and below, which the
        // luminance-key window writes on every read.
        {"cross erosion and dilation over luminance keys", [](CFilterEngine& e) {
             for (int32_t k = 0; k < 2; ++k) {
                 e.pendingWindowTransform[kWindowChannelOutput] = kChannelLumaKey;
                 e.AttachWindowTransform();
                 e.CrossErode();
                 e.pendingWindowTransform[kWindowChannelOutput] = kChannelLumaKey;
                 e.AttachWindowTransform();
                 e.CrossDilate();
             }
         }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(*engine, c.queue, c.label)) << c.label << " is not line-local";
    }
}

// A compose step that reads the saved line reads what the line before left
// there: such passes keep to one thread and still give the same bytes.
TEST_F(ThreadedPassTest, PassesThatCannotBeSplitStillAgree) {
    struct Case {
        const char* label;
        void (*queue)(CFilterEngine&);
    } const cases[] = {
        // The equalisation reads the mask plane within its radius, which
        // these write line by line.
        {"local equalisation, then an edge stage writing the mask",
         [](CFilterEngine& e) {
             e.LocalEqualize(4, 64, 400, 50, 0);
             e.EdgeStage(kEdgeStageLuma, 1, 100);
             e.ApplyColourAdjust(0);
         }},
        {"local equalisation, then a compose step writing the mask",
         [](CFilterEngine& e) {
             e.LocalEqualize(4, 64, 400, 50, 20);
             e.ComposeLine(kComposeToMaskPlane, 100, 0);
         }},
        // The first pass fills the saved line along the lines the second reads.
        {"median and a compose step from the saved line, which a later step saves",
         [](CFilterEngine& e) {
             e.fixedOrientation = 1;
             e.LoadLine();
             e.ComposeLine(static_cast<int32_t>(kComposeFromSource) | kComposeSaveLine, 100, 0);
             e.RankFilter(1, 50);
             e.MarkLineLocal(1);
             e.ComposeLine(0x4000011, 60, 0);
             e.ComposeLine(static_cast<int32_t>(kComposeFromSource) | kComposeSaveLine, 100, 0);
         }},
        // Stages that read window keys no read writes: the keys earlier
        // lines and passes left.
        {"cross erosion and non-local means over keys no window wrote",
         [](CFilterEngine& e) {
             e.LumaBucketSmooth(2, 16, 0);
             e.CrossErode();
             e.NLMeansFilter(2, 30, 1);
             e.CrossDilate();
         }},
    };
    for (const Case& c : cases) EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(*engine, c.queue, c.label));
}

// A stage whose triples save the line and read it back on the same line
// runs in bands; the next pass meets the saved line of the pass's last line
// on its first line, as after one thread.
TEST_F(ThreadedPassTest, TheSavedLineOfThePassGoesOnToTheNextPass) {
    const auto queue = [](CFilterEngine& e) {
        e.TentBlur(2, 0, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeSwap | kComposeFromSource) | kComposeSaveLine, 100, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeSwap | kComposeFromSaved) | 1, 60, 0);
        e.RankFilter(1, 50);
        e.ComposeLine(static_cast<int32_t>(kComposeFromSaved) | 17, 60, 0);
    };
    EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(*engine, queue, "save line, read back, then read on"));
    // The pass that reads the saved line and writes it nowhere runs in
    // bands, each starting from the line the pass before left.
    const auto readOnly = [](CFilterEngine& e) {
        e.TentBlur(2, 0, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeFromSource) | kComposeSaveLine, 100, 0);
        e.RankFilter(1, 50);
        e.MarkLineLocal(1);
        e.ComposeLine(static_cast<int32_t>(kComposeFromSaved) | 17, 60, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeFromSaved | kComposeSwap) | 3, 40, 0);
    };
    EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(*engine, readOnly, "saved line read as the pass found it"));
}

// The range of the pass differences, gathered by bands and joined, then
// stretched by and mixed, twice over, the second pass starting fresh cells:
// the bytes of one thread.
TEST_F(ThreadedPassTest, PassDifferencesGatheredInBandsAgree) {
    const auto queue = [](CFilterEngine& e) {
        constexpr int32_t kDifferences = static_cast<int32_t>(kComposeFromSource) | kComposeDifferencePasses;
        e.TentBlur(3, 0, 0);
        e.ComposeLine(kDifferences, 0, 0);
        e.LoadLine();
        e.ComposeLine(kDifferences, 100, 1);
        e.TentBlur(1, 0, 0);
        e.ComposeLine(kDifferences, 0, 0);
        e.LoadLine();
        e.ComposeLine(kDifferences, 50, 1);
        e.ComposeLine(kDifferences, 100, 2);
        e.ComposeLine(static_cast<int32_t>(kComposeFromSource) | 3, 100, 0);
    };
    EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(*engine, queue, "pass differences"));
}

// Triples that set the saved line's colours from their own line and read it
// back run in bands: its other bytes (alpha, key) stay as the pass before
// left them on every line, and a band's first line refills the colours.
TEST_F(ThreadedPassTest, TriplesThatRefillTheSavedLinesColoursAgreeInBands) {
    const auto queue = [](CFilterEngine& e) {
        e.TentBlur(2, 0, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeFromSource) | kComposeSaveLine, 100, 0);
        e.ComposeLine(kComposeToMaskPlane, 100, 0);
        // The blurs' shapes, a blend from the mask plane into the saved line.
        e.WideBoxFilter(2, -100, 0, 0, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeFromMask | kComposeToSaved) | 19, 50, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeFromSaved | kComposeToMask) | 17, 50, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeFromSaved | kComposeCopyAlpha) | 1, 60, 0);
        e.RankFilter(1, 50);
        e.MarkLineLocal(1);
        e.ComposeLine(static_cast<int32_t>(kComposeFromSource | kComposeToSaved) | 15, 100, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeFromSaved | kComposeToSaved) | 15, 100, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeFromSaved) | 15, 100, 0);
        e.TentBlur(3, 0, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeSwap | kComposeToSaved | kComposePowerSCurve), -100, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeToSaved | kComposeFold), 1, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeFromSaved | kComposeCopyAlpha) | 6, 100, 0);
        e.TentBlur(1, 0, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeFromSource | kComposeSwap | kComposeToSaved | kComposeThreshold),
                      100, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeFromSaved) | 15, 100, 0);
        // Reads the saved line as the pass before left it.
        e.TentBlur(1, 0, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeFromSaved | kComposeSwap | kComposeCopyAlpha) | 18, 70, 0);
    };
    EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(*engine, queue, "saved line colours refilled on each line"));
}

// Every line of a threaded pass is reported once, from the calling thread,
// and a cancel inside a band ends the run with nothing left behind.
TEST_F(ThreadedPassTest, ProgressCountsEveryLineAndCancelStopsTheBands) {
    DibPtr image = ThreadIdentityImage(301, 207, 24);
    ASSERT_NE(image, nullptr);
    engine->threadCount = 4;
    engine->TentBlur(4, 0, 0);
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(gTicks, 207 + 301);

    for (const int32_t cancelAt : {0, 100, 250, 507}) {
        SCOPED_TRACE(cancelAt);
        engine->ResetEngine();
        engine->TentBlur(4, 0, 0);
        gTicks = 0;
        gCancelAt = cancelAt;
        EXPECT_EQ(engine->RunStages(image.get(), nullptr), nullptr);
        EXPECT_EQ(gTicks, cancelAt + 1);
    }

    gCancelAt = -1;
    engine->ResetEngine();
    engine->TentBlur(4, 0, 0);
    DibPtr again(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(SameBlock(result.get(), again.get()));
}

// The system may give the pool fewer threads than a run asks for, or none:
// the run goes on with those it has and gives the bytes of one thread. The
// copy of the source splits into row bands, the blur's and the outlines'
// passes into pass bands, and the outlines' walkers into trailing lines.
// Such a run ends the pool's threads when it ends, so that the process is
// not left at its limit, and the next run makes them anew.
TEST_F(ThreadedPassTest, ARunWithTheThreadsTheSystemGivesHasTheBytesOfOneThread) {
    struct Case {
        const char* label;
        void (*queue)(CFilterEngine&);
    } const cases[] = {
        {"TentBlur 3", [](CFilterEngine& e) { e.TentBlur(3, 0, 0); }},
        {"flow outlines", [](CFilterEngine& e) { e.FdogFilter(3, 10); }},
        {"local equalisation with grain", [](CFilterEngine& e) { e.LocalEqualize(5, 64, 400, 60, -40); }},
    };
    DibPtr image = ThreadIdentityImage(97, 61, 24);
    ASSERT_NE(image, nullptr);
    const auto run = [&](const Case& c, int32_t threads) {
        engine->ResetEngine();
        engine->seedBase = 1234;
        engine->threadCount = threads;
        c.queue(*engine);
        return DibPtr(engine->RunStages(image.get(), nullptr));
    };
    for (const Case& c : cases) {
        DibPtr single = run(c, 1);
        ASSERT_NE(single, nullptr) << c.label;
        for (const int32_t allowed : {0, 1, 2}) {
            SCOPED_TRACE(std::string(c.label) + " with " + std::to_string(allowed) + " of 3 threads made");
            const FailingThreads failing(allowed);
            for (const char* round : {"first run", "next run"}) {
                SCOPED_TRACE(round);
                const int32_t made = failing.Made();
                DibPtr threaded = run(c, 4);
                ASSERT_NE(threaded, nullptr) << RunFailureText(engine->runFailure);
                EXPECT_TRUE(SameBlock(single.get(), threaded.get()));
                EXPECT_GT(failing.Refused(), 0);
                EXPECT_GE(failing.Made() - made, allowed) << "the run did not make its threads anew";
                EXPECT_EQ(EngineThreadPool::Shared().ThreadCount(), 0);
                EXPECT_EQ(failing.Live(), 0) << "a pool thread was not joined";
            }
        }
    }
}

// Memory that runs out once the blocks of the band engines are reserved but
// before the bands take them (here the bands' copies of the lines within
// the box's reach) ends the run as out of memory, and frees the blocks.
TEST_F(ThreadedPassTest, TheBandsBlocksAreFreedWhenThePassFailsBeforeTheBandsTakeThem) {
    DibPtr image = ThreadIdentityImage(3000, 160, 24);
    ASSERT_NE(image, nullptr);
    engine->threadCount = 4;
    engine->WideBoxFilter(0x00400002, -100, 0, 0, 0);
    {
        const FailingAllocations failing(size_t{1} << 20, kFailNew);
        EXPECT_EQ(engine->RunStages(image.get(), nullptr), nullptr);
        EXPECT_EQ(engine->runFailure, RunFailure::kOutOfMemory);
        EXPECT_GT(failing.Failures(), 0);
    }
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "blocks leaked";
#endif
}

// A stage that makes a run block on its first line is not line-local: marked
// as one by mistake, its bands must not free the block the other bands read.
// They get no block, as when memory runs out, and the mosaic then leaves
// its lines as they are.
TEST_F(ThreadedPassTest, ABandCannotReplaceTheSharedRunBlock) {
    DibPtr image = ThreadIdentityImage(64, 48, 24);
    ASSERT_NE(image, nullptr);
    engine->threadCount = 4;
    engine->bandSchedule = CFilterEngine::kBandsInOrder;
    engine->CubismMosaic(0, 8, 0, 1);
    engine->MarkLineLocal(2);
    DibPtr result(engine->RunStages(image.get(), nullptr));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(SameBlock(image.get(), result.get()));
}

namespace {

// A source of any depth with detail on every line: 8-bit images get a grey
// ramp palette first, so their pixels map to distinct indices.
DibPtr SetUpSourceImage(int32_t width, int32_t height, int32_t depth) {
    if (depth != 8) return ThreadIdentityImage(width, height, depth);
    DibPtr image(DibCreate(width, height, 8, 0));
    if (!image) return image;
    uint8_t palette[256 * 4];
    for (int32_t k = 0; k < 256; ++k) {
        palette[4 * k] = static_cast<uint8_t>(k);
        palette[4 * k + 1] = static_cast<uint8_t>(255 - k);
        palette[4 * k + 2] = static_cast<uint8_t>(k * 7);
        palette[4 * k + 3] = 0;
    }
    DibSetPalette(image.get(), 0, 256, palette);
    DibPtr detail = ThreadIdentityImage(width, height, 24);
    DibConvertCopy(image.get(), detail.get());
    return image;
}

}  // namespace

// Making the result (a copy of the source's own layout, or a conversion), the
// auxiliary copies and the background fill run in bands of rows: the result,
// and the output line the conversion leaves behind, are as on one thread.
TEST_F(ThreadedPassTest, SetUpInBandsGivesTheBytesOfOneThread) {
    // Without a stage that writes the output line, what the set-up left
    // there is still there after the run.
    struct Case {
        const char* label;
        bool outputLineLeft;
        void (*queue)(CFilterEngine&);
    } const cases[] = {
        {"the source copied", false, [](CFilterEngine& e) { e.LoadLine(); }},
        {"converted to 32 bits", false, [](CFilterEngine& e) {
             e.alphaWanted = 1;
             e.LoadLine();
         }},
        {"kept at the source's depth", false, [](CFilterEngine& e) {
             e.keepDepth = 1;
             e.LoadLine();
         }},
        {"both auxiliary copies, read back", false, [](CFilterEngine& e) {
             e.wantAuxImage1 = 1;
             e.wantAuxImage2 = 1;
             e.GaussianBlur(300);
             e.ComposeLine(static_cast<int32_t>(0x10000011u), 60, 0);
             e.ComposeLine(static_cast<int32_t>(0x08000003u), 40, 0);
         }},
        {"a background fill", true, [](CFilterEngine& e) {
             e.backgroundFill = 0x00305070;
             e.AddEmptyStage();
         }},
        {"nothing written", true, [](CFilterEngine& e) { e.AddEmptyStage(); }},
        {"nothing written after a conversion", true, [](CFilterEngine& e) {
             e.alphaWanted = 1;
             e.AddEmptyStage();
         }},
    };
    const DibPixel* outputRow = WorkBufferPixelRow();
    for (const Case& c : cases) {
        for (const ThreadIdentityShape& shape : ThreadIdentityShapes()) {
            const int32_t* rect = shape.rect[2] != 0 ? shape.rect : nullptr;
            for (const int32_t depth : {8, 16, 24, 32}) {
                SCOPED_TRACE(std::string(c.label) + " on " + std::to_string(shape.width) + "x" +
                             std::to_string(shape.height) + "x" + std::to_string(depth) +
                             (rect ? " with a selection" : ""));
                DibPtr image = SetUpSourceImage(shape.width, shape.height, depth);
                ASSERT_NE(image, nullptr);
                engine->ResetEngine();
                engine->threadCount = 1;
                c.queue(*engine);
                DibPtr single(engine->RunStages(image.get(), rect));
                ASSERT_NE(single, nullptr);
                const std::vector<DibPixel> singleRow(outputRow, outputRow + shape.width);
                for (const int32_t threads : {2, 3, 8}) {
                    engine->ResetEngine();
                    engine->threadCount = threads;
                    c.queue(*engine);
                    DibPtr banded(engine->RunStages(image.get(), rect));
                    ASSERT_NE(banded, nullptr);
                    EXPECT_TRUE(SameBlock(single.get(), banded.get())) << threads << " threads";
                    if (!c.outputLineLeft) continue;
                    EXPECT_EQ(std::memcmp(singleRow.data(), outputRow, singleRow.size() * sizeof(DibPixel)), 0)
                        << threads << " threads leave another output line";
                }
            }
        }
    }
}

// The mask plane is filled a band of rows at a time, every byte once.
TEST_F(ThreadedPassTest, MaskPlaneFillsInBands) {
    for (const int32_t threads : {1, 2, 3, 8}) {
        for (const auto& [width, height] : std::vector<std::pair<int32_t, int32_t>>{{37, 23}, {1, 19}, {19, 1}}) {
            std::vector<uint8_t> plane(static_cast<size_t>(width * height) + 16, 9);
            engine->threadCount = threads;
            engine->maskPlane = plane.data();
            engine->sourceImage.width = width;
            engine->sourceImage.height = height;
            engine->FillMaskPlane(0x1A5);
            engine->maskPlane = nullptr;
            for (size_t i = 0; i < plane.size(); ++i) {
                ASSERT_EQ(plane[i], i < static_cast<size_t>(width * height) ? 0xA5 : 9)
                    << threads << " threads, " << width << "x" << height << ", byte " << i;
            }
        }
    }
}

// Every compose operation whose triple stays on its line, after a
// line-local blur, with B from the source, a constant colour, the output
// line, auxiliary image 1 or the mask plane: a pass full of triples, which
// runs in bands and gives the bytes of one thread.
TEST_F(ThreadedPassTest, LineLocalComposeTriplesAgreeInBands) {
    constexpr uint32_t kOperands[] = {0x40000000u, 0x00004000u, 0x01000000u, 0x10000000u, 0x02000000u};
    constexpr size_t kPerPass = kComposeTriples;
    std::vector<std::array<int32_t, 3>> triples;
    for (int32_t op = 0; op <= kComposeLastOp; ++op) {
        const uint32_t flags = kOperands[static_cast<size_t>(op) % std::size(kOperands)] | static_cast<uint32_t>(op);
        const std::array<int32_t, 3> triple{static_cast<int32_t>(flags), 60, op == 88 ? 120 : 1};
        if (ComposeTripleIsLineLocal(triple.data())) triples.push_back(triple);
    }
    for (size_t first = 0; first < triples.size(); first += kPerPass) {
        const size_t end = std::min(first + kPerPass, triples.size());
        const auto queue = [&triples, first, end](CFilterEngine& e) {
            e.wantAuxImage1 = 1;
            e.TentBlur(2, 0, 0);
            for (size_t k = first; k < end; ++k) e.ComposeLine(triples[k][0], triples[k][1], triples[k][2]);
        };
        EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(*engine, queue,
                                                    "compose ops from " + std::to_string(triples[first][0] & 0xFF)));
    }
}

// Which triples a pass may split over: those that read and keep nothing of
// another line.
TEST(ComposeTriples, LineLocalTriplesReadAndKeepNothingOfOtherLines) {
    struct Case {
        uint32_t flags;
        bool local;
    } const cases[] = {
        {0, true},
        {0x40000000u | 17, true},                // B from the source
        {0x00000000u | 3, true},                 // B the input line
        {0x00400000u | 0x02000000u | 0, true},   // mixed by the mask plane
        {0x04000000u | 17, false},               // B the saved line
        {0x40000000u | 0x04000000u | 17, true},  // the source comes first
        {0x01000000u | 0x04000000u | 17, false}, // the saved line comes before the output line
        {0x00800000u | 17, false},               // the operand line as it stands
        {0x00020000u | 17, false},               // D the saved line
        {0x00010000u | 156, false},              // D scratch, then the mask plane
        {0x40000000u | 0x00040000u | 156, false},// D scratch, then auxiliary image 1
        {179, true},                             // the line's own mask bytes
        {180, true},                             // the line to auxiliary image 1
        {73, false},
        {103, false},
        {115, true},                             // alone in its stage, its range gathers in bands
        {133, false},
        {182, true},                             // save line: later lines read it only through triples like 0x04000000
        {183, true},
    };
    for (const Case& c : cases) {
        const int32_t triple[3] = {static_cast<int32_t>(c.flags), 60, 1};
        EXPECT_EQ(ComposeTripleIsLineLocal(triple), c.local) << std::hex << c.flags;
    }
}

// A stage's triples in order: one that reads the saved line or the operand
// line as it stands is line-local once an earlier triple refilled it on the
// same line.
TEST(ComposeTriples, ALaterTripleReadsWhatAnEarlierOneRefilled) {
    constexpr uint32_t kReadsSaved = kComposeFromSaved | 17;
    constexpr uint32_t kWritesSaved = kComposeToSaved | 17;
    constexpr uint32_t kOperandAsLeft = kComposeOperandAsIs | 17;
    struct Case {
        std::vector<uint32_t> flags;
        bool local;
    } const cases[] = {
        {{kComposeSaveLine}, true},
        // Nothing of the stage writes the saved line: every line reads it as the pass found it.
        {{kReadsSaved}, true},
        {{kReadsSaved, kComposeFromSource | 3}, true},
        {{kReadsSaved, kWritesSaved}, false},
        {{kReadsSaved, kComposeFromSource | kComposeDifferenceOfGaussians}, false},
        {{kComposeSaveLine, kReadsSaved}, true},
        {{kReadsSaved, kComposeSaveLine}, false},
        {{kComposeSwap | kComposeFromAux1 | kComposeSaveLine, kComposeSwap | kReadsSaved, kWritesSaved}, true},
        {{kComposeAverageWithAux2, kWritesSaved}, true},
        {{kComposeDifferenceOfGaussians, kReadsSaved}, true},
        {{kComposeFromSource | 3, kOperandAsLeft}, true},
        {{kOperandAsLeft, kComposeFromSource | 3}, false},
        // Without a centre point the centre-colour mix loads nothing.
        {{kComposeFromSource | kComposeCentreColourMix, kOperandAsLeft}, false},
        {{kComposeSaveLine, kComposeToMask | 17}, false},
        {{kComposeSaveLine, kComposeAveragePasses}, false},
        // A blend or a tone table that sets every colour of the saved line
        // from its own operands refills it, when no triple of the stage
        // writes its other bytes (those stay as the pass found them).
        {{kWritesSaved, kReadsSaved}, true},
        {{kComposeFromMask | kComposeSwap | kWritesSaved, kReadsSaved}, true},
        {{kComposeFromSource | kWritesSaved, kComposeFromSaved | kWritesSaved, kReadsSaved}, true},
        {{kComposeSwap | kComposeToSaved | kComposePowerSCurve, kReadsSaved}, true},
        {{kComposeToSaved | kComposeInvert, kReadsSaved}, true},
        {{kComposeFromSource | kComposeSwap | kComposeToSaved | kComposeThreshold, kReadsSaved}, true},
        // The read meets the line before's colours, or the alpha (or whole
        // records) a later triple of the line before left.
        {{kComposeFromSaved | kWritesSaved, kReadsSaved}, false},
        {{kWritesSaved, kReadsSaved, kComposeAlphaPass | kWritesSaved}, false},
        {{kWritesSaved, kReadsSaved, kComposeCopyAlpha | kComposeFromSource | kWritesSaved}, false},
        {{kWritesSaved, kReadsSaved, kComposeFromSource | kComposeSaveLine}, false},
    };
    for (const Case& c : cases) {
        int32_t triples[kComposeTriples][3] = {};
        const int32_t count = static_cast<int32_t>(c.flags.size());
        for (int32_t k = 0; k < count; ++k) {
            triples[k][0] = static_cast<int32_t>(c.flags[static_cast<size_t>(k)]);
            triples[k][1] = 60;
            triples[k][2] = 1;
        }
        EXPECT_EQ(ComposeTriplesAreLineLocal(triples, count, 0), c.local)
            << std::hex << c.flags.front() << " first of " << count;
    }
}

// The pass differences gather their range in bands when one triple of the
// stage records it, or the stage only stretches by or mixes a range a pass
// before recorded; a triple that records it again, or stretches by it while
// the same pass records it, reads what the lines before left.
TEST(ComposeTriples, PassDifferencesGatherWhenOneTripleRecordsThem) {
    constexpr int32_t kDifferences = static_cast<int32_t>(kComposeFromSource) | kComposeDifferencePasses;
    struct Case {
        std::vector<int32_t> args;
        bool local;
    } const cases[] = {
        {{0}, true}, {{1}, true}, {{1, 2}, true}, {{2}, true}, {{0, 1}, false}, {{2, 0}, false}, {{0, 0}, false},
    };
    for (const Case& c : cases) {
        int32_t triples[kComposeTriples][3] = {};
        const int32_t count = static_cast<int32_t>(c.args.size());
        for (int32_t k = 0; k < count; ++k) {
            triples[k][0] = kDifferences;
            triples[k][1] = 100;
            triples[k][2] = c.args[static_cast<size_t>(k)];
        }
        EXPECT_EQ(ComposeTriplesAreLineLocal(triples, count, 0), c.local)
            << c.args.front() << " first of " << count;
    }
}

// A scratch destination passes on nothing of an earlier line when the
// operation sets the colour of every pixel of D, no after-effect reads the
// rest of D, and each destination takes D's colour alone.
TEST(ComposeTriples, AScratchDestinationWhoseColoursAreAllSetIsLineLocal) {
    constexpr uint32_t kMaskOnly = kComposeToMask;
    constexpr uint32_t kNoAlpha = kComposeToMask | kComposeToAux1 | kComposeToAux2;
    struct Case {
        uint32_t flags;
        uint32_t colourOnly;
        bool local;
    } const cases[] = {
        {kComposeToMask | kComposeInvert, kMaskOnly, true},
        {kComposeToMask | kComposeSqueezeLuma, kMaskOnly, true},
        {kComposeToMask | kComposeThreshold, kMaskOnly, true},
        {kComposeToMask | kComposeMaxChannelCurve | kComposeCopyAlpha, kMaskOnly, true},
        {kComposeToMask | kComposeInvert, 0, false},
        {kComposeToAux1 | kComposeInvert, kMaskOnly, false},   // the image takes D's alpha too
        {kComposeToAux1 | kComposeFromAux1 | kComposeSwap | kComposeSqueezeLuma, kNoAlpha, true},
        {kComposeToAux2 | kComposeToMask | kComposeGamma, kComposeToMask | kComposeToAux1, false},
        {kComposeToMask | 17, kNoAlpha, true},                 // a blend sets every colour of D
        {kComposeToMask | kComposeAlphaPass | 17, kNoAlpha, false},
        {kComposeToMask | kComposeMaskMix | kComposeInvert, kNoAlpha, false},
        {kComposeToMask | kComposeKeepOperands | kComposeInvert, kNoAlpha, false},
    };
    for (const Case& c : cases) {
        const int32_t triples[1][3] = {{static_cast<int32_t>(c.flags), 60, 1}};
        EXPECT_EQ(ComposeTriplesAreLineLocal(triples, 1, c.colourOnly), c.local) << std::hex << c.flags;
    }
}

// Such passes run in bands (on 24 bits; an auxiliary image of 32 bits takes
// the alpha of D and keeps its pass on one thread) and leave the mask plane
// and auxiliary image 1 of one thread, which the next pass reads.
TEST_F(ThreadedPassTest, ScratchDestinationsAgreeInBands) {
    const auto queue = [](CFilterEngine& e) {
        e.wantAuxImage1 = 1;
        e.TentBlur(2, 0, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeToAux1 | kComposeInvert), 100, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeToMask | kComposeSqueezeLuma), 40, 200);
        e.RankFilter(1, 50);
        e.MarkLineLocal(1);
        e.ComposeLine(static_cast<int32_t>(kComposeFromAux1) | 17, 60, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeFromMask) | 3, 50, 0);
        e.TentBlur(1, 0, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeToMask | kComposeThreshold), 120, 0);
        e.ComposeLine(static_cast<int32_t>(kComposeFromMask) | 17, 50, 0);
    };
    EXPECT_TRUE(ExpectSameBytesOnAnyThreadCount(*engine, queue, "scratch destinations, read back"));
}

namespace {

std::vector<PassReport> gPassReports;
void RecordPass(const CFilterEngine&, const FilterStage&, const PassReport& report) { gPassReports.push_back(report); }

}  // namespace

// Why a pass keeps to one thread, as the pass observer hears it after each
// pass: the first reason of each pinned pass, with its detail, and none for
// a pass that ran in bands.
TEST_F(ThreadedPassTest, TheObserverHearsWhyAPassKeepsToOneThread) {
    struct Case {
        const char* label;
        void (*queue)(CFilterEngine&);
        int32_t pass;   // the pass looked at, -1 the last
        int32_t pins;   // 0: it ran in bands
        PassPinKind kind;
        int32_t code;
        const char* why;
    } const cases[] = {
        {"a blur", [](CFilterEngine& e) { e.TentBlur(2, 0, 0); }, 0, 0, PassPinKind::kNotMarked, 0, ""},
        {"a stage not marked", [](CFilterEngine& e) { e.CubismMosaic(0, 8, 0, 1); }, 0, 1,
         PassPinKind::kNotMarked, 0, ""},
        {"a blur after a sparkling window", QueueBlurAfterSparklingWindow, 0, 0, PassPinKind::kNotMarked, 0, ""},
        {"a median, then a triple from the saved line, which a later one saves",
         [](CFilterEngine& e) {
             e.RankFilter(1, 50);
             e.MarkLineLocal(1);
             e.ComposeLine(0x4000011, 60, 0);
             e.ComposeLine(static_cast<int32_t>(kComposeFromSource) | kComposeSaveLine, 100, 0);
         },
         0, 1, PassPinKind::kComposeTriples, 17, "saved line"},
        {"a blend into the saved line, read back on the same line",
         [](CFilterEngine& e) {
             e.TentBlur(2, 0, 0);
             e.ComposeLine(static_cast<int32_t>(kComposeFromMask | kComposeToSaved) | 19, 50, 0);
             e.ComposeLine(static_cast<int32_t>(kComposeFromSaved | kComposeToMask) | 17, 50, 0);
         },
         -1, 0, PassPinKind::kNotMarked, 0, ""},
        {"a blend into the saved line from the saved line",
         [](CFilterEngine& e) {
             e.TentBlur(2, 0, 0);
             e.ComposeLine(static_cast<int32_t>(kComposeFromSaved | kComposeToSaved) | 12, 50, 0);
         },
         -1, 1, PassPinKind::kComposeTriples, 12, "saved line"},
        {"the pass differences recorded after a blur",
         [](CFilterEngine& e) {
             e.TentBlur(2, 0, 0);
             e.ComposeLine(static_cast<int32_t>(kComposeFromSource) | kComposeDifferencePasses, 0, 0);
         },
         -1, 0, PassPinKind::kNotMarked, 0, ""},
        {"the pass differences recorded and stretched by in one pass",
         [](CFilterEngine& e) {
             e.TentBlur(2, 0, 0);
             e.ComposeLine(static_cast<int32_t>(kComposeFromSource) | kComposeDifferencePasses, 0, 0);
             e.ComposeLine(kComposeDifferencePasses, 100, 1);
         },
         -1, 1, PassPinKind::kComposeTriples, kComposeDifferencePasses, "pass differences"},
        {"grid lines after a blur",
         [](CFilterEngine& e) {
             e.TentBlur(2, 0, 0);
             e.ComposeLine(kComposeGridLines, 60, 8);
         },
         -1, 1, PassPinKind::kComposeTriples, kComposeGridLines, "grid lines"},
        {"a histogram collected after a blur",
         [](CFilterEngine& e) {
             e.TentBlur(2, 0, 0);
             e.pendingAdjust[AdjustWord::histogramCollect] = 1;
             e.ApplyColourAdjust(0);
         },
         -1, 1, PassPinKind::kColourChain, 27, "histogram collection"},
        {"the local equalisation, then a triple writing the mask",
         [](CFilterEngine& e) {
             e.LocalEqualize(4, 64, 400, 50, 20);
             e.ComposeLine(kComposeToMaskPlane, 100, 0);
         },
         0, 1, PassPinKind::kMaskAcross, 0, ""},
        {"a cross erosion without a luminance-key window", [](CFilterEngine& e) { e.CrossErode(); }, 0, 1,
         PassPinKind::kWindowKeys, 0, ""},
        {"a cross erosion after a luminance-key window",
         [](CFilterEngine& e) {
             e.pendingWindowTransform[kWindowChannelOutput] = kChannelLumaKey;
             e.AttachWindowTransform();
             e.CrossErode();
         },
         0, 0, PassPinKind::kNotMarked, 0, ""},
    };
    DibPtr image = ThreadIdentityImage(37, 23, 24);
    ASSERT_NE(image, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine->ResetEngine();
        engine->threadCount = 3;
        c.queue(*engine);
        gPassReports.clear();
        SetPassObserver(RecordPass);
        DibPtr result(engine->RunStages(image.get(), nullptr));
        SetPassObserver(nullptr);
        ASSERT_NE(result, nullptr);
        const int32_t pass = c.pass >= 0 ? c.pass : static_cast<int32_t>(gPassReports.size()) - 1;
        ASSERT_GE(pass, 0);
        ASSERT_GT(gPassReports.size(), static_cast<size_t>(pass));
        const PassReport& report = gPassReports[static_cast<size_t>(pass)];
        EXPECT_EQ(report.stageIndex, pass);
        EXPECT_EQ(report.pins.count, c.pins);
        EXPECT_EQ(report.bands, c.pins == 0 ? 3 : 1);
        if (report.pins.count == 0 || c.pins == 0) continue;
        const PassPin& pin = report.pins.pins[0];
        EXPECT_EQ(pin.kind, c.kind);
        EXPECT_EQ(pin.code, c.code);
        EXPECT_STREQ(pin.why, c.why);
    }
}

// The walks carried across lines: the random walk noise's bands draw from
// generators of their own, so the run-time generator is left where one
// thread leaves it; and without the kept walks (no memory for them) each
// band walks from the pass's start. Lines long enough for the set-up to
// walk them in pieces side by side.
TEST_F(ThreadedPassTest, CarriedWalksAgreeWithoutTheirKeptLinesAndLeaveTheRunTimeGenerator) {
    DibPtr image = ThreadIdentityImage(1100, 71, 24);
    ASSERT_NE(image, nullptr);
    struct Case {
        const char* label;
        void (*queue)(CFilterEngine&);
    } const cases[] = {
        {"random walk noise", [](CFilterEngine& e) { e.RandomWalkNoise(40, 10, 250); }},
        {"linear noise", [](CFilterEngine& e) { e.LinearNoise(60, 0); }},
    };
    for (const Case& c : cases) {
        const auto run = [&](int32_t threads, bool failBlocks, uint32_t* generator) {
            engine->ResetEngine();
            engine->seedBase = 77;
            engine->threadCount = threads;
            engine->failRunBlocks = failBlocks;
            c.queue(*engine);
            CrtSrand(5);
            DibPtr result(engine->RunStages(image.get(), nullptr));
            *generator = CrtGlobalRandom().State();
            engine->failRunBlocks = false;
            return result;
        };
        uint32_t single = 0;
        DibPtr one = run(1, false, &single);
        ASSERT_NE(one, nullptr) << c.label;
        for (const int32_t threads : {2, 3, 8}) {
            for (const bool failBlocks : {false, true}) {
                SCOPED_TRACE(::testing::Message() << c.label << ", " << threads << " threads, blocks fail " << failBlocks);
                uint32_t banded = 0;
                DibPtr result = run(threads, failBlocks, &banded);
                ASSERT_NE(result, nullptr);
                EXPECT_TRUE(SameBlock(one.get(), result.get()));
                EXPECT_EQ(banded, single);
            }
        }
    }
}

// The stone network's pass runs on one thread, but its background fill goes
// in bands of rows: with a selection, at any thread count, the bytes of one.
TEST_F(ThreadedPassTest, StoneNoiseFillsItsBackgroundInBandsAsOnOneThread) {
    const int32_t rect[4] = {3, 5, 58, 44};
    for (const int32_t depth : {24, 32}) {
        DibPtr image = ThreadIdentityImage(61, 47, depth);
        ASSERT_NE(image, nullptr);
        const auto run = [&](int32_t threads, int32_t type) {
            engine->ResetEngine();
            engine->seedBase = 31;
            engine->threadCount = threads;
            engine->StoneNoise(type, 3, 6, 0, 0);
            return DibPtr(engine->RunStages(image.get(), rect));
        };
        for (const int32_t type : {0, 2}) {
            DibPtr one = run(1, type);
            ASSERT_NE(one, nullptr);
            for (const int32_t threads : {2, 3, 8}) {
                DibPtr banded = run(threads, type);
                ASSERT_NE(banded, nullptr);
                EXPECT_TRUE(SameBlock(one.get(), banded.get())) << depth << " bits, type " << type << ", " << threads
                                                                << " threads";
            }
        }
    }
}
