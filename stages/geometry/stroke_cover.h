#pragma once
// Strokes drawn last to first. When many straight strokes of one colour
// each are drawn over one another, a pixel ends with the colour of the last
// stroke that crosses it. Drawn in the opposite order, a stroke fills only
// the pixels no stroke after it has filled, which gives the same bytes; a
// cover map records the filled pixels of the clip rectangle, with every
// full 8 x 8 block, 64 x 64 square and 512 x 512 square flagged (and the
// full quarters of a block, square or large square seen in its bits, and
// the full 2 x 2 groups of a square or large square), so
// that a stroke crosses a filled area a square at a time, each as large as
// the filling around it allows, and not a pixel at a time.
//
// The map lives in a caller's block of StrokeCoverBytes bytes, zeroed
// before MakeStrokeCover lays it out.

#include <cstdint>

#include "imagelib/pixel_run_addressing.h"

struct StrokeCover {
    int32_t left;    // clip rectangle, image coordinates; right and bottom exclusive
    int32_t top;
    int32_t right;
    int32_t bottom;
    int32_t blocksAcross;   // 8 x 8 blocks
    int32_t squaresAcross;  // 64 x 64 squares
    int32_t largeAcross;    // 512 x 512 squares
    uint64_t* blocks;       // a bit per pixel, row by row within the block
    uint64_t* squares;      // a bit per full block
    uint64_t* large;        // a bit per full square
};

// Bytes of the map of a width x height clip rectangle (both positive).
int64_t StrokeCoverBytes(int32_t width, int32_t height);

// Lays the map out in block (StrokeCoverBytes bytes, zeroed) with nothing
// filled; the bits beyond the rectangle's edges count as filled.
StrokeCover MakeStrokeCover(uint8_t* block, int32_t left, int32_t top, int32_t right, int32_t bottom);

namespace stroke_cover_detail {

constexpr uint64_t kFull = ~uint64_t{0};

inline bool Filled(const StrokeCover& c, int32_t u, int32_t v) {
    const uint64_t word = c.blocks[int64_t{v >> 3} * c.blocksAcross + (u >> 3)];
    return (word >> (((v & 7) << 3) | (u & 7))) & 1;
}

inline void MarkFilled(StrokeCover& c, int32_t u, int32_t v) {
    uint64_t& word = c.blocks[int64_t{v >> 3} * c.blocksAcross + (u >> 3)];
    word |= uint64_t{1} << (((v & 7) << 3) | (u & 7));
    if (word != kFull) return;
    uint64_t& square = c.squares[int64_t{v >> 6} * c.squaresAcross + (u >> 6)];
    square |= uint64_t{1} << ((((v >> 3) & 7) << 3) | ((u >> 3) & 7));
    if (square != kFull) return;
    c.large[int64_t{v >> 9} * c.largeAcross + (u >> 9)] |= uint64_t{1} << ((((v >> 6) & 7) << 3) | ((u >> 6) & 7));
}

// The bits of the top left 4 x 4 quarter of a word of eight by eight
// children, and of its top left 2 x 2 children.
constexpr uint64_t kQuarter = 0x0F0F0F0Full;
constexpr uint64_t kPair = 0x0303ull;

// Whether the children around child (i, j) of a word, 0 <= i, j < 8, are all
// set: the 4 x 4 quarter (then 2) or the 2 x 2 group (then 1) holding it.
inline int32_t FullChildGroup(uint64_t word, int32_t i, int32_t j) {
    const uint64_t quarter = kQuarter << ((j & 4) * 8 + (i & 4));
    if ((word & quarter) == quarter) return 2;
    const uint64_t pair = kPair << ((j & 6) * 8 + (i & 6));
    return (word & pair) == pair ? 1 : 0;
}

// log2 of the side of the largest filled square around (u, v), or 0: the
// full squares of 512, 64 and 8, and the full quarters and 2 x 2 groups
// inside each, read from the bits of the square one level up.
inline int32_t FilledSquareShift(const StrokeCover& c, int32_t u, int32_t v) {
    const uint64_t large = c.large[int64_t{v >> 9} * c.largeAcross + (u >> 9)];
    if (large == kFull) return 9;
    if (const int32_t group = FullChildGroup(large, (u >> 6) & 7, (v >> 6) & 7); group != 0) return 6 + group;
    const uint64_t square = c.squares[int64_t{v >> 6} * c.squaresAcross + (u >> 6)];
    if (square == kFull) return 6;
    if (const int32_t group = FullChildGroup(square, (u >> 3) & 7, (v >> 3) & 7); group != 0) return 3 + group;
    const uint64_t block = c.blocks[int64_t{v >> 3} * c.blocksAcross + (u >> 3)];
    if (block == kFull) return 3;
    // Pixels two at a time cost more to leap than to walk.
    const uint64_t quarter = kQuarter << ((v & 4) * 8 + (u & 4));
    return (block & quarter) == quarter ? 2 : 0;
}

// floor(2^64 / d) + 1 for a divisor d of 2 or more (0 for 1): for
// 0 <= n < 2^40 and d < 2^24 the high half of n times it is n / d, since
// the error n x (reciprocal - 2^64 / d) / 2^64 stays below n / 2^64 < 1 / d.
inline uint64_t DivisionReciprocal(int64_t d) {
    return d >= 2 ? ~uint64_t{0} / static_cast<uint64_t>(d) + 1 : 0;
}

// n / d by the reciprocal where it is exact, else by division.
inline int64_t Divide(int64_t n, int64_t d, uint64_t reciprocal) {
    constexpr int64_t kExactNumerators = int64_t{1} << 40;
    constexpr int64_t kExactDivisors = int64_t{1} << 24;
    if (reciprocal != 0 && n >= 0 && n < kExactNumerators && d < kExactDivisors) {
        return static_cast<int64_t>((static_cast<unsigned __int128>(n) * reciprocal) >> 64);
    }
    return n / d;
}

// A line run as its point k sees it: the major axis moves one step per
// point, the minor axis floor(minorCount * k / majorCount) steps.
struct LineSteps {
    int64_t majorStart;
    int64_t minorStart;
    int32_t majorSign;
    int32_t minorSign;
    int64_t majorCount;
    int64_t minorCount;
    bool majorIsX;

    uint64_t majorReciprocal;  // DivisionReciprocal of the counts
    uint64_t minorReciprocal;

    int64_t MinorOffset(int64_t k) const { return Divide(minorCount * k, majorCount, majorReciprocal); }
    // The first point whose minor offset is at least t.
    int64_t FirstReaching(int64_t t) const {
        return t <= 0 ? 0 : Divide(t * majorCount + minorCount - 1, minorCount, minorReciprocal);
    }
};

inline LineSteps StepsOf(const RunShape& run) {
    LineSteps s{};
    const int32_t sx = run.x1 < run.x ? -1 : 1;
    const int32_t sy = run.y1 < run.y ? -1 : 1;
    s.majorIsX = !(run.nx < run.ny);
    s.majorStart = s.majorIsX ? run.x : run.y;
    s.minorStart = s.majorIsX ? run.y : run.x;
    s.majorSign = s.majorIsX ? sx : sy;
    s.minorSign = s.majorIsX ? sy : sx;
    s.majorCount = s.majorIsX ? run.nx : run.ny;
    s.minorCount = s.majorIsX ? run.ny : run.nx;
    s.majorReciprocal = DivisionReciprocal(s.majorCount);
    s.minorReciprocal = DivisionReciprocal(s.minorCount);
    return s;
}

// The points k (first..last, inclusive) whose position along an axis lies
// in lo..hi - 1, for a position start + sign * offset(k).
template <typename FirstWithOffset>
inline void ClipSteps(int64_t start, int32_t sign, int64_t lo, int64_t hi, FirstWithOffset firstWith,
                      int64_t* first, int64_t* last) {
    const int64_t low = sign > 0 ? lo - start : start - (hi - 1);
    const int64_t high = sign > 0 ? hi - 1 - start : start - lo;
    const int64_t a = firstWith(low);
    const int64_t b = firstWith(high + 1) - 1;
    if (a > *first) *first = a;
    if (b < *last) *last = b;
}

}  // namespace stroke_cover_detail

// Calls paint(px, py) for every point among the first count of the line run
// (as DibWritePixels walks it) that lies in the clip rectangle and that no
// stroke drawn into the map before has filled, and fills it.
template <typename Paint>
void CoverLine(StrokeCover& cover, const RunShape& run, int32_t count, Paint&& paint) {
    using namespace stroke_cover_detail;
    if (count <= 0) return;
    const LineSteps s = StepsOf(run);
    int64_t first = 0;
    int64_t last = count - 1;
    const int64_t majorLo = s.majorIsX ? cover.left : cover.top;
    const int64_t majorHi = s.majorIsX ? cover.right : cover.bottom;
    const int64_t minorLo = s.majorIsX ? cover.top : cover.left;
    const int64_t minorHi = s.majorIsX ? cover.bottom : cover.right;
    ClipSteps(s.majorStart, s.majorSign, majorLo, majorHi, [](int64_t t) { return t <= 0 ? 0 : t; }, &first, &last);
    ClipSteps(s.minorStart, s.minorSign, minorLo, minorHi, [&](int64_t t) { return s.FirstReaching(t); }, &first,
              &last);
    // Point k lies minor steps across, minorCount * k = minor * majorCount + rest.
    int64_t k = first;
    int64_t minor = s.MinorOffset(k);
    int64_t rest = s.minorCount * k - minor * s.majorCount;
    while (k <= last) {
        const int64_t majorAt = s.majorStart + s.majorSign * k;
        const int64_t minorAt = s.minorStart + s.minorSign * minor;
        const int32_t u = static_cast<int32_t>((s.majorIsX ? majorAt : minorAt) - cover.left);
        const int32_t v = static_cast<int32_t>((s.majorIsX ? minorAt : majorAt) - cover.top);
        const int32_t shift = FilledSquareShift(cover, u, v);
        if (shift == 0) {
            if (!Filled(cover, u, v)) {
                MarkFilled(cover, u, v);
                paint(u + cover.left, v + cover.top);
            }
            ++k;
            rest += s.minorCount;
            if (rest >= s.majorCount) {
                rest -= s.majorCount;
                ++minor;
            }
            continue;
        }
        // Leave the filled square: the next point past its edge on either axis.
        const int64_t side = int64_t{1} << shift;
        const int64_t majorHere = s.majorIsX ? u : v;
        const int64_t minorHere = s.majorIsX ? v : u;
        const int64_t majorEdge = s.majorSign > 0 ? ((majorHere >> shift) + 1) * side : (majorHere >> shift) * side - 1;
        const int64_t minorEdge = s.minorSign > 0 ? ((minorHere >> shift) + 1) * side : (minorHere >> shift) * side - 1;
        const int64_t byMajor = k + (majorEdge - majorHere) * s.majorSign;
        const int64_t minorWanted = minor + (minorEdge - minorHere) * s.minorSign;
        const int64_t minorByMajor = s.MinorOffset(byMajor);
        if (minorByMajor < minorWanted) {
            k = byMajor;
            minor = minorByMajor;
        } else {
            // The minor step to minorWanted is the first point at that offset.
            k = s.FirstReaching(minorWanted);
            minor = minorWanted;
        }
        rest = s.minorCount * k - minor * s.majorCount;
    }
}
