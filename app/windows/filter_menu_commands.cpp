/*
 * Registers the filter-category and repeat-last-filter commands, and runs batch conversion of the
 * folder tree's selection. The batch asks to save the document first. PrepareBatchOutputFolder
 * then picks and creates a fresh output folder. RunBatchLoop runs through BatchHooks callbacks
 * that read the image list, check the abort key and show progress in the status bar. The run ends
 * with a status line and, when saves failed, a message.
 */
#include "app/windows/filter_menu_commands.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include <wx/statusbr.h>

#include "app/filter_commands.h"
#include "app/windows/frame_command_ui.h"
#include "app/windows/main_frame.h"
#include "browse/windows/folder_picker.h"
#include "browse/windows/folder_tree_view.h"
#include "browse/windows/image_list_view.h"
#include "filters/filter_categories.h"
#include "filters/filter_dialog.h"
#include "platform/abort_key.h"
#include "platform/dialog_provider.h"
#include "platform/status_messages.h"
#include "platform/text_convert.h"
#include "resources/app_strings.h"
#include "resources/command_ids.h"

namespace {

// snprintf cuts off text longer than the 64-byte buffer; a pattern with a single %d simply leaves
// b unused.
std::string Format(const char* pattern, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// The output folder for inputFolder, made new; "" when the user declines or
// it cannot be made.
std::string PrepareBatchOutputFolder(CMainFrame& frame, const std::string& inputFolder) {
    // No folder selected in the tree means no batch.
    if (inputFolder.empty()) return {};
    const std::string chosen = FolderPicker::Browse(&frame, "出力先を指定してください", nullptr, nullptr);
    if (chosen.empty()) return {};
    // The existence test is handed to BatchOutputCandidate; a file-system error counts as "does
    // not exist".
    const std::string candidate = BatchOutputCandidate(chosen, inputFolder, [](const std::string& path) {
        std::error_code error;
        return std::filesystem::exists(path, error);
    });
    const std::string question = "入力元 " + inputFolder + "\n出力先 " + candidate + "\n\n" +
                                 BatchCommandText(theFilterDialog.filterName) + "をおこないますか?";
    if (Dialogs().ShowMessage(question, kAppTitle, MessageButtons::kOkCancel) !=
        MessageAnswer::kOk) {
        return {};
    }
    std::error_code error;
    // The candidate must not exist yet and must be created here; an already existing folder takes
    // the failure path below.
    if (!std::filesystem::exists(candidate, error) && std::filesystem::create_directory(candidate, error)) {
        return candidate;
    }
    Dialogs().ShowMessage("ディレクトリの作成に失敗しました！\n\n" + candidate, kAppTitle,
                          MessageButtons::kOk);
    return {};
}

}  // namespace

void RunBatchConversion(CMainFrame& frame) {
    CYemDoc& doc = frame.Document();
    CImageListView* list = frame.ImageList();
    // Both the list pane and the tree pane must exist.
    if (list == nullptr || frame.FolderTree() == nullptr) return;
    FrameCommandUi ui(&frame);
    // The batch pushes the user's image out of the undo ring.
    if (!doc.SaveModified(ui)) return;
    const std::string inputFolder = frame.FolderTree()->GetSelectedPath();
    const std::string outputFolder = PrepareBatchOutputFolder(frame, inputFolder);
    if (outputFolder.empty()) return;

    BatchHooks hooks;
    hooks.itemCount = [list] { return list->GetItemCount(); };
    hooks.itemText = [list](int32_t index) {
        // An index out of range gives an empty name instead of reading past the vector.
        const auto& items = list->Model().Items();
        return index >= 0 && index < static_cast<int32_t>(items.size()) ? items[index].name : std::string();
    };
    hooks.loadItem = [list](int32_t index, bool* outOfMemory) {
        return list->LoadItemImage(index, false, outOfMemory);
    };
    hooks.abort = [] { return IsAbortKeyDown(); };
    // Shows width, height, bit depth and the 1-based position, e.g. index 4 of 20 shows " 5/20";
    // shows nothing when the image info cannot be read.
    hooks.progress = [&frame](int32_t index, int32_t count, PackedDib* image) {
        wxStatusBar* bar = frame.GetStatusBar();
        DibInfo info{};
        if (bar == nullptr || DibGetInfo(image, &info) == 0) return;
        bar->SetStatusText(ToWx(Format(" %d x %d", info.width, info.height)), 1);
        bar->SetStatusText(ToWx(Format(" %d bit", info.bitCount, 0)), 2);
        bar->SetStatusText(ToWx(Format(" %d/%d", index + 1, count)), 3);
        bar->Update();
    };
    BatchOutcome outcome;
    {
        DocWaitCursor wait;
        outcome = RunBatchLoop(doc, outputFolder, hooks);
    }
    const std::string text = BatchClosingText(outcome);
    if (wxStatusBar* bar = frame.GetStatusBar()) SetStatusPaneNow(bar, text);
    // Only the failure count and the first failed path follow the save-failed text, e.g. "3: " and
    // then that path.
    if (outcome.failed > 0) {
        ui.ShowMessage(std::string(kSaveFailedText) + "\n\n" + std::to_string(outcome.failed) + ": " +
                       outcome.firstFailedPath);
    }
}

void RegisterFilterMenuCommands(CMainFrame& frame) {
    CommandRouter& router = frame.Router();
    // Each category's code is copied into its handler; the command is enabled whenever the
    // document has an image and is never checked.
    for (const FilterCategoryEntry& category : FilterCategories()) {
        const int32_t code = category.code;
        router.Add(
            category.menuCommand,
            [&frame, code] { RunFilterCategory(frame.Document(), code, frame.ToolMode()); },
            [&frame] { return CommandState{frame.Document().HasImage(), false}; });
    }
    router.Add(
        kIdRepeatLastFilter,
        [&frame] { RunFilterCategory(frame.Document(), kRepeatLastFilterCode, frame.ToolMode()); },
        [&frame] { return CommandState{UpdateLastFilterAvailable(frame.Document()), false}; });
    frame.SetPaneAction(PaneAction::kBatchConversion, [&frame] { RunBatchConversion(frame); });
}
