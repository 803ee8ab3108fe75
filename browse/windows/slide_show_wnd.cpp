/*
 * Runs the full-screen slide show. Start builds a borderless frame with a SlideShowCanvas child,
 * starts a Ticker and disables the main window. Keys, ticks and menu commands go to
 * SlideShowState, and its answer decides whether to load and render an item, show the interval
 * banner or close. Pictures come from the list through LoadItemImage without opening.
 * SlideShowRenderer draws them into an RGB buffer, which Paint copies onto the canvas. Close and
 * Abandon both tear the window down, but only Close enables the main window again and restores the
 * focus. Abandon also runs when the list is destroyed and when this object is.
 */
#include "browse/windows/slide_show_wnd.h"

#include <cstdio>

#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "browse/windows/image_list_view.h"
#include "platform/text_convert.h"

namespace {

// Menu ids 0 to 13 sit above the toolkit's own ids.
constexpr int32_t kMenuIdBase = wxID_HIGHEST + 300;
constexpr char kWindowTitle[] = "Slide Show Window";

// The tick handler never runs inside itself, whichever show it serves.
bool gTickBusy = false;

// Entries with id -1 become separators. Text after a tab is shown as the item's accelerator label.
const struct {
    int32_t id;
    const char* text;
} kMenuItems[] = {
    {kSlideMenuClose, "閉じる\tESC,SPACE"}, {-1, nullptr},
    {6, "表示倍率x1"}, {7, "表示倍率x2"}, {8, "表示倍率x3"}, {9, "表示倍率x4"},
    {10, "表示倍率x5"}, {11, "表示倍率x6"}, {12, "表示倍率x7"}, {13, "表示倍率x8"}, {-1, nullptr},
    {kSlideMenuToggle, "停止／再生\tTAB"}, {-1, nullptr},
    {kSlideMenuPrevious, "前の画像\t←"}, {kSlideMenuNext, "次の画像\t→"},
    {kSlideMenuFaster, "表示切り替え速度 Up\t↑"}, {kSlideMenuSlower, "表示切り替え速度 Down\t↓"},
};

// The keys menu ids 0 to 5 stand for.
constexpr int32_t kMenuKeys[] = {WXK_TAB, WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN, WXK_ESCAPE};

// Forwards each timer notification to the show's OnTimerTick.
class Ticker : public wxTimer {
public:
    explicit Ticker(CSlideShowWnd& show) : show_(show) {}
    void Notify() override { show_.OnTimerTick(); }

private:
    CSlideShowWnd& show_;
};

}  // namespace

// The client of the show's window: paints, and passes keys and clicks on.
class SlideShowCanvas : public wxWindow {
public:
    // wxWANTS_CHARS lets the canvas receive Tab and Enter. The paint background style goes with
    // the buffered paint DC, and Paint clears the canvas itself.
    SlideShowCanvas(wxWindow* parent, CSlideShowWnd& show)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_NONE),
          show_(show) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) { show_.Paint(*this); });
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            show_.Resize(GetClientSize().x, GetClientSize().y);
        });
        Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            // Keys the show does not take are skipped so other handlers can see them.
            if (!show_.OnKey(event.GetKeyCode())) event.Skip();
        });
        Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) { show_.OnRightDown(event.GetX(), event.GetY()); });
        // A left click does not end the show.
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { SetFocus(); });
    }

private:
    CSlideShowWnd& show_;
};

// The menu is built once and reused by every show. The default shower does nothing while no canvas
// exists.
CSlideShowWnd::CSlideShowWnd() {
    for (const auto& item : kMenuItems) {
        if (item.id < 0) {
            menu_.AppendSeparator();
        } else {
            menu_.Append(kMenuIdBase + item.id, ToWx(item.text));
        }
    }
    menuShower_ = [this](wxMenu& menu, const wxPoint& screen) {
        if (canvas_ != nullptr) canvas_->PopupMenu(&menu, canvas_->ScreenToClient(screen));
    };
}

CSlideShowWnd::~CSlideShowWnd() { Abandon(); }

bool CSlideShowWnd::Start(CImageListView* list, wxWindow* focus, int32_t startIndex) {
    if (IsRunning()) Close();
    // Starting with 0 items first leaves the state reset even when the start fails. focus_ is set
    // in either case.
    state_.Start(startIndex, 0);
    focus_ = focus;
    if (list == nullptr || list->GetItemCount() <= 0) return false;
    state_.Start(startIndex, list->GetItemCount());

    const wxSize screen = wxGetDisplaySize();
    auto* window = new wxFrame(nullptr, wxID_ANY, kWindowTitle, wxPoint(0, 0), screen,
                               wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP | wxWANTS_CHARS);
    window_ = window;
    canvas_ = new SlideShowCanvas(window, *this);
    // Tab and the arrows would move the focus: the show takes them first.
    window->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (!OnKey(event.GetKeyCode())) event.Skip();
    });
    window->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnMenuCommand(event.GetId() - kMenuIdBase); },
                 kMenuIdBase, kMenuIdBase + kSlideMenuIdCount - 1);
    // Closing through the window system goes through Close, so the main window is enabled again.
    window->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Close(); });
    list_ = list;
    // If the list is destroyed during the show, the show is abandoned instead of keeping a
    // dangling list_.
    list_->Bind(wxEVT_DESTROY, &CSlideShowWnd::OnListDestroyed, this);
    mainWindow_ = wxGetTopLevelParent(list);
    // Sizes the renderer's buffer to the display before the first tick draws.
    Resize(screen.x, screen.y);

    // The timer is made once and restarted for each show.
    if (!timer_) timer_ = std::make_unique<Ticker>(*this);
    timer_->Start(kSlideTickMs);
    // Disabling the main window makes the show behave as modal until Close.
    if (mainWindow_ != nullptr) mainWindow_->Disable();
    window->ShowFullScreen(true);
    window->Show();
    window->Raise();
    canvas_->SetFocus();
    return true;
}

void CSlideShowWnd::OnListDestroyed(wxWindowDestroyEvent& event) {
    event.Skip();
    // Only the list's own destruction abandons the show; Skip lets the other destroy handlers run.
    if (event.GetEventObject() == list_) Abandon();
}

void CSlideShowWnd::Abandon() {
    if (timer_) timer_->Stop();
    if (list_ != nullptr) list_->Unbind(wxEVT_DESTROY, &CSlideShowWnd::OnListDestroyed, this);
    list_ = nullptr;
    focus_ = nullptr;
    mainWindow_ = nullptr;
    // window_ is cleared before Destroy, so IsRunning is already false and any Close reached
    // during destruction returns at once.
    if (window_ != nullptr) {
        wxFrame* window = window_;
        window_ = nullptr;
        canvas_ = nullptr;
        window->Destroy();
    }
    // The picture buffer goes with the window; the picture stays.
    renderer_.SetClientSize(1, 1);
}

void CSlideShowWnd::Close() {
    if (!IsRunning()) return;
    // These are copied because Abandon clears the members.
    wxWindow* mainWindow = mainWindow_;
    wxWindow* focus = focus_;
    Abandon();
    if (mainWindow != nullptr) {
        mainWindow->Enable();
        mainWindow->Raise();
    }
    if (focus != nullptr) focus->SetFocus();
}

bool CSlideShowWnd::OnKey(int32_t keyCode) {
    SlideKey key;
    switch (keyCode) {
        case WXK_TAB: key = SlideKey::kToggle; break;
        case WXK_LEFT: key = SlideKey::kPrevious; break;
        case WXK_RIGHT: key = SlideKey::kNext; break;
        case WXK_UP: key = SlideKey::kFaster; break;
        case WXK_DOWN: key = SlideKey::kSlower; break;
        case WXK_ESCAPE:
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
        // Escape, Enter and Space all close the show. Every key mapped here reports true, even
        // when the state's answer is kNone.
        case WXK_SPACE: key = SlideKey::kClose; break;
        default: return false;
    }
    switch (state_.OnKey(key)) {
        case SlideAction::kShow: ShowImage(0, 0, 0); break;
        case SlideAction::kBanner: ShowIntervalBanner(); break;
        case SlideAction::kClose: Close(); break;
        case SlideAction::kNone: break;
    }
    return true;
}

void CSlideShowWnd::OnTimerTick() {
    // Skips the tick while an earlier one is still running, for example during a slow load, or
    // when no show runs.
    if (gTickBusy || !IsRunning()) return;
    gTickBusy = true;
    if (state_.Tick()) ShowImage(0, 0, 0);
    gTickBusy = false;
}

void CSlideShowWnd::OnMenuCommand(int32_t id) {
    if (id < 0 || id >= kSlideMenuIdCount) return;
    // Ids below kSlideMenuZoomFirst replay their key from kMenuKeys. A zoom id becomes zoom id
    // minus kSlideMenuZoomFirst plus 1 around the last right-click point, so kSlideMenuZoomFirst
    // plus 1 gives zoom 2. The state pauses only if something was drawn.
    if (id < kSlideMenuZoomFirst) {
        OnKey(kMenuKeys[id]);
    } else if (ShowImage(id - kSlideMenuZoomFirst + 1, clickX_, clickY_)) {
        state_.Pause();
    }
}

void CSlideShowWnd::OnRightDown(int32_t x, int32_t y) {
    clickX_ = x;
    clickY_ = y;
    if (!menuShower_ || canvas_ == nullptr) return;
    // The state is told the menu is open for as long as the pop-up lasts.
    state_.SetMenuOpen(true);
    menuShower_(menu_, canvas_->ClientToScreen(wxPoint(x, y)));
    state_.SetMenuOpen(false);
}

bool CSlideShowWnd::ShowImage(int32_t zoom, int32_t x, int32_t y) {
    if (zoom == 0 && list_ != nullptr) {
        const int32_t index = state_.WrapIndex();
        DibPtr loaded;
        {
            wxBusyCursor wait;
            // Without open, the caller owns the result, so it goes into a DibPtr. A failed load
            // keeps the previous picture in current_, and that picture is drawn again.
            loaded.reset(list_->LoadItemImage(index, false));
        }
        if (loaded) current_ = std::move(loaded);
    }
    if (!renderer_.Render(current_.get(), zoom, x, y)) return false;
    // A successful draw replaces the interval banner.
    banner_ = false;
    if (canvas_ != nullptr) canvas_->Refresh(false);
    return true;
}

void CSlideShowWnd::ShowIntervalBanner() {
    banner_ = true;
    if (canvas_ != nullptr) canvas_->Refresh(false);
}

void CSlideShowWnd::Resize(int32_t width, int32_t height) {
    // An unchanged size does nothing. Otherwise the picture is drawn again fitted at zoom 1, which
    // drops any magnification.
    if (width == renderer_.Width() && height == renderer_.Height()) return;
    renderer_.SetClientSize(width, height);
    if (current_) renderer_.Render(current_.get(), 1, 0, 0);
    if (canvas_ != nullptr) canvas_->Refresh(false);
}

void CSlideShowWnd::Paint(wxWindow& canvas) {
    wxAutoBufferedPaintDC dc(&canvas);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    const std::vector<uint8_t>& rgb = renderer_.Rgb();
    // A 1 by 1 buffer, as Abandon leaves it, means there is no picture, so only the black
    // background is drawn.
    if (renderer_.Width() > 1 || renderer_.Height() > 1) {
        // The image borrows the buffer; the bitmap copies it.
        wxImage picture(renderer_.Width(), renderer_.Height(), const_cast<unsigned char*>(rgb.data()), true);
        dc.DrawBitmap(wxBitmap(picture, 24), 0, 0);
    }
    if (banner_) {
        char text[64];
        // The interval is formatted into 64 bytes; snprintf truncates anything longer.
        std::snprintf(text, sizeof text, kSlideBannerFormat, state_.Interval());
        dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        dc.SetTextBackground(wxColour(255, 255, 0));
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(ToWx(text), 0, 0);
    }
}
