/*
 * Keeps a selection as one coverage byte per pixel over a rectangle, where 255 is fully selected
 * and 0 is not. It rasterises rectangles, ellipses, rounded rectangles and polygons into that
 * coverage, combines masks, blurs them, turns them into alpha or blends images by them, and stores
 * them in files. Coverage blocks come from AllocCoverage and take effect only through
 * AttachCoverage, which also sets the rectangle. The outline is a separate list of boundary
 * pixels: BuildOutline recomputes it from coverage and DrawOutline paints it onto a 24-bit
 * bottom-up bitmap.
 */
#include "app/selection_mask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "codecs/safe_save.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/regular_file.h"

namespace {

// The number of radians in one degree.
constexpr double kDegree = 0.01745329251994;

bool RectFits(const ImageRect& rect) {
    // Widths are taken in 64 bits so that extreme edges such as left = INT32_MIN cannot overflow.
    // Empty and inverted rectangles fail the test.
    const int64_t width = static_cast<int64_t>(rect.right) - rect.left;
    const int64_t height = static_cast<int64_t>(rect.bottom) - rect.top;
    return width >= 1 && height >= 1 && width <= kMaskMaxSide && height <= kMaskMaxSide;
}

ImageRect Intersect(const ImageRect& a, const ImageRect& b) {
    // Disjoint rectangles give an inverted result, so callers check IsEmpty or rely on loops that
    // then run zero times.
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Columns first..last - 1 whose centres x + 0.5 lie in [from, to).
void CentreSpan(double from, double to, int32_t* first, int32_t* last) {
    *first = static_cast<int32_t>(std::ceil(from - 0.5));
    *last = static_cast<int32_t>(std::ceil(to - 0.5));
}

// Sets coverage row y of a mask over (0, 0, width, height) to 255 on the
// columns whose centres lie in [from, to).
void FillSpan(uint8_t* row, int32_t width, double from, double to) {
    int32_t first = 0, last = 0;
    // For from = 2.0 and to = 5.0: ceil(1.5) = 2 and ceil(4.5) = 5, which selects columns 2..4,
    // whose centres 2.5, 3.5 and 4.5 lie in [2, 5).
    CentreSpan(from, to, &first, &last);
    first = std::max(first, 0);
    last = std::min(last, width);
    if (last > first) std::memset(row + first, 255, static_cast<size_t>(last - first));
}

// Half the chord of the ellipse with semi-axes a, b at height dy from its
// centre; negative outside.
double HalfChord(double a, double b, double dy) {
    if (a <= 0 || b <= 0) return -1;
    // With a = 4, b = 2 and dy = 1: t = 0.75, so the half chord is 4 × 0.866, about 3.46.
    const double t = 1.0 - (dy * dy) / (b * b);
    if (t < 0) return -1;
    return a * std::sqrt(t);
}

// Fills box as an ellipse or a rounded rectangle, clipped to a mask over (0, 0, width, height).
// Corner sizes are capped at the box's size, and a and b are the semi-axes of the corner ellipse.
void RasterRoundRect(uint8_t* coverage, int32_t width, int32_t height, const SelectionRegion& region) {
    const ImageRect& box = region.box;
    const double a = std::min(region.cornerWidth, box.right - box.left) / 2.0;
    const double b = std::min(region.cornerHeight, box.bottom - box.top) / 2.0;
    // Rows are clipped to the mask, and each row is measured at its centre y + 0.5.
    for (int32_t y = std::max(box.top, 0); y < std::min(box.bottom, height); ++y) {
        const double cy = y + 0.5;
        double from = box.left, to = box.right;
        if (region.kind == RegionKind::kEllipse) {
            const double half = HalfChord((box.right - box.left) / 2.0, (box.bottom - box.top) / 2.0,
                                          cy - (box.top + box.bottom) / 2.0);
            if (half < 0) continue;
            const double centre = (box.left + box.right) / 2.0;
            from = centre - half;
            to = centre + half;
        } else if (region.kind == RegionKind::kRoundRect && a > 0 && b > 0) {
            double dy = 0;
            if (cy < box.top + b) dy = box.top + b - cy;
            if (cy > box.bottom - b) dy = cy - (box.bottom - b);
            if (dy > 0) {
                const double half = HalfChord(a, b, dy);
                if (half < 0) continue;
                from = box.left + a - half;
                to = box.right - a + half;
            }
        }
        uint8_t* row = coverage + static_cast<int64_t>(y) * width;
        // Curved shapes take the centres on their boundary too, which keeps
        // them symmetric about their centre.
        if (region.kind == RegionKind::kEllipse || region.kind == RegionKind::kRoundRect) {
            const int32_t first = std::max(static_cast<int32_t>(std::ceil(from - 0.5)), 0);
            // floor(to − 0.5) + 1 also takes a centre that lies exactly on to. The 0.68..9.32 span
            // gives first = 1 and last = 9, which fills columns 1..8.
            const int32_t last = std::min(static_cast<int32_t>(std::floor(to - 0.5)) + 1, width);
            if (last > first) std::memset(row + first, 255, static_cast<size_t>(last - first));
        } else {
            FillSpan(row, width, from, to);
        }
    }
}

struct Crossing {
    double x;
    int32_t direction;
};

// One non-horizontal polygon edge, stored with its upper y as top. direction is +1 when the
// outline runs downward and −1 when it runs upward.
struct Edge {
    int32_t top;     // first row whose centre the edge crosses from here on
    int32_t bottom;  // the lower end's y (exclusive for centres)
    const SelectionPoint* from;
    const SelectionPoint* to;
    int32_t direction;
};

// Non-zero winding over the rows, with an active edge list so that long
// outlines (a lasso has up to 262,144 points) cost their edges once each.
void RasterPolygon(uint8_t* coverage, int32_t width, int32_t height, const std::vector<SelectionPoint>& points) {
    const size_t n = points.size();
    // Fewer than two points enclose nothing. The last point joins the first through the
    // wrap-around below.
    if (n < 2) return;
    std::vector<Edge> edges;
    edges.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const SelectionPoint& p = points[i];
        const SelectionPoint& q = points[(i + 1) % n];
        // Horizontal edges cross no row centre, so they are dropped.
        if (p.y == q.y) continue;
        const bool down = p.y < q.y;
        edges.push_back({down ? p.y : q.y, down ? q.y : p.y, &p, &q, down ? 1 : -1});
    }
    // Sorting by top lets rows add edges in order through next, without searching.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    size_t next = 0;
    // Scanning starts at the first edge's top, clipped to row 0. Edges that begin above the mask
    // are all taken in on row 0 by the while below.
    const int32_t firstRow = edges.empty() ? 0 : std::max(edges.front().top, 0);
    for (int32_t y = firstRow; y < height; ++y) {
        const double cy = y + 0.5;
        // Edges whose span holds the row's centre: top <= cy < bottom.
        while (next < edges.size() && edges[next].top <= cy) active.push_back(&edges[next++]);
        // An edge that ends exactly at cy is dropped, so a vertex where one edge ends and the next
        // begins is counted once.
        std::erase_if(active, [cy](const Edge* e) { return cy >= e->bottom; });
        // Once every edge has been added and has ended, no later row can be covered.
        if (active.empty() && next == edges.size()) break;
        crossings.clear();
        for (const Edge* e : active) {
            const SelectionPoint& p = *e->from;
            const SelectionPoint& q = *e->to;
            // Linear interpolation in doubles. For p = (0, 0), q = (10, 10) and cy = 2.5 it gives
            // x = 2.5. The int32 differences are widened before they are subtracted.
            const double x = p.x + (cy - p.y) * (static_cast<double>(q.x) - p.x) / (static_cast<double>(q.y) - p.y);
            crossings.push_back({x, e->direction});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        uint8_t* row = coverage + static_cast<int64_t>(y) * width;
        int32_t winding = 0;
        for (size_t i = 0; i < crossings.size(); ++i) {
            winding += crossings[i].direction;
            // Non-zero winding: the gap after crossing i is filled whenever the running sum is not
            // 0. Crossings at 2 (+1) and 8 (−1) fill [2, 8), and parts of the outline that overlap
            // with winding 2 are filled too.
            if (winding != 0 && i + 1 < crossings.size()) FillSpan(row, width, crossings[i].x, crossings[i + 1].x);
        }
    }
}

// Keeps a table index within 0..255.
int32_t Clamp255(int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

}  // namespace

// The middles of the box's four sides. The right and bottom use right − 1 and bottom − 1 so the
// vertices sit on the box's last column and row. For box 0,0,10,10 the points are (5,0), (9,5),
// (5,9) and (0,5).
std::vector<SelectionPoint> DiamondPoints(const ImageRect& box) {
    const int32_t cx = (box.left + box.right) / 2;
    const int32_t cy = (box.top + box.bottom) / 2;
    return {{cx, box.top}, {box.right - 1, cy}, {cx, box.bottom - 1}, {box.left, cy}};
}

std::vector<SelectionPoint> StarPoints(const ImageRect& box) {
    // Vertex k goes to position 0, 2, 4, 1, 3, so the outline skips a point
    // each time and draws the star's five spikes.
    static constexpr int32_t kPosition[5] = {0, 2, 4, 1, 3};
    std::vector<SelectionPoint> points(5);
    for (int32_t k = 0; k < 5; ++k) {
        // Vertices lie 72° apart on the ellipse inscribed in box. k = 0 is the top middle, and
        // with y growing downward the angles go clockwise on screen.
        const double a = 72 * k * kDegree;
        const double x = box.left + (1 + std::sin(a)) * (box.right - box.left) / 2;
        const double y = box.top + (1 - std::cos(a)) * (box.bottom - box.top) / 2;
        // Both coordinates are truncated toward zero.
        points[static_cast<size_t>(kPosition[k])] = {TruncToInt32(x), TruncToInt32(y)};
    }
    return points;
}

void CSelectionMask::Clear() {
    coverage_.reset();
    outline_.clear();
    // shrink_to_fit gives back the outline's memory, which can be large after a lasso.
    outline_.shrink_to_fit();
    // A zero rectangle makes GetSize 0 and CoverageAt return nullptr.
    left = top = right = bottom = 0;
}

// x and y are image coordinates; the result is nullptr outside the mask's rectangle or when there
// is no coverage.
uint8_t* CSelectionMask::CoverageAt(int32_t x, int32_t y) {
    if (!coverage_ || x < left || x >= right || y < top || y >= bottom) return nullptr;
    return coverage_.get() + static_cast<int64_t>(y - top) * (right - left) + (x - left);
}

int64_t CSelectionMask::GetSize(int32_t* width, int32_t* height) const {
    const int32_t w = right - left;
    const int32_t h = bottom - top;
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    // The product is taken in 64 bits.
    return static_cast<int64_t>(w) * h;
}

uint8_t* CSelectionMask::AllocCoverage(const ImageRect& rect) {
    // The RectFits check means no block is asked for with a zero or over-large side.
    if (!RectFits(rect)) return nullptr;
    // An image block, so that a coverage that cannot be had counts as the
    // images' own want of memory does (DibAllocFailures).
    return DibAllocBlock(static_cast<size_t>(rect.Width()) * rect.Height(), true);
}

// On success the mask owns block and takes rect as its rectangle; the return is 1 then and 0
// otherwise. The outline is left as it was.
int32_t CSelectionMask::AttachCoverage(const ImageRect& rect, uint8_t* block) {
    if (block == nullptr || !RectFits(rect)) return 0;
    coverage_.reset(block);
    left = rect.left;
    top = rect.top;
    right = rect.right;
    bottom = rect.bottom;
    return 1;
}

// The new coverage holds whatever AllocCoverage gave back.
int32_t CSelectionMask::AllocFor(const ImageRect& rect) { return AttachCoverage(rect, AllocCoverage(rect)); }

int32_t CSelectionMask::CopyCoverage(const CSelectionMask& other) {
    // Copying from itself is refused with 0. Only the coverage and rectangle are copied, not the
    // outline.
    if (!other.HasCoverage() || &other == this) return 0;
    uint8_t* block = AllocCoverage(other.Rect());
    if (block == nullptr) return 0;
    std::memcpy(block, other.coverage_.get(), static_cast<size_t>(other.GetSize()));
    return AttachCoverage(other.Rect(), block);
}

int32_t CSelectionMask::CopyFrom(const CSelectionMask& other) {
    if (&other == this) return other.HasCoverage() ? 1 : 0;
    // The outline is copied only after the coverage has been copied, so a failed copy leaves this
    // mask whole.
    if (!CopyCoverage(other)) return 0;
    outline_ = other.outline_;
    return 1;
}

// Exchanges everything without allocating, so it cannot fail.
int32_t CSelectionMask::Swap(CSelectionMask& other) {
    std::swap(left, other.left);
    std::swap(top, other.top);
    std::swap(right, other.right);
    std::swap(bottom, other.bottom);
    coverage_.swap(other.coverage_);
    outline_.swap(other.outline_);
    return 1;
}

// The result covers the whole image at (0, 0, width, height), with region drawn clipped into it.
// The block is attached only when it is complete, so a failed allocation keeps the old mask. The
// outline is not rebuilt here.
int32_t CSelectionMask::FromRegion(const SelectionRegion& region, int32_t width, int32_t height) {
    const ImageRect bounds{0, 0, width, height};
    DibPtr block(AllocCoverage(bounds));
    if (!block) return 0;
    switch (region.kind) {
        case RegionKind::kRectangle: {
            const ImageRect r = Intersect(region.box, bounds);
            // When region.box lies off the image, r is inverted or empty, and the loop or its
            // width check writes nothing.
            for (int32_t y = r.top; y < r.bottom; ++y) {
                if (r.right > r.left) std::memset(block.get() + static_cast<int64_t>(y) * width + r.left, 255,
                                                  static_cast<size_t>(r.right - r.left));
            }
            break;
        }
        case RegionKind::kRoundRect:
        case RegionKind::kEllipse:
            RasterRoundRect(block.get(), width, height, region);
            break;
        case RegionKind::kPolygon:
            RasterPolygon(block.get(), width, height, region.points);
            break;
    }
    return AttachCoverage(bounds, block.release());
}

// Marks each covered pixel that has an uncovered left, right, upper or lower neighbour. The mask's
// outermost rows and columns are never tested, so a selection that reaches the mask's edge shows
// no line there. Points are stored in image coordinates, and the scan stops once
// kOutlinePointLimit points exist (returning 1).
int32_t CSelectionMask::BuildOutline() {
    outline_.clear();
    if (!coverage_) return 0;
    const int32_t width = right - left;
    const int32_t height = bottom - top;
    const uint8_t* c = coverage_.get();
    for (int32_t y = 1; y + 1 < height; ++y) {
        const uint8_t* row = c + static_cast<int64_t>(y) * width;
        for (int32_t x = 1; x + 1 < width; ++x) {
            if (row[x] == 0) continue;
            // row[x − width] and row[x + width] are the pixels above and below in the coverage.
            if (row[x - 1] != 0 && row[x + 1] != 0 && row[x - width] != 0 && row[x + width] != 0) continue;
            outline_.push_back({x + left, y + top});
            if (static_cast<int32_t>(outline_.size()) >= kOutlinePointLimit) return 1;
        }
    }
    return outline_.empty() ? 0 : 1;
}

// bits is a bottom-up 24-bit bitmap with width and height in pixels. The offsets shift image
// points into it, and points that fall outside are skipped.
int32_t CSelectionMask::DrawOutline(uint8_t* bits, int32_t width, int32_t height, int32_t style, int32_t offsetX,
                                    int32_t offsetY) const {
    if (outline_.empty() || bits == nullptr) return 0;
    // Each row is padded to a multiple of 4 bytes: width 5 gives 15 bytes, rounded up to 16.
    const int64_t stride = (static_cast<int64_t>(width) * 3 + 3) & ~3;
    for (const SelectionPoint& point : outline_) {
        const int32_t x = point.x + offsetX;
        const int32_t y = point.y + offsetY;
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        // y is flipped because the bitmap's first row in memory is its bottom row.
        uint8_t* p = bits + (height - 1 - y) * stride + static_cast<int64_t>(x) * 3;
        // Alternates every 2×2 pixels: (2, 0) gives 1 and (0, 0) gives 0.
        const int32_t checker = ((x / 2) ^ (y / 2)) & 1;
        switch (style) {
            // Style 0 inverts the pixel. Style 1 alternates blue and cyan (bytes are blue, green,
            // red), and any other style alternates black and white.
            case 0:
                p[0] = static_cast<uint8_t>(255 - p[0]);
                p[1] = static_cast<uint8_t>(255 - p[1]);
                p[2] = static_cast<uint8_t>(255 - p[2]);
                break;
            case 1:
                p[0] = 255;
                p[1] = checker != 0 ? 255 : 0;
                p[2] = 0;
                break;
            default: {
                const uint8_t v = checker != 0 ? 255 : 0;
                p[0] = p[1] = p[2] = v;
                break;
            }
        }
    }
    return 1;
}

// The union's rectangle spans both masks, and coverages combine as 255 − (255 − a)(255 − b)/255,
// so 128 with 128 gives 255 − 16129/255 = 192. Self-union or an empty other returns 0; an empty
// this takes a copy of other's coverage. The outline is not rebuilt.
int32_t CSelectionMask::Union(const CSelectionMask& other) {
    if (&other == this || !other.HasCoverage()) return 0;
    if (!HasCoverage()) return CopyCoverage(other);
    const ImageRect u{std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                      std::max(bottom, other.bottom)};
    DibPtr block(AllocCoverage(u));
    if (!block) return 0;
    const int32_t width = u.Width();
    // This mask first, then other. Each folds its coverage into the block at its own offset.
    for (const CSelectionMask* mask : {static_cast<const CSelectionMask*>(this), &other}) {
        const int32_t w = mask->right - mask->left;
        for (int32_t y = mask->top; y < mask->bottom; ++y) {
            const uint8_t* from = mask->coverage_.get() + static_cast<int64_t>(y - mask->top) * w;
            uint8_t* to = block.get() + static_cast<int64_t>(y - u.top) * width + (mask->left - u.left);
            for (int32_t x = 0; x < w; ++x) to[x] = static_cast<uint8_t>(255 - ((255 - to[x]) * (255 - from[x])) / 255);
        }
    }
    return AttachCoverage(u, block.release());
}

// Works in place on the overlap only, and keeps this mask's rectangle. Each byte becomes a(255 −
// b)/255, so 255 minus 128 gives 127. Disjoint masks return 0.
int32_t CSelectionMask::Subtract(const CSelectionMask& other) {
    if (&other == this || !HasCoverage() || !other.HasCoverage()) return 0;
    const ImageRect r = Intersect(Rect(), other.Rect());
    if (r.IsEmpty()) return 0;
    const int32_t w = right - left;
    const int32_t ow = other.right - other.left;
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint8_t* to = coverage_.get() + static_cast<int64_t>(y - top) * w + (r.left - left);
        const uint8_t* from = other.coverage_.get() + static_cast<int64_t>(y - other.top) * ow + (r.left - other.left);
        for (int32_t x = 0; x < r.Width(); ++x) to[x] = static_cast<uint8_t>(((255 - from[x]) * to[x]) / 255);
    }
    return 1;
}

int32_t CSelectionMask::Invert() {
    if (!HasCoverage()) return 0;
    uint8_t* c = coverage_.get();
    const int64_t size = GetSize();
    // Only the mask's rectangle is inverted; the outline is not rebuilt.
    for (int64_t i = 0; i < size; ++i) c[i] = static_cast<uint8_t>(255 - c[i]);
    return 1;
}

namespace {

// Weighted sums of the tent r + 1 - |k| over a line of n values. The tent is
// two boxes of r + 1 samples in a row, so two prefix sums give every sum in
// constant time. Samples beyond the line are absent (value 0); the same
// sums over ones give the weights actually used. prefix and boxes hold
// n + r + 2 values.
void TentSums(const int32_t* line, int32_t n, int32_t r, int32_t* prefix, int32_t* boxes, int32_t* out) {
    // Example: n = 3, r = 1, line {a, b, c}. The results are out[0] = 2a + b, out[1] = a + 2b + c
    // and out[2] = b + 2c, and the same sums over ones give the weights 3, 4, 3.
    prefix[0] = 0;
    for (int32_t j = 0; j < n; ++j) prefix[j + 1] = prefix[j] + line[j];
    // boxes[k + 1] = sum of the boxes starting at s = k - r for s up to k - r:
    // the box at s sums line[s .. s + r].
    boxes[0] = 0;
    // k runs over every start from −r to n − 1, so boxes fills n + r + 1 entries.
    for (int32_t k = 0; k < n + r; ++k) {
        const int32_t s = k - r;
        const int32_t from = std::clamp(s, 0, n);
        const int32_t to = std::clamp(s + r + 1, 0, n);
        boxes[k + 1] = boxes[k] + prefix[to] - prefix[from];
    }
    // Starts i - r .. i are box indices i .. i + r.
    for (int32_t i = 0; i < n; ++i) out[i] = boxes[i + r + 1] - boxes[i];
}

// A tent sum divided by its weight, given as its inverse, truncated. Sums
// stay below 2^24 and weights at most 256², so a quotient that is not whole
// lies at least 1 / weight from the next integer, far beyond the rounding
// of one multiplication; the added half keeps whole quotients whole.
inline int32_t TentMean(int32_t sum, double inverseWeight) { return TruncToInt32((sum + 0.5) * inverseWeight); }

}  // namespace

// Blurs the coverage with a separable tent of the given radius, first over rows and then over
// columns, and maps the result through mode's table. Mode 1 thresholds at 128; mode 2 keeps
// anything the blur touched, so the selection grows by radius; mode 3 keeps only fully covered
// values, so it shrinks; any other mode leaves the plain blur. A radius outside 1..255 or a mask
// with no coverage returns 0 unchanged. The outline is not rebuilt.
int32_t CSelectionMask::Morph(int32_t radius, int32_t mode) {
    if (!HasCoverage() || radius < 1 || radius > 255) return 0;
    int32_t map[256];
    for (int32_t v = 0; v < 256; ++v) {
        switch (mode) {
            // The table is applied only after the column pass, so it acts once on the full
            // two-dimensional blur.
            case 1: map[v] = v >= 128 ? 255 : 0; break;
            case 2: map[v] = v >= 1 ? 255 : 0; break;
            case 3: map[v] = v == 255 ? 255 : 0; break;
            default: map[v] = v; break;
        }
    }
    const int32_t width = right - left;
    const int32_t height = bottom - top;
    const size_t w = static_cast<size_t>(width);
    const int32_t ringRows = radius + 1;
    // Every buffer of both passes, in one image block had before any row
    // changes: a block that cannot be had leaves the mask as it was and is
    // counted as the images' want of memory is (DibAllocFailures).
    const size_t scratch = static_cast<size_t>(std::max(width, height)) + radius + 2;
    // Six int32 scratch arrays: line, prefix, box, sums, ones and weights. Then r + 1 ring rows
    // plus the current and total rows.
    const size_t counts = 6 * scratch + (static_cast<size_t>(ringRows) + 2) * w;
    const DibPtr buffers(DibAllocBlock(scratch * sizeof(double) + counts * sizeof(int32_t), true));
    if (!buffers) return 0;
    double* const inverse = reinterpret_cast<double*>(buffers.get());
    int32_t* const line = reinterpret_cast<int32_t*>(inverse + scratch);
    int32_t* const prefix = line + scratch;
    int32_t* const box = prefix + scratch;
    int32_t* const sums = box + scratch;
    int32_t* const ones = sums + scratch;
    int32_t* const weights = ones + scratch;
    int32_t* const ring = weights + scratch;
    int32_t* const current = ring + static_cast<size_t>(ringRows) * w;
    int32_t* const total = current + w;
    // Weights come from summing ones, so at the borders the mean divides by the samples that
    // exist: with radius 1, x = 0 weighs 3, not 4.
    std::fill(ones, ones + scratch, 1);
    auto inverseWeights = [&](int32_t n) {
        TentSums(ones, n, radius, prefix, box, weights);
        for (int32_t i = 0; i < n; ++i) inverse[i] = 1.0 / weights[i];
    };
    uint8_t* c = coverage_.get();
    // Rows.
    inverseWeights(width);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = c + static_cast<int64_t>(y) * width;
        for (int32_t x = 0; x < width; ++x) line[x] = row[x];
        TentSums(line, width, radius, prefix, box, sums);
        // The row pass stores truncated means back in place. These are the input to the column
        // pass.
        for (int32_t x = 0; x < width; ++x) row[x] = static_cast<uint8_t>(TentMean(sums[x], inverse[x]));
    }
    // Columns, through the mode's table, a whole row at a time: box(s) sums
    // rows s .. s + r of each column (those that exist), and row y's sum is
    // box(y - r) + .. + box(y). The last r + 1 boxes stay in a ring.
    inverseWeights(height);
    // Maps any s, including negative ones, to a slot. With ringRows = 2, s = −1 gives ((−1 % 2) +
    // 2) % 2 = 1.
    auto slot = [&](int32_t s) { return ring + static_cast<size_t>(((s % ringRows) + ringRows) % ringRows) * w; };
    auto rowOf = [&](int32_t y) { return c + static_cast<int64_t>(y) * width; };
    // box(-r) holds row 0 alone; then each box reaches one row further.
    for (size_t x = 0; x < w; ++x) current[x] = rowOf(0)[x];
    std::copy(current, current + w, slot(-radius));
    std::copy(current, current + w, total);
    // Builds box(−r + 1) .. box(0). total ends as row 0's column sum.
    for (int32_t s = -radius + 1; s <= 0; ++s) {
        if (s + radius < height) {
            const uint8_t* add = rowOf(s + radius);
            for (size_t x = 0; x < w; ++x) current[x] += add[x];
        }
        std::copy(current, current + w, slot(s));
        for (size_t x = 0; x < w; ++x) total[x] += current[x];
    }
    for (int32_t y = 0; y < height; ++y) {
        // box(y + 1) needs row y as it was, so it comes before row y is written.
        uint8_t* row = rowOf(y);
        const uint8_t* add = y + radius + 1 < height ? rowOf(y + radius + 1) : nullptr;
        // At this point current is box(y). Taking away row y and adding row y + r + 1 gives box(y
        // + 1), and rows past the end add 0.
        for (size_t x = 0; x < w; ++x) current[x] += (add != nullptr ? add[x] : 0) - row[x];
        const double inv = inverse[y];
        // A mean cannot pass 255 for the mode table, and Clamp255 keeps the index in range
        // regardless.
        for (size_t x = 0; x < w; ++x) row[x] = static_cast<uint8_t>(map[Clamp255(TentMean(total[x], inv))]);
        // Row y + 1's sum: the new box in, box(y - r) out; they share a slot.
        int32_t* oldest = slot(y - radius);
        for (size_t x = 0; x < w; ++x) {
            // slot(y − r) equals slot(y + 1), so the box leaving the sum is overwritten by the one
            // entering it.
            total[x] += current[x] - oldest[x];
            oldest[x] = current[x];
        }
    }
    return 1;
}

namespace {

// Reads and writes whole rows of pixel records.
void ReadRow(const DibInfo& info, int32_t x, int32_t y, int32_t count, DibPixel* row) {
    DibReadPixels(&info, x, y, DibRunWord(count, 1), kRunRect, row);
}
void WriteRow(const DibInfo& info, int32_t x, int32_t y, int32_t count, const DibPixel* row) {
    DibWritePixels(&info, x, y, DibRunWord(count, 1), kRunRect, row);
}

}  // namespace

// Mode 0 makes a new zeroed 32-bit image and, where the mask overlaps, copies the source's pixels
// with the coverage as their alpha. Mode 1 duplicates the image to 32 bits and unions its alpha
// with the coverage; any other mode subtracts the coverage from the alpha. The caller owns the
// result, which can be nullptr.
PackedDib* CSelectionMask::ToAlpha(PackedDib* image, int32_t mode) const {
    DibInfo source{};
    if (!HasCoverage() || DibGetInfo(image, &source) == 0) return nullptr;
    DibPtr result(mode == 0 ? DibCreate(source.width, source.height, 32, kDibCreateFillZero)
                            : DibDuplicate(image, kDibDupTo32));
    DibInfo target{};
    // An image whose info cannot be read is handed back unchanged.
    if (!result || DibGetInfo(result.get(), &target) == 0) return result.release();
    // Only where the image and the mask overlap; a mask made for another
    // image leaves the rest alone.
    const ImageRect r = Intersect(Rect(), {0, 0, source.width, source.height});
    if (r.IsEmpty()) return result.release();
    const int32_t w = right - left;
    std::vector<DibPixel> row(static_cast<size_t>(r.Width()));
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const uint8_t* c = coverage_.get() + static_cast<int64_t>(y - top) * w + (r.left - left);
        // Mode 0 reads colours from the source, since the new image is still all zero.
        ReadRow(mode == 0 ? source : target, r.left, y, r.Width(), row.data());
        for (int32_t x = 0; x < r.Width(); ++x) {
            DibPixel& p = row[static_cast<size_t>(x)];
            switch (mode) {
                case 0: p.alpha = c[x]; break;
                // Coverage 128 over alpha 128 gives 255 − 127 × 127/255 = 192.
                case 1: p.alpha = static_cast<uint8_t>(255 - ((255 - c[x]) * (255 - p.alpha)) / 255); break;
                default: p.alpha = static_cast<uint8_t>(((255 - c[x]) * p.alpha) / 255); break;
            }
        }
        WriteRow(target, r.left, y, r.Width(), row.data());
    }
    return result.release();
}

// Writes into resultImage a mix of the two images by coverage. Coverage 0 takes sourceImage's
// pixel, 255 keeps resultImage's pixel, and values between interpolate. Pixels outside the mask,
// and rows outside it, are copied from the source. Only the common size of the two images is
// touched.
int32_t CSelectionMask::BlendByCoverage(PackedDib* sourceImage, PackedDib* resultImage) const {
    DibInfo source{}, result{};
    if (!HasCoverage() || DibGetInfo(sourceImage, &source) == 0 || DibGetInfo(resultImage, &result) == 0) return 0;
    const int32_t width = std::min(source.width, result.width);
    const int32_t height = std::min(source.height, result.height);
    const ImageRect r = Intersect(Rect(), {0, 0, width, height});
    const int32_t w = right - left;
    // Images below 16 bits are not mixed: coverage below 128 takes the source pixel, and higher
    // coverage keeps the result's own.
    const bool mix = result.bitCount >= 16;
    std::vector<DibPixel> from(static_cast<size_t>(width)), to(static_cast<size_t>(width));
    for (int32_t y = 0; y < height; ++y) {
        ReadRow(source, 0, y, width, from.data());
        if (y < r.top || y >= r.bottom || r.IsEmpty()) {
            WriteRow(result, 0, y, width, from.data());
            continue;
        }
        ReadRow(result, 0, y, width, to.data());
        // The base is shifted by −left so that c[x] is indexed by image column. It is read only
        // for x inside r.
        const uint8_t* c = coverage_.get() + static_cast<int64_t>(y - top) * w - left;
        for (int32_t x = 0; x < width; ++x) {
            DibPixel& o = to[static_cast<size_t>(x)];
            const DibPixel& s = from[static_cast<size_t>(x)];
            if (x < r.left || x >= r.right) {
                o = s;
                continue;
            }
            const int32_t k = c[x];
            if (mix) {
                // With k = 64, a source channel of 200 and a result of 100: (200 × 191 + 100 ×
                // 64)/255 = 44600/255, which truncates to 174.
                o.blue = static_cast<uint8_t>((s.blue * (255 - k) + o.blue * k) / 255);
                o.green = static_cast<uint8_t>((s.green * (255 - k) + o.green * k) / 255);
                o.red = static_cast<uint8_t>((s.red * (255 - k) + o.red * k) / 255);
                o.alpha = static_cast<uint8_t>((s.alpha * (255 - k) + o.alpha * k) / 255);
            } else if (k < 128) {
                o = s;
            }
        }
        WriteRow(result, 0, y, width, to.data());
    }
    return 1;
}

namespace {

// The header is left, top, right, bottom and the byte count, as five little-endian int32 values.
// The coverage bytes follow it.
constexpr int32_t kMaskFileHead = 20;

// The bytes are written by shifting, so the file's order does not depend on the host's.
void PutLe32(uint8_t* p, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
}

int32_t GetLe32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

struct MaskFileBody {
    const CSelectionMask* mask;
};

// The callback SafeSaveFile runs with the open file. context carries the mask, and it returns true
// only when both writes are complete.
bool WriteMaskBody(std::FILE* file, void* context) {
    const CSelectionMask& mask = *static_cast<MaskFileBody*>(context)->mask;
    uint8_t head[kMaskFileHead];
    PutLe32(head, mask.left);
    PutLe32(head + 4, mask.top);
    PutLe32(head + 8, mask.right);
    PutLe32(head + 12, mask.bottom);
    PutLe32(head + 16, static_cast<int32_t>(mask.GetSize()));
    const size_t count = static_cast<size_t>(mask.GetSize());
    return std::fwrite(head, 1, sizeof head, file) == sizeof head &&
           std::fwrite(mask.Coverage(), 1, count, file) == count;
}

}  // namespace

// Returns 1 when SafeSaveFile reports success, and 0 when there is no coverage, no path, or the
// save fails.
int32_t CSelectionMask::WriteMaskFile(const char* path) const {
    if (!HasCoverage() || path == nullptr) return 0;
    MaskFileBody body{this};
    return SafeSaveFile(path, WriteMaskBody, &body) ? 1 : 0;
}

// Replaces the mask with one read from path. On any failure the old mask stays and 0 is returned;
// on success the outline is rebuilt. Bytes after count are ignored.
int32_t CSelectionMask::ReadMaskFile(const char* path) {
    if (path == nullptr) return 0;
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) return 0;
    uint8_t head[kMaskFileHead];
    int32_t ok = 0;
    if (std::fread(head, 1, sizeof head, file) == sizeof head) {
        const ImageRect rect{GetLe32(head), GetLe32(head + 4), GetLe32(head + 8), GetLe32(head + 12)};
        const int64_t count = GetLe32(head + 16);
        const int64_t width = static_cast<int64_t>(rect.right) - rect.left;
        const int64_t height = static_cast<int64_t>(rect.bottom) - rect.top;
        // Each side must be 1..kMaskMaxSide, and count must equal width × height, so the file's
        // own rectangle bounds the allocation.
        if (width >= 1 && width <= kMaskMaxSide && height >= 1 && height <= kMaskMaxSide && count == width * height) {
            DibPtr block(AllocCoverage(rect));
            // A body shorter than its count is no mask.
            if (block && std::fread(block.get(), 1, static_cast<size_t>(count), file) == static_cast<size_t>(count)) {
                ok = AttachCoverage(rect, block.release());
            }
        }
    }
    std::fclose(file);
    // Called after fclose so that the file is closed on every path.
    if (ok) BuildOutline();
    return ok;
}

// Replaces the mask with one over the whole image that selects non-transparent pixels whose
// channels each lie within tolerance of the seed at (x, y). With wholeImage every such pixel is
// selected; otherwise only those joined to the seed through left, right, up and down steps. A seed
// that is transparent or outside the image returns 0.
int32_t SelectSimilarColour(CSelectionMask& mask, PackedDib* image, int32_t x, int32_t y, int32_t tolerance,
                            bool wholeImage) {
    DibInfo info{};
    if (DibGetInfo(image, &info) == 0) return 0;
    if (x < 0 || y < 0 || x >= info.width || y >= info.height) return 0;
    DibPixel seed{};
    ReadRow(info, x, y, 1, &seed);
    if (seed.alpha == 0) return 0;
    const ImageRect bounds{0, 0, info.width, info.height};
    DibPtr block(CSelectionMask::AllocCoverage(bounds));
    if (!block) return 0;
    const int32_t limit = tolerance * tolerance;
    const int32_t width = info.width;
    const int32_t height = info.height;
    // First every pixel's match: 255 for the whole image, else a mark of 1
    // that the flood turns into 255 where it reaches.
    const uint8_t matchMark = wholeImage ? 255 : 1;
    std::vector<DibPixel> row(static_cast<size_t>(width));
    for (int32_t row_y = 0; row_y < height; ++row_y) {
        ReadRow(info, 0, row_y, width, row.data());
        uint8_t* c = block.get() + static_cast<int64_t>(row_y) * width;
        for (int32_t col = 0; col < width; ++col) {
            const DibPixel& p = row[static_cast<size_t>(col)];
            const int32_t db = p.blue - seed.blue, dg = p.green - seed.green, dr = p.red - seed.red;
            // The largest channel difference is what counts. With tolerance 10, a red of 108
            // against 100 gives 64 ≤ 100, which matches.
            const int32_t d = std::max({db * db, dg * dg, dr * dr});
            c[col] = (p.alpha != 0 && d <= limit) ? matchMark : 0;
        }
    }
    if (!wholeImage) {
        uint8_t* c = block.get();
        // A ring of kOutlinePointLimit (x, y) pairs. head is where points are taken, tail is where
        // they are added.
        std::vector<uint32_t> queue(static_cast<size_t>(kOutlinePointLimit) * 2);
        size_t head = 0, tail = 0, pending = 0;
        auto push = [&](int32_t px, int32_t py) {
            queue[tail * 2] = static_cast<uint32_t>(px);
            queue[tail * 2 + 1] = static_cast<uint32_t>(py);
            tail = (tail + 1) % kOutlinePointLimit;
            ++pending;
        };
        // The seed is marked 255 before it is queued. Every pixel is marked as it is pushed, so
        // none enters the queue twice.
        c[static_cast<int64_t>(y) * width + x] = 255;
        push(x, y);
        static constexpr int32_t kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        // The flood ends when the queue empties, or as soon as pending reaches kOutlinePointLimit.
        // Matching pixels not yet reached by then are cleared below.
        while (pending > 0 && pending < static_cast<size_t>(kOutlinePointLimit)) {
            const int32_t px = static_cast<int32_t>(queue[head * 2]);
            const int32_t py = static_cast<int32_t>(queue[head * 2 + 1]);
            head = (head + 1) % kOutlinePointLimit;
            --pending;
            for (const auto& step : kSteps) {
                const int32_t nx = px + step[0], ny = py + step[1];
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                uint8_t& v = c[static_cast<int64_t>(ny) * width + nx];
                if (v != 1) continue;
                v = 255;
                push(nx, ny);
                if (pending >= static_cast<size_t>(kOutlinePointLimit)) break;
            }
        }
        // Matching pixels the flood did not reach stay unselected.
        const int64_t size = static_cast<int64_t>(width) * height;
        for (int64_t i = 0; i < size; ++i) {
            // A 1 that the flood never turned into 255 becomes 0.
            if (c[i] == 1) c[i] = 0;
        }
    }
    // The old outline is kept as it was.
    return mask.AttachCoverage(bounds, block.release());
}
