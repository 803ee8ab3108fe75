#include "platform/clipboard_owner.h"

#include <gtk/gtk.h>

#include <exception>
#include <utility>

#include <wx/app.h>

bool ClipboardOwnedHere() {
    if (gdk_display_get_default() == nullptr) return false;
    // The toolkit wraps any owner in a window object; one of ours is one a
    // widget of this program stands behind, which is also the toolkit's own
    // test for answering a read at once.
    GdkWindow* owner = gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD);
    if (owner == nullptr) return false;
    gpointer widget = nullptr;
    gdk_window_get_user_data(owner, &widget);
    return widget != nullptr;
}

std::string ToolkitDisplayName() {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) return {};
    const char* name = gdk_display_get_name(display);
    return name != nullptr ? name : "";
}

namespace {

std::function<void()> gOwnerChanged;

// The toolkit calls this from C, which nothing may unwind through: what the
// function throws reaches the main loop's net as a queued call's would, and
// is dropped only when even queuing it finds no memory.
void OnOwnerChange(GtkClipboard*, GdkEvent*, gpointer) {
    try {
        if (gOwnerChanged) gOwnerChanged();
    } catch (...) {
        try {
            if (wxTheApp != nullptr) {
                wxTheApp->CallAfter([error = std::current_exception()] { std::rethrow_exception(error); });
            }
        } catch (...) {
        }
    }
}

}  // namespace

bool WatchClipboardOwner(std::function<void()> changed) {
    gOwnerChanged = std::move(changed);
    static bool connected = false;
    if (connected) return true;
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || !gdk_display_supports_selection_notification(display)) return false;
    connected = true;
    // The toolkit's clipboard object lives as long as the display.
    g_signal_connect(gtk_clipboard_get_for_display(display, GDK_SELECTION_CLIPBOARD), "owner-change",
                     G_CALLBACK(OnOwnerChange), nullptr);
    return true;
}
