/*
 * Exercises the thumbnail settings dialog and the browse commands around it by reading and writing
 * the global thumbnail settings record directly. Edits and checks are found by control id and
 * filled in as a user would. The test then commits them with OnOK, OnReset or OnCancel and checks
 * the effect on the global record. One test runs the settings command through a CommandRouter and
 * answers the modal dialog from a callback queued on the frame. A stub DialogProvider lets the
 * folder picker run without a real dialog.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "browse/thumbnail_settings.h"
#include "browse/windows/browse_commands.h"
#include "browse/windows/folder_picker.h"
#include "browse/windows/image_list_view.h"
#include "browse/windows/thumbnail_setting_dialog.h"
#include "platform/command_binding.h"
#include "platform/command_router.h"
#include "platform/dialog_provider.h"
#include "resources/command_ids.h"
#include "tests/browse/windows/browse_toolkit.h"
#include "tests/support/temp_folder.h"

namespace {

// Settings are reset before each test as well as after, so every dialog opens on the defaults.
class SettingsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BrowseToolkit::started) GTEST_SKIP() << "no X display";
        ResetThumbnailSettings();
        frame = new wxFrame(nullptr, wxID_ANY, "settings");
    }
    void TearDown() override {
        if (!BrowseToolkit::started) return;
        if (frame != nullptr) frame->Destroy();
        PumpEvents(20);
        ResetThumbnailSettings();
    }
    wxFrame* frame = nullptr;
};

// On OK, width 200 is stored as 128, the empty height as 64 and a size limit of 5000000 as
// 4194303. Typing a day turns the date filter on, while the size filter stays off.
TEST_F(SettingsDialog, OkClampsWhatWasTyped) {
    CThumbnailSettingDialog dialog(frame);
    // The pattern and size-limit fields open on their default values.
    EXPECT_EQ(dialog.Edit(kIdSettingsPattern)->GetValue(), "*.*");
    EXPECT_EQ(dialog.Edit(kIdSettingsSizeTo)->GetValue(), "4194303");
    dialog.Edit(kIdSettingsWidth)->ChangeValue("200");
    dialog.Edit(kIdSettingsHeight)->ChangeValue("");
    dialog.Edit(kIdSettingsFromDay)->ChangeValue("2");
    dialog.Edit(kIdSettingsSizeTo)->ChangeValue("5000000");
    dialog.Edit(kIdSettingsPattern)->ChangeValue("*.png");
    dialog.Check(kIdSettingsShowAll)->SetValue(true);
    dialog.OnOK();
    const ThumbnailSettings& settings = GetThumbnailSettings();
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(settings.thumbnailWidth, 128);
    EXPECT_EQ(settings.thumbnailHeight, 64);
    EXPECT_EQ(settings.dateFilterOn, 1);
    EXPECT_EQ(settings.sizeToKb, 4194303);
    EXPECT_EQ(settings.sizeFilterOn, 0);
    EXPECT_STREQ(settings.namePattern, "*.png");
    EXPECT_EQ(settings.showAllFiles, 1);
}

// Each listed edit must be wide enough for its widest expected text, and each static text must get
// its best width. Every window at any depth must lie wholly inside the client area, and exactly
// ten labels are expected.
TEST_F(SettingsDialog, FieldsShowTheirTextWholeAndLabelsAreNotCut) {
    CThumbnailSettingDialog dialog(frame);
    const struct {
        int32_t id;
        const char* text;
    } fields[] = {{kIdSettingsFromYear, "2026"}, {kIdSettingsToYear, "2026"}, {kIdSettingsSizeTo, "4194303"},
                  {kIdSettingsFromMonth, "12"},  {kIdSettingsToDay, "31"},    {kIdSettingsHeight, "128"}};
    for (const auto& field : fields) {
        wxTextCtrl* edit = dialog.Edit(field.id);
        ASSERT_NE(edit, nullptr) << field.id;
        EXPECT_GE(edit->GetSize().x, edit->GetSizeFromTextSize(edit->GetTextExtent(field.text).x).x) << field.id;
    }
    const wxRect client(wxPoint(0, 0), dialog.GetClientSize());
    int labels = 0;
    // Depth-first walk over a stack of windows, starting from the dialog's direct children.
    std::vector<wxWindow*> pending(dialog.GetChildren().begin(), dialog.GetChildren().end());
    while (!pending.empty()) {
        wxWindow* window = pending.back();
        pending.pop_back();
        for (wxWindow* child : window->GetChildren()) pending.push_back(child);
        if (auto* text = dynamic_cast<wxStaticText*>(window)) {
            ++labels;
            EXPECT_GE(text->GetSize().x, text->GetBestSize().x) << text->GetLabel();
        }
        // Converts the position to dialog client coordinates by adding each ancestor's position
        // and client-area origin, up to but not including the dialog.
        wxPoint at = window->GetPosition();
        for (wxWindow* parent = window->GetParent(); parent != &dialog; parent = parent->GetParent()) {
            at += parent->GetPosition() + parent->GetClientAreaOrigin();
        }
        const wxRect inDialog(at, window->GetSize());
        EXPECT_TRUE(client.Contains(inDialog)) << window->GetLabel();
    }
    EXPECT_EQ(labels, 10);
}

// Reset writes the defaults into the global record at once and into the fields. Cancel then
// restores the record as it stood when the dialog was built, and memcmp checks every byte of it,
// including the whole pattern array.
TEST_F(SettingsDialog, ResetThenCancelRestoresTheOpeningRecord) {
    ThumbnailSettings& settings = GetThumbnailSettings();
    settings.thumbnailWidth = 100;
    settings.sizeFromKb = 7;
    settings.sizeFilterOn = 1;
    std::strcpy(settings.namePattern, "a*");
    const ThumbnailSettings before = settings;
    CThumbnailSettingDialog dialog(frame);
    dialog.OnReset();
    EXPECT_EQ(GetThumbnailSettings().thumbnailWidth, 64);  // live at once
    EXPECT_EQ(dialog.Edit(kIdSettingsWidth)->GetValue(), "64");
    dialog.OnCancel();
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(std::memcmp(&GetThumbnailSettings(), &before, sizeof before), 0);
}

// At first only a.png is listed. The settings command runs the modal dialog, whose OK turns on
// report view and showing all files, and afterwards the list is refilled with both files.
TEST_F(SettingsDialog, CommandAppliesReportViewAfterOk) {
    TempFolder temp;
    temp.WriteFile("a.png", 1);
    temp.WriteFile("b.txt", 1);
    auto* list = new CImageListView(frame);
    list->FillList(temp.Path().c_str());
    ASSERT_EQ(list->GetItemCount(), 1);
    CommandRouter router;
    RegisterBrowseCommands(router, frame, list);
    // Answer the modal dialog from inside its loop.
    frame->CallAfter([] {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<CThumbnailSettingDialog*>(window)) {
                dialog->Check(kIdSettingsReportView)->SetValue(true);
                dialog->Check(kIdSettingsShowAll)->SetValue(true);
                dialog->OnOK();
            }
        }
    });
    // Execute returns only after the modal dialog has closed, so the list can be checked straight
    // away.
    EXPECT_TRUE(router.Execute(kIdThumbnailSettings));
    EXPECT_TRUE(list->IsReportView());
    EXPECT_EQ(list->GetItemCount(), 2);  // refilled with the new settings

    // The refresh command also toggles sorting by name.
    EXPECT_TRUE(list->Model().SortByName());
    EXPECT_TRUE(router.Execute(kIdRefreshList));
    EXPECT_FALSE(list->Model().SortByName());
    EXPECT_TRUE(router.Execute(kIdRefreshList));  // twice restores the order
    EXPECT_TRUE(list->Model().SortByName());
    // The browse commands add exactly one accelerator: F5, bound to the toolkit id of the refresh
    // command.
    ASSERT_EQ(BrowseAcceleratorEntries().size(), 1u);
    EXPECT_EQ(BrowseAcceleratorEntries()[0].GetKeyCode(), WXK_F5);
    EXPECT_EQ(BrowseAcceleratorEntries()[0].GetCommand(), ToolkitId(kIdRefreshList));
}

// Answers the folder dialog with a fixed path, or cancels.
class FolderAnswer : public DialogProvider {
public:
    // PickFolder records the start folder and returns the fixed answer; every other dialog reports
    // nothing or Cancel.
    explicit FolderAnswer(std::optional<std::filesystem::path> answer) : answer_(std::move(answer)) {}
    std::optional<std::filesystem::path> OpenFile(const std::string&, const std::string&,
                                                  const std::filesystem::path&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> SaveFile(const std::string&, const std::string&,
                                                  const std::filesystem::path&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> PickFolder(const std::string&, const std::filesystem::path& start) override {
        started = start;
        return answer_;
    }
    std::optional<uint32_t> PickColour(uint32_t) override { return std::nullopt; }
    MessageAnswer ShowMessage(const std::string&, const std::string&, MessageButtons) override {
        return MessageAnswer::kCancel;
    }
    std::optional<std::string> EnterText(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    // Start folder from the last PickFolder call, read by the test.
    std::filesystem::path started;

private:
    std::optional<std::filesystem::path> answer_;
};

// Only an answer that is a folder comes back, while a file answer and a cancel both give "". The
// fourth argument is the start folder when given, and with null the third, "/home", is used
// instead. The provider is unset after each use, so no stub outlives its scope.
TEST(FolderPicker, ReturnsOnlyChosenFolders) {
    TempFolder temp;
    const std::string file = temp.WriteFile("file.png", 1);
    const struct {
        std::optional<std::filesystem::path> answer;
        std::string expected;
    } cases[] = {
        {std::filesystem::path(temp.Path()), temp.Path()},
        {std::filesystem::path(file), ""},
        {std::nullopt, ""},
    };
    for (const auto& c : cases) {
        FolderAnswer answer(c.answer);
        SetDialogProvider(&answer);
        EXPECT_EQ(FolderPicker::Browse(nullptr, "out", "/", temp.Path().c_str()), c.expected);
        EXPECT_EQ(answer.started, temp.Path());
        SetDialogProvider(nullptr);
    }
    FolderAnswer answer(std::nullopt);
    SetDialogProvider(&answer);
    FolderPicker::Browse(nullptr, "out", "/home", nullptr);
    EXPECT_EQ(answer.started, "/home");
    SetDialogProvider(nullptr);
}

}  // namespace
