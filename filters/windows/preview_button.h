#pragma once
// CPreviewButton: the filter dialog's preview control, a thin view over the
// dialog model's FilterPreview. It paints the picture the model holds (the
// source at the pan origin while panning), draws the clicked point, turns
// clicks into the model's point, right clicks into a change of view and
// drags into pans, and tells its parent with EVT_FILTER_PREVIEW_NOTIFY when
// the view, the pan position or the point changed.

#include <cstdint>
#include <functional>

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/window.h>

#include "filters/filter_preview.h"

wxDECLARE_EVENT(EVT_FILTER_PREVIEW_NOTIFY, wxCommandEvent);

class CPreviewButton : public wxWindow {
public:
    CPreviewButton(wxWindow* parent, int id, const wxSize& size, FilterPreview& model);

    // The end of every paint; tests call it in place of one. The model
    // learns the control has drawn itself, and onDrawn is posted.
    void Drawn();
    std::function<void()> onDrawn;

    // The cursor for the current view: the cross to click a point, the
    // four-way arrow to pan.
    void UpdateCursor();

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    // Ends a pan in progress and resets the view on the new position.
    void FlushPendingUpdate();
    void NotifyParent();

    FilterPreview& model_;
    wxBitmap shownBitmap_;
    int32_t bitmapVersion_ = -1;
};

// A picture as a bitmap of the screen's depth.
wxBitmap PreviewBitmap(const PreviewPicture& picture);
