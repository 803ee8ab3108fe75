// Times the program's window around a filter on a 4000 x 3000 photograph:
// from OK in the filter dialog to the view's first paint of the result, less
// the filter's own run (as Apply reports it), and from Undo and Redo to the
// view's paint. Goal: 150 ms each. Needs a display (run it under Xvfb):
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/window_bench [rounds] [32] [layers]
// 32: the photograph with an alpha channel; layers: the brush and layers
// windows open, as while painting, so that every step also goes to the layer.
//
// Wall clock, the median of the rounds: the cost is mostly memory and
// painting, which processor time hides in part.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/init.h>

#include "app/windows/main_frame.h"
#include "app/windows/yem_app.h"
#include "app/windows/yem_view.h"
#include "bench/synthetic_photo.h"
#include "codecs/bmp_codec.h"
#include "filters/filter_categories.h"
#include "filters/filter_dialog.h"
#include "platform/modal_hook.h"
#include "resources/command_ids.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Counts the view's paints; sits in front of the view's own handler.
class PaintCounter : public wxEvtHandler {
public:
    PaintCounter() { Bind(wxEVT_PAINT, &PaintCounter::OnPaint, this); }
    int32_t paints = 0;

private:
    void OnPaint(wxPaintEvent& event) {
        ++paints;
        event.Skip();
    }
};

// Runs the toolkit until the view has painted after the count was before;
// the moment that paint had finished, or nothing after a generous deadline.
bool WaitForPaint(const PaintCounter& counter, int32_t before, Clock::time_point* done) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        if (counter.paints != before) {
            *done = Clock::now();
            return true;
        }
    }
    return false;
}

void PumpFor(int32_t milliseconds) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < end) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        ::usleep(2000);
    }
}

// Page faults of this process so far: each is a page touched for the first
// time, which costs up to ~13.5 us on our virtual machines when the host
// has taken its memory back.
int64_t PageFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// One measurement per round: wall clock and the page faults it took.
struct Series {
    std::vector<double> milliseconds;
    std::vector<int64_t> faults;
    void Add(double ms, int64_t pageFaults) {
        milliseconds.push_back(ms);
        faults.push_back(pageFaults);
    }
};

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The first round stands apart: it alone meets the blocks fresh.
void Report(const char* name, const Series& series) {
    if (series.milliseconds.empty()) return;
    std::printf("%-38s %7.1f ms median, %7.1f min, %7.1f first; %6lld faults median, %6lld first\n", name,
                Median(series.milliseconds),
                *std::min_element(series.milliseconds.begin(), series.milliseconds.end()),
                series.milliseconds.front(), static_cast<long long>(Median(series.faults)),
                static_cast<long long>(series.faults.front()));
}

// The seconds Apply reported in its status text, or 0.
double ReportedFilterMilliseconds() {
    const std::string& text = theFilterDialog.statusText;
    const size_t digits = text.find_first_of("0123456789");
    return digits == std::string::npos ? 0 : std::atof(text.c_str() + digits) * 1000;
}

int Run(int32_t rounds, bool alpha, bool layers) {
    const std::filesystem::path photoPath =
        std::filesystem::temp_directory_path() / ("window_bench_" + std::to_string(::getpid()) + ".bmp");
    {
        DibPtr photo = MakeSyntheticPhoto();
        if (photo && alpha) photo.reset(DibDuplicate(photo.get(), kDibDupTo32));
        if (!photo || BmpSave(photoPath.c_str(), photo.get(), 0) == 0) return 1;
    }
    const bool started = TheApp().StartUp(photoPath);
    std::filesystem::remove(photoPath);
    if (!started) return 1;
    CMainFrame& frame = *TheApp().mainFrame;
    CYemView& view = *frame.View();
    // Full screen, as photographs are looked at.
    frame.Maximize();
    if (layers) frame.ToggleBrushWindow();
    PaintCounter counter;
    view.PushEventHandler(&counter);
    PumpFor(1000);

    const FilterCategoryEntry* category = FindFilterCategory(1);
    Series okToPaint;
    Series filterRun;
    Series beyondFilter;
    Series undo;
    Series redo;
    Clock::time_point ok;
    int64_t okFaults = 0;
    // The dialog is on screen, as for a user, before OK is pressed.
    SetModalHook([&](wxDialog& dialog) {
        dialog.Show();
        PumpFor(500);
        okFaults = PageFaults();
        ok = Clock::now();
        return wxID_OK;
    });
    // Runs command and waits for the view's paint: the time and faults since
    // from (and fromFaults) into series.
    const auto untilPainted = [&](int32_t command, Series& series, const Clock::time_point* from,
                                  const int64_t* fromFaults) {
        const int32_t before = counter.paints;
        const int64_t startFaults = PageFaults();
        const Clock::time_point start = Clock::now();
        frame.Router().Execute(command);
        Clock::time_point painted;
        if (!WaitForPaint(counter, before, &painted)) return false;
        series.Add(Milliseconds(from != nullptr ? *from : start, painted),
                   PageFaults() - (fromFaults != nullptr ? *fromFaults : startFaults));
        PumpFor(300);
        return true;
    };
    for (int32_t round = 0; round < rounds; ++round) {
        if (!untilPainted(category->menuCommand, okToPaint, &ok, &okFaults)) break;
        const double filter = ReportedFilterMilliseconds();
        filterRun.Add(filter, 0);
        beyondFilter.Add(okToPaint.milliseconds.back() - filter, okToPaint.faults.back());
        if (!untilPainted(kIdEditUndo, undo, nullptr, nullptr)) break;
        if (!untilPainted(kIdEditRedo, redo, nullptr, nullptr)) break;
    }
    SetModalHook(nullptr);

    // The parts, each alone on the document and view as they are now.
    Series rebuild;
    Series render;
    Series toBitmap;
    for (int32_t round = 0; round < rounds; ++round) {
        int64_t faults = PageFaults();
        Clock::time_point start = Clock::now();
        frame.Document().RebuildDisplayBitmap();
        rebuild.Add(Milliseconds(start, Clock::now()), PageFaults() - faults);
        const wxSize client = view.GetClientSize();
        faults = PageFaults();
        start = Clock::now();
        wxImage canvas(client.x, client.y, false);
        view.RenderClient(canvas);
        render.Add(Milliseconds(start, Clock::now()), PageFaults() - faults);
        faults = PageFaults();
        start = Clock::now();
        wxBitmap bitmap(canvas);
        toBitmap.Add(Milliseconds(start, Clock::now()), PageFaults() - faults);
    }

    std::printf("filter: %s; view %d x %d\n", theFilterDialog.filterName.c_str(), view.GetClientSize().x,
                view.GetClientSize().y);
    Report("OK to painted result", okToPaint);
    Report("  the filter's run", filterRun);
    Report("  beyond the filter (goal 150 ms)", beyondFilter);
    Report("Undo to painted (goal 150 ms)", undo);
    Report("Redo to painted", redo);
    Report("parts: rebuild display picture", rebuild);
    Report("  compose the view's client area", render);
    Report("  client area to a bitmap", toBitmap);
    view.PopEventHandler();
    frame.Destroy();
    PumpFor(100);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int32_t rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    bool alpha = false;
    bool layers = false;
    for (int i = 2; i < argc; ++i) {
        alpha |= std::string(argv[i]) == "32";
        layers |= std::string(argv[i]) == "layers";
    }
    wxApp::SetInstance(new CYemApp());
    int toolkitArgc = 1;
    char name[] = "window_bench";
    char* toolkitArgv[] = {name, nullptr};
    if (!wxEntryStart(toolkitArgc, toolkitArgv)) {
        std::fprintf(stderr, "window_bench: no display\n");
        return 1;
    }
    const int result = Run(rounds, alpha, layers);
    wxEntryCleanup();
    return result;
}
