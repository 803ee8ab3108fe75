/*
 * Sizes and lays out a three-level cover map in one caller's block. The levels sit in order: 8 x 8
 * pixel words, then 64 x 64 words with a bit per block, then 512 x 512 words with a bit per
 * square. Children past the clip rectangle's edges are preset as filled, so an edge word becomes
 * full once its pixels inside the rectangle are filled.
 */
#include "stages/geometry/stroke_cover.h"

namespace {

// Ceiling of size / 2^shift, done in 64 bits so the addition cannot overflow; size 100, shift 3
// gives (100 + 7) >> 3 = 13.
int64_t CellsAcross(int32_t size, int32_t shift) { return (int64_t{size} + (int64_t{1} << shift) - 1) >> shift; }

// Sets, in every word of a grid of cells of eight by eight children, the
// bits of the children beyond childrenAcross x childrenDown in all.
void FillBeyondEdges(uint64_t* words, int64_t childrenAcross, int64_t childrenDown) {
    const int64_t wordsAcross = (childrenAcross + 7) >> 3;
    const int64_t wordsDown = (childrenDown + 7) >> 3;
    for (int64_t wy = 0; wy < wordsDown; ++wy) {
        for (int64_t wx = 0; wx < wordsAcross; ++wx) {
            // Only the last column and row of words reach past the edges.
            if (wx < wordsAcross - 1 && wy < wordsDown - 1) continue;
            uint64_t word = 0;
            for (int32_t bit = 0; bit < 64; ++bit) {
                const int64_t cx = wx * 8 + (bit & 7);
                const int64_t cy = wy * 8 + (bit >> 3);
                // With 13 children across, the last word column covers children 8..15, so the bits
                // for 13, 14 and 15 of each row are set.
                if (cx >= childrenAcross || cy >= childrenDown) word |= uint64_t{1} << bit;
            }
            words[wy * wordsAcross + wx] = word;
        }
    }
}

}  // namespace

int64_t StrokeCoverBytes(int32_t width, int32_t height) {
    // The three levels count 8-, 64- and 512-pixel cells. A 100 x 70 rectangle needs 13 x 9 + 2 x
    // 2 + 1 x 1 = 122 words, which is 976 bytes.
    const int64_t words = CellsAcross(width, 3) * CellsAcross(height, 3) + CellsAcross(width, 6) * CellsAcross(height, 6) +
                          CellsAcross(width, 9) * CellsAcross(height, 9);
    return words * static_cast<int64_t>(sizeof(uint64_t));
}

StrokeCover MakeStrokeCover(uint8_t* block, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const int32_t width = right - left;
    const int32_t height = bottom - top;
    StrokeCover c{};
    c.left = left;
    c.top = top;
    c.right = right;
    c.bottom = bottom;
    c.blocksAcross = static_cast<int32_t>(CellsAcross(width, 3));
    c.squaresAcross = static_cast<int32_t>(CellsAcross(width, 6));
    c.largeAcross = static_cast<int32_t>(CellsAcross(width, 9));
    c.blocks = reinterpret_cast<uint64_t*>(block);
    // Each level starts right after the previous level's words, in the same order StrokeCoverBytes
    // counts them.
    c.squares = c.blocks + int64_t{c.blocksAcross} * CellsAcross(height, 3);
    c.large = c.squares + int64_t{c.squaresAcross} * CellsAcross(height, 6);
    FillBeyondEdges(c.blocks, width, height);
    // A square word's children are blocks, so its edges are measured in blocks across and down,
    // not pixels.
    FillBeyondEdges(c.squares, CellsAcross(width, 3), CellsAcross(height, 3));
    FillBeyondEdges(c.large, CellsAcross(width, 6), CellsAcross(height, 6));
    return c;
}
