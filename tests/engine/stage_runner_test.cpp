/*
 * Drives RunStages on small gradient images and inspects the engine from inside the progress hub's
 * tick, which the runner calls once per line of each stage. RunnerTest installs the ProgressProbe
 * callbacks, so each test can count begin, tick and end calls, cancel at a chosen tick, or read
 * line, window, tile and mask state mid-run. The tests cover line totals and orientation, per-line
 * reseeding and the window ring at selection and image edges. They also cover tile bands,
 * cancellation and cleanup, auxiliary images, result depth, failure reasons and centre geometry.
 * In the gradient, the expectations read blue as the column and green as the row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "engine_test_images.h"
#include "engine/tile_layout.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"

namespace {

// The progress hub is the runner's one outward call per line; the tests
// watch the engine's per-line state from its tick.
struct ProgressProbe {
    // Stays -1 unless the begin callback ran, so a refused run can be detected.
    int32_t total = -1;
    // Tick calls so far, counting the one that cancels.
    int32_t ticks = 0;
    int32_t ends = 0;
    // Index of the tick whose call returns 1 to cancel; -1 matches none.
    int32_t cancelAt = -1;
    // Runs inside every tick, before the count, to read the engine's per-line state.
    std::function<void()> onTick;
};
ProgressProbe* gProbe = nullptr;

void ProbeBegin(int32_t total) { gProbe->total = total; }
int32_t ProbeTick() {
    if (gProbe->onTick) gProbe->onTick();
    // Compared before the increment, so cancelAt 0 cancels on the very first tick.
    return gProbe->ticks++ == gProbe->cancelAt ? 1 : 0;
}
void ProbeEnd() { ++gProbe->ends; }

class RunnerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gProbe = &probe;
        // Enables progress reporting, then installs the probe as the begin, tick and end
        // callbacks.
        ProgressEnable(1);
        ProgressSetCallbacks(ProbeBegin, ProbeTick, ProbeEnd);
    }
    void TearDown() override {
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
        gProbe = nullptr;
        EngineTest::TearDown();
    }
    // Takes ownership of the raw result so each test frees it.
    DibPtr Run(PackedDib* source, const int32_t* rect = nullptr) { return DibPtr(engine->RunStages(source, rect)); }
    ProgressProbe probe;
};

}  // namespace

TEST_F(RunnerTest, ProgressTotalCountsTheLinesOfEveryStage) {
    // The image is 100 wide and 50 tall, so a row pass has 50 lines and a column pass 100.
    // Alternating from rows gives 50 + 100 = 150, fixed rows give 50 + 50 = 100, and fixed columns
    // give 200.
    struct Case { int32_t first, fixed, total; } const cases[] = {{0, 0, 150}, {0, 1, 100}, {1, 0, 150}, {1, 1, 200}};
    DibPtr image = MakeGradientImage(100, 50);
    for (const Case& c : cases) {
        engine->ResetEngine();
        engine->firstOrientation = c.first;
        engine->fixedOrientation = c.fixed;
        engine->AddStage0(&CFilterEngine::LoadLine, 2, 1, 1);
        probe = ProgressProbe{};
        DibPtr result = Run(image.get());
        ASSERT_NE(result, nullptr);
        // Begin receives the whole total up front, each line ticks once, and End runs once per
        // run.
        EXPECT_EQ(probe.total, c.total);
        EXPECT_EQ(probe.ticks, c.total);
        EXPECT_EQ(probe.ends, 1);
    }
}

TEST_F(RunnerTest, StagesAlternateRowsAndColumnsUnlessFixed) {
    DibPtr image = MakeGradientImage(6, 4);
    std::vector<int32_t> orientation;
    // Records alongRows once per stage, at its first line.
    probe.onTick = [&] {
        if (engine->lineIndex == 0) orientation.push_back(engine->alongRows);
    };
    engine->AddStage0(&CFilterEngine::LoadLine, 3, 1, 1);
    Run(image.get());
    // Unfixed, passes alternate, starting along rows.
    EXPECT_EQ(orientation, (std::vector<int32_t>{1, 0, 1}));

    orientation.clear();
    engine->ResetEngine();
    engine->firstOrientation = 1;
    engine->fixedOrientation = 1;
    engine->AddStage0(&CFilterEngine::LoadLine, 2, 1, 1);
    Run(image.get());
    // firstOrientation 1 starts along columns, and fixedOrientation keeps every pass there.
    EXPECT_EQ(orientation, (std::vector<int32_t>{0, 0}));
}

TEST_F(RunnerTest, EveryLineIsReseededFromItsIndex) {
    // Four wide and 13 tall, so one row pass ticks 13 times.
    DibPtr image = MakeGradientImage(4, 50000 / 4000 + 1);
    engine->seedBase = 2000000000;
    std::vector<int32_t> seeds;
    // randomState as the tick sees it, after the runner reseeded the current line.
    probe.onTick = [&] { seeds.push_back(engine->randomState); };
    engine->LoadLine();
    Run(image.get());
    ASSERT_EQ(seeds.size(), 13u);
    for (int32_t i = 0; i < 13; ++i) {
        // 32-bit wrap-around of line index * 54321 + seed base.
        const int32_t expected = static_cast<int32_t>(static_cast<uint32_t>(i) * 54321u + 2000000000u);
        // For i up to 12 the sum peaks at 2000651852, below 2^31; forming it unsigned keeps the
        // expectation defined either way.
        EXPECT_EQ(seeds[static_cast<size_t>(i)], expected);
    }
}

TEST_F(RunnerTest, WindowAtTheSelectionEdgeIsClampedAndMarkedOutside) {
    DibPtr image = MakeGradientImage(20, 20);
    // The selection covers columns and rows 5 to 14 of the 20 by 20 image.
    const int32_t rect[4] = {5, 5, 15, 15};
    int32_t checked = 0;
    probe.onTick = [&] {
        // Only the first line of the first stage, whose upper window rows lie above the selection.
        if (engine->lineIndex != 0 || engine->stageIndex != 0) return;
        // Window row 8 is the current line and rows 0 to 7 lie above it; with clipping they repeat
        // the selection's first row, marked outside with alpha 0.
        for (int32_t k = 0; k < 8; ++k) {
            const DibPixel& p = engine->window[k][0];
            EXPECT_EQ(p.green, 5) << k;  // the selection's first row
            EXPECT_EQ(p.inside, 0);
            EXPECT_EQ(p.alpha, 0);
        }
        // Margin positions left of the selection are outside; reads past either side clamp to
        // column 5 or column 14, so index 17 reads column 14.
        EXPECT_EQ(engine->window[8][-1].inside, 0);
        EXPECT_EQ(engine->window[8][-8].blue, 5);
        EXPECT_EQ(engine->window[8][0].inside, 1);
        EXPECT_EQ(engine->window[9][0].green, 6);
        EXPECT_EQ(engine->window[8][17].blue, 14);
        // inputLine aliases the window's centre row.
        EXPECT_EQ(engine->inputLine, engine->window[8]);
        ++checked;
    };
    engine->LoadLine();
    Run(image.get(), rect);
    EXPECT_EQ(checked, 1);

    checked = 0;
    engine->ResetEngine();
    // With clipping off, window rows come from the image itself and are marked inside even beyond
    // the selection.
    engine->noSelectionClip = 1;
    probe.onTick = [&] {
        if (engine->lineIndex != 0) return;
        for (int32_t k = 3; k < 8; ++k) {  // rows 0..4 lie above the selection
            // k 3 maps to image row 0; smaller k would lie above the image and are not checked.
            EXPECT_EQ(engine->window[k][0].green, 5 + k - 8);
            EXPECT_EQ(engine->window[k][0].inside, 1);
        }
        // Three left of selection column 5 reads image column 2.
        EXPECT_EQ(engine->window[8][-3].blue, 2);
        ++checked;
    };
    engine->LoadLine();
    Run(image.get(), rect);
    EXPECT_EQ(checked, 1);
}

TEST_F(RunnerTest, WindowRingReadsEachLineOnceAndKeepsMarginsForWidthOne) {
    // One column and 30 rows: the eight-pixel margins on each side must repeat the single pixel.
    DibPtr image = MakeGradientImage(1, 30);
    int32_t lines = 0;
    probe.onTick = [&] {
        const int32_t y = engine->lineY;
        for (int32_t k = 0; k < kWindowLines; ++k) {
            // Window row k holds image row y + k - 8, clamped to 0..29 at both ends of the image.
            const int32_t expected = std::clamp(y + k - 8, 0, 29);
            EXPECT_EQ(engine->window[k][0].green, expected) << "line " << y << " window " << k;
            EXPECT_EQ(engine->window[k][-8].green, expected);
            EXPECT_EQ(engine->window[k][8].green, expected);
        }
        ++lines;
    };
    engine->LoadLine();
    Run(image.get());
    EXPECT_EQ(lines, 30);
}

TEST_F(RunnerTest, SelectionOutsideTheImageRunsOverTheWholeImage) {
    DibPtr image = MakeGradientImage(8, 6);
    // The selection lies wholly past the 8 by 6 image, so the run uses the whole image: selection
    // 8 by 6, one tick per row.
    const int32_t rect[4] = {100, 100, 200, 200};
    engine->LoadLine();
    DibPtr result = Run(image.get(), rect);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(engine->selection.width, 8);
    EXPECT_EQ(engine->selection.height, 6);
    EXPECT_EQ(probe.ticks, 6);
}

TEST(TileLayout, ThreeByOneTilesOnTenPixels) {
    // Ten positions in tiles of at most 3 need four tiles; the boundaries 0, 2, 5, 7, 10 are t ×
    // 10 / 4 rounded down, and position 4 falls in tile 1.
    const int32_t count = TileCount(10, 3);
    ASSERT_EQ(count, 4);
    std::vector<int32_t> boundaries;
    for (int32_t t = 0; t <= count; ++t) boundaries.push_back(TileBoundary(10, count, t));
    EXPECT_EQ(boundaries, (std::vector<int32_t>{0, 2, 5, 7, 10}));
    EXPECT_EQ(TileIndexAt(10, count, 4), 1);
    EXPECT_EQ(TileCount(5, 1), 5);
}

// The tiles of a band, against the walk over every position that tile
// mode made before (a tile where the index changes at the next position),
// and the position each band is called on, against TileIndexAt.
TEST(TileLayout, TilesOfABandAreThoseTheWalkOverPositionsMeets) {
    using Tile = std::array<int32_t, 3>;
    // Every extent up to 40 with tile sizes up to two past it, so tiles larger than the extent are
    // included.
    for (int32_t extent = 1; extent <= 40; ++extent) {
        for (int32_t size = 1; size <= extent + 2; ++size) {
            const int32_t tiles = TileCount(extent, size);
            for (int32_t band = 0; band < 4; ++band) {
                // Offset of each of four bands with stagger on; the walk covers extent + offset
                // positions.
                const int32_t offset = TileBandOffset(extent, tiles, band, 1);
                std::vector<Tile> walked;
                const int32_t end = extent + offset;
                for (int32_t k = 0; k < end; ++k) {
                    const int32_t tile = TileIndexAt(extent, tiles, k);
                    // A tile is emitted at the last position before its index changes, with its
                    // boundaries shifted back by the band's offset, as ForEachTileAlong must hand
                    // them to its callback.
                    if (k + 1 < end && TileIndexAt(extent, tiles, k + 1) == tile) continue;
                    walked.push_back({tile, TileBoundary(extent, tiles, tile) - offset,
                                      TileBoundary(extent, tiles, tile + 1) - offset});
                }
                std::vector<Tile> listed;
                ForEachTileAlong(extent, tiles, offset, [&](int32_t tile, int32_t start, int32_t stop) {
                    listed.push_back({tile, start, stop});
                });
                EXPECT_EQ(listed, walked) << extent << " " << size << " " << band;
            }
            for (int32_t t = 0; t < tiles; ++t) {
                // The position returned must lie in tile t and be followed by tile t + 1 or by the
                // end of the extent.
                const int32_t at = LastPositionInTile(extent, tiles, t);
                EXPECT_EQ(TileIndexAt(extent, tiles, at), t) << extent << " " << size;
                EXPECT_TRUE(at + 1 == extent || TileIndexAt(extent, tiles, at + 1) == t + 1) << extent << " " << size;
            }
        }
    }
}

TEST_F(RunnerTest, TileStageIsCalledAtTheEndOfEachBand) {
    DibPtr image = MakeGradientImage(10, 5);
    std::vector<int32_t> bandEnds;
    // Records tileBottom each tick when the stage was called on that line, otherwise -1.
    probe.onTick = [&] { bandEnds.push_back(engine->called ? engine->tileBottom : -1); };
    // Count word 3 | 1 << 16 means tiles 3 wide and 1 tall, queued without a window as asserted
    // next.
    engine->AddStage0(&CFilterEngine::AddEmptyStage, 3 | (1 << 16), 1, 1);
    ASSERT_EQ(engine->stages[0].window, 0);
    Run(image.get());
    // Bands one line tall end at every line, so the stage runs on each one, with bottoms 1 to 5.
    EXPECT_EQ(bandEnds, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // After the last call: ten columns in four tiles, the last spanning 7 to 10, five bands, and
    // area 3 × 1 = 3.
    EXPECT_EQ(engine->tileColumns, 4);
    EXPECT_EQ(engine->tileRows, 5);
    EXPECT_EQ(engine->tileLeft, 7);
    EXPECT_EQ(engine->tileRight, 10);
    EXPECT_EQ(engine->tileArea, 3);

    // Bands of two lines: only every second line calls the stage.
    engine->ResetEngine();
    bandEnds.clear();
    probe = ProgressProbe{};
    probe.onTick = [&] { bandEnds.push_back(engine->firstLine); };
    // Tiles two lines tall on five rows give three bands.
    engine->AddStage0(&CFilterEngine::AddEmptyStage, 3 | (2 << 16), 0, 0);
    Run(image.get());
    EXPECT_EQ(engine->tileRows, 3);
    // firstLine reads 1 only at the first line's tick.
    EXPECT_EQ(bandEnds, (std::vector<int32_t>{1, 0, 0, 0, 0}));
}

TEST_F(RunnerTest, StaggeredOddBandsStartHalfATileEarly) {
    DibPtr image = MakeGradientImage(12, 4);
    std::vector<std::pair<int32_t, int32_t>> lastTiles;
    probe.onTick = [&] { lastTiles.emplace_back(engine->tileLeft, engine->tileRight); };
    // A negative count staggers: tiles 4 wide and 2 tall, so four rows make two bands.
    engine->AddStage0(&CFilterEngine::AddEmptyStage, -(4 | (2 << 16)), 0, 0);
    ASSERT_EQ(engine->stages[0].staggered, 1);
    Run(image.get());
    ASSERT_EQ(lastTiles.size(), 4u);
    EXPECT_EQ(lastTiles[1], std::make_pair(8, 12));   // band 0: tiles 0, 4, 8, 12
    EXPECT_EQ(lastTiles[3], std::make_pair(10, 14));  // band 1: shifted by 2, one more tile
}

TEST_F(RunnerTest, CancellingOnTheFirstLineReturnsNothing) {
    DibPtr image = MakeGradientImage(16, 16);
    // Requests an auxiliary image so that cancelling must free it too.
    engine->wantAuxImage1 = 1;
    engine->AddStage0(&CFilterEngine::LoadLine, 2, 1, 1);
    probe.cancelAt = 0;
    DibPtr result = Run(image.get());
    EXPECT_EQ(result, nullptr);
    // No tick follows the cancelling one, and End still runs once.
    EXPECT_EQ(probe.ticks, 1);
    EXPECT_EQ(probe.ends, 1);
    // Every run buffer is released, yet running stays set until ResetEngine.
    EXPECT_EQ(engine->resultBlock, nullptr);
    EXPECT_EQ(engine->maskPlane, nullptr);
    EXPECT_EQ(engine->auxBlock1, nullptr);
    EXPECT_EQ(engine->auxImage1.bits, nullptr);
    EXPECT_EQ(engine->workingImage.bits, nullptr);
    EXPECT_EQ(engine->running, 1);  // until the next ResetEngine
    EXPECT_EQ(engine->runFailure, RunFailure::kCancelled);
}

TEST_F(RunnerTest, AfterARunLineTransfersTouchNoImage) {
    DibPtr image = MakeGradientImage(4, 4);
    engine->LoadLine();
    DibPtr result = Run(image.get());
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(engine->running, 1);
    // Pixels of 9s would show up in any image the calls still wrote to.
    std::vector<DibPixel> line(4, DibPixel{9, 9, 9, 9, 9, 9});
    // workingImage holds no bits after the run; the write lands nowhere and the read yields a
    // background pixel.
    engine->WriteLineTo(&engine->workingImage, line.data());
    engine->ReadLineFrom(&engine->workingImage, line.data());
    EXPECT_EQ(line[0].blue, 0);  // background pixel
    EXPECT_EQ(PixelAt(result.get(), 0, 3).blue, 0);
    // Copying between images the run has released copies no lines.
    EXPECT_EQ(engine->CopySelectionLines(&engine->workingImage, &engine->sourceImage), 0);
    engine->FillMaskPlane(7);
    engine->LoadLine();  // run mode outside a run: copies work-buffer lines only
}

TEST_F(RunnerTest, AuxiliaryImagesAndTheMaskPlaneExistDuringTheRun) {
    DibPtr image = MakeGradientImage(6, 5);
    engine->wantAuxImage1 = 1;
    int32_t checked = 0;
    probe.onTick = [&] {
        if (engine->lineIndex != 2) return;
        EXPECT_NE(engine->auxImage1.bits, nullptr);
        EXPECT_EQ(engine->auxImage2.bits, nullptr);
        std::vector<DibPixel> line(6, DibPixel{9, 9, 9, 9, 9, 9});
        engine->ReadLineFrom(&engine->auxImage1, line.data());
        EXPECT_EQ(line[3].blue, 3);
        EXPECT_EQ(line[3].green, 2);
        engine->ReadLineFrom(&engine->auxImage2, line.data());  // not made: background pixel
        EXPECT_EQ(line[3].blue, 0);
        EXPECT_EQ(line[3].alpha, 0);
        // Writing to the absent image must be ignored.
        engine->WriteLineTo(&engine->auxImage2, line.data());
        ASSERT_NE(engine->maskPlane, nullptr);
        // maskLine points at the current line's row of the 6-wide plane and advances one byte per
        // pixel.
        EXPECT_EQ(engine->maskLine, engine->maskPlane + 2 * 6);
        EXPECT_EQ(engine->maskStep, 1);
        EXPECT_EQ(engine->maskLine[5], 0);
        // The plane is 6 × 5, so index 29 is its last byte.
        engine->FillMaskPlane(9);
        EXPECT_EQ(engine->maskPlane[29], 9);
        // Clears a line from (0,0) to (5,4): both ends and the pixels it passes are zeroed.
        engine->ClearMaskPlaneLine(0, 0, 5, 4);
        EXPECT_EQ(engine->maskPlane[0], 0);
        EXPECT_EQ(engine->maskPlane[4 * 6 + 5], 0);
        EXPECT_EQ(engine->maskPlane[1], 0);  // (1, 0)
        EXPECT_EQ(engine->maskPlane[2], 9);  // the line passes (2, 1)
        ++checked;
    };
    engine->LoadLine();
    DibPtr result = Run(image.get());
    EXPECT_EQ(checked, 1);
    // The mask plane and auxiliary block are freed when the run ends.
    EXPECT_EQ(engine->maskPlane, nullptr);
    EXPECT_EQ(engine->auxBlock1, nullptr);
}

TEST_F(RunnerTest, BackgroundFillCoversTheSelectionBeforeTheFirstStage) {
    DibPtr image = MakeGradientImage(8, 8);
    const int32_t rect[4] = {2, 2, 6, 6};
    engine->backgroundFill = static_cast<int32_t>(0xFF0000FFu);  // red
    // alphaWanted gives the result an alpha channel, so alpha 0 inside the selection differs from
    // the source's 255 outside.
    engine->alphaWanted = 1;
    DibPtr result = Run(image.get(), rect);
    ASSERT_NE(result, nullptr);
    // (3,3) lies inside the 2..5 selection, and (1,1) outside keeps its source pixel.
    const DibPixel inside = PixelAt(result.get(), 3, 3);
    EXPECT_EQ(inside.red, 255);
    EXPECT_EQ(inside.blue, 0);
    EXPECT_EQ(inside.alpha, 0);
    const DibPixel outside = PixelAt(result.get(), 1, 1);
    EXPECT_EQ(outside.blue, 1);
    EXPECT_EQ(outside.alpha, 255);
}

TEST_F(RunnerTest, ResultDepthFollowsTheAlphaSettings) {
    struct Case { int32_t depth, alphaWanted, alphaFromSource, keepDepth, expected; } const cases[] = {
        {24, 0, 0, 0, 24}, {24, 1, 0, 0, 32}, {32, 0, 0, 0, 32}, {24, 1, 1, 0, 24}, {32, 0, 1, 0, 32}, {8, 0, 0, 1, 8}};
    // A 24-bit source becomes 32 only when alpha is wanted and not taken from the source; 32 stays
    // 32, and keepDepth leaves 8-bit at 8.
    for (const Case& c : cases) {
        engine->ResetEngine();
        DibPtr image = MakeGradientImage(4, 4, c.depth);
        ASSERT_NE(image, nullptr);
        engine->alphaWanted = c.alphaWanted;
        engine->alphaFromSource = c.alphaFromSource;
        engine->keepDepth = c.keepDepth;
        DibPtr result = Run(image.get());
        ASSERT_NE(result, nullptr);
        DibInfo info;
        DibGetInfo(result.get(), &info);
        EXPECT_EQ(info.bitCount, c.expected) << c.depth << " " << c.alphaWanted << c.alphaFromSource << c.keepDepth;
    }
}

TEST_F(RunnerTest, InvalidSourceReturnsNothing) {
    engine->LoadLine();
    // Null and a zeroed buffer are both refused before progress begins, so total stays -1.
    EXPECT_EQ(Run(nullptr), nullptr);
    EXPECT_EQ(engine->runFailure, RunFailure::kUnusableSource);
    uint8_t junk[64] = {};
    EXPECT_EQ(Run(junk), nullptr);
    EXPECT_EQ(engine->runFailure, RunFailure::kUnusableSource);
    EXPECT_EQ(probe.total, -1);
    // The reason is the last run's: a run that makes its image clears it.
    DibPtr image = MakeGradientImage(4, 4);
    EXPECT_NE(Run(image.get()), nullptr);
    EXPECT_EQ(engine->runFailure, RunFailure::kNone);
}

TEST_F(RunnerTest, RunWithoutTheWorkBufferSaysSo) {
    DibPtr image = MakeGradientImage(4, 4);
    engine->LoadLine();
    // The shared work buffer is removed for this run and restored before any check, so a failed
    // expectation can't leave later tests without it.
    uint8_t* const work = WorkBuffer();
    WorkBufferSet(nullptr);
    DibPtr result = Run(image.get());
    WorkBufferSet(work);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(engine->runFailure, RunFailure::kNoWorkBuffer);
}

TEST_F(RunnerTest, CentreGeometryFromOffsetsAndFromAPoint) {
    DibPtr image = MakeGradientImage(200, 100);
    // With offset -100 on a 200-wide image the centre lands on x 0, the left edge.
    engine->centreOffsetX = -100;
    engine->centreOffsetY = 50;
    Run(image.get());
    // centreSet stays 0 when the centre comes from offsets.
    EXPECT_EQ(engine->centreSet, 0);
    EXPECT_EQ(engine->centreX, 0.0);
    EXPECT_EQ(engine->centreY2, 148);  // 150 * 99 / 100
    // centreY is half of centreY2: 148 / 2 = 74.
    EXPECT_EQ(engine->centreY, 74.0);
    EXPECT_EQ(engine->nearEdgeX, 0.0);
    EXPECT_EQ(engine->invNearEdgeX, 0.0);
    EXPECT_EQ(engine->invCentreToLeft, 0.0);  // on the edge: no reciprocal
    // farEdgeX is the last column, 199.
    EXPECT_EQ(engine->farEdgeX, 199.0);

    int32_t point[2] = {10000, 10000};
    engine->ResetEngine();
    // A point far outside the image: centreSet becomes -1 and the centre clamps to (200, 100), one
    // past the last pixel.
    engine->centrePoint = point;
    Run(image.get());
    EXPECT_EQ(engine->centreSet, -1);
    EXPECT_EQ(engine->centreX, 200.0);
    EXPECT_EQ(engine->centreY, 100.0);
    // The right and bottom distances are 199 - 200 = -1; a negative distance gets reciprocal 0,
    // while the left distance 200 gives 1/200.
    EXPECT_EQ(engine->centreToRight, -1.0);
    EXPECT_EQ(engine->centreToBottom, -1.0);
    EXPECT_EQ(engine->invCentreToRight, 0.0);
    EXPECT_DOUBLE_EQ(engine->invCentreToLeft, 1.0 / 200.0);
    EXPECT_EQ(engine->nearEdgeX, -1.0);
    EXPECT_EQ(engine->centrePixel.blue, 199);  // clamped read of the last pixel
    EXPECT_NEAR(engine->centreAngle, 225.0, 1e-9);  // down and to the right
}

TEST_F(RunnerTest, NoStagesReturnsTheConvertedSource) {
    DibPtr image = MakeGradientImage(5, 3);
    DibPtr result = Run(image.get());
    ASSERT_NE(result, nullptr);
    // With nothing queued the result is the converted source, and End still runs once.
    EXPECT_EQ(PixelAt(result.get(), 4, 2).red, 6);
    EXPECT_EQ(probe.ends, 1);
}

// A line-local stage's column pass goes a block of columns at a time: every
// column must still reach its own line, at any selection width, and a
// cancelled run must leave nothing behind.
TEST_F(RunnerTest, ColumnBlocksKeepEveryColumnInItsPlace) {
    // The full image, an inner rectangle, a one-column selection and a short one, so column blocks
    // meet widths down to one column.
    const int32_t rects[][4] = {{0, 0, 37, 9}, {5, 2, 36, 8}, {20, 0, 21, 9}, {1, 1, 18, 3}};
    DibPtr image = MakeGradientImage(37, 9);
    for (const auto& rect : rects) {
        engine->ResetEngine();
        // Starts along columns so the line-local pass goes through column blocks.
        engine->firstOrientation = 1;
        engine->AddStage0(&CFilterEngine::LoadLine, 2, 1, 1);
        // The argument matches the number of records just queued, here and below.
        engine->MarkLineLocal(2);
        probe = ProgressProbe{};
        DibPtr result = Run(image.get(), rect);
        ASSERT_NE(result, nullptr);
        // LoadLine copies, so every pixel, inside the selection or not, must equal the source.
        for (int32_t y = 0; y < 9; ++y) {
            for (int32_t x = 0; x < 37; ++x) {
                const DibPixel got = PixelAt(result.get(), x, y);
                const DibPixel want = PixelAt(image.get(), x, y);
                ASSERT_EQ(got.blue, want.blue) << x << "," << y;
                ASSERT_EQ(got.green, want.green) << x << "," << y;
                ASSERT_EQ(got.red, want.red) << x << "," << y;
            }
        }
    }
    engine->ResetEngine();
    engine->firstOrientation = 1;
    engine->AddStage0(&CFilterEngine::LoadLine, 1, 1, 1);
    engine->MarkLineLocal(1);
    probe = ProgressProbe{};
    // Cancels at the sixth tick, part-way through the column pass.
    probe.cancelAt = 5;
    EXPECT_EQ(Run(image.get()), nullptr);
    // The next run starts clean: nothing held from the cancelled one.
    probe = ProgressProbe{};
    DibPtr again = Run(image.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(PixelAt(again.get(), 3, 4).red, PixelAt(image.get(), 3, 4).red);
}

// A stage that writes colour only leaves the output line's other bytes as
// the run found them. However the result is made, by conversion or by taking
// a 32-bit source over whole, the run starts with the source's last row
// there and the rest of the line cleared, never with what an earlier run
// left (a column runs past the row's width).
TEST_F(RunnerTest, RunStartsWithTheSourcesLastRowInTheOutputLine) {
    for (const int32_t depth : {24, 32}) {
        SCOPED_TRACE(depth);
        DibPtr image = MakeGradientImage(6, 4, depth);
        ASSERT_NE(image, nullptr);
        // Stale bytes in the work buffer's first eight pixels stand for what an earlier run left.
        const DibPixel stale{9, 9, 9, 7, 7, 7};
        std::fill_n(WorkBufferPixelRow(), 8, stale);
        engine->ResetEngine();
        engine->alphaWanted = 1;
        // No stages are queued; alphaWanted gives a 32-bit result from either depth.
        ASSERT_NE(Run(image.get()), nullptr);
        for (int32_t x = 0; x < 6; ++x) {
            const DibPixel p = WorkBufferPixelRow()[x];
            // Pixels 0 to 5 hold the source's last row, green 3, with full alpha.
            EXPECT_EQ(p.blue, x);
            EXPECT_EQ(p.green, 3);
            EXPECT_EQ(p.alpha, 255) << x;
        }
        // Past the 6-pixel row the line is cleared, not left stale.
        EXPECT_EQ(WorkBufferPixelRow()[6].alpha, 0);
        EXPECT_EQ(WorkBufferPixelRow()[7].key, 0);
    }
}
