#pragma once
// Connects a CommandRouter to a window: menu and tool events run through it,
// update-UI events ask its rules. Ids the router does not know pass on.

class wxEvtHandler;
class CommandRouter;

void BindCommandRouter(wxEvtHandler* handler, CommandRouter& router);
