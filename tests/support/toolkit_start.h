#pragma once
// Starting the toolkit once per windowed test executable, and letting it run
// between the steps of a test.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include <wx/app.h>
#include <wx/init.h>

// With a display, makes a new App the application object and starts the
// toolkit under programName; false without a display or when it does not
// start (the windowed tests then skip themselves).
template <class App>
bool StartToolkit(const char* programName) {
    if (std::getenv("DISPLAY") == nullptr) return false;
    wxApp::SetInstance(new App());
    int argc = 1;
    std::string name = programName;
    char* argv[] = {name.data(), nullptr};
    return wxEntryStart(argc, argv);
}

// Lets the toolkit map, lay out and paint for a while.
inline void PumpEvents(int32_t milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
