#pragma once
// The menu bar, the accelerator table and the two tool bars, built from the
// command table.

#include <wx/accel.h>

#include "app/command_table.h"

class wxMenuBar;
class wxToolBar;

wxMenuBar* BuildMenuBar();
wxAcceleratorTable BuildAccelerators();
// Adds the buttons of bar (kMain or kTools) to toolBar and realises it.
void FillToolBar(wxToolBar* toolBar, CommandBar bar);
// The toolkit's key code for a virtual key of the table.
int ToolkitKeyCode(int32_t virtualKey);
