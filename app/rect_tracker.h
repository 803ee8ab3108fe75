#pragma once
// The selection rectangle's tracker without the windows: hit-testing its
// eight handles and inside, and dragging a new rectangle out or moving and
// sizing the old one, in client pixels.

#include <cstdint>

#include "app/view_mapping.h"
#include "imagelib/image_rect.h"

// Hit codes: corners 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left;
// edges 4 top, 5 right, 6 bottom, 7 left; 8 inside; -1 outside.
constexpr int32_t kTrackerOutside = -1;
constexpr int32_t kTrackerInside = 8;
constexpr int32_t kTrackerHandleSize = 7;

// The square of handle 0..7, centred on its corner or edge middle.
ImageRect TrackerHandleRect(const ImageRect& rect, int32_t handle);
// Handles first, then inside; outside without a rectangle.
int32_t TrackerHitTest(const ImageRect& rect, ViewPoint point);

// One drag of the tracker, from button down to button up.
class TrackerDrag {
public:
    // A new rectangle dragged out from point (a rubber band).
    void BeginRubberBand(ViewPoint point);
    // Moving (hit 8) or sizing (hit 0..7) rect.
    void Begin(const ImageRect& rect, int32_t hit, ViewPoint point);
    void Move(ViewPoint point);
    // Ends the drag: false (and nothing to take) when the pointer never
    // moved the rectangle, else true with the normalised rectangle.
    bool End(ImageRect* result);
    void Cancel() { active_ = false; }
    bool Active() const { return active_; }
    // The rectangle as the drag has it now, normalised.
    ImageRect Current() const;

private:
    bool active_ = false;
    int32_t hit_ = kTrackerOutside;
    ViewPoint start_;
    ImageRect original_;
    ImageRect current_;
};
