#include "app/windows/main_frame.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "app/status_texts.h"
#include "app/windows/blank_pane.h"
#include "app/windows/file_drop_target.h"
#include "app/windows/frame_document_host.h"
#include "app/windows/yem_app.h"
#include "app/windows/yem_view.h"
#include "platform/command_binding.h"
#include "platform/text_convert.h"
#include "resources/app_strings.h"
#include "resources/command_ids.h"

namespace {

// Tool-bar buttons are 16 x 15 pixels.
const wxSize kButtonSize(16, 15);
const wxSize kInitialFrameSize(1000, 700);
// Pane notifications do not nest: one program-wide flag for every frame.
bool gPaneNotifyBusy = false;

// A plain button face with a short label, for buttons without stock art.
wxBitmap LabelBitmap(const wxString& label) {
    wxBitmap bitmap(kButtonSize.x, kButtonSize.y);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxGREY_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, kButtonSize.x, kButtonSize.y);
    dc.SetFont(wxFont(wxFontInfo(7)));
    dc.SetTextForeground(*wxBLACK);
    const wxSize extent = dc.GetTextExtent(label);
    dc.DrawText(label, (kButtonSize.x - extent.x) / 2, (kButtonSize.y - extent.y) / 2);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxBitmap MainBarBitmap(int32_t id) {
    wxArtID art;
    switch (id) {
        case kIdEditUndo: art = wxART_UNDO; break;
        case kIdEditRedo: art = wxART_REDO; break;
        case kIdFileOpen: art = wxART_FILE_OPEN; break;
        case kIdZoomIn: art = wxART_PLUS; break;
        case kIdZoomOut: art = wxART_MINUS; break;
        default: return LabelBitmap("");
    }
    wxBitmap bitmap = wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(16, 16));
    return bitmap.IsOk() ? bitmap : LabelBitmap("");
}

// Letters on the eight tool buttons, in bar order.
const char* const kToolLabels[] = {"R", "P", "L", "C", "G", "T", "B", "E"};

}  // namespace

CMainFrame::CMainFrame()
    : wxFrame(nullptr, wxID_ANY, ToWx(kAppTitle), wxDefaultPosition, kInitialFrameSize),
      host_(std::make_unique<FrameDocumentHost>(*this)),
      toolMode_(kIdToolRectangle) {
    document_ = std::make_unique<CYemDoc>(host_.get(), TheApp().initialSpeedMode);
    CreateBars();
    CreateClient();
    RegisterCommands();
    BindCommandRouter(this, router_);
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        UpdateIndicators();
        event.Skip();
    });
}

CMainFrame::~CMainFrame() {
    CYemApp& app = TheApp();
    if (app.mainFrame == this) {
        app.mainFrame = nullptr;
        app.treePane = nullptr;
        app.listPane = nullptr;
        app.viewPane = nullptr;
    }
    // The document goes first: its host still reaches the view while it frees.
    document_.reset();
}

void CMainFrame::CreateBars() {
    mainBar_ = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL);
    mainBar_->SetToolBitmapSize(kButtonSize);
    for (int32_t id : kMainToolBarIds) {
        if (id == 0) {
            mainBar_->AddSeparator();
        } else {
            mainBar_->AddTool(id, wxEmptyString, MainBarBitmap(id));
        }
    }
    mainBar_->Realize();

    // The option bar sits under the main bar; the frame has room for one
    // frame-managed tool bar only, so this one lives in the client sizer.
    optionBar_ = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTB_FLAT | wxTB_HORIZONTAL);
    optionBar_->SetToolBitmapSize(kButtonSize);
    for (size_t i = 0; i < std::size(kToolIds); ++i) {
        optionBar_->AddTool(kToolIds[i], wxEmptyString, LabelBitmap(kToolLabels[i]), wxNullBitmap,
                            wxITEM_CHECK);
    }
    optionBar_->Realize();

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
    tree_ = new BlankPane(outerSplitter_, *this);
    innerSplitter_ = new wxSplitterWindow(outerSplitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSP_LIVE_UPDATE | wxSP_3DSASH);
    list_ = new BlankPane(innerSplitter_, *this);
    view_ = new CYemView(innerSplitter_, *this);
    // The view takes every change of the frame's width.
    outerSplitter_->SetSashGravity(0.0);
    innerSplitter_->SetSashGravity(0.0);
    outerSplitter_->SplitVertically(tree_, innerSplitter_, kTreePaneWidth);
    innerSplitter_->SplitVertically(list_, view_, kListPaneWidth);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(optionBar_, 0, wxEXPAND);
    sizer->Add(outerSplitter_, 1, wxEXPAND);
    SetSizer(sizer);

    CYemApp& app = TheApp();
    app.mainFrame = this;
    app.treePane = tree_;
    app.listPane = list_;
    app.viewPane = view_;
}

void CMainFrame::RegisterCommands() {
    CYemDoc& doc = *document_;
    auto enabledIf = [](bool on) { return CommandState{on, false}; };
    router_.Add(kIdEditUndo, [&doc] { doc.OnEditUndo(); }, [&doc, enabledIf] { return enabledIf(doc.CanUndo()); });
    router_.Add(kIdEditRedo, [&doc] { doc.OnEditRedo(); }, [&doc, enabledIf] { return enabledIf(doc.CanRedo()); });
    router_.Add(kIdZoomIn, [&doc] { doc.OnZoomIn(); }, [&doc, enabledIf] { return enabledIf(doc.CanZoomIn()); });
    router_.Add(kIdZoomOut, [&doc] { doc.OnZoomOut(); }, [&doc, enabledIf] { return enabledIf(doc.CanZoomOut()); });
    router_.Add(kIdToggleSpeedMode, [&doc] { doc.OnToggleSpeedMode(); },
                [&doc] { return CommandState{true, doc.imageState.speedMode != 0}; });
    for (int32_t id : kToolIds) {
        router_.Add(id, [this, id] { SetToolMode(id); }, [this, id] { return CommandState{true, toolMode_ == id}; });
    }
    router_.Add(kIdViewToolbar, [this] { OnViewToolbar(); },
                [this] { return CommandState{true, mainBar_->IsShown()}; });
}

void CMainFrame::OnViewToolbar() {
    const bool show = !mainBar_->IsShown();
    mainBar_->Show(show);
    optionBar_->Show(show);
    Layout();
    SendSizeEvent();
}

void CMainFrame::AcceptDroppedFiles() {
    // Each window keeps its own target, so the panes that cover the frame
    // take drops as well.
    SetDropTarget(new DocumentDropTarget(*document_));
    for (wxWindow* pane : {tree_, list_, static_cast<wxWindow*>(view_)}) {
        pane->SetDropTarget(new DocumentDropTarget(*document_));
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
                list_->SetFocus();
                break;
            case PaneAction::kNone:
                break;
            default:
                if (auto found = paneActions_.find(action); found != paneActions_.end()) found->second();
                break;
        }
    }
    gPaneNotifyBusy = false;
    return 0;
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
