#include "platform/uncovered_repaint.h"

#include <chrono>
#include <memory>
#include <thread>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "platform/x11_screen.h"

namespace {

// A window manager takes a closed window's frame away within a few
// milliseconds; past this the wait gives up rather than hold the command.
constexpr std::chrono::milliseconds kUncoverWait{300};
constexpr std::chrono::milliseconds kPollPause{2};

// Counts the paint events of the windows of one top-level window that
// paint part of a rectangle of the screen.
class PaintCounter : public wxEventFilter {
public:
    PaintCounter(wxWindow& frame, const wxRect& screenRect) : frame_(frame), screenRect_(screenRect) {
        wxEvtHandler::AddFilter(this);
    }
    ~PaintCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() != wxEVT_PAINT) return Event_Skip;
        auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (window == nullptr || wxGetTopLevelParent(window) != &frame_) return Event_Skip;
        const wxRect box = window->GetUpdateRegion().GetBox();
        if (wxRect(window->ClientToScreen(box.GetTopLeft()), box.GetSize()).Intersects(screenRect_)) ++paints;
        return Event_Skip;
    }
    int paints = 0;

private:
    wxWindow& frame_;
    wxRect screenRect_;
};

}  // namespace

void RepaintUncoveredNow(wxWindow& frame, const wxRect& screenRect) {
    frame.Refresh();
    frame.Update();
    if (wxTheApp == nullptr || !frame.IsShown() || !screenRect.Intersects(frame.GetScreenRect())) return;
    // Under a compositing manager the frame keeps its own picture, which
    // Update has just painted; nothing stale is uncovered.
    if (X11Screen screen; !screen.Available() || screen.CompositorRuns()) return;
    // Update painted what was invalid so far: a paint there from now on is
    // the window system reporting what the closed window uncovered.
    PaintCounter counter(frame, screenRect);
    // The command runs from the main loop; without one (a test driving the
    // frame) a loop of our own lets the events through.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    std::unique_ptr<wxEventLoopBase> ownLoop;
    if (loop == nullptr && wxTheApp->GetTraits() != nullptr) {
        ownLoop.reset(wxTheApp->GetTraits()->CreateEventLoop());
        loop = ownLoop.get();
    }
    if (loop == nullptr) return;
    const auto end = std::chrono::steady_clock::now() + kUncoverWait;
    while (counter.paints == 0 && std::chrono::steady_clock::now() < end) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        if (counter.paints == 0) std::this_thread::sleep_for(kPollPause);
    }
    loop->YieldFor(wxEVT_CATEGORY_UI);
    frame.Update();
}
