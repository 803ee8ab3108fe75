#pragma once
// The toolkit runs once per process, with our application object; every
// windowed test of this executable shares it. Registered by one test file.

#include <gtest/gtest.h>

#include "app/windows/yem_app.h"
#include "tests/support/toolkit_start.h"

class ToolkitEnvironment : public testing::Environment {
public:
    void SetUp() override {
        started = StartToolkit<CYemApp>("app_windows_tests");
        if (!started) return;
        // A failed toolkit check fails the test instead of waiting on a dialog.
        wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                              const wxString& message) {
            ADD_FAILURE() << "toolkit check failed: " << file << ":" << line << " " << cond << " " << message;
        });
    }
    void TearDown() override {
        if (started) wxEntryCleanup();
    }
    static inline bool started = false;
};
