// One stroke of the brush-stroke painter: the choice of tip, the sampled
// colour with scatter, the two-level and jitter rules, and the blend of the
// tip over the working image.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "imagelib/colour_coefficients.h"
#include "imagelib/numeric.h"
#include "stages/generators/brush_stroke_state.h"

namespace {

constexpr int32_t kLumaRed = 299;
constexpr int32_t kLumaGreen = 587;
constexpr int32_t kLumaBlue = 114;
constexpr int32_t kTwoLevelScale = 255000;
constexpr int32_t kScatterScale = 10000;
constexpr int32_t kBrightnessFloor = 64;

// Luminance times 1000, for comparisons.
int32_t WeightedLuma(int32_t red, int32_t green, int32_t blue) {
    return kLumaGreen * green + kLumaRed * red + kLumaBlue * blue;
}
int32_t Clamp255(int32_t v) { return std::clamp(v, 0, 255); }
int32_t CrtDraw() { return CrtRand() % kBrushCellRandomModulus; }
bool Has(uint32_t flags, uint32_t bit) { return (flags & bit) != 0; }

struct Colour {
    int32_t red;
    int32_t green;
    int32_t blue;
};
Colour ColourOf(const DibPixel& p) { return {p.red, p.green, p.blue}; }

// Everything one stroke works with.
struct Stroke {
    CFilterEngine& engine;
    StrokePainterState& state;
    const StrokeImages& images;
    bool detail;        // the stroke starts on a detail pixel
    int32_t x;
    int32_t y;

    int32_t ClampX(int32_t v) const { return std::clamp(v, engine.selection.left, engine.selection.right - 1); }
    int32_t ClampY(int32_t v) const { return std::clamp(v, engine.selection.top, engine.selection.bottom - 1); }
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

    // The candidate whose guide line runs through the colours most like the
    // stroke's start; the earlier candidate stays on equal scores.
    int32_t Search(std::initializer_list<int32_t> candidates) const {
        BrushTipSet& set = state.sets[state.currentSet];
        const bool shortLine = detail && Has(state.flags, kStrokeDetailLayer);
        const DibPixel& start = state.strokePixel;
        const int32_t* square = engine.squareTable + 256;
        const int32_t m0 = engine.maskHoldsLuma ? MaskAt(x, y) : 0;
        int32_t best = *candidates.begin();
        uint32_t bestScore = 0;
        bool first = true;
        for (const int32_t j : candidates) {
            BrushTip& tip = set.tips[j];
            const BrushTipPoint* guides = shortLine ? tip.shortGuides : tip.guides;
            uint32_t score = 0;
            for (int32_t g = 0; g < kBrushTipGuides; ++g) {
                const int32_t gx = x - tip.anchorX + guides[g].x;
                const int32_t gy = y - tip.anchorY + guides[g].y;
                if (engine.maskHoldsLuma) {
                    const uint32_t t = static_cast<uint32_t>(square[m0 - MaskAt(gx, gy)] / 3);
                    score += t * t;
                } else {
                    const DibPixel p = images.compare.Read(gx, gy);
                    score += static_cast<uint32_t>(square[start.blue - p.blue] + square[start.red - p.red] +
                                                   square[start.green - p.green]);
                }
            }
            tip.score = score;
            if (first || score < bestScore) {
                best = j;
                bestScore = score;
                first = false;
            }
        }
        return best;
    }

    int32_t ChooseTip() const {
        const uint32_t f = state.flags;
        const bool variant = Has(f, kStrokeVariant);
        const bool randomChoice = Has(f, kStrokeRandomChoice);
        if (Has(f, kStrokeGraded) && randomChoice) return CrtDraw() & 15;
        if (Has(f, kStrokeGraded)) return MaskAt(x, y) / 16;
        if (state.shape >= kStrokeFirstSingleTipShape) return 0;
        if (Has(f, kStrokeLumaChoice) && Has(f, kStrokeSearchChoice)) {
            if (Has(f, kStrokeOrientChoice)) return variant ? 12 : 8;
            if (variant) return randomChoice ? 4 * (CrtDraw() & 3) : Search({0, 4, 8, 12});
            return randomChoice ? 8 * (CrtDraw() & 1) : Search({0, 8});
        }
        if (Has(f, kStrokeLumaChoice) && Has(f, kStrokeOrientChoice)) {
            return variant ? Search({7, 8, 9}) : Search({15, 0, 1});
        }
        if (Has(f, kStrokeLumaChoice)) {
            const int32_t base = variant ? 0 : 2;
            const int32_t luma = Luma(x, y);
            if (randomChoice || (luma >= 64 && luma < 192)) {
                return engine.StepRandomSeed() % 10000 > 4999 ? base + 12 : base + 4;
            }
            return luma < 64 ? base + 12 : base + 4;
        }
        if (randomChoice && variant) return CrtDraw() % 3 + 4;
        if (Has(f, kStrokeOrientChoice) && !(detail && Has(f, kStrokeSearchChoice))) return (Luma(x, y) / 8 + 4) & 15;
        if (randomChoice && !detail) return CrtDraw() & 15;
        if (variant && !detail) return 4;
        if (Has(f, kStrokeSearchChoice)) return Search({4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3});
        if (variant) return 4;
        if (randomChoice) return CrtDraw() & 15;
        return 0;
    }
};

int32_t ColourMode(const StrokePainterState& state) {
    return static_cast<int32_t>((state.flags >> kStrokeColourModeShift) & kStrokeNibble);
}

bool IsCloneShape(const StrokePainterState& state) {
    const int32_t shape = state.shape;
    if (shape >= 116 && shape <= 118) return true;
    return shape >= 119 && shape <= 122 && !Has(state.flags, kStrokeGraded) && state.scatter != 0;
}

// Folds a jittered channel back into 0..255.
int32_t FoldChannel(int32_t v) {
    if ((v & 0x100) != 0) v = ~v;
    return v & 0xFF;
}

// The colour of the paint-source pixels under the tip (visited from the
// last to the first) by the colour mode; black when none lies inside.
Colour SampleColour(const Stroke& s, const BrushTip& tip, int32_t sampleX, int32_t sampleY) {
    const StrokePainterState& state = s.state;
    const int32_t mode = ColourMode(state);
    const DibPixel at = s.images.paint.Read(sampleX + tip.anchorX, sampleY + tip.anchorY);
    if (mode == 1) return ColourOf(at);
    const bool quarterDetail = mode == 8 && s.detail;
    int64_t sum[3] = {0, 0, 0};
    int32_t n = 0;
    const DibPixel* best = nullptr;
    int32_t bestValue = 0;
    for (int32_t i = tip.count - 1; i >= 0; --i) {
        const DibPixel& p = state.sourceBuffer[i];
        if (p.inside == 0) continue;
        const int32_t shift = quarterDetail && (p.red & 1) != 0 ? 2 : 0;
        sum[0] += p.red >> shift;
        sum[1] += p.green >> shift;
        sum[2] += p.blue >> shift;
        ++n;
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
    switch (mode) {
        case 2: return half(ColourOf(at));
        case 3: return atLuma < meanLuma ? ColourOf(at) : mean;
        case 4: return meanLuma < atLuma ? ColourOf(at) : mean;
        case 5: case 6: case 7: return half(ColourOf(*best));
        default: return mean;
    }
}

void TwoLevel(CFilterEngine& engine, const StrokePainterState& state, Colour& c) {
    auto stretch = [](int32_t v) { return (std::clamp(v, 4, 251) - 4) * 255 / 247; };
    const Colour t{stretch(c.red), stretch(c.green), stretch(c.blue)};
    if (!Has(state.flags, kStrokeVariant)) {
        for (int32_t* channel : {&c.red, &c.green, &c.blue}) {
            const int32_t stretched = channel == &c.red ? t.red : channel == &c.green ? t.green : t.blue;
            const int32_t draw = engine.StepRandomSeed() % kTwoLevelScale + 1;
            *channel = (255 - stretched) * 1000 < draw ? 255 : 0;
        }
        return;
    }
    const int32_t draw = engine.StepRandomSeed() % kTwoLevelScale + 1;
    const int32_t level = kTwoLevelScale - WeightedLuma(t.red, t.green, t.blue) < draw ? 255 : 0;
    c = {level, level, level};
}

void SaturationJitter(CFilterEngine& engine, Colour& c) {
    const int32_t luma = LuminanceOf(c.red, c.green, c.blue);
    const int32_t f = engine.StepRandomSeed() % 5001 + 5000;
    for (int32_t* channel : {&c.red, &c.green, &c.blue}) *channel = Clamp255(luma + (*channel - luma) * f / 10000);
}

void ColourJitter(CFilterEngine& engine, const StrokePainterState& state, Colour& c) {
    const int32_t j = state.colourJitter;
    Colour jittered = c;
    for (int32_t* channel : {&jittered.red, &jittered.green, &jittered.blue}) {
        const int32_t draw = engine.StepRandomSeed() % 10000;
        *channel = FoldChannel(*channel + draw * state.colourJitterSpan / 10000 - j);
    }
    const int32_t luma = LuminanceOf(c.red, c.green, c.blue);
    const int32_t jitteredLuma = LuminanceOf(jittered.red, jittered.green, jittered.blue);
    const int32_t w = state.jitterWeight;
    const int32_t rest = state.jitterWeightRest;
    auto mix = [&](int32_t original, int32_t moved) {
        if (state.jitterCharacter <= 0) return Clamp255(((original + jitteredLuma - luma) * w + moved * rest) >> 8);
        return Clamp255(((moved + luma - jitteredLuma) * w + moved * rest) >> 8);
    };
    c = {mix(c.red, jittered.red), mix(c.green, jittered.green), mix(c.blue, jittered.blue)};
}

// Shape 66: colours averaged per band of the tip, as the stroke goes.
void Smudge(Stroke& s, const BrushTip& tip, const TipBounds& bounds, int32_t paintX, int32_t paintY) {
    StrokePainterState& state = s.state;
    for (SmudgeAccumulator& a : state.smudge) a = {0, 0, 0, 0};
    s.images.paint.ReadTip(tip, bounds, paintX, paintY, state.sourceBuffer);
    s.images.work.ReadTip(tip, bounds, paintX, paintY, state.rowBuffer);
    const int32_t d = s.engine.StepRandomSeed() % kBrushCellRandomModulus % state.colourJitterSpan - state.colourJitter;
    const bool anywhere = !Has(state.flags, kStrokeOpenOnly);
    for (int32_t i = 0; i < tip.count; ++i) {
        DibPixel& w = state.rowBuffer[i];
        const DibPixel& source = state.sourceBuffer[i];
        if (!(((w.blue & kOpenBit) != 0 || anywhere) && source.inside != 0 && !(!s.detail && (w.red & 1) != 0))) {
            continue;
        }
        SmudgeAccumulator& a = state.smudge[tip.values[i].group];
        a.red += source.red;
        a.green += source.green;
        a.blue += source.blue;
        a.count += 1;
        const int32_t cover = tip.values[i].coverage;
        auto blend = [&](int32_t sum, int32_t old) {
            return Clamp255((((sum / a.count) * cover + old * (128 - cover)) >> 7) + d);
        };
        const uint8_t oldRedBit = w.red & 1;
        w.red = static_cast<uint8_t>((blend(a.red, w.red) & kLowBitClear) | oldRedBit);
        w.green = static_cast<uint8_t>(blend(a.green, w.green) & kLowBitClear);
        w.blue = static_cast<uint8_t>(blend(a.blue, w.blue) & kLowBitClear);
    }
    s.images.work.WriteTip(tip, bounds, paintX, paintY, state.rowBuffer);
}

}  // namespace

void StampBrushStroke(CFilterEngine& engine, StrokePainterState& state, const StrokeImages& images) {
    Stroke s{engine, state, images, state.currentSet != 0, state.strokeX, state.strokeY};
    const uint32_t flags = state.flags;
    const int32_t index = s.ChooseTip();
    const BrushTip& tip = state.sets[state.currentSet].tips[index];
    const TipBounds& bounds = state.bounds[state.currentSet][index];
    const int32_t paintX = s.x - tip.anchorX;
    const int32_t paintY = s.y - tip.anchorY;
    int32_t sampleX = paintX;
    int32_t sampleY = paintY;
    const int32_t mode = ColourMode(state);
    const DibArea& area = engine.selection;
    if (state.scatter > 0 && !(s.detail && mode == 8)) {
        int32_t px = 0;
        int32_t py = 0;
        if (state.scatter < kStrokeScatterAnywhere) {
            const int32_t reach = (state.minimumSize * state.scatter / 100) >> (s.detail ? 2 : 1);
            const int32_t h = reach >> 1;
            auto place = [&](int32_t offset, int32_t extent, int32_t origin) {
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
        sampleX = s.ClampX(px) - tip.anchorX;
        sampleY = s.ClampY(py) - tip.anchorY;
    }
    if (tip.count == 0) return;
    if (state.shape == kStrokeSmudgeShape) {
        Smudge(s, tip, bounds, paintX, paintY);
        return;
    }

    const bool clone = IsCloneShape(state);
    if (mode != 1 || clone || state.shape == 124) images.paint.ReadTip(tip, bounds, sampleX, sampleY, state.sourceBuffer);
    Colour colour = SampleColour(s, tip, sampleX, sampleY);
    if (state.shape == kStrokeTwoLevelShape) {
        TwoLevel(engine, state, colour);
    } else {
        colour = {Clamp255(colour.red), Clamp255(colour.green), Clamp255(colour.blue)};
    }
    if (Has(flags, kStrokeSaturationJitter)) SaturationJitter(engine, colour);
    if (state.colourJitter != 0 && !(s.detail && mode == 8)) ColourJitter(engine, state, colour);
    state.colourRed = colour.red;
    state.colourGreen = colour.green;
    state.colourBlue = colour.blue;

    images.work.ReadTip(tip, bounds, paintX, paintY, state.rowBuffer);
    if (state.shape == 103 || state.shape == 108 || state.shape == 130) {
        const int32_t lift = kBrightnessFloor - std::min(std::max({colour.red, colour.green, colour.blue}), kBrightnessFloor);
        colour = {Clamp255(colour.red + lift), Clamp255(colour.green + lift), Clamp255(colour.blue + lift)};
    }

    const uint8_t* ground = state.shadeTables[kShadeGround];
    const int32_t mask = s.MaskAt(s.x, s.y);
    const bool openOnly = Has(flags, kStrokeOpenOnly);
    const bool detailLayer = Has(flags, kStrokeDetailLayer);
    const int32_t paintFactor = (256 - std::max({colour.red, colour.green, colour.blue})) / 4 + 64;
    for (int32_t i = 0; i < tip.count; ++i) {
        DibPixel& w = state.rowBuffer[i];
        const BrushTipCell& cell = tip.values[i];
        const uint8_t* table = state.shadePointers[cell.table & 7];
        const int32_t t1 = cell.shade;
        const int32_t t2 = cell.coverage;
        const bool open = (w.blue & kOpenBit) != 0;
        Colour paint = colour;
        if (clone || state.shape == 124) paint = ColourOf(state.sourceBuffer[i]);
        auto shaded = [&](int32_t c) { return (table[c] * t1 + c * (128 - t1)) >> 7; };
        auto groundOf = [&](int32_t v) { return open ? ground[v] : v; };
        int32_t a = t2;
        bool blendIt = true;
        bool markRed = false;
        bool fromGround = false;
        bool plain = false;
        if (clone) {
            // The paint-source pixel under this tip pixel, at full coverage.
        } else if (state.shape == 123) {
            a = t2 * paintFactor >> 8;
            plain = true;
        } else if (state.shape == 124) {
            a = t2 * (256 - mask) >> 8;
        } else if (Has(flags, kStrokeMaskCoverage)) {
            a = t2 * mask / 255;
        } else if (detailLayer) {
            if (s.detail) {
                markRed = true;
            } else {
                blendIt = (w.red & 1) == 0;
            }
        } else if (openOnly) {
            blendIt = open;
            fromGround = true;
        }
        if (!blendIt) continue;
        auto mix = [&](int32_t old, int32_t c) {
            const int32_t base = fromGround ? ground[old] : groundOf(old);
            const int32_t top = plain ? c : shaded(c);
            return (base * (128 - a) + top * a) >> 7;
        };
        const int32_t red = mix(w.red, paint.red);
        w.red = static_cast<uint8_t>(markRed ? (red & kLowBitClear) | 1 : red & kLowBitClear);
        w.green = static_cast<uint8_t>(mix(w.green, paint.green) & kLowBitClear);
        w.blue = static_cast<uint8_t>(mix(w.blue, paint.blue) & kLowBitClear);
    }
    images.work.WriteTip(tip, bounds, paintX, paintY, state.rowBuffer);
}
