#include "platform/keyboard_focus.h"

#include <gtk/gtk.h>
#include <wx/window.h>

bool HoldsKeyboardFocus(const wxWindow& window) {
    GtkWidget* widget = window.GetHandle();
    if (widget == nullptr) return false;
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    if (!GTK_IS_WINDOW(top)) return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top));
    return focus != nullptr && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}
