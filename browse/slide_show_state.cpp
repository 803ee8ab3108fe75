/*
 * Tracks a slide show's position, timing and pause state apart from any window. Tick counts 100 ms
 * ticks and says when Index() is due. OnKey changes the step, index, pause or interval. WrapIndex
 * folds the index into range before the window shows the item. Start resets the index and tick
 * counter but keeps the interval and step.
 */
#include "browse/slide_show_state.h"

#include <algorithm>

void SlideShowState::Start(int32_t startIndex, int32_t itemCount) {
    startIndex_ = startIndex;
    index_ = startIndex;
    itemCount_ = std::max(itemCount, 0);
    ticks_ = kSlideFirstTick;
    paused_ = false;
    menuOpen_ = false;
}

bool SlideShowState::Tick() {
    if (paused_ || menuOpen_) return false;
    ++ticks_;
    // Interval 30 switches after 300 ticks, which is 30 seconds.
    if (ticks_ < interval_ * kSlideTicksPerUnit) return false;
    // Only the first switch after Start sees the counter above kSlideFirstTick. A start index of 0
    // or more is shown and paused; -1 plays from item 0.
    if (ticks_ > kSlideFirstTick) {
        if (startIndex_ >= 0) {
            index_ = startIndex_;
            paused_ = true;
        } else {
            index_ = 0;
        }
    } else {
        // Later switches move by the direction of the last Previous or Next key. Wrapping is left
        // to WrapIndex.
        index_ += step_;
    }
    ticks_ = 0;
    return true;
}

SlideAction SlideShowState::OnKey(SlideKey key) {
    switch (key) {
        case SlideKey::kToggle:
            paused_ = !paused_;
            return SlideAction::kNone;
        case SlideKey::kPrevious:
            step_ = -1;
            --index_;
            return SlideAction::kShow;
        case SlideKey::kNext:
            step_ = 1;
            ++index_;
            return SlideAction::kShow;
        case SlideKey::kFaster:
        case SlideKey::kSlower:
            paused_ = false;
            // A speed change restarts the count and resumes play, with the interval held to 1..60.
            ticks_ = 0;
            interval_ = std::clamp(interval_ + (key == SlideKey::kFaster ? -1 : 1), kSlideIntervalMin,
                                   kSlideIntervalMax);
            return SlideAction::kBanner;
        case SlideKey::kClose:
            return SlideAction::kClose;
    }
    return SlideAction::kNone;
}

int32_t SlideShowState::WrapIndex() {
    // Index -1 with 5 items becomes 4, and index 5 becomes 0. With no items the index ends at 0.
    if (index_ < 0) index_ = itemCount_ - 1;
    if (index_ >= itemCount_) index_ = 0;
    if (index_ < 0) index_ = 0;
    return index_;
}
