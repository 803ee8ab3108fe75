#pragma once
// The toolkit runs once per process, with our application object; every
// windowed test of this executable shares it. Registered by one test file.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include <wx/init.h>

#include "app/windows/yem_app.h"

class ToolkitEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) return;
        wxApp::SetInstance(new CYemApp());
        int argc = 1;
        char name[] = "app_windows_tests";
        char* argv[] = {name, nullptr};
        started = wxEntryStart(argc, argv);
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

// Lets the toolkit map, lay out and paint for a while.
inline void PumpEvents(int32_t milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
