// The program at rest: a picture open, nothing touched. Reports the share of
// one core the process uses while its own main loop runs with nothing to do,
// and how often the main window's idle handler runs meanwhile. Goal: under
// 1 % of a core. Needs a display (run it under Xvfb with a window manager):
//   build/release/bench/idle_bench [seconds] [picture]
// Without a picture a synthetic photograph is opened; a picture's folder is
// also shown in the thumbnail list, as when the user browses to it.
//
// Processor time of the whole process (every thread) against the wall clock
// of the rest, after a few seconds in which the window settles.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/timer.h>

#include "app/windows/main_frame.h"
#include "app/windows/yem_app.h"
#include "bench/synthetic_photo.h"
#include "browse/windows/image_list_view.h"
#include "codecs/bmp_codec.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kSettleMilliseconds = 3000;

double ProcessSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the application's own main loop for milliseconds of wall clock; one
// timer ends it, so the wait itself wakes the loop once.
void RunMainLoopFor(int32_t milliseconds) {
    wxTimer end;
    end.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxTheApp->ExitMainLoop(); });
    end.StartOnce(milliseconds);
    wxTheApp->MainLoop();
}

int Run(int32_t seconds, const std::string& picture) {
    std::filesystem::path path = picture;
    std::filesystem::path made;
    if (path.empty()) {
        made = std::filesystem::temp_directory_path() / ("idle_bench_" + std::to_string(::getpid()) + ".bmp");
        DibPtr photo = MakeSyntheticPhoto();
        if (!photo || BmpSave(made.c_str(), photo.get(), 0) == 0) return 1;
        path = made;
    }
    const bool started = TheApp().StartUp(path);
    if (!made.empty()) std::filesystem::remove(made);
    if (!started) return 1;
    CMainFrame& frame = *TheApp().mainFrame;
    if (!picture.empty()) {
        if (auto* list = dynamic_cast<CImageListView*>(frame.ListPane())) {
            list->FillList(std::filesystem::absolute(path).parent_path().c_str());
        }
    }
    int64_t idlePasses = 0;
    frame.Bind(wxEVT_IDLE, [&idlePasses](wxIdleEvent& event) {
        ++idlePasses;
        event.Skip();
    });
    RunMainLoopFor(kSettleMilliseconds);
    const int64_t settlePasses = idlePasses;

    idlePasses = 0;
    const double processBefore = ProcessSeconds();
    const Clock::time_point wallBefore = Clock::now();
    RunMainLoopFor(seconds * 1000);
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    const double process = ProcessSeconds() - processBefore;

    std::printf("at rest for %.1f s with %s\n", wall, picture.empty() ? "a synthetic photograph" : picture.c_str());
    std::printf("processor time        %8.3f s, %6.2f %% of a core (goal under 1 %%)\n", process,
                100.0 * process / wall);
    std::printf("main window idle      %8lld passes, %6.2f a second (%lld while settling)\n",
                static_cast<long long>(idlePasses), idlePasses / wall, static_cast<long long>(settlePasses));
    frame.Destroy();
    RunMainLoopFor(100);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int32_t seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::string picture = argc > 2 ? argv[2] : "";
    wxApp::SetInstance(new CYemApp());
    int toolkitArgc = 1;
    char name[] = "idle_bench";
    char* toolkitArgv[] = {name, nullptr};
    if (!wxEntryStart(toolkitArgc, toolkitArgv)) {
        std::fprintf(stderr, "idle_bench: no display\n");
        return 1;
    }
    const int result = Run(seconds, picture);
    wxEntryCleanup();
    return result;
}
