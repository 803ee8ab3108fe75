#include "app/cache_folder_commands.h"

#include "app/yem_doc.h"
#include "browse/thumbnail_cache.h"

void OnCreateCacheFolder(CommandUi& ui, const std::string& root) {
    if (!ui.AskYesNo(root + kCreateCacheQuestion)) return;
    bool created = false;
    {
        DocWaitCursor wait;
        created = CreateCacheRoot(root);
    }
    ui.ShowMessage(created ? kCacheCreated : kCacheCreateFailed);
}

void OnCleanCacheFolder(CommandUi& ui, const std::string& root, WalkHooks hooks) {
    if (!ui.AskYesNo(root + kCleanCacheQuestion)) return;
    DocWaitCursor wait;
    const std::function<void(const std::string&)> showPath = hooks.showPath;
    EmptyCacheRoot(root, std::move(hooks));
    if (showPath) showPath(kCacheCleaned);
}
