#include "platform/keyboard_focus.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/window.h>

bool HoldsKeyboardFocus(const wxWindow& window) {
    GtkWidget* widget = window.GetHandle();
    if (widget == nullptr) return false;
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    if (!GTK_IS_WINDOW(top)) return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top));
    return focus != nullptr && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}

wxWindow* KeyboardFocusIn(wxWindow& top) {
    GtkWidget* widget = top.GetHandle();
    if (widget == nullptr || !GTK_IS_WINDOW(widget) || gtk_window_get_focus(GTK_WINDOW(widget)) == nullptr) {
        return nullptr;
    }
    // Down the windows that hold it, to the innermost; a child window that
    // is a top-level window of its own (a dialog) has a focus of its own.
    wxWindow* holder = &top;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (wxWindow* child : holder->GetChildren()) {
            if (!child->IsTopLevel() && HoldsKeyboardFocus(*child)) {
                holder = child;
                deeper = true;
                break;
            }
        }
    }
    return holder;
}

void GiveKeyboardFocus(wxWindow& window) {
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&window));
    if (top == nullptr || top->IsActive()) {
        window.SetFocus();
        return;
    }
    // The widget the toolkit's SetFocus works on: a window's own area, else
    // the control's widget that takes the keys; a container that takes no
    // focus itself hands it to its first child that does.
    GtkWidget* widget = window.m_wxwindow != nullptr ? window.m_wxwindow : window.m_focusWidget;
    if (widget == nullptr) return;
    if (GTK_IS_CONTAINER(widget) && !gtk_widget_get_can_focus(widget)) {
        gtk_widget_child_focus(widget, GTK_DIR_TAB_FORWARD);
    } else {
        gtk_widget_grab_focus(widget);
    }
}
