// The brush-stroke painter: set-up of its state and tip sets, the edge gate
// that opens the canvas, and the placement of strokes line by line. The
// strokes themselves are in brush_stroke_stamp.cpp.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/colour_coefficients.h"
#include "imagelib/numeric.h"
#include "stages/generators/brush_stroke_state.h"

namespace {

static_assert(FitsStageScratch<StrokePainterState>(1));

constexpr int32_t kGroundLimit = 252;
constexpr int32_t kGroundLift = 80;
constexpr int32_t kGroundSoften = 16;
constexpr int32_t kPlacementScale = 10000;

int32_t LowHalf(int32_t word) { return word & 0xFFFF; }
int32_t HighHalf(int32_t word) { return static_cast<int32_t>(static_cast<uint32_t>(word) >> 16); }
int32_t SignedLow(int32_t word) { return static_cast<int16_t>(word & 0xFFFF); }
int32_t SignedHigh(int32_t word) { return static_cast<int16_t>(static_cast<uint32_t>(word) >> 16); }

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

void BuildShadeTables(const CFilterEngine& engine, StrokePainterState& state) {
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
    for (int32_t i = 0; i < kShadeTableCount; ++i) state.shadePointers[i] = state.shadeTables[i];
}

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
    const BrushTip& first = state.sets[set].tips[0];
    TipBounds cells{0, 0, 0, 0};
    TipBounds guides{first.guides[0].x - first.anchorX, first.guides[0].y - first.anchorY,
                     first.guides[0].x - first.anchorX, first.guides[0].y - first.anchorY};
    TipBounds shortGuides{first.shortGuides[0].x - first.anchorX, first.shortGuides[0].y - first.anchorY,
                          first.shortGuides[0].x - first.anchorX, first.shortGuides[0].y - first.anchorY};
    for (int32_t i = 0; i < kBrushTipsPerSet; ++i) {
        const BrushTip& tip = state.sets[set].tips[i];
        const TipBounds& b = state.bounds[set][i];
        Widen(cells, b.left - tip.anchorX, b.top - tip.anchorY);
        Widen(cells, b.right - tip.anchorX, b.bottom - tip.anchorY);
        for (int32_t g = 0; g < kBrushTipGuides; ++g) {
            Widen(guides, tip.guides[g].x - tip.anchorX, tip.guides[g].y - tip.anchorY);
            Widen(shortGuides, tip.shortGuides[g].x - tip.anchorX, tip.shortGuides[g].y - tip.anchorY);
        }
    }
    state.cellReach[set] = cells;
    state.guideReach[set][0] = guides;
    state.guideReach[set][1] = shortGuides;
}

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
                size = state.minimumSize + (state.maximumSize - state.minimumSize) * i / 15;
                rotation = (state.flags & kStrokeVariant) != 0 ? 4 : 0;
                grade = i;
            }
            BrushTip& tip = state.sets[set].tips[i];
            BuildBrushTip(engine, state.grid, tip, flags, size, state.tipTransparency, rotation, state.seed, grade);
            state.bounds[set][i] = BoundsOf(tip);
        }
        MeasureReach(state, set);
    }
}

void FillState(StrokePainterState& state, int32_t flags, int32_t sizes, int32_t jitter, int32_t density,
               int32_t spacing, int32_t seed, int32_t edge) {
    state.flags = static_cast<uint32_t>(flags);
    state.minimumSize = LowHalf(sizes);
    state.maximumSize = std::max(LowHalf(sizes), HighHalf(sizes));
    state.jitterCharacter = SignedHigh(jitter);
    state.jitterWeight = std::abs(state.jitterCharacter) * 256 / 100;
    state.jitterWeightRest = 256 - state.jitterWeight;
    // A spacing below 1 would divide by zero; it counts as 1.
    state.spacing = std::max(1, LowHalf(spacing));
    state.scatter = HighHalf(spacing);
    state.shape = flags & static_cast<int32_t>(kBrushShapeMask);
    state.colourJitter = LowHalf(jitter);
    state.colourJitterSpan = 2 * state.colourJitter + 1;
    state.density = edge == -1 ? kStrokeDensityFull : LowHalf(density);
    state.tipTransparency = HighHalf(density);
    state.seed = seed;
    state.currentSet = 0;
}

// Marks the canvas: every pixel of the selection open, or, with a gate
// threshold, only the pixels whose gradient sum passes it.
void RunEdgeGate(CFilterEngine& engine, StrokePainterState& state, int32_t edge) {
    const int32_t lo = SignedLow(edge);
    const int32_t hi = SignedHigh(edge);
    const int32_t m = lo == 0 ? 1 : std::abs(lo);
    const DibArea& area = engine.selection;
    // The row buffers hold one selection row; a longer one is not gated.
    if (area.width < 1 || area.width > kStrokeGateRow || area.height < 1) return;
    DibInfo work = engine.workingImage;
    work.recordStep = 1;
    DibInfo neighbour = lo > 0 ? engine.sourceImage : engine.auxImage1;
    if (neighbour.bits == nullptr) neighbour = work;
    neighbour.recordStep = 1;
    const bool detail = (state.flags & kStrokeDetailLayer) != 0;
    auto lumaRow = [&](int32_t slot, int32_t y) {
        y = std::clamp(y, area.top, area.bottom - 1);
        DibReadPixels(&neighbour, area.left, y, DibRunWord(area.width, 1), kRunRect, state.gateRow);
        for (int32_t i = 0; i < area.width; ++i) {
            const DibPixel& p = state.gateRow[i];
            state.gateLuma[slot][i] = LuminanceOf(p.red, p.green, p.blue);
        }
    };
    auto at = [&](int32_t slot, int32_t i) { return state.gateLuma[slot][std::clamp(i, 0, area.width - 1)]; };
    for (int32_t y = area.top; y < area.bottom; ++y) {
        DibReadPixels(&work, area.left, y, DibRunWord(area.width, 1), kRunRect, state.rowBuffer);
        if (hi != 0) {
            lumaRow(0, y - m);
            lumaRow(1, y);
            lumaRow(2, y + m);
        }
        for (int32_t i = 0; i < area.width; ++i) {
            DibPixel& pixel = state.rowBuffer[i];
            bool open = true;
            bool mark = false;
            if (hi != 0) {
                int32_t a = 0;
                int32_t b = 0;
                if (lo != 0) {
                    a = at(0, i - m) + at(1, i - m) + at(2, i - m) - at(0, i + m) - at(1, i + m) - at(2, i + m);
                    b = at(0, i - m) + at(0, i) + at(0, i + m) - at(2, i - m) - at(2, i) - at(2, i + m);
                } else {
                    a = at(0, i - 1) - at(1, i);
                    b = at(1, i - 1) - at(0, i);
                }
                const int32_t sum = std::abs(a) + std::abs(b);
                open = hi > 0 ? sum >= hi : sum < -hi;
                mark = open && detail;
            }
            pixel.blue = static_cast<uint8_t>(open ? pixel.blue | kOpenBit : pixel.blue & kLowBitClear);
            pixel.red = static_cast<uint8_t>(mark ? pixel.red | kOpenBit : pixel.red & kLowBitClear);
            pixel.green = static_cast<uint8_t>(mark ? pixel.green | kOpenBit : pixel.green & kLowBitClear);
        }
        DibWritePixels(&work, area.left, y, DibRunWord(area.width, 1), kRunRect, state.rowBuffer);
    }
}

// The run-time library generator n steps on: state * multiplier[n] + increment[n].
struct CrtJumps {
    static constexpr int32_t kSteps = 32;
    uint32_t multiplier[kSteps];
    uint32_t increment[kSteps];
    constexpr CrtJumps() : multiplier{1}, increment{0} {
        for (int32_t n = 1; n < kSteps; ++n) {
            multiplier[n] = multiplier[n - 1] * 214013u;
            increment[n] = increment[n - 1] * 214013u + 2531011u;
        }
    }
    // The number the nth draw from state gives (n < kSteps).
    int32_t DrawAfter(uint32_t state, int32_t n) const {
        return static_cast<int32_t>(((state * multiplier[n] + increment[n]) >> 16) & 0x7FFFu);
    }
};
constexpr CrtJumps kCrtJumps{};

// Randomly placed dabs read their pixel from anywhere in the image, and
// most of those reads would wait for the memory. Where the next dabs land is
// known from the generator as long as no stroke draws from it in between and
// each dab draws as many numbers as the last one: the pixels of the dabs
// that far ahead are asked for early. After a stroke, or a dab that drew
// otherwise, all of them are asked for again. (Asking for the rows under
// the tips of the strokes ahead as well costs more than it saves.)
class DabLookahead {
public:
    static constexpr int32_t kDabsAhead = 8;
    static_assert(3 * kDabsAhead + 2 < CrtJumps::kSteps);

    explicit DabLookahead(const StrokeImage& work) : work_(work) {}

    // Always inline, as StrokeImage::Prefetch.
    template <typename Place>
    [[gnu::always_inline]] void Ask(const DibArea& area, Place place) {
        const uint32_t state = CrtGlobalRandom().State();
        for (int32_t d = asked_ ? kDabsAhead : 1; d <= kDabsAhead; ++d) {
            const int32_t n = d * draws_;
            const int32_t x = place(kCrtJumps.DrawAfter(state, n + 1), area.width);
            const int32_t y = place(kCrtJumps.DrawAfter(state, n + 2), area.height);
            work_.Prefetch(area.left + x, area.top + y);
        }
        asked_ = true;
    }
    // The dab drew this many numbers.
    void Drew(int32_t draws) {
        if (draws != draws_) asked_ = false;
        draws_ = draws;
    }
    // A stroke drew an unknown count of numbers.
    void Lost() { asked_ = false; }

private:
    const StrokeImage& work_;
    int32_t draws_ = 3;
    bool asked_ = false;
};

// Where the next stroke of a randomly placed pass will start, found by
// playing the generator on from the current stroke, so that its pixels are
// asked for while the current stroke paints. The guess takes the current
// stroke to draw as many numbers as the last stroke of its tip set, and to
// close none of the starts on the way; a wrong guess costs only the wasted
// requests. The starts it reads on the way are in the cache when the
// placement loop reads them.
class StrokeScout {
public:
    static constexpr int32_t kMostDabs = 256;
    static constexpr int32_t kMostDraws = 16;

    // Before the stroke at (x, y) with tip set `set`.
    template <typename Place>
    void Ask(const CFilterEngine& engine, const StrokePainterState& state, const StrokeImages& images, Place place,
             int32_t x, int32_t y, int32_t set) {
        if (x != nextX_ || y != nextY_) PrefetchBrushStroke(engine, state, images, x, y, set);
        nextX_ = -1;
        nextY_ = -1;
        before_ = CrtGlobalRandom().State();
        CrtRandom ahead(before_);
        for (int32_t k = 0; k < draws_[set]; ++k) ahead.Next();
        const DibArea& area = engine.selection;
        for (int32_t d = 0; d < kMostDabs; ++d) {
            const int32_t px = area.left + place(ahead.Next(), area.width);
            const int32_t py = area.top + place(ahead.Next(), area.height);
            const DibPixel pixel = images.work.Read(px, py);
            if ((pixel.blue & kOpenBit) == 0 || pixel.inside == 0) continue;
            if (ahead.Next() % kPlacementScale < state.density) {
                PrefetchBrushStroke(engine, state, images, px, py, pixel.red & 1);
                nextX_ = px;
                nextY_ = py;
                return;
            }
        }
    }
    // After the stroke: how many numbers it drew.
    void Drew(int32_t set) {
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
    int32_t draws_[2] = {0, 0};
    uint32_t before_ = 0;
    int32_t nextX_ = -1;
    int32_t nextY_ = -1;
};

}  // namespace

void CFilterEngine::PaintBrushStrokes(int32_t flags, int32_t sizes, int32_t jitter, int32_t density, int32_t spacing,
                                      int32_t seed, int32_t edge) {
    if (!running) {
        wantAuxImage1 = 1;
        AddStage7(&CFilterEngine::PaintBrushStrokes, edge == 0 ? 2 : 1, 0, 0, flags, sizes, jitter, density, spacing,
                  seed, edge);
        return;
    }
    if (lineLength <= 0 || workingImage.bits == nullptr || selection.width < 1 || selection.height < 1) return;
    StrokePainterState& state = *StageScratchAs<StrokePainterState>(*this);
    if (firstLine) {
        CrtSrand(static_cast<uint32_t>(seed));
        if (passIndex == 0) {
            FillState(state, flags, sizes, jitter, density, spacing, seed, edge);
            BuildTipSets(*this, state);
            BuildShadeTables(*this, state);
        } else {
            state.density = kStrokeDensityFull;
        }
        if (passIndex == 0 && edge != 0 && edge != -1) RunEdgeGate(*this, state, edge);
    }
    state.pass = passIndex;
    state.paintSource = (state.flags & kStrokeFromSource) != 0 ? &sourceImage
                        : (state.flags & kStrokeFromAux) != 0 && auxImage1.bits != nullptr ? &auxImage1
                                                                                           : &workingImage;
    StrokeImages images;
    images.work = StrokeImage(workingImage);
    images.paint = StrokeImage(*state.paintSource);
    images.compare =
        StrokeImage(state.paintSource == &sourceImage || auxImage1.bits == nullptr ? sourceImage : auxImage1);
    const bool random = passIndex == 0 && edge != -1;
    const int32_t spacingStep = state.spacing;
    const uint8_t* ground = state.shadeTables[kShadeGround];
    const int64_t strokes = int64_t{lineCount} * lineLength;
    // Every dab places itself and the dabs it asks for ahead: a spacing of
    // 1, the common case, spares them the division.
    auto place = [spacingStep](int32_t draw, int32_t side) {
        const int32_t at = (draw % kPlacementScale) * side / kPlacementScale;
        return spacingStep == 1 ? at : at / spacingStep * spacingStep;
    };
    DabLookahead lookahead(images.work);
    StrokeScout scout;
    for (int32_t k = 0; k < lineLength; ++k) {
        if (PassProgress(int64_t{lineIndex} * lineLength + k, strokes)) return;
        int32_t x = 0;
        int32_t y = 0;
        if (random) {
            lookahead.Ask(selection, place);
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
            lookahead.Drew(2);
            continue;
        }
        state.currentSet = pixel.red & 1;
        const int32_t r = CrtRand();
        lookahead.Drew(3);
        if (!random && (x % spacingStep + y % spacingStep != 0 || (state.flags & kStrokeGroundOnly) != 0)) {
            pixel.red = static_cast<uint8_t>(ground[pixel.red] & kLowBitClear);
            pixel.green = static_cast<uint8_t>(ground[pixel.green] & kLowBitClear);
            pixel.blue = static_cast<uint8_t>(ground[pixel.blue] & kLowBitClear);
            images.work.Write(imageX, imageY, pixel);
            continue;
        }
        if (r % kPlacementScale < state.density) {
            state.strokeX = imageX;
            state.strokeY = imageY;
            state.strokePixel = pixel;
            if (random) scout.Ask(*this, state, images, place, imageX, imageY, state.currentSet);
            StampBrushStroke(*this, state, images);
            if (random) scout.Drew(state.currentSet);
            lookahead.Lost();
        }
    }
}
