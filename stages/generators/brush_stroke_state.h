#pragma once
// The brush-stroke painter's record at the start of the stage scratch,
// rebuilt on the first line of pass 0 of every run, and the option bits of
// its first argument.
//
// Pixel flags: while the painter runs, the low bit of a working pixel's
// blue byte marks open canvas (a stroke may start there), the low bit of its
// red byte the detail layer; the edge gate sets the green bit with the red.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/filter_engine.h"
#include "imagelib/packed_dib.h"
#include "stages/generators/brush_stroke_pixels.h"
#include "stages/generators/brush_tip.h"

constexpr uint8_t kOpenBit = 0x01;
constexpr uint8_t kLowBitClear = 0xFE;

constexpr uint32_t kStrokeColourModeShift = 8;
constexpr uint32_t kStrokeGroundShift = 12;
constexpr uint32_t kStrokeNibble = 0x0F;
constexpr uint32_t kStrokeSaturationJitter = 1u << 18;
constexpr uint32_t kStrokeOpenOnly = 1u << 19;
constexpr uint32_t kStrokeDetailLayer = kBrushDetailBit;      // bit 20
constexpr uint32_t kStrokeVariant = kBrushVariantBit;         // bit 21
constexpr uint32_t kStrokeLumaChoice = 1u << 22;
constexpr uint32_t kStrokeOrientChoice = 1u << 23;
constexpr uint32_t kStrokeRandomChoice = 1u << 25;
constexpr uint32_t kStrokeSearchChoice = 1u << 26;
constexpr uint32_t kStrokeMaskCoverage = 1u << 27;
constexpr uint32_t kStrokeGraded = kBrushGradedBit;           // bit 28
constexpr uint32_t kStrokeGroundOnly = 1u << 29;
constexpr uint32_t kStrokeFromAux = 1u << 30;
constexpr uint32_t kStrokeFromSource = 1u << 31;

constexpr int32_t kStrokeFirstSingleTipShape = 125;
constexpr int32_t kStrokeSmudgeShape = 66;
constexpr int32_t kStrokeTwoLevelShape = 81;
constexpr int32_t kStrokeDensityFull = 10000;
constexpr int32_t kStrokeScatterAnywhere = 1000;
constexpr int32_t kStrokeGateRow = 8192;   // the longest selection row the edge gate takes
constexpr int32_t kSmudgeGroups = 256;

struct SmudgeAccumulator {
    int32_t red;
    int32_t green;
    int32_t blue;
    int32_t count;
};

struct StrokePainterState {
    int32_t pass;
    uint32_t flags;
    int32_t minimumSize;
    int32_t maximumSize;
    int32_t jitterCharacter;      // signed percent
    int32_t jitterWeight;         // |character| * 256 / 100
    int32_t jitterWeightRest;     // 256 - weight
    int32_t spacing;              // at least 1
    int32_t scatter;
    int32_t shape;
    int32_t colourJitter;         // J
    int32_t colourJitterSpan;     // 2 J + 1
    int32_t density;              // in 1/10000
    int32_t tipTransparency;
    int32_t seed;
    int32_t currentSet;
    bool wholePass;               // the pass's first line painted the whole pass
    const DibInfo* paintSource;
    uint8_t shadeTables[kShadeTableCount][256];
    const uint8_t* shadePointers[kShadeTableCount];
    BrushTipSet sets[2];
    TipBounds bounds[2][kBrushTipsPerSet];
    // Offsets from a stroke's start over every tip of a set: the cells
    // (grid cell minus anchor), the guide points and the short guide points.
    TipBounds cellReach[2];
    TipBounds guideReach[2][2];   // [set][short]
    // Each tip's guide points and short guide points from the stroke's
    // start, side by side: the tips themselves lie far apart in memory.
    BrushTipPoint guideSteps[2][2][kBrushTipsPerSet][kBrushTipGuides];   // [set][short][tip]
    // Each tip's score in the last search of its set (0 until searched).
    mutable uint32_t tipScores[2][kBrushTipsPerSet];
    BrushTipGrid grid;
    int32_t strokeX;
    int32_t strokeY;
    int32_t tipIndex;             // the last stroke's tip in its set
    int32_t colourRed;            // the last painted stroke's colour
    int32_t colourGreen;
    int32_t colourBlue;
    SmudgeAccumulator smudge[kSmudgeGroups];
    DibPixel strokePixel;
    DibPixel extraPixel;
    DibPixel rowBuffer[kBrushTipCells];   // the working pixels under a tip
    DibPixel sourceBuffer[kBrushTipCells];
};

// The images a stroke reads and writes: the working image, the paint
// source, and the image the direction search compares with.
struct StrokeImages {
    StrokeImage work;
    StrokeImage paint;
    StrokeImage compare;
};

// A dab costs a few nanoseconds: the placement loops tell the progress
// every so many.
constexpr int32_t kStrokeDabsPerPoll = 64;

// Where a randomly placed dab lands along a side: draw scaled to the side,
// rounded down to the spacing.
constexpr int32_t kStrokePlacementScale = 10000;
inline int32_t PlaceDab(int32_t draw, int32_t side, int32_t spacing) {
    const int32_t at = (draw % kStrokePlacementScale) * side / kStrokePlacementScale;
    return spacing == 1 ? at : at / spacing * spacing;
}

// A stroke as its placement decided it: everything that draws from the
// run-time generator is done, and the rest reads only the images and the
// engine random state it starts from.
struct PlannedStroke {
    int32_t x;         // the start pixel
    int32_t y;
    int32_t sampleX;   // tip origin of the paint sample
    int32_t sampleY;
    int32_t seed;      // the engine random state before the paint draws
    int16_t tip;       // index in the set
    uint8_t set;       // 1: the detail set
    uint8_t rule;      // the stroke's BlendRule
};

// The pixel records one stroke works in: the working pixels under its tip,
// the paint-source pixels, and the smudge sums.
struct StrokeBuffers {
    DibPixel* work;
    DibPixel* source;
    SmudgeAccumulator* smudge;
};

// The pixel records of one painting thread.
struct StrokeThreadBuffers {
    std::vector<DibPixel> work = std::vector<DibPixel>(kBrushTipCells);
    std::vector<DibPixel> source = std::vector<DibPixel>(kBrushTipCells);
    std::vector<SmudgeAccumulator> smudge = std::vector<SmudgeAccumulator>(kSmudgeGroups);
    StrokeBuffers View() { return {work.data(), source.data(), smudge.data()}; }
};

// How the cells of a stroke's tip take its paint, fixed for the stroke.
enum class BlendRule : uint8_t {
    kClone,          // the paint-source pixel under the cell
    kPlain,          // shape 123: unshaded, coverage scaled by the paint's darkness
    kMaskInverse,    // shape 124: the paint-source pixel, coverage scaled by the inverse mask
    kMaskCoverage,   // coverage scaled by the mask
    kDetailMark,     // a detail stroke marks the cells it paints
    kDetailKeep,     // an ordinary stroke keeps the detail cells
    kOpenOnly,       // only open cells, over their ground tone
    kOrdinary,
};

// Where a stroke starts: the pixel, as read from the working image, and
// the tip set its detail bit picks.
struct StrokeStart {
    int32_t x;
    int32_t y;
    DibPixel pixel;
    int32_t set;
};

// Chooses the tip of a stroke at start and draws its scatter: the run-time
// generator's draws and those of the stroke's first half from seed. The
// search leaves each candidate's score in scores (the set's kBrushTipsPerSet).
PlannedStroke PlanStrokeAt(const CFilterEngine& engine, const StrokePainterState& state, const StrokeImages& images,
                           const StrokeStart& start, int32_t& seed, uint32_t* scores);
// PlanStrokeAt at the state's stroke position with its current tip set,
// drawing from the engine's random state; the state keeps the scores and
// the tip chosen.
PlannedStroke PlanBrushStroke(CFilterEngine& engine, StrokePainterState& state, const StrokeImages& images);
// How many numbers the rest of a planned stroke draws from the engine's
// generator.
int32_t PaintSeedDraws(const StrokePainterState& state, const PlannedStroke& plan);
struct StrokeColour {
    int32_t red;
    int32_t green;
    int32_t blue;
};

// Samples the paint of a planned stroke and blends its tip over the working
// image, drawing from `seed`. Reads the state, writes only the buffers and
// the working pixels under the tip. Gives the colour it painted with, if
// it sampled one.
std::optional<StrokeColour> PaintPlannedStroke(const CFilterEngine& engine, const StrokePainterState& state, const StrokeImages& images,
                        const PlannedStroke& plan, const StrokeBuffers& buffers, int32_t& seed);
// Plans and paints one stroke at the state's stroke position with its
// current tip set, drawing from the engine's random state.
void StampBrushStroke(CFilterEngine& engine, StrokePainterState& state, const StrokeImages& images);

// Whether a randomly placed pass can be painted on several threads: not a
// smudge, and the working image neither packed otherwise nor the image the
// tip search compares with.
bool CanPaintInBatches(const StrokePainterState& state, const StrokeImages& images);
// Places and paints every dab of a randomly placed pass, each line from its
// own random state as the runner gives it, with `threads` threads painting;
// the bytes are those of one thread. False when the run was cancelled.
bool PaintRandomPassInBatches(CFilterEngine& engine, StrokePainterState& state, const StrokeImages& images,
                              int32_t threads);

// Whether a pass in line order can run its lines side by side: the
// run-time generator's numbers must not matter (full density, no tip drawn
// at random, no scatter), and the working image is addressed directly.
bool CanPaintLinesSideBySide(const StrokePainterState& state, const StrokeImages& images);
// Visits every pixel of a pass in line order, lines side by side on
// `threads` threads, each line from its own random state as the runner
// gives it; the bytes, and the generators' states after, are those of one
// thread, and so is what the state keeps of the last stroke. False when
// the run was cancelled.
bool PaintLinePassSideBySide(CFilterEngine& engine, StrokePainterState& state, const StrokeImages& images,
                             int32_t threads);

// Asks the memory for the pixels a stroke starting at (x, y) with tip set
// `set` will read: the working and paint-source pixels under its tips and
// the guide pixels of its search. A hint that changes nothing.
void PrefetchBrushStroke(const CFilterEngine& engine, const StrokePainterState& state, const StrokeImages& images,
                         int32_t x, int32_t y, int32_t set);

