#pragma once
// The filter menu in the main window: the eight categories (Ctrl+1..8), the
// repeat command (Ctrl+R) and batch conversion from the folder tree.

class CMainFrame;

// Registers the commands with frame's router (ahead of the command table)
// and the tree's batch action.
void RegisterFilterMenuCommands(CMainFrame& frame);

// Converts the folder chosen in the tree: asks for an output folder, repeats
// the last filter over every listed image and writes BMP files there.
void RunBatchConversion(CMainFrame& frame);
