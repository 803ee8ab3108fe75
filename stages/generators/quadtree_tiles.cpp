// Quadtree and binary-split tiles: each tile is cut into rectangles until
// the colours of a rectangle are nearly uniform, and every final rectangle
// (a leaf) is painted from its mean colour with a little jitter in one of
// eight styles.
//
// The tile is read from the source image once; every rectangle of the
// split takes its statistics from that copy. The leaf jitter comes from a
// random state of the stages' own, seeded once per run and stepped in
// painting order, so it does not depend on the runner's per-line seeds.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Rectangles narrower or shorter than this are always leaves, so every split half is at least two
// pixels across.
constexpr int32_t kSmallestSplitSide = 4;
// A binary cut whose halves would be this many pixels or fewer is turned the other way.
constexpr int32_t kBinaryCutHalf = 4;
// Styles 6 and 7 fill the whole leaf; every other style goes to PaintLighter.
constexpr int32_t kStyleBevel = 6;
constexpr int32_t kStylePillow = 7;
// Largest side TileCountWord accepts; side << 16 then stays below the sign bit, so the count word
// is positive.
constexpr int32_t kLargestTileSide = 0x7FFF;

// The run settings and the leaf random state, at the start of the stage's
// table; the tile copy and a paint buffer follow.
struct LeafSettings {
    int32_t leafState;
    int32_t jitter;
    int32_t maxDepth;
    int32_t threshold;
};

// Half-open rectangle in image coordinates.
struct LeafRect {
    int32_t left;
    int32_t top;
    int32_t right;   // exclusive
    int32_t bottom;  // exclusive
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

struct ChannelRange {
    // Bounds start inverted so that the first Add sets both.
    int32_t low[3] = {255, 255, 255};  // blue, green, red
    int32_t high[3] = {0, 0, 0};
    void Add(const DibPixel& p) {
        const int32_t c[3] = {p.blue, p.green, p.red};
        for (int32_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], c[k]);
            high[k] = std::max(high[k], c[k]);
        }
    }
    void Join(const ChannelRange& other) {
        for (int32_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], other.low[k]);
            high[k] = std::max(high[k], other.high[k]);
        }
    }
    bool Within(int32_t threshold) const {
        for (int32_t k = 0; k < 3; ++k) {
            if (high[k] - low[k] > threshold) return false;
        }
        return true;
    }
    // At most 3·255² = 195075, so sums of two stay within int32.
    int32_t SquaredSpread() const {
        int32_t q = 0;
        for (int32_t k = 0; k < 3; ++k) q += (high[k] - low[k]) * (high[k] - low[k]);
        return q;
    }
};

struct LeafColour {
    int32_t c[3];  // blue, green, red
};

class LeafSplitter {
public:
    // pixels is the tile copy, one row every tile.Width() records; paint is scratch for building
    // leaf output.
    LeafSplitter(CFilterEngine& engine, LeafSettings& settings, const LeafRect& tile, const DibPixel* pixels,
                 DibPixel* paint)
        : e_(engine), s_(settings), tile_(tile), pixels_(pixels), paint_(paint) {}

    // Scans the rectangle once for range and sums, and paints it when it is a leaf. Otherwise it
    // recurses into the quadrants: top-left, top-right, bottom-left, bottom-right. That order is
    // the painting order that steps the leaf state, so reordering changes every later leaf's
    // jitter.
    void QuadTreeSplit(const LeafRect& r, int32_t depth, int32_t style) {
        const int32_t w = r.Width();
        const int32_t h = r.Height();
        if (w <= 0 || h <= 0) return;
        ChannelRange range;
        int64_t sum[3] = {0, 0, 0};
        for (int32_t y = r.top; y < r.bottom; ++y) {
            const DibPixel* row = At(r.left, y);
            for (int32_t x = 0; x < w; ++x) {
                range.Add(row[x]);
                sum[0] += row[x].blue;
                sum[1] += row[x].green;
                sum[2] += row[x].red;
            }
        }
        if (IsLeaf(range, depth, w, h)) {
            PaintLeaf(r, MeanOf(sum, w, h), style);
            return;
        }
        // Midpoints round down: a width of 5 from left 0 splits into 2 and 3.
        const int32_t midX = (r.left + r.right) >> 1;
        const int32_t midY = (r.top + r.bottom) >> 1;
        QuadTreeSplit({r.left, r.top, midX, midY}, depth + 1, style);
        QuadTreeSplit({midX, r.top, r.right, midY}, depth + 1, style);
        QuadTreeSplit({r.left, midY, midX, r.bottom}, depth + 1, style);
        QuadTreeSplit({midX, midY, r.right, r.bottom}, depth + 1, style);
    }

    void BinarySplit(const LeafRect& r, int32_t depth, int32_t style) {
        const int32_t w = r.Width();
        const int32_t h = r.Height();
        if (w < 1 || h < 1) return;
        ChannelRange quadrant[4];
        int64_t sum[3] = {0, 0, 0};
        for (int32_t row = 0; row < h; ++row) {
            const DibPixel* line = At(r.left, r.top + row);
            // Quadrant index adds 2 for rows from h/2 down and 1 for columns from w/2 right;
            // joining the four gives the whole rectangle's range.
            const int32_t lower = row >= (h >> 1) ? 2 : 0;
            for (int32_t col = 0; col < w; ++col) {
                quadrant[lower + (col >= (w >> 1) ? 1 : 0)].Add(line[col]);
                sum[0] += line[col].blue;
                sum[1] += line[col].green;
                sum[2] += line[col].red;
            }
        }
        ChannelRange range;
        for (const ChannelRange& q : quadrant) range.Join(q);
        if (IsLeaf(range, depth, w, h)) {
            PaintLeaf(r, MeanOf(sum, w, h), style);
            return;
        }
        const int32_t q0 = quadrant[0].SquaredSpread();
        const int32_t q1 = quadrant[1].SquaredSpread();
        const int32_t q2 = quadrant[2].SquaredSpread();
        const int32_t q3 = quadrant[3].SquaredSpread();
        // The larger spread of the top and bottom halves, set against that of the left and right
        // halves.
        const int32_t topBottom = std::max(q0 + q1, q2 + q3);
        const int32_t leftRight = std::max(q0 + q2, q1 + q3);
        const int32_t midX = (r.left + r.right) >> 1;
        const int32_t midY = (r.top + r.bottom) >> 1;
        const int32_t halfW = std::min(midX - r.left, r.right - midX);
        const int32_t halfH = std::min(midY - r.top, r.bottom - midY);
        // When the top/bottom figure wins, cut across unless its halves would be at most 4 rows,
        // in which case cut down. Otherwise cut down unless those halves would be at most 4
        // columns. Example: h = 8 gives halfH 4, so it cuts down.
        const bool cutAcross = topBottom > leftRight ? halfH > kBinaryCutHalf : halfW <= kBinaryCutHalf;
        if (cutAcross) {
            BinarySplit({r.left, r.top, r.right, midY}, depth + 1, style);
            BinarySplit({r.left, midY, r.right, r.bottom}, depth + 1, style);
        } else {
            BinarySplit({r.left, r.top, midX, r.bottom}, depth + 1, style);
            BinarySplit({midX, r.top, r.right, r.bottom}, depth + 1, style);
        }
    }

private:
    const DibPixel* At(int32_t x, int32_t y) const {
        // x and y are image coordinates; the copy starts at the tile's corner.
        return pixels_ + static_cast<int64_t>(y - tile_.top) * tile_.Width() + (x - tile_.left);
    }

    bool IsLeaf(const ChannelRange& range, int32_t depth, int32_t w, int32_t h) const {
        // Any one condition ends the split: uniform enough, deep enough, or too small.
        return range.Within(s_.threshold) || depth >= s_.maxDepth || w < kSmallestSplitSide ||
               h < kSmallestSplitSide;
    }

    static LeafColour MeanOf(const int64_t* sum, int32_t w, int32_t h) {
        // Callers reach this only with positive w and h, so area is never 0; each mean truncates.
        const int64_t area = int64_t{w} * h;
        return {{static_cast<int32_t>(sum[0] / area), static_cast<int32_t>(sum[1] / area),
                 static_cast<int32_t>(sum[2] / area)}};
    }

    // The engine's seed rule applied to the leaf state.
    int32_t StepLeafState() {
        // Swapping the leaf state into the engine lets StepRandomSeed step it. The second swap
        // keeps the stepped leaf state and returns the engine's per-line state untouched.
        std::swap(e_.randomState, s_.leafState);
        const int32_t draw = e_.StepRandomSeed();
        std::swap(e_.randomState, s_.leafState);
        return draw;
    }

    void QuadTreeLeafPaint(const LeafRect& r, LeafColour mean, int32_t style);
    void PaintLeaf(const LeafRect& r, const LeafColour& mean, int32_t style) { QuadTreeLeafPaint(r, mean, style); }
    void PaintBlock(const LeafRect& r, const LeafColour& colour, int32_t style);
    void PaintLighter(const LeafRect& r, const LeafColour& colour, int32_t style);

    CFilterEngine& e_;
    LeafSettings& s_;
    LeafRect tile_;
    const DibPixel* pixels_;
    DibPixel* paint_;
};

DibPixel OpaquePixel(int32_t blue, int32_t green, int32_t red) {
    return DibPixel{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red), 255, 0, 1};
}

void LeafSplitter::QuadTreeLeafPaint(const LeafRect& r, LeafColour mean, int32_t style) {
    // Red, green, blue in that order, for every leaf whatever its style;
    // 2J + 1 is odd, never 0.
    const int64_t spread = 2 * int64_t{s_.jitter} + 1;
    for (int32_t k = 2; k >= 0; --k) {
        // Example: jitter 3 gives spread 7, and a remainder of 5 adds 5 - 3 = 2. Only the by-value
        // copy of mean changes.
        const int64_t draw = StepLeafState() % spread;
        mean.c[k] = FoldIntoByte(static_cast<int32_t>(mean.c[k] + draw - s_.jitter));
    }
    if (style == kStyleBevel || style == kStylePillow) {
        PaintBlock(r, mean, style);
    } else {
        PaintLighter(r, mean, style);
    }
}

// Bevel and pillow: every pixel of the leaf written, in one rectangle.
void LeafSplitter::PaintBlock(const LeafRect& r, const LeafColour& colour, int32_t style) {
    const int32_t w = r.Width();
    const int32_t h = r.Height();
    int32_t dark[3];
    int32_t light[3];
    int32_t base[3];
    for (int32_t k = 0; k < 3; ++k) {
        // For c = 100: dark 50, light (185·192)>>8 = 138, pillow base (19200+8192)>>8 = 107.
        dark[k] = colour.c[k] >> 1;
        light[k] = ((colour.c[k] + 85) * 192) >> 8;
        base[k] = (colour.c[k] * 192 + 8192) >> 8;
    }
    DibPixel* out = paint_;
    for (int32_t row = 0; row < h; ++row) {
        for (int32_t col = 0; col < w; ++col, ++out) {
            int32_t c[3];
            if (style == kStyleBevel) {
                // The last column and row are dark and win at the corners, then the first column
                // and row are light, and the inside takes the leaf colour.
                const int32_t* from = col >= w - 1 || row >= h - 1 ? dark : col < 1 || row < 1 ? light : colour.c;
                std::copy(from, from + 3, c);
            } else {
                // t runs from -1 at the top-left to 1 at the bottom-right and is 0 on the other
                // diagonal; max(·, 1) keeps one-pixel sides from dividing by 0.
                const double t = static_cast<double>(col) / std::max(w - 1, 1) +
                                 static_cast<double>(row) / std::max(h - 1, 1) - 1.0;
                const double k = std::fabs(t);
                for (int32_t j = 0; j < 3; ++j) {
                    const int32_t b = base[j];
                    // Weighted by |t|, the base moves toward a lightening above the diagonal and a
                    // darkening below it: base 107 reaches 255 - 148²/255 = 170 at the top-left
                    // and 107²/255 = 44 at the bottom-right.
                    const int32_t toward = t < 0.0 ? 255 - (255 - b) * (255 - b) / 255 : b * b / 255;
                    c[j] = TruncToInt32(toward * k + b * (1.0 - k));
                }
            }
            *out = OpaquePixel(c[0], c[1], c[2]);
        }
    }
    // The w·h records fit the buffer's across·down part, since a leaf lies inside its tile.
    DibWritePixels(&e_.workingImage, r.left, r.top, DibRunWord(w, h), kRunRect, paint_);
}

// Shapes that only lighten: a pixel inside the shape takes the colour when
// its luminance is below the colour's. Styles 3 to 5 reach into the
// neighbouring leaves; styles outside 0..7 paint the leaf rectangle.
void LeafSplitter::PaintLighter(const LeafRect& r, const LeafColour& colour, int32_t style) {
    const int32_t w = r.Width();
    const int32_t h = r.Height();
    // Styles 3 and 4 grow the shape by half the leaf on each side, and style 5 by three quarters;
    // v and u are those outsets in pixels, truncated.
    const double outset = style == 3 || style == 4 ? 0.5 : style == 5 ? 0.75 : 0.0;
    const int32_t v = TruncToInt32(w * outset);
    const int32_t u = TruncToInt32(h * outset);
    // Measure 0 is an ellipse (dx² + dy²), 2 a diamond (|dx| + |dy|), and 1 a rectangle (larger of
    // |dx|, |dy|) for every other style.
    const int32_t measure = style == 0 || style == 3 ? 0 : style == 2 || style == 5 ? 2 : 1;
    const double halfW = (w + 2 * v) / 2.0;
    const double halfH = (h + 2 * u) / 2.0;
    const int32_t luma = kLumaRed * colour.c[2] + kLumaGreen * colour.c[1] + kLumaBlue * colour.c[0];
    // Example: width 10 at style 5 gives v = 7 and a 24-pixel box, which the 3·across + 4 paint
    // records hold even for a one-row tile.
    const int32_t boxW = w + 2 * v;
    for (int32_t row = -u; row < h + u; ++row) {
        const double dy = (row - h / 2.0) / halfH;
        // Each box row is read from the working image as it stands, so it is compared against
        // paint already laid by neighbouring leaves.
        DibReadPixels(&e_.workingImage, r.left - v, r.top + row, DibRunWord(boxW, 1), kRunRect, paint_);
        bool changed = false;
        for (int32_t col = -v; col < w + v; ++col) {
            const double dx = (col - w / 2.0) / halfW;
            const double m = measure == 0   ? dx * dx + dy * dy
                             : measure == 1 ? std::max(std::fabs(dx), std::fabs(dy))
                                            : std::fabs(dx) + std::fabs(dy);
            if (m > 1.0) continue;
            DibPixel& p = paint_[col + v];
            // Only pixels darker than the colour are replaced, so where shapes overlap the lighter
            // paint stays.
            if (kLumaRed * p.red + kLumaGreen * p.green + kLumaBlue * p.blue >= luma) continue;
            p = OpaquePixel(colour.c[0], colour.c[1], colour.c[2]);
            changed = true;
        }
        // A row is written back only when one of its pixels changed.
        if (changed) DibWritePixels(&e_.workingImage, r.left - v, r.top + row, DibRunWord(boxW, 1), kRunRect, paint_);
    }
}

// Queues a tile stage: the tile size in both halves of the count.
int32_t TileCountWord(int32_t size) {
    // Example: size 40 gives 0x00280028; sizes below 1 become 1.
    const uint32_t side = static_cast<uint32_t>(std::clamp(size, 1, kLargestTileSide));
    return static_cast<int32_t>((side << 16) | side);
}

// Shared by both tile stages: settings on the run's first call, the tile
// read once, then the split of the tile's rectangle in image coordinates.
template <bool kBinary>
void SplitTile(CFilterEngine& e, int32_t style, int32_t jitter, int32_t maxDepth, int32_t threshold) {
    const FilterStage& stage = e.stages[static_cast<size_t>(e.stageIndex)];
    // Does nothing when the queued stage has no tile size or the current tile is empty.
    if (stage.tileWidth == 0 || stage.tileHeight == 0 || e.tileWidth <= 0 || e.tileHeight <= 0) return;
    if (e.sourceImage.bits == nullptr || e.workingImage.bits == nullptr) return;
    // Every tile fits the largest tile; shapes reach 2.5 leaf widths across.
    const int64_t across = std::min(stage.tileWidth, e.selection.width);
    const int64_t down = std::min(stage.tileHeight, e.selection.height);
    // The paint records cover a whole leaf for PaintBlock or one box row for PaintLighter,
    // whichever is larger.
    const int64_t paintRecords = std::max(across * down, 3 * across + 4);
    const int64_t bytes = static_cast<int64_t>(sizeof(LeafSettings)) +
                          (across * down + paintRecords) * static_cast<int64_t>(sizeof(DibPixel));
    uint8_t* table = StageTable<uint8_t>(e, static_cast<size_t>(bytes));
    if (table == nullptr) return;
    auto* settings = reinterpret_cast<LeafSettings*>(table);
    auto* pixels = reinterpret_cast<DibPixel*>(table + sizeof(LeafSettings));
    DibPixel* paint = pixels + across * down;
    // Seeded from the run's seed base; later tiles reuse the settings and the advanced leaf state.
    if (e.firstLine) *settings = LeafSettings{e.seedBase, jitter, maxDepth, threshold};
    // Engine tile bounds are selection-relative and are shifted into image coordinates.
    const LeafRect tile{e.selection.left + e.tileLeft, e.selection.top + e.tileTop, e.selection.left + e.tileRight,
                        e.selection.top + e.tileBottom};
    // A tile larger than the copy buffer is skipped.
    if (int64_t{tile.Width()} > across || int64_t{tile.Height()} > down) return;
    // Statistics come from this source copy while painting goes to the working image, so shapes
    // reaching into neighbouring leaves never change a later split.
    DibReadPixels(&e.sourceImage, tile.left, tile.top, DibRunWord(tile.Width(), tile.Height()), kRunRect, pixels);
    LeafSplitter splitter(e, *settings, tile, pixels, paint);
    if constexpr (kBinary) {
        splitter.BinarySplit(tile, 0, style);
    } else {
        splitter.QuadTreeSplit(tile, 0, style);
    }
}

}  // namespace

void CFilterEngine::QuadTreeTiles(int32_t style, int32_t size, int32_t jitter, int32_t maxDepth, int32_t threshold) {
    // Queued with the tile size packed into the count word; while running, it splits the engine's
    // current tile.
    if (!running) {
        AddStage5(&CFilterEngine::QuadTreeTiles, TileCountWord(size), 0, 0, style, size, jitter, maxDepth, threshold);
        return;
    }
    SplitTile<false>(*this, style, jitter, maxDepth, threshold);
}

void CFilterEngine::BinarySplitTiles(int32_t style, int32_t size, int32_t jitter, int32_t maxDepth,
                                     int32_t threshold) {
    // Queued like QuadTreeTiles, but while running it splits the tile with BinarySplit instead.
    if (!running) {
        AddStage5(&CFilterEngine::BinarySplitTiles, TileCountWord(size), 0, 0, style, size, jitter, maxDepth,
                  threshold);
        return;
    }
    SplitTile<true>(*this, style, jitter, maxDepth, threshold);
}
