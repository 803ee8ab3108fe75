/*
 * Moves pixels of the working image in place. GridBlockFlip rearranges square blocks on a grid,
 * RotateBorderRings turns concentric rings along their outline, and RotateRandomPatches reverses
 * shaped patches at random places. Each reads pixels into a buffer with DibReadPixels, rearranges
 * them and writes them back with DibWritePixels. The ring and patch stages keep state across calls
 * in a stage table set up on the first line, so later calls depend on that set-up.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/pixel_runs.h"

namespace {

// The block side limit; BlockBuffers is sized for the largest block.
constexpr int32_t kLargestBlock = 64;
constexpr int32_t kBlockPixels = kLargestBlock * kLargestBlock;
// The depth of the outermost ring. Each inner ring adds one, and the shift grows with the depth.
constexpr int32_t kFirstRingDepth = 32;
constexpr int32_t kSmallestPatch = 2;
constexpr int32_t kLargestPatch = 64;
constexpr int32_t kPatchPoints = kLargestPatch * kLargestPatch;

// The Rearrange cases; values 0..2 are the ones GridBlockFlip can draw at random.
enum BlockMode : int32_t { kHalfTurn, kMirrorAcross, kMirrorDown, kFourPlaces, kSpiral, kPairs };

struct BlockBuffers {
    DibPixel read[kBlockPixels];
    DibPixel moved[kBlockPixels];
    int32_t order[kBlockPixels];
};
static_assert(FitsStageScratch<BlockBuffers>(1));

// The places of an a x a block in clockwise spiral order from the top left.
void SpiralOrder(int32_t a, int32_t* order) {
    int32_t top = 0, left = 0, bottom = a - 1, right = a - 1, n = 0;
    while (top <= bottom && left <= right) {
        for (int32_t j = left; j <= right; ++j) order[n++] = top * a + j;
        for (int32_t i = top + 1; i <= bottom; ++i) order[n++] = i * a + right;
        // These checks keep a single remaining row or column from being listed twice. For a = 3
        // the order is 0, 1, 2, 5, 8, 7, 6, 3, 4.
        if (top < bottom) {
            for (int32_t j = right - 1; j >= left; --j) order[n++] = bottom * a + j;
        }
        if (left < right) {
            for (int32_t i = bottom - 1; i > top; --i) order[n++] = i * a + left;
        }
        ++top, ++left, --bottom, --right;
    }
}

void Rearrange(CFilterEngine& e, BlockBuffers& b, int32_t mode, int32_t a) {
    const int32_t n = a * a;
    const DibPixel* in = b.read;
    DibPixel* out = b.moved;
    // Copying first leaves unchanged every place no case writes: odd-row, odd-column places in
    // kFourPlaces, the odd place out in kPairs, and every place for an unknown mode.
    std::copy(in, in + n, out);
    const int32_t last = a - 1;
    switch (mode) {
        case kHalfTurn:
        case kMirrorAcross:
        case kMirrorDown:
            for (int32_t i = 0; i < a; ++i) {
                for (int32_t j = 0; j < a; ++j) {
                    // kMirrorAcross keeps the row and mirrors the column, kMirrorDown keeps the
                    // column and mirrors the row, and kHalfTurn mirrors both.
                    const int32_t fi = mode == kMirrorAcross ? i : last - i;
                    const int32_t fj = mode == kMirrorDown ? j : last - j;
                    out[i * a + j] = in[fi * a + fj];
                }
            }
            break;
        case kFourPlaces:
            // Walks the top-left quarter, including the middle row and column for odd a, and moves
            // each place with its three mirror images by parity. An even row and column take the
            // half turn, an even row alone swaps top and bottom, and an even column alone swaps
            // left and right.
            for (int32_t i = 0; i <= last - i; ++i) {
                for (int32_t j = 0; j <= last - j; ++j) {
                    const int32_t p1 = i * a + j, p2 = i * a + last - j;
                    const int32_t p3 = (last - i) * a + j, p4 = (last - i) * a + last - j;
                    const bool evenRow = (i & 1) == 0;
                    const bool evenColumn = (j & 1) == 0;
                    if (evenRow && evenColumn) {
                        out[p1] = in[p4], out[p2] = in[p3], out[p3] = in[p2], out[p4] = in[p1];
                    } else if (evenRow) {
                        out[p1] = in[p3], out[p2] = in[p4], out[p3] = in[p1], out[p4] = in[p2];
                    } else if (evenColumn) {
                        out[p1] = in[p2], out[p2] = in[p1], out[p3] = in[p4], out[p4] = in[p3];
                    }
                }
            }
            break;
        case kSpiral:
            SpiralOrder(a, b.order);
            // The pixel at the end of the spiral moves to its start, reversing the block along the
            // spiral.
            for (int32_t q = 0; q < n; ++q) out[b.order[q]] = in[b.order[n - 1 - q]];
            break;
        case kPairs:
            e.RandomPermutation(b.order, n);
            // Swaps the block's pixels in random pairs; with an odd n, one place keeps its pixel.
            for (int32_t q = 0; q + 1 < n; q += 2) std::swap(out[b.order[q]], out[b.order[q + 1]]);
            break;
        default:
            break;
    }
}

}  // namespace

void CFilterEngine::GridBlockFlip(int32_t mode, int32_t size, int32_t random, int32_t invert) {
    if (!running) {
        AddStage4(&CFilterEngine::GridBlockFlip, 1, 0, 0, mode, size, random, invert);
        return;
    }
    if (workingImage.bits == nullptr || lineLength <= 0) return;
    // Blocks of 1 to 64 pixels a side: the two block buffers hold 64 x 64.
    const int32_t a = std::clamp(size, 1, kLargestBlock);
    BlockBuffers& buffers = *StageScratchAs<BlockBuffers>(*this);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // Only places on the block grid start a block. A block that would cross the selection's
        // right or bottom edge is skipped, so those strips stay as they were.
        if (x % a != 0 || y % a != 0 || x + a > selection.width || y + a > selection.height) continue;
        const int32_t ix = selection.left + x;
        const int32_t iy = selection.top + y;
        DibReadPixels(&workingImage, ix, iy, DibRunWord(a, a), kRunRect, buffers.read);
        int32_t blockMode = mode;
        if (mode == kHalfTurn && random != 0) {
            // The seed comes from the block's grid position and random, so a given block always
            // draws the same one of the three flips for a given random value. This overwrites
            // randomState.
            randomState = ((y / a) * 65536 + x / a) * 113 + random;
            blockMode = StepRandomSeed() % 3;
        }
        Rearrange(*this, buffers, blockMode, a);
        // Inversion flips the colour channels and leaves alpha alone.
        if (invert != 0) {
            for (int32_t k = 0; k < a * a; ++k) {
                DibPixel& p = buffers.moved[k];
                p.blue = static_cast<uint8_t>(255 - p.blue);
                p.green = static_cast<uint8_t>(255 - p.green);
                p.red = static_cast<uint8_t>(255 - p.red);
            }
        }
        DibWritePixels(&workingImage, ix, iy, DibRunWord(a, a), kRunRect, buffers.moved);
    }
}

namespace {

struct RingState {
    int32_t depth;
    int32_t width;
    int32_t height;
};

// The clockwise points of the ring of width x height with its corner at
// the origin, as (dx, dy) pairs; returns their number.
int32_t RingPoints(int32_t width, int32_t height, int32_t* offsets) {
    int32_t n = 0;
    auto add = [&](int32_t dx, int32_t dy) {
        offsets[2 * n] = dx;
        offsets[2 * n + 1] = dy;
        ++n;
    };
    // Each side lists all but its last point, so n = 2(width - 1) + 2(height - 1); a 4 x 3 ring
    // has 10 points.
    for (int32_t j = 0; j < width - 1; ++j) add(j, 0);
    for (int32_t i = 0; i < height - 1; ++i) add(width - 1, i);
    for (int32_t j = width - 1; j > 0; --j) add(j, height - 1);
    for (int32_t i = height - 1; i > 0; --i) add(0, i);
    return n;
}

}  // namespace

void CFilterEngine::RotateBorderRings(int32_t step) {
    if (!running) {
        AddStage1(&CFilterEngine::RotateBorderRings, 1, 0, 0, step);
        return;
    }
    if (workingImage.bits == nullptr || lineLength <= 0) return;
    // most bounds the outer ring's point count and sizes every list.
    const int64_t most = 2 * int64_t{selection.width} + 2 * int64_t{selection.height};
    // The state, the point offsets and two pixel lists of the outer ring.
    const int64_t bytes = static_cast<int64_t>(sizeof(RingState)) + most * (2 * sizeof(int32_t) + 2 * sizeof(DibPixel));
    uint8_t* table = StageTable<uint8_t>(*this, static_cast<size_t>(bytes));
    if (table == nullptr) return;
    RingState& state = *reinterpret_cast<RingState*>(table);
    int32_t* offsets = reinterpret_cast<int32_t*>(table + sizeof(RingState));
    DibPixel* source = reinterpret_cast<DibPixel*>(offsets + 2 * most);
    DibPixel* turned = source + most;
    // The first line starts at the full selection. Each call with an even lineX + lineY then turns
    // the next ring inward and shrinks it by two each way, until a side drops below 2.
    if (firstLine) state = RingState{kFirstRingDepth, selection.width, selection.height};
    if (state.width < 2 || state.height < 2 || ((lineX + lineY) & 1) != 0) return;
    const int32_t n = RingPoints(state.width, state.height, offsets);
    const int32_t cx = selection.left + (selection.width - state.width) / 2;
    const int32_t cy = selection.top + (selection.height - state.height) / 2;
    // The shift is reduced into 0..n-1 even for a negative step. Step -1 at depth 32 on a 10-point
    // ring gives -33 % 10 = -3, then 7.
    const int32_t shift = static_cast<int32_t>(((int64_t{step} * (state.depth + 1)) % n + n) % n);
    // Each ring is read from the source image and written to the working image, so it turns the
    // source pixels.
    DibReadPixels(&sourceImage, cx, cy, n, DibOffsets(offsets), source);
    // Point i takes the pixel that lies shift places further along the clockwise order.
    for (int32_t i = 0; i < n; ++i) turned[i] = source[(i + shift) % n];
    DibWritePixels(&workingImage, cx, cy, n, DibOffsets(offsets), turned);
    state.width -= 2;
    state.height -= 2;
    ++state.depth;
}

namespace {

constexpr int32_t kPatchDisc = 0;
constexpr int32_t kPatchSquare = 1;
constexpr int32_t kPatchDiamond = 2;
constexpr int32_t kPatchOctagon = 3;

// The patch set-up shared across lines: the shape's point offsets, the count of random positions
// and how many have been used.
struct PatchState {
    int32_t points;
    int32_t total;
    int32_t next;          // the next entry of the position list
    int32_t offsets[2 * kPatchPoints];
    DibPixel read[kPatchPoints];
};

// Tests a point in doubled coordinates about the patch centre, with f = d - 1 as the doubled
// radius. For d = 4 the points sit at -3, -1, 1 and 3: the square keeps all 16, the disc only the
// middle four since (1, 3) gives 10 > 9, and an unknown shape keeps none.
bool InPatch(int32_t shape, int32_t f, int32_t g, int32_t e) {
    const int32_t ag = std::abs(g);
    const int32_t ae = std::abs(e);
    int64_t measure;
    switch (shape) {
        case kPatchDisc: measure = int64_t{g} * g + int64_t{e} * e; break;
        case kPatchSquare: measure = int64_t{std::max(ag, ae)} * std::max(ag, ae); break;
        case kPatchDiamond: measure = int64_t{ag + ae} * (ag + ae); break;
        case kPatchOctagon: {
            const int64_t m = (ag + ae + std::max(ag, ae)) / 2;
            measure = m * m;
            break;
        }
        default: return false;
    }
    return int64_t{f} * f >= measure;
}

}  // namespace

void CFilterEngine::RotateRandomPatches(int32_t diameter, int32_t shape) {
    if (!running) {
        AddStage2(&CFilterEngine::RotateRandomPatches, 1, 0, 0, diameter, shape);
        return;
    }
    if (workingImage.bits == nullptr || lineLength <= 0) return;
    // 2 to 64 pixels across: the shape list holds 64 x 64 points.
    const int32_t d = std::clamp(std::abs(diameter), kSmallestPatch, kLargestPatch);
    const int32_t half = d / 2;
    // rx and ry count the corners that keep a whole patch inside the selection; a patch larger
    // than the selection does nothing.
    const int32_t rx = selection.width - d + 1;
    const int32_t ry = selection.height - d + 1;
    if (rx < 1 || ry < 1) return;
    // One position per half-diameter step across and down the lines: a lineLength of 100 with
    // diameter 10 gives 20 across.
    const int64_t across = (lineLength + half - 1) / half;
    const int64_t down = (lineCount + half - 1) / half;
    const int64_t total = across * down;
    const int64_t bytes = static_cast<int64_t>(sizeof(PatchState)) + total * static_cast<int64_t>(sizeof(int32_t));
    uint8_t* table = StageTable<uint8_t>(*this, static_cast<size_t>(bytes));
    if (table == nullptr) return;
    PatchState& state = *reinterpret_cast<PatchState*>(table);
    int32_t* positions = reinterpret_cast<int32_t*>(table + sizeof(PatchState));
    if (firstLine) {
        state.points = 0;
        const int32_t f = d - 1;
        for (int32_t i = 0; i < d; ++i) {
            for (int32_t j = 0; j < d; ++j) {
                if (!InPatch(shape, f, 2 * i - f, 2 * j - f)) continue;
                state.offsets[2 * state.points] = j;
                state.offsets[2 * state.points + 1] = i;
                ++state.points;
            }
        }
        state.total = static_cast<int32_t>(total);
        for (int64_t k = 0; k < total; ++k) {
            const int32_t px = StepRandomSeed() % 123456789 % rx;
            const int32_t py = StepRandomSeed() % 123456789 % ry;
            // x sits in the low 16 bits and y above them; both are read back with & 0xFFFF and >>
            // 16.
            positions[k] = px + (py << 16);
        }
        state.next = 0;
    }
    // Only lines where lineX + lineY is a multiple of half place patches, and each such line
    // places up to across of them. An unknown shape leaves no points, so nothing moves.
    if ((lineX + lineY) % half != 0 || state.points == 0) return;
    for (int64_t k = 0; k < across && state.next < state.total; ++k, ++state.next) {
        // A negative diameter uses the same positions from the last back to the first.
        const int32_t entry = diameter < 0 ? state.total - 1 - state.next : state.next;
        const int32_t position = positions[entry];
        const int32_t px = selection.left + (position & 0xFFFF);
        const int32_t py = selection.top + (position >> 16);
        DibReadPixels(&workingImage, px, py, state.points, DibOffsets(state.offsets), state.read);
        workingImage.recordStep = -1;
        // The write starts from the last read pixel with recordStep set to -1. recordStep is set
        // back to 1 afterwards.
        DibWritePixels(&workingImage, px, py, state.points, DibOffsets(state.offsets), state.read + state.points - 1);
        workingImage.recordStep = 1;
    }
}
