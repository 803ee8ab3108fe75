// One stroke of the brush-stroke painter: the choice of tip, the sampled
// colour with scatter, the two-level and jitter rules, and the blend of the
// tip over the working image.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "engine/random_seed.h"
#include "imagelib/colour_coefficients.h"
#include "imagelib/numeric.h"
#include "stages/generators/brush_stroke_state.h"

namespace {

// The weights sum to 1000, so WeightedLuma of white is 255 × 1000 = 255000, the same as
// kTwoLevelScale.
constexpr int32_t kLumaRed = 299;
constexpr int32_t kLumaGreen = 587;
constexpr int32_t kLumaBlue = 114;
constexpr int32_t kTwoLevelScale = 255000;
// A fully scattered sample lands on one of 10000 evenly spaced fractions of the selection's width
// and height.
constexpr int32_t kScatterScale = 10000;
// Shapes 103, 108 and 130 raise the colour so that its brightest channel reaches at least this
// value.
constexpr int32_t kBrightnessFloor = 64;

// Luminance times 1000, for comparisons.
int32_t WeightedLuma(int32_t red, int32_t green, int32_t blue) {
    return kLumaGreen * green + kLumaRed * red + kLumaBlue * blue;
}
int32_t Clamp255(int32_t v) { return std::clamp(v, 0, 255); }
// Tip choice and scatter draw from the global CRT generator, which placement also uses. The colour
// rules draw from the stroke's seed instead, through StepSeed.
int32_t CrtDraw() { return CrtRand() % kBrushCellRandomModulus; }
// Advances the referenced seed in place and returns the new value, so the caller's seed moves on
// with each draw.
int32_t StepSeed(int32_t& seed) {
    seed = NextRandomSeed(seed);
    return seed;
}
bool Has(uint32_t flags, uint32_t bit) { return (flags & bit) != 0; }

using Colour = StrokeColour;
Colour ColourOf(const DibPixel& p) { return {p.red, p.green, p.blue}; }

// Everything one stroke works with.
struct Stroke {
    const CFilterEngine& engine;
    const StrokePainterState& state;
    const StrokeImages& images;
    const StrokeBuffers& buffers;
    // The seed every StepSeed call of this stroke advances.
    int32_t& seed;      // the engine random state the stroke draws from
    bool detail;        // the stroke starts on a detail pixel
    int32_t x;
    int32_t y;
    DibPixel start;     // the working pixel the stroke starts on (for the search)
    uint32_t* scores;   // where the search leaves each candidate's score

    // Detail strokes use tip set 1, and all others set 0.
    int32_t Set() const { return detail ? 1 : 0; }

    // The selection's right and bottom edges are exclusive, hence the -1.
    int32_t ClampX(int32_t v) const { return std::clamp(v, engine.selection.left, engine.selection.right - 1); }
    int32_t ClampY(int32_t v) const { return std::clamp(v, engine.selection.top, engine.selection.bottom - 1); }
    // The mask plane is read with the source image's width as its row length, at coordinates
    // clamped into the selection. Without a plane the mask reads 0.
    int32_t MaskAt(int32_t px, int32_t py) const {
        if (engine.maskPlane == nullptr) return 0;
        return engine.maskPlane[static_cast<int64_t>(ClampY(py)) * engine.sourceImage.width + ClampX(px)];
    }
    // The luminance the tip choice reads: the paint source, or the mask
    // plane when it holds luminance.
    int32_t Luma(int32_t px, int32_t py) const {
        if (engine.maskHoldsLuma) return MaskAt(px, py);
        const DibPixel p = images.paint.Read(ClampX(px), ClampY(py));
        return LuminanceOf(p.red, p.green, p.blue);
    }

    // Whether the box of offsets around (x, y) lies inside the selection,
    // so that the mask plane is read there without clamping.
    bool MaskCovers(const TipBounds& box) const {
        const DibArea& area = engine.selection;
        return int64_t{x} + box.left >= area.left && int64_t{x} + box.right < area.right &&
               int64_t{y} + box.top >= area.top && int64_t{y} + box.bottom < area.bottom;
    }

    // The candidate whose guide line runs through the colours most like the
    // stroke's start; the earlier candidate stays on equal scores. The guide
    // pixels of all candidates are read first, in one loop free of branches,
    // so that their reads wait for the memory together.
    int32_t Search(std::initializer_list<int32_t> candidates) const {
        // Only detail strokes, and only when the detail-layer flag is set, compare along the short
        // guides, in the same way PrefetchBrushStroke chooses them.
        const int32_t shortLine = detail && Has(state.flags, kStrokeDetailLayer) ? 1 : 0;
        const TipBounds& reach = state.guideReach[Set()][shortLine];
        const auto& steps = state.guideSteps[Set()][shortLine];
        const bool luma = engine.maskHoldsLuma != 0;
        // One sample slot for each guide of each candidate, enough for every tip of a set.
        uint8_t samples[kBrushTipsPerSet * kBrushTipGuides][3];
        // Fills the samples in candidate order and guide order. The scoring loop walks v through
        // the same order, so the two loops must stay in step.
        auto gather = [&](auto read) {
            int32_t n = 0;
            for (const int32_t j : candidates) {
                for (int32_t g = 0; g < kBrushTipGuides; ++g) read(steps[j][g].x, steps[j][g].y, samples[n++]);
            }
        };
        // When the mask holds luminance and every guide lies inside the selection, the plane is
        // read directly with one byte per pixel and a row step of the width.
        if (luma && engine.maskPlane != nullptr && MaskCovers(reach)) {
            const int32_t width = engine.sourceImage.width;
            const PixelGrid grid{engine.maskPlane, int64_t{y} * width + x, width, 1};
            gather([&](int32_t dx, int32_t dy, uint8_t* v) { v[0] = *grid.At(dx, dy); });
        } else if (luma) {
            gather([&](int32_t dx, int32_t dy, uint8_t* v) { v[0] = static_cast<uint8_t>(MaskAt(x + dx, y + dy)); });
        } else if (images.compare.Covers(reach, x, y)) {
            const PixelGrid grid = images.compare.GridAt(x, y);
            gather([&](int32_t dx, int32_t dy, uint8_t* v) {
                const uint8_t* p = grid.At(dx, dy);
                v[0] = p[0];
                v[1] = p[1];
                v[2] = p[2];
            });
        } else {
            gather([&](int32_t dx, int32_t dy, uint8_t* v) {
                const DibPixel p = images.compare.Read(x + dx, y + dy);
                v[0] = p.blue;
                v[1] = p.green;
                v[2] = p.red;
            });
        }

        // Differences lie within -255..255, where the engine's square table
        // holds the plain square.
        const int32_t m0 = luma ? MaskAt(x, y) : 0;
        int32_t best = *candidates.begin();
        uint32_t bestScore = 0;
        bool first = true;
        const uint8_t(*v)[3] = samples;
        for (const int32_t j : candidates) {
            uint32_t score = 0;
            for (int32_t g = 0; g < kBrushTipGuides; ++g, ++v) {
                if (luma) {
                    // A luminance difference is squared, divided by 3, then squared again: d = 30
                    // gives 900 / 3 = 300, then 90000.
                    const int32_t d = m0 - (*v)[0];
                    const uint32_t t = static_cast<uint32_t>(d * d / 3);
                    score += t * t;
                } else {
                    const int32_t db = start.blue - (*v)[0];
                    const int32_t dg = start.green - (*v)[1];
                    const int32_t dr = start.red - (*v)[2];
                    // A colour score is the summed squared channel difference to the start pixel,
                    // at most 3 × 65025 per guide.
                    score += static_cast<uint32_t>(db * db + dr * dr + dg * dg);
                }
            }
            // Every candidate's score is left in scores, which PlanBrushStroke points at the set's
            // tipScores.
            scores[j] = score;
            if (first || score < bestScore) {
                best = j;
                bestScore = score;
                first = false;
            }
        }
        return best;
    }

    // The flag tests are checked in order, and the first that matches decides the tip. Graded tips
    // take a random index or the mask divided by 16, so a mask of 200 gives tip 12. Single-tip
    // shapes always use tip 0.
    int32_t ChooseTip() const {
        const uint32_t f = state.flags;
        const bool variant = Has(f, kStrokeVariant);
        const bool randomChoice = Has(f, kStrokeRandomChoice);
        if (Has(f, kStrokeGraded) && randomChoice) return CrtDraw() & 15;
        if (Has(f, kStrokeGraded)) return MaskAt(x, y) / 16;
        if (state.shape >= kStrokeFirstSingleTipShape) return 0;
        if (Has(f, kStrokeLumaChoice) && Has(f, kStrokeSearchChoice)) {
            // Luma and search together with orient fix the tip at 12 or 8. Otherwise the variant
            // picks among 0, 4, 8 and 12, and the plain form picks between 0 and 8, at random or
            // by Search.
            if (Has(f, kStrokeOrientChoice)) return variant ? 12 : 8;
            if (variant) return randomChoice ? 4 * (CrtDraw() & 3) : Search({0, 4, 8, 12});
            return randomChoice ? 8 * (CrtDraw() & 1) : Search({0, 8});
        }
        if (Has(f, kStrokeLumaChoice) && Has(f, kStrokeOrientChoice)) {
            // Searches three neighbouring tips, either around 8 or around 0; 15, 0, 1 wraps past
            // the end of the set.
            return variant ? Search({7, 8, 9}) : Search({15, 0, 1});
        }
        if (Has(f, kStrokeLumaChoice)) {
            const int32_t base = variant ? 0 : 2;
            const int32_t luma = Luma(x, y);
            // Mid-tones from 64 to 191, or any luminance with random choice, flip a seed coin
            // between base + 12 and base + 4. Darker starts take base + 12 and lighter ones base +
            // 4.
            if (randomChoice || (luma >= 64 && luma < 192)) {
                return StepSeed(seed) % 10000 > 4999 ? base + 12 : base + 4;
            }
            return luma < 64 ? base + 12 : base + 4;
        }
        if (randomChoice && variant) return CrtDraw() % 3 + 4;
        // Orientation follows luminance in steps of 8, wrapped to 16 tips: luma 100 gives 12 + 4 =
        // 16, which wraps to tip 0. Detail strokes that also have search fall through to Search.
        if (Has(f, kStrokeOrientChoice) && !(detail && Has(f, kStrokeSearchChoice))) return (Luma(x, y) / 8 + 4) & 15;
        if (randomChoice && !detail) return CrtDraw() & 15;
        if (variant && !detail) return 4;
        // The list starts at 4, so on equal scores tip 4 wins.
        if (Has(f, kStrokeSearchChoice)) return Search({4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3});
        if (variant) return 4;
        if (randomChoice) return CrtDraw() & 15;
        return 0;
    }
};

int32_t ColourMode(const StrokePainterState& state) {
    return static_cast<int32_t>((state.flags >> kStrokeColourModeShift) & kStrokeNibble);
}

// Shapes 116 to 118 always clone. Shapes 119 to 122 clone only when ungraded and with scatter set.
bool IsCloneShape(const StrokePainterState& state) {
    const int32_t shape = state.shape;
    if (shape >= 116 && shape <= 118) return true;
    return shape >= 119 && shape <= 122 && !Has(state.flags, kStrokeGraded) && state.scatter != 0;
}

// Folds a jittered channel back into 0..255.
int32_t FoldChannel(int32_t v) {
    // Reflects a value that left 0..255 back into it: 260 becomes 251 and -3 becomes 2.
    if ((v & 0x100) != 0) v = ~v;
    return v & 0xFF;
}

// The colour of the paint-source pixels under the tip (visited from the
// last to the first) by the colour mode; black when none lies inside.
Colour SampleColour(const Stroke& s, const BrushTip& tip, int32_t sampleX, int32_t sampleY) {
    const StrokePainterState& state = s.state;
    const int32_t mode = ColourMode(state);
    // The paint pixel at the sample's anchor. Mode 1 uses it alone, without the pixels under the
    // tip.
    const DibPixel at = s.images.paint.Read(sampleX + tip.anchorX, sampleY + tip.anchorY);
    if (mode == 1) return ColourOf(at);
    // In mode 8, a detail stroke counts pixels with the red mark at a quarter of their value but
    // still counts them in n, so marked pixels darken the mean. A red of 200 adds 50.
    const bool quarterDetail = mode == 8 && s.detail;
    int64_t sum[3] = {0, 0, 0};
    int32_t n = 0;
    const DibPixel* best = nullptr;
    int32_t bestValue = 0;
    for (int32_t i = tip.count - 1; i >= 0; --i) {
        const DibPixel& p = s.buffers.source[i];
        if (p.inside == 0) continue;
        const int32_t shift = quarterDetail && (p.red & 1) != 0 ? 2 : 0;
        sum[0] += p.red >> shift;
        sum[1] += p.green >> shift;
        sum[2] += p.blue >> shift;
        ++n;
        // Only modes 5 to 7 pick a single best pixel. Mode 5 takes the brightest. Mode 6 takes the
        // one nearest mid grey. Mode 7 takes the widest channel spread, with the darker pixel
        // winning between equal spreads, because the spread is scaled by 256.
        if (mode < 5 || mode > 7) continue;
        const int32_t weighted = WeightedLuma(p.red, p.green, p.blue);
        int32_t value = 0;
        if (mode == 5) {
            value = weighted;
        } else if (mode == 6) {
            value = -std::abs(2 * (LuminanceOf(p.red, p.green, p.blue)) - 255);
        } else {
            const int32_t hi = std::max({p.red, p.green, p.blue});
            const int32_t lo = std::min({p.red, p.green, p.blue});
            value = (hi - lo) * 256 - LuminanceOf(p.red, p.green, p.blue) + 255;
        }
        // Strict > keeps the first best pixel found, which is the one with the highest index,
        // since the visit runs backwards.
        if (best == nullptr || value > bestValue) {
            best = &p;
            bestValue = value;
        }
    }
    if (n == 0) return {0, 0, 0};
    const Colour mean{static_cast<int32_t>(sum[0] / n), static_cast<int32_t>(sum[1] / n),
                      static_cast<int32_t>(sum[2] / n)};
    auto half = [&](const Colour& other) {
        return Colour{(mean.red + other.red) >> 1, (mean.green + other.green) >> 1, (mean.blue + other.blue) >> 1};
    };
    const int32_t meanLuma = WeightedLuma(mean.red, mean.green, mean.blue);
    const int32_t atLuma = WeightedLuma(at.red, at.green, at.blue);
    // Mode 2 takes the halfway point between the anchor pixel and the mean. Mode 3 takes the
    // darker of the two and mode 4 the lighter, with the mean on a tie. Modes 5 to 7 take the
    // halfway point between the best pixel and the mean. Every other mode uses the mean.
    switch (mode) {
        case 2: return half(ColourOf(at));
        case 3: return atLuma < meanLuma ? ColourOf(at) : mean;
        case 4: return meanLuma < atLuma ? ColourOf(at) : mean;
        case 5: case 6: case 7: return half(ColourOf(*best));
        default: return mean;
    }
}

void TwoLevel(int32_t& seed, const StrokePainterState& state, Colour& c) {
    // Stretches 4..251 onto 0..255: 4 gives 0, 251 gives 255 and 128 gives 128.
    auto stretch = [](int32_t v) { return (std::clamp(v, 4, 251) - 4) * 255 / 247; };
    const Colour t{stretch(c.red), stretch(c.green), stretch(c.blue)};
    if (!Has(state.flags, kStrokeVariant)) {
        for (int32_t* channel : {&c.red, &c.green, &c.blue}) {
            const int32_t stretched = channel == &c.red ? t.red : channel == &c.green ? t.green : t.blue;
            const int32_t draw = StepSeed(seed) % kTwoLevelScale + 1;
            *channel = (255 - stretched) * 1000 < draw ? 255 : 0;
        }
        return;
    }
    const int32_t draw = StepSeed(seed) % kTwoLevelScale + 1;
    // The variant makes one draw for the whole colour, tested against its weighted luminance, and
    // gives black or white grey.
    const int32_t level = kTwoLevelScale - WeightedLuma(t.red, t.green, t.blue) < draw ? 255 : 0;
    c = {level, level, level};
}

void SaturationJitter(int32_t& seed, Colour& c) {
    const int32_t luma = LuminanceOf(c.red, c.green, c.blue);
    // Scales each channel's distance from the luminance by 0.5 to 1.0: with luma 100, channel 200
    // and f = 7500, the channel becomes 175.
    const int32_t f = StepSeed(seed) % 5001 + 5000;
    for (int32_t* channel : {&c.red, &c.green, &c.blue}) *channel = Clamp255(luma + (*channel - luma) * f / 10000);
}

void ColourJitter(int32_t& seed, const StrokePainterState& state, Colour& c) {
    const int32_t j = state.colourJitter;
    Colour jittered = c;
    for (int32_t* channel : {&jittered.red, &jittered.green, &jittered.blue}) {
        const int32_t draw = StepSeed(seed) % 10000;
        *channel = FoldChannel(*channel + draw * state.colourJitterSpan / 10000 - j);
    }
    const int32_t luma = LuminanceOf(c.red, c.green, c.blue);
    const int32_t jitteredLuma = LuminanceOf(jittered.red, jittered.green, jittered.blue);
    const int32_t w = state.jitterWeight;
    const int32_t rest = state.jitterWeightRest;
    // The weight out of 256 mixes two results with the plain jittered channel. A character of 0 or
    // below takes the original shifted by the change in luminance, which keeps the hue. A positive
    // character takes the jittered channel with the luminance change undone.
    auto mix = [&](int32_t original, int32_t moved) {
        if (state.jitterCharacter <= 0) return Clamp255(((original + jitteredLuma - luma) * w + moved * rest) >> 8);
        return Clamp255(((moved + luma - jitteredLuma) * w + moved * rest) >> 8);
    };
    c = {mix(c.red, jittered.red), mix(c.green, jittered.green), mix(c.blue, jittered.blue)};
}

// Shape 66: colours averaged per band of the tip, as the stroke goes.
void Smudge(const Stroke& s, const BrushTip& tip, const TipBounds& bounds, int32_t paintX, int32_t paintY) {
    const StrokePainterState& state = s.state;
    SmudgeAccumulator* const sums = s.buffers.smudge;
    // One running sum per band group, cleared for every stroke.
    std::fill(sums, sums + kSmudgeGroups, SmudgeAccumulator{0, 0, 0, 0});
    s.images.paint.ReadTip(tip, bounds, paintX, paintY, s.buffers.source);
    s.images.work.ReadTip(tip, bounds, paintX, paintY, s.buffers.work);
    // One brightness offset in -j..j for the whole stroke, from a single seed draw.
    const int32_t d = StepSeed(s.seed) % kBrushCellRandomModulus % state.colourJitterSpan - state.colourJitter;
    const bool anywhere = !Has(state.flags, kStrokeOpenOnly);
    for (int32_t i = 0; i < tip.count; ++i) {
        DibPixel& w = s.buffers.work[i];
        const DibPixel& source = s.buffers.source[i];
        // A cell is smudged when its pixel is open or open-only is off, its source lies inside the
        // image, and it does not carry the detail mark while the stroke is not a detail stroke.
        if (!(((w.blue & kOpenBit) != 0 || anywhere) && source.inside != 0 && !(!s.detail && (w.red & 1) != 0))) {
            continue;
        }
        SmudgeAccumulator& a = sums[tip.values[i].group];
        a.red += source.red;
        a.green += source.green;
        a.blue += source.blue;
        a.count += 1;
        const int32_t cover = tip.values[i].coverage;
        auto blend = [&](int32_t sum, int32_t old) {
            // Each cell blends the mean of its group so far, weighted by coverage out of 128, over
            // its old value. Cells visited earlier in a group therefore see fewer source pixels.
            return Clamp255((((sum / a.count) * cover + old * (128 - cover)) >> 7) + d);
        };
        // Red keeps its detail mark through the blend, while green and blue are masked with
        // kLowBitClear.
        const uint8_t oldRedBit = w.red & 1;
        w.red = static_cast<uint8_t>((blend(a.red, w.red) & kLowBitClear) | oldRedBit);
        w.green = static_cast<uint8_t>(blend(a.green, w.green) & kLowBitClear);
        w.blue = static_cast<uint8_t>(blend(a.blue, w.blue) & kLowBitClear);
    }
    s.images.work.WriteTip(tip, bounds, paintX, paintY, s.buffers.work);
}

// The tests are checked in order, and the first match decides: cloning, then shapes 123 and 124,
// then mask coverage, then the detail layer, then open-only.
BlendRule BlendRuleOf(const StrokePainterState& state, bool clone, bool detail) {
    if (clone) return BlendRule::kClone;
    if (state.shape == 123) return BlendRule::kPlain;
    if (state.shape == 124) return BlendRule::kMaskInverse;
    if (Has(state.flags, kStrokeMaskCoverage)) return BlendRule::kMaskCoverage;
    if (Has(state.flags, kStrokeDetailLayer)) return detail ? BlendRule::kDetailMark : BlendRule::kDetailKeep;
    if (Has(state.flags, kStrokeOpenOnly)) return BlendRule::kOpenOnly;
    return BlendRule::kOrdinary;
}

// Everything a tip's blend needs, gathered once per stroke.
struct TipBlend {
    const BrushTip& tip;
    const StrokePainterState& state;
    const DibPixel* source;   // the paint-source pixels under the cells
    Colour colour;
    int32_t paintFactor;   // coverage scale of the plain rule
    int32_t mask;          // the mask at the stroke's start
    const uint8_t* ground;
    // The colour through each shade table, red, green, blue: one paint
    // colour serves every cell of a stroke that does not clone.
    uint8_t shaded[kShadeTableCount][3];
};

TipBlend MakeTipBlend(const BrushTip& tip, const StrokePainterState& state, const DibPixel* source,
                      const Colour& colour, int32_t paintFactor, int32_t mask) {
    TipBlend blend{tip, state, source, colour, paintFactor, mask, state.shadeTables[kShadeGround], {}};
    for (int32_t k = 0; k < kShadeTableCount; ++k) {
        const uint8_t* table = state.shadePointers[k];
        // Shaded values are indexed red, green, blue, the channel order BlendCells passes.
        blend.shaded[k][0] = table[colour.red];
        blend.shaded[k][1] = table[colour.green];
        blend.shaded[k][2] = table[colour.blue];
    }
    return blend;
}

// Blends every cell of the tip; cellBytes(i) addresses the blue, green and
// red bytes of cell i's working pixel.
template <BlendRule kRule, typename CellBytes>
void BlendCells(const TipBlend& b, CellBytes cellBytes) {
    // Clone and mask-inverse paint each cell with its own source pixel, so they look up the shade
    // table per cell instead of using the precomputed colour.
    constexpr bool kFromSource = kRule == BlendRule::kClone || kRule == BlendRule::kMaskInverse;
    const BrushTip& tip = b.tip;
    const uint8_t* ground = b.ground;
    for (int32_t i = 0; i < tip.count; ++i) {
        uint8_t* w = cellBytes(i);
        const BrushTipCell& cell = tip.values[i];
        // The mask keeps the table index within the eight shade tables.
        const int32_t k = cell.table & 7;
        const int32_t t1 = cell.shade;
        const int32_t t2 = cell.coverage;
        // Blue's open bit decides whether the cell blends over its ground tone or over its old
        // value.
        const bool open = (w[0] & kOpenBit) != 0;
        const Colour paint = kFromSource ? ColourOf(b.source[i]) : b.colour;
        const uint8_t* table = b.state.shadePointers[k];
        auto shaded = [&](int32_t channel, int32_t c) {
            return kFromSource ? table[c] : b.shaded[k][channel];
        };
        int32_t a = t2;
        // The rule only scales the coverage. With t2 = 128 and a paint factor of 128, plain gives
        // 64; mask coverage gives t2 times mask out of 255.
        if constexpr (kRule == BlendRule::kPlain) a = t2 * b.paintFactor >> 8;
        if constexpr (kRule == BlendRule::kMaskInverse) a = t2 * (256 - b.mask) >> 8;
        if constexpr (kRule == BlendRule::kMaskCoverage) a = t2 * b.mask / 255;
        if constexpr (kRule == BlendRule::kDetailKeep) {
            // Cells that already carry the red detail mark are left as they are.
            if ((w[2] & 1) != 0) continue;
        }
        if constexpr (kRule == BlendRule::kOpenOnly) {
            if (!open) continue;
        }
        // (s t1 + c (128 - t1)) >> 7 and (base (128 - a) + top a) >> 7,
        // each written as one product: 128 c and 128 base leave the shift
        // whole, so the bytes are the same.
        auto mix = [&](int32_t old, int32_t channel, int32_t c) {
            // An open pixel blends over the ground tone of its old value. The ground tone is read
            // from the state's ground table.
            const int32_t base = open ? ground[old] : old;
            const int32_t top = kRule == BlendRule::kPlain ? c : c + (((shaded(channel, c) - c) * t1) >> 7);
            // With base 100, top 200 and a = 64, this gives 100 + (100 × 64 >> 7) = 150.
            return base + (((top - base) * a) >> 7);
        };
        const int32_t red = mix(w[2], 0, paint.red);
        // A detail-mark stroke sets red's bit 0 after the blend, and that bit is the one the
        // detail-keep rule tests.
        w[2] = static_cast<uint8_t>(kRule == BlendRule::kDetailMark ? (red & kLowBitClear) | 1 : red & kLowBitClear);
        w[1] = static_cast<uint8_t>(mix(w[1], 1, paint.green) & kLowBitClear);
        w[0] = static_cast<uint8_t>(mix(w[0], 2, paint.blue) & kLowBitClear);
    }
}

// The blue, green and red of a record lie in image byte order, so a record's blue address serves
// as a pixel byte pointer in BlendCells.
static_assert(offsetof(DibPixel, green) == 1 && offsetof(DibPixel, red) == 2, "a record's colour reads as pixel bytes");

template <typename CellBytes>
void BlendTip(BlendRule rule, const TipBlend& b, CellBytes cellBytes) {
    // Each case instantiates the cell loop for one fixed rule, so the rule tests inside it are
    // decided at compile time.
    switch (rule) {
        case BlendRule::kClone: return BlendCells<BlendRule::kClone>(b, cellBytes);
        case BlendRule::kPlain: return BlendCells<BlendRule::kPlain>(b, cellBytes);
        case BlendRule::kMaskInverse: return BlendCells<BlendRule::kMaskInverse>(b, cellBytes);
        case BlendRule::kMaskCoverage: return BlendCells<BlendRule::kMaskCoverage>(b, cellBytes);
        case BlendRule::kDetailMark: return BlendCells<BlendRule::kDetailMark>(b, cellBytes);
        case BlendRule::kDetailKeep: return BlendCells<BlendRule::kDetailKeep>(b, cellBytes);
        case BlendRule::kOpenOnly: return BlendCells<BlendRule::kOpenOnly>(b, cellBytes);
        case BlendRule::kOrdinary: return BlendCells<BlendRule::kOrdinary>(b, cellBytes);
    }
}

}  // namespace

// Requests the memory a stroke at (x, y) of this set can touch: the working pixels under every
// tip, and the paint pixels when no scatter moves the sample. With search on, it also requests the
// guide pixels in the image or mask plane that Search will read.
void PrefetchBrushStroke(const CFilterEngine& engine, const StrokePainterState& state, const StrokeImages& images,
                         int32_t x, int32_t y, int32_t set) {
    const TipBounds& cells = state.cellReach[set];
    images.work.PrefetchBox(cells, x, y);
    if (state.scatter == 0) images.paint.PrefetchBox(cells, x, y);
    if (!Has(state.flags, kStrokeSearchChoice)) return;
    const TipBounds& guides = state.guideReach[set][set != 0 && Has(state.flags, kStrokeDetailLayer) ? 1 : 0];
    if (!engine.maskHoldsLuma) {
        images.compare.PrefetchBox(guides, x, y);
        return;
    }
    const DibArea& area = engine.selection;
    if (engine.maskPlane == nullptr) return;
    // Mask rows are clamped into the selection, and only the first and last byte of each row's
    // guide span are requested.
    const int32_t top = std::max(y + guides.top, area.top);
    const int32_t bottom = std::min(y + guides.bottom, area.bottom - 1);
    const int32_t left = std::clamp(x + guides.left, area.left, area.right - 1);
    const int32_t right = std::clamp(x + guides.right, area.left, area.right - 1);
    for (int32_t row = top; row <= bottom; ++row) {
        const uint8_t* line = engine.maskPlane + static_cast<int64_t>(row) * engine.sourceImage.width;
        __builtin_prefetch(line + left);
        __builtin_prefetch(line + right);
    }
}

// Decides a stroke without painting it: the tip, the sample point and the blend rule. Tip choice
// may draw from the CRT generator and the seed, and scatter draws from the CRT generator. With no
// scatter, the sample point is the start minus the anchor, so paint is taken from under the tip.
PlannedStroke PlanStrokeAt(const CFilterEngine& engine, const StrokePainterState& state, const StrokeImages& images,
                           const StrokeStart& start, int32_t& seed, uint32_t* scores) {
    const StrokeBuffers none{nullptr, nullptr, nullptr};
    const Stroke s{engine, state, images, none, seed, start.set != 0, start.x, start.y, start.pixel, scores};
    const int32_t index = s.ChooseTip();
    const BrushTip& tip = state.sets[s.Set()].tips[index];
    PlannedStroke plan{s.x, s.y, s.x - tip.anchorX, s.y - tip.anchorY, 0, static_cast<int16_t>(index),
                       static_cast<uint8_t>(s.Set()),
                       static_cast<uint8_t>(BlendRuleOf(state, IsCloneShape(state), s.detail))};
    const int32_t mode = ColourMode(state);
    const DibArea& area = engine.selection;
    // Detail strokes in colour mode 8 never scatter.
    if (state.scatter > 0 && !(s.detail && mode == 8)) {
        int32_t px = 0;
        int32_t py = 0;
        if (state.scatter < kStrokeScatterAnywhere) {
            // Scatter is a percentage of the minimum size, halved, or quartered for detail
            // strokes: size 20 at 50 gives 5, centred by h = 2.
            const int32_t reach = (state.minimumSize * state.scatter / 100) >> (s.detail ? 2 : 1);
            const int32_t h = reach >> 1;
            auto place = [&](int32_t offset, int32_t extent, int32_t origin) {
                // The offset is jittered by -h..reach-h and taken as a fraction of the extent.
                // Adding 10000 keeps it positive, and odd whole parts mirror the fraction, which
                // reflects samples off the edges. With extent 100, reach 5 and 99 + 5 - 2 = 102, f
                // becomes 0.98, giving 95 × 0.98 = 93, plus h and the origin.
                const double t = (offset + CrtRand() % (reach + 1) - h) / static_cast<double>(extent) + 10000.0;
                const double whole = std::floor(t);
                double f = t - whole;
                if (TruncToInt32(whole) % 2 != 0) f = 1.0 - f;
                return TruncToInt32((extent - reach) * f) + origin + h;
            };
            px = place(s.x - area.left, area.width, area.left);
            py = place(s.y - area.top, area.height, area.top);
        } else {
            px = (CrtRand() % kScatterScale) * area.width / kScatterScale + area.left;
            py = (CrtRand() % kScatterScale) * area.height / kScatterScale + area.top;
        }
        // The sample is clamped into the selection, then moved by the anchor so that the tip's
        // anchor lands on it.
        plan.sampleX = s.ClampX(px) - tip.anchorX;
        plan.sampleY = s.ClampY(py) - tip.anchorY;
    }
    return plan;
}

PlannedStroke PlanBrushStroke(CFilterEngine& engine, StrokePainterState& state, const StrokeImages& images) {
    const StrokeStart start{state.strokeX, state.strokeY, state.strokePixel, state.currentSet};
    // Draws from the engine's random state, and leaves the search scores in the current set's
    // tipScores.
    const PlannedStroke plan =
        PlanStrokeAt(engine, state, images, start, engine.randomState, state.tipScores[state.currentSet]);
    state.tipIndex = plan.tip;
    return plan;
}

// Counts the seed draws PaintPlannedStroke makes for this plan, case by case in the same order. An
// empty tip returns before any draw, and the smudge makes exactly one.
int32_t PaintSeedDraws(const StrokePainterState& state, const PlannedStroke& plan) {
    if (state.sets[plan.set].tips[plan.tip].count == 0) return 0;
    if (state.shape == kStrokeSmudgeShape) return 1;
    int32_t draws = 0;
    if (state.shape == kStrokeTwoLevelShape) draws += Has(state.flags, kStrokeVariant) ? 1 : 3;
    if (Has(state.flags, kStrokeSaturationJitter)) draws += 1;
    if (state.colourJitter != 0 && !(plan.set != 0 && ColourMode(state) == 8)) draws += 3;
    return draws;
}

// Paints a planned stroke and returns its colour before the brightness lift. It returns nothing
// for an empty tip or the smudge shape.
std::optional<StrokeColour> PaintPlannedStroke(const CFilterEngine& engine, const StrokePainterState& state,
                                               const StrokeImages& images, const PlannedStroke& plan,
                                               const StrokeBuffers& buffers, int32_t& seed) {
    const Stroke s{engine, state, images, buffers, seed, plan.set != 0, plan.x, plan.y, DibPixel{}, nullptr};
    const BrushTip& tip = state.sets[plan.set].tips[plan.tip];
    const TipBounds& bounds = state.bounds[plan.set][plan.tip];
    if (tip.count == 0) return std::nullopt;
    const int32_t paintX = s.x - tip.anchorX;
    const int32_t paintY = s.y - tip.anchorY;
    if (state.shape == kStrokeSmudgeShape) {
        Smudge(s, tip, bounds, paintX, paintY);
        return std::nullopt;
    }

    const int32_t mode = ColourMode(state);
    const bool clone = IsCloneShape(state);
    // The tip's source pixels are read for every colour mode other than 1, which reads only the
    // anchor pixel. Clone and shape 124 also need them, because they paint cell by cell from the
    // source.
    if (mode != 1 || clone || state.shape == 124) {
        images.paint.ReadTip(tip, bounds, plan.sampleX, plan.sampleY, buffers.source);
    }
    Colour colour = SampleColour(s, tip, plan.sampleX, plan.sampleY);
    // Two-level output is already 0 or 255, so only the other path needs clamping.
    if (state.shape == kStrokeTwoLevelShape) {
        TwoLevel(seed, state, colour);
    } else {
        colour = {Clamp255(colour.red), Clamp255(colour.green), Clamp255(colour.blue)};
    }
    if (Has(state.flags, kStrokeSaturationJitter)) SaturationJitter(seed, colour);
    if (state.colourJitter != 0 && !(s.detail && mode == 8)) ColourJitter(seed, state, colour);
    const StrokeColour painted = colour;

    if (state.shape == 103 || state.shape == 108 || state.shape == 130) {
        // Raises all channels by what the brightest one lacks of 64: a brightest channel of 40
        // adds 24. A colour whose brightest channel is 64 or more is unchanged.
        const int32_t lift = kBrightnessFloor - std::min(std::max({colour.red, colour.green, colour.blue}), kBrightnessFloor);
        colour = {Clamp255(colour.red + lift), Clamp255(colour.green + lift), Clamp255(colour.blue + lift)};
    }

    // The plain rule's factor goes from 64, for a brightest channel of 255, to 128, for 0.
    const TipBlend blend = MakeTipBlend(tip, state, buffers.source, colour,
                                        (256 - std::max({colour.red, colour.green, colour.blue})) / 4 + 64,
                                        s.MaskAt(s.x, s.y));
    const auto rule = static_cast<BlendRule>(plan.rule);
    // Tip cells are distinct pixels, each blended from its own old value
    // alone: inside the image they are blended in place.
    if (images.work.Covers(bounds, paintX, paintY)) {
        const PixelGrid grid = images.work.GridAt(paintX, paintY);
        BlendTip(rule, blend, [&](int32_t i) { return grid.At(tip.positions[i].x, tip.positions[i].y); });
        return painted;
    }
    // Near the clip edge the tip is read into the buffer, blended there, and written back, with
    // WriteTip storing only pixels inside the clip.
    images.work.ReadTip(tip, bounds, paintX, paintY, buffers.work);
    BlendTip(rule, blend, [&](int32_t i) { return &buffers.work[i].blue; });
    images.work.WriteTip(tip, bounds, paintX, paintY, buffers.work);
    return painted;
}

// Plans and paints one stroke with the state's own buffers and the engine's random state, and
// keeps the painted colour in the state. Empty tips and smudges leave the last colour in place.
void StampBrushStroke(CFilterEngine& engine, StrokePainterState& state, const StrokeImages& images) {
    const PlannedStroke plan = PlanBrushStroke(engine, state, images);
    const StrokeBuffers buffers{state.rowBuffer, state.sourceBuffer, state.smudge};
    const std::optional<StrokeColour> colour = PaintPlannedStroke(engine, state, images, plan, buffers, engine.randomState);
    if (colour) {
        state.colourRed = colour->red;
        state.colourGreen = colour->green;
        state.colourBlue = colour->blue;
    }
}
