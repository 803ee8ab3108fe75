#pragma once
// Starting the toolkit once per windowed test executable, and letting it run
// between the steps of a test.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/timer.h>

#include "platform/x11_screen.h"

// Starts openbox on the display, once per process, when it is installed:
// the toolkit lays windows out differently under a window manager, and the
// program always runs under one. With another window manager already there
// openbox leaves at once. The process started here is ended by its id when
// this process ends.
inline void StartWindowManager() {
    static pid_t manager = 0;
    if (manager != 0) return;
    manager = -1;
    const char* argv[] = {"openbox", "--sm-disable", nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, "openbox", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return;
    manager = child;
    std::atexit([] {
        if (manager > 0) {
            ::kill(manager, SIGTERM);
            ::waitpid(manager, nullptr, 0);
        }
    });
    // The window manager takes the display before the first window maps: a
    // window mapped earlier is laid out and focused as no user sees it.
    X11Screen screen;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (screen.Available() && !screen.WindowManagerRuns() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// With a display, makes a new App the application object and starts the
// toolkit under programName, under a window manager where one can be
// started; false without a display or when it does not start (the windowed
// tests then skip themselves).
template <class App>
bool StartToolkit(const char* programName) {
    if (std::getenv("DISPLAY") == nullptr) return false;
    StartWindowManager();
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

// Lets the toolkit run until condition() holds, or until a generous deadline
// has passed; the condition's last answer. Windowed tests wait this way for
// what they need, never for a fixed number of passes or milliseconds, so a
// loaded machine makes them slower but not wrong.
template <typename Condition>
bool PumpEventsUntil(Condition condition, int32_t deadlineMilliseconds = 30000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMilliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return condition();
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Runs the application's own main loop, as the program runs it (the
// toolkit's loop one level deep, which a test's pumping above does not
// reach), until condition() holds or a generous deadline has passed; the
// condition's last answer. Whatever the test wants done inside the loop it
// queues before, e.g. with wxTheApp->CallAfter.
template <typename Condition>
bool RunMainLoopUntil(Condition condition, int32_t deadlineMilliseconds = 30000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMilliseconds);
    wxTimer check;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (condition() || std::chrono::steady_clock::now() >= end) wxTheApp->ExitMainLoop();
    });
    check.Start(10);
    wxTheApp->MainLoop();
    check.Stop();
    return condition();
}

// Runs the application's own main loop for milliseconds of wall clock. One
// timer ends it, so the wait itself wakes the loop only once, where the
// pumping above runs an idle pass of its own every few milliseconds: for
// counting what the program does by itself while nothing happens.
inline void RunMainLoopFor(int32_t milliseconds) {
    wxTimer end;
    end.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxTheApp->ExitMainLoop(); });
    end.StartOnce(milliseconds);
    wxTheApp->MainLoop();
}
