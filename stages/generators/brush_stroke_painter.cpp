// The brush-stroke painter: set-up of its state and tip sets, the edge gate
// that opens the canvas, and the placement of strokes line by line. The
// strokes themselves are in brush_stroke_stamp.cpp.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/engine_threads.h"
#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/colour_coefficients.h"
#include "imagelib/numeric.h"
#include "stages/generators/brush_dab_lookahead.h"
#include "stages/generators/brush_stroke_state.h"

namespace {

// The painter keeps its whole state in the stage's scratch memory, which PaintBrushStrokes reaches
// through StageScratchAs, so the build stops if the state grows past what that scratch holds.
static_assert(FitsStageScratch<StrokePainterState>(1));

// Every ground tone that is not a fixed value is capped here, so tones 1, 2, 3 and the default
// never give more than 252; tone 4 gives exactly this cap.
constexpr int32_t kGroundLimit = 252;
// What tone 3 adds to a value before the cap: v = 200 gives 280, which the cap brings back to 252.
constexpr int32_t kGroundLift = 80;
// What tone 1 adds to v before it looks up the inverse-square curve; the index is clamped to 255,
// so v = 250 reads entry 255.
constexpr int32_t kGroundSoften = 16;

// Split a packed 32-bit argument into its 16-bit halves. The Signed forms sign-extend, so
// 0xFFFF0005 gives LowHalf 5, HighHalf 65535 and SignedHigh -1.
int32_t LowHalf(int32_t word) { return word & 0xFFFF; }
int32_t HighHalf(int32_t word) { return static_cast<int32_t>(static_cast<uint32_t>(word) >> 16); }
int32_t SignedLow(int32_t word) { return static_cast<int16_t>(word & 0xFFFF); }
int32_t SignedHigh(int32_t word) { return static_cast<int16_t>(static_cast<uint32_t>(word) >> 16); }

// Maps one channel value through the ground tone chosen by a nibble of the flags. Tone 1 averages
// v with the inverse-square curve a little above v, and tone 2 applies that curve twice. Tones 5
// to 8 are constants. Tone 0 and tones 9 to 15 fall to the default, which is v itself under the
// cap.
int32_t GroundTone(const CFilterEngine& engine, int32_t tone, int32_t v) {
    const uint8_t* c1 = engine.curveTable[kCurveInverseSquare];
    switch (tone) {
        case 1: return std::min((c1[std::min(v + kGroundSoften, 255)] + v) / 2, kGroundLimit);
        case 2: return std::min<int32_t>(c1[c1[v]], kGroundLimit);
        case 3: return std::min(v + kGroundLift, kGroundLimit);
        case 4: return kGroundLimit;
        case 5: return 0;
        case 6: return 128;
        case 7: return 160;
        case 8: return 192;
        default: return std::min(v, kGroundLimit);
    }
}

// Fills the eight 256-entry shade tables: identity, the ground tone, all 0, all 255, and four
// engine curves each applied twice (curve of curve of v). A blend cell picks one of them by its
// table index.
void BuildShadeTables(const CFilterEngine& engine, StrokePainterState& state) {
    // The ground tone is a nibble of the flags, so it lies in 0..15. Values GroundTone does not
    // list use its default.
    const int32_t tone = static_cast<int32_t>((state.flags >> kStrokeGroundShift) & kStrokeNibble);
    for (int32_t v = 0; v < 256; ++v) {
        auto twice = [&](int32_t curve) { return engine.curveTable[curve][engine.curveTable[curve][v]]; };
        state.shadeTables[0][v] = static_cast<uint8_t>(v);
        state.shadeTables[1][v] = static_cast<uint8_t>(GroundTone(engine, tone, v));
        state.shadeTables[2][v] = 0;
        state.shadeTables[3][v] = 255;
        state.shadeTables[4][v] = twice(kCurveSquare);
        state.shadeTables[5][v] = twice(kCurveInverseSquare);
        state.shadeTables[6][v] = twice(kCurveS);
        state.shadeTables[7][v] = twice(kCurveInverseS);
    }
    // BlendCells and MakeTipBlend read the tables through these pointers, so the pointers are set
    // only after every table is filled.
    for (int32_t i = 0; i < kShadeTableCount; ++i) state.shadePointers[i] = state.shadeTables[i];
}

// Inclusive bounding box of a tip's points in grid cells. An empty tip gives {0,0,0,0}, the same
// box as a single point at the origin.
TipBounds BoundsOf(const BrushTip& tip) {
    TipBounds b{0, 0, 0, 0};
    if (tip.count == 0) return b;
    b = {tip.positions[0].x, tip.positions[0].y, tip.positions[0].x, tip.positions[0].y};
    for (int32_t i = 1; i < tip.count; ++i) {
        b.left = std::min(b.left, tip.positions[i].x);
        b.right = std::max(b.right, tip.positions[i].x);
        b.top = std::min(b.top, tip.positions[i].y);
        b.bottom = std::max(b.bottom, tip.positions[i].y);
    }
    return b;
}

void Widen(TipBounds& box, int32_t x, int32_t y) {
    box.left = std::min(box.left, x);
    box.right = std::max(box.right, x);
    box.top = std::min(box.top, y);
    box.bottom = std::max(box.bottom, y);
}

// The reach of a set's cells and guide points from the stroke's start.
void MeasureReach(StrokePainterState& state, int32_t set) {
    // The guide boxes start from tip 0's first guide point, taken relative to its anchor, so they
    // hold a real guide position and not the origin. The cell box starts at {0,0,0,0}, so it
    // always contains the stroke's start.
    const BrushTip& first = state.sets[set].tips[0];
    TipBounds cells{0, 0, 0, 0};
    TipBounds guides{first.guides[0].x - first.anchorX, first.guides[0].y - first.anchorY,
                     first.guides[0].x - first.anchorX, first.guides[0].y - first.anchorY};
    TipBounds shortGuides{first.shortGuides[0].x - first.anchorX, first.shortGuides[0].y - first.anchorY,
                          first.shortGuides[0].x - first.anchorX, first.shortGuides[0].y - first.anchorY};
    for (int32_t i = 0; i < kBrushTipsPerSet; ++i) {
        const BrushTip& tip = state.sets[set].tips[i];
        const TipBounds& b = state.bounds[set][i];
        // A stroke is placed with its grid origin at start minus anchor, so a cell's offset from
        // the start is its grid position minus the anchor. Widening with both corners of the tip's
        // box covers every cell.
        Widen(cells, b.left - tip.anchorX, b.top - tip.anchorY);
        Widen(cells, b.right - tip.anchorX, b.bottom - tip.anchorY);
        for (int32_t g = 0; g < kBrushTipGuides; ++g) {
            const BrushTipPoint step{tip.guides[g].x - tip.anchorX, tip.guides[g].y - tip.anchorY};
            const BrushTipPoint shortStep{tip.shortGuides[g].x - tip.anchorX, tip.shortGuides[g].y - tip.anchorY};
            Widen(guides, step.x, step.y);
            Widen(shortGuides, shortStep.x, shortStep.y);
            // Slot 0 holds the ordinary guide offsets and slot 1 the short ones. Search reads the
            // offsets of each candidate tip from here.
            state.guideSteps[set][0][i][g] = step;
            state.guideSteps[set][1][i][g] = shortStep;
        }
    }
    // PrefetchBrushStroke and Search use these unions so that one box test covers every tip of the
    // set.
    state.cellReach[set] = cells;
    state.guideReach[set][0] = guides;
    state.guideReach[set][1] = shortGuides;
}

// Builds set 0 without the detail-layer flag and set 1 with it. Each tip's bounds and scores are
// filled as it is built. MeasureReach runs last, because it reads the bounds of every tip in the
// set.
void BuildTipSets(CFilterEngine& engine, StrokePainterState& state) {
    const uint32_t ordinary = state.flags & ~kStrokeDetailLayer;
    const bool graded = (state.flags & kStrokeGraded) != 0;
    for (int32_t set = 0; set < 2; ++set) {
        const uint32_t flags = set == 0 ? ordinary : ordinary | kStrokeDetailLayer;
        for (int32_t i = 0; i < kBrushTipsPerSet; ++i) {
            int32_t size = state.minimumSize;
            int32_t rotation = i;
            int32_t grade = 0;
            if (graded) {
                // Graded tips run from the minimum size at tip 0 to the maximum at tip 15, with
                // integer division. With sizes 4 and 34, tip 1 gets 4 + 30 * 1 / 15 = 6.
                size = state.minimumSize + (state.maximumSize - state.minimumSize) * i / 15;
                // Graded tips share one rotation, 4 with the variant flag and 0 without, and take
                // their grade from the index instead. Ungraded tips are rotated by their index.
                rotation = (state.flags & kStrokeVariant) != 0 ? 4 : 0;
                grade = i;
            }
            BrushTip& tip = state.sets[set].tips[i];
            BuildBrushTip(engine, state.grid, tip, flags, size, state.tipTransparency, rotation, state.seed, grade);
            state.bounds[set][i] = BoundsOf(tip);
            // Search writes each candidate's score here later; every score starts at zero.
            state.tipScores[set][i] = 0;
        }
        MeasureReach(state, set);
    }
}

// Unpacks the packed arguments into the state; only the first pass calls it. Sizes hold the
// minimum in the low half and the maximum in the high half, and the maximum is raised to the
// minimum if it is below it. Spacing holds the step in the low half and the scatter in the high
// half.
void FillState(StrokePainterState& state, int32_t flags, int32_t sizes, int32_t jitter, int32_t density,
               int32_t spacing, int32_t seed, int32_t edge) {
    state.flags = static_cast<uint32_t>(flags);
    state.minimumSize = LowHalf(sizes);
    state.maximumSize = std::max(LowHalf(sizes), HighHalf(sizes));
    // The jitter character is signed. Its magnitude in percent becomes a weight out of 256: -50
    // gives a weight of 128, with 128 left for the rest.
    state.jitterCharacter = SignedHigh(jitter);
    state.jitterWeight = std::abs(state.jitterCharacter) * 256 / 100;
    state.jitterWeightRest = 256 - state.jitterWeight;
    // A spacing below 1 would divide by zero; it counts as 1.
    state.spacing = std::max(1, LowHalf(spacing));
    state.scatter = HighHalf(spacing);
    state.shape = flags & static_cast<int32_t>(kBrushShapeMask);
    state.colourJitter = LowHalf(jitter);
    // A colour jitter of j gives offsets in -j..j, which is 2j + 1 values: j = 10 gives a span of
    // 21.
    state.colourJitterSpan = 2 * state.colourJitter + 1;
    // An edge of -1 forces full density, so every open start that is drawn gets painted.
    state.density = edge == -1 ? kStrokeDensityFull : LowHalf(density);
    state.tipTransparency = HighHalf(density);
    state.seed = seed;
    // Placement sets the current set from each start pixel; it starts at set 0.
    state.currentSet = 0;
}

// Marks the canvas: every pixel of the selection open, or, with a gate
// threshold, only the pixels whose gradient sum passes it. Each row reads
// and writes only itself of the working image, and the gradients come from
// another image, so the rows are marked side by side; when that image is
// missing the gradients read the working rows already marked, in order.
void RunEdgeGate(CFilterEngine& engine, const StrokePainterState& state, int32_t edge) {
    // The low half sets the gradient distance, and its sign chooses the neighbour image. The high
    // half is the threshold, and its sign chooses the test. A distance of 0 still uses rows one
    // apart.
    const int32_t lo = SignedLow(edge);
    const int32_t hi = SignedHigh(edge);
    const int32_t m = lo == 0 ? 1 : std::abs(lo);
    const DibArea& area = engine.selection;
    // The row buffers hold one selection row; a longer one is not gated.
    if (area.width < 1 || area.width > kStrokeGateRow || area.height < 1) return;
    DibInfo work = engine.workingImage;
    work.recordStep = 1;
    // A positive distance takes gradients from the source image and any other from the first aux
    // image; without that image the working image serves.
    DibInfo neighbour = lo > 0 ? engine.sourceImage : engine.auxImage1;
    if (neighbour.bits == nullptr) neighbour = work;
    neighbour.recordStep = 1;
    const bool detail = (state.flags & kStrokeDetailLayer) != 0;
    const size_t width = static_cast<size_t>(area.width);
    // Bands run side by side only when the gradients come from an image other than the working
    // one. Otherwise a row's gradients read rows above it that have already been marked, so a
    // single band keeps that order.
    const int32_t bands = neighbour.bits != work.bits ? engine.StageThreads() : 1;
    // Each band owns its row buffers, so bands share no memory beyond the images.
    RunRowBands(bands, area.height, [&](int32_t, int32_t first, int32_t end) {
        std::vector<DibPixel> row(width);
        std::vector<DibPixel> gateRow(width);
        std::vector<int32_t> gateLuma[3] = {std::vector<int32_t>(width), std::vector<int32_t>(width),
                                            std::vector<int32_t>(width)};
        // Loads the luminance of neighbour row y into a slot. The row is clamped into the
        // selection, so the top and bottom rows repeat themselves as neighbours.
        auto lumaRow = [&](int32_t slot, int32_t y) {
            y = std::clamp(y, area.top, area.bottom - 1);
            DibReadPixels(&neighbour, area.left, y, DibRunWord(area.width, 1), kRunRect, gateRow.data());
            for (size_t i = 0; i < width; ++i) {
                const DibPixel& p = gateRow[i];
                gateLuma[slot][i] = LuminanceOf(p.red, p.green, p.blue);
            }
        };
        // Column reads are clamped the same way, so the edge columns repeat.
        auto at = [&](int32_t slot, int32_t i) {
            return gateLuma[slot][static_cast<size_t>(std::clamp(i, 0, area.width - 1))];
        };
        for (int32_t y = area.top + first; y < area.top + end; ++y) {
            DibReadPixels(&work, area.left, y, DibRunWord(area.width, 1), kRunRect, row.data());
            // The three rows at y - m, y and y + m are needed only when a threshold is set. With
            // no threshold every pixel is simply opened.
            if (hi != 0) {
                lumaRow(0, y - m);
                lumaRow(1, y);
                lumaRow(2, y + m);
            }
            for (int32_t i = 0; i < area.width; ++i) {
                DibPixel& pixel = row[static_cast<size_t>(i)];
                bool open = true;
                bool mark = false;
                if (hi != 0) {
                    int32_t a = 0;
                    int32_t b = 0;
                    if (lo != 0) {
                        // With a distance, a is the left three-row column sum minus the right one,
                        // and b is the top three-column row sum minus the bottom one, taken m
                        // pixels apart.
                        a = at(0, i - m) + at(1, i - m) + at(2, i - m) - at(0, i + m) - at(1, i + m) - at(2, i + m);
                        b = at(0, i - m) + at(0, i) + at(0, i + m) - at(2, i - m) - at(2, i) - at(2, i + m);
                    } else {
                        // Without a distance, slot 0 holds row y - 1, and the two diagonal
                        // differences of the 2×2 block ending at (i, y) are used.
                        a = at(0, i - 1) - at(1, i);
                        b = at(1, i - 1) - at(0, i);
                    }
                    const int32_t sum = std::abs(a) + std::abs(b);
                    // A positive threshold opens pixels whose sum reaches it: with 30, a sum of 30
                    // opens. A negative threshold opens only sums below its magnitude: with -30, a
                    // sum of 29 opens.
                    open = hi > 0 ? sum >= hi : sum < -hi;
                    mark = open && detail;
                }
                // Every pixel is rewritten, so any open bit or mark left from before is replaced.
                // Blue carries the open bit, and red and green carry the detail mark, which is set
                // only for open pixels in the detail layer.
                pixel.blue = static_cast<uint8_t>(open ? pixel.blue | kOpenBit : pixel.blue & kLowBitClear);
                pixel.red = static_cast<uint8_t>(mark ? pixel.red | kOpenBit : pixel.red & kLowBitClear);
                pixel.green = static_cast<uint8_t>(mark ? pixel.green | kOpenBit : pixel.green & kLowBitClear);
            }
            DibWritePixels(&work, area.left, y, DibRunWord(area.width, 1), kRunRect, row.data());
        }
    });
}

// Where the next stroke of a randomly placed pass will start, found by
// playing the generator on from the current stroke, so that its pixels are
// asked for while the current stroke paints. The guess takes the current
// stroke to draw as many numbers as the last stroke of its tip set, and to
// close none of the starts on the way; a wrong guess costs only the wasted
// requests. The starts it reads on the way are in the cache when the
// placement loop reads them.
class StrokeScout {
public:
    // The scout tries at most this many candidate starts before it gives up predicting.
    static constexpr int32_t kMostDabs = 256;
    // Drew counts at most this many generator steps. A stroke that draws more leaves the previous
    // count in place.
    static constexpr int32_t kMostDraws = 16;

    // Before the stroke at (x, y) with tip set `set`.
    template <typename Place>
    void Ask(const CFilterEngine& engine, const StrokePainterState& state, const StrokeImages& images, Place place,
             int32_t x, int32_t y, int32_t set) {
        // When this stroke is not the start predicted last time, its pixels were not requested
        // yet, so they are requested now.
        if (x != nextX_ || y != nextY_) PrefetchBrushStroke(engine, state, images, x, y, set);
        nextX_ = -1;
        nextY_ = -1;
        before_ = CrtGlobalRandom().State();
        CrtRandom ahead(before_);
        // Skips the numbers the stroke is expected to draw, taken from the last stroke of the same
        // set.
        for (int32_t k = 0; k < draws_[set]; ++k) ahead.Next();
        const DibArea& area = engine.selection;
        for (int32_t d = 0; d < kMostDabs; ++d) {
            // Replays the placement loop: x is drawn before y, then one density draw is made only
            // for open, inside pixels. This matches the loop, which draws r only after the pixel
            // test passes.
            const int32_t px = area.left + place(ahead.Next(), area.width);
            const int32_t py = area.top + place(ahead.Next(), area.height);
            const DibPixel pixel = images.work.Read(px, py);
            if ((pixel.blue & kOpenBit) == 0 || pixel.inside == 0) continue;
            if (ahead.Next() % kStrokePlacementScale < state.density) {
                // The predicted start's set comes from its red mark, as the placement loop takes
                // it.
                PrefetchBrushStroke(engine, state, images, px, py, pixel.red & 1);
                nextX_ = px;
                nextY_ = py;
                return;
            }
        }
    }
    // After the stroke: how many numbers it drew.
    void Drew(int32_t set) {
        // Steps a copy of the generator from the state saved before the stroke until it reaches
        // the current state. The step count is how many numbers the stroke drew.
        const uint32_t after = CrtGlobalRandom().State();
        CrtRandom counter(before_);
        for (int32_t k = 0; k < kMostDraws; ++k) {
            if (counter.State() == after) {
                draws_[set] = k;
                return;
            }
            counter.Next();
        }
    }

private:
    // Kept per tip set, since strokes of the two sets can draw different counts.
    int32_t draws_[2] = {0, 0};
    uint32_t before_ = 0;
    // -1 means no start is predicted, so the next Ask always requests its stroke.
    int32_t nextX_ = -1;
    int32_t nextY_ = -1;
};

// A pass is painted whole on its first line, on several threads, when
// nothing else happens on its lines: its record neither writes its line
// back nor runs post-operations, so the lines after the first have nothing
// left to do.
bool PaintsWholePass(const CFilterEngine& engine) {
    // A single thread gains nothing from painting the pass at once.
    if (engine.StageThreads() < 2) return false;
    if (engine.stageIndex < 0 || static_cast<size_t>(engine.stageIndex) >= engine.stages.size()) return false;
    const FilterStage& stage = engine.stages[static_cast<size_t>(engine.stageIndex)];
    if (stage.writeBack != 0 || stage.window != 0) return false;
    return std::all_of(std::begin(stage.postOps), std::end(stage.postOps),
                       [](int32_t op) { return op == kPostOpFree; });
}

}  // namespace

// Before the engine runs, this registers the stage and asks for the first aux image. While it
// runs, it is called once per line: the first line of each pass seeds the generator, and pass 0
// also builds the state, tables and gate. Each line then places strokes along the line or at
// random.
void CFilterEngine::PaintBrushStrokes(int32_t flags, int32_t sizes, int32_t jitter, int32_t density, int32_t spacing,
                                      int32_t seed, int32_t edge) {
    if (!running) {
        wantAuxImage1 = 1;
        AddStage7(&CFilterEngine::PaintBrushStrokes, edge == 0 ? 2 : 1, 0, 0, flags, sizes, jitter, density, spacing,
                  seed, edge);
        return;
    }
    // With no line, no image or an empty selection there is nothing to paint.
    if (lineLength <= 0 || workingImage.bits == nullptr || selection.width < 1 || selection.height < 1) return;
    StrokePainterState& state = *StageScratchAs<StrokePainterState>(*this);
    // Once the first line has painted the whole pass, the later lines of that pass return at once.
    if (!firstLine && state.wholePass) return;
    if (firstLine) {
        state.wholePass = false;
        // Every pass restarts the generator from the same seed, so a pass draws the same numbers
        // each time it runs.
        CrtSrand(static_cast<uint32_t>(seed));
        if (passIndex == 0) {
            FillState(state, flags, sizes, jitter, density, spacing, seed, edge);
            BuildTipSets(*this, state);
            BuildShadeTables(*this, state);
        } else {
            // Later passes reuse the tip sets and tables from pass 0 but paint every open start.
            state.density = kStrokeDensityFull;
        }
        // The gate runs only on pass 0. An edge of 0 leaves the canvas unmarked, and -1 skips the
        // gate.
        if (passIndex == 0 && edge != 0 && edge != -1) RunEdgeGate(*this, state, edge);
    }
    state.pass = passIndex;
    // Paint comes from the source image when its flag is set, else from the first aux image when
    // that flag is set and the image exists, else from the working image.
    state.paintSource = (state.flags & kStrokeFromSource) != 0 ? &sourceImage
                        : (state.flags & kStrokeFromAux) != 0 && auxImage1.bits != nullptr ? &auxImage1
                                                                                           : &workingImage;
    StrokeImages images;
    images.work = StrokeImage(workingImage);
    images.paint = StrokeImage(*state.paintSource);
    // Search compares colours against the source image when painting from it or when there is no
    // aux image, and against the aux image otherwise.
    images.compare =
        StrokeImage(state.paintSource == &sourceImage || auxImage1.bits == nullptr ? sourceImage : auxImage1);
    // Only pass 0 with an edge other than -1 places strokes at random; every other pass visits the
    // line's points in order.
    const bool random = passIndex == 0 && edge != -1;
    if (firstLine && PaintsWholePass(*this)) {
        if (random && CanPaintInBatches(state, images)) {
            state.wholePass = true;
            PaintRandomPassInBatches(*this, state, images, StageThreads());
            return;
        }
        if (!random && CanPaintLinesSideBySide(state, images)) {
            state.wholePass = true;
            PaintLinePassSideBySide(*this, state, images, StageThreads());
            return;
        }
    }
    const int32_t spacingStep = state.spacing;
    const uint8_t* ground = state.shadeTables[kShadeGround];
    // Total strokes of the pass, so progress is reported as a fraction of the whole pass.
    const int64_t strokes = int64_t{lineCount} * lineLength;
    auto place = [spacingStep](int32_t draw, int32_t side) { return PlaceDab(draw, side, spacingStep); };
    DabLookahead lookahead;
    StrokeScout scout;
    // In line order most pixels are closed already: while the line lies in
    // the clip rectangle they are passed over by walking its bytes, and only
    // an open one goes the whole way.
    int64_t walkStep = 0;
    const uint8_t* walk =
        random ? nullptr
               : images.work.LineStart(selection.left + lineX, selection.top + lineY, lineLength, alongRows != 0,
                                       &walkStep);
    for (int32_t k = 0; k < lineLength; ++k) {
        // Progress is polled every kStrokeDabsPerPoll points, and the line stops when PassProgress
        // says so.
        if (k % kStrokeDabsPerPoll == 0 && PassProgress(int64_t{lineIndex} * lineLength + k, strokes)) return;
        if (walk != nullptr) {
            const uint8_t* at = walk + k * walkStep;
            // Prefetching is used only for a walk down a column. Along a row the bytes are
            // adjacent.
            if (!alongRows) __builtin_prefetch(at + kLineWalkAhead * walkStep);
            // The first byte of a pixel is blue, the channel holding the open bit, so a closed
            // pixel is skipped without a full read.
            if ((at[0] & kOpenBit) == 0) continue;
        }
        int32_t x = 0;
        int32_t y = 0;
        if (random) {
            lookahead.Ask(selection, place, [&](int32_t px, int32_t py) { images.work.Prefetch(px, py); });
            // x is drawn before y. StrokeScout and the lookahead replay this order, so the two
            // draws must stay in it.
            x = place(CrtRand(), selection.width);
            y = place(CrtRand(), selection.height);
        } else {
            x = lineX + k * stepX;
            y = lineY + k * stepY;
        }
        const int32_t imageX = selection.left + x;
        const int32_t imageY = selection.top + y;
        DibPixel pixel = images.work.Read(imageX, imageY);
        if ((pixel.blue & kOpenBit) == 0 || pixel.inside == 0) {
            // Tells the lookahead that a rejected start drew two numbers. An accepted start draws
            // three, its x, y and r.
            lookahead.Drew(2);
            continue;
        }
        // The red mark set by the gate chooses the detail set 1 for the stroke.
        state.currentSet = pixel.red & 1;
        // r is drawn for every open start, painted or not, so that the random count per start
        // stays fixed.
        const int32_t r = CrtRand();
        lookahead.Drew(3);
        // In line order, only points where x and y are both multiples of the spacing get strokes;
        // with spacing 3, (3, 6) is stroked and (4, 6) is not. The other points, or every point in
        // ground-only mode, are replaced by their ground tone.
        if (!random && (x % spacingStep + y % spacingStep != 0 || (state.flags & kStrokeGroundOnly) != 0)) {
            pixel.red = static_cast<uint8_t>(ground[pixel.red] & kLowBitClear);
            pixel.green = static_cast<uint8_t>(ground[pixel.green] & kLowBitClear);
            pixel.blue = static_cast<uint8_t>(ground[pixel.blue] & kLowBitClear);
            images.work.Write(imageX, imageY, pixel);
            continue;
        }
        // A start is stamped when r modulo the placement scale falls below the density, so the
        // density is a chance out of that scale.
        if (r % kStrokePlacementScale < state.density) {
            // PlanBrushStroke reads the start from these fields.
            state.strokeX = imageX;
            state.strokeY = imageY;
            state.strokePixel = pixel;
            if (random) scout.Ask(*this, state, images, place, imageX, imageY, state.currentSet);
            StampBrushStroke(*this, state, images);
            if (random) scout.Drew(state.currentSet);
            // A stamp draws a number of values the lookahead does not count, unlike the fixed
            // counts of 2 and 3 reported above.
            lookahead.Lost();
        }
    }
}

