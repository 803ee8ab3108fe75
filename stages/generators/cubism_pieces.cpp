/*
 * Turns a four-cornered mosaic piece into row spans clipped to a limit rectangle, and draws dark
 * anti-aliased lines along piece edges. RasteriseQuad builds a left and a right chain of corners,
 * both starting at the topmost corner, and a Boundary walks each chain down one row at a time to
 * give that row's end. DrawPieceEdge darkens a five-pixel run across the line at each step.
 */
#include "stages/generators/cubism_pieces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"

namespace {

constexpr int32_t kBoundaryPoints = 5;
constexpr int32_t kEdgeRun = 5;
constexpr int32_t kEdgeHalfRun = 2;

// A boundary walked down the piece: a list of corners and the edge it is on.
class Boundary {
public:
    Boundary(const QuadCorner* points, int32_t count) : points_(points), count_(count) {}

    // The boundary's x at row y; rows only ever increase. The boundary moves
    // to its next edge once the row reaches the current edge's end.
    int64_t XAt(int32_t y) {
        while (edge_ + 2 < count_ && y >= points_[edge_ + 1].y) ++edge_;
        if (count_ < 2) return points_[0].x;
        const QuadCorner& a = points_[edge_];
        const QuadCorner& b = points_[edge_ + 1];
        // Interpolates along the current edge, truncating toward zero: from (0, 0) to (10, 20),
        // row 5 gives 50 / 20 = 2. Rows past the chain's last corner extrapolate its last edge.
        const int64_t span = int64_t{b.y} - a.y;
        if (span == 0) return b.x;
        const int64_t m = int64_t{y} - a.y;
        return ((span - m) * a.x + m * b.x) / span;
    }

private:
    const QuadCorner* points_;
    int32_t count_;
    int32_t edge_ = 0;
};

}  // namespace

int32_t RasteriseQuad(QuadCorner topLeft, QuadCorner topRight, QuadCorner bottomLeft, QuadCorner bottomRight,
                      const int32_t* limit, PieceSpan* spans, int32_t capacity) {
    QuadCorner left[kBoundaryPoints];
    int32_t leftCount = 0;
    // When topRight is higher, the left chain starts there and takes the top edge down to topLeft;
    // with equal heights the right chain skips the flat top edge on the first row.
    if (topRight.y < topLeft.y) left[leftCount++] = topRight;
    left[leftCount++] = topLeft;
    left[leftCount++] = bottomLeft;
    left[leftCount++] = bottomRight;
    QuadCorner right[kBoundaryPoints];
    int32_t rightCount = 0;
    if (topLeft.y <= topRight.y) right[rightCount++] = topLeft;
    right[rightCount++] = topRight;
    right[rightCount++] = bottomRight;
    right[rightCount++] = bottomLeft;

    Boundary leftEdge(left, leftCount);
    Boundary rightEdge(right, rightCount);
    const int32_t first = std::min(topLeft.y, topRight.y);
    const int32_t last = std::max(bottomLeft.y, bottomRight.y);
    const int32_t lowX = std::min({topLeft.x, topRight.x, bottomLeft.x, bottomRight.x});
    const int32_t highX = std::max({topLeft.x, topRight.x, bottomLeft.x, bottomRight.x});
    int32_t count = 0;
    for (int32_t y = first; y <= last && count < capacity; ++y) {
        // Both boundaries are walked on every row, inside the limit or not.
        const int64_t x0 = std::max<int64_t>({leftEdge.XAt(y), lowX, limit[0]});
        const int64_t x1 = std::min<int64_t>({rightEdge.XAt(y), highX, limit[2]});
        // Rows outside the limit and rows where the ends cross give no span; only written spans
        // count toward the capacity.
        if (y < limit[1] || y > limit[3] || x0 > x1) continue;
        spans[count++] = PieceSpan{y, static_cast<int32_t>(x0), static_cast<int32_t>(x1)};
    }
    return count;
}

void DrawPieceEdge(const DibInfo* image, QuadCorner from, QuadCorner to) {
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = int64_t{to.y} - from.y;
    // The longer axis is stepped one pixel at a time; equal lengths step along x.
    const bool alongX = dx * dx >= dy * dy;
    if ((alongX ? dx : dy) < 0) std::swap(from, to);
    const int32_t major0 = alongX ? from.x : from.y;
    const int32_t n = static_cast<int32_t>(alongX ? std::llabs(dx) : std::llabs(dy));
    const double minor0 = alongX ? from.y : from.x;
    const double minor1 = alongX ? to.y : to.x;
    DibPixel run[kEdgeRun];
    for (int32_t i = 0; i <= n; ++i) {
        const double t = n > 0 ? static_cast<double>(i) / n : 0.0;
        const double minor = minor0 * (1.0 - t) + minor1 * t;
        const double whole = std::floor(minor);
        const int32_t p = TruncToInt32(whole);
        // The run spans p - 2 to p + 2 across the line; its three middle pixels turn black and the
        // outer two darken by the fraction: minor 10.25 gives p = 10 and f = 64, so pixel 8 keeps
        // 64 / 256 of its value and pixel 12 keeps 192 / 256.
        const int32_t f = TruncToInt32((minor - whole) * 256.0);
        const int32_t x = alongX ? major0 + i : p - kEdgeHalfRun;
        const int32_t y = alongX ? p - kEdgeHalfRun : major0 + i;
        const int32_t word = alongX ? DibRunWord(1, kEdgeRun) : DibRunWord(kEdgeRun, 1);
        DibReadPixels(image, x, y, word, kRunRect, run);
        for (DibPixel* q : {&run[0], &run[kEdgeRun - 1]}) {
            const int32_t scale = q == &run[0] ? f : 256 - f;
            q->blue = static_cast<uint8_t>(q->blue * scale >> 8);
            q->green = static_cast<uint8_t>(q->green * scale >> 8);
            q->red = static_cast<uint8_t>(q->red * scale >> 8);
        }
        for (int32_t k = 1; k < kEdgeRun - 1; ++k) run[k].blue = run[k].green = run[k].red = 0;
        DibWritePixels(image, x, y, word, kRunRect, run);
    }
}
