// The layers window when memory runs out: a command whose picture cannot be
// had is told and changes nothing, and the stack, the list and the document
// go on showing the same layers, so that the next commit and undo land
// where the user sees them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/listctrl.h>

#include "app/display_bitmap.h"
#include "app/file_commands.h"
#include "app/windows/brush_dialog.h"
#include "app/windows/layer_dialog.h"
#include "app/windows/main_frame.h"
#include "app/windows/yem_app.h"
#include "app/yem_doc.h"
#include "imagelib/packed_dib.h"
#include "platform/dialog_provider.h"
#include "resources/app_strings.h"
#include "resources/command_ids.h"
#include "tests/app/windows/answering_dialogs.h"
#include "tests/app/windows/main_frame_test.h"
#include "tests/app/windows/toolkit_environment.h"
#include "tests/support/failing_allocations.h"
#include "tests/support/layer_stack_view.h"
#include "tests/support/same_block.h"
#include "tests/support/toolkit_start.h"

namespace {

// The opened picture is 127 x 64 at 24 bits: a block of 24,616 bytes and a
// display picture of 24,576. The red layer is 200 x 100: more than 40,000
// bytes for its block and its display picture alike.
constexpr size_t kOpenedPictureBytes = 20000;
constexpr size_t kRedLayerBytes = 40000;

// Answers OK to the merge question; records every message.
struct OkDialogs : AnsweringDialogs {
    MessageAnswer ShowMessage(const std::string& text, const std::string& title, MessageButtons buttons) override {
        AnsweringDialogs::ShowMessage(text, title, buttons);
        return buttons == MessageButtons::kOkCancel ? MessageAnswer::kOk : MessageAnswer::kYes;
    }
    int32_t OutOfMemoryMessages() const {
        return static_cast<int32_t>(std::count(messages.begin(), messages.end(), std::string(kOutOfMemoryText)));
    }
};

std::vector<uint8_t> BlockBytes(PackedDib* image) {
    DibInfo info{};
    if (DibGetInfo(image, &info) == 0) return {};
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(image);
    return std::vector<uint8_t>(bytes, bytes + info.blockSize);
}

// What the document shows and can step back to.
struct DocumentView {
    PackedDib* image;
    std::vector<uint8_t> bytes;
    int32_t undoCount;
    std::vector<uint8_t> display;
    bool operator==(const DocumentView&) const = default;
};

class LayersWindowMemory : public MainFrameTest {
protected:
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
        ASSERT_NO_FATAL_FAILURE(StartOnTestFile("bmpsuite/g/rgb24.bmp"));
        SetDialogProvider(&dialogs);
        // The brush window opens with the layers window; had first, it
        // meets no failing allocation of theirs.
        Frame().GetBrushWindow();
    }
    // Runs action as the main loop runs queued work, inside the net that
    // tells the user of a want of memory; the work queued before it (the
    // windows' own first steps) runs first, before the allocations fail.
    void RunQueued(const std::function<void()>& action, size_t minBytes, uint32_t kinds, int32_t allowFirst = 0) {
        while (wxTheApp->HasPendingEvents()) wxTheApp->ProcessPendingEvents();
        FailingAllocations failing(minBytes, kinds, allowFirst);
        bool ran = false;
        wxTheApp->CallAfter(action);
        wxTheApp->CallAfter([&] { ran = true; });
        ASSERT_TRUE(PumpEventsUntil([&] { return ran; }));
        EXPECT_GT(failing.Failures(), 0);
    }
    DocumentView ViewOfDocument() {
        const DisplayBitmap* display = Doc().imageState.displayBitmap;
        return {Doc().imageState.currentImage, BlockBytes(Doc().imageState.currentImage), Doc().imageState.undoCount,
                display != nullptr ? display->bits : std::vector<uint8_t>()};
    }
    // Clicks the list's item at position, as the user chooses a layer.
    void Choose(CLayerDialog& layers, int32_t position) {
        layers.List()->SetItemState(position, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    // The layers window with two layers: the opened picture at the bottom
    // and, on top of it, a 200 x 100 red one, chosen.
    CLayerDialog& OpenTwoLayers() {
        MainFrameTest::Choose(kIdBrushWindow);
        CLayerDialog& layers = *Frame().LayersWindow();
        Choose(layers, 0);
        layers.RunCommand(kLayerDuplicate);
        Choose(layers, 0);
        Doc().CommitImage(MakeNewImage(200, 100, 0, 0x000000FF));
        return layers;
    }
    // The stack, the list and the document show the same layers: the list
    // item for item with its mark on the current layer, the document the
    // current layer's picture and the composite of the layers as they are.
    void ExpectAgreement(CLayerDialog& layers) {
        const LayerStack& stack = layers.Stack();
        wxListCtrl* list = layers.List();
        ASSERT_EQ(list->GetItemCount(), stack.Count());
        for (int32_t i = 0; i < stack.Count(); ++i) {
            EXPECT_EQ(list->GetItemText(i).utf8_string(), stack.ItemText(i)) << i;
            EXPECT_EQ(static_cast<int32_t>(list->GetItemData(i)), stack.Item(i).slot) << i;
            EXPECT_EQ(list->IsItemChecked(i), stack.Item(i).checked) << i;
        }
        const int32_t current = stack.CurrentPosition();
        ASSERT_GE(current, 0);
        EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), current);
        EXPECT_TRUE(SameBlock(Doc().imageState.currentImage, stack.Slot(stack.Item(current).slot).image));
        if (stack.Count() >= 2) {
            const DibPtr composite(stack.Flatten(-1));
            EXPECT_TRUE(SameBlock(Doc().imageState.layerComposite, composite.get()));
        } else {
            EXPECT_EQ(Doc().imageState.layerComposite, nullptr);
        }
        ASSERT_NE(Doc().imageState.displayBitmap, nullptr);
        EXPECT_EQ(Doc().imageState.displayBitmap->bits, ComposeDisplayBitmap(Doc().ShownImage())->bits);
    }

    OkDialogs dialogs;
};

// Without memory for its first layer the layers window is not made: the
// user is told, nothing shows, and the picture and its undo steps are as
// they were. With memory the same command opens it.
TEST_F(LayersWindowMemory, AWindowWithoutItsFirstLayerIsNotShown) {
    const DocumentView before = ViewOfDocument();
    RunQueued([this] { MainFrameTest::Choose(kIdBrushWindow); }, kOpenedPictureBytes, kFailImageBlocks);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kOutOfMemoryText});
    EXPECT_TRUE(Frame().LayersWindow() == nullptr || !Frame().LayersWindow()->IsShown());
    EXPECT_FALSE(Frame().GetBrushWindow()->IsShown());
    EXPECT_FALSE(Frame().QueryCommand(kIdBrushWindow).checked);
    EXPECT_TRUE(ViewOfDocument() == before);

    MainFrameTest::Choose(kIdBrushWindow);
    ASSERT_NE(Frame().LayersWindow(), nullptr);
    EXPECT_TRUE(Frame().LayersWindow()->IsShown());
    EXPECT_EQ(Frame().LayersWindow()->Stack().Count(), 1);
    ExpectAgreement(*Frame().LayersWindow());
}

// Each layer command with the picture it needs, or the display of its
// result, out of memory: the user is told, and the layers, the list and the
// document are as they were. The list then takes the user's clicks, and a
// commit and its undo reach the layer on show.
TEST_F(LayersWindowMemory, ALayerCommandWithoutMemoryChangesNothingAndAllAgree) {
    const auto menu = [](int32_t command) {
        return [command](CLayerDialog& layers) {
            wxCommandEvent event(wxEVT_MENU, command);
            layers.HandleWindowEvent(event);
        };
    };
    const struct {
        const char* name;
        int32_t chosen;  // the list position chosen first: 0 the red layer, 1 the opened picture
        std::function<void(CLayerDialog&)> run;
        uint32_t kinds;
        size_t minBytes;
        int32_t allowFirst;
    } cases[] = {
        {"add a layer, its copy failing", 0, menu(kLayerDuplicate), kFailImageBlocks, kRedLayerBytes, 0},
        {"delete the red layer, the copy of the one below failing", 0, menu(kLayerDelete), kFailImageBlocks,
         kOpenedPictureBytes, 0},
        {"delete the bottom layer, the red one's copy failing", 1, menu(kLayerDelete), kFailImageBlocks,
         kRedLayerBytes, 0},
        {"delete the bottom layer, the display failing", 1, menu(kLayerDelete), kFailNew, kRedLayerBytes, 0},
        {"merge down, the merge failing", 0, menu(kLayerMergeDown), kFailImageBlocks, kOpenedPictureBytes, 0},
        {"merge down, the merged layer's copy failing", 0, menu(kLayerMergeDown), kFailImageBlocks,
         kOpenedPictureBytes, 1},
        {"merge all, the merge failing", 0, menu(kLayerMergeAll), kFailImageBlocks, kOpenedPictureBytes, 0},
        {"merge all, the merged layer failing", 0, menu(kLayerMergeAll), kFailImageBlocks, kOpenedPictureBytes, 1},
        {"move the red layer down, its copy failing", 0, [](CLayerDialog& l) { l.MoveSelected(false); },
         kFailImageBlocks, kRedLayerBytes, 0},
        {"move the red layer down, the display failing", 0, [](CLayerDialog& l) { l.MoveSelected(false); },
         kFailNew, kRedLayerBytes, 0},
        {"choose the bottom layer, its copy failing", 0, [this](CLayerDialog& l) { Choose(l, 1); },
         kFailImageBlocks, kOpenedPictureBytes, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseMainFrame();
        SetUp();
        CLayerDialog& layers = OpenTwoLayers();
        Choose(layers, c.chosen);
        ASSERT_EQ(layers.Stack().CurrentPosition(), c.chosen);
        ExpectAgreement(layers);
        const LayerStackView stackBefore = ViewOf(layers.Stack());
        const DocumentView documentBefore = ViewOfDocument();
        RunQueued([&] { c.run(layers); }, c.minBytes, c.kinds, c.allowFirst);
        EXPECT_EQ(dialogs.OutOfMemoryMessages(), 1);
        EXPECT_TRUE(ViewOf(layers.Stack()) == stackBefore);
        EXPECT_TRUE(ViewOfDocument() == documentBefore);
        ExpectAgreement(layers);

        // The list takes clicks: the other layer becomes current.
        Choose(layers, 1 - c.chosen);
        EXPECT_EQ(layers.Stack().CurrentPosition(), 1 - c.chosen);
        ExpectAgreement(layers);
        // A commit reaches the layer on show, and so does its undo.
        const std::vector<uint8_t> shown = BlockBytes(Doc().imageState.currentImage);
        Doc().CommitImage(MakeNewImage(30, 20, 0, 0x00FF0000));
        EXPECT_EQ(layers.Stack().Count(), 2);
        ExpectAgreement(layers);
        Doc().OnEditUndo();
        EXPECT_EQ(BlockBytes(Doc().imageState.currentImage), shown);
        ExpectAgreement(layers);
        dialogs.messages.clear();
    }
}

// A hidden layer whose composite cannot be had: the user is told, the stack
// and the list keep the change the user made, and the view composes it as
// soon as it paints with memory, rather than go on showing the layer.
TEST_F(LayersWindowMemory, AChangeWhoseCompositeCannotBeHadIsComposedAtTheNextPaint) {
    CLayerDialog& layers = OpenTwoLayers();
    while (wxTheApp->HasPendingEvents()) wxTheApp->ProcessPendingEvents();
    {
        FailingAllocations failing(kOpenedPictureBytes, kFailImageBlocks);
        layers.List()->CheckItem(0, false);
        ASSERT_TRUE(PumpEventsUntil([&] { return !dialogs.messages.empty(); }));
        EXPECT_GT(failing.Failures(), 0);
    }
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kOutOfMemoryText});
    EXPECT_FALSE(layers.Stack().Item(0).checked);
    EXPECT_FALSE(layers.List()->IsItemChecked(0));
    View().Refresh();
    const DibPtr composite(layers.Stack().Flatten(-1));
    EXPECT_TRUE(PumpEventsUntil([&] { return SameBlock(Doc().imageState.layerComposite, composite.get()); }, 5000));
    ExpectAgreement(layers);
}

}  // namespace
