#include "platform/clipboard_owner.h"

#include <gdk/gdk.h>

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
