#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "app/file_commands.h"
#include "app/option_bar_layout.h"
#include "app/windows/main_frame.h"
#include "app/windows/option_bar.h"
#include "app/windows/yem_app.h"
#include "app/windows/yem_view.h"
#include "browse/pane_codes.h"
#include "browse/windows/folder_tree_view.h"
#include "browse/windows/image_list_view.h"
#include "codecs/bmp_codec.h"
#include "codecs/png_codec.h"
#include "filters/filter_categories.h"
#include "filters/filter_dialog.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"
#include "platform/abort_key.h"
#include "platform/command_binding.h"
#include "platform/status_messages.h"
#include "platform/text_convert.h"
#include "resources/command_ids.h"
#include "tests/app/windows/main_frame_test.h"
#include "tests/app/windows/toolkit_environment.h"
#include "tests/support/temp_folder.h"
#include "tests/support/toolkit_leak_suppressions.h"

namespace {

const std::string kTestData = YEM_TESTDATA_DIR;
// Room for the panes and a small image in the view.
const wxSize kMovedFrameSize(560, 420);

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

class MainWindow : public MainFrameTest {
protected:
    void SetUp() override {
        if (!ToolkitEnvironment::started) GTEST_SKIP() << "no display";
    }
    void TearDown() override {
        SetAbortKeyProbe(nullptr);
        MainFrameTest::TearDown();
    }
};

TEST_F(MainWindow, StartsWithAnImageAndShowsItsPixelsAtTheViewsOrigin) {
    const std::string file = kTestData + "/bmpsuite/g/rgb24.bmp";
    ASSERT_TRUE(TheApp().StartUp(std::filesystem::path(file)));
    CMainFrame& frame = Frame();
    PumpEvents(700);
    ASSERT_TRUE(frame.IsShown());
    EXPECT_TRUE(TheApp().Idle().ViewHasPainted());

    EXPECT_EQ(frame.TreePane()->GetSize().x, kTreePaneWidth);
    EXPECT_EQ(frame.ListPane()->GetSize().x, kListPaneWidth);
    EXPECT_GT(frame.View()->GetSize().x, 100);
    EXPECT_EQ(frame.Document().GetTitle(), "無題") << "the title is set after the image opens";
    EXPECT_TRUE(frame.Document().HasImage());

    PackedDib* image = frame.Document().imageState.currentImage;
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(image, &info));
    frame.UpdateIndicators();
    EXPECT_EQ(FromWx(frame.GetStatusBar()->GetStatusText(1)),
              " " + std::to_string(info.width) + " x " + std::to_string(info.height));

    // Read the view back from the screen and compare it with the image. Other
    // windowed tests share the display and open their windows at its top
    // left, so the frame moves to the bottom right corner, out of their way,
    // and is raised and read again while anything still covers it.
    const wxSize display = wxGetDisplaySize();
    frame.SetSize(display.x - kMovedFrameSize.x, display.y - kMovedFrameSize.y, kMovedFrameSize.x,
                  kMovedFrameSize.y);
    PumpEvents(100);
    CYemView* view = frame.View();
    const int32_t w = std::min(info.width, view->GetClientSize().x);
    const int32_t h = std::min(info.height, view->GetClientSize().y);
    const struct { int32_t x, y; } points[] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w / 2, h / 3}, {w - 1, h - 1}};
    wxImage seen;
    auto matches = [&] {
        for (const auto& p : points) {
            DibPixel pixel{};
            DibReadPixels(&info, p.x, p.y, DibRunWord(1, 1), kRunRect, &pixel);
            if (seen.GetRed(p.x, p.y) != pixel.red || seen.GetGreen(p.x, p.y) != pixel.green ||
                seen.GetBlue(p.x, p.y) != pixel.blue) {
                return false;
            }
        }
        return true;
    };
    for (int32_t attempt = 0; attempt < 20; ++attempt) {
        frame.Raise();
        PumpEvents(100);
        wxBitmap shot(w, h, 24);
        {
            wxMemoryDC memory(shot);
            wxScreenDC screen;
            const wxPoint origin = view->GetScreenPosition();
            ASSERT_TRUE(memory.Blit(0, 0, w, h, &screen, origin.x, origin.y));
        }
        seen = shot.ConvertToImage();
        if (matches()) break;
    }
    for (const auto& p : points) {
        DibPixel pixel{};
        DibReadPixels(&info, p.x, p.y, DibRunWord(1, 1), kRunRect, &pixel);
        EXPECT_EQ(seen.GetRed(p.x, p.y), pixel.red) << p.x << "," << p.y;
        EXPECT_EQ(seen.GetGreen(p.x, p.y), pixel.green) << p.x << "," << p.y;
        EXPECT_EQ(seen.GetBlue(p.x, p.y), pixel.blue) << p.x << "," << p.y;
    }
}

// The program gives the filter dialog its window, so the Filter menu's
// categories open on screen rather than returning at once.
TEST_F(MainWindow, StartingGivesTheFilterDialogItsWindow) {
    ASSERT_TRUE(TheApp().StartUp(std::nullopt));
    EXPECT_NE(theFilterDialog.Host(), nullptr);
}

// From its start the program outlives a file-size limit (ulimit -f): a save
// past it fails as on a full disk instead of ending the program; the file
// commands' tests show the save's side.
TEST_F(MainWindow, TheProgramIgnoresTheFileSizeSignal) {
    struct sigaction current {};
    ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
}

// Under the window manager the tests start: it gives the bars their real
// allocations, and a control squeezed below its minimum makes GTK complain.
TEST_F(MainWindow, StartsAndTogglesItsBarsWithoutToolkitComplaints) {
    // From before the first show, which lays every bar out once.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(TheApp().StartUp(std::nullopt));
    PumpEventsUntil([&] { return Frame().IsShownOnScreen() && TheApp().Idle().ViewHasPainted(); });
    EXPECT_TRUE(Frame().Router().Execute(kIdViewToolbar));
    PumpEvents(50);
    EXPECT_TRUE(Frame().Router().Execute(kIdViewToolbar));
    PumpEvents(50);
    for (const int32_t tool : {kIdToolRectangle, kIdToolPolygon, kIdToolLasso, kIdToolSimilarColour, kIdToolGrowCut,
                               kIdToolText, kIdToolBrush, kIdToolEraser, kIdToolRectangle}) {
        Frame().Router().Execute(tool);
        PumpEvents(50);
    }
    // Made narrow by the user: the frame keeps the width its tool bar needs.
    Frame().SetSize(300, 300);
    PumpEvents(100);
    EXPECT_GE(Frame().GetClientSize().x, Frame().GetToolBar()->GetBestSize().x);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("Gtk-CRITICAL"), std::string::npos) << said;
    EXPECT_EQ(said.find("Gtk-WARNING"), std::string::npos) << said;
}

TEST_F(MainWindow, UnreadableCommandLineFileEndsWithoutAWindow) {
    const std::string file = kTestData + "/PILLOW-LICENSE.txt";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(TheApp().StartUp(std::filesystem::path(file)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "yemkaro: " + file + ": not an image this program reads\n");
    PumpEvents(50);
    EXPECT_EQ(TheApp().mainFrame, nullptr);
    EXPECT_TRUE(wxTopLevelWindows.IsEmpty());
    EXPECT_FALSE(TheApp().StartUp(std::filesystem::path("/no/such/file.png")));
    PumpEvents(50);
    EXPECT_TRUE(wxTopLevelWindows.IsEmpty());
}

TEST_F(MainWindow, ADroppedFileOpensAndAnUnreadableOneChangesNothing) {
    ASSERT_TRUE(TheApp().StartUp(std::nullopt));
    CMainFrame& frame = Frame();
    EXPECT_FALSE(frame.Document().HasImage());
    EXPECT_EQ(frame.Document().GetTitle(), "無題");
    wxFileDropTarget* target = dynamic_cast<wxFileDropTarget*>(frame.View()->GetDropTarget());
    ASSERT_NE(target, nullptr);

    wxArrayString files;
    files.Add(PathToWx(kTestData + "/pngsuite/basn2c08.png"));
    files.Add(PathToWx(kTestData + "/pngsuite/missing.png"));
    EXPECT_TRUE(target->OnDropFiles(5, 5, files));
    EXPECT_TRUE(frame.Document().HasImage());
    EXPECT_EQ(frame.Document().GetTitle(), "basn2c08.png");
    EXPECT_EQ(frame.Document().imageState.imageInfo.width, 32);
}

TEST_F(MainWindow, ProgressMarksAppearInPaneZeroAndEscCancels) {
    ASSERT_TRUE(TheApp().StartUp(std::nullopt));
    PumpEvents(100);
    wxStatusBar* bar = Frame().GetStatusBar();
    ProgressBegin(60);
    for (int32_t i = 0; i < 30; ++i) EXPECT_EQ(ProgressTick(), 0);
    EXPECT_EQ(FromWx(bar->GetStatusText(0)), std::string(15, 'O'));
    for (int32_t i = 0; i < 30; ++i) ProgressTick();
    EXPECT_EQ(FromWx(bar->GetStatusText(0)), std::string(30, 'O'));
    SetAbortKeyProbe([] { return true; });  // Esc held
    EXPECT_NE(ProgressTick(), 0);
    ProgressEnd();
    EXPECT_EQ(FromWx(bar->GetStatusText(0)), "");
    ShowDoneMessage(false);
    EXPECT_EQ(FromWx(bar->GetStatusText(0)), "処理が中断されました....");
    ShowDoneMessage(true);
    EXPECT_EQ(FromWx(bar->GetStatusText(0)), "処理完了....");
}

// The child of parent whose text is name, after filling parent as a user's
// click on its button would.
wxTreeItemId ChildNamed(CFolderTreeView& tree, const wxTreeItemId& parent, const std::string& name) {
    tree.ExpandItem(parent);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree.GetFirstChild(parent, cookie); item.IsOk();
         item = tree.GetNextChild(parent, cookie)) {
        if (FromWx(tree.GetItemText(item)) == name) return item;
    }
    return wxTreeItemId();
}

// The tree item of an absolute folder, walked down from the "/" root.
wxTreeItemId ItemOfFolder(CFolderTreeView& tree, const std::filesystem::path& folder) {
    wxTreeItemId item = ChildNamed(tree, tree.GetRootItem(), "/");
    for (const std::filesystem::path& part : folder.relative_path()) {
        if (!item.IsOk()) break;
        item = ChildNamed(tree, item, part.string());
    }
    return item;
}

TEST_F(MainWindow, TheTreeOpensAFolderIntoTheListAndAClickOpensItsImage) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // Two small images the list shows and a file it does not.
    DibPtr blue(MakeNewImage(5, 3, 0, 0x00FF0000));
    DibPtr red(MakeNewImage(4, 6, 0, 0x000000FF));
    ASSERT_EQ(BmpSave((folder / "a-blue.bmp").c_str(), blue.get(), 0), 1);
    ASSERT_TRUE(PngSave((folder / "b-red.png").c_str(), red.get(), kPngAllFilters, false));
    std::FILE* notes = std::fopen((folder / "notes.txt").c_str(), "wb");
    ASSERT_NE(notes, nullptr);
    std::fputs("not an image", notes);
    std::fclose(notes);

    ASSERT_TRUE(TheApp().StartUp(std::nullopt));
    CMainFrame& frame = Frame();
    PumpEvents(300);
    CFolderTreeView* tree = frame.FolderTree();
    CImageListView* list = frame.ImageList();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(TheApp().treePane, tree);
    EXPECT_EQ(TheApp().listPane, list);
    EXPECT_EQ(frame.TreePane()->GetSize().x, kTreePaneWidth);
    EXPECT_EQ(frame.ListPane()->GetSize().x, kListPaneWidth);

    wxTreeItemIdValue cookie;
    const wxTreeItemId first = tree->GetFirstChild(tree->GetRootItem(), cookie);
    ASSERT_TRUE(first.IsOk()) << "the tree is filled after its first showing";
    EXPECT_EQ(FromWx(tree->GetItemText(first)), "/");
    EXPECT_EQ(list->GetItemCount(), 0);

    const wxTreeItemId chosen = ItemOfFolder(*tree, folder.Path());
    ASSERT_TRUE(chosen.IsOk()) << folder.Path();
    EXPECT_EQ(tree->GetItemPath(chosen), folder.Path());
    tree->OpenItem(chosen);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemPath(0), folder / "a-blue.bmp");
    EXPECT_EQ(list->GetItemPath(1), folder / "b-red.png");
    frame.UpdateIndicators();
    EXPECT_EQ(FromWx(frame.GetStatusBar()->GetStatusText(3)), " 2 ﾌｧｲﾙ");

    list->OnItemClick(1, true);
    EXPECT_FALSE(frame.Document().HasImage()) << "a Ctrl+click opens nothing";
    list->OnItemClick(1, false);
    ASSERT_TRUE(frame.Document().HasImage());
    EXPECT_EQ(frame.Document().GetTitle(), "b-red.png");
    const DibInfo& info = frame.Document().imageState.imageInfo;
    EXPECT_EQ(info.width, 4);
    EXPECT_EQ(info.height, 6);
    DibPixel pixel{};
    DibReadPixels(&info, 2, 3, DibRunWord(1, 1), kRunRect, &pixel);
    EXPECT_EQ(pixel.red, 255);
    EXPECT_EQ(pixel.green, 0);
    EXPECT_EQ(pixel.blue, 0);

    list->OnItemClick(0, false);
    EXPECT_EQ(frame.Document().GetTitle(), "a-blue.bmp");
    EXPECT_EQ(frame.Document().imageState.imageInfo.width, 5);
    EXPECT_TRUE(frame.Document().CanUndo()) << "opening from the list is an undoable step";
}

TEST_F(MainWindow, PaneNotificationsAndTheListCommandsReachThePanes) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    DibPtr image(MakeNewImage(2, 2, 0, 0x00808080));
    for (const char* name : {"one.bmp", "two.bmp"}) {
        ASSERT_EQ(BmpSave((folder / name).c_str(), image.get(), 0), 1);
    }
    ASSERT_TRUE(TheApp().StartUp(std::nullopt));
    CMainFrame& frame = Frame();
    PumpEvents(200);
    CFolderTreeView* tree = frame.FolderTree();
    CImageListView* list = frame.ImageList();
    tree->SetMenuShower([](wxMenu&, const wxPoint&) {});
    list->SetMenuShower([](wxMenu&, const wxPoint&) {});

    // Nothing chosen and nothing listed: the tree's slide show and batch are grayed.
    tree->OnRightClick(wxPoint(-50, -50));
    wxMenu& treeMenu = tree->ContextMenu();
    EXPECT_FALSE(treeMenu.IsEnabled(treeMenu.FindItemByPosition(0)->GetId()));
    EXPECT_FALSE(treeMenu.IsEnabled(treeMenu.FindItemByPosition(2)->GetId()));

    const wxTreeItemId chosen = ItemOfFolder(*tree, folder.Path());
    ASSERT_TRUE(chosen.IsOk());
    tree->SetFocusedItem(chosen);
    tree->OpenItem(chosen);
    ASSERT_EQ(list->GetItemCount(), 2);
    frame.OnPaneNotify(kNotifyMenuOpening, tree);
    EXPECT_TRUE(treeMenu.IsEnabled(treeMenu.FindItemByPosition(0)->GetId())) << "the frame starts slide shows";
    EXPECT_FALSE(treeMenu.IsEnabled(treeMenu.FindItemByPosition(2)->GetId())) << "no filter to repeat yet";
    EXPECT_EQ(FromWx(treeMenu.FindItemByPosition(2)->GetItemLabel()), "一括変換[ﾌｨﾙﾀなし]");

    // Tab in the tree: the list takes the focus and selects an item.
    frame.SetPaneAction(PaneAction::kSlideShowFromList, [] {});
    EXPECT_EQ(list->GetSelectedItem(), -1);
    list->OnContextMenu(wxPoint(0, 0));
    EXPECT_FALSE(list->IsMenuCommandEnabled(kListMenuIdFullScreen)) << "nothing selected";
    EXPECT_TRUE(tree->OnTreeKey(WXK_TAB));
    EXPECT_GE(list->GetSelectedItem(), 0);
    list->OnContextMenu(wxPoint(0, 0));
    EXPECT_TRUE(list->IsMenuCommandEnabled(kListMenuIdFullScreen));

    // With an image open the joins and transfers pass their rule, and each
    // has the document's action behind it.
    frame.Document().CommitImage(MakeNewImage(4, 4, 0, 0));
    list->OnContextMenu(wxPoint(0, 0));
    for (int32_t id = kListMenuIdJoinLeft; id <= kListMenuIdTransferPalette; ++id) {
        EXPECT_TRUE(list->IsMenuCommandEnabled(id)) << id;
    }
    EXPECT_TRUE(list->IsMenuCommandEnabled(kListMenuIdRefresh));

    // Once a filter has been chosen (Cancel still leaves it to repeat), the
    // tree's batch is enabled and named after it.
    SetModalHook([](wxDialog&) { return wxID_CANCEL; });
    frame.Router().Execute(FindFilterCategory(1)->menuCommand);
    SetModalHook(nullptr);
    ASSERT_TRUE(frame.QueryCommand(kIdRepeatLastFilter).enabled);
    ASSERT_FALSE(theFilterDialog.filterName.empty());
    frame.OnPaneNotify(kNotifyMenuOpening, tree);
    EXPECT_TRUE(treeMenu.IsEnabled(treeMenu.FindItemByPosition(2)->GetId()));
    EXPECT_EQ(FromWx(treeMenu.FindItemByPosition(2)->GetItemLabel()), "一括変換[" + theFilterDialog.filterName + " ]");

    // F5 is bound once, to the list's refresh, which flips the sort order.
    wxKeyEvent f5(wxEVT_KEY_DOWN);
    f5.m_keyCode = WXK_F5;
    EXPECT_EQ(frame.GetAcceleratorTable()->GetCommand(f5), ToolkitId(kIdRefreshList));
    EXPECT_TRUE(frame.QueryCommand(kIdRefreshList).enabled);
    EXPECT_TRUE(frame.QueryCommand(kIdThumbnailSettings).enabled);
    ASSERT_TRUE(list->Model().SortByName());
    EXPECT_TRUE(frame.Router().Execute(kIdRefreshList));
    EXPECT_FALSE(list->Model().SortByName());
    EXPECT_EQ(list->GetItemCount(), 2) << "refilled from the same folder";
    EXPECT_TRUE(frame.Router().Execute(kIdRefreshList));

    // The tree's refresh leaves the list empty, also for a later refill.
    tree->OnMenuCommand(kTreeMenuIdRefresh);
    EXPECT_EQ(list->GetItemCount(), 0);
    list->FillList(nullptr);
    EXPECT_EQ(list->GetItemCount(), 0);
    frame.UpdateIndicators();
    EXPECT_EQ(FromWx(frame.GetStatusBar()->GetStatusText(3)), " 0 ﾌｧｲﾙ");
}

// Where window lies in frame's client area, by the toolkit's own layout.
wxPoint PlaceInFrame(const wxWindow* window, const wxWindow* frame) {
    wxPoint place;
    for (; window != nullptr && window != frame; window = window->GetParent()) place += window->GetPosition();
    return place;
}

// At the frame's first size every tool's controls lie on the row of the
// tool buttons, and the panes below the bar keep their places whichever
// tool is chosen.
TEST_F(MainWindow, EveryToolsOptionsLieOnOneRowAndThePanesStayPut) {
    ASSERT_TRUE(TheApp().StartUp(std::nullopt));
    CMainFrame& frame = Frame();
    COptionBar& bar = *frame.OptionBar();
    const wxWindow* panes[] = {frame.TreePane(), frame.ListPane(), frame.View()};
    const auto panePlaces = [&] {
        std::vector<wxPoint> places;
        for (const wxWindow* pane : panes) places.push_back(PlaceInFrame(pane, &frame));
        return places;
    };
    // The bar is laid out for good once it has been drawn with the new
    // controls (GTK measures a control in full only then, and the bar fits
    // it again in the idle time that follows, within the same pass of the
    // event loop) and every control is as wide as it needs.
    const auto paints = std::make_shared<int32_t>(0);
    bar.Bind(wxEVT_PAINT, [paints](wxPaintEvent& event) {
        ++*paints;
        event.Skip();
    });
    const auto settled = [&] {
        if (!bar.IsShownOnScreen() || *paints == 0) return false;
        for (const int32_t slot : OptionLayout(frame.ToolMode())) {
            if (slot == kOptionGap) continue;
            wxWindow* control = bar.Control(slot);
            if (control == nullptr || control->GetSize().x < OptionControlNeededWidth(*control, slot)) return false;
        }
        return true;
    };
    ASSERT_TRUE(PumpEventsUntil([&] { return settled() && TheApp().Idle().ViewHasPainted(); }));
    const std::vector<wxPoint> places = panePlaces();
    const int barHeight = bar.GetSize().y;
    const wxWindow* firstButton = bar.FindWindow(ToolkitId(kIdToolRectangle));
    ASSERT_NE(firstButton, nullptr);
    const wxRect row = firstButton->GetRect();

    for (const int32_t tool : {kIdToolText, kIdToolRectangle, kIdToolPolygon, kIdToolSimilarColour, kIdToolGrowCut,
                               kIdToolBrush, kIdToolText, kIdToolEraser, kIdToolLasso}) {
        SCOPED_TRACE(testing::Message() << "tool " << tool);
        *paints = 0;
        ASSERT_TRUE(frame.Router().Execute(tool));
        ASSERT_TRUE(PumpEventsUntil(settled));
        for (const int32_t slot : OptionLayout(tool)) {
            if (slot == kOptionGap) continue;
            const wxRect place = bar.Control(slot)->GetRect();
            EXPECT_TRUE(place.GetTop() >= row.GetTop() && place.GetBottom() <= row.GetBottom())
                << "control " << slot << " at y " << place.y << ", " << place.height << " high; the row is "
                << row.y << ", " << row.height << " high";
            EXPECT_LE(place.GetRight(), bar.GetClientSize().x) << "control " << slot;
        }
        EXPECT_EQ(bar.GetSize().y, barHeight);
        EXPECT_EQ(panePlaces(), places);
    }
}

// A main tool-bar button is enabled exactly when its menu item or key is,
// by the one rule of its command: the palette only for an image of 8 bits
// or fewer. Each is checked as the idle-time update leaves it.
TEST_F(MainWindow, TheToolBarButtonsFollowTheirCommandsRules) {
    ASSERT_TRUE(TheApp().StartUp(std::nullopt));
    CMainFrame& frame = Frame();
    wxToolBar* bar = frame.GetToolBar();
    wxMenuBar* menus = frame.GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(menus, nullptr);
    const auto buttonsFollowRules = [&] {
        for (const int32_t id : kMainToolBarIds) {
            if (id != 0 && bar->GetToolEnabled(ToolkitId(id)) != frame.QueryCommand(id).enabled) return false;
        }
        return true;
    };
    const struct {
        const char* picture;
        PackedDib* (*make)();
        int32_t convert;  // a colour-depth command run on the picture made, or 0
        bool palette;
    } cases[] = {
        {"none", [] { return static_cast<PackedDib*>(nullptr); }, 0, false},
        {"24 bits", [] { return MakeNewImage(8, 8, 0, 0x00336699); }, 0, false},
        {"8 bits", [] { return MakeNewImage(8, 8, 0, 0x00336699); }, kIdConvert8Bit, true},
        {"24 bits again", [] { return MakeNewImage(8, 8, 0, 0x00996633); }, 0, false},
        {"32 bits", [] { return MakeNewImage(8, 8, 1, 0); }, 0, false},
        {"1 bit", [] { return MakeNewImage(8, 8, 0, 0x00FFFFFF); }, kIdConvert1Bit, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        if (PackedDib* made = c.make()) Doc().CommitImage(made);
        if (c.convert != 0) {
            ASSERT_TRUE(frame.Router().Execute(c.convert));
        }
        ASSERT_EQ(frame.QueryCommand(kIdPalette).enabled, c.palette);
        EXPECT_TRUE(PumpEventsUntil(buttonsFollowRules));
        EXPECT_EQ(bar->GetToolEnabled(ToolkitId(kIdPalette)), c.palette);
        for (const int32_t id : kMainToolBarIds) {
            if (id == 0) continue;
            EXPECT_EQ(bar->GetToolEnabled(ToolkitId(id)), frame.QueryCommand(id).enabled) << "button " << id;
        }
        frame.DoMenuUpdates();
        EXPECT_EQ(menus->IsEnabled(ToolkitId(kIdPalette)), c.palette);
    }
}

// A disabled button shows a grey picture of its own: the faded colours the
// toolkit would draw instead still look usable.
TEST_F(MainWindow, EveryToolBarButtonHasAGreyPictureForWhenItIsDisabled) {
    ASSERT_TRUE(TheApp().StartUp(std::nullopt));
    wxToolBar* bar = Frame().GetToolBar();
    ASSERT_NE(bar, nullptr);
    for (const int32_t id : kMainToolBarIds) {
        if (id == 0) continue;
        const wxToolBarToolBase* tool = bar->FindById(ToolkitId(id));
        ASSERT_NE(tool, nullptr) << id;
        const wxBitmap normal = tool->GetNormalBitmap();
        const wxBitmap disabled = tool->GetDisabledBitmap();
        ASSERT_TRUE(disabled.IsOk()) << "button " << id;
        EXPECT_EQ(disabled.GetSize(), normal.GetSize()) << "button " << id;
        const wxImage picture = disabled.ConvertToImage();
        int32_t coloured = 0, shown = 0;
        for (int y = 0; y < picture.GetHeight(); ++y) {
            for (int x = 0; x < picture.GetWidth(); ++x) {
                if (picture.IsTransparent(x, y)) continue;
                ++shown;
                const int r = picture.GetRed(x, y), g = picture.GetGreen(x, y), b = picture.GetBlue(x, y);
                coloured += std::max({r, g, b}) - std::min({r, g, b}) > 8;
            }
        }
        EXPECT_GT(shown, 0) << "button " << id;
        EXPECT_EQ(coloured, 0) << "button " << id;
    }
}

}  // namespace
