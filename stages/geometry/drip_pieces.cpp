/*
 * Builds the seven drip pieces for one half width. LayOutDripPieces carves one stage table into
 * per-piece offset, weight and shade arrays plus room for pixel records, and FillDripPieces then
 * fills every pixel of each piece. PiecePosition gives each piece its outline by mapping a pixel
 * to a half-width position u, where |u| of 1 or more lies outside the drop, and a vertical fade v.
 */
#include "stages/geometry/drip_pieces.h"

#include <cmath>
#include <cstdint>

#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

// Heights of the pieces in drip widths, by role.
constexpr int32_t kHeightInWidths[kDripPieceCount] = {1, 2, 2, 1, 2, 3, 4};
constexpr int32_t kTallestInWidths = 4;
constexpr int32_t kAllPiecesInWidthSquares = 15;  // the sum of the heights

// The normalised half-width position u and vertical factor v of a piece
// pixel at height fraction s and across position xn (-1..1).
void PiecePosition(int32_t role, double s, double xn, double* u, double* v) {
    *v = 1.0;
    switch (role) {
        case kDripCap: {
            // The cap narrows towards its bottom while fading in. At s = 0, u equals xn and v is
            // 0.1; at s = 1, u is 2 xn, so only the middle half is inside, and v is 1.
            const double l = 1.0 - s;
            *u = xn * 2.0 / (l * l + 1.0);
            *v = (1.0 - l * l * l) * 0.9 + 0.1;
            return;
        }
        case kDripSegmentA:
            *u = (2.0 - SmoothWave(s) / 4.0) * xn;
            return;
        case kDripSegmentB:
            *u = (2.0 - SmoothWave(s) * 0.2) * xn;
            return;
        default: {
            const double t = 2.0 * s;
            // Every teardrop role shares this outline, scaled by its height: q rises from 0.5 at
            // the top through 0.75 midway to 1 at the bottom, so the drop grows from half to full
            // width.
            const double q = t <= 1.0 ? t * t / 4.0 + 0.5 : (1.0 - (2.0 - t) * (2.0 - t)) / 4.0 + 0.75;
            *u = xn / q;
            return;
        }
    }
}

}  // namespace

bool LayOutDripPieces(CFilterEngine& engine, int32_t a, DripPieceSet* set) {
    const int64_t width = 2 * int64_t{a} + 1;
    const int64_t square = width * width;
    // Offsets (two words), weight and shade per pixel of every piece, and
    // the records of the tallest piece.
    const int64_t words = kAllPiecesInWidthSquares * square * 4;
    const int64_t recordWords = (kTallestInWidths * square * static_cast<int64_t>(sizeof(DibPixel)) + 3) / 4;
    // Four words per pixel over 15 width squares: a = 2 gives width 5 and 1500 words before the
    // records. Sizes are checked in 64 bits before anything is allocated.
    if (a < 1 || width > 0x7FFF || words + recordWords > INT32_MAX) return false;
    int32_t* block = StageTable<int32_t>(engine, static_cast<size_t>(words + recordWords));
    if (block == nullptr) return false;
    const int32_t wd = static_cast<int32_t>(width);
    int32_t* next = block;
    for (int32_t role = 0; role < kDripPieceCount; ++role) {
        DripPiece& piece = set->pieces[role];
        piece.width = wd;
        piece.height = kHeightInWidths[role] * wd;
        piece.count = piece.width * piece.height;
        piece.offsets = next;
        piece.weights = next + 2 * piece.count;
        piece.shades = next + 3 * piece.count;
        next += 4 * piece.count;
    }
    set->records = reinterpret_cast<DibPixel*>(next);
    return true;
}

void FillDripPieces(const DripPieceSet& set, int32_t a, double gloss, bool alongRows) {
    const double exponent = a * 0.5;
    for (int32_t role = 0; role < kDripPieceCount; ++role) {
        const DripPiece& piece = set.pieces[role];
        const int32_t wd = piece.width;
        int32_t k = 0;
        for (int32_t y = 0; y < piece.height; ++y) {
            // a is at least 1, so every piece is at least 3 pixels wide and tall, and neither
            // fraction divides by zero.
            const double s = static_cast<double>(y) / (piece.height - 1);
            for (int32_t x = 0; x < wd; ++x, ++k) {
                piece.offsets[2 * k] = alongRows ? x : y;
                piece.offsets[2 * k + 1] = alongRows ? y : x;
                const double xn = 2.0 * x / (wd - 1) - 1.0;
                double u = 0.0;
                double v = 1.0;
                PiecePosition(role, s, xn, &u, &v);
                const double au = std::fabs(u);
                if (au >= 1.0) {
                    piece.weights[k] = 0;
                    piece.shades[k] = 0;
                    continue;
                }
                // Shades rise towards a highlight right of centre and drop on the left: u = 0.5
                // gives 2 gloss and u = -0.5 gives -0.5 gloss. A larger a keeps the weight near
                // 256 further out: a = 2, |u| = 0.5, v = 1 gives 128.
                const double highlight = u <= 0.0 ? u : 4.0 * (u <= 0.5 ? u : 1.0 - u);
                piece.weights[k] = TruncToInt32((1.0 - std::pow(au, exponent)) * v * 256.0);
                piece.shades[k] = TruncToInt32((0.5 - au + highlight) * v * gloss);
            }
        }
    }
}
