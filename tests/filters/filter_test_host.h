#pragma once
// A filter dialog host for tests: no window, an optional set of sixteen
// fake slider rows, and a modal loop that runs a test's changes on the
// model and answers OK or Cancel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "filters/filter_dialog.h"
#include "filters/filter_entry.h"
#include "imagelib/progress.h"
#include "imagelib/work_buffer.h"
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

// The dialog model from its start-up state with a TestFilterHost attached,
// and an image state over a white 24-bit image of width x height.
class FilterHostTest : public ::testing::Test {
protected:
    void SetUpDialog(int32_t width, int32_t height) {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
        theFilterDialog.ResetAll();
        ResetFirstOpenWords();
        theFilterDialog.AttachHost(&host);
        image.reset(DibCreate(width, height, 24, kDibCreateFillWhite));
        ASSERT_NE(image, nullptr);
        state.workBuffer = WorkBuffer();
        state.currentImage = image.get();
    }
    void TearDown() override {
        theFilterDialog.AttachHost(nullptr);
        theFilterDialog.ResetAll();
        ResetFirstOpenWords();
        std::free(state.filterResult);
        ProgressSetCallbacks(nullptr, nullptr, nullptr);
        WorkBufferFree();
    }

    TestFilterHost host;
    DibPtr image;
    ImageState state{};
};
