#pragma once
// The document's commands that act on the thumbnail list: the thumbnail
// settings dialog and the list's refresh (F5), which flips the sort order.

#include <vector>

#include <wx/accel.h>

class CommandRouter;
class CImageListView;
class wxWindow;

// Runs the settings dialog over parent; after OK the list applies the
// settings and refills from its current folder. list may be null.
void RunThumbnailSettingsCommand(wxWindow* parent, CImageListView* list);
// Flips the list between name and time order and refills it.
void RunRefreshListCommand(CImageListView* list);

// Registers both commands (always enabled) with router.
void RegisterBrowseCommands(CommandRouter& router, wxWindow* parent, CImageListView* list);

// The accelerators of these commands: F5 for the refresh, with the command
// in its toolkit form (ToolkitId).
std::vector<wxAcceleratorEntry> BrowseAcceleratorEntries();
