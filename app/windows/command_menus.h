#pragma once
// The menu bar, the accelerator table and the two tool bars, built from the
// command table.

#include <span>

#include <wx/accel.h>

#include "app/command_table.h"

class wxMenuBar;
class wxToolBar;

wxMenuBar* BuildMenuBar();
// The table's keys, then those of extra whose key (with its modifiers) the
// table does not bind yet: one key runs one command, and a key listed in
// both places is bound once.
wxAcceleratorTable BuildAccelerators(std::span<const wxAcceleratorEntry> extra = {});
// Adds the buttons of bar (kMain or kTools) to toolBar and realises it.
void FillToolBar(wxToolBar* toolBar, CommandBar bar);
// The toolkit's key code for a virtual key of the table.
int ToolkitKeyCode(int32_t virtualKey);
