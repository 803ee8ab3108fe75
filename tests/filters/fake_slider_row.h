#pragma once
// A slider row's controls for tests: they remember what the group wrote and
// let a test type into the edit box or move the track bar as a user would.

#include <string>

#include "filters/slider_row_group.h"

// A row of controls that remembers what the group wrote, and lets a test
// type into the edit box or move the track bar as a user would.
class FakeRow : public SliderRowView {
public:
    void SetLabel(const std::string& text) override { label = text; }
    void SetTrackRange(int32_t maximum, int32_t page) override {
        trackMax = maximum;
        trackPage = page;
    }
    void SetTrackPosition(int32_t position) override { track = position; }
    int32_t TrackPosition() const override { return track; }
    void SetEditText(const std::string& text) override {
        edit = text;
        ++editWrites;
    }
    std::string EditText() const override { return edit; }
    void EnableControls(bool on) override { enabled = on; }
    bool ControlsEnabled() const override { return enabled; }
    void SetDrawing(bool on, bool visible) override {
        drawing = on;
        shown = visible;
    }

    std::string label;
    int32_t trackMax = -1;
    int32_t trackPage = -1;
    int32_t track = -1;
    std::string edit = "untouched";
    int32_t editWrites = 0;
    bool enabled = true;
    bool drawing = true;
    bool shown = true;
};
