#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/listctrl.h>

#include "app/brush_model.h"
#include "app/file_commands.h"
#include "app/windows/layer_dialog.h"
#include "app/windows/main_frame.h"
#include "app/windows/yem_app.h"
#include "app/windows/yem_view.h"
#include "platform/command_binding.h"
#include "platform/dialog_provider.h"
#include "resources/command_ids.h"
#include "tests/app/windows/toolkit_environment.h"
#include "tests/support/pixel_at.h"

namespace {

class BrushWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
        ASSERT_TRUE(TheApp().StartUp(std::nullopt));
        Frame().SetSize(900, 650);
        Doc().CommitImage(MakeNewImage(120, 90, 0, 0xFFFFFF));
        PumpEvents(150);
    }
    void TearDown() override {
        if (CMainFrame* frame = TheApp().mainFrame) frame->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        if (ToolkitEnvironment::started) PumpEvents(50);
    }
    CMainFrame& Frame() { return *TheApp().mainFrame; }
    CYemDoc& Doc() { return Frame().Document(); }
    CYemView& View() { return *Frame().View(); }
    void Choose(int32_t id) {
        wxCommandEvent event(wxEVT_MENU, ToolkitId(id));
        Frame().ProcessWindowEvent(event);
    }
    void Mouse(wxEventType type, int x, int y) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.SetEventObject(&View());
        View().ProcessWindowEvent(event);
    }
    // Image coordinates equal client ones at 100 % with no scrolling.
    void Stroke(wxEventType down, wxEventType up, int x0, int y0, int x1, int y1) {
        Mouse(down, x0, y0);
        Mouse(wxEVT_MOTION, (x0 + x1) / 2, (y0 + y1) / 2);
        Mouse(wxEVT_MOTION, x1, y1);
        Mouse(up, x1, y1);
    }
};

}  // namespace

TEST_F(BrushWindowTest, BrushAndEraserToolsAreEnabled) {
    for (int32_t id : {kIdToolBrush, kIdToolEraser}) {
        Choose(id);
        EXPECT_EQ(Frame().ToolMode(), id);
    }
    EXPECT_TRUE(Frame().Brush().eraser);
    Choose(kIdToolRectangle);
    EXPECT_TRUE(Frame().Brush().eraser);  // kept until the brush is chosen again
    Choose(kIdToolBrush);
    EXPECT_FALSE(Frame().Brush().eraser);
}

TEST_F(BrushWindowTest, DragPaintsInOneUndoStepAfterTheConversion) {
    Choose(kIdToolBrush);
    BrushModel& brush = Frame().Brush();
    brush.random = false;
    brush.SetColourOverride(0x000000FF);
    ASSERT_TRUE(brush.SelectTipIndex(5));  // the 8-pixel tip
    const int32_t before = Doc().imageState.undoCount;
    const bool was32 = Doc().imageState.imageInfo.bitCount == 32;
    Stroke(wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, 10, 40, 60, 40);
    EXPECT_FALSE(View().HasCapture());
    EXPECT_EQ(Doc().imageState.undoCount, before + (was32 ? 1 : 2));
    EXPECT_EQ(Doc().imageState.imageInfo.bitCount, 32);
    for (int32_t x : {10, 35, 60}) {
        const DibPixel p = PixelAt(Doc().imageState.currentImage, x, 40);
        EXPECT_EQ(p.red, 255) << x;
        EXPECT_EQ(p.green, 0) << x;
    }
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 90, 40).green, 255);
    // A second stroke on the 32-bit image is one step of its own.
    Stroke(wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, 10, 70, 20, 70);
    EXPECT_EQ(Doc().imageState.undoCount, before + (was32 ? 2 : 3));
}

TEST_F(BrushWindowTest, RightClickWithTheBrushPicksTheColour) {
    Choose(kIdToolBrush);
    Doc().CommitImage(MakeNewImage(50, 50, 0, 0x00336699));
    PumpEvents(50);
    Mouse(wxEVT_RIGHT_DOWN, 20, 20);
    Mouse(wxEVT_RIGHT_UP, 20, 20);
    EXPECT_EQ(Doc().imageState.drawingColour, 0x00336699u);
    ASSERT_NE(Frame().Brush().Points(), nullptr);
    EXPECT_EQ(Frame().Brush().Points()[0].red, 0x99);
}

TEST_F(BrushWindowTest, EraserErasesAndRightButtonRestores) {
    Choose(kIdToolEraser);
    Frame().Brush().random = false;
    ASSERT_TRUE(Frame().Brush().SelectTipIndex(5));
    Stroke(wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, 30, 30, 30, 30);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 30, 30).alpha, 0);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 30, 30).red, 255);
    Stroke(wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, 30, 30, 30, 30);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 30, 30).alpha, 255);
}

TEST_F(BrushWindowTest, FillAndBorderPaintOrEraseAfterTheEraser) {
    BrushModel& brush = Frame().Brush();
    brush.Slot(brush.CurrentSlot()) = BrushColourSlot{0, 100, 50};  // pure red
    Choose(kIdToolRectangle);
    auto rectangle = [&] {
        Mouse(wxEVT_LEFT_DOWN, 10, 10);
        Mouse(wxEVT_MOTION, 30, 30);
        Mouse(wxEVT_LEFT_UP, 40, 40);
    };
    rectangle();
    Choose(kIdFillSelection);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 20, 20).green, 0);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 20, 20).red, 255);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 50, 50).green, 255);
    EXPECT_EQ(Doc().imageState.drawingColour, 0x000000FFu);

    Choose(kIdToolEraser);
    Choose(kIdToolRectangle);
    rectangle();
    Choose(kIdFillSelection);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 20, 20).alpha, 0);

    Doc().CommitImage(MakeNewImage(120, 90, 0, 0xFFFFFF));
    brush.random = false;
    ASSERT_TRUE(brush.SelectTipIndex(5));
    rectangle();
    const int32_t before = Doc().imageState.undoCount;
    Choose(kIdStrokeSelectionBorder);
    EXPECT_EQ(Doc().imageState.undoCount, before + 1);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 11, 20).alpha, 0);   // on the border
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 25, 25).alpha, 255);  // inside, away from it
}

TEST_F(BrushWindowTest, LayersWindowTogglesRecomposesAndMergesAfterAsking) {
    Choose(kIdBrushWindow);
    CLayerDialog* layers = Frame().LayersWindow();
    ASSERT_NE(layers, nullptr);
    EXPECT_TRUE(layers->IsShown());
    EXPECT_TRUE(Frame().QueryCommand(kIdBrushWindow).checked);
    ASSERT_EQ(layers->Stack().Count(), 1);
    EXPECT_EQ(layers->List()->GetItemCount(), 1);

    // A duplicate moved 100 pixels right, painted red: the display shows the stack.
    layers->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    layers->RunCommand(kLayerDuplicate);
    ASSERT_EQ(layers->Stack().Count(), 2);
    layers->MakeCurrent(0);
    Doc().CommitImage(MakeNewImage(120, 90, 0, 0x000000FF));
    ASSERT_TRUE(layers->Stack().SetOffsetX(100));
    Doc().RebuildDisplayBitmap();
    EXPECT_EQ(Doc().imageState.displayBitmap->PixelFromTop(50, 10)[2], 255);
    EXPECT_EQ(Doc().imageState.displayBitmap->PixelFromTop(50, 10)[1], 255);  // white: the red layer moved away
    EXPECT_EQ(Doc().imageState.displayBitmap->PixelFromTop(110, 10)[1], 0);
    int32_t x = 0, y = 0;
    EXPECT_TRUE(Doc().GetLayerOffset(&x, &y));
    EXPECT_EQ(x, 100);

    // Unticking the top layer recomposes without it.
    layers->List()->CheckItem(0, false);
    PumpEvents(100);
    EXPECT_EQ(Doc().imageState.displayBitmap->PixelFromTop(110, 10)[1], 255);

    // Merge all asks first; Cancel keeps the layers.
    struct Answer : DialogProvider {
        std::optional<std::filesystem::path> OpenFile(const std::string&, const std::string&,
                                                      const std::filesystem::path&) override { return {}; }
        std::optional<std::filesystem::path> SaveFile(const std::string&, const std::string&,
                                                      const std::filesystem::path&) override { return {}; }
        std::optional<std::filesystem::path> PickFolder(const std::string&,
                                                        const std::filesystem::path&) override { return {}; }
        std::optional<uint32_t> PickColour(uint32_t) override { return {}; }
        MessageAnswer ShowMessage(const std::string& text, const std::string&, MessageButtons) override {
            asked.push_back(text);
            return answer;
        }
        std::optional<std::string> EnterText(const std::string&, const std::string&,
                                             const std::string&) override { return {}; }
        MessageAnswer answer = MessageAnswer::kCancel;
        std::vector<std::string> asked;
    } dialogs;
    SetDialogProvider(&dialogs);
    layers->RunCommand(kLayerMergeAll);
    EXPECT_EQ(layers->Stack().Count(), 2);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0], "全てのレイヤを結合してよろしいですか？");
    dialogs.answer = MessageAnswer::kOk;
    layers->RunCommand(kLayerMergeAll);
    SetDialogProvider(nullptr);
    EXPECT_EQ(layers->Stack().Count(), 1);
    EXPECT_EQ(PixelAt(Doc().imageState.currentImage, 110, 10).green, 255);  // the hidden layer is not merged

    Choose(kIdBrushWindow);
    EXPECT_FALSE(layers->IsShown());
    EXPECT_FALSE(Frame().QueryCommand(kIdBrushWindow).checked);
}
