#include <algorithm>
#include <cstring>
#include <latch>
#include <new>

#include "engine/engine_threads.h"
#include "engine/compose_codes.h"
#include "engine/filter_engine.h"
#include "engine/pass_bands.h"
#include "imagelib/work_buffer.h"
#include "engine/window_transform_settings.h"

namespace {

// Below this many pixels per band a pass is not worth splitting when the
// engine picks the thread count itself.
constexpr int64_t kLeastBandPixels = 1 << 16;
// The output, scratch, operand and saved lines, which lie side by side.
constexpr size_t kLineBufferBytes = static_cast<size_t>(kEdgeVectorOffset - kPixelRowOffset);
static_assert(kEdgeVectorOffset - kPixelRowOffset == 4 * kWorkLineBytes);
// How often the caller looks at the other bands' progress while it waits.
constexpr int32_t kProgressWaitMilliseconds = 10;

// Reports the lines the bands finished since the last call, one tick each,
// until a tick asks to cancel; the cancel then reaches every band.
template <class Tick>
void ReportFinishedLines(PassBandShared& shared, Tick tick) {
    while (!shared.cancel.load() && shared.ticked < shared.done.load()) {
        ++shared.ticked;
        if (tick() != 0) shared.cancel.store(true);
    }
}

}  // namespace

// A pass runs in bands only when every line depends on nothing but its
// window: a line-local stage, no post-operation but a colour chain of steps
// that stay on the line and compose triples that do, nothing of the pass
// writing the mask plane a stage reads across lines, the auxiliary image a
// stage reads across lines there (or missing, for a stage that then samples
// the source image) and left alone by its compose steps and colour key, no
// tile mode, and in a column pass no two columns sharing a byte of the
// image, and a stage that reads its window's keys only where each read
// writes them. A window that sparkles draws as on one thread (ReadWindow).
void CFilterEngine::FindPassPins(const FilterStage& stage, bool tileMode, PassPins* pins) const {
    if (tileMode) pins->Add(PassPinKind::kTileMode);
    if (lineCount < 2) pins->Add(PassPinKind::kOneLine);
    if (!stage.lineLocal) pins->Add(PassPinKind::kNotMarked);
    const int32_t triples = StageComposeCount(stage);
    bool writesMask = ComposeTriplesWriteMask(stage.compose, triples);
    bool chainWritesAux1 = false;
    for (int32_t slot = 0; slot < kPostOpSlots; ++slot) {
        const int32_t code = stage.postOps[slot];
        if (code == kPostOpColourAdjust) {
            int32_t step = 0;
            if (const char* why = ColourChainAcrossLines(stage.colourAdjust, &step); why != nullptr) {
                pins->Add(PassPinKind::kColourChain, step, why);
            }
            writesMask = writesMask || ColourChainWritesMask(stage.colourAdjust);
            chainWritesAux1 = chainWritesAux1 || ColourChainWritesAux1(stage.colourAdjust);
        } else if (code != kPostOpCompose && code != kPostOpFree) {
            pins->Add(PassPinKind::kPostOperation, code);
        }
    }
    int32_t at = 0;
    if (const char* why = ComposeTriplesAcrossLines(stage.compose, triples, ColourOnlyScratch(), &at);
        why != nullptr) {
        pins->Add(PassPinKind::kComposeTriples, stage.compose[at][0] & static_cast<int32_t>(kComposeOpMask), why);
    }
    if (stage.maskAcross != 0 && writesMask) pins->Add(PassPinKind::kMaskAcross);
    if (stage.auxAcross != 0) {
        const DibInfo& aux = stage.auxAcross == 1 ? auxImage1 : auxImage2;
        const bool written = aux.bits != nullptr && (ComposeTriplesWriteAux(stage.compose, triples, stage.auxAcross) ||
                                                     (stage.auxAcross == 1 && chainWritesAux1));
        if ((aux.bits == nullptr && stage.auxMissingReadsSource == 0) || written) {
            pins->Add(PassPinKind::kAuxAcross, stage.auxAcross);
        }
    }
    if (stage.windowKeys != 0 && !WindowWritesKeys(stage)) pins->Add(PassPinKind::kWindowKeys);
    if (alongColumns && (workingImage.bitCount < 8 || workingImage.runLength != 0)) {
        pins->Add(PassPinKind::kColumnPass);
    }
}

bool WindowSparkles(const FilterStage& stage) {
    return stage.window && stage.passIndex == 0 && stage.windowTransform[kWindowSparkleChance] != 0 &&
           stage.windowTransform[kWindowSparkleStrength] != 0;
}

bool WindowWritesKeys(const FilterStage& stage) {
    return stage.passIndex == 0 && stage.windowTransform[kWindowChannelOutput] == kChannelLumaKey;
}

uint32_t CFilterEngine::ColourOnlyScratch() const {
    uint32_t bits = kComposeToMask;
    if (auxImage1.bitCount != 32) bits |= kComposeToAux1;
    if (auxImage2.bitCount != 32) bits |= kComposeToAux2;
    return bits;
}

int32_t CFilterEngine::StageThreads() const {
    if (passBand != nullptr) return 1;
    return threadCount > 0 ? threadCount : EngineProcessorCount();
}

int32_t CFilterEngine::PassBands(const FilterStage& stage, bool tileMode) const {
    PassPins pins;
    FindPassPins(stage, tileMode, &pins);
    if (pins.count != 0) return 1;
    int32_t count = threadCount > 0 ? threadCount : EngineProcessorCount();
    if (threadCount <= 0) {
        const int64_t pixels = int64_t{lineCount} * lineLength;
        count = static_cast<int32_t>(std::min<int64_t>(count, pixels / kLeastBandPixels));
    }
    return std::clamp(count, 1, lineCount);
}

const char* PassPinName(PassPinKind kind) {
    switch (kind) {
        case PassPinKind::kTileMode: return "tile mode";
        case PassPinKind::kOneLine: return "one line";
        case PassPinKind::kNotMarked: return "stage not marked";
        case PassPinKind::kPostOperation: return "post-operation";
        case PassPinKind::kColourChain: return "colour chain";
        case PassPinKind::kComposeTriples: return "compose triple";
        case PassPinKind::kMaskAcross: return "mask plane written while read across";
        case PassPinKind::kAuxAcross: return "aux image written while read across";
        case PassPinKind::kColumnPass: return "column pass";
        case PassPinKind::kWindowKeys: return "window keys not written by its reads";
    }
    return "?";
}

bool CFilterEngine::ReserveBandEngines(int32_t count, std::vector<BandEngineBlocks>* blocks) {
    blocks->clear();
    blocks->resize(static_cast<size_t>(std::max(count, 1)));
    if (static_cast<int32_t>(bandEngines.size()) < count - 1) bandEngines.resize(static_cast<size_t>(count - 1));
    for (int32_t k = 1; k < count; ++k) {
        if (bandEngines[static_cast<size_t>(k - 1)] != nullptr) continue;
        BandEngineBlocks& band = (*blocks)[static_cast<size_t>(k)];
        band.engine.reset(::operator new(sizeof(CFilterEngine), std::nothrow));
        band.work.reset(static_cast<uint8_t*>(std::malloc(kWorkBufferSize)));
        if (band.engine == nullptr || band.work == nullptr) {
            blocks->clear();
            return false;
        }
    }
    return true;
}

void CFilterEngine::BuildBandEngine(int32_t band, BandEngineBlocks* blocks) {
    if (blocks->engine == nullptr) return;
    // The room is the engine's once it is built in it.
    std::unique_ptr<CFilterEngine> engine(::new (blocks->engine.get()) CFilterEngine());
    static_cast<void>(blocks->engine.release());
    engine->ownWorkBlock = std::move(blocks->work);
    engine->workBlock = engine->ownWorkBlock.get();
    bandEngines[static_cast<size_t>(band - 1)] = std::move(engine);
}

void CFilterEngine::AdoptPass(const CFilterEngine& from) {
    static_cast<FilterEnginePassState&>(*this) = from;

    // Line buffers and scratch in this engine's own block; the edge vectors
    // and the palette scratch as the caller's hold them. A line reads only
    // the vectors of its own positions, so those of a longer line stay
    // behind (the copy touches fresh memory in each band engine).
    AttachWorkBlock(workBlock);
    const size_t vectorBytes = std::min(static_cast<size_t>(std::max(lineLength, 0)) * sizeof(EdgeVector),
                                        static_cast<size_t>(kPaletteScratchOffset - kEdgeVectorOffset));
    std::memcpy(edgeVectors, from.edgeVectors, vectorBytes);
    std::memcpy(workBlock + kPaletteScratchOffset, from.workBlock + kPaletteScratchOffset,
                static_cast<size_t>(kWorkBufferSize - kPaletteScratchOffset));
    // The line buffers as the caller's hold them: a stage that writes only
    // the colour of its output line leaves the other bytes as they were
    // before the pass, and what no line of the pass writes goes on as it was.
    std::memcpy(workBlock + kPixelRowOffset, from.workBlock + kPixelRowOffset, kLineBufferBytes);
    // Later bands start after the run's first call.
    firstCall = 0;
    columnReader.Reset();
}

// Sizes the copies of what band needs from beyond its own lines; the
// caller's heap holds them all, whichever thread fills them.
void CFilterEngine::SizeBandCopies(const FilterStage& stage, PassBand& band) const {
    if (stage.reach > 0) {
        // Lines beyond the selection too: a read there may be clamped to
        // its first or last line, which another band may write.
        band.reachFirst = band.first - stage.reach;
        band.reachEnd = band.end + stage.reach;
        band.lineRecords = lineLength;
        const int32_t lines = band.first - band.reachFirst + band.reachEnd - band.end;
        band.reachLines.resize(static_cast<size_t>(lines) * static_cast<size_t>(lineLength));
        band.reachReads.resize(static_cast<size_t>(lines));
    }
    if (!stage.window) return;
    // Window lines within the band are its own until it writes them: only
    // those outside it (or reads clamped onto another band's lines) need
    // copies.
    for (int32_t w = 0; w < kWindowLines; ++w) {
        const int32_t line = band.first + w - kWindowCentre;
        band.headSlot[w] = line >= band.first && line < band.end ? -1 : band.headLines++;
    }
    const int32_t tail = band.end - band.tailStart;
    band.edges.resize(static_cast<size_t>(band.headLines + std::max(tail, 0)) * static_cast<size_t>(band.records));
}

// Clears and fills the copies of band, before any band runs.
void CFilterEngine::ReadBandCopies(const FilterStage& stage, PassBand& band) {
    std::fill(band.reachLines.begin(), band.reachLines.end(), DibPixel{});
    std::fill(band.edges.begin(), band.edges.end(), DibPixel{});
    const int32_t reachLines = static_cast<int32_t>(band.reachReads.size());
    for (int32_t slot = 0; slot < reachLines; ++slot) {
        band.reachReads[static_cast<size_t>(slot)] =
            ReadPassLine(band.ReachSlotLine(slot), band.reachLines.data() + static_cast<size_t>(slot) * lineLength);
    }
    if (!stage.window) return;
    // A sparkling read draws as one thread's read of that line would.
    const bool sparkles = WindowSparkles(stage);
    for (int32_t w = 0; w < kWindowLines; ++w) {
        if (band.headSlot[w] < 0) continue;
        if (sparkles) randomState = WindowReadSeed(band.first + w - kWindowCentre);
        ReadWindowLine(stage, band.first, w, band.edges.data() + band.HeadOffset(w));
    }
    for (int32_t c = band.tailStart; c < band.end; ++c) {
        if (sparkles) randomState = WindowReadSeed(c + kWindowLines - 1 - kWindowCentre);
        ReadWindowLine(stage, c, kWindowLines - 1, band.edges.data() + band.TailOffset(c));
    }
}

CFilterEngine& CFilterEngine::BandEngine(int32_t band) {
    return band == 0 ? *this : *bandEngines[static_cast<size_t>(band - 1)];
}

bool CFilterEngine::RunBands(const FilterStage& stage, int32_t count) {
    // The stage's whole-selection set-up, as on the pass's first line before
    // anything of the pass ran; every band engine takes what it made. The
    // pool is still free, for a set-up that works side by side itself.
    if (stage.setUp != nullptr) {
        SetLinePosition(0);
        randomState = LineSeed(0);
        stage.setUp(*this);
        passSetUpRandom = randomState;
        passSetUpDone = 1;
    }

    EngineThreadPool& pool = EngineThreadPool::Shared();
    // Another run holds the pool, or there is no memory for the band
    // engines: this pass runs here alone.
    const bool threaded = pool.TryAcquire();
    HeldPool held(pool, threaded);
    // Side by side, as many bands as there are threads to run them: the
    // system may give the pool fewer than asked for, down to none.
    const bool sideBySide = bandSchedule != kBandsInOrder && bandSchedule != kBandsReversed;
    if (threaded && sideBySide) count = std::min(count, 1 + pool.MakeThreads(count - 1));
    std::vector<BandEngineBlocks> engineBlocks;
    if (!threaded || !ReserveBandEngines(count, &engineBlocks)) count = 1;
    const int32_t triples = StageComposeCount(stage);
    ComposeSetUpBands(*this, stage.compose, triples);

    // Band k runs on BandEngine(k).
    std::vector<PassBand> bands(static_cast<size_t>(count));
    const bool keys = WindowWritesKeys(stage);
    for (int32_t k = 0; k < count; ++k) {
        PassBand& band = bands[static_cast<size_t>(k)];
        band.first = BandStart(lineCount, k, count);
        band.end = BandStart(lineCount, k + 1, count);
        band.tailStart = std::max(band.first + 1, band.end - kWindowMargin);
        band.records = lineLength + 2 * kWindowMargin;
        band.keys = keys;
        band.sharesRunBlock = count > 1;
        if (count > 1) SizeBandCopies(stage, band);
    }
    // Each band's thread builds its engine (in the first pass), hands it the
    // run state and reads the band's copies. The caller reads its own copies
    // once every engine has taken the state it reads, and no band runs
    // before all copies are read.
    const auto adopt = [this, &engineBlocks](int32_t k) {
        BuildBandEngine(k, &engineBlocks[static_cast<size_t>(k)]);
        BandEngine(k).AdoptPass(*this);
    };
    const auto readCopies = [this, &stage, &bands](int32_t k) {
        BandEngine(k).ReadBandCopies(stage, bands[static_cast<size_t>(k)]);
    };
    if (count > 1 && sideBySide) {
        std::latch adopted(count - 1);
        RunAlongside(
            pool, count,
            [&adopt, &readCopies, &adopted](int32_t k) {
                {
                    // Counted however the adoption ends: the caller waits for it.
                    const struct CountDown {
                        std::latch& latch;
                        ~CountDown() { latch.count_down(); }
                    } countDown{adopted};
                    adopt(k);
                }
                readCopies(k);
            },
            [&adopted, &readCopies] {
                adopted.wait();
                readCopies(0);
            });
    } else if (count > 1) {
        for (int32_t k = 1; k < count; ++k) adopt(k);
        for (int32_t k = 0; k < count; ++k) readCopies(k);
    }

    PassBandShared shared;
    const auto report = [this, &shared] { return ReportLine(shared); };
    const auto runBand = [this, &stage, &bands, &shared](int32_t k) {
        try {
            BandEngine(k).RunBand(stage, bands[static_cast<size_t>(k)], shared, k == 0);
        } catch (...) {
            // The other bands stop early; the pass fails with what was thrown.
            shared.cancel.store(true);
            throw;
        }
    };
    if (count > 1 && bandSchedule == kBandsInOrder) {
        for (int32_t k = 0; k < count; ++k) runBand(k);
    } else if (count > 1 && bandSchedule == kBandsReversed) {
        for (int32_t k = count - 1; k >= 0; --k) runBand(k);
    } else if (count > 1) {
        RunAlongside(pool, count, runBand, [&] {
            runBand(0);
            while (!pool.WaitFor(kProgressWaitMilliseconds)) ReportFinishedLines(shared, report);
        });
    } else {
        runBand(0);
    }
    if (count > 1) {
        // The line the last band ended on is the pass's last line, and its
        // ring holds the window lines one thread would have left.
        const CFilterEngine& last = BandEngine(count - 1);
        for (int32_t k = 0; k < (stage.window ? kWindowLines : 0); ++k) {
            const size_t at = kWindowRingOffset + static_cast<size_t>(k) * kWorkLineBytes;
            CopyWindowRecords(reinterpret_cast<DibPixel*>(workBlock + at),
                              reinterpret_cast<const DibPixel*>(last.workBlock + at), bands[0].records, keys);
        }
        if (stage.centreKeys != 0) TakeCentreKeys(bands, keys);
        // So do its line buffers and edge vectors, which a later pass may
        // meet on its first line (the saved line, say).
        std::memcpy(workBlock + kPixelRowOffset, last.workBlock + kPixelRowOffset, kLineBufferBytes);
        std::memcpy(edgeVectors, last.edgeVectors,
                    std::min(static_cast<size_t>(lineLength) * sizeof(EdgeVector),
                             static_cast<size_t>(kPaletteScratchOffset - kEdgeVectorOffset)));
        if (stage.gatherMerge != nullptr) {
            for (int32_t k = 1; k < count; ++k) stage.gatherMerge(*this, BandEngine(k));
        }
        for (int32_t k = 1; k < count; ++k) ComposeMergeBand(*this, BandEngine(k), stage.compose, triples);
        randomState = last.randomState;
        lineX = last.lineX;
        lineY = last.lineY;
        lineImageX = last.lineImageX;
        lineImageY = last.lineImageY;
        lineIndex = last.lineIndex;
        lastLine = last.lastLine;
        maskLine = last.maskLine;
    }
    held.Release();
    ReportFinishedLines(shared, report);
    return !shared.cancel.load();
}

// Ring slot s holds line L of the last line's window (L = last + k - 8 for
// window line k). A stage writes the keys of line c in slot (c + 8) mod 17
// when c is its centre line, and no later line of the pass is centred
// there; the band that ran c holds them. Up to the centre (k <= 8) that
// line is L itself, which no read replaces after; beyond it, it is L - 17,
// whose keys the read of L leaves unless the reads write keys (then the
// last band's, taken whole, hold them). A slot no line was centred in
// keeps what it held.
void CFilterEngine::TakeCentreKeys(const std::vector<PassBand>& bands, bool keys) {
    const int32_t last = lineCount - 1;
    for (int32_t k = 0; k < kWindowLines; ++k) {
        const int32_t line = last + k - kWindowCentre;
        const int32_t centred = k <= kWindowCentre ? line : keys ? -1 : line - kWindowLines;
        if (centred < 0) continue;
        int32_t band = 0;
        while (band + 1 < static_cast<int32_t>(bands.size()) && centred >= bands[static_cast<size_t>(band)].end) ++band;
        const size_t at = kWindowRingOffset + static_cast<size_t>((last + k) % kWindowLines) * kWorkLineBytes;
        auto* to = reinterpret_cast<DibPixel*>(workBlock + at) + kWindowMargin;
        const auto* from = reinterpret_cast<const DibPixel*>(BandEngine(band).workBlock + at) + kWindowMargin;
        for (int32_t i = 0; i < lineLength; ++i) to[i].key = from[i].key;
    }
}

void CFilterEngine::RunBand(const FilterStage& stage, const PassBand& band, PassBandShared& shared, bool caller) {
    const bool columnBlocks = UsesColumnBlocks(stage);
    // The stage starts afresh on the band's first line.
    firstLine = 1;
    passBand = &band;
    bandShared = &shared;
    for (int32_t j = band.first; j < band.end; ++j) {
        if (shared.cancel.load(std::memory_order_relaxed)) break;
        RunPassLine(stage, j, false, columnBlocks, &band);
        shared.done.fetch_add(1, std::memory_order_relaxed);
        if (caller) ReportFinishedLines(shared, [this, &shared] { return ReportLine(shared); });
    }
    passBand = nullptr;
    bandShared = nullptr;
    if (shared.cancel.load()) {
        columnWriter.Discard();
    } else if (!caller) {
        columnWriter.Flush();
    }
}

// The lines of a pass in bands finish in no order: the count of those
// finished stands for the line done.
int32_t CFilterEngine::ReportLine(const PassBandShared& shared) {
    return runProgress.LineDone(shared.ticked - 1) ? 0 : 1;
}

int32_t CFilterEngine::ReadPassLine(int32_t counter, DibPixel* records) {
    int32_t read = 0;
    if (const DibPixel* copy = passBand != nullptr ? passBand->ReachLine(counter, &read) : nullptr; copy != nullptr) {
        // A read that found no pixels writes none.
        if (read != 0) CopyWindowRecords(records, copy, lineLength, workingImage.runLength != 0);
        return read;
    }
    const int32_t x = selection.left + (alongRows ? 0 : counter);
    const int32_t y = selection.top + (alongRows ? counter : 0);
    return DibReadPixels(&workingImage, x, y, DibRunWord(lineWidth, lineHeight), kRunRect, records);
}
