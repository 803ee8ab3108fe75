/*
 * FrameDocumentHost holds no document state of its own, only a reference to the frame, which must
 * outlive it, and the wait-cursor bookkeeping. waitDepth_ counts nested BeginWaitCursor calls.
 * viewCursor_ keeps the view's own cursor while the outermost wait runs.
 */
#pragma once
// The document's view of the windows: refreshing the view, measuring the
// screen for FitZoom, the wait cursor and the list's item count.

#include <cstdint>

#include <wx/cursor.h>

#include "app/document_host.h"

class CMainFrame;

class FrameDocumentHost : public DocumentHost {
public:
    explicit FrameDocumentHost(CMainFrame& frame) : frame_(frame) {}
    void UpdateViews() override;
    void UpdateViewsRect(const ImageRect& changed) override;
    bool MeasureFitGeometry(FitGeometry* geometry) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    int32_t ListItemCount() override;
    void WriteZeroSelectionFields() override;
    void DrawSelectionOutlines(DisplayBitmap& bitmap) override;
    bool StepSelectionOutlines() override;
    void MergeFilterResult(PackedDib* source, PackedDib* result) override;
    bool PrepareLayerStore(PackedDib* image, const ImageRect* changed, LayerStore* store) override;
    bool FlattenLayersWith(PackedDib* current, DibPtr* composite) override;
    void StorePreparedImage(PackedDib* image, const ImageRect* changed, LayerStore& store) override;
    void TellOutOfMemory() override;
    bool GetLayerOffset(int32_t* x, int32_t* y) override;

private:
    CMainFrame& frame_;
    // Begin and End must pair; the view's cursor is restored only when this returns to 0.
    int32_t waitDepth_ = 0;
    wxCursor viewCursor_;
};
