#pragma once
// The editing view: draws the document's display bitmap at the zoom with the
// current tool's overlays, maps the mouse to image pixels with the same
// mapping, and hands mouse actions to the current tool.

#include <cstdint>

#include <wx/scrolwin.h>
#include <wx/timer.h>

#include "app/image_rect.h"
#include "app/view_mapping.h"

class CMainFrame;
class CYemDoc;
class wxImage;

class CYemView : public wxScrolledCanvas {
public:
    CYemView(wxWindow* parent, CMainFrame& frame);

    // Invalidates the whole view and recomputes the scroll sizes.
    void OnUpdate();
    void UpdateScrollSizes();
    ViewPoint ScrollPosition() const;
    ViewPoint LastImagePoint() const { return lastImagePoint_; }

    void SetGridStep(int32_t step);
    // Snaps the document's selection to the grid and moves the tracker with it.
    void SnapSelection();
    // Makes the document's selection from its tracker rectangle.
    void SelectionFromTracker();
    // Paints the client area (visible part of the image at the zoom, then
    // the overlays) into canvas, which must have the client size.
    void RenderClient(wxImage& canvas);

private:
    CYemDoc& Doc() const;
    void ClientToImage(const wxPoint& client);
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnButtonUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnAutoResizeItem(wxCommandEvent& event);
    void OnAntsTimer(wxTimerEvent& event);
    void Redraw();

    CMainFrame& frame_;
    // Steps the marching ants once a second for the life of the view.
    wxTimer antsTimer_;
    int32_t gridStep_ = 1;
    ViewPoint lastImagePoint_;
    ViewPoint scroll_;
    // A new rectangle being dragged out, in client pixels.
    bool rubberBanding_ = false;
    ViewPoint rubberStart_;
    ImageRect rubber_;
};
