#include "platform/modal_hook.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>

namespace {
ModalHook gHook;
// Dialogs and questions open now, nested ones counted each.
int gOpenDialogs = 0;
}  // namespace

ModalDialogScope::ModalDialogScope() { ++gOpenDialogs; }

ModalDialogScope::~ModalDialogScope() { --gOpenDialogs; }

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
    if (!gHook) return dialog.ShowModal();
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
