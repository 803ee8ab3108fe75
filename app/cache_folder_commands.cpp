/*
 * Runs the two cache-folder commands, each behind a yes/no question that carries the root path,
 * with a wait cursor shown during the file work.
 */
#include "app/cache_folder_commands.h"

#include "app/yem_doc.h"
#include "browse/thumbnail_cache.h"
#include "resources/app_strings.h"

void OnCreateCacheFolder(CommandUi& ui, const std::string& root) {
    if (!ui.AskYesNo(root + kCreateCacheQuestion)) return;
    bool created = false;
    {
        // The block ends the wait cursor before the message box appears.
        DocWaitCursor wait;
        created = CreateCacheRoot(root);
    }
    ui.ShowMessage(created ? kCacheCreated : kCacheCreateFailed);
}

void OnCleanCacheFolder(CommandUi& ui, const std::string& root, WalkHooks hooks) {
    if (!ui.AskYesNo(root + kCleanCacheQuestion)) return;
    DocWaitCursor wait;
    // showPath is copied before hooks move into EmptyCacheRoot, so the result can still be shown.
    const std::function<void(const std::string&)> showPath = hooks.showPath;
    const CacheEmptying emptying = EmptyCacheRoot(root, std::move(hooks));
    if (!showPath) return;
    switch (emptying) {
        case CacheEmptying::kEmptied: showPath(kCacheCleaned); break;
        case CacheEmptying::kAborted: showPath(kAbortedText); break;
        case CacheEmptying::kNotEmptied: showPath(kCacheCleanFailed); break;
    }
}
