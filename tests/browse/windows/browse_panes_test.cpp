/*
 * Drives a folder tree pane and an image list pane, wired together in one frame, through their
 * public calls and synthetic key, mouse and wheel events. Each test checks what the panes list,
 * which notification codes they send and what reaches the document opener. Both panes report into
 * one shared notice vector, so tests compare whole code sequences, and the tests expect it to be
 * empty after SetUp. Tests skip when the global toolkit environment found no display. Thumbnail
 * settings are global, so TearDown resets them after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "browse/pane_codes.h"
#include "browse/thumbnail_settings.h"
#include "browse/windows/folder_tree_view.h"
#include "browse/windows/image_list_view.h"
#include "browse/windows/thumbnail_grid.h"
#include "browse/windows/thumbnail_report_list.h"
#include "imagelib/packed_dib.h"
#include "platform/first_show.h"
#include "tests/browse/windows/browse_toolkit.h"
#include "tests/support/temp_folder.h"
#include "tests/support/toolkit_leak_suppressions.h"

namespace {

namespace fs = std::filesystem;

// Registering the environment during static initialisation starts the toolkit once, before any
// test in the process runs.
const auto* const gToolkit = testing::AddGlobalTestEnvironment(new BrowseToolkit);
// Path to the shared test data, taken from the YEM_TESTDATA_DIR macro; the two real images in
// SetUp link into it.
const std::string kTestData = YEM_TESTDATA_DIR;

// One recorded callback: the code a pane sent and the window that sent it, or kMenuShown with a
// null sender when a menu shower ran.
struct Notice {
    uint32_t code;
    wxWindow* sender;
};

// Both panes in a frame over a folder of several kinds of files: two real
// images (links into the test data), a text file, a hidden file, an
// archive, a sub-folder holding only a file, and a hidden sub-folder.
class BrowsePanes : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BrowseToolkit::started) GTEST_SKIP() << "no X display";
        // Symlinks keep the real images in the test data folder, and the a-, b- and c- prefixes
        // fix the name order that the list tests rely on.
        fs::create_symlink(kTestData + "/pngsuite/basn2c08.png", temp / "b-colour.png");
        fs::create_symlink(kTestData + "/bmpsuite/g/pal8.bmp", temp / "a-palette.bmp");
        // c-broken.jpg is 40 bytes that no reader can decode, but it is still listed by its name;
        // the explicit older time puts it last in the newest-first sort.
        temp.WriteFile("c-broken.jpg", 40, LocalNoon(2001, 3, 1));
        temp.WriteFile("notes.txt", 10);
        temp.WriteFile(".hidden.png", 10);
        temp.WriteFile("pack.zip", 10);
        temp.MakeFolder("only-files");
        temp.WriteFile("only-files/readme.txt", 1);
        temp.MakeFolder("empty");
        temp.MakeFolder(".git");

        frame = new wxFrame(nullptr, wxID_ANY, "browse", wxDefaultPosition, wxSize(700, 500));
        tree = new CFolderTreeView(frame);
        list = new CImageListView(frame);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(tree, 1, wxEXPAND);
        sizer->Add(list, 2, wxEXPAND);
        frame->SetSizer(sizer);
        // One recorder serves both panes, so notices from the tree and the list interleave in the
        // order they were sent, and the sender field tells them apart.
        auto record = [this](uint32_t code, wxWindow* sender) { notices.push_back({code, sender}); };
        tree->SetNotify(record);
        list->SetNotify(record);
        // Linking the list pane lets opening a tree item fill the list with that folder, which the
        // tests read back through list->Model().LastPath().
        tree->SetListPane(list);
        // Registering *.zip makes pack.zip a known archive, so the tree lists it as a kArchive
        // item.
        tree->ArchiveExtensions().AddPatterns("*.zip");
        tree->SetMenuShower([this](wxMenu&, const wxPoint&) { notices.push_back({kMenuShown, nullptr}); });
        list->SetMenuShower([this](wxMenu&, const wxPoint&) { notices.push_back({kMenuShown, nullptr}); });
        // The opener is handed the decoded image and releases it with std::free; only the path is
        // kept for the tests to check.
        list->SetDocumentOpener([this](PackedDib* image, const std::string& path) {
            opened.push_back(path);
            std::free(image);
            return true;
        });
        // Read at each call, so a test can flip documentHasImage between menu shows and see the
        // enabled state change.
        list->SetDocumentHasImage([this] { return documentHasImage; });
        // The top level of the tree then holds only the temp folder's entries.
        tree->SetRootFolder(temp.Path().c_str());
        // Laid out at its own size from the first show, as the program's frame is.
        ShowWithoutWaitingForDecorations(*frame);
        frame->Show();
        // Gives the shown frame time to lay out and run its first fill before any test inspects
        // the panes.
        PumpEvents(150);
    }
    // Destroy on a top-level frame is deferred, so events are pumped to let it finish.
    void TearDown() override {
        if (!BrowseToolkit::started) return;
        if (frame != nullptr) frame->Destroy();
        PumpEvents(20);
        ResetThumbnailSettings();
    }

    // Searches only the root's direct children and returns an invalid id when no text matches.
    wxTreeItemId TopItem(const std::string& text) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
            if (tree->GetItemText(item) == text) return item;
        }
        return wxTreeItemId();
    }
    // Texts of the root's direct children in tree order, converted to UTF-8 for comparison with
    // std::string lists.
    std::vector<std::string> TopTexts() {
        std::vector<std::string> texts;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
            texts.push_back(tree->GetItemText(item).utf8_string());
        }
        return texts;
    }
    // Sends a key-down straight to the window's handler, so it reaches the pane whether or not the
    // pane has focus and without passing through the event loop.
    void SendKey(wxWindow* window, int keyCode) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = keyCode;
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    // Only the codes, in arrival order, so whole notice sequences can be compared.
    std::vector<uint32_t> Codes() const {
        std::vector<uint32_t> codes;
        for (const Notice& notice : notices) codes.push_back(notice.code);
        return codes;
    }

    // Marker pushed by the menu showers, so a menu show appears in the same sequence as the
    // notification codes.
    static constexpr uint32_t kMenuShown = 0xFFFFFFFF;
    TempFolder temp;
    wxFrame* frame = nullptr;
    CFolderTreeView* tree = nullptr;
    CImageListView* list = nullptr;
    std::vector<Notice> notices;
    std::vector<std::string> opened;
    bool documentHasImage = false;
};

// The hidden .git folder and every plain file are left out of the top level; the only file listed
// is pack.zip, which matches the archive pattern.
TEST_F(BrowsePanes, TreeListsFoldersAndKnownArchivesOfTheRootFolder) {
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"empty", "only-files", "pack.zip"}));
    EXPECT_EQ(tree->KindOf(TopItem("pack.zip")), TreeItemKind::kArchive);
    EXPECT_EQ(tree->GetItemPath(TopItem("only-files")), temp / "only-files");
    // A folder holding only a file shows a button until it is expanded.
    const wxTreeItemId onlyFiles = TopItem("only-files");
    EXPECT_TRUE(tree->ItemHasChildren(onlyFiles));
    EXPECT_FALSE(tree->ItemHasChildren(TopItem("empty")));
    tree->ExpandItem(onlyFiles);
    // Expanding finds no sub-folder inside, so the button goes away.
    EXPECT_FALSE(tree->ItemHasChildren(onlyFiles));
}

// Selecting only moves the caret. Return opens the item into the list and then notifies with the
// tree as sender, and Space and Tab send their own codes.
TEST_F(BrowsePanes, EnterOpensTheCaretItemThenNotifies) {
    const wxTreeItemId item = TopItem("only-files");
    tree->SetFocusedItem(item);
    tree->SelectItem(item);  // a keyboard-style move fills nothing
    PumpEvents(20);
    EXPECT_EQ(list->Model().LastPath(), "");
    SendKey(tree, WXK_RETURN);
    EXPECT_EQ(list->Model().LastPath(), temp / "only-files");
    // Exactly one notice, so the earlier select sent none.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].code, kNotifyEnter);
    EXPECT_EQ(notices[0].sender, tree);
    SendKey(tree, WXK_SPACE);
    SendKey(tree, WXK_TAB);
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kNotifyEnter, kNotifySpace, kNotifyTab}));
}

// The item is selected first without filling the list, so only the click on the already selected
// item can produce the fill.
TEST_F(BrowsePanes, ClickingTheSelectedFolderFillsTheListAgain) {
    const wxTreeItemId item = TopItem("only-files");
    tree->SetFocusedItem(item);
    tree->SelectItem(item);
    PumpEvents(20);
    ASSERT_EQ(list->Model().LastPath(), "");
    wxRect rect;
    // With textOnly set this gives the label's rectangle; the click lands 2 pixels in from its
    // left edge, at mid-height.
    ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
    // Both down and up are sent, as a real click produces both.
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent click(type);
        click.SetPosition(rect.GetPosition() + wxPoint(2, rect.height / 2));
        click.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(click);
    }
    // The fill is waited for by pumping events, not checked at once.
    EXPECT_TRUE(PumpEventsUntil([&] { return list->Model().LastPath() == temp / "only-files"; }));
}

// The list's last path for an opened archive carries a trailing asterisk.
TEST_F(BrowsePanes, OpeningAnArchiveMarksItsPath) {
    tree->OpenItem(TopItem("pack.zip"));
    EXPECT_EQ(list->Model().LastPath(), temp / "pack.zip*");
    EXPECT_EQ(list->GetItemCount(), 0);  // no archive lister: nothing listed
}

// Right-clicking an item opens it into the list and selects it, and only then come the
// menu-opening notice and the menu show. On empty space the menu still shows but nothing opens.
TEST_F(BrowsePanes, RightClickOpensTheItemBeforeTheMenu) {
    const wxRect rect = [&] {
        wxRect r;
        tree->GetBoundingRect(TopItem("empty"), r, true);
        return r;
    }();
    tree->OnRightClick(rect.GetPosition() + wxPoint(2, 2));
    EXPECT_EQ(list->Model().LastPath(), temp / "empty");
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kNotifyMenuOpening, kMenuShown}));
    EXPECT_EQ(tree->GetSelectedPath(), temp / "empty");

    // Clears the list, its last path and the notices, so the second right-click is judged on its
    // own.
    list->FillList(nullptr);
    list->Model().ClearLastPath();
    notices.clear();
    tree->OnRightClick(wxPoint(5, tree->GetClientSize().y - 3));  // empty space
    EXPECT_EQ(list->Model().LastPath(), "");
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kNotifyMenuOpening, kMenuShown}));
}

// Refresh re-reads the folder: a folder made after the first fill appears, and an expanded item
// goes back to unopened. The tree passes the menu command id itself on as its notice.
TEST_F(BrowsePanes, RefreshCommandRebuildsTheTree) {
    tree->ExpandItem(TopItem("only-files"));
    temp.MakeFolder("new-folder");
    tree->OnMenuCommand(kTreeMenuIdRefresh);
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"empty", "new-folder", "only-files", "pack.zip"}));
    EXPECT_TRUE(tree->ItemHasChildren(TopItem("only-files")));  // collapsed back to unopened
    EXPECT_EQ(Codes(), std::vector<uint32_t>{kTreeMenuIdRefresh});
}

// Only the three images are listed, in name order; the text file, the archive and the hidden PNG
// are left out. A plain click on a cell selects and opens it, Ctrl+click only selects, and Return
// opens the selected item.
TEST_F(BrowsePanes, ListShowsImagesInNameOrderAndOpensOnClick) {
    list->FillList(temp.Path().c_str());
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemPath(0), temp / "a-palette.bmp");
    EXPECT_EQ(list->GetItemPath(2), temp / "c-broken.jpg");
    ThumbnailGrid* grid = list->Grid();
    EXPECT_EQ(grid->GetItemCount(), 3);

    // Hit-testing the centre of cell 1 must give back index 1.
    const wxRect cell = grid->GetItemRect(1);
    EXPECT_EQ(grid->HitTest(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2)), 1);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(cell.GetPosition() + wxPoint(3, 3));
    click.SetEventObject(grid);
    grid->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(grid->GetSelection(), 1);
    EXPECT_EQ(opened, std::vector<std::string>{temp / "b-colour.png"});

    click.SetControlDown(true);  // Ctrl+click selects without opening
    click.SetPosition(grid->GetItemRect(0).GetPosition() + wxPoint(3, 3));
    grid->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(grid->GetSelection(), 0);
    EXPECT_EQ(opened.size(), 1u);

    SendKey(grid, WXK_RETURN);
    EXPECT_EQ(opened.back(), temp / "a-palette.bmp");
}

// Index 2 is the undecodable c-broken.jpg, 3 is past the end and -1 is before the start; all three
// give null, and none reaches the opener.
TEST_F(BrowsePanes, UnreadableItemLeavesTheDocumentAlone) {
    list->FillList(temp.Path().c_str());
    EXPECT_EQ(list->LoadItemImage(2, true), nullptr);
    EXPECT_EQ(list->LoadItemImage(3, true), nullptr);
    EXPECT_EQ(list->LoadItemImage(-1, true), nullptr);
    EXPECT_TRUE(opened.empty());
    // With false the image comes back to the caller and the opener is not called; DibPtr releases
    // it.
    DibPtr image(list->LoadItemImage(1, false));  // caller owns it
    EXPECT_NE(image, nullptr);
    EXPECT_TRUE(opened.empty());
}

// TakeFocus puts the selection on item 0, Right moves it by one cell and End moves it to the last
// item. Tab and Space reach the frame as notices from the list, not from the grid, and open
// nothing.
TEST_F(BrowsePanes, ListKeysNotifyTheFrame) {
    list->FillList(temp.Path().c_str());
    list->TakeFocus();
    EXPECT_EQ(list->GetSelectedItem(), 0);
    SendKey(list->Grid(), WXK_RIGHT);
    EXPECT_EQ(list->GetSelectedItem(), 1);
    SendKey(list->Grid(), WXK_END);
    EXPECT_EQ(list->GetSelectedItem(), 2);
    SendKey(list->Grid(), WXK_TAB);
    SendKey(list->Grid(), WXK_SPACE);
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kNotifyTab, kNotifySpace}));
    EXPECT_EQ(notices[0].sender, list);
    EXPECT_TRUE(opened.empty());
}

// The second argument is a time stamp. A key 100 after the last one extends the text to "b-",
// while the longer gap before "a" starts a new search that runs on from item 1 and wraps round to
// item 0. "z" matches no name, so the selection stays put.
TEST_F(BrowsePanes, TypeAheadSelectsTheNextMatchAndWraps) {
    list->FillList(temp.Path().c_str());
    ThumbnailGrid* grid = list->Grid();
    grid->TypeAhead("b", 1000);
    EXPECT_EQ(grid->GetSelection(), 1);
    grid->TypeAhead("-", 1100);  // "b-" still matches the same item
    EXPECT_EQ(grid->GetSelection(), 1);
    grid->TypeAhead("a", 5000);  // after a pause: a new search, wrapping round
    EXPECT_EQ(grid->GetSelection(), 0);
    grid->TypeAhead("z", 9000);
    EXPECT_EQ(grid->GetSelection(), 0);
}

// With 500 items the grid has many rows to scroll through.
TEST_F(BrowsePanes, EachWheelNotchScrollsTheGridByAWholeRow) {
    ThumbnailGrid* grid = list->Grid();
    grid->SetItemCount(500);
    PumpEvents(20);
    const int32_t row = grid->GetCellSize().y;
    // The row at the top of the view; the scroll unit may leave it a few
    // pixels short of the row's own top.
    auto topRow = [grid, row] { return (grid->CalcUnscrolledPosition(wxPoint(0, 0)).y + row / 2) / row; };
    // Sends one synthetic vertical wheel event; with a delta of 120 per notch, -120 is one notch
    // down.
    auto turn = [grid](int rotation) {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelDelta = 120;
        wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        wheel.SetEventObject(grid);
        grid->GetEventHandler()->ProcessEvent(wheel);
    };
    ASSERT_GT(row, 8);
    ASSERT_EQ(topRow(), 0);
    turn(-120);
    EXPECT_EQ(topRow(), 1) << "one notch down";
    // Half notches add up: the first -60 leaves the view in place and the second completes a
    // notch.
    turn(-60);
    EXPECT_EQ(topRow(), 1);
    turn(-60);
    EXPECT_EQ(topRow(), 2) << "two half notches make one";
    // Three notches from row 2 give row 5.
    turn(-360);
    EXPECT_EQ(topRow(), 5);
    // Five notches up from row 5 reach the top, and more would not go further; the offset is
    // checked in pixels, not through topRow's rounding.
    turn(600);
    EXPECT_EQ(grid->CalcUnscrolledPosition(wxPoint(0, 0)).y, 0) << "back up, never above the first row";
}

// The loop takes kListMenuIdJoinLeft through kListMenuIdTransferPalette as consecutive ids. Their
// enabled state follows documentHasImage each time the menu is built, while Refresh stays enabled
// either way.
TEST_F(BrowsePanes, ContextMenuGraysImageCommandsWithoutAnImage) {
    list->FillList(temp.Path().c_str());
    list->SelectItem(0);
    list->OnContextMenu(wxPoint(10, 10));
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kNotifyMenuOpening, kMenuShown}));
    for (int32_t id = kListMenuIdJoinLeft; id <= kListMenuIdTransferPalette; ++id) {
        EXPECT_FALSE(list->IsMenuCommandEnabled(id)) << id;
    }
    EXPECT_TRUE(list->IsMenuCommandEnabled(kListMenuIdRefresh));
    documentHasImage = true;
    list->OnContextMenu(wxPoint(10, 10));
    for (int32_t id = kListMenuIdJoinLeft; id <= kListMenuIdTransferPalette; ++id) {
        EXPECT_TRUE(list->IsMenuCommandEnabled(id)) << id;
    }
}

// The 5-byte d-new.png written after the fill shows up only after Refresh, which the list also
// passes on as a notice carrying its own id. Newest first puts d-new.png at the top and the older
// c-broken.jpg at the bottom, and a second toggle restores name order.
TEST_F(BrowsePanes, RefreshItemRefillsAndSortOrderFlips) {
    list->FillList(temp.Path().c_str());
    temp.WriteFile("d-new.png", 5);
    notices.clear();
    list->OnMenuCommand(kListMenuIdRefresh);
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(Codes(), std::vector<uint32_t>{kListMenuIdRefresh});
    list->ToggleSortOrder();
    EXPECT_EQ(list->GetItemPath(0), temp / "d-new.png");  // newest first
    EXPECT_EQ(list->GetItemPath(3), temp / "c-broken.jpg");
    list->ToggleSortOrder();
    EXPECT_EQ(list->GetItemPath(0), temp / "a-palette.bmp");
}

// Report view is set and applied before the fill. Then the grid is hidden, the report lists the
// same three names, its single column spans the client width, and Return through OnListKey opens
// the selected item as it does in the grid.
TEST_F(BrowsePanes, ReportViewListsNamesAndTakesTheSameKeys) {
    GetThumbnailSettings().reportView = 1;
    list->ApplyThumbnailSettings();
    list->FillList(temp.Path().c_str());
    PumpEvents(50);
    EXPECT_TRUE(list->IsReportView());
    EXPECT_TRUE(list->Report()->IsShown());
    EXPECT_FALSE(list->Grid()->IsShown());
    EXPECT_EQ(list->Report()->GetItemCount(), 3);
    EXPECT_EQ(list->Report()->GetItemText(1), "b-colour.png");
    EXPECT_EQ(list->Report()->GetColumnWidth(0), list->Report()->GetClientSize().x);
    list->TakeFocus();
    EXPECT_EQ(list->GetSelectedItem(), 0);
    EXPECT_TRUE(list->OnListKey(WXK_RETURN));
    EXPECT_EQ(opened, std::vector<std::string>{temp / "a-palette.bmp"});
}

// Without a root folder the top level holds the file system root "/" as a drive that has a button.
// This test builds its own frame, so it destroys the frame and pumps events itself.
TEST(FolderTreeRoots, WithoutARootFolderTheTreeShowsTheFileSystemRoots) {
    SKIP_WITHOUT_DISPLAY();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "roots");
    auto* tree = new CFolderTreeView(frame);
    tree->SetRootFolder(nullptr);
    tree->InitialUpdate();
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = tree->GetFirstChild(tree->GetRootItem(), cookie);
    ASSERT_TRUE(first.IsOk());
    EXPECT_EQ(tree->GetItemText(first), "/");
    EXPECT_EQ(tree->KindOf(first), TreeItemKind::kDrive);
    EXPECT_EQ(tree->GetItemPath(first), "/");
    EXPECT_TRUE(tree->ItemHasChildren(first));
    // The root folder can no longer be set once the tree is filled.
    tree->SetRootFolder("/tmp");
    tree->FillTree();
    EXPECT_EQ(tree->GetItemText(tree->GetFirstChild(tree->GetRootItem(), cookie)), "/");
    frame->Destroy();
    PumpEvents(20);
}

}  // namespace
