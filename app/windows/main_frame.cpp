#include "app/windows/main_frame.h"

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "app/brush_model.h"
#include "app/filter_commands.h"
#include "app/windows/brush_dialog.h"
#include "app/status_texts.h"
#include "app/windows/command_menus.h"
#include "app/windows/edit_menu_commands.h"
#include "app/windows/file_drop_target.h"
#include "app/windows/filter_menu_commands.h"
#include "app/windows/clipboard_paste.h"
#include "app/windows/image_clipboard.h"
#include "app/windows/frame_document_host.h"
#include "app/windows/layer_dialog.h"
#include "app/windows/option_bar.h"
#include "app/windows/slide_show_commands.h"
#include "app/windows/user_action.h"
#include "app/windows/yem_app.h"
#include "app/windows/yem_view.h"
#include "browse/pane_codes.h"
#include "browse/windows/browse_commands.h"
#include "browse/windows/folder_tree_view.h"
#include "browse/windows/image_list_view.h"
#include "browse/windows/thumbnail_grid.h"
#include "browse/windows/thumbnail_report_list.h"
#include "codecs/plugin_manager.h"
#include "filters/filter_dialog.h"
#include "platform/command_binding.h"
#include "platform/first_show.h"
#include "platform/keyboard_focus.h"
#include "platform/modal_hook.h"
#include "platform/text_convert.h"
#include "resources/app_strings.h"
#include "resources/command_ids.h"

namespace {

const wxSize kInitialFrameSize(1000, 700);
// Pane notifications do not nest: one program-wide flag for every frame.
bool gPaneNotifyBusy = false;

// GTK draws a disabled button's picture only faded, and a coloured picture
// faded still looks usable. Each button gets a grey, lightened picture of its
// own for the times its command's rule disables it.
void GiveDisabledPictures(wxToolBar& bar) {
    for (size_t i = 0; i < bar.GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = bar.GetToolByPos(static_cast<int>(i));
        if (tool == nullptr || !tool->IsButton()) continue;
        const wxBitmap picture = tool->GetNormalBitmap();
        if (!picture.IsOk()) continue;
        const wxImage grey = picture.ConvertToImage().ConvertToGreyscale().ConvertToDisabled();
        bar.SetToolDisabledBitmap(tool->GetId(), wxBitmap(grey));
    }
}

}  // namespace

CMainFrame::CMainFrame()
    : wxFrame(nullptr, wxID_ANY, ToWx(kAppTitle), wxDefaultPosition, kInitialFrameSize),
      host_(std::make_unique<FrameDocumentHost>(*this)),
      toolMode_(kIdToolRectangle) {
    document_ = std::make_unique<CYemDoc>(host_.get(), TheApp().initialSpeedMode);
    CreateBars();
    CreateClient();
    // The bars are laid out at the frame's own size from the first show on.
    ShowWithoutWaitingForDecorations(*this);
    RegisterCommands();
    BindCommandRouter(this, router_);
    // Every change the indicators, the bars and the ants follow comes with an
    // event, and so with an idle pass; a pass that finds nothing changed
    // touches no window, so the program sleeps until the next event.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        UpdateIndicators();
        if (optionBar_ != nullptr) optionBar_->UpdateStates(toolMode_, selection_.CommittedHasCoverage());
        if (view_ != nullptr) view_->KeepAntsMarching();
        // The bar's buttons take their real size only once it is on screen.
        if (mainBar_ != nullptr && GetMinClientSize().x < mainBar_->GetBestSize().x) {
            SetMinClientSize(wxSize(mainBar_->GetBestSize().x, -1));
        }
        event.Skip();
    });
    // The close box and the exit command both end here: a modified image is
    // saved or given up first, or the window stays.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        UserActs();
        if (event.CanVeto() && !document_->SaveModified(ui_)) {
            event.Veto();
            return;
        }
        event.Skip();
    });
}

CMainFrame::~CMainFrame() {
    // A paste still waiting ends while the document can take back its signs.
    EndClipboardWork();
    CYemApp& app = TheApp();
    if (app.mainFrame == this) app.ForgetPanes();
    // The document goes first: its host still reaches the view while it frees.
    // The layers window goes with it.
    if (layers_ != nullptr) layers_->Destroy();
    layers_ = nullptr;
    if (brushWindow_ != nullptr) brushWindow_->Destroy();
    brushWindow_ = nullptr;
    document_.reset();
}

void CMainFrame::CreateBars() {
    SetMenuBar(BuildMenuBar());
    // The frame's table serves keys pressed in any pane as well. The browse
    // panes' keys are already the command table's, so they merge into it.
    SetAcceleratorTable(BuildAccelerators(BrowseAcceleratorEntries()));
    mainBar_ = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL);
    FillToolBar(mainBar_, CommandBar::kMain);
    GiveDisabledPictures(*mainBar_);
    // The frame is never narrower than its tool bar: a bar given less than
    // its minimum width makes the toolkit complain and cuts its buttons off.
    SetMinClientSize(wxSize(mainBar_->GetBestSize().x, -1));


    wxStatusBar* bar = CreateStatusBar(4);
    const wxSize sizeText = bar->GetTextExtent(ToWx(kSizeWidthText));
    const wxSize bitText = bar->GetTextExtent(ToWx(kBitCountWidthText));
    const wxSize fileText = bar->GetTextExtent(ToWx(kFileCountWidthText));
    const int widths[] = {-1, sizeText.x + 8, bitText.x + 8, fileText.x + 8};
    bar->SetStatusWidths(4, widths);
    bar->SetStatusText(ToWx(kReadyText), 0);
}

void CMainFrame::CreateClient() {
    outerSplitter_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, GetClientSize(),
                                          wxSP_LIVE_UPDATE | wxSP_3DSASH);
    auto* tree = new CFolderTreeView(outerSplitter_);
    tree_ = tree;
    innerSplitter_ = new wxSplitterWindow(outerSplitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSP_LIVE_UPDATE | wxSP_3DSASH);
    auto* list = new CImageListView(innerSplitter_);
    list_ = list;
    view_ = new CYemView(innerSplitter_, *this);

    // The list already holds the built-in file mask; the plug-ins' patterns
    // arrive in idle time.
    tree->SetListPane(list);
    tree->SetRootFolder(nullptr);
    list->SetPluginManager(&GetPluginManager());
    // Opened images go to this frame's document, not to whichever document
    // was made last.
    list->SetDocumentOpener([this](PackedDib* image, const std::string& path) {
        UserActs();
        if (image == nullptr) {
            ui_.ShowMessage(kOutOfMemoryText);
            return false;
        }
        if (!document_->SaveModified(ui_)) {
            DibFreeBlock(image);
            return false;
        }
        try {
            return document_->SetImage(image, std::filesystem::path(path));
        } catch (const std::bad_alloc&) {
            ui_.ShowMessage(kOutOfMemoryText);
            return false;
        }
    });
    list->SetDocumentHasImage([this] { return document_->HasImage(); });
    // A list command whose action is not part of the program stays gray.
    list->SetMenuCommandAvailable([this](int32_t id) {
        return HasPaneAction(DecidePaneAction(PaneKind::kImageList, id));
    });
    auto notify = [this](uint32_t code, wxWindow* sender) { OnPaneNotify(code, sender); };
    tree->SetNotify(notify);
    list->SetNotify(notify);

    // The view takes every change of the frame's width.
    outerSplitter_->SetSashGravity(0.0);
    innerSplitter_->SetSashGravity(0.0);
    outerSplitter_->SplitVertically(tree_, innerSplitter_, kTreePaneWidth);
    innerSplitter_->SplitVertically(list_, view_, kListPaneWidth);

    // The option bar sits under the main bar; the frame has room for one
    // frame-managed tool bar only, so this one lives in the client sizer. It
    // is made after the panes, which keep the first claim on the focus.
    optionBar_ = new COptionBar(this, *this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(optionBar_, 0, wxEXPAND);
    sizer->Add(outerSplitter_, 1, wxEXPAND);
    SetSizer(sizer);

    CYemApp& app = TheApp();
    app.mainFrame = this;
    app.treePane = tree_;
    app.listPane = list_;
    app.viewPane = view_;
    // After a dialog, the view takes the focus from a window that went.
    SetFocusAfterDialogs(*view_);
    optionBar_->Rebuild(toolMode_);
}

wxWindow* CMainFrame::TreePane() const { return tree_; }

wxWindow* CMainFrame::ListPane() const { return list_; }

void CMainFrame::RegisterCommands() {
    // The thumbnail list's commands (settings, refresh) keep their menu place
    // and key in the command table; their handlers and rules are the panes'.
    // Every command that runs, from a menu, a key or a bar, is the user's action.
    router_.SetBeforeRun([](int32_t) { UserActs(); });
    RegisterBrowseCommands(router_, this, list_);
    RegisterSlideShowAndCacheCommands(*this);
    RegisterFilterMenuCommands(*this);
    RegisterEditMenuCommands(*this);
    // Every other command of the table reaches the router, with a handler or
    // not, so a command that is not part of the program yet is disabled, not
    // lost.
    for (const CommandEntry& entry : CommandTable()) {
        if (router_.Has(entry.id)) continue;
        const CommandEntry* item = &entry;
        router_.Add(
            entry.id,
            [this, item] {
                if (item->run != nullptr) item->run(*this, item->id);
            },
            [this, item] {
                const CommandStatus status = EvaluateCommand(*item, *this);
                return CommandState{status.enabled, status.checked};
            });
    }
    router_.Add(kIdViewToolbar, [this] { OnViewToolbar(); },
                [this] { return CommandState{true, mainBar_->IsShown()}; });
}

CommandStatus CMainFrame::QueryCommand(int32_t id) const {
    const CommandState state = router_.Query(id);
    return {state.enabled, state.checked};
}

void CMainFrame::OnFileOpen() { document_->OnFileOpen(ui_); }
void CMainFrame::OnNewImage() { document_->OnNewImage(ui_); }
void CMainFrame::OnSaveBitmap() { document_->OnSaveBitmap(ui_); }
void CMainFrame::OnSaveJpeg() { document_->OnSaveJpeg(ui_); }
void CMainFrame::OnSavePng() { document_->OnSavePng(ui_); }
void CMainFrame::OnAppExit() { Close(); }
void CMainFrame::OnEditUndo() { document_->OnEditUndo(); }
void CMainFrame::OnEditRedo() { document_->OnEditRedo(); }
void CMainFrame::OnResize() { document_->OnResize(ui_); }
void CMainFrame::OnRotateByAngle() { document_->OnRotateByAngle(ui_); }
void CMainFrame::OnZoomIn() { document_->OnZoomIn(); }
void CMainFrame::OnZoomOut() { document_->OnZoomOut(); }
void CMainFrame::OnToggleSpeedMode() { document_->OnToggleSpeedMode(); }
void CMainFrame::OnSelectTool(int32_t toolId) { SetToolMode(toolId); }
void CMainFrame::OnSelectionCommand(int32_t id) { selection_.OnMenuCommand(id); }

BrushModel& CMainFrame::Brush() {
    if (!brush_) {
        wxBusyCursor wait;
        brush_ = std::make_unique<BrushModel>();
        brush_->LoadBrushes(".");
        document_->imageState.drawingColour = brush_->Colour();
    }
    return *brush_;
}

bool CMainFrame::LayersWindowVisible() const { return layers_ != nullptr && layers_->IsShown(); }

namespace {
// The program's command ids, lowest and highest.
constexpr int32_t kFirstCommandId = 32776;
constexpr int32_t kLastCommandId = 59393;
}  // namespace

void CMainFrame::ForwardCommandKeys(wxWindow& window) {
    window.SetAcceleratorTable(BuildAccelerators(BrowseAcceleratorEntries()));
    window.Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        // The toolkit's own ids (OK, Cancel...) stay with the window.
        if (event.GetId() >= wxID_LOWEST && event.GetId() <= wxID_HIGHEST) {
            event.Skip();
            return;
        }
        wxCommandEvent forwarded(wxEVT_MENU, event.GetId());
        ProcessWindowEvent(forwarded);
    }, ToolkitId(kFirstCommandId), ToolkitId(kLastCommandId));
}

CBrushDialog* CMainFrame::GetBrushWindow() {
    if (brushWindow_ == nullptr) {
        brushWindow_ = new CBrushDialog(this, Brush(), *document_, [this] {
            if (toolMode_ == kIdToolText && view_ != nullptr) view_->Refresh(false);
        });
        ForwardCommandKeys(*brushWindow_);
    }
    return brushWindow_;
}

void CMainFrame::BrushColourChanged() {
    if (brushWindow_ != nullptr) brushWindow_->SetColour(Brush().ColourOverride());
}

void CMainFrame::ToggleBrushWindow() {
    CBrushDialog* brush = GetBrushWindow();
    if (layers_ == nullptr) {
        layers_ = CLayerDialog::Open(this, *document_);
        ForwardCommandKeys(*layers_);
    }
    if (brush->IsShown()) {
        brush->Hide();
        layers_->Hide();
        return;
    }
    // Top right of the client area: 24 pixels in from the right, 54 down;
    // the layers window 10 pixels below it, left edges aligned.
    const wxPoint corner = ClientToScreen(wxPoint(GetClientSize().x, 0));
    brush->Move(corner.x - 24 - brush->GetSize().x, corner.y + 54);
    brush->Show();
    layers_->Move(brush->GetPosition().x, brush->GetPosition().y + brush->GetSize().y + 10);
    layers_->Show();
}

void CMainFrame::SetToolMode(int32_t toolId) {
    if (toolId == toolMode_) return;
    toolMode_ = toolId;
    // The eraser flag follows the last brush-type tool chosen.
    if (toolId == kIdToolBrush || toolId == kIdToolEraser) {
        GetBrushWindow();
        Brush().eraser = toolId == kIdToolEraser;
    }
    if (optionBar_ != nullptr) optionBar_->Rebuild(toolId);
    selection_.tools.working.Clear();
    selection_.RedrawView();
}

void CMainFrame::OnViewOptionBar() {
    ShowOptionBar(!optionBar_->IsShown());
    Layout();
}

void CMainFrame::ShowOptionBar(bool show) {
    // GTK takes the focus from the control it hides: the view takes it.
    const bool focused = !show && HoldsKeyboardFocus(*optionBar_);
    optionBar_->Show(show);
    if (focused) view_->SetFocus();
}

void CMainFrame::OnViewStatusBar() {
    if (wxStatusBar* bar = GetStatusBar()) {
        bar->Show(!bar->IsShown());
        SendSizeEvent();
    }
}

int32_t CMainFrame::ImageBitCount() const {
    return document_->HasImage() ? document_->imageState.imageInfo.bitCount : 0;
}
bool CMainFrame::CanUndo() const { return document_->CanUndo(); }
bool CMainFrame::CanRedo() const { return document_->CanRedo(); }
int32_t CMainFrame::Zoom() const { return document_->Zoom(); }
bool CMainFrame::SpeedMode() const { return document_->imageState.speedMode != 0; }
// A clipboard that could not be asked may hold a picture: Paste and the
// joins stay on, and ask again when chosen.
bool CMainFrame::ClipboardHasDib() const { return ClipboardHasImage() || ClipboardQuestionFailed(); }
bool CMainFrame::SelectionRectEmpty() const { return document_->imageState.selectionRect.IsEmpty(); }
bool CMainFrame::LastFilterExists() const { return document_->lastFilterAvailable != 0; }
int32_t CMainFrame::ListItemCount() const { return host_->ListItemCount(); }
bool CMainFrame::OptionBarVisible() const { return optionBar_ != nullptr && optionBar_->IsShown(); }
bool CMainFrame::StatusBarVisible() const { return GetStatusBar() != nullptr && GetStatusBar()->IsShown(); }
int32_t CMainFrame::AutoResizeSize() const { return document_->AutoResizeSize(); }
bool CMainFrame::CommittedSelectionHasCoverage() const { return selection_.CommittedHasCoverage(); }
bool CMainFrame::SelectionCommandEnabled(int32_t id) const { return selection_.MenuCommandEnabled(id); }

void CMainFrame::OnViewToolbar() {
    const bool show = !mainBar_->IsShown();
    mainBar_->Show(show);
    ShowOptionBar(show);
    Layout();
    SendSizeEvent();
}

void CMainFrame::AcceptDroppedFiles() {
    // Each window keeps its own target, so the panes that cover the frame
    // take drops as well.
    SetDropTarget(new DocumentDropTarget(*document_, ui_));
    // The list's grid and report cover the list pane itself.
    for (wxWindow* pane : {TreePane(), ListPane(), static_cast<wxWindow*>(list_->Grid()),
                           static_cast<wxWindow*>(list_->Report()), static_cast<wxWindow*>(view_)}) {
        pane->SetDropTarget(new DocumentDropTarget(*document_, ui_));
    }
}

PaneKind CMainFrame::KindOf(wxWindow* sender) const {
    if (sender != nullptr && sender == tree_) return PaneKind::kFolderTree;
    if (sender != nullptr && sender == list_) return PaneKind::kImageList;
    if (sender != nullptr && sender == view_) return PaneKind::kEditView;
    return PaneKind::kOther;
}

void CMainFrame::SetPaneAction(PaneAction action, std::function<void()> run) {
    paneActions_[action] = std::move(run);
}

bool CMainFrame::HasPaneAction(PaneAction action) const {
    return action == PaneAction::kNone || paneActions_.count(action) != 0;
}

int32_t CMainFrame::OnPaneNotify(uint32_t code, wxWindow* sender) {
    if (gPaneNotifyBusy) return 0;
    gPaneNotifyBusy = true;
    if (code < kPaneCodeLimit && document_) {
        const PaneAction action = DecidePaneAction(KindOf(sender), static_cast<int32_t>(code & 0xFFFF));
        switch (action) {
            case PaneAction::kFocusTree:
                Raise();
                tree_->SetFocus();
                break;
            case PaneAction::kFocusList:
                list_->TakeFocus();
                break;
            case PaneAction::kClearList:
                // The tree has refilled itself: the list forgets its folder.
                list_->Model().ClearLastPath();
                list_->FillList(nullptr);
                break;
            case PaneAction::kPrepareTreeMenu:
                PrepareTreeMenu();
                break;
            case PaneAction::kPrepareListMenu:
                PrepareListMenu();
                break;
            case PaneAction::kNone:
                break;
            default:
                if (auto found = paneActions_.find(action); found != paneActions_.end()) {
                    UserActs();
                    found->second();
                }
                break;
        }
    }
    gPaneNotifyBusy = false;
    return 0;
}

void CMainFrame::PrepareTreeMenu() {
    // The slide show and the batch need a chosen folder with listed files;
    // the batch also needs a filter to repeat, and is named after it.
    const bool listed = tree_->GetFocusedItem().IsOk() && list_->GetItemCount() > 0;
    tree_->EnableMenuCommand(kTreeMenuIdSlideShow, listed && HasPaneAction(PaneAction::kSlideShowFromTree));
    tree_->EnableMenuCommand(kTreeMenuIdBatch,
                             listed && LastFilterExists() && HasPaneAction(PaneAction::kBatchConversion));
    if (LastFilterExists()) tree_->SetMenuText(kTreeMenuIdBatch, BatchCommandText(theFilterDialog.filterName));
}

void CMainFrame::PrepareListMenu() {
    list_->EnableMenuCommand(kListMenuIdFullScreen, list_->GetSelectedItem() >= 0);
}

void CMainFrame::UpdateIndicators() {
    wxStatusBar* bar = GetStatusBar();
    if (bar == nullptr || !document_) return;
    PackedDib* image = document_->imageState.currentImage;
    const wxString texts[] = {ToWx(IndicatorSizeText(image)), ToWx(IndicatorBitCountText(image)),
                              ToWx(IndicatorFileCountText(host_->ListItemCount()))};
    for (int pane = 1; pane <= 3; ++pane) {
        if (bar->GetStatusText(pane) != texts[pane - 1]) bar->SetStatusText(texts[pane - 1], pane);
    }
    const wxString title = ToWx(document_->GetTitle()) + " - " + ToWx(kAppTitle);
    if (!document_->GetTitle().empty() && GetTitle() != title) SetTitle(title);
}
