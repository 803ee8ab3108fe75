#pragma once
// What the document asks of the windows around it. The windowed program
// supplies a host that reaches the view, the frame and the tool windows; a
// document without a host (or with this base) runs headless, as in tests.

#include <cstdint>

#include "app/display_bitmap.h"
#include "app/layer_stack.h"
#include "app/zoom_steps.h"
#include "imagelib/image_rect.h"
#include "imagelib/packed_dib.h"

class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    // The view's update: invalidate and recompute the scroll sizes.
    virtual void UpdateViews() {}
    // Repaints only the view pixels showing changed (pixels of the shown
    // picture), whose size has not changed.
    virtual void UpdateViewsRect(const ImageRect& changed) { UpdateViews(); }
    // Screen, frame and view sizes for FitZoom; false when unknown.
    virtual bool MeasureFitGeometry(FitGeometry* geometry) { return false; }
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // Writes "0" into the option bar's X, Y, width and height fields.
    virtual void WriteZeroSelectionFields() {}
    // Draws the selection masks' marching ants into a fresh display bitmap,
    // unless the current tool hides them.
    virtual void DrawSelectionOutlines(DisplayBitmap& bitmap) {}
    // Advances the working and the committed mask's marching ants over the
    // display bitmap; true when either changed and the view must repaint.
    virtual bool StepSelectionOutlines() { return false; }
    // Limits a filter's result (changed in place) to the active selection;
    // source is the image the filter ran on.
    virtual void MergeFilterResult(PackedDib* source, PackedDib* result) {}
    // The layers window's side of a commit, in two halves so that a commit
    // that runs out of memory changes nothing. Before anything changes:
    // PrepareLayerStore gets what storing image (changed: only that
    // rectangle of the image handed over last changed in place, nullptr: a
    // whole new image) will need, and FlattenLayersWith the layers' composite
    // (caller owns) with current in place of the current layer's own image
    // (nullptr: that image), or none while fewer than two layers are held.
    // Each is false when its memory cannot be had. Then StorePreparedImage
    // hands the layers window image, which has just become current, with
    // what was had; it cannot fail. A host without layers needs none of it.
    virtual bool PrepareLayerStore(PackedDib* image, const ImageRect* changed, LayerStore* store) { return true; }
    virtual bool FlattenLayersWith(PackedDib* current, DibPtr* composite) {
        composite->reset();
        return true;
    }
    virtual void StorePreparedImage(PackedDib* image, const ImageRect* changed, LayerStore& store) {}
    // Tells the user that a command could not be carried out for want of
    // memory, where no caller is left to say so (a commit reached through
    // the image state's callback).
    virtual void TellOutOfMemory() {}
    // The current layer's offset; false (and 0, 0) without layers.
    virtual bool GetLayerOffset(int32_t* x, int32_t* y) { return false; }
    // Items of the thumbnail list, -1 when there is no list pane.
    virtual int32_t ListItemCount() { return -1; }
};
