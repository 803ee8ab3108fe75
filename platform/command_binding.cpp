#include "platform/command_binding.h"

#include <wx/event.h>

#include "platform/command_router.h"

void BindCommandRouter(wxEvtHandler* handler, CommandRouter& router) {
    handler->Bind(wxEVT_MENU, [&router](wxCommandEvent& event) {
        // A known command ends here even when its rule keeps it from running,
        // so no other handler picks up what the rule disabled.
        const int32_t id = CommandIdFromToolkit(event.GetId());
        if (!router.Has(id)) {
            event.Skip();
            return;
        }
        router.Execute(id);
    });
    handler->Bind(wxEVT_UPDATE_UI, [&router](wxUpdateUIEvent& event) {
        const int32_t id = CommandIdFromToolkit(event.GetId());
        if (!router.Has(id)) {
            event.Skip();
            return;
        }
        const CommandState state = router.Query(id);
        event.Enable(state.enabled);
        if (event.IsCheckable()) event.Check(state.checked);
    });
}
