#include "platform/modal_hook.h"

#include <vector>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

#include "platform/keyboard_focus.h"
#include "platform/shown_on_screen.h"

namespace {
ModalHook gHook;
// Dialogs and questions open now, nested ones counted each.
int gOpenDialogs = 0;
// The windows set with SetFocusAfterDialogs; the first of a top-level
// window's that can take the focus serves it.
std::vector<wxWeakRef<wxWindow>> gFocusAfterDialogs;

// Whether window can take the keyboard focus of top now.
bool CanTakeFocus(wxWindow* window, const wxWindow& top) {
    return window != nullptr && !window->IsBeingDeleted() && window->IsShownOnScreen() && window->IsEnabled() &&
           wxGetTopLevelParent(window) == &top;
}

wxWindow* FocusAfterDialogsOf(const wxWindow& top) {
    for (wxWindow* window : gFocusAfterDialogs) {
        if (CanTakeFocus(window, top)) return window;
    }
    return nullptr;
}
}  // namespace

ModalDialogScope::ModalDialogScope() {
    // Any of them may be disabled while the dialog runs, not only the one
    // it was opened from.
    for (wxWindow* top : wxTopLevelWindows) {
        if (top->IsShown()) kept_.push_back({top, KeyboardFocusIn(*top)});
    }
    // Counted only once nothing above can throw: a scope that never began
    // has no destructor to count it out, and a count left raised would
    // refuse every later paste.
    ++gOpenDialogs;
}

ModalDialogScope::~ModalDialogScope() {
    --gOpenDialogs;
    for (const KeptFocus& kept : kept_) GiveFocusBack(kept);
}

void ModalDialogScope::GiveFocusBack(const KeptFocus& kept) {
    wxWindow* top = kept.topLevel;
    if (top == nullptr || top->IsBeingDeleted() || !top->IsShown() || !top->IsEnabled()) return;
    // GTK keeps the focus through a dialog that leaves the window enabled;
    // and a focus that the dialog's work moved on stays where it went.
    if (KeyboardFocusIn(*top) != nullptr) return;
    wxWindow* focus = kept.focus;
    if (!CanTakeFocus(focus, *top)) focus = FocusAfterDialogsOf(*top);
    // The window may not be active again yet: GTK keeps the focus as the
    // window's own until the window manager activates it.
    if (focus != nullptr) GiveKeyboardFocus(*focus);
}

void SetFocusAfterDialogs(wxWindow& window) {
    std::erase_if(gFocusAfterDialogs, [](const wxWeakRef<wxWindow>& kept) { return kept.get() == nullptr; });
    gFocusAfterDialogs.emplace_back(&window);
}

bool InsideModalWork() {
    if (gOpenDialogs > 0) return true;
    // The program's main loop runs GTK's at level 1; a dialog's own loop
    // runs another inside it.
    if (gtk_main_level() > 1) return true;
    const wxEventLoopBase* active = wxEventLoopBase::GetActive();
    return active != nullptr && wxTheApp != nullptr && active == wxTheApp->GetMainLoop() && active->IsYielding();
}

int RunModal(wxDialog& dialog) {
    ModalDialogScope open;
    if (!gHook) return ShowModalOnScreen(dialog);
    // The hook may end the dialog by hand: the result it returns is the answer.
    return gHook(dialog);
}

void SetModalHook(ModalHook hook) { gHook = std::move(hook); }

void CloseOnEscape(wxDialog& dialog) {
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_ESCAPE) {
            event.Skip();
            return;
        }
        dialog.Close();
    });
}
