#pragma once
// The toolkit for the windowed tests: started once per process with a plain
// application object.

#include <gtest/gtest.h>

#include "tests/support/toolkit_start.h"

class BrowseToolkit : public testing::Environment {
public:
    void SetUp() override {
        started = StartToolkit<wxApp>("browse_windows_tests");
        if (started) wxTheApp->OnInit();
    }
    void TearDown() override {
        if (started) wxEntryCleanup();
    }
    static inline bool started = false;
};

#define SKIP_WITHOUT_DISPLAY() \
    if (!BrowseToolkit::started) GTEST_SKIP() << "no X display"
