#pragma once
// The window capture dialog: every viewable window of the X display as a
// tree from the root, and a context menu that captures the chosen window
// (with the frame a window manager drew round it) or its inside as a new
// image. Each capture is handed over at once; the dialog stays open for
// more. Esc and the close box close it.

#include <functional>

#include <wx/dialog.h>
#include <wx/treectrl.h>

#include "imagelib/packed_dib.h"
#include "platform/x11_screen.h"

constexpr int kIdcCaptureTree = 1189;

// The capture menu's commands.
enum class CaptureMenuCommand { kWindow = 0, kClient = 1, kRefresh = 2 };

class CWindowTreeCtrl : public wxTreeCtrl {
public:
    // onCapture takes each captured image (ownership passes).
    CWindowTreeCtrl(wxWindow* parent, X11Screen& screen, std::function<void(PackedDib*)> onCapture);

    void Refill();
    void ExpandItem(const wxTreeItemId& item);
    void InsertWindow(const wxTreeItemId& parent, ScreenWindow window);
    // The item's window, 0 for a placeholder.
    ScreenWindow WindowOf(const wxTreeItemId& item) const;
    // The first item (depth first, expanding as it goes) showing window.
    wxTreeItemId FindWindowItem(ScreenWindow window);
    // A menu command on the selected item.
    void RunCommand(CaptureMenuCommand command);
    // What the screen shows over window (its inside when client is set), or
    // nullptr; the window is raised for it and put back afterwards. A picture
    // that cannot be had for want of memory throws std::bad_alloc once the
    // windows are back.
    PackedDib* CaptureWindow(ScreenWindow window, bool client);
    ScreenWindow SelectedWindow() const { return selectedWindow_; }

private:
    void OnSelectionChanged(wxTreeEvent& event);
    void ShowMenu();

    X11Screen& screen_;
    std::function<void(PackedDib*)> onCapture_;
    ScreenWindow selectedWindow_ = 0;
};

class CCaptureDialog : public wxDialog {
public:
    CCaptureDialog(wxWindow* parent, std::function<void(PackedDib*)> onCapture);
    CWindowTreeCtrl& Tree() { return *tree_; }

private:
    X11Screen screen_;
    CWindowTreeCtrl* tree_;
};

// Whether windows can be listed and captured here (an X display is open).
bool ScreenCaptureAvailable();
