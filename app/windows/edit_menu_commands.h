#pragma once
// The edit menu's clipboard, join, crop, margin and transparency commands in
// the main window, and the thumbnail list's joins and transfers.

class CMainFrame;

// Registers the commands with frame's router (ahead of the command table)
// and the list's actions.
void RegisterEditMenuCommands(CMainFrame& frame);
