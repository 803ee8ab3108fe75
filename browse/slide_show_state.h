#pragma once
// The slide show without its window: which item is shown, the direction of
// play, pause, the tick counter and the switching interval. The window
// feeds it 100-millisecond ticks, keys and menu commands and shows the item
// it names.

#include <cstdint>

constexpr int32_t kSlideTickMs = 100;
// One interval unit is one second: ten ticks.
constexpr int32_t kSlideTicksPerUnit = 10;
constexpr int32_t kSlideIntervalDefault = 30;
constexpr int32_t kSlideIntervalMin = 1;
constexpr int32_t kSlideIntervalMax = 60;
// The tick counter's value at a start: the first tick switches at once.
constexpr int32_t kSlideFirstTick = 99999999;

// Context-menu ids of the show: 0 to 5 stand for keys, 6 to 13 draw at zoom
// 1 to 8 around the last right-click point.
constexpr int32_t kSlideMenuToggle = 0;
constexpr int32_t kSlideMenuPrevious = 1;
constexpr int32_t kSlideMenuNext = 2;
constexpr int32_t kSlideMenuFaster = 3;
constexpr int32_t kSlideMenuSlower = 4;
constexpr int32_t kSlideMenuClose = 5;
constexpr int32_t kSlideMenuZoomFirst = 6;
constexpr int32_t kSlideMenuZoomLast = 13;
constexpr int32_t kSlideMenuIdCount = 14;

enum class SlideKey { kToggle, kPrevious, kNext, kFaster, kSlower, kClose };

// What the window does after a key.
enum class SlideAction { kNone, kShow, kBanner, kClose };

class SlideShowState {
public:
    // A new show over itemCount items from startIndex (-1: play from the
    // first item); the interval and the direction stay from the last show.
    void Start(int32_t startIndex, int32_t itemCount);
    // One tick; true when the item at Index() is to be shown now. The first
    // switch after a start pauses on the start item, or plays from item 0.
    bool Tick();
    SlideAction OnKey(SlideKey key);
    // Wraps the index into the items (below 0: the last, past the end: the
    // first) and returns it.
    int32_t WrapIndex();

    void SetMenuOpen(bool open) { menuOpen_ = open; }
    void Pause() { paused_ = true; }

    int32_t Index() const { return index_; }
    int32_t Step() const { return step_; }
    bool Paused() const { return paused_; }
    bool MenuOpen() const { return menuOpen_; }
    int32_t Interval() const { return interval_; }
    int32_t Ticks() const { return ticks_; }
    int32_t ItemCount() const { return itemCount_; }

private:
    int32_t startIndex_ = -1;
    int32_t index_ = 0;
    int32_t step_ = 1;
    int32_t itemCount_ = 0;
    int32_t interval_ = kSlideIntervalDefault;
    int32_t ticks_ = kSlideFirstTick;
    bool paused_ = false;
    bool menuOpen_ = false;
};
