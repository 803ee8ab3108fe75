/*
 * Shows the X display's windows as a tree that is filled in lazily and captures a chosen window
 * through a context menu. An item whose children are not yet listed holds one placeholder child
 * whose window is 0; ExpandItem swaps that placeholder for the real viewable children the first
 * time the item opens. Capturing gets the target on screen first: it iconifies the main frame for
 * the root, or maps an unmapped top-level ancestor, then raises it and waits while repaints run.
 * It grabs the rectangle and puts the windows back before it hands the image to onCapture_ or
 * rethrows a want of memory. The dialog owns the X11Screen that the tree holds by reference.
 */
#include "app/windows/capture_dialog.h"

#include <chrono>
#include <new>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "app/image_memory.h"
#include "platform/modal_hook.h"
#include "platform/text_convert.h"

namespace {

// Counted in wxString characters, not bytes, so a long multibyte title is cut on a character
// boundary.
constexpr size_t kMaxTextCharacters = 255;
// WaitShowingUpdates runs for this long, in about a hundred 10 ms rounds.
constexpr auto kRaiseWait = std::chrono::milliseconds(1000);

class WindowItemData : public wxTreeItemData {
public:
    explicit WindowItemData(ScreenWindow window) : window(window) {}
    ScreenWindow window;
};

std::string Clipped(const std::string& text) {
    const wxString wide = wxString::FromUTF8(text.data(), text.size());
    return wide.length() > kMaxTextCharacters ? std::string(wide.Left(kMaxTextCharacters).utf8_str()) : text;
}

// Lets the windows repaint while the raised window comes up.
void WaitShowingUpdates(X11Screen& screen) {
    screen.Sync();
    const auto end = std::chrono::steady_clock::now() + kRaiseWait;
    while (std::chrono::steady_clock::now() < end) {
        // Only UI-category events such as paints are processed, so the user's input waits until
        // the grab is done.
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->YieldFor(wxEVT_CATEGORY_UI);
        wxMilliSleep(10);
    }
    screen.Sync();
}

}  // namespace

bool ScreenCaptureAvailable() {
    // Worked out once on the first call; the answer never changes for the rest of the run.
    static const bool available = X11Screen().Available();
    return available;
}

CWindowTreeCtrl::CWindowTreeCtrl(wxWindow* parent, X11Screen& screen, std::function<void(PackedDib*)> onCapture)
    : wxTreeCtrl(parent, kIdcCaptureTree, wxDefaultPosition, wxSize(360, 320),
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE),
      screen_(screen),
      onCapture_(std::move(onCapture)) {
    // The tree owns the list through AssignImageList, and every item uses its only image, index 0.
    auto* images = new wxImageList(16, 16);
    images->Add(wxArtProvider::GetBitmap(wxART_EXECUTABLE_FILE, wxART_OTHER, wxSize(16, 16)));
    AssignImageList(images);
    Bind(wxEVT_TREE_ITEM_EXPANDING, [this](wxTreeEvent& event) { ExpandItem(event.GetItem()); });
    Bind(wxEVT_TREE_SEL_CHANGED, &CWindowTreeCtrl::OnSelectionChanged, this);
    // Selects the item under the pointer so that the menu shown on release acts on it; a click on
    // empty space keeps the old selection.
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
        int flags = 0;
        const wxTreeItemId item = HitTest(event.GetPosition(), flags);
        if (item.IsOk()) SelectItem(item);
    });
    Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent&) { ShowMenu(); });
    Refill();
}

ScreenWindow CWindowTreeCtrl::WindowOf(const wxTreeItemId& item) const {
    // The static_cast relies on Refill and InsertWindow giving every item a WindowItemData.
    const auto* data = item.IsOk() ? static_cast<WindowItemData*>(GetItemData(item)) : nullptr;
    return data != nullptr ? data->window : 0;
}

void CWindowTreeCtrl::Refill() {
    DeleteAllItems();
    // The old items are gone, so no window stays selected.
    selectedWindow_ = 0;
    if (!screen_.Available()) return;
    const ScreenWindow root = screen_.Root();
    const wxTreeItemId rootItem = AddRoot(ToWx("\"" + Clipped(screen_.Title(root)) + "\" " +
                                               Clipped(screen_.ClassName(root))),
                                          0, 0, new WindowItemData(root));
    // The placeholder gives the root an expand button without asking the display for its children
    // yet.
    if (screen_.HasChildren(root)) AppendItem(rootItem, "", 0, 0, new WindowItemData(0));
    ExpandItem(rootItem);
    Expand(rootItem);
}

void CWindowTreeCtrl::InsertWindow(const wxTreeItemId& parent, ScreenWindow window) {
    // Hidden windows and window 0 get no item.
    if (!parent.IsOk() || window == 0 || !screen_.Viewable(window)) return;
    const std::string text = "\"" + Clipped(screen_.Title(window)) + "\" " + Clipped(screen_.ClassName(window));
    const wxTreeItemId item = AppendItem(parent, ToWx(text), 0, 0, new WindowItemData(window));
    if (screen_.HasChildren(window)) AppendItem(item, "", 0, 0, new WindowItemData(0));
}

void CWindowTreeCtrl::ExpandItem(const wxTreeItemId& item) {
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = GetFirstChild(item, cookie);
    // Returns when there are no children or the first one is already a real window, so each item
    // is filled in only once.
    if (!first.IsOk() || WindowOf(first) != 0) return;
    wxBusyCursor wait;
    Delete(first);
    for (const ScreenWindow child : screen_.ViewableChildren(WindowOf(item))) InsertWindow(item, child);
}

wxTreeItemId CWindowTreeCtrl::FindWindowItem(ScreenWindow window) {
    // Searches depth first with a stack and calls ExpandItem on each item it visits, so a search
    // can list large parts of the display; if no item matches, the result is an invalid id.
    std::vector<wxTreeItemId> pending{GetRootItem()};
    while (!pending.empty()) {
        const wxTreeItemId item = pending.back();
        pending.pop_back();
        if (!item.IsOk()) continue;
        if (WindowOf(item) == window) return item;
        ExpandItem(item);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie)) {
            pending.push_back(child);
        }
    }
    return wxTreeItemId();
}

void CWindowTreeCtrl::OnSelectionChanged(wxTreeEvent& event) {
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk()) return;
    const ScreenWindow window = WindowOf(item);
    // A window that has gone away since the tree was filled loses its item; the root item is
    // always kept.
    if (screen_.Exists(window)) {
        selectedWindow_ = window;
    } else if (item != GetRootItem()) {
        // Deleting from inside the selection event would re-enter it.
        CallAfter([this, item] {
            // Checked again because the item may have been deleted before this runs.
            if (item.IsOk()) Delete(item);
        });
    }
}

void CWindowTreeCtrl::ShowMenu() {
    wxMenu menu;
    menu.Append(wxID_HIGHEST + 1, ToWx("キャプチャーウィンドウ"));
    menu.Append(wxID_HIGHEST + 2, ToWx("キャプチャークライアント"));
    menu.AppendSeparator();
    menu.Append(wxID_HIGHEST + 3, ToWx("最新の情報に更新"));
    // The menu ids are wxID_HIGHEST plus 1 to 3, and subtracting wxID_HIGHEST + 1 gives the enum
    // value, e.g. wxID_HIGHEST + 2 gives kClient (1); a dismissed menu returns an id outside this
    // range.
    const int chosen = GetPopupMenuSelectionFromUser(menu, ScreenToClient(wxGetMousePosition()));
    if (chosen >= wxID_HIGHEST + 1 && chosen <= wxID_HIGHEST + 3) {
        RunCommand(static_cast<CaptureMenuCommand>(chosen - wxID_HIGHEST - 1));
    }
}

void CWindowTreeCtrl::RunCommand(CaptureMenuCommand command) {
    if (command == CaptureMenuCommand::kRefresh) {
        Refill();
        Refresh();
        return;
    }
    const wxTreeItemId item = GetSelection();
    if (!item.IsOk() || GetParent() == nullptr) return;
    // Repaints the tree at once so that the area under the closed menu is redrawn before the
    // screen is grabbed.
    Refresh();
    Update();
    // kWindow passes client false, so the rectangle takes in the frame round the window.
    PackedDib* image = CaptureWindow(WindowOf(item), command == CaptureMenuCommand::kClient);
    if (image != nullptr && onCapture_) onCapture_(image);
}

PackedDib* CWindowTreeCtrl::CaptureWindow(ScreenWindow window, bool client) {
    if (!screen_.Exists(window)) return nullptr;
    // When the top-level ancestor is the root, the whole screen is the subject and the main frame
    // is iconified so that it is not in the picture.
    const ScreenWindow ancestor = screen_.TopLevel(window);
    wxTopLevelWindow* mainFrame = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxTopLevelWindow);
    const bool wholeScreen = ancestor == screen_.Root();
    bool restored = false;
    if (wholeScreen) {
        if (mainFrame) mainFrame->Iconize(true);
    } else if (!screen_.Viewable(ancestor)) {
        // An unmapped ancestor is shown for the grab and iconified again afterwards because
        // restored is set.
        screen_.MapRaised(ancestor);
        restored = true;
    }
    PackedDib* image = nullptr;
    bool outOfMemory = false;
    {
        wxBusyCursor wait;
        // Without a rectangle nothing is raised or grabbed and image stays nullptr.
        if (const std::optional<ScreenWindowRect> rect = screen_.Rect(window, !client)) {
            if (!wholeScreen) screen_.Raise(ancestor);
            WaitShowingUpdates(screen_);
            try {
                // A std::bad_alloc is only noted here, so the windows can be put back before it is
                // thrown again.
                image = MakeImageOrThrow([&] { return screen_.Grab(*rect); });
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
            }
            // Brings the dialog back in front of the window that was raised.
            if (wxTopLevelWindow* own = wxDynamicCast(wxGetTopLevelParent(this), wxTopLevelWindow)) own->Raise();
        }
    }
    DibInfo info{};
    // A picture no more than one pixel wide and one pixel high counts as nothing: 1×1 is dropped,
    // while 1×50 is kept.
    if (image != nullptr && DibGetInfo(image, &info) != 0 && info.width <= 1 && info.height <= 1) {
        DibFreeBlock(image);
        image = nullptr;
    }
    if (wholeScreen && mainFrame) mainFrame->Iconize(false);
    if (restored) screen_.Iconify(ancestor);
    // Told once the windows are back as they were.
    if (outOfMemory) throw std::bad_alloc();
    return image;
}

CCaptureDialog::CCaptureDialog(wxWindow* parent, std::function<void(PackedDib*)> onCapture)
    : wxDialog(parent, wxID_ANY, ToWx(" ｷｬﾌﾟﾁｬｰｳｨﾝﾄﾞｳ"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // screen_ is declared before tree_, so the screen exists before the tree takes a reference to
    // it.
    tree_ = new CWindowTreeCtrl(this, screen_, std::move(onCapture));
    sizer->Add(tree_, 1, wxEXPAND | wxALL, 6);
    SetSizerAndFit(sizer);
    CloseOnEscape(*this);
}
