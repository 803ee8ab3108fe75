#include "browse/windows/browse_commands.h"

#include "browse/pane_codes.h"
#include "browse/windows/image_list_view.h"
#include "browse/windows/thumbnail_setting_dialog.h"
#include "platform/command_router.h"

void RunThumbnailSettingsCommand(wxWindow* parent, CImageListView* list) {
    CThumbnailSettingDialog dialog(parent);
    if (dialog.ShowModal() != wxID_OK || list == nullptr) return;
    list->ApplyThumbnailSettings();
    list->FillList(nullptr);
}

void RunRefreshListCommand(CImageListView* list) {
    if (list != nullptr) list->ToggleSortOrder();
}

void RegisterBrowseCommands(CommandRouter& router, wxWindow* parent, CImageListView* list) {
    router.Add(kIdThumbnailSettings, [parent, list] { RunThumbnailSettingsCommand(parent, list); });
    router.Add(kIdRefreshList, [list] { RunRefreshListCommand(list); });
}

std::vector<wxAcceleratorEntry> BrowseAcceleratorEntries() {
    return {wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F5, kIdRefreshList)};
}
