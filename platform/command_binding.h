#pragma once
// Connects a CommandRouter to a window: menu and tool events run through it,
// update-UI events ask its rules. Ids the router does not know pass on.
//
// The program's command ids run up to 59393, beyond the toolkit's item ids
// (below 0x7FFF), so menus, keys and bars carry them shifted down by
// kToolkitIdOffset; the shifted range 2776..29393 stays clear of the
// toolkit's own ids (4999..5999).

#include <cstdint>

class wxEvtHandler;
class CommandRouter;

constexpr int32_t kToolkitIdOffset = 30000;

constexpr int ToolkitId(int32_t commandId) { return commandId - kToolkitIdOffset; }
constexpr int32_t CommandIdFromToolkit(int toolkitId) { return toolkitId + kToolkitIdOffset; }

void BindCommandRouter(wxEvtHandler* handler, CommandRouter& router);
