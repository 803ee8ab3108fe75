#pragma once
// The X display's windows for the capture dialog: the tree of viewable
// windows from the root, their names and classes, raising and iconifying
// them, and grabbing what the screen shows over a window. Every call runs on
// a connection of our own whose errors are caught, since a foreign window
// can vanish between listing and capture; without an X display (Wayland
// without XWayland) nothing is available.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imagelib/packed_dib.h"

using ScreenWindow = unsigned long;

struct ScreenWindowRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // root coordinates, right and bottom exclusive
};

class X11Screen {
public:
    // Opens the connection; Available() tells whether it succeeded.
    X11Screen();
    ~X11Screen();
    X11Screen(const X11Screen&) = delete;
    X11Screen& operator=(const X11Screen&) = delete;

    bool Available() const { return display_ != nullptr; }
    ScreenWindow Root() const;
    int32_t ScreenWidth() const;
    int32_t ScreenHeight() const;

    bool Exists(ScreenWindow window);
    bool Viewable(ScreenWindow window);
    // The viewable children of window, the topmost first.
    std::vector<ScreenWindow> ViewableChildren(ScreenWindow window);
    bool HasChildren(ScreenWindow window);
    // _NET_WM_NAME (UTF-8), else WM_NAME; empty when the window has none.
    std::string Title(ScreenWindow window);
    // The class part of WM_CLASS.
    std::string ClassName(ScreenWindow window);
    // The ancestor of window just below the root (window itself when it is
    // a child of the root, the root for the root).
    ScreenWindow TopLevel(ScreenWindow window);
    // The window's rectangle, grown by the frame a window manager drew round
    // it when frame is set and the window names one; nullopt when the window
    // is gone.
    std::optional<ScreenWindowRect> Rect(ScreenWindow window, bool frame);

    void Raise(ScreenWindow window);
    void MapRaised(ScreenWindow window);
    void Iconify(ScreenWindow window);
    // Waits until the server has handled every request sent so far.
    void Sync();
    // Whether a compositing manager draws the screen: windows then keep
    // their own pictures, and one that goes away uncovers no stale pixels.
    bool CompositorRuns();
    // Whether a window manager has taken the screen.
    bool WindowManagerRuns();

    // What the screen shows over rect, clipped to the screen, as a 24-bit
    // block (caller owns); nullptr when nothing of it is on the screen.
    PackedDib* Grab(const ScreenWindowRect& rect);

private:
    void* display_ = nullptr;  // Display*, kept out of this header
};
