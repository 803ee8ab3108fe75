#pragma once
// A filter dialog host for tests: no window, an optional set of sixteen
// fake slider rows, and a modal loop that runs a test's changes on the
// model and answers OK or Cancel.

#include <functional>
#include <string>

#include "filters/filter_dialog.h"
#include "filters/filter_entry.h"
#include "tests/filters/fake_slider_row.h"

class TestFilterHost : public FilterDialogHost {
public:
    bool CreateHidden() override {
        ++creations;
        return canCreate;
    }
    SliderRowView* RowView(int32_t row) override { return withRows ? &rows[row] : nullptr; }
    void ControlsLaidOut() override { ++layouts; }
    void SetTitle(const std::string& text) override { title = text; }
    int32_t RunModalLoop() override {
        ++loops;
        if (duringLoop) duringLoop(theFilterDialog);
        return answer;
    }

    bool canCreate = true;
    bool withRows = false;
    FakeRow rows[kSliderRowCount];
    int32_t answer = kDialogCancel;
    std::function<void(CFilterDialog&)> duringLoop;
    std::string title;
    int32_t creations = 0;
    int32_t layouts = 0;
    int32_t loops = 0;
};
