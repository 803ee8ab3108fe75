/*
 * Wires the edit-menu commands and the thumbnail list's pane actions to the document's edit, join,
 * transfer and geometry operations. AddCommand pairs each handler with a state callback that
 * evaluates the command table's entry against the frame's facts. Pane actions load the list's
 * selected image through SelectedListImage and pass it to a join or transfer. Most handlers return
 * at once when the document has no image. The transparent-to-colour choice lives in a file-level
 * variable, so the colour dialog opens on the last pick.
 */
#include "app/windows/edit_menu_commands.h"

#include <cstdlib>
#include <functional>
#include <new>
#include <utility>

#include <wx/menu.h>
#include <wx/utils.h>

#include "app/auto_resize_menu.h"
#include "app/edit_commands.h"
#include "app/geometry_commands.h"
#include "app/windows/about_dialog.h"
#include "app/windows/colour_reduce_dialog.h"
#include "app/windows/histogram_dialog.h"
#include "app/windows/palette_dialog.h"
#include "app/windows/capture_dialog.h"
#include "platform/modal_hook.h"
#include "app/windows/margin_dialog.h"
#include "platform/text_convert.h"
#include "app/windows/clipboard_paste.h"
#include "app/windows/image_clipboard.h"
#include "app/windows/main_frame.h"
#include "browse/windows/image_list_view.h"
#include "platform/dialog_provider.h"
#include "resources/command_ids.h"

namespace {

// The colour transparent areas become; white until the user picks another.
uint32_t gTransparentColour = 0xFFFFFF;

// Adds id with run and the command table's rules for it.
void AddCommand(CMainFrame& frame, int32_t id, std::function<void()> run) {
    // The entry is looked up once, at registration; the state callback keeps the pointer and a
    // reference to frame, so both must outlive the router's use of it.
    const CommandEntry* entry = FindCommand(id);
    frame.Router().Add(id, std::move(run), [&frame, entry] {
        // A command missing from the table gets a default-constructed state.
        if (entry == nullptr) return CommandState{};
        const CommandStatus status = EvaluateRules(*entry, frame.Facts());
        return CommandState{status.enabled, status.checked};
    });
}

// Runs make over the current image and commits what it gives.
void CommitMade(CMainFrame& frame, PackedDib* (*make)(PackedDib*)) {
    CYemDoc& doc = frame.Document();
    // Without an image nothing is made or committed; make receives the current image at the time
    // the command runs.
    if (doc.HasImage()) CommitMadeImage(doc, [&] { return make(doc.imageState.currentImage); });
}

// The image of the list's selected item (caller owns), or nullptr;
// std::bad_alloc when the reader ran out of memory for it.
DibPtr SelectedListImage(CMainFrame& frame) {
    CImageListView* list = frame.ImageList();
    // No list pane, or a selected index below 0, gives nullptr.
    if (list == nullptr || list->GetSelectedItem() < 0) return nullptr;
    bool outOfMemory = false;
    DibPtr image(list->LoadItemImage(list->GetSelectedItem(), false, &outOfMemory));
    // Turning the flag into std::bad_alloc keeps a memory shortage from being taken for "no
    // selection".
    if (outOfMemory) throw std::bad_alloc();
    return image;
}

// The auto-resize menu's items take ids of their own, clear of the toolkit's.
constexpr int kAutoResizeFirstId = wxID_HIGHEST + 700;
// Indexed in step with kAutoResizeSizes; item 0 is set apart from the rest by a separator.
constexpr const char* kAutoResizeTexts[kAutoResizeItemCount] = {
    "ｵｰﾄﾘｻｲｽﾞ無効", "320  (QVGA)", "480  (HVGA)", "640  (VGA)", "720  (DVD)",
    "800  (SVGA)",  "960  (DVGA)", "1280 (HD)",   "1920 (FHD)", "2000→960"};

void ShowAutoResizeMenu(CMainFrame& frame) {
    wxMenu menu;
    const int32_t current = frame.Document().AutoResizeSize();
    for (int32_t item = 0; item < kAutoResizeItemCount; ++item) {
        menu.AppendCheckItem(kAutoResizeFirstId + item, ToWx(kAutoResizeTexts[item]));
        // The item whose size equals the document's current size is checked; if none matches, none
        // is checked.
        if (kAutoResizeSizes[item] == current) menu.Check(kAutoResizeFirstId + item, true);
        if (item == 0) menu.AppendSeparator();
    }
    // The popup is modal and returns the chosen id, or wxID_NONE when dismissed; the mouse
    // position is turned into frame coordinates.
    const int chosen = frame.GetPopupMenuSelectionFromUser(menu, frame.ScreenToClient(wxGetMousePosition()));
    // The item index is the id less the base, e.g. kAutoResizeFirstId + 3 gives item 3. The size
    // is applied only when something was chosen and the size is not negative.
    const int32_t size = AutoResizeSizeForItem(chosen - kAutoResizeFirstId);
    if (chosen != wxID_NONE && size >= 0) frame.Document().SetAutoResizeSize(size);
}

}  // namespace

void RegisterEditMenuCommands(CMainFrame& frame) {
    AddCommand(frame, kIdEditCopy, [&frame] {
        // The wait cursor covers both the copy and the clipboard write, until the lambda returns.
        DocWaitCursor wait;
        DibPtr copy(CopySelection(frame.Document()));
        // An empty copy puts nothing on the clipboard.
        if (copy) CopyImageToClipboard(std::move(copy));
    });
    AddCommand(frame, kIdEditPaste, [&frame] {
        // release() hands the raw pointer to PasteImage, and the DibPtr no longer frees it.
        PasteClipboardPicture(frame, [&frame](DibPtr clip) { PasteImage(frame.Document(), clip.release()); });
    });
    // Each join direction is wired twice: as a menu command that takes the clipboard picture, and
    // as a list pane action that takes the selected thumbnail. Direction codes 0 to 3 pair with
    // left, right, up and down.
    const struct {
        int32_t id;
        int32_t direction;
        PaneAction listAction;
    } joins[] = {{kIdJoinLeft, 0, PaneAction::kJoinLeft},
                 {kIdJoinRight, 1, PaneAction::kJoinRight},
                 {kIdJoinUp, 2, PaneAction::kJoinUp},
                 {kIdJoinDown, 3, PaneAction::kJoinDown}};
    for (const auto& join : joins) {
        // Copied into a local so the lambdas capture the value; they run long after this loop has
        // ended.
        const int32_t direction = join.direction;
        AddCommand(frame, join.id, [&frame, direction] {
            if (!frame.Document().HasImage()) return;
            PasteClipboardPicture(frame, [&frame, direction](DibPtr clip) {
                // Unlike paste, the DibPtr keeps ownership here and frees the clip after JoinImage
                // returns.
                JoinImage(frame.Document(), clip.get(), direction);
            });
        });
        frame.SetPaneAction(join.listAction, [&frame, direction] {
            if (!frame.Document().HasImage()) return;
            // May throw std::bad_alloc when the list ran out of memory loading the item.
            DibPtr item = SelectedListImage(frame);
            JoinImage(frame.Document(), item.get(), direction);
        });
    }
    frame.SetPaneAction(PaneAction::kTransferColours, [&frame] {
        if (!frame.Document().HasImage()) return;
        DibPtr item = SelectedListImage(frame);
        TransferColours(frame.Document(), item.get());
    });
    frame.SetPaneAction(PaneAction::kTransferPalette, [&frame] {
        if (!frame.Document().HasImage()) return;
        DibPtr item = SelectedListImage(frame);
        TransferPalette(frame.Document(), item.get());
    });
    AddCommand(frame, kIdCrop, [&frame] { CropToSelection(frame.Document()); });
    AddCommand(frame, kIdRemoveMargins, [&frame] { RemoveMargins(frame.Document()); });
    AddCommand(frame, kIdAddMargins, [&frame] {
        if (!frame.Document().HasImage()) return;
        CMarginDialog dialog(&frame);
        // Margins are added only when the dialog is confirmed.
        if (dialog.DoModal()) AddMarginsFromValues(frame.Document(), dialog.Values());
    });
    AddCommand(frame, kIdEraseToTransparent, [&frame] { CommitMade(frame, MakeErasedImage); });
    AddCommand(frame, kIdInvertAlpha, [&frame] { CommitMade(frame, MakeInvertedAlpha); });
    AddCommand(frame, kIdTransparentToColour, [&frame] {
        CYemDoc& doc = frame.Document();
        if (!doc.HasImage()) return;
        // The dialog starts on the last chosen colour; cancelling leaves both the image and the
        // stored colour as they were.
        const std::optional<uint32_t> colour = Dialogs().PickColour(gTransparentColour);
        if (!colour) return;
        // Stored before the image is made, so the next run starts from this colour even if nothing
        // is committed.
        gTransparentColour = *colour;
        CommitMadeImage(doc, [&] { return MakeTransparentToColour(doc.imageState.currentImage, gTransparentColour); });
    });
    // Each geometry id gets its own handler, which passes the id on to RunGeometryCommand.
    for (const int32_t id : GeometryCommandIds()) {
        AddCommand(frame, id, [&frame, id] { RunGeometryCommand(frame.Document(), id); });
    }
    AddCommand(frame, kIdReduceColours, [&frame] {
        if (!frame.Document().HasImage()) return;
        CColorReduceDialog dialog(&frame);
        // Only an OK answer reduces the colours.
        if (dialog.Run() == wxID_OK) ReduceToOptimisedPalette(frame.Document(), dialog.Values());
    });
    AddCommand(frame, kIdAutoResizeMenu, [&frame] { ShowAutoResizeMenu(frame); });
    AddCommand(frame, kIdHistogram, [&frame] {
        CYemDoc& doc = frame.Document();
        if (!doc.HasImage()) return;
        const ImageRect& rect = doc.imageState.layerSelectionRect;
        // An empty layer selection passes nullptr; otherwise a pointer to the rectangle's first
        // field.
        ShowHistogram(&frame, doc.imageState.currentImage, rect.IsEmpty() ? nullptr : &rect.left);
    });
    AddCommand(frame, kIdPalette, [&frame] {
        CYemDoc& doc = frame.Document();
        if (!doc.HasImage()) return;
        // Whatever the palette dialog returns goes to CommitCommandResult.
        CommitCommandResult(doc, RunPaletteDialog(&frame, doc.imageState.currentImage));
    });
    // The capture command is registered only where screen capture is available; elsewhere this
    // file gives the id no handler.
    if (ScreenCaptureAvailable()) {
        AddCommand(frame, kIdCapture, [&frame] {
            // Captured images are committed through this callback while the dialog runs.
            CCaptureDialog dialog(&frame, [&frame](PackedDib* image) { CommitCommandResult(frame.Document(), image); });
            RunModal(dialog);
        });
    }
    AddCommand(frame, kIdAppAbout, [&frame] { ShowAboutBox(&frame); });
    // Clipboard watching starts once every command is in place.
    WatchClipboard(frame);
}
