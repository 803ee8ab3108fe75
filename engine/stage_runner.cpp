#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/filter_engine.h"
#include "engine/pass_bands.h"
#include "engine/tile_layout.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"

namespace {

std::atomic<PassObserver> gPassObserver{nullptr};

}  // namespace

void SetPassObserver(PassObserver observer) { gPassObserver.store(observer); }

PackedDib* CFilterEngine::RunStages(PackedDib* source, const int32_t* rect) {
    resultBlock = nullptr;
    // A queue that lost a compose step or a post-operation would run another
    // filter than the one described: nothing is allocated or reported.
    if (queueOverflows != 0) {
        runFailure = RunFailure::kQueueOverflow;
        return nullptr;
    }
    // A run that runs out of memory on any of its threads ends as a
    // cancelled one does: no exception leaves the engine.
    try {
        runFailure = SetUpRun(source, rect);
        if (runFailure != RunFailure::kNone) {
            DibFreeBlock(resultBlock);
            resultBlock = nullptr;
            CleanUpRun();
            return nullptr;
        }
        for (int32_t i = 0; i < stageCount; ++i) {
            const FilterStage& stage = stages[static_cast<size_t>(i)];
            randomState = seedBase;
            SetStageOrientation(i);
            firstLine = 1;
            passSetUpDone = 0;
            tilePassDone = 0;
            called = 0;
            stageIndex = i;
            passIndex = stage.passIndex;
            windowToneReady = 0;
            workingImage.markMap = nullptr;
            sourceImage.markMap = nullptr;
            const bool tileMode = stage.tileWidth != 0 && stage.tileHeight != 0;
            const bool columnBlocks = UsesColumnBlocks(stage);
            columnReader.Reset();
            const PassObserver observer = gPassObserver.load(std::memory_order_relaxed);
            const auto passStart = std::chrono::steady_clock::now();
            const int32_t bands = PassBands(stage, tileMode);
            bool cancelled = false;
            runProgress.StartPass(lineCount);
            if (bands > 1) {
                cancelled = !RunBands(stage, bands);
            } else {
                for (int32_t j = 0; j < lineCount && !cancelled; ++j) {
                    RunPassLine(stage, j, tileMode, columnBlocks, nullptr);
                    cancelled = !runProgress.LineDone(j);
                }
            }
            if (cancelled) {
                runFailure = RunFailure::kCancelled;
                break;
            }
            columnWriter.Flush();
            if (observer != nullptr) {
                PassReport report;
                report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - passStart).count();
                report.stageIndex = i;
                report.bands = bands;
                FindPassPins(stage, tileMode, &report.pins);
                observer(*this, stage, report);
            }
        }
    } catch (const std::bad_alloc&) {
        runFailure = RunFailure::kOutOfMemory;
    }
    if (runFailure != RunFailure::kNone) {
        // Nothing keeps the partial result.
        columnWriter.Discard();
        ProgressEnd();
        DibFreeBlock(resultBlock);
        resultBlock = nullptr;
        CleanUpRun();
        return nullptr;
    }
    ProgressEnd();
    CleanUpRun();
    return resultBlock;
}

bool CFilterEngine::PassProgress(int64_t done, int64_t total) {
    // Only the caller's thread talks to the hub.
    if (passBand != nullptr) return bandShared != nullptr && bandShared->cancel.load(std::memory_order_relaxed);
    return runProgress.StagePoll(done, total);
}

void CFilterEngine::RunPassLine(const FilterStage& stage, int32_t counter, bool tileMode, bool columnBlocks,
                                const PassBand* band) {
    SetLinePosition(counter);
    randomState = LineSeed(lineIndex);
    ReadWindow(stage, counter, columnBlocks, band);
    if (tileMode) {
        RunTileBand(stage);
    } else {
        CallStage(stage);
        called = 1;
    }
    RunPostOperations(stage);
    if (stage.writeBack && columnBlocks) {
        columnWriter.Add(workingImage, lineImageX, lineImageY, lineLength, outputLine);
    } else if (stage.writeBack) {
        DibWritePixels(&workingImage, lineImageX, lineImageY, DibRunWord(lineWidth, lineHeight), kRunRect, outputLine);
    }
    if (called) {
        firstLine = 0;
        firstCall = 0;
    }
}

void CFilterEngine::SetStageOrientation(int32_t stageNumber) {
    const int32_t turn = (firstOrientation ? 1 : 0) + (fixedOrientation ? 0 : stageNumber);
    alongColumns = turn & 1;
    alongRows = 1 - alongColumns;
    if (alongRows) {
        lineLength = selection.width;
        lineCount = selection.height;
        lineWidth = selection.width;
        lineHeight = 1;
        stepX = 1;
        stepY = 0;
        nextLineStepX = 0;
        nextLineStepY = 1;
        alongStart = selection.left;
        alongEnd = selection.right;
        acrossStart = selection.top;
        acrossEnd = selection.bottom;
    } else {
        lineLength = selection.height;
        lineCount = selection.width;
        lineWidth = 1;
        lineHeight = selection.height;
        stepX = 0;
        stepY = 1;
        nextLineStepX = 1;
        nextLineStepY = 0;
        alongStart = selection.top;
        alongEnd = selection.bottom;
        acrossStart = selection.left;
        acrossEnd = selection.right;
    }
}

void CFilterEngine::SetLinePosition(int32_t counter) {
    lineX = alongRows ? 0 : counter;
    lineY = alongRows ? counter : 0;
    lineImageX = selection.left + lineX;
    lineImageY = selection.top + lineY;
    lineIndex = lineX + lineY;
    lastLine = lineIndex >= lineCount - 1 ? 1 : 0;
    maskLine = maskPlane + static_cast<size_t>(lineImageY) * static_cast<size_t>(sourceImage.width) + lineImageX;
    maskStep = alongRows ? 1 : sourceImage.width;
}

// Column passes of line-local stages go a block of columns at a time; a
// compose step that reads or keeps what another line left (see
// ComposeTriplesAreLineLocal) keeps them to one column at a time, and so
// does a stage that leaves its keys in the ring for later passes: a block
// read copies whole records, key bytes too, where a plain read leaves the
// ring's keys as they were.
bool CFilterEngine::UsesColumnBlocks(const FilterStage& stage) const {
    if (!alongColumns || !stage.lineLocal || (stage.tileWidth != 0 && stage.tileHeight != 0)) return false;
    if (stage.centreKeys != 0) return false;
    return ComposeTriplesAreLineLocal(stage.compose, StageComposeCount(stage), ColourOnlyScratch());
}

// Window line k (offset k - 8 across the lines) lives in ring buffer
// (counter + k) mod 17, so each new line reads only line 16 and the others
// move one place on. In a band, the lines beyond it come from its copies.
//
// A sparkling window transform draws one random number per record of each
// line it reads, from the state of the line that reads it: on one thread
// line 0 reads lines -8 .. 8 one after another from its seed, and line c
// reads line c + 8 from its own. A band reads its first window as one
// thread would have read each of its lines, and where it takes a line from
// its copies (read so before the pass) it goes on from the state that read
// left, so its stage draws what it would on one thread.
void CFilterEngine::ReadWindow(const FilterStage& stage, int32_t counter, bool columnBlocks, const PassBand* band) {
    DibPixel* ring = reinterpret_cast<DibPixel*>(workBlock + kWindowRingOffset);
    if (!stage.window) {
        inputLine = ring + kWindowMargin;
        return;
    }
    const int32_t records = lineLength + 2 * kWindowMargin;
    const int32_t firstCounter = band != nullptr ? band->first : 0;
    const bool reseed = band != nullptr && WindowSparkles(stage);
    bool copied = false;
    for (int32_t k = 0; k < kWindowLines; ++k) {
        DibPixel* buffer = ring + static_cast<size_t>((counter + k) % kWindowLines) * kWorkLineRecords;
        window[k] = buffer + kWindowMargin;
        if (counter != firstCounter && k != kWindowLines - 1) continue;
        if (reseed && counter == firstCounter) randomState = WindowReadSeed(counter + k - kWindowCentre);
        if (const DibPixel* copy = band != nullptr ? band->EdgeLine(counter, k) : nullptr; copy != nullptr) {
            CopyWindowRecords(buffer, copy, records, band->keys);
            copied = k == kWindowLines - 1;
        } else if (columnBlocks) {
            // A band reads no column beyond its own: those come from its copies.
            const int32_t lastColumn = band != nullptr ? selection.left + band->end - 1
                                                       : selection.right - 1 + kWindowMargin;
            const DibInfo* from = stage.windowTransform[0] != 0 ? &sourceImage : &workingImage;
            columnReader.Read(*from, lineImageX + k - kWindowCentre, lineImageY - kWindowMargin, records, lastColumn,
                              buffer);
            if (stage.passIndex == 0) TransformWindowLine(stage.windowTransform, records, buffer);
        } else {
            ReadWindowLine(stage, counter, k, buffer);
        }
    }
    if (reseed && copied) {
        for (int32_t i = 0; i < records; ++i) StepRandomSeed();
    }
    inputLine = window[kWindowCentre];
}

int32_t CFilterEngine::WindowReadSeed(int32_t line) const {
    if (line > kWindowCentre) return LineSeed(line - kWindowCentre);
    int32_t state = LineSeed(0);
    const int64_t draws = int64_t{std::max(line + kWindowCentre, 0)} * (lineLength + 2 * kWindowMargin);
    for (int64_t n = 0; n < draws; ++n) state = NextRandomSeed(state);
    return state;
}

void CFilterEngine::ReadWindowLine(const FilterStage& stage, int32_t counter, int32_t k, DibPixel* buffer) {
    const DibInfo* from = stage.windowTransform[0] != 0 ? &sourceImage : &workingImage;
    const int32_t records = lineLength + 2 * kWindowMargin;
    const int32_t offset = k - kWindowCentre;
    if (alongRows) {
        DibReadPixels(from, selection.left - kWindowMargin, selection.top + counter + offset, DibRunWord(records, 1),
                      kRunRect, buffer);
    } else {
        DibReadPixels(from, selection.left + counter + offset, selection.top - kWindowMargin, DibRunWord(1, records),
                      kRunRect, buffer);
    }
    if (stage.passIndex == 0) TransformWindowLine(stage.windowTransform, records, buffer);
}

// Tile mode: the last line of each band of tiles calls the stage once per
// tile of that band. Boundaries divide the selection into nearly equal tiles.
// A stage that ran every tile of the pass at its first tile is called no more.
void CFilterEngine::RunTileBand(const FilterStage& stage) {
    if (tilePassDone != 0) return;
    const int32_t across = alongRows ? selection.height : selection.width;
    const int32_t along = alongRows ? selection.width : selection.height;
    const int32_t tileAcross = alongRows ? stage.tileHeight : stage.tileWidth;
    const int32_t tileAlong = alongRows ? stage.tileWidth : stage.tileHeight;
    const int32_t bands = TileCount(across, tileAcross);
    const int32_t band = TileIndexAt(across, bands, lineIndex);
    if (lineIndex + 1 < across && TileIndexAt(across, bands, lineIndex + 1) == band) return;

    const int32_t bandStart = TileBoundary(across, bands, band);
    const int32_t bandEnd = TileBoundary(across, bands, band + 1);
    const int32_t tiles = TileCount(along, tileAlong);
    firstTile = 1;
    ForEachTileAlong(along, tiles, TileBandOffset(along, tiles, band, stage.staggered),
                     [&](int32_t tile, int32_t tileStart, int32_t tileEnd) {
        if (tilePassDone != 0) return;
        if (alongRows) {
            tileLeft = tileStart;
            tileRight = tileEnd;
            tileTop = bandStart;
            tileBottom = bandEnd;
            tileRows = bands;
            tileRow = band;
            tileColumns = tiles;
            tileColumn = tile;
        } else {
            tileLeft = bandStart;
            tileRight = bandEnd;
            tileTop = tileStart;
            tileBottom = tileEnd;
            tileColumns = bands;
            tileColumn = band;
            tileRows = tiles;
            tileRow = tile;
        }
        tileWidth = tileRight - tileLeft;
        tileHeight = tileBottom - tileTop;
        tileArea = tileWidth * tileHeight;
        tileLastX = tileWidth - 1;
        tileLastY = tileHeight - 1;
        CallStage(stage);
        called = 1;
        firstTile = 0;
        firstLine = 0;
        firstCall = 0;
    });
}
