#pragma once
// The full-screen slide show over the thumbnail list's items: a borderless
// top-level window covering the screen while the main window is disabled.
// The show's state and drawing live in SlideShowState and
// SlideShowRenderer; this class feeds them keys, 100 ms ticks and its
// context menu and paints the rendered picture. One object serves every
// show of the run; the window exists only while a show runs.

#include <cstdint>
#include <functional>
#include <memory>

#include <wx/menu.h>
#include <wx/timer.h>

#include "browse/slide_show_renderer.h"
#include "browse/slide_show_state.h"
#include "imagelib/packed_dib.h"

class CImageListView;
class wxFrame;
class wxWindow;
class wxWindowDestroyEvent;
class SlideShowCanvas;

constexpr char kSlideBannerFormat[] = " 表示切り替え時間 %2d 秒 ";

class CSlideShowWnd {
public:
    CSlideShowWnd();
    ~CSlideShowWnd();
    CSlideShowWnd(const CSlideShowWnd&) = delete;
    CSlideShowWnd& operator=(const CSlideShowWnd&) = delete;

    // Starts a show over list's items at startIndex (-1: play from the
    // first); focus gets the focus back when it ends. A running show closes
    // first. False when list is null or empty, or no window could be made.
    bool Start(CImageListView* list, wxWindow* focus, int32_t startIndex);
    bool IsRunning() const { return window_ != nullptr; }
    // Ends the show: the main window is enabled and activated again and the
    // focus window gets the focus.
    void Close();

    // What the window gets; tests call these directly.
    // A key (toolkit key code); true when the show took it.
    bool OnKey(int32_t keyCode);
    void OnTimerTick();
    // A context-menu id, 0 to 13.
    void OnMenuCommand(int32_t id);
    // A right click at a client point: remembers it and shows the menu.
    void OnRightDown(int32_t x, int32_t y);
    // zoom 0 loads the item at the index and draws it fitted, 1 redraws the
    // current picture fitted, 2 to 8 magnifies it around client point (x, y).
    // True when there is a picture to draw.
    bool ShowImage(int32_t zoom, int32_t x, int32_t y);
    void ShowIntervalBanner();

    // How the context menu is shown; tests replace the modal pop-up.
    void SetMenuShower(std::function<void(wxMenu&, const wxPoint&)> shower) { menuShower_ = std::move(shower); }
    wxMenu& ContextMenu() { return menu_; }

    const SlideShowState& State() const { return state_; }
    const SlideShowRenderer& Renderer() const { return renderer_; }
    bool BannerShown() const { return banner_; }
    wxFrame* Window() const { return window_; }
    // The window that gets the focus when the running show ends.
    wxWindow* FocusWindow() const { return focus_; }
    PackedDib* CurrentImage() const { return current_.get(); }

private:
    friend class SlideShowCanvas;
    void Paint(wxWindow& canvas);
    void Resize(int32_t width, int32_t height);
    // Stops everything without touching the main window (it is going).
    void Abandon();
    void OnListDestroyed(wxWindowDestroyEvent& event);

    SlideShowState state_;
    SlideShowRenderer renderer_;
    DibPtr current_;
    wxMenu menu_;
    std::function<void(wxMenu&, const wxPoint&)> menuShower_;
    std::unique_ptr<wxTimer> timer_;
    wxFrame* window_ = nullptr;
    wxWindow* canvas_ = nullptr;
    CImageListView* list_ = nullptr;
    wxWindow* focus_ = nullptr;
    wxWindow* mainWindow_ = nullptr;
    int32_t clickX_ = 0;
    int32_t clickY_ = 0;
    bool banner_ = false;
};
