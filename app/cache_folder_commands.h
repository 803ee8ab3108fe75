#pragma once
// The document's two commands on the thumbnail cache folder: create its
// root, and empty it (everything below the root goes, then the root is made
// again). Both ask first; the root is the thumbnail list's.

#include <string>

#include "app/command_ui.h"
#include "browse/file_walker.h"

constexpr char kCreateCacheQuestion[] = "\nｷｬｯｼｭﾌｫﾙﾀﾞを作成してよろしいですか？";
constexpr char kCacheCreated[] = "ｷｬｯｼｭﾌｫﾙﾀﾞ が作成されました。";
constexpr char kCacheCreateFailed[] = "ｷｬｯｼｭﾌｫﾙﾀﾞ の作成に失敗しました。";
constexpr char kCleanCacheQuestion[] =
    "\nｷｬｯｼｭﾌｫﾙﾀﾞ に保管されている ｻﾑﾈｲﾙ 画像をすべて削除します。\n\nよろしいですか？";

// Asks with the root's path; on Yes creates the root under the wait cursor
// and reports how that went.
void OnCreateCacheFolder(CommandUi& ui, const std::string& root);
// The status pane's text once the cache is emptied (the command's own
// description), in place of the last path the walk showed.
constexpr char kCacheCleaned[] = "ｷｬｯｼｭﾌｫﾙﾀﾞ内のｻﾑﾈｲﾙ画像をすべて削除";
// In its place when something in the root could not be removed.
constexpr char kCacheCleanFailed[] = "ｷｬｯｼｭﾌｫﾙﾀﾞ の掃除に失敗しました。";

// Asks with the root's path; on Yes empties the root under the wait cursor,
// showing paths and testing the cancel keys through hooks, then shows
// through the same hook kCacheCleaned, kCacheCleanFailed, or the aborted
// text when the cancel keys ended it. No message box.
void OnCleanCacheFolder(CommandUi& ui, const std::string& root, WalkHooks hooks);
