/*
 * Connects the thumbnail settings and refresh commands to the list view and supplies the refresh
 * key. Each handler is a lambda that holds the parent and list pointers given at registration.
 */
#include "browse/windows/browse_commands.h"

#include "browse/windows/image_list_view.h"
#include "browse/windows/thumbnail_setting_dialog.h"
#include "platform/command_binding.h"
#include "platform/command_router.h"
#include "platform/modal_hook.h"
#include "resources/command_ids.h"

void RunThumbnailSettingsCommand(wxWindow* parent, CImageListView* list) {
    CThumbnailSettingDialog dialog(parent);
    // When the dialog is cancelled or there is no list, the list is left as it was.
    if (RunModal(dialog) != wxID_OK || list == nullptr) return;
    // The settings are applied before the refill, so the fill already uses the new values.
    list->ApplyThumbnailSettings();
    list->FillList(nullptr);
}

void RunRefreshListCommand(CImageListView* list) {
    // A null list makes the command do nothing.
    if (list != nullptr) list->ToggleSortOrder();
}

void RegisterBrowseCommands(CommandRouter& router, wxWindow* parent, CImageListView* list) {
    router.Add(kIdThumbnailSettings, [parent, list] { RunThumbnailSettingsCommand(parent, list); });
    router.Add(kIdRefreshList, [list] { RunRefreshListCommand(list); });
}

std::vector<wxAcceleratorEntry> BrowseAcceleratorEntries() {
    // Keys carry the toolkit's form of the id, as the frame's menus do.
    return {wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F5, ToolkitId(kIdRefreshList))};
}
