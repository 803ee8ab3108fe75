/*
 * Tests the cache folder commands through a UI that answers every yes/no question the same way and
 * records questions and messages. OnCreateCacheFolder asks with the path, then makes the folder
 * private to the user and reports by message; OnCleanCacheFolder asks, then walks the folder,
 * showing progress and its outcome through WalkHooks.showPath. The walk must never follow links,
 * whether inside the folder or as the folder itself. Removal goes through hooks.removeEntry and
 * abortKeyDown when they are set, so tests can make removal fail or cancel the walk; a failed or
 * cancelled emptying is told in the status row, not in a message box.
 */
#include "app/cache_folder_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Answers every question with `yes` and records questions and messages.
class AnsweringUi : public CommandUi {
public:
    // The remaining dialogs decline or cancel; these tests look only at questions and messages.
    std::optional<fs::path> ChooseOpenFile(const fs::path&) override { return std::nullopt; }
    std::optional<fs::path> ChooseSaveFile(const fs::path&) override { return std::nullopt; }
    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        return yes;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    SaveChangesAnswer AskSaveChanges(const std::string&) override { return SaveChangesAnswer::kCancel; }
    bool RunSizeDialog(SizeDialogMode, int32_t, int32_t, const std::string&, SizeAnswer*) override { return false; }
    std::optional<std::string> EnterText(const std::string&, const std::string&) override { return std::nullopt; }
    bool RunJpegSaveDialog(PackedDib*, const fs::path&, const std::string&) override { return false; }

    bool yes = true;
    std::vector<std::string> questions;
    std::vector<std::string> messages;
};

TEST(CacheFolderCommands, CreateAsksWithThePathAndReports) {
    TempFolder temp;
    const std::string root = temp / "cache/yemkaro/YEMCACHE";
    AnsweringUi ui;
    // Answering No creates nothing, not even the missing parent folders.
    ui.yes = false;
    OnCreateCacheFolder(ui, root);
    EXPECT_FALSE(fs::exists(temp / "cache"));
    ASSERT_EQ(ui.questions.size(), 1u);
    // The question is the path, a newline, then the fixed text.
    EXPECT_EQ(ui.questions[0], root + "\nｷｬｯｼｭﾌｫﾙﾀﾞを作成してよろしいですか？");
    EXPECT_TRUE(ui.messages.empty());

    ui.yes = true;
    OnCreateCacheFolder(ui, root);
    struct stat status {};
    ASSERT_EQ(::stat(root.c_str(), &status), 0);
    // Masking with 07777 keeps the permission bits, which must be exactly owner read, write and
    // search.
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"ｷｬｯｼｭﾌｫﾙﾀﾞ が作成されました。"}));

    // A plain file named "blocked" stands in the path, so the folder under it cannot be created
    // and the failure is reported by message.
    temp.WriteFile("blocked", 1);
    OnCreateCacheFolder(ui, temp / "blocked/YEMCACHE");
    EXPECT_EQ(ui.messages.back(), "ｷｬｯｼｭﾌｫﾙﾀﾞ の作成に失敗しました。");
}

TEST(CacheFolderCommands, EmptyingNeverFollowsALink) {
    TempFolder temp;
    temp.MakeFolder("outside/deep");
    temp.WriteFile("outside/deep/keep.jpg", 5);
    const std::string root = temp / "YEMCACHE";
    AnsweringUi ui;
    OnCreateCacheFolder(ui, root);
    // A folder inside the cache holding a file, a link to a folder outside, and a link to a file
    // outside.
    temp.MakeFolder("YEMCACHE/`photos");
    temp.WriteFile("YEMCACHE/`photos/a`jpg", 5);
    temp.Link(temp / "outside", "YEMCACHE/`photos/link");
    temp.Link(temp / "outside/deep/keep.jpg", "YEMCACHE/file-link");

    ui.yes = false;
    // Default hooks: removal and progress take the command's own path.
    OnCleanCacheFolder(ui, root, {});
    EXPECT_TRUE(fs::exists(temp / "YEMCACHE/`photos/a`jpg")) << "No keeps everything";
    ui.yes = true;
    std::vector<std::string> shown;
    WalkHooks hooks;
    hooks.showPath = [&shown](const std::string& path) { shown.push_back(path); };
    OnCleanCacheFolder(ui, root, hooks);
    EXPECT_EQ(ui.questions.back(),
              root + "\nｷｬｯｼｭﾌｫﾙﾀﾞ に保管されている ｻﾑﾈｲﾙ 画像をすべて削除します。\n\nよろしいですか？");
    EXPECT_TRUE(fs::exists(temp / "outside/deep/keep.jpg"));
    // symlink_status checks that the root itself is still a real folder, not a link.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(root)));
    EXPECT_TRUE(fs::is_empty(root));
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), "ｷｬｯｼｭﾌｫﾙﾀﾞ内のｻﾑﾈｲﾙ画像をすべて削除") << "what was done, not the last path";

    // The root itself a link: the link goes, a real empty root comes back.
    fs::remove(root);
    // The root is now a link to the outside folder, which must survive the emptying.
    temp.Link(temp / "outside", "YEMCACHE");
    OnCleanCacheFolder(ui, root, {});
    EXPECT_TRUE(fs::exists(temp / "outside/deep/keep.jpg"));
    EXPECT_FALSE(fs::is_symlink(root));
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_TRUE(fs::is_empty(root));
}

// Files the system will not remove (a read-only folder, for a user who is
// not root) leave the cache as it was: the status row says the emptying
// failed, never that it was done, and no message box opens. The cancel keys
// ending the walk say that instead.
TEST(CacheFolderCommands, EmptyingThatLeavesFilesSaysItFailed) {
    TempFolder temp;
    const std::string root = temp / "YEMCACHE";
    AnsweringUi ui;
    OnCreateCacheFolder(ui, root);
    const size_t messagesBefore = ui.messages.size();
    const struct {
        const char* name;
        bool filesStay;
        bool abort;
        const char* shown;
    } cases[] = {
        {"the files cannot be removed", true, false, "ｷｬｯｼｭﾌｫﾙﾀﾞ の掃除に失敗しました。"},
        {"the cancel keys end the walk", false, true, "処理が中断されました...."},
        {"everything goes", false, false, "ｷｬｯｼｭﾌｫﾙﾀﾞ内のｻﾑﾈｲﾙ画像をすべて削除"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp.MakeFolder("YEMCACHE/`photos");
        temp.WriteFile("YEMCACHE/`photos/a`jpg", 5);
        temp.WriteFile("YEMCACHE/`photos/b`jpg", 5);
        std::vector<std::string> shown;
        WalkHooks hooks;
        hooks.showPath = [&shown](const std::string& path) { shown.push_back(path); };
        // The abort case ends the walk at the first check of the cancel keys.
        hooks.abortKeyDown = [&c] { return c.abort; };
        // Folders are removed with rmdir, which fails on a folder still holding files; files are
        // unlinked only when the case lets them go.
        hooks.removeEntry = [&c](const std::string& path, bool isFolder) {
            if (isFolder) {
                ::rmdir(path.c_str());
            } else if (!c.filesStay) {
                ::unlink(path.c_str());
            }
        };
        OnCleanCacheFolder(ui, root, hooks);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.shown);
        // No case adds a message, whatever the outcome.
        EXPECT_EQ(ui.messages.size(), messagesBefore) << "the status row alone tells";
        EXPECT_TRUE(fs::is_directory(root));
    }
    // The last case removes everything, including what the earlier cases left behind.
    EXPECT_TRUE(fs::is_empty(root));
}

}  // namespace
