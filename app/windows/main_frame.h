#pragma once
// The main window: the main tool bar, the tool-option bar, a status bar of
// four panes and one row of three panes (folder tree, thumbnail list,
// editing view). It owns the document and routes commands and the panes'
// notifications.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include <wx/frame.h>

#include "app/command_table.h"
#include "app/pane_notify.h"
#include "app/windows/frame_command_ui.h"
#include "app/windows/frame_selection.h"
#include "app/windows/frame_text.h"
#include "app/yem_doc.h"
#include "platform/command_router.h"

class wxSplitterWindow;
class wxToolBar;
class COptionBar;
class CFolderTreeView;
class CImageListView;
class CYemView;
class FrameDocumentHost;
class BrushModel;
class CLayerDialog;
class CBrushDialog;

// Initial widths of the folder tree and the thumbnail list.
constexpr int32_t kTreePaneWidth = 180;
constexpr int32_t kListPaneWidth = 120;

class CMainFrame : public wxFrame, private CommandActions, private CommandFacts {
public:
    CMainFrame();
    ~CMainFrame() override;

    CYemDoc& Document() { return *document_; }
    CYemView* View() const { return view_; }
    wxWindow* TreePane() const;
    wxWindow* ListPane() const;
    CFolderTreeView* FolderTree() const { return tree_; }
    CImageListView* ImageList() const { return list_; }
    COptionBar* OptionBar() const { return optionBar_; }
    FrameSelection& Selection() { return selection_; }
    FrameText& Text() { return text_; }
    const FrameSelection& Selection() const { return selection_; }
    CommandUi& Ui() { return ui_; }
    CommandRouter& Router() { return router_; }
    // The brush: its tips are loaded from the current folder on first use.
    BrushModel& Brush();
    // The layers window, nullptr until the brush-window command first runs.
    CLayerDialog* LayersWindow() const { return layers_; }
    // Hides the tool windows when visible, else shows them at the top right.
    void ToggleBrushWindow();
    // The brush window, made hidden on first use.
    CBrushDialog* GetBrushWindow();
    // The brush colour changed outside the brush window (the eyedropper).
    void BrushColourChanged();

    int32_t ToolMode() const override { return toolMode_; }
    // Makes toolId the current tool: its option controls appear and the
    // working selection goes. Choosing the current tool again does nothing.
    void SetToolMode(int32_t toolId);

    // Lets the frame and its panes take files dropped on them.
    void AcceptDroppedFiles();

    // A pane's notification: the code in the low 16 bits, and the sender.
    // Always returns 0, as the private window message did.
    int32_t OnPaneNotify(uint32_t code, wxWindow* sender);
    // Installs what another part of the program does for a pane action.
    void SetPaneAction(PaneAction action, std::function<void()> run);
    // True when action is carried out here: kNone (nothing to do) or an
    // action set with SetPaneAction.
    bool HasPaneAction(PaneAction action) const;

    // Status panes 1 to 3 and the title, from the document.
    void UpdateIndicators();

    // Whether the command table enables and checks id now.
    CommandStatus QueryCommand(int32_t id) const;
    // What the command table's rules ask of the frame.
    const CommandFacts& Facts() const { return *this; }

private:
    void CreateBars();
    void CreateClient();
    void RegisterCommands();
    // The frame's answer to the tree's and the list's context-menu openings.
    void PrepareTreeMenu();
    void PrepareListMenu();
    void OnViewToolbar();
    // Shows or hides the option bar; the view takes the focus from it.
    void ShowOptionBar(bool show);
    PaneKind KindOf(wxWindow* sender) const;

    // The handlers of the command table.
    void OnFileOpen() override;
    void OnNewImage() override;
    void OnSaveBitmap() override;
    void OnSaveJpeg() override;
    void OnSavePng() override;
    void OnAppExit() override;
    void OnEditUndo() override;
    void OnEditRedo() override;
    void OnResize() override;
    void OnRotateByAngle() override;
    void OnZoomIn() override;
    void OnZoomOut() override;
    void OnToggleSpeedMode() override;
    void OnViewOptionBar() override;
    void OnViewStatusBar() override;
    void OnSelectTool(int32_t toolId) override;
    void OnSelectionCommand(int32_t id) override;
    void OnBrushWindow() override { ToggleBrushWindow(); }

    // What the command table's rules ask.
    int32_t ImageBitCount() const override;
    bool CanUndo() const override;
    bool CanRedo() const override;
    int32_t Zoom() const override;
    bool SpeedMode() const override;
    bool ClipboardHasDib() const override;
    bool SelectionRectEmpty() const override;
    bool LastFilterExists() const override;
    int32_t ListItemCount() const override;
    bool OptionBarVisible() const override;
    bool StatusBarVisible() const override;
    bool LayersWindowVisible() const override;
    int32_t AutoResizeSize() const override;
    bool CommittedSelectionHasCoverage() const override;
    bool SelectionCommandEnabled(int32_t id) const override;

    std::unique_ptr<FrameDocumentHost> host_;
    std::unique_ptr<CYemDoc> document_;
    FrameCommandUi ui_{this};
    CommandRouter router_;
    wxToolBar* mainBar_ = nullptr;
    COptionBar* optionBar_ = nullptr;
    wxSplitterWindow* outerSplitter_ = nullptr;
    wxSplitterWindow* innerSplitter_ = nullptr;
    CFolderTreeView* tree_ = nullptr;
    CImageListView* list_ = nullptr;
    CYemView* view_ = nullptr;
    int32_t toolMode_;
    FrameSelection selection_{*this};
    FrameText text_{*this};
    std::map<PaneAction, std::function<void()>> paneActions_;
    std::unique_ptr<BrushModel> brush_;
    CLayerDialog* layers_ = nullptr;
    CBrushDialog* brushWindow_ = nullptr;
    // Keys pressed in a tool window run the main window's commands.
    void ForwardCommandKeys(wxWindow& window);
};
