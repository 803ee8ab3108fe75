#pragma once
// CFilterEngine: the streaming processor every filter runs on. While the
// engine is not running, stage functions only clamp their arguments and
// queue themselves as FilterStage records; RunStages then plays the queue
// over an image line by line or tile by tile and returns a new image.
//
// The engine is not re-entrant and uses the current work buffer for its line
// buffers, so one run at a time. A pass of line-local stages may run in bands
// of lines on the engine's thread pool: each band runs on an engine of its
// own (its own work block, window ring and stage scratch), made on first use
// and kept for later runs.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/colour_stage_state.h"
#include "engine/colour_chain_state.h"
#include "engine/column_blocks.h"
#include "engine/compose_state.h"
#include "engine/engine_clock.h"
#include "engine/engine_constants.h"
#include "engine/glyph_rasteriser.h"
#include "engine/neighbourhood_stage_state.h"
#include "engine/random_seed.h"
#include "engine/run_failure.h"
#include "engine/run_progress.h"
#include "engine/stage_aliases.h"
#include "engine/stage_lists.h"
#include "imagelib/packed_dib.h"
#include "imagelib/pixel_runs.h"

class CFilterEngine;
struct PassBand;
struct PassPins;

// Adds what one engine's band of a gathering pass gathered (histograms,
// counts, sums) into another engine's.
using GatherMerge = void (*)(CFilterEngine& into, const CFilterEngine& from);
// Sets up on an engine, from the whole selection, what every line of its
// pass reads (MarkSetUpBeforeBands).
using PassSetUp = void (*)(CFilterEngine& engine);
struct PassBandShared;

// Whether a colour-adjustment block works on each line from its own output
// line and the block alone (a pass with it may run in bands).
bool ColourChainIsLineLocal(const int32_t* block);
// Why it is not: the step that is not line-local in *step and its reason
// ("colour key", ...); nullptr when it is.
const char* ColourChainAcrossLines(const int32_t* block, int32_t* step);
// Whether a colour-adjustment block writes auxiliary image 1 (its colour
// key stores the tagged line there when the run made that image).
bool ColourChainWritesAux1(const int32_t* block);
// Whether a colour-adjustment block writes the mask plane (its edge stage,
// or an edge kernel that also stores the luminance there).
bool ColourChainWritesMask(const int32_t* block);

// A stage function as stored in a callback slot; CallStage casts it back to
// the member type with the slot's number of int32_t arguments.
using StageSlot = void (CFilterEngine::*)();

// A member-function pointer cast to another member-function type and back is
// the original pointer again; the slot type is only ever called after the
// cast back, so the cast warning does not apply.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
template <typename Function>
StageSlot ToStageSlot(Function function) {
    return reinterpret_cast<StageSlot>(function);
}
template <typename Function>
Function FromStageSlot(StageSlot slot) {
    return reinterpret_cast<Function>(slot);
}
#pragma GCC diagnostic pop

struct FilterStage {
    StageSlot callbacks[kStageSlotCount];
    int32_t postOps[kPostOpSlots];            // kPostOp* codes in order of addition
    int32_t args[kStageMaxArguments];
    int32_t passIndex;
    int32_t window;                           // the runner supplies the 17-line window
    int32_t writeBack;                        // the output line goes back into the working image
    int32_t lineLocal;                        // reads the image only through its window, writes only its line
    GatherMerge gatherMerge;                  // merges a band's gathering, in a gathering pass (MarkGathering)
    PassSetUp setUp;                          // its first line's set-up, run before the bands (MarkSetUpBeforeBands)
    int32_t reach;                            // lines across it also reads through ReadPassLine, each way
    int32_t auxAcross;                        // the auxiliary image (1 or 2) it reads across its lines, or 0
    int32_t auxMissingReadsSource;            // without that image it reads the source image instead
    int32_t maskAcross;                       // reads the mask plane at points of other lines
    int32_t centreKeys;                       // writes the key bytes of its window's centre line (MarkWritesCentreKeys)
    int32_t windowKeys;                       // reads the key bytes of its window lines (MarkReadsWindowKeys)
    int32_t colourAdjust[kColourAdjustWords];
    int32_t windowTransform[kWindowTransformWords];
    int32_t compose[kComposeTriples][3];      // flags, value, argument
    int32_t tileWidth;
    int32_t tileHeight;
    int32_t staggered;
};

// Whether the reads of a stage's window write the key bytes (its window
// pre-transform stores the luminance there, on the stage's first pass).
bool WindowWritesKeys(const FilterStage& stage);
// Whether the reads of a stage's window draw from the engine's random
// state: its window pre-transform sparkles, on the stage's first pass.
bool WindowSparkles(const FilterStage& stage);

// The number of compose triples a stage runs: one per compose code among
// its post-operations, which take them in order.
inline int32_t StageComposeCount(const FilterStage& stage) {
    int32_t count = 0;
    for (int32_t slot = 0; slot < kPostOpSlots; ++slot) count += stage.postOps[slot] == kPostOpCompose ? 1 : 0;
    return count < kComposeTriples ? count : kComposeTriples;
}

// Everything ResetEngine clears: the run settings, pending blocks, tile
// state, centre geometry, histograms, descriptors and run state.
struct FilterEngineRunFields {
    int32_t scratchWords[4];

    // Run settings, written by the categories while they queue.
    int32_t seedBase;
    int32_t keepDepth;
    int32_t backgroundFill;        // 0 none, else the low 24 bits are 0x00BBGGRR
    int32_t noSelectionClip;
    int32_t firstOrientation;      // nonzero: the first stage runs over columns
    int32_t fixedOrientation;
    int32_t wantAuxImage1;
    int32_t wantAuxImage2;
    int32_t alphaWanted;
    int32_t alphaFromSource;
    int32_t centreOffsetX;         // percent of the half selection, -100..100
    int32_t centreOffsetY;
    int32_t maskHoldsLuma;

    int32_t pendingAdjust[kColourAdjustWords];
    int32_t pendingWindowTransform[kWindowTransformWords];

    // Tile state, relative to the selection origin; right and bottom exclusive.
    int32_t tileLeft;
    int32_t tileTop;
    int32_t tileRight;
    int32_t tileBottom;
    int32_t tileWidth;
    int32_t tileHeight;
    int32_t tileArea;
    int32_t tileLastX;             // tile width - 1
    int32_t tileLastY;             // tile height - 1
    int32_t tileColumns;
    int32_t tileRows;
    int32_t tileColumn;
    int32_t tileRow;
    int32_t firstTile;

    // Centre geometry, in pixels from the selection origin.
    int32_t centreSet;             // -1 when the user set a centre point
    int32_t centreX2;              // doubled centre
    int32_t centreY2;
    double centreX;
    double centreY;
    double nearCornerDistance;
    double nearEdgeX;
    double nearEdgeY;
    double farCornerDistance;
    double farEdgeX;
    double farEdgeY;
    double centreToLeft;
    double centreToTop;
    double centreToRight;
    double centreToBottom;
    double invNearCornerDistance;  // reciprocals are 0 where the distance is not positive
    double invNearEdgeX;
    double invNearEdgeY;
    double invFarCornerDistance;
    double invFarEdgeX;
    double invFarEdgeY;
    double invCentreToLeft;
    double invCentreToTop;
    double invCentreToRight;
    double invCentreToBottom;
    double centreAngle;            // degrees
    DibPixel centrePixel;

    uint32_t histogram[kHistogramCount][kHistogramBins];  // red, green, blue, luminance
    uint32_t histogramSum[kHistogramCount];
    uint32_t histogramTotal;

    DibInfo sourceImage;
    DibInfo workingImage;
    DibInfo auxImage1;
    DibInfo auxImage2;
    DibArea selection;

    // Run state.
    PackedDib* sourceBlock;
    PackedDib* auxBlock1;
    PackedDib* auxBlock2;
    int32_t callerRect[4];
    int32_t hasCallerRect;
    int32_t running;
    int32_t called;                // the stage was called for the current line
    int32_t firstCall;             // first call of the whole run
    int32_t firstLine;             // first call of the current stage, or of its band of lines
    int32_t passSetUpDone;         // the runner ran the stage's set-up before its bands split
    int32_t passSetUpRandom;       // the random state the stage's set-up left
    int32_t tilePassDone;          // the stage ran every tile of its pass at its first tile
    int32_t lastLine;
    int32_t largerSide;
    int32_t largerSidePlus16;
    int32_t stageCount;
    int32_t stageIndex;
    int32_t passIndex;
    int32_t lineIndex;
    int32_t lineImageX;
    int32_t lineImageY;
    int32_t lineX;                 // relative to the selection origin
    int32_t lineY;
    int32_t alongRows;
    int32_t alongColumns;
    int32_t stepX;                 // along the line
    int32_t stepY;
    int32_t nextLineStepX;         // to the next line
    int32_t nextLineStepY;
    int32_t lineWidth;
    int32_t lineHeight;
    int32_t alongStart;
    int32_t alongEnd;
    int32_t acrossStart;
    int32_t acrossEnd;
    int32_t lineLength;
    int32_t lineCount;
    DibPixel* inputLine;
    DibPixel* outputLine;
    DibPixel* operandLine;
    DibPixel* scratchLine;
    DibPixel* savedLine;
    DibPixel* window[kWindowLines];   // each valid at indices -8 .. line length + 7
    uint8_t* edgeVectors;
    uint8_t* stageScratch;
    void* runBlock;                // a stage's heap block (malloc), freed at the end of the run
    // What the owner of a run block records: its kRunBlockOwner* code, the
    // block and its size. The record is void once runBlock is another block.
    int32_t runBlockOwner;
    const void* runBlockRecorded;
    int64_t runBlockBytes;
    int32_t passDiffSmallest;      // compose op 115: range of its first pass, across stages
    int32_t passDiffLargest;
    uint8_t* maskPlane;            // one byte per source pixel, image coordinates
    void* voronoiMap;              // malloc block, freed with the mask plane
    uint8_t* maskLine;             // mask plane at the current line's start
    int32_t maskStep;              // 1 along rows, the source width along columns
    // Queue overflows since the last reset: a compose triple or a
    // post-operation that found its stage's slots full. RunStages refuses a
    // queue that overflowed.
    int32_t queueOverflows;
};

// What a band engine takes whole from the caller's engine at the start of
// every pass it runs: the run fields, the random state, the tables, the
// accumulators, the stage table and whatever stages and the runner keep from
// one line to the next. Any field a stage or the runner reads while a pass
// runs belongs here, so that a band meets it as one thread would; only what
// FilterEngineOwnFields holds stays each engine's own.
struct FilterEnginePassState : FilterEngineRunFields {
    int32_t randomState;

    int32_t squareTable[512];       // entry k + 256: min(|k|, 255)^2
    uint8_t clampTable[768];        // entry j + 256: j clamped to 0..255
    uint8_t absoluteTable[512];     // entry k + 256: min(|k|, 255)
    uint8_t nonNegativeTable[512];  // entry k + 256: k >= 0
    uint8_t negativeTable[512];     // entry k + 256: k < 0
    uint8_t curveTable[kCurveCount][256];
    uint8_t stageTableArea1[kStageTableArea1Bytes];

    DibPixel backgroundPixel;
    DibPixel whitePixel;
    DibPixel greyPixel;

    // Colour accumulator. The sums are 64-bit: weighted sums of a whole
    // image overflow 32 bits.
    uint8_t averageBlue;
    uint8_t averageGreen;
    uint8_t averageRed;
    int64_t accumRed;
    int64_t accumGreen;
    int64_t accumBlue;
    int64_t accumCount;
    uint8_t stageTableArea2[kStageTableArea2Bytes];

    // Luminance map: entry k holds new blue, green, red at bytes 0..2 and
    // the new luminance at byte 4. Kept between runs.
    uint8_t lumaMap[256][6];

    int32_t applyRun;               // 1 while the filter is applied for real
    int32_t firstOpen;              // 1 while a category's first opening runs
    const int32_t* centrePoint;     // x, y in 1/10000 of the preview, or none
    PackedDib* resultBlock;

    // Stage table. Room for kStageTableReserve records is reserved; repeats
    // past that grow it.
    std::vector<FilterStage> stages;

    // State of the colour stages kept across lines.
    ColourStageState colourState;
    // State of the neighbourhood stages kept across lines and runs.
    NeighbourhoodStageState neighbourhoodState;
    // The colour-adjustment chain's tables (post-operation 1).
    ColourChainState colourChain;

    // Tests set this to make every run-block allocation fail.
    bool failRunBlocks = false;
    // The clock of the date-dependent stages.
    EngineClock wallClock = SystemClock;
    // Character art: the glyph rasteriser and the clipboard sink the
    // application installs.
    GlyphRasteriser* glyphRasteriser = nullptr;
    ClipboardSink* clipboardSink = nullptr;

protected:
    // Per-channel tone table of the window pre-transform: blue, green, red.
    uint8_t windowToneTable[256][3];
    int32_t windowToneReady = 0;   // cleared at each stage start
    // Compose interpreter: per-triple state of the running stage, and the
    // slot the runner is running (kComposeDirectSlot outside the runner).
    ComposeTripleState composeStates[kComposeStateSlots];
    int32_t composeSlot = kComposeDirectSlot;
};

// What each engine keeps of its own, which a band engine never takes from
// the caller: the engine's own address, the thread settings, its work block
// (line buffers, window ring, stage scratch) and band engines, the band it
// runs and its column blocks, and the glyph table kept between runs.
struct FilterEngineOwnFields {
    CFilterEngine* self = nullptr;

    // Threads for the passes of line-local stages: 0 takes
    // EngineProcessorCount() and keeps small passes on one thread; a positive
    // number splits every pass that can be split into that many bands.
    int32_t threadCount = 0;
    // Tests: 0 runs the bands side by side; kBandsInOrder or kBandsReversed
    // runs them one after another on the calling thread, so that every band
    // meets its neighbours' lines already written (or not yet written).
    int32_t bandSchedule = 0;
    static constexpr int32_t kBandsInOrder = 1;
    static constexpr int32_t kBandsReversed = 2;

    // The glyph table of character art, kept between runs.
    AsciiArtState asciiArt;

    // Why the last RunStages made no image; kNone after one that made it.
    RunFailure runFailure = RunFailure::kNone;

protected:
    struct FreeBlock {
        void operator()(uint8_t* block) const { std::free(block); }
    };
    uint8_t* workBlock = nullptr;   // the work buffer of this engine's line buffers
    std::unique_ptr<uint8_t, FreeBlock> ownWorkBlock;
    std::vector<std::unique_ptr<CFilterEngine>> bandEngines;
    const PassBand* passBand = nullptr;   // the band this engine runs, if any
    // The run's ticks and cancel test, on the caller's engine; a band
    // engine learns of a cancel through its pass's shared flag.
    RunProgress runProgress;
    const PassBandShared* bandShared = nullptr;
    ColumnBlockReader columnReader;
    ColumnBlockWriter columnWriter;
};

class CFilterEngine : public FilterEnginePassState, public FilterEngineOwnFields {
public:
    CFilterEngine();
    ~CFilterEngine() = default;
    CFilterEngine(const CFilterEngine&) = delete;
    CFilterEngine& operator=(const CFilterEngine&) = delete;

    // Tables and run routines.
    void BuildEngineTables();
    void ResetEngine();
    PackedDib* CreateResultImage();
    void FillBackground();
    bool HasCentrePoint() const;
    double CentrePointAngle() const;

    int32_t StepRandomSeed() {
        randomState = NextRandomSeed(randomState);
        return randomState;
    }
    // The random state line `index` of a pass starts from.
    int32_t LineSeed(int32_t index) const { return index * kLineSeedFactor + seedBase; }
    // For a stage whose set-up on its first line draws random numbers and
    // whose lines then depend on their position and their own random state
    // alone: runs setUp from the random state the pass's first line starts
    // from, so that the first line of a band builds what the pass's first
    // line builds, and then goes on from its own line's state, as one thread
    // does on any line but the first.
    template <typename SetUp>
    void SetUpAsOnFirstLine(SetUp setUp) {
        if (lineIndex == 0) {
            setUp();
            return;
        }
        const int32_t own = randomState;
        randomState = LineSeed(0);
        setUp();
        randomState = own;
    }

    // For a stage whose first line sets up from the whole selection what
    // every line of the pass reads (MarkSetUpBeforeBands): runs setUp there,
    // unless the runner ran it before the pass split into bands. Either way
    // the pass's first line goes on from the random state setUp left, as on
    // one thread, and passSetUpRandom holds that state for a band's first
    // line that replays what earlier lines drew after it.
    void SetUpOnFirstLine(PassSetUp setUp) {
        if (passSetUpDone == 0) {
            setUp(*this);
            passSetUpRandom = randomState;
        } else if (lineIndex == 0) {
            randomState = passSetUpRandom;
        }
    }

    void ColourCodeToPixel(DibPixel* pixel, int32_t word);
    void BuildLevelWeights(int32_t* weights, int32_t word, int32_t useCentre);
    void ReadLineFrom(const DibInfo* descriptor, DibPixel* buffer);
    void WriteLineTo(const DibInfo* descriptor, const DibPixel* buffer);
    int32_t CopySelectionLines(const DibInfo* destination, const DibInfo* source);
    void JitterColour(int32_t amount);
    void AverageColour(int32_t count, const DibPixel* records, int32_t reset, int32_t weighted);
    void RandomPermutation(int32_t* values, int32_t count);
    void FillMaskPlane(int32_t byte);
    void ClearMaskPlaneLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // Frees any run block, then makes a zeroed block of bytes recorded as
    // owner's; nullptr (and no block) when that fails.
    void* AllocateRunBlock(int32_t owner, int64_t bytes);
    // The run block when it is owner's own record of at least bytes, else nullptr.
    void* RunBlockOf(int32_t owner, int64_t bytes) const;

    // Stage queue.
    template <typename... A>
    void AddStage(void (CFilterEngine::*function)(A...), int32_t count, int32_t window, int32_t writeBack,
                  std::type_identity_t<A>... args) {
        static_assert((std::is_same_v<A, int32_t> && ...), "stage arguments are int32_t");
        static_assert(sizeof...(A) <= kStageMaxArguments);
        FilterStage& record = StageRecord(stageCount);
        record.callbacks[sizeof...(A)] = ToStageSlot(function);
        const int32_t values[] = {args..., 0};
        for (size_t i = 0; i < sizeof...(A); ++i) record.args[i] = values[i];
        AppendStage(count, window, writeBack);
    }
#define YEM_ADD_STAGE_N(n)                                                                              \
    template <typename... A>                                                                            \
    void AddStage##n(void (CFilterEngine::*function)(A...), int32_t count, int32_t window,              \
                     int32_t writeBack, std::type_identity_t<A>... args) {                              \
        static_assert(sizeof...(A) == n, "AddStage" #n " records " #n " arguments");                    \
        AddStage(function, count, window, writeBack, args...);                                          \
    }
    YEM_ADD_STAGE_N(0)
    YEM_ADD_STAGE_N(1)
    YEM_ADD_STAGE_N(2)
    YEM_ADD_STAGE_N(3)
    YEM_ADD_STAGE_N(4)
    YEM_ADD_STAGE_N(5)
    YEM_ADD_STAGE_N(6)
    YEM_ADD_STAGE_N(7)
    YEM_ADD_STAGE_N(8)
    YEM_ADD_STAGE_N(9)
    YEM_ADD_STAGE_N(10)
    YEM_ADD_STAGE_N(11)
    YEM_ADD_STAGE_N(12)
    YEM_ADD_STAGE_N(13)
    YEM_ADD_STAGE_N(14)
    YEM_ADD_STAGE_N(15)
    YEM_ADD_STAGE_N(16)
#undef YEM_ADD_STAGE_N

    void AppendStage(int32_t count, int32_t window, int32_t writeBack);
    // Marks the last `passes` records as touching the working image only
    // through their window and their written-back line (a stage without a
    // window never reads its input line, and every stage writes all of its
    // output line), which lets the runner take their column passes a block of
    // columns at a time and split a pass into bands on several threads.
    // A band starts its stage afresh (firstLine is set on its first line), so
    // a stage that carries sums from line to line must start them there from
    // the lines around it. `reach` is how many lines across, each way, the
    // stage also reads from the working image through ReadPassLine, each
    // before the pass writes it.
    void MarkLineLocal(int32_t passes, int32_t reach = 0);
    // Marks the last record, line-local, as also reading auxiliary image
    // `image` (1 or 2) at points of other lines: its pass runs in bands only
    // when that image exists (a missing one leaves what an earlier line
    // left) and no post-operation of the pass writes it.
    void MarkReadsAuxAcross(int32_t image);
    // Marks the last record, line-local, as sampling across its lines the
    // source image (image 0), which no pass writes, or auxiliary image 1 or
    // 2, read as the source image when the run did not make it: a pass of it
    // runs in bands unless a post-operation of the pass writes that image.
    void MarkSamplesImage(int32_t image);
    // Marks the record `back` places from the end (1 the last) as a pass
    // that is line-local but for what it gathers from its lines into the
    // engine's pass state (histograms, counts, sums), which it clears on its
    // first line: in bands, each band gathers its own lines, and after the
    // pass the runner merges every other band's gathering into the caller's
    // with `merge` (counts and sums add up alike in any order). The next
    // pass then meets the whole gathering, in every band.
    void MarkGathering(int32_t back, GatherMerge merge);
    // Marks the last record as line-local but for a set-up on its first line
    // that reads the whole selection as it stands before the pass and draws
    // from that line's random state, and whose result every line reads
    // (through SetUpOnFirstLine): in bands, the runner calls setUp once on
    // the caller, from the random state of the pass's first line, before
    // the bands split.
    void MarkSetUpBeforeBands(PassSetUp setUp);
    // Marks the last record, line-local, as also reading the mask plane at
    // points of other lines: its pass runs in bands only when no
    // post-operation of the pass writes the plane.
    void MarkReadsMaskAcross();
    // MarkGathering of a pass that gathers the engine's histograms.
    void MarkHistogramGathering(int32_t back);
    // Marks the last `passes` records, line-local, as also writing the key
    // bytes of their window's centre line in the ring (and no other key
    // byte of the ring), each before it reads them. One thread leaves those
    // keys in the ring for a later pass that reads keys no window wrote;
    // after the pass in bands, the runner gives the caller's ring the keys
    // of the band that wrote them last.
    void MarkWritesCentreKeys(int32_t passes);
    // Marks the last record, line-local, as reading the key bytes of its
    // window lines: only a window pre-transform that stores each pixel's
    // luminance there writes them on every read, and without one they hold
    // what earlier lines and passes left, so its pass then keeps to one
    // thread.
    void MarkReadsWindowKeys();
    // Adds the histograms another engine gathered into this engine's.
    void AddHistograms(const CFilterEngine& from);
    int32_t AddPostOp(int32_t code);
    void AttachWindowTransform();
    // The record at index, growing the table with zeroed records as needed.
    FilterStage& StageRecord(int32_t index);
    void CallStage(const FilterStage& stage);
    // Calls a stage function stored as a slot with arity recorded arguments.
    void InvokeStage(StageSlot function, int32_t arity, const int32_t* args);

    // Runner.
    PackedDib* RunStages(PackedDib* source, const int32_t* rect);
    // For stages that work long inside one call: their outer loops report
    // done of total units of the current pass's whole work (a pass that
    // works on its first line alone counts all its work there). True when
    // the run is to stop: the stage then returns at once, leaving whatever
    // it has made, since the run makes no result. Cheap enough for every
    // stroke or row; never changes what a run that goes on makes.
    bool PassProgress(int64_t done, int64_t total);
    // The threads a stage may use side by side within one call, on a pass
    // that runs on one thread: threadCount when set, else one per
    // processor; 1 in a band, whose pass has the threads already.
    int32_t StageThreads() const;
    // The bands in which the run's whole-image set-up work of `bytes` runs
    // (copies, conversion, fills, a stage's set-up before its bands):
    // threadCount when set, else one band per processor and at least
    // kLeastSetUpBandBytes each.
    int32_t SetUpBands(int64_t bytes) const;
    void TransformWindowLine(const int32_t* settings, int32_t recordCount, DibPixel* line);
    // Reads line `counter` of the current pass (all of it) from the working
    // image into records, as DibReadPixels does and with its result; in a
    // band, a line of another band within the stage's reach comes from the
    // copy made before the pass started.
    int32_t ReadPassLine(int32_t counter, DibPixel* records);

    // Colour-adjustment chain (post-operation 1) and its steps, each in
    // place on the output line. The chain's tables live in colourChain.
    void RunColourChain(int32_t* block);
    // The colour-adjustment block of the stage being run, or nullptr.
    int32_t* CurrentAdjustBlock();
    void BuildToneCurves();
    void ApplyTonePass();
    void FillConstantColour(int32_t colour);
    void PermuteChannels(int32_t amount, int32_t permutation);
    void ReplaceChannel(int32_t amount, int32_t source, int32_t destination);
    void ApplyWarmth(int32_t amount);
    void SpreadMidChannel(int32_t amount);
    void OffsetYCbCr(int32_t offsetY, int32_t offsetCb, int32_t offsetCr);
    void AdjustHueSatValue(int32_t hue, int32_t saturation, int32_t strength);
    void ApplyValueCurve(int32_t strength);
    void AdjustSaturation(int32_t amount);
    void ApplyValueWave(int32_t count, int32_t phase);
    void ApplyPowerSCurve(int32_t word);
    void AdjustChannelSaturation(int32_t red, int32_t green, int32_t blue);
    void ScatterCornerDots(int32_t density, int32_t opacity, int32_t grey);
    void PaletteMapStage(int32_t palette, int32_t amount, int32_t noise, int32_t lumaShare, int32_t chromaShare);
    void GradientFillStage(int32_t shape, int32_t kind, int32_t colour1, int32_t colour2, int32_t curve,
                           int32_t angle, int32_t repeat, int32_t frequency, int32_t centreChoice);
    // Edge vectors into the edge-vector buffer, and the mask modulation step
    // (run mode only).
    void EdgeVectors(int32_t kernelWord, int32_t radius, int32_t amount);
    void ModulateByMask(int32_t word);
    // Colourise: colours 1..8, mode and keep; the table is built on the
    // stage's first line.
    void ColouriseStage(const int32_t* colours, int32_t mode, int32_t keep);
    void BuildColouriseTable(ColourTable table, const int32_t* colours, int32_t mode);
    void ColouriseLine(const ColourTable table, int32_t mode, int32_t keep);
    // Colour styles, from the current stage's block.
    void ColourStyleStage();
    void BuildColourStyleTables(int32_t style, const int32_t* p);
    // Histograms and the luminance map (run mode only).
    void AccumulateHistogram();
    void ApplyLumaMap();

    // Stage functions of every family.
    YEM_ALL_STAGES(YEM_DECLARE_STAGE)
    YEM_ALL_STAGE_ALIASES(YEM_DECLARE_STAGE_ALIAS)

private:
    void BuildWindowToneTable(const int32_t* settings);

    RunFailure SetUpRun(PackedDib* source, const int32_t* rect);
    void SetCentreGeometry();
    int32_t ProgressTotal() const;
    void SetStageOrientation(int32_t stageNumber);
    void SetLinePosition(int32_t counter);
    void ReadWindow(const FilterStage& stage, int32_t counter, bool columnBlocks, const PassBand* band);
    // Window line k (offset k - 8) of line `counter` into buffer, as a
    // one-line read of the working (or source) image.
    void ReadWindowLine(const FilterStage& stage, int32_t counter, int32_t k, DibPixel* buffer);
    // The random state a sparkling window's read of pass line `line` draws
    // from on one thread (see ReadWindow).
    int32_t WindowReadSeed(int32_t line) const;
    // One line of a pass: its place, seed, window, stage, post-operations
    // and write-back.
    void RunPassLine(const FilterStage& stage, int32_t counter, bool tileMode, bool columnBlocks,
                     const PassBand* band);

    // Threaded passes. The caller's engine runs the first band of lines and
    // band engines, each with a work block of its own, run the others.
    // Points the line buffers and the stage scratch into block, this
    // engine's work buffer.
    void AttachWorkBlock(uint8_t* block);
    // The tick of one more finished line of a pass in bands; nonzero to cancel.
    int32_t ReportLine(const PassBandShared& shared);
    // The number of bands for the current pass of stage: 1 runs it here alone.
    int32_t PassBands(const FilterStage& stage, bool tileMode) const;
    // Every reason the pass of stage must run on one thread (none: it may
    // run in bands).
    void FindPassPins(const FilterStage& stage, bool tileMode, PassPins* pins) const;
    // The scratch destinations of compose triples that take only the colour
    // of D: the mask plane, and an auxiliary image without alpha.
    uint32_t ColourOnlyScratch() const;
    // Band engines are made in two steps, so that their memory is first
    // touched by the thread of their own band (every fresh page costs a
    // fault, and faults are dear on our machines): the caller reserves the
    // blocks of the engines not made yet on its own heap, and each band's
    // thread builds its engine in them. The blocks are owned here until a
    // band's engine takes them, so that whatever ends the pass before that
    // frees them.
    struct BandEngineBlocks {
        struct DeleteStorage {
            void operator()(void* block) const { ::operator delete(block); }
        };
        std::unique_ptr<void, DeleteStorage> engine;   // room for one CFilterEngine, not built yet
        std::unique_ptr<uint8_t, FreeBlock> work;
    };
    // Blocks for band engines 1 .. count - 1 (an entry a band); false, with
    // nothing reserved, when memory runs out.
    bool ReserveBandEngines(int32_t count, std::vector<BandEngineBlocks>* blocks);
    // Builds band engine k in its blocks, when it was not made before.
    void BuildBandEngine(int32_t band, BandEngineBlocks* blocks);
    void SizeBandCopies(const FilterStage& stage, PassBand& band) const;
    void ReadBandCopies(const FilterStage& stage, PassBand& band);
    // Band 0 runs on the caller's own engine, band k > 0 on band engine k - 1.
    CFilterEngine& BandEngine(int32_t band);
    // Runs the current pass in bands; false when it was cancelled.
    bool RunBands(const FilterStage& stage, int32_t count);
    // After a pass in bands of a stage that writes its centre keys: the
    // ring's key bytes as one thread leaves them.
    void TakeCentreKeys(const std::vector<PassBand>& bands, bool keys);
    void RunBand(const FilterStage& stage, const PassBand& band, PassBandShared& shared, bool caller);
    // Takes the caller's pass state whole at the start of a pass, and points
    // the line buffers into this engine's own work block.
    void AdoptPass(const CFilterEngine& from);
    bool UsesColumnBlocks(const FilterStage& stage) const;
    // A copy of block (its bytes, then kDibSpareBytes cleared) made in bands;
    // nullptr when it cannot be made.
    PackedDib* DuplicateInBands(PackedDib* block);
    void ConvertSourceInBands(PackedDib* block, const uint8_t* head, int32_t headBytes, const DibInfo& layout);
    void RunTileBand(const FilterStage& stage);
    void RunPostOperations(const FilterStage& stage);

    void QueueCompose(int32_t flags, int32_t value, int32_t arg);
    void LoadComposeOperand(uint32_t bits, int32_t arg);
    void CleanUpRun();
};

// Every field of the engine lies in one of its two parts: a field declared
// in the class itself would be neither taken by band engines nor marked as
// each engine's own. Sizes alone can miss a small field, which may sit in the
// padding at the end of the parts; the first byte after the fields cannot.
namespace filter_engine_layout {
struct PartsThenByte : FilterEnginePassState, FilterEngineOwnFields {
    char next;
};
struct EngineThenByte : CFilterEngine {
    char next;
};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(EngineThenByte, next) == offsetof(PartsThenByte, next),
              "a field of CFilterEngine belongs to FilterEnginePassState or FilterEngineOwnFields");
#pragma GCC diagnostic pop
}  // namespace filter_engine_layout
