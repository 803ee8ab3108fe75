#include "platform/command_binding.h"

#include <wx/event.h>

#include "platform/command_router.h"

void BindCommandRouter(wxEvtHandler* handler, CommandRouter& router) {
    handler->Bind(wxEVT_MENU, [&router](wxCommandEvent& event) {
        if (!router.Has(event.GetId()) || !router.Execute(event.GetId())) event.Skip();
    });
    handler->Bind(wxEVT_UPDATE_UI, [&router](wxUpdateUIEvent& event) {
        if (!router.Has(event.GetId())) {
            event.Skip();
            return;
        }
        const CommandState state = router.Query(event.GetId());
        event.Enable(state.enabled);
        if (event.IsCheckable()) event.Check(state.checked);
    });
}
