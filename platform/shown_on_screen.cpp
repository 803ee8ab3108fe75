#include "platform/shown_on_screen.h"

#include <cstdint>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/timer.h>

namespace {

// How often a modal showing looks whether its window is up yet, and how
// many looks it waits before it asks the window manager again.
constexpr int32_t kLookMilliseconds = 50;
constexpr int32_t kLooksBeforeAskingAgain = 40;

// The X server's own answer, not GDK's record of what it asked for.
bool ViewableOnServer(GtkWidget* widget) {
    GdkWindow* window = gtk_widget_get_window(widget);
    if (window == nullptr) return false;
    if (!GDK_IS_X11_WINDOW(window)) return gdk_window_is_viewable(window);
    GdkDisplay* display = gdk_window_get_display(window);
    XWindowAttributes attributes;
    gdk_x11_display_error_trap_push(display);
    const Status got = XGetWindowAttributes(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(window), &attributes);
    const bool failed = gdk_x11_display_error_trap_pop(display) != 0;
    return got != 0 && !failed && attributes.map_state == IsViewable;
}

bool ShownOnScreen(wxDialog& dialog, GtkWidget* widget) {
    return dialog.IsShown() && gtk_widget_get_visible(widget) && gtk_widget_get_mapped(widget) &&
           ViewableOnServer(widget);
}

}  // namespace

int ShowModalOnScreen(wxDialog& dialog) {
    GtkWidget* widget = dialog.GetHandle();
    if (dialog.IsShown() && !gtk_widget_get_visible(widget)) {
        // GTK has the window hidden: Hide drops the toolkit's stale record,
        // and with it the focus the caller may have set for this showing.
        GtkWindow* window = GTK_WINDOW(widget);
        GtkWidget* focus = gtk_window_get_focus(window);
        dialog.Hide();
        gtk_window_set_focus(window, focus);
    }
    int32_t looks = 0;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!dialog.IsModal() || ShownOnScreen(dialog, widget)) {
            watch.Stop();
        } else if (!gtk_widget_get_visible(widget)) {
            // The toolkit held the window shown, so its Show did nothing.
            gtk_widget_show(widget);
        } else if (++looks % kLooksBeforeAskingAgain == 0) {
            // GTK has shown it, but the window manager has not put it up.
            gdk_window_show(gtk_widget_get_window(widget));
        }
    });
    watch.Start(kLookMilliseconds);
    return dialog.ShowModal();
}
