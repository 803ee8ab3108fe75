/*
 * Carries the document's requests to the main frame's windows: view refreshes, screen and window
 * sizes for fitting, the wait cursor, the list's item count, selection outlines and the layers
 * window. When a window does not exist yet, a call does nothing or gives a neutral answer. For
 * instance, the layer calls report success when there is no layers window.
 */
#include "app/windows/frame_document_host.h"

#include <wx/display.h>
#include <wx/utils.h>

#include "app/windows/layer_dialog.h"
#include "app/windows/main_frame.h"
#include "app/windows/yem_app.h"
#include "app/windows/yem_view.h"
#include "browse/windows/image_list_view.h"

void FrameDocumentHost::UpdateViews() {
    if (frame_.View() != nullptr) frame_.View()->OnUpdate();
}

void FrameDocumentHost::UpdateViewsRect(const ImageRect& changed) {
    if (frame_.View() != nullptr) frame_.View()->RefreshImageRect(changed);
}

bool FrameDocumentHost::MeasureFitGeometry(FitGeometry* geometry) {
    if (frame_.View() == nullptr) return false;
    const wxSize screen = wxGetDisplaySize();
    const wxSize frameSize = frame_.GetSize();
    const wxSize viewSize = frame_.View()->GetSize();
    *geometry = {screen.x, screen.y, frameSize.x, frameSize.y, viewSize.x, viewSize.y};
    return true;
}

// The toolkit's busy cursor does not replace a cursor a window set for
// itself, and the view always has one (its tool's): the view shows the wait
// cursor in its own right for as long as the work runs.
void FrameDocumentHost::BeginWaitCursor() {
    CYemView* view = frame_.View();
    // Only the outermost Begin saves and replaces the view's cursor; nested calls just raise the
    // depth.
    if (waitDepth_++ == 0 && view != nullptr) {
        viewCursor_ = view->GetCursor();
        view->SetCursor(wxCursor(wxCURSOR_WAIT));
    }
    // The busy cursor is pushed on every call, so each End has one to pop.
    wxBeginBusyCursor();
}

void FrameDocumentHost::EndWaitCursor() {
    wxEndBusyCursor();
    // The depth check keeps an unmatched End from taking the count below zero; the view's cursor
    // comes back only when the last nested wait ends.
    if (waitDepth_ > 0 && --waitDepth_ == 0 && frame_.View() != nullptr) frame_.View()->SetCursor(viewCursor_);
}

// -1 before the list pane exists.
int32_t FrameDocumentHost::ListItemCount() {
    return frame_.ImageList() != nullptr ? frame_.ImageList()->GetItemCount() : -1;
}

void FrameDocumentHost::WriteZeroSelectionFields() { frame_.Selection().WriteZeroSelectionFields(); }

void FrameDocumentHost::DrawSelectionOutlines(DisplayBitmap& bitmap) { frame_.Selection().DrawOutlines(bitmap); }

bool FrameDocumentHost::StepSelectionOutlines() { return frame_.Selection().StepOutlines(); }

void FrameDocumentHost::MergeFilterResult(PackedDib* source, PackedDib* result) {
    frame_.Selection().MergeFilterResult(source, result);
}

bool FrameDocumentHost::PrepareLayerStore(PackedDib* image, const ImageRect* changed, LayerStore* store) {
    // With no layers window, preparing counts as done.
    return frame_.LayersWindow() == nullptr || frame_.LayersWindow()->Stack().PrepareStore(image, changed, store);
}

bool FrameDocumentHost::FlattenLayersWith(PackedDib* current, DibPtr* composite) {
    // composite is emptied first, so it is null whenever no flattening filled it, including when
    // there is no layers window.
    composite->reset();
    return frame_.LayersWindow() == nullptr || frame_.LayersWindow()->Flatten(current, composite);
}

void FrameDocumentHost::StorePreparedImage(PackedDib* image, const ImageRect* changed, LayerStore& store) {
    if (frame_.LayersWindow() != nullptr) frame_.LayersWindow()->StorePrepared(image, changed, store);
}

void FrameDocumentHost::TellOutOfMemory() { ShowOutOfMemoryMessage(); }

bool FrameDocumentHost::GetLayerOffset(int32_t* x, int32_t* y) {
    // Without layers the offset is (0, 0), and false says no layer offset was found.
    if (frame_.LayersWindow() != nullptr) return frame_.LayersWindow()->GetLayerOffset(x, y);
    *x = 0;
    *y = 0;
    return false;
}
