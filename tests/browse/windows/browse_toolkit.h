#pragma once
// The toolkit for the windowed tests: started once per process with a plain
// application object, and a helper that lets it run for a while.

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

class BrowseToolkit : public testing::Environment {
public:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) return;
        wxApp::SetInstance(new wxApp());
        int argc = 1;
        char name[] = "browse_windows_tests";
        char* argv[] = {name, nullptr};
        started = wxEntryStart(argc, argv);
        if (started) wxTheApp->OnInit();
    }
    void TearDown() override {
        if (started) wxEntryCleanup();
    }
    static inline bool started = false;
};

inline void PumpEvents(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

#define SKIP_WITHOUT_DISPLAY() \
    if (!BrowseToolkit::started) GTEST_SKIP() << "no X display"
