#pragma once
// The editing view: draws the document's display bitmap at the zoom with the
// current tool's overlays, maps the mouse to image pixels with the same
// mapping, and hands mouse actions to the current tool.

#include <cstdint>
#include <vector>

#include <wx/scrolwin.h>
#include <wx/timer.h>

#include "app/image_rect.h"
#include "app/rect_tracker.h"
#include "app/view_mapping.h"

class CMainFrame;
class CYemDoc;
class wxImage;

class CYemView : public wxScrolledCanvas {
public:
    CYemView(wxWindow* parent, CMainFrame& frame);

    // Invalidates the whole view and recomputes the scroll sizes.
    void OnUpdate();
    // Repaints the client pixels showing rect (pixels of the shown picture).
    void RefreshImageRect(const ImageRect& rect);
    void UpdateScrollSizes();
    ViewPoint ScrollPosition() const;
    ViewPoint LastImagePoint() const { return lastImagePoint_; }

    void SetGridStep(int32_t step);
    int32_t GridStep() const { return gridStep_; }
    // Snaps the document's selection to the grid and moves the tracker with it.
    void SnapSelection();
    // Makes the document's selection from its tracker rectangle.
    void SelectionFromTracker();
    // Paints the client area (visible part of the image at the zoom, then
    // the overlays) into canvas, which must have the client size. A
    // non-empty area limits the picture to those client pixels; the rest of
    // canvas is then left undefined.
    void RenderClient(wxImage& canvas, const wxRect& area = wxRect());
    // The lasso's or polygon's points so far, in client pixels.
    const std::vector<ViewPoint>& OutlinePoints() const { return outline_; }
    // Backspace while an outline is drawn: drops its last point.
    void RemoveLastPoint();
    // Starts the ants' timer when a selection has an outline; the timer
    // stops itself once none has.
    void KeepAntsMarching();
    // How many times the ants' timer has gone off, with ants or without.
    int32_t AntsTimerTicks() const { return antsTimerTicks_; }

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
    void OnKeyDown(wxKeyEvent& event);
    void UpdateCursor(const wxPoint& client);
    // The tool actions of the mouse buttons.
    void RectangleDown(const wxPoint& client);
    void OutlineDown(const wxPoint& client);
    // Brush and eraser: starts a stroke of the given kind at a client point.
    void StrokeStart(const wxPoint& client, int32_t strokeKind);
    // Stamps from the last stroke point to client; last: the button came up
    // there, so even a move shorter than the spacing is drawn.
    void StrokeMove(const wxPoint& client, bool last = false);
    void CloseOutline();
    void DrawOverlays(wxImage& canvas);
    void OnAutoResizeItem(wxCommandEvent& event);
    void OnAntsTimer(wxTimerEvent& event);
    void Redraw();

    CMainFrame& frame_;
    // Steps the marching ants once a second while there are any.
    wxTimer antsTimer_;
    int32_t antsTimerTicks_ = 0;
    int32_t gridStep_ = 1;
    ViewPoint lastImagePoint_;
    bool stroking_ = false;
    ViewPoint lastStroke_;
    // The displayed pixels the stroke has changed so far.
    ImageRect strokeRect_;
    ViewPoint scroll_;
    // The rectangle being dragged out, moved or sized, in client pixels.
    TrackerDrag drag_;
    // The lasso's or polygon's points (client pixels) and the end of the
    // polygon's rubber line.
    std::vector<ViewPoint> outline_;
    ViewPoint rubberEnd_;
};
