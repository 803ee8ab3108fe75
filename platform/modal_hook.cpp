#include "platform/modal_hook.h"

#include <wx/dialog.h>

namespace {
ModalHook gHook;
}  // namespace

int RunModal(wxDialog& dialog) {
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
