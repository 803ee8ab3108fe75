/*
 * Paints the preview from the FilterPreview model and turns the mouse into changes of that model.
 * A paint shows something only once the model has drawn once, its geometry is ready and the shown
 * picture is not empty; otherwise it fills black. While panning, the picture at the pan origin is
 * built on each paint; otherwise a cached bitmap is rebuilt only when the model's shownVersion
 * changes. Every paint ends in Drawn. Clicks, right clicks and the end of a pan reach the parent
 * as a queued EVT_FILTER_PREVIEW_NOTIFY.
 */
#include "filters/windows/preview_button.h"

#include <cstring>

#include <wx/dcbuffer.h>
#include <wx/image.h>

wxDEFINE_EVENT(EVT_FILTER_PREVIEW_NOTIFY, wxCommandEvent);

namespace {
// The point's mark: a white dot in a black ring.
constexpr int kPointRingRadius = 4;
constexpr int kPointDotRadius = 3;
}  // namespace

wxBitmap PreviewBitmap(const PreviewPicture& picture) {
    if (picture.Empty()) return wxBitmap();
    // The pixel data is left uninitialised because the copy below overwrites it; the copy relies
    // on rgb holding width*height*3 bytes (a 100 x 50 picture is 15000).
    wxImage image(picture.width, picture.height, false);
    std::memcpy(image.GetData(), picture.rgb.data(), picture.rgb.size());
    return wxBitmap(image);
}

CPreviewButton::CPreviewButton(wxWindow* parent, int id, const wxSize& size, FilterPreview& model)
    : wxWindow(parent, id, wxDefaultPosition, size, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE), model_(model) {
    // The paint handler covers the whole area itself, and wxAutoBufferedPaintDC expects this
    // style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CPreviewButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CPreviewButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CPreviewButton::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CPreviewButton::OnMotion, this);
    Bind(wxEVT_RIGHT_DOWN, &CPreviewButton::OnRightDown, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CPreviewButton::OnCaptureLost, this);
    UpdateCursor();
}

void CPreviewButton::UpdateCursor() {
    SetCursor(wxCursor(model_.geometry.FitView() ? wxCURSOR_CROSS : wxCURSOR_SIZING));
}

void CPreviewButton::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const PreviewGeometry& geometry = model_.geometry;
    if (model_.drawnOnce && geometry.Ready() && !model_.shown.Empty()) {
        if (geometry.Panning()) {
            PreviewPicture atPan;
            // Built anew on every paint of a pan, never cached.
            model_.PictureAtPan(&atPan);
            dc.DrawBitmap(PreviewBitmap(atPan), 0, 0);
        } else {
            // Comparing versions keeps repeated paints of the same picture from converting it
            // again.
            if (bitmapVersion_ != model_.shownVersion) {
                shownBitmap_ = PreviewBitmap(model_.shown);
                bitmapVersion_ = model_.shownVersion;
            }
            dc.DrawBitmap(shownBitmap_, 0, 0);
        }
        if (model_.HasPoint()) {
            const wxPoint at(geometry.PointPixelX(), geometry.PointPixelY());
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(*wxBLACK_BRUSH);
            // The black circle of radius 4 under the white one of radius 3 leaves a one-pixel
            // black ring.
            dc.DrawCircle(at, kPointRingRadius);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawCircle(at, kPointDotRadius);
        }
    } else {
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
    }
    // Drawn runs on the black path too, so the first paint sets drawnOnce and the picture appears
    // from the next paint.
    Drawn();
}

void CPreviewButton::Drawn() {
    model_.drawnOnce = 1;
    // Posted, so onDrawn runs after the paint handler has returned.
    if (onDrawn) CallAfter(onDrawn);
}

void CPreviewButton::NotifyParent() {
    if (!model_.geometry.Ready() || GetParent() == nullptr) return;
    auto* event = new wxCommandEvent(EVT_FILTER_PREVIEW_NOTIFY, GetId());
    event->SetEventObject(this);
    // Queued rather than processed, so the parent handles it after this mouse handler finishes.
    wxQueueEvent(GetParent(), event);
}

void CPreviewButton::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
    PreviewGeometry& geometry = model_.geometry;
    if (!geometry.Ready() || geometry.Panning()) return;
    if (geometry.FitView()) {
        // In the fit view a click sets the point; a click the model ignores neither notifies nor
        // repaints.
        if (model_.Click(event.GetX(), event.GetY()) == PreviewClick::kIgnored) return;
        NotifyParent();
        Refresh();
    } else if (geometry.StartPan(event.GetX(), event.GetY()) && IsShownOnScreen() && !HasCapture()) {
        CaptureMouse();
    }
}

void CPreviewButton::OnMotion(wxMouseEvent& event) {
    event.Skip();
    if (!model_.geometry.Panning()) return;
    if (event.LeftIsDown()) {
        model_.geometry.MovePan(event.GetX(), event.GetY());
        Refresh();
    } else {
        // A move without the left button ends the pan, covering a release this control did not
        // receive.
        FlushPendingUpdate();
    }
}

void CPreviewButton::OnLeftUp(wxMouseEvent& event) {
    event.Skip();
    FlushPendingUpdate();
}

void CPreviewButton::OnCaptureLost(wxMouseCaptureLostEvent&) { FlushPendingUpdate(); }

void CPreviewButton::FlushPendingUpdate() {
    // Nothing happens unless a pan was in progress.
    if (!model_.geometry.EndPan()) return;
    if (HasCapture()) ReleaseMouse();
    // Keeps the current view mode and recomputes it at the new pan position.
    model_.ResetView(kPreviewKeepView);
    NotifyParent();
    Refresh();
}

void CPreviewButton::OnRightDown(wxMouseEvent& event) {
    event.Skip();
    const PreviewGeometry& geometry = model_.geometry;
    if (!geometry.Ready() || geometry.Panning()) return;
    // Switches between the click and pan views; the cursor follows.
    model_.ResetView(geometry.ToggledMode());
    UpdateCursor();
    NotifyParent();
    Refresh();
}
