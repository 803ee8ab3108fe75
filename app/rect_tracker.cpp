/*
 * Hit-tests and drags the selection rectangle, always working on a normalised copy.
 * TrackerHandleRect and TrackerHitTest derive the handle squares from the rectangle's corners and
 * edge middles, with handles tested before the inside. A TrackerDrag records the starting
 * rectangle and pointer in Begin. Move rebuilds the rectangle from that start plus the pointer's
 * offset, shifting only the edges the hit code names. End returns the normalised result only when
 * it differs from the start and is not empty.
 */
#include "app/rect_tracker.h"

namespace {

// Which edges a handle moves: left, top, right, bottom.
struct EdgeMask {
    bool left, top, right, bottom;
};
// Indexed by hit code. Corners 0..3 move two edges, edges 4..7 move one, and 8 (inside) moves all
// four, which shifts the whole rectangle.
constexpr EdgeMask kHandleEdges[9] = {
    {true, true, false, false},  {false, true, true, false}, {false, false, true, true},
    {true, false, false, true},  {false, true, false, false}, {false, false, true, false},
    {false, false, false, true}, {true, false, false, false}, {true, true, true, true},
};

bool Contains(const ImageRect& r, ViewPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

ImageRect TrackerHandleRect(const ImageRect& rect, int32_t handle) {
    const ImageRect r = NormalizeRect(rect);
    const int32_t midX = (r.left + r.right) / 2;
    const int32_t midY = (r.top + r.bottom) / 2;
    ViewPoint centre{};
    switch (handle) {
        case 0: centre = {r.left, r.top}; break;
        case 1: centre = {r.right, r.top}; break;
        case 2: centre = {r.right, r.bottom}; break;
        case 3: centre = {r.left, r.bottom}; break;
        case 4: centre = {midX, r.top}; break;
        case 5: centre = {r.right, midY}; break;
        case 6: centre = {midX, r.bottom}; break;
        // Handle 7 and any value outside 0..6 both land here, at the left edge's middle.
        default: centre = {r.left, midY}; break;
    }
    const int32_t half = kTrackerHandleSize / 2;
    // Half of 7 is 3, so a centre at x = 10 gives a square from 7 to 14 (exclusive), which covers
    // columns 7..13.
    return {centre.x - half, centre.y - half, centre.x - half + kTrackerHandleSize,
            centre.y - half + kTrackerHandleSize};
}

int32_t TrackerHitTest(const ImageRect& rect, ViewPoint point) {
    const ImageRect r = NormalizeRect(rect);
    if (r.IsEmpty()) return kTrackerOutside;
    // Handles are tested before the inside, so a point inside the rectangle but on a handle square
    // reports that handle.
    for (int32_t handle = 0; handle < 8; ++handle) {
        if (Contains(TrackerHandleRect(r, handle), point)) return handle;
    }
    return Contains(r, point) ? kTrackerInside : kTrackerOutside;
}

void TrackerDrag::BeginRubberBand(ViewPoint point) {
    // A rubber band is a zero-size rectangle sized by handle 2. The pointer drags its bottom-right
    // corner, and normalising lets it cross to any side of the start.
    Begin({point.x, point.y, point.x, point.y}, 2, point);
}

void TrackerDrag::Begin(const ImageRect& rect, int32_t hit, ViewPoint point) {
    active_ = true;
    hit_ = hit;
    start_ = point;
    original_ = NormalizeRect(rect);
    current_ = original_;
}

void TrackerDrag::Move(ViewPoint point) {
    // A drag that is not active, or that began with kTrackerOutside or another code outside 0..8,
    // is ignored.
    if (!active_ || hit_ < 0 || hit_ > kTrackerInside) return;
    const int32_t dx = point.x - start_.x;
    const int32_t dy = point.y - start_.y;
    const EdgeMask& edges = kHandleEdges[hit_];
    // Starting again from original_ each time makes every Move depend only on the latest pointer
    // position, never on earlier moves.
    current_ = original_;
    if (edges.left) current_.left += dx;
    if (edges.top) current_.top += dy;
    if (edges.right) current_.right += dx;
    if (edges.bottom) current_.bottom += dy;
}

ImageRect TrackerDrag::Current() const { return NormalizeRect(current_); }

bool TrackerDrag::End(ImageRect* result) {
    if (!active_) return false;
    active_ = false;
    const ImageRect r = NormalizeRect(current_);
    // A click with no movement leaves r equal to original_, and a rubber band that was never
    // opened is empty; both return false without writing result.
    if (r == original_ || r.IsEmpty()) return false;
    *result = r;
    return true;
}
