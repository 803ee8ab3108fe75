// The brush stroke's tip search and blend against plain reference loops:
// one clamped read per guide point, and the tip's working pixels read into
// records, blended and written back. The stroke reads guide pixels in one
// gathering loop and blends the tip in place wherever it lies inside the
// image; both must give the reference's scores and bytes at every start,
// the edges of the selection and the clip rectangle included.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imagelib/numeric.h"
#include "imagelib/work_buffer.h"
#include "stages/generators/brush_stroke_state.h"
#include "tests/support/same_block.h"
#include "tests/support/stage_fixture.h"

namespace {

// A sentinel written into every score slot before a stroke; any slot that still holds it
// afterwards was not scored by that stroke.
constexpr uint32_t kUnscored = 0xDEADBEEFu;
constexpr int32_t kEdgeAllOpen = 1;

// Recomputes, with direct clamped reads, what StampBrushStroke produced for one stroke at (x, y),
// using the state the stroke left behind.
struct ReferenceStroke {
    const CFilterEngine& engine;
    const StrokePainterState& state;
    int32_t x;
    int32_t y;

    // Returns 0 when there is no mask plane. Coordinates are clamped into the selection rectangle,
    // not the image, and the row stride is the source image width.
    int32_t MaskAt(int32_t px, int32_t py) const {
        if (engine.maskPlane == nullptr) return 0;
        const DibArea& a = engine.selection;
        return engine.maskPlane[static_cast<int64_t>(std::clamp(py, a.top, a.bottom - 1)) * engine.sourceImage.width +
                                std::clamp(px, a.left, a.right - 1)];
    }

    // Sums over kBrushTipGuides guide points the squareTable entry for a difference. The table
    // pointer is offset by 256 so that negative differences index it. With a luma mask, the
    // difference is between mask values, and the entry is divided by 3 and squared again.
    // Otherwise the three channel differences from the start pixel are summed. shortLine selects
    // the shortGuides list.
    uint32_t Score(const StrokeImage& compare, const BrushTip& tip, bool shortLine) const {
        const int32_t* square = engine.squareTable + 256;
        const DibPixel& start = state.strokePixel;
        const BrushTipPoint* guides = shortLine ? tip.shortGuides : tip.guides;
        const int32_t m0 = engine.maskHoldsLuma ? MaskAt(x, y) : 0;
        uint32_t score = 0;
        for (int32_t g = 0; g < kBrushTipGuides; ++g) {
            const int32_t gx = x - tip.anchorX + guides[g].x;
            const int32_t gy = y - tip.anchorY + guides[g].y;
            if (engine.maskHoldsLuma) {
                const uint32_t t = static_cast<uint32_t>(square[m0 - MaskAt(gx, gy)] / 3);
                score += t * t;
            } else {
                const DibPixel p = compare.Read(gx, gy);
                score += static_cast<uint32_t>(square[start.blue - p.blue] + square[start.red - p.red] +
                                               square[start.green - p.green]);
            }
        }
        return score;
    }

    // Shapes 116 to 118 always copy paint-source pixels; 119 to 122 copy them only when ungraded
    // and with a non-zero scatter.
    bool Clone() const {
        const int32_t shape = state.shape;
        if (shape >= 116 && shape <= 118) return true;
        return shape >= 119 && shape <= 122 && (state.flags & kStrokeGraded) == 0 && state.scatter != 0;
    }

    // The blend of the stroke's tip with the colour and paint-source pixels
    // the stroke left in the state.
    void Blend(const StrokeImage& work) const {
        const BrushTip& tip = state.sets[state.currentSet].tips[state.tipIndex];
        const TipBounds& bounds = state.bounds[state.currentSet][state.tipIndex];
        if (tip.count == 0) return;
        const int32_t paintX = x - tip.anchorX;
        const int32_t paintY = y - tip.anchorY;
        // Ordered red, green, blue, matching the paint array and sourceBuffer reads below.
        int32_t colour[3] = {state.colourRed, state.colourGreen, state.colourBlue};
        // Lifts dark colours by 64 minus the brightest channel, capped at 64: (10, 30, 20) becomes
        // (44, 64, 54). A colour with any channel at 64 or more is unchanged.
        if (state.shape == 103 || state.shape == 108 || state.shape == 130) {
            const int32_t lift = 64 - std::min(std::max({colour[0], colour[1], colour[2]}), 64);
            for (int32_t& c : colour) c = std::clamp(c + lift, 0, 255);
        }
        std::vector<DibPixel> rows(static_cast<size_t>(tip.count));
        // Reads one record per tip cell in list order, blends them, and writes them back through
        // WriteTip with the same bounds and origin.
        work.ReadTip(tip, bounds, paintX, paintY, rows.data());
        const uint8_t* ground = state.shadeTables[kShadeGround];
        const int32_t mask = MaskAt(x, y);
        const bool clone = Clone();
        const bool detail = state.currentSet != 0;
        const uint32_t flags = state.flags;
        // Equals (256 - brightest) / 4 + 64: 128 for black paint and 64 for a brightest channel of
        // 255. Only shape 123 uses it, to scale coverage.
        const int32_t paintFactor = (256 - std::max({colour[0], colour[1], colour[2]})) / 4 + 64;
        for (int32_t i = 0; i < tip.count; ++i) {
            DibPixel& w = rows[static_cast<size_t>(i)];
            const BrushTipCell& cell = tip.values[i];
            const uint8_t* table = state.shadePointers[cell.table & 7];
            const int32_t t1 = cell.shade;
            const int32_t t2 = cell.coverage;
            const bool open = (w.blue & kOpenBit) != 0;
            int32_t paint[3] = {colour[0], colour[1], colour[2]};
            // Clone shapes and shape 124 paint with this cell's paint-source pixel, taken from
            // sourceBuffer by cell index.
            if (clone || state.shape == 124) {
                paint[0] = state.sourceBuffer[i].red;
                paint[1] = state.sourceBuffer[i].green;
                paint[2] = state.sourceBuffer[i].blue;
            }
            // Mixes the shade-table value with c by t1 out of 128: t1 = 128 gives the table value,
            // and 0 gives c.
            auto shaded = [&](int32_t c) { return (table[c] * t1 + c * (128 - t1)) >> 7; };
            // Open pixels are replaced by their ground tone first; closed pixels keep their value.
            auto groundOf = [&](int32_t v) { return open ? ground[v] : v; };
            int32_t a = t2;
            bool blendIt = true;
            bool markRed = false;
            bool fromGround = false;
            bool plain = false;
            // The rules in priority order. Clone keeps the cell's coverage. 123 scales it by
            // paintFactor and skips shading. 124 scales it by the inverse mask, and mask coverage
            // by mask / 255. The detail layer marks red on detail strokes and skips detail pixels
            // on ordinary ones. Open-only blends just open pixels, from their ground tone.
            if (clone) {
            } else if (state.shape == 123) {
                a = t2 * paintFactor >> 8;
                plain = true;
            } else if (state.shape == 124) {
                a = t2 * (256 - mask) >> 8;
            } else if ((flags & kStrokeMaskCoverage) != 0) {
                a = t2 * mask / 255;
            } else if ((flags & kStrokeDetailLayer) != 0) {
                if (detail) {
                    markRed = true;
                } else {
                    blendIt = (w.red & 1) == 0;
                }
            } else if ((flags & kStrokeOpenOnly) != 0) {
                blendIt = open;
                fromGround = true;
            }
            if (!blendIt) continue;
            auto mix = [&](int32_t old, int32_t c) {
                const int32_t base = fromGround ? ground[old] : groundOf(old);
                const int32_t top = plain ? c : shaded(c);
                // A linear mix in 128ths: a = 128 gives top alone and a = 0 gives base. Base 100,
                // top 200 and a = 64 give 150.
                return (base * (128 - a) + top * a) >> 7;
            };
            const int32_t red = mix(w.red, paint[0]);
            // kLowBitClear closes every written channel; red gets bit 0 back only on a detail
            // stroke.
            w.red = static_cast<uint8_t>(markRed ? (red & kLowBitClear) | 1 : red & kLowBitClear);
            w.green = static_cast<uint8_t>(mix(w.green, paint[1]) & kLowBitClear);
            w.blue = static_cast<uint8_t>(mix(w.blue, paint[2]) & kLowBitClear);
        }
        work.WriteTip(tip, bounds, paintX, paintY, rows.data());
    }
};

// Shifting the stage pattern by salt gives different images of the same size at the requested bit
// depth.
DibPtr PatternOfDepth(int32_t width, int32_t height, int32_t depth, int32_t salt) {
    return MakeImageFrom(width, height, depth, [&](int32_t x, int32_t y) {
        DibPixel p = StagePatternPixel(x + salt, y * 3 + salt);
        // Detail pixels (red low bit) in a sparse pattern of their own.
        p.red = static_cast<uint8_t>((x * 7 + y * 5) % 4 == 0 ? p.red | 1 : p.red & 0xFE);
        return p;
    });
}

// A failing DibGetInfo fails the test without aborting it, and the zeroed info is returned.
DibInfo InfoOf(PackedDib* image) {
    DibInfo info{};
    EXPECT_TRUE(DibGetInfo(image, &info));
    return info;
}

class BrushStrokeReferenceTest : public StageTest {
protected:
    // The engine's mask plane is the test's for a while; the engine frees its own.
    void TearDown() override {
        engine->maskPlane = nullptr;
        StageTest::TearDown();
    }
    // A writable view of the stage state, so the test can set the stroke fields before each
    // StampBrushStroke call.
    StrokePainterState& State() { return *reinterpret_cast<StrokePainterState*>(WorkBuffer() + kStageScratchOffset); }
};

}  // namespace

TEST_F(BrushStrokeReferenceTest, SearchAndBlendMatchThePlainLoopsAtEveryStart) {
    constexpr uint32_t kSearch = kStrokeSearchChoice;
    constexpr uint32_t kLuma = kStrokeLumaChoice;
    constexpr uint32_t kOrient = kStrokeOrientChoice;
    constexpr uint32_t kRandom = kStrokeRandomChoice;
    constexpr uint32_t kSource = kStrokeFromSource;
    constexpr uint32_t kAux = kStrokeFromAux;
    auto mode = [](uint32_t m) { return m << kStrokeColourModeShift; };
    auto ground = [](uint32_t g) { return g << kStrokeGroundShift; };
    // Each row gives the arguments for the density-0 run that builds the state. searches is
    // checked at the end against whether any start produced a score.
    const struct Case {
        uint32_t flags;
        int32_t size;
        int32_t scatter;       // high half of the spacing argument
        int32_t jitter;        // the jitter argument
        bool maskLuma;
        int32_t depth;
        bool clipToSelection;  // the images' clip rectangles shrunk to the selection
        bool searches;         // some of its strokes choose their tip by the search
    } cases[] = {
        {12 | kSearch | kAux, 9, 0, 0, false, 24, false, true},
        {12 | kSearch | kAux, 9, 0, 0, true, 24, false, true},
        {12 | kSearch | kSource | mode(2), 7, 0, 0, false, 32, true, true},
        {1 | kSearch | kStrokeDetailLayer | mode(8) | ground(2), 9, 0, 0, false, 24, false, true},
        {1 | kSearch | kStrokeDetailLayer | kStrokeVariant | kAux, 11, 30, 0, true, 24, true, true},
        {20 | kLuma | kSearch | mode(3), 8, 0, 0, false, 24, false, true},
        {20 | kLuma | kSearch | kStrokeVariant | mode(4), 8, 0, 0, true, 32, false, true},
        {20 | kLuma | kOrient | mode(5), 9, 0, 0, false, 24, true, true},
        {20 | kLuma | kOrient | kStrokeVariant | mode(6), 9, 0, 0, true, 24, false, true},
        {27 | kRandom | mode(1), 10, 150, 0, false, 24, false, false},
        {27 | kRandom | kSearch | kStrokeVariant | mode(7), 6, 1000, 0, false, 24, true, false},
        {3 | kOrient | kStrokeOpenOnly | ground(1), 9, 0, 0, false, 24, false, false},
        {3 | kOrient | kSearch | kStrokeDetailLayer | mode(8), 9, 0, 0, true, 24, false, true},
        {5 | kStrokeGraded | mode(2), (12 << 16) | 4, 0, 0, true, 24, false, false},
        {5 | kStrokeGraded | kRandom | kStrokeVariant | kStrokeMaskCoverage, (10 << 16) | 3, 0, 0, true, 24, false, false},
        {81 | kSearch | kStrokeVariant | kSource, 8, 0, 0, false, 24, false, true},
        {81 | kSearch, 8, 0, 0, false, 32, false, true},
        {103 | kSearch | kStrokeSaturationJitter, 8, 0, (-40 << 16) | 24, false, 24, false, true},
        {116 | kSearch | kSource, 9, 20, 0, false, 24, true, true},
        {120 | kRandom | kAux, 9, 40, (30 << 16) | 16, false, 24, false, false},
        {123 | mode(2), 9, 0, 0, false, 24, false, false},
        {124 | kAux | kStrokeMaskCoverage, 9, 0, 0, true, 24, false, false},
        {66 | kSearch | kAux, 9, 0, 20, false, 24, false, true},
    };
    // A 23 by 19 image whose selection is inset by 2, 1, 2 and 1, so clamping at the selection
    // edge differs from clamping at the image edge.
    const int32_t width = 23;
    const int32_t height = 19;
    DibArea area{};
    area.left = 2;
    area.top = 1;
    area.right = 21;
    area.bottom = 18;
    area.width = area.right - area.left;
    area.height = area.bottom - area.top;
    std::vector<uint8_t> maskPlane(static_cast<size_t>(width * height));
    // Mask values vary both along and across rows; the cast to uint8_t wraps the products.
    for (size_t i = 0; i < maskPlane.size(); ++i) maskPlane[i] = static_cast<uint8_t>(i * 53 + (i / width) * 17);

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " mask " << c.maskLuma << " depth " << c.depth);
        DibPtr stateImage = PatternOfDepth(width, height, c.depth, 0);
        // Density 0 builds the state and paints nothing.
        engine->maskPlane = nullptr;
        Reset();
        Queue("PaintBrushStrokes", {static_cast<int32_t>(c.flags), c.size, c.jitter, 0, (c.scatter << 16) | 1, 17,
                                    kEdgeAllOpen});
        ASSERT_NE(Run(stateImage.get()), nullptr);
        StrokePainterState& state = State();
        // The state must carry the flags exactly as queued, because the case table is what drives
        // StampBrushStroke directly.
        ASSERT_EQ(state.flags, c.flags);

        // painted receives StampBrushStroke's output and expected receives the reference blend.
        // Both start identical, and SameBlock after each stroke keeps them in step from one start
        // to the next.
        DibPtr painted = PatternOfDepth(width, height, c.depth, 0);
        DibPtr expected = PatternOfDepth(width, height, c.depth, 0);
        DibPtr source = PatternOfDepth(width, height, c.depth, 5);
        DibPtr aux = PatternOfDepth(width, height, c.depth, 11);
        // Optionally shrinks an image's clip rectangle to the selection, so that clip edges are
        // exercised.
        auto clipped = [&](PackedDib* image) {
            DibInfo info = InfoOf(image);
            if (c.clipToSelection) {
                info.clipLeft = area.left;
                info.clipTop = area.top;
                info.clipRight = area.right;
                info.clipBottom = area.bottom;
            }
            return info;
        };
        engine->workingImage = clipped(painted.get());
        engine->sourceImage = clipped(source.get());
        engine->auxImage1 = clipped(aux.get());
        engine->selection = area;
        engine->maskPlane = maskPlane.data();
        engine->maskHoldsLuma = c.maskLuma ? 1 : 0;
        // The source image wins over aux, and aux wins over the working image.
        const DibInfo& paintInfo = (c.flags & kSource) != 0 ? engine->sourceImage
                                   : (c.flags & kAux) != 0  ? engine->auxImage1
                                                            : engine->workingImage;
        StrokeImages images;
        images.work = StrokeImage(engine->workingImage);
        images.paint = StrokeImage(paintInfo);
        images.compare = StrokeImage((c.flags & kSource) != 0 ? engine->sourceImage : engine->auxImage1);
        const StrokeImage expectedWork(clipped(expected.get()));

        int32_t scoredStrokes = 0;
        for (int32_t y = area.top; y < area.bottom; ++y) {
            for (int32_t x = area.left; x < area.right; ++x) {
                SCOPED_TRACE(testing::Message() << "start " << x << ", " << y);
                // The strokes clear the detail marks they cover: detail
                // strokes start where the pattern says, not where the mark is.
                const DibPixel start = images.work.Read(x, y);
                // About one start in four, chosen by (x * 3 + y) % 4, uses set 1, which the
                // reference treats as a detail stroke.
                state.currentSet = (x * 3 + y) % 4 == 0 ? 1 : 0;
                state.strokeX = x;
                state.strokeY = y;
                state.strokePixel = start;
                // Only this set's scores are reset; a slot left at kUnscored was not computed.
                for (uint32_t& score : state.tipScores[state.currentSet]) score = kUnscored;
                // Both the CRT generator and the engine's random state are reseeded from each
                // start, so every stroke's random choices are reproducible.
                CrtSrand(static_cast<uint32_t>(x * 131 + y));
                engine->randomState = x * 7 + y * 977;
                StampBrushStroke(*engine, state, images);

                const ReferenceStroke reference{*engine, state, x, y};
                const bool shortLine = state.currentSet != 0 && (c.flags & kStrokeDetailLayer) != 0;
                const BrushTipSet& set = state.sets[state.currentSet];
                bool scored = false;
                const uint32_t* scores = state.tipScores[state.currentSet];
                // Every scored tip must match the reference, and the chosen tipIndex must hold a
                // score no larger than any scored tip.
                for (int32_t j = 0; j < kBrushTipsPerSet; ++j) {
                    if (scores[j] == kUnscored) continue;
                    scored = true;
                    EXPECT_EQ(scores[j], reference.Score(images.compare, set.tips[j], shortLine));
                    EXPECT_LE(scores[state.tipIndex], scores[j]);
                }
                scoredStrokes += scored ? 1 : 0;
                // The smudge's whole result is copied into expected, so later starts compare
                // against the same image.
                if (state.shape == kStrokeSmudgeShape) {
                    // The smudge blends by its own rule; keep the reference in step.
                    for (int32_t row = 0; row < height; ++row) {
                        for (int32_t col = 0; col < width; ++col) {
                            expectedWork.Write(col, row, images.work.Read(col, row));
                        }
                    }
                    continue;
                }
                // Blend reads from expected, which matched painted before this stroke, and writes
                // the reference result back into it.
                reference.Blend(expectedWork);
                // ASSERT stops at the first mismatch, since a diverged image would make every
                // later start fail too.
                ASSERT_TRUE(SameBlock(painted.get(), expected.get()));
            }
        }
        // A case marked as searching must score at least one start, and any other case must score
        // none.
        EXPECT_EQ(scoredStrokes > 0, c.searches);
    }
}
