// The cubism mosaic: the corners of a regular grid move toward the most
// detailed point nearby (or into a fixed zigzag), every four-sided piece is
// filled with its average colour in one of five looks, and a third pass may
// draw dark lines along the piece edges.
//
// Pass 0 places the corners, pass 1 paints the pieces, pass 2 draws the
// edges; each pass visits the grid pixels of its lines. The grid and the
// buffers of a piece and of a search block live in a run block sized for
// the run, since the grid alone outgrows the stage scratch on large images.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/compose_state.h"
#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "stages/generators/cubism_pieces.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

// Flag bits in the high byte; the low byte of the flags holds the style, and a style other than 1
// to 4 paints the plain average colour.
constexpr uint32_t kCubismZigzag = 0x80000000u;
constexpr uint32_t kCubismEdges = 0x40000000u;
constexpr uint32_t kCubismIntoAux1 = 0x20000000u;
constexpr uint32_t kCubismIntoAux2 = 0x10000000u;
constexpr int32_t kStyleGlass = 1;
constexpr int32_t kStyleStainedGlass = 2;
constexpr int32_t kStyleRock = 3;
constexpr int32_t kStyleStone = 4;
// Below any detail measure, which cannot be negative, so the first window scanned always replaces
// it.
constexpr int32_t kNoDetail = -99999999;
// A selection wider or taller than this makes the stage do nothing.
constexpr int32_t kLargestSide = 0x7FFF;

// What every call derives from the arguments and the selection.
struct CubismLayout {
    int32_t cell = 1;       // cell size in pixels
    int32_t across = 1;     // cells across (L) and down (T)
    int32_t down = 1;
    // cell * 127 >> 8, about half a cell: a 16-pixel cell searches 7 pixels each way.
    int32_t search = 0;     // search radius A
    // Zigzag corners move a quarter cell; searched corners at most search - 1, since a 3 x 3
    // window's centre stays one pixel inside the block.
    int32_t reach = 0;      // how far a corner can move from its pixel
    int64_t gridPoints = 0;
    int64_t pieceRecords = 0;
    int64_t pieceSpans = 0;
    int64_t blockRecords = 0;
    int64_t Bytes() const {
        const int64_t side = 2 * int64_t{search} + 1;
        return gridPoints * static_cast<int64_t>(sizeof(QuadCorner)) +
               pieceSpans * static_cast<int64_t>(sizeof(PieceSpan)) +
               (pieceRecords + blockRecords) * static_cast<int64_t>(sizeof(DibPixel)) +
               4 * side * static_cast<int64_t>(sizeof(int32_t));
    }
};

CubismLayout LayoutOf(const CFilterEngine& e, uint32_t flags, int32_t cellArgument) {
    CubismLayout l;
    const int32_t w = e.selection.width;
    const int32_t h = e.selection.height;
    const int32_t longer = std::max(w, h);
    // A negative size asks for that many cells across the longer side; a
    // size of 0 counts as 1.
    if (cellArgument < 0) {
        const int64_t n = std::min<int64_t>(-int64_t{cellArgument}, longer);
        // Longer side 1000 and size -30 give n = 30 and cells of 33 pixels.
        l.cell = static_cast<int32_t>(longer / std::max<int64_t>(n, 1));
    } else {
        l.cell = cellArgument;
    }
    // Keeps a cell no longer than the longer side, so there is at least one cell each way.
    l.cell = std::clamp(l.cell, 1, std::max(longer, 1));
    // Cells round up: width 1000 with 33-pixel cells gives 31 across.
    l.across = (w + l.cell - 1) / l.cell;
    l.down = (h + l.cell - 1) / l.cell;
    l.search = (l.cell * 127) >> 8;
    const bool zigzag = (flags & kCubismZigzag) != 0;
    l.reach = zigzag ? l.cell / 4 : std::max(l.search - 1, 0);
    l.gridPoints = (int64_t{l.across} + 1) * (int64_t{l.down} + 1);
    // A piece lies within the cell plus the reach of its corners on each
    // side, and is painted only inside the clip rectangle.
    const int64_t side = int64_t{l.cell} + 2 * l.reach + 2;
    const DibInfo& work = e.workingImage;
    l.pieceSpans = std::clamp<int64_t>(work.clipBottom - work.clipTop, 0, side);
    l.pieceRecords = l.pieceSpans * std::clamp<int64_t>(work.clipRight - work.clipLeft, 0, side);
    // Zigzag placement and a search below 1 never read a block, so no block buffer is reserved.
    l.blockRecords = zigzag || l.search < 1 ? 0 : (2 * int64_t{l.search} + 1) * (2 * int64_t{l.search} + 1);
    return l;
}

// The grid index of a selection column or row, or -1 when it is none:
// position 0, and every position where floor(p * cells / extent) steps.
int32_t GridIndexOf(int32_t p, int32_t cells, int32_t extent) {
    // Extent 100 with 7 cells: p = 14 gives index 1, since 14 * 7 / 100 is 0 and 15 * 7 / 100 is
    // 1, while p = 13 gives -1.
    const int64_t next = (int64_t{p} + 1) * cells / extent;
    if (p != 0 && int64_t{p} * cells / extent >= next) return -1;
    return static_cast<int32_t>(next);
}

// The selection pixel a grid point belongs to.
int32_t GridPixelOf(int32_t i, int32_t cells, int32_t extent) {
    // The inverse of GridIndexOf: extent 100 with 7 cells maps index 1 to pixel 14 and index 7 to
    // pixel 99, the last one.
    return i == 0 ? 0 : static_cast<int32_t>((int64_t{i} * extent + cells - 1) / cells) - 1;
}

// Views the run block as the corner grid plus the buffers of one piece and one search block; the
// grid survives between passes because each call rebuilds this view over the same block.
class CubismRun {
public:
    CubismRun(CFilterEngine& e, const CubismLayout& l, uint8_t* block) : e_(e), l_(l) {
        grid_ = reinterpret_cast<QuadCorner*>(block);
        // The 32-bit parts first, the byte-aligned pixel buffers behind them.
        spans_ = reinterpret_cast<PieceSpan*>(grid_ + l.gridPoints);
        sums_ = reinterpret_cast<int32_t*>(spans_ + l.pieceSpans);
        piece_ = reinterpret_cast<DibPixel*>(sums_ + 4 * (2 * int64_t{l.search} + 1));
        block_ = piece_ + l.pieceRecords;
    }

    QuadCorner& Point(int32_t i, int32_t j) const { return grid_[int64_t{j} * (l_.across + 1) + i]; }

    void ResetGrid() {
        for (int32_t j = 0; j <= l_.down; ++j) {
            for (int32_t i = 0; i <= l_.across; ++i) {
                // Until pass 0 places it, a corner sits on its own pixel.
                Point(i, j) = QuadCorner{e_.selection.left + GridPixelOf(i, l_.across, e_.selection.width),
                                         e_.selection.top + GridPixelOf(j, l_.down, e_.selection.height)};
            }
        }
    }

    void PlaceCorner(int32_t x, int32_t y, int32_t i, int32_t j, bool zigzag);
    void PaintPiece(const DibInfo& target, int32_t i, int32_t j, int32_t style, int32_t jitter);

private:
    QuadCorner MostDetailed(int32_t ix, int32_t iy);

    CFilterEngine& e_;
    const CubismLayout& l_;
    QuadCorner* grid_;
    PieceSpan* spans_;
    DibPixel* piece_;
    DibPixel* block_;
    int32_t* sums_;
};

void CubismRun::PlaceCorner(int32_t x, int32_t y, int32_t i, int32_t j, bool zigzag) {
    const int32_t ix = e_.selection.left + x;
    const int32_t iy = e_.selection.top + y;
    // Corners on the grid's border stay on their pixel so the pieces still cover the selection's
    // edges.
    if (i == 0 || j == 0 || i == l_.across || j == l_.down) {
        Point(i, j) = QuadCorner{ix, iy};
    } else if (zigzag) {
        const int32_t q = l_.cell / 4;
        // Interior corners shift a quarter cell, x by the row's parity and y by the column's, so
        // neighbouring pieces lean in alternate ways.
        Point(i, j) = QuadCorner{ix + ((j & 1) != 0 ? -q : q), iy + ((i & 1) != 0 ? -q : q)};
    } else {
        Point(i, j) = MostDetailed(ix, iy);
    }
}

// The position of the block round (ix, iy) whose 3 x 3 neighbourhood varies
// most: 9 times the sum of the squared channels less the squared channel
// sums. Column sums of three rows slide along each row of the block.
QuadCorner CubismRun::MostDetailed(int32_t ix, int32_t iy) {
    const int32_t a = l_.search;
    QuadCorner best{ix, iy};
    if (a < 1) return best;
    const int32_t side = 2 * a + 1;
    // Reads the (2a + 1)-square block centred on the corner; only rows and columns one pixel in
    // from its border can centre a window.
    DibReadPixels(&e_.workingImage, ix - a, iy - a, DibRunWord(side, side), kRunRect, block_);
    int32_t* red = sums_;
    int32_t* green = red + side;
    int32_t* blue = green + side;
    int32_t* square = blue + side;
    int32_t most = kNoDetail;
    for (int32_t m = 1; m <= side - 2; ++m) {
        for (int32_t k = 0; k < side; ++k) {
            red[k] = green[k] = blue[k] = square[k] = 0;
            for (int32_t r = m - 1; r <= m + 1; ++r) {
                const DibPixel& p = block_[r * side + k];
                red[k] += p.red;
                green[k] += p.green;
                blue[k] += p.blue;
                square[k] += p.red * p.red + p.green * p.green + p.blue * p.blue;
            }
        }
        int32_t sr = red[0] + red[1];
        int32_t sg = green[0] + green[1];
        int32_t sb = blue[0] + blue[1];
        int32_t sq = square[0] + square[1];
        for (int32_t k = 1; k <= side - 2; ++k) {
            sr += red[k + 1];
            sg += green[k + 1];
            sb += blue[k + 1];
            sq += square[k + 1];
            // Per channel, 9 times the sum of squares less the square of the sum is 81 times the
            // variance of the nine values, so a flat window scores 0.
            const int32_t measure = 9 * sq - sr * sr - sg * sg - sb * sb;
            // The strict test keeps the first best in scan order, so a flat block puts the corner
            // at (ix - a + 1, iy - a + 1), the reach away up and left.
            if (measure > most) {
                most = measure;
                best = QuadCorner{ix - a + k, iy - a + m};
            }
            sr -= red[k - 1];
            sg -= green[k - 1];
            sb -= blue[k - 1];
            sq -= square[k - 1];
        }
    }
    return best;
}

void CubismRun::PaintPiece(const DibInfo& target, int32_t i, int32_t j, int32_t style, int32_t jitter) {
    const int32_t i1 = std::min(i + 1, l_.across);
    const int32_t j1 = std::min(j + 1, l_.down);
    const QuadCorner c[4] = {Point(i, j), Point(i1, j), Point(i, j1), Point(i1, j1)};
    const DibInfo& work = e_.workingImage;
    const int32_t limit[4] = {work.clipLeft, work.clipTop, work.clipRight - 1, work.clipBottom - 1};
    const int32_t spanCount =
        RasteriseQuad(c[0], c[1], c[2], c[3], limit, spans_, static_cast<int32_t>(l_.pieceSpans));
    int64_t count = 0;
    for (int32_t s = 0; s < spanCount; ++s) {
        const PieceSpan& span = spans_[s];
        const int32_t width = span.right - span.left + 1;
        // A span that would overflow the piece buffer is dropped with every span after it, and the
        // write loop below stops at the same span.
        if (count + width > l_.pieceRecords) break;
        DibReadPixels(&work, span.left, span.y, DibRunWord(width, 1), kRunRect, piece_ + count);
        count += width;
    }

    int32_t sumX = 0;
    int32_t sumY = 0;
    int32_t lowX = c[0].x, highX = c[0].x, lowY = c[0].y, highY = c[0].y;
    for (const QuadCorner& q : c) {
        sumX += q.x;
        sumY += q.y;
        lowX = std::min(lowX, q.x);
        highX = std::max(highX, q.x);
        lowY = std::min(lowY, q.y);
        highY = std::max(highY, q.y);
    }
    // The centre is the corners' mean rounded down; t is their mean distance from it, at least 1,
    // and sets how fast rock and stone darken.
    const int32_t cx = sumX >> 2;
    const int32_t cy = sumY >> 2;
    int32_t distances = 0;
    for (const QuadCorner& q : c) distances += TruncToInt32(std::hypot(double(q.x - cx), double(q.y - cy)));
    const int32_t t = distances < 4 ? 1 : distances >> 2;

    e_.AverageColour(static_cast<int32_t>(count), piece_, 1, 0);
    e_.JitterColour(jitter);
    int32_t colour[3] = {static_cast<int32_t>(e_.accumBlue), static_cast<int32_t>(e_.accumGreen),
                         static_cast<int32_t>(e_.accumRed)};
    const int32_t luma = Luminance(colour[2], colour[1], colour[0]);
    // The offset lets a channel plus a negative shade still index the table.
    const uint8_t* clamp = e_.clampTable + 256;
    const uint8_t* curve = e_.curveTable[kCurveS];
    bool shaded = false;
    if (style == kStyleGlass) {
        for (int32_t& v : colour) v = std::max(v, 48);
        shaded = true;
    } else if (style == kStyleStainedGlass) {
        // k = 1 - 0.375 (u * u + v * v): u = v = 0 gives 1 and u = v = 1 gives 0.25, dimming panes
        // away from the selection centre.
        const double u = (cx - e_.selection.left - e_.centreX) * e_.selection.invHalfWidth;
        const double v = (cy - e_.selection.top - e_.centreY) * e_.selection.invHalfHeight;
        const double k = 1.0 - (u * u + v * v) * 0.375;
        const int32_t low = std::min({colour[0], colour[1], colour[2]});
        const int32_t range = std::max({colour[0], colour[1], colour[2]}) - low;
        // A colour spanning more than 128 between channels is pulled toward its luminance: a range
        // of 200 scales each offset by 128 / 200.
        if (range > 128) {
            for (int32_t& ch : colour) ch = luma + (ch - luma) * 128 / range;
        }
        const int32_t mean = (colour[0] + colour[1] + colour[2]) / 3;
        // With k = 1, mean 255 targets 255 and mean 0 targets 64; the target never falls below 64.
        const int32_t target = std::max(64, TruncToInt32((mean * 191 / 255 + 64) * k));
        for (int32_t& ch : colour) ch = clamp[ch + target - mean];
        // Three bit fields of one draw give separate small offsets to red, green and blue, each
        // passed through ReflectByte.
        const int32_t draw = e_.StepRandomSeed() % 123456789;
        colour[2] = ReflectByte(colour[2] + draw % 5 - 2);
        colour[1] = ReflectByte(colour[1] + (draw >> 6) % 5 - 2);
        colour[0] = ReflectByte(colour[0] + (draw >> 12) % 5 - 2);
        shaded = true;
    } else if (style == kStyleRock || style == kStyleStone) {
        const int32_t lift = style == kStyleRock ? 80 : 48;
        // Rock lifts dark pieces to luminance 80 and stone to 48 by adding the missing amount to
        // every channel; brighter pieces keep their colour.
        for (int32_t& ch : colour) ch = clamp[ch + std::max(luma, lift) - luma];
    }

    int64_t index = 0;
    for (int32_t s = 0; s < spanCount; ++s) {
        const PieceSpan& span = spans_[s];
        const int32_t width = span.right - span.left + 1;
        if (index + width > count) break;
        DibPixel* row = piece_ + index;
        const int32_t dy = span.y - lowY;
        for (int32_t x = span.left; x <= span.right; ++x, ++row) {
            int32_t out[3] = {colour[0], colour[1], colour[2]};
            if (shaded) {
                // The shade runs from -64 at the piece's top-left to just under +64 at its
                // bottom-right before the S curve.
                const int32_t shade = dy * 64 / (highY - lowY + 1) + (x - lowX) * 64 / (highX - lowX + 1) - 64;
                for (int32_t& ch : out) ch = curve[clamp[ch + shade]];
            } else if (style == kStyleRock || style == kStyleStone) {
                const int32_t d = TruncToInt32(std::hypot(double(x - cx), double(span.y - cy)));
                if (style == kStyleRock) {
                    // Full brightness at the centre, half at distance t and beyond.
                    const int32_t n = std::clamp(256 - d * 128 / t, 128, 256);
                    for (int32_t& ch : out) ch = n * ch >> 8;
                } else {
                    const int32_t n = 256 - d * 192 / t;
                    // Stone keeps the colour near the centre and turns grey 128 from about t / 2
                    // outward: at n = 160 the weight o is 160, below it 0.
                    const int32_t o = n < 160 ? 0 : 256 - (256 - n) * (256 - n) / 96;
                    for (int32_t& ch : out) ch = (o * ch + (256 - o) * 128) >> 8;
                }
            }
            row->blue = static_cast<uint8_t>(out[0]);
            row->green = static_cast<uint8_t>(out[1]);
            row->red = static_cast<uint8_t>(out[2]);
        }
        // Written to the target, which may be an auxiliary image, while pixels are always read
        // from the working image.
        DibWritePixels(&target, span.left, span.y, DibRunWord(width, 1), kRunRect, piece_ + index);
        index += width;
    }
}

}  // namespace

void CFilterEngine::CubismMosaic(int32_t flags, int32_t cellSize, int32_t jitter, int32_t seed) {
    const uint32_t options = static_cast<uint32_t>(flags);
    if (!running) {
        // Three passes with edge lines, two without.
        AddStage4(&CFilterEngine::CubismMosaic, (options & kCubismEdges) != 0 ? 3 : 2, 0, 0, flags, cellSize, jitter,
                  seed);
        return;
    }
    if (workingImage.bits == nullptr || lineLength <= 0 || selection.width > kLargestSide ||
        selection.height > kLargestSide) {
        return;
    }
    const DibInfo& target = (options & kCubismIntoAux2) != 0   ? auxImage2
                            : (options & kCubismIntoAux1) != 0 ? auxImage1
                                                               : workingImage;
    // Every call derives the same layout from the same arguments, so all calls agree on the run
    // block's size and its parts.
    const CubismLayout layout = LayoutOf(*this, options, cellSize);
    const int64_t bytes = layout.Bytes();
    // The block is allocated once, on the first line of pass 0, and looked up by owner and size on
    // every later call.
    if (firstLine && passIndex == 0) AllocateRunBlock(kRunBlockOwnerCubismMosaic, bytes);
    auto* block = static_cast<uint8_t*>(RunBlockOf(kRunBlockOwnerCubismMosaic, bytes));
    if (block == nullptr) return;
    CubismRun run(*this, layout, block);
    if (firstLine) {
        if (passIndex == 0) run.ResetGrid();
        // A nonzero seed restarts the random state on the first line of every pass.
        if (seed != 0) randomState = seed;
    }

    const int32_t w = selection.width;
    const int32_t h = selection.height;
    const int32_t style = flags & 0xFF;
    // The line's own grid index first: most lines hold no grid pixel.
    if ((alongRows ? GridIndexOf(lineY, layout.down, h) : GridIndexOf(lineX, layout.across, w)) < 0) return;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t p = 0; p < lineLength; ++p, x += stepX, y += stepY) {
        const int32_t i = GridIndexOf(x, layout.across, w);
        const int32_t j = i < 0 ? -1 : GridIndexOf(y, layout.down, h);
        if (j < 0) continue;
        // All corners must be placed in pass 0 before pass 1, since a piece reads the corners of
        // its right and lower neighbours.
        if (passIndex == 0) {
            run.PlaceCorner(x, y, i, j, (options & kCubismZigzag) != 0);
            continue;
        }
        if (target.bits == nullptr) continue;
        const int32_t i1 = std::min(i + 1, layout.across);
        const int32_t j1 = std::min(j + 1, layout.down);
        // A piece starts at each grid point but the last row and column; pass 2 draws each piece's
        // top and left edges, and the selection's right and bottom borders once, from the
        // bottom-right grid pixel.
        if (x < w - 1 && y < h - 1) {
            if (passIndex == 1) {
                run.PaintPiece(target, i, j, style, jitter);
            } else {
                DrawPieceEdge(&target, run.Point(i, j), run.Point(i1, j));
                DrawPieceEdge(&target, run.Point(i, j), run.Point(i, j1));
            }
        } else if (passIndex == 2 && x == w - 1 && y == h - 1) {
            const int32_t right = selection.right - 1;
            const int32_t bottom = selection.bottom - 1;
            DrawPieceEdge(&target, {right, selection.top}, {right, bottom});
            DrawPieceEdge(&target, {selection.left, bottom}, {right, bottom});
        }
    }
}
