/*
 * A scrolled canvas that paints the document's display bitmap at the current zoom and turns mouse
 * and key input into the active tool's actions. Painting composes only the update area into a
 * wxImage through RenderClient; DrawOverlays then adds the tracker, outlines, text preview and
 * seeds. The button-down handlers dispatch on the frame's tool mode and capture the mouse for
 * rectangle drags, lasso or polygon outlines and brush strokes. Motion extends these, and a button
 * release or a lost capture ends them. A one-second timer steps the selection's marching ants
 * while outlines exist.
 */
#include "app/windows/yem_view.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include <wx/dcclient.h>
#include <wx/utils.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "app/auto_resize_menu.h"
#include "app/brush_stroke.h"
#include "app/marching_ants.h"
#include "app/overlay_drawing.h"
#include "app/windows/frame_selection.h"
#include "app/windows/main_frame.h"
#include "app/windows/user_action.h"
#include "app/windows/yem_app.h"
#include "app/yem_doc.h"
#include "imagelib/numeric.h"
#include "resources/command_ids.h"

namespace {

// The ants step at most once a second. OnAntsTimer stops the timer once there are no outlines
// left.
constexpr int kAntsIntervalMs = 1000;

// Background outside the image in speed mode: navy.
const wxColour kSpeedModeBackground(0, 0, 128);

}  // namespace

CYemView::CYemView(wxWindow* parent, CMainFrame& frame)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      frame_(frame) {
    // The paint handler covers every pixel itself, so no background erase is needed.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Scroll units are pixels, as in a text-mapped scrolling view.
    SetScrollRate(1, 1);
    Bind(wxEVT_PAINT, &CYemView::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CYemView::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &CYemView::OnRightDown, this);
    Bind(wxEVT_MOTION, &CYemView::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CYemView::OnButtonUp, this);
    Bind(wxEVT_RIGHT_UP, &CYemView::OnButtonUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CYemView::OnCaptureLost, this);
    Bind(wxEVT_MOUSEWHEEL, &CYemView::OnWheel, this);
    Bind(wxEVT_CHAR, &CYemView::OnChar, this);
    Bind(wxEVT_KEY_DOWN, &CYemView::OnKeyDown, this);
    // Menu ids 0 to kAutoResizeItemCount - 1 belong to the auto-resize menu. OnAutoResizeItem
    // turns each of them into a size.
    Bind(wxEVT_MENU, &CYemView::OnAutoResizeItem, this, 0, kAutoResizeItemCount - 1);
    // The scroll bars' arrows do nothing; dragging and paging still scroll.
    auto ignore = [](wxScrollWinEvent&) {};
    Bind(wxEVT_SCROLLWIN_LINEUP, ignore);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, ignore);
    antsTimer_.SetOwner(this);
    Bind(wxEVT_TIMER, &CYemView::OnAntsTimer, this, antsTimer_.GetId());
    // Sizes the scroll area at once: from the document's shown image, or 1 x 1 when there is none.
    UpdateScrollSizes();
}

void CYemView::KeepAntsMarching() {
    // Starts the timer only when it is stopped, so repeated calls do not restart the one-second
    // wait. With no outlines, no timer is started.
    if (!antsTimer_.IsRunning() && frame_.Selection().HasOutlines()) antsTimer_.Start(kAntsIntervalMs);
}

void CYemView::OnAntsTimer(wxTimerEvent&) {
    ++antsTimerTicks_;
    // Without ants the timer would only wake the program once a second.
    if (!frame_.Selection().HasOutlines()) {
        antsTimer_.Stop();
        return;
    }
    const bool rectEmpty = Doc().imageState.selectionRect.IsEmpty();
    // The ants hold still whenever MarchingAntsShouldStep rejects this tool, capture and selection
    // state, but the timer keeps running.
    if (!MarchingAntsShouldStep(frame_.ToolMode(), HasCapture(), rectEmpty)) return;
    // Repaints only when the outlines actually stepped, and without erasing.
    if (Doc().Host().StepSelectionOutlines()) Refresh(false);
}

CYemDoc& CYemView::Doc() const { return frame_.Document(); }

ViewPoint CYemView::ScrollPosition() const {
    const wxPoint start = GetViewStart();
    return {start.x, start.y};
}

void CYemView::OnUpdate() {
    Refresh(false);
    UpdateScrollSizes();
}

void CYemView::UpdateScrollSizes() {
    DibInfo info{};
    PackedDib* shown = Doc().ShownImage();
    // With no image, or unreadable image info, a 1 x 1 virtual size leaves nothing to scroll.
    if (shown == nullptr || DibGetInfo(shown, &info) == 0) {
        SetVirtualSize(1, 1);
        return;
    }
    const int32_t zoom = Doc().Zoom();
    // Zoom is a percentage: a 640 x 480 image at zoom 150 gives a 960 x 720 scroll area.
    SetVirtualSize(zoom * info.width / 100, zoom * info.height / 100);
}

void CYemView::SetGridStep(int32_t step) {
    // Steps below 1 are held at 1, and OnUpdate then repaints and resizes the scroll area.
    gridStep_ = step < 1 ? 1 : step;
    OnUpdate();
}

void CYemView::ClientToImage(const wxPoint& client) {
    // Without an image, the last image point and the stored scroll position keep their old values.
    if (!Doc().HasImage()) return;
    scroll_ = ScrollPosition();
    // Stores the scroll position used for the mapping together with the image point it produced.
    lastImagePoint_ = ClientToImagePoint({client.x, client.y}, scroll_, Doc().Zoom());
}

void CYemView::SnapSelection() {
    CYemDoc& doc = Doc();
    doc.imageState.selectionRect = SnapSelectionRect(doc.imageState.selectionRect, gridStep_);
    doc.UpdateLayerSelection();
    // If snapping leaves the rectangle empty, the selection is cleared. Otherwise the tracker is
    // recomputed from the snapped rectangle, so the screen frame matches the image selection at
    // the current scroll and zoom.
    if (doc.imageState.selectionRect.IsEmpty()) {
        doc.ClearSelection(false);
        return;
    }
    doc.trackerRect = SelectionToTracker(doc.imageState.selectionRect, ScrollPosition(), doc.Zoom());
}

void CYemView::SelectionFromTracker() {
    CYemDoc& doc = Doc();
    const ImageRect tracker = NormalizeRect(doc.trackerRect);
    const ImageRect bounds{0, 0, doc.imageState.imageInfo.width, doc.imageState.imageInfo.height};
    // An empty tracker, or one mapped wholly outside the image, falls through to
    // ClearSelection(true).
    if (!tracker.IsEmpty()) {
        const ImageRect selection = TrackerToSelection(tracker, ScrollPosition(), doc.Zoom());
        if (RectsOverlap(selection, bounds)) {
            doc.imageState.selectionRect = selection;
            doc.UpdateLayerSelection();
            return;
        }
    }
    doc.ClearSelection(true);
}

void CYemView::RenderClient(wxImage& canvas, const wxRect& area) {
    CYemDoc& doc = Doc();
    const int32_t width = canvas.GetWidth();
    const int32_t height = canvas.GetHeight();
    const wxRect whole(0, 0, width, height);
    // An empty area means the whole canvas; any other area is clipped to the canvas.
    const wxRect part = area.IsEmpty() ? whole : area.Intersect(whole);
    const wxColour background = doc.imageState.speedMode != 0
                                    ? kSpeedModeBackground
                                    : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    // The background covers the area first, and the picture then overwrites its own part of it.
    if (!part.IsEmpty()) canvas.SetRGB(part, background.Red(), background.Green(), background.Blue());

    const DisplayBitmap* bitmap = doc.imageState.displayBitmap;
    if (bitmap == nullptr) return;
    const int32_t zoom = doc.Zoom();
    const ViewPoint scroll = ScrollPosition();
    // The picture's size on screen. For example, a 200-pixel-wide bitmap at zoom 50 is 100 pixels
    // wide.
    const int32_t shownWidth = zoom * bitmap->width / 100;
    const int32_t shownHeight = zoom * bitmap->height / 100;
    // The picture's part of the area.
    const int32_t left = part.x;
    const int32_t top = part.y;
    // columns and rows are exclusive ends in client coordinates: the area's edge or the scrolled
    // picture's edge, whichever is nearer. With shownWidth 100, scroll.x 30 and a 200-wide area at
    // x 0, columns is 70, so client columns 70 and beyond keep the background.
    const int32_t columns = std::min(part.x + part.width, shownWidth - scroll.x);
    const int32_t rows = std::min(part.y + part.height, shownHeight - scroll.y);
    // Nearest pixel through the mouse's own mapping, so a pixel drawn at a
    // client point is the pixel a click there reports.
    std::vector<int32_t> sourceColumn(static_cast<size_t>(std::max(columns, 0)));
    // The table is indexed by client x, so entries below left go unused. For example, x 10 with
    // scroll 0 at zoom 200 reads source column 5, and every result is clamped to the bitmap's last
    // column.
    for (int32_t x = left; x < columns; ++x) {
        sourceColumn[static_cast<size_t>(x)] = std::min((x + scroll.x) * 100 / zoom, bitmap->width - 1);
    }
    unsigned char* data = canvas.GetData();
    for (int32_t y = top; y < rows; ++y) {
        // The same mapping for rows, done once per client row.
        const int32_t sourceRow = std::min((y + scroll.y) * 100 / zoom, bitmap->height - 1);
        const uint8_t* source = bitmap->PixelFromTop(0, sourceRow);
        // The canvas holds 3 bytes per pixel with no padding between rows. The offset is computed
        // in 64 bits.
        unsigned char* out = data + (static_cast<int64_t>(y) * width + left) * 3;
        for (int32_t x = left; x < columns; ++x) {
            const uint8_t* p = source + sourceColumn[static_cast<size_t>(x)] * 3;
            // The source pixel's bytes are taken in reverse order, 2, 1, 0, for the canvas's red,
            // green and blue.
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
            out += 3;
        }
    }

    // The overlays go on after the picture, so they are drawn over it.
    DrawOverlays(canvas);
}

void CYemView::OnPaint(wxPaintEvent& event) {
    wxPaintDC dc(this);
    CYemDoc& doc = Doc();
    // The display bitmap is rebuilt only when the document has marked it dirty.
    if (doc.displayDirty != 0) {
        try {
            doc.RebuildDisplayBitmap();
        } catch (const std::bad_alloc&) {
            // The view goes on showing the picture it had.
        }
    }
    const wxSize client = GetClientSize();
    if (client.x > 0 && client.y > 0) {
        // Only what the toolkit asks for is composed and handed over: a
        // brush dab repaints its own square, not the whole view.
        const wxRect whole(client);
        // Uses the bounding box of the update region, clipped to the client area; an empty box
        // means repaint everything.
        wxRect area = GetUpdateRegion().GetBox().Intersect(whole);
        if (area.IsEmpty()) area = whole;
        // A paint that finds no memory draws nothing rather than tell: a
        // message box would cover the view, and the paint after it would
        // fail and tell again.
        try {
            // The canvas covers the whole client area even for a small update, because
            // RenderClient works in client coordinates. Only the area is composed and copied out.
            wxImage canvas(client.x, client.y, false);
            if (canvas.IsOk()) {
                RenderClient(canvas, area);
                // When the area is the whole client, the canvas is drawn as it is; otherwise only
                // the sub-image is drawn, at the area's position.
                dc.DrawBitmap(wxBitmap(area == whole ? canvas : canvas.GetSubImage(area)), area.GetPosition());
            }
        } catch (const std::bad_alloc&) {
        }
    }
    // Reported on every paint, including one that drew nothing.
    TheApp().Idle().SetViewHasPainted();
}

void CYemView::Redraw() {
    // Repaints the view with erasing, and the status bar, when there is one, without erasing.
    Refresh(true);
    if (frame_.GetStatusBar() != nullptr) frame_.GetStatusBar()->Refresh(false);
}

void CYemView::OnLeftDown(wxMouseEvent& event) {
    // The action is reported first, so a waiting clipboard paste ends before the tool acts. The
    // focus follows the click so that arrow keys reach OnKeyDown.
    UserActs();
    SetFocus();
    event.Skip();
    // Without an image, only the focus changes.
    if (!Doc().HasImage()) return;
    ClientToImage(event.GetPosition());
    FrameSelection& selection = frame_.Selection();
    switch (frame_.ToolMode()) {
        case kIdToolRectangle:
            RectangleDown(event.GetPosition());
            break;
        case kIdToolLasso:
        case kIdToolPolygon:
            OutlineDown(event.GetPosition());
            break;
        case kIdToolSimilarColour: {
            // Selects the pixels similar to the clicked one in layer coordinates, with the layer
            // offset taken off the image point. It then rebuilds the outline and marks the display
            // for rebuilding.
            wxBusyCursor wait;
            ViewPoint offset;
            Doc().GetLayerOffset(&offset.x, &offset.y);
            SelectionTools& tools = selection.tools;
            SelectSimilarColour(tools.working, Doc().imageState.currentImage, lastImagePoint_.x - offset.x,
                                lastImagePoint_.y - offset.y, tools.tolerance, tools.wholeImage != 0);
            tools.working.BuildOutline();
            Doc().displayDirty = 1;
            Refresh(false);
            break;
        }
        case kIdToolGrowCut: {
            wxBusyCursor wait;
            // A left click toggles a seed with 0 as the last argument; the right button in
            // OnRightDown uses 1.
            selection.seeds.Toggle(lastImagePoint_.x, lastImagePoint_.y, 0);
            Refresh(true);
            break;
        }
        case kIdToolBrush:
        case kIdToolEraser:
            StrokeStart(event.GetPosition(), kStrokeErase);
            break;
        case kIdToolText:
            // The text tool only moves the text's position; DrawOverlays draws the preview there.
            frame_.Text().SetPosition(lastImagePoint_.x, lastImagePoint_.y);
            break;
        default:
            break;
    }
}

void CYemView::RectangleDown(const wxPoint& client) {
    // While a drag is already in progress, a second press is ignored.
    if (drag_.Active()) return;
    const ViewPoint point{client.x, client.y};
    // With no selection, every press starts a new rubber band. Otherwise the hit test decides
    // between a handle, the inside (both start a tracker drag) and the outside.
    const int32_t hit = Doc().imageState.selectionRect.IsEmpty() ? kTrackerOutside
                                                                  : TrackerHitTest(Doc().trackerRect, point);
    if (hit == kTrackerOutside) {
        drag_.BeginRubberBand(point);
    } else {
        drag_.Begin(Doc().trackerRect, hit, point);
    }
    // Capturing the mouse keeps move and release events coming after the pointer leaves the view.
    if (!HasCapture()) CaptureMouse();
}

void CYemView::OutlineDown(const wxPoint& client) {
    const ViewPoint point{client.x, client.y};
    // The first press starts a new outline at the pointer, drops the working selection and
    // captures the mouse. Later presses arrive while the mouse is captured and fall through to the
    // polygon step.
    if (!HasCapture()) {
        rubberEnd_ = point;
        outline_.assign(1, point);
        frame_.Selection().ClearWorkingSelection();
        Redraw();
        CaptureMouse();
        return;
    }
    // The polygon takes the rubber line's end as its next corner; further
    // clicks of the lasso add nothing.
    if (frame_.ToolMode() == kIdToolPolygon && !outline_.empty() &&
        static_cast<int32_t>(outline_.size()) < kOutlinePointLimit) {
        outline_.push_back(rubberEnd_);
        Refresh(false);
    }
}

void CYemView::OnRightDown(wxMouseEvent& event) {
    event.Skip();
    if (!Doc().HasImage()) return;
    ClientToImage(event.GetPosition());
    FrameSelection& selection = frame_.Selection();
    switch (frame_.ToolMode()) {
        case kIdToolRectangle:
            // A right click during a rectangle drag does nothing; otherwise it clears both the
            // working selection and the document's selection.
            if (drag_.Active()) return;
            selection.ClearWorkingSelection();
            Doc().ClearSelection(true);
            Redraw();
            break;
        case kIdToolLasso:
        case kIdToolPolygon:
            // A right click closes an outline that is being drawn into the working selection, or
            // clears the working selection when no outline is being drawn.
            if (HasCapture() && !outline_.empty()) {
                CloseOutline();
            } else {
                selection.ClearWorkingSelection();
            }
            Redraw();
            break;
        case kIdToolSimilarColour:
            selection.ClearWorkingSelection();
            Redraw();
            break;
        case kIdToolGrowCut: {
            wxBusyCursor wait;
            selection.seeds.Toggle(lastImagePoint_.x, lastImagePoint_.y, 1);
            Refresh(true);
            break;
        }
        case kIdToolBrush:
        case kIdToolEraser:
            // With the eraser set, the right button starts a restore stroke. Otherwise it takes
            // the colour under the point as the brush colour, but only when PickBrushColour
            // reports one.
            if (frame_.Brush().eraser) {
                StrokeStart(event.GetPosition(), kStrokeRestore);
            } else {
                uint32_t colour = 0;
                if (PickBrushColour(Doc(), lastImagePoint_.x, lastImagePoint_.y, &colour)) {
                    SetBrushColour(Doc(), frame_.Brush(), static_cast<int32_t>(colour));
                    frame_.BrushColourChanged();
                }
            }
            break;
        default:
            break;
    }
}

void CYemView::StrokeStart(const wxPoint& client, int32_t strokeKind) {
    // While a stroke is in progress, a second button is ignored.
    if (stroking_) return;
    BrushModel& brush = frame_.Brush();
    // If BeginBrushStroke fails, no stroke starts and the mouse is not captured.
    if (!BeginBrushStroke(Doc())) return;
    brush.strokeKind = strokeKind;
    const ViewPoint scroll = ScrollPosition();
    // The whole view once: the stroke's start committed a new image.
    strokeRect_ = StampBrushStroke(Doc(), brush, client.x, client.y, client.x, client.y, scroll.x, scroll.y);
    // lastStroke_ is kept in client coordinates; StrokeMove maps it to image coordinates to
    // measure the distance moved.
    lastStroke_ = {client.x, client.y};
    stroking_ = true;
    if (!HasCapture()) CaptureMouse();
    Refresh(false);
}

void CYemView::StrokeMove(const wxPoint& client, bool last) {
    BrushModel& brush = frame_.Brush();
    const ViewPoint scroll = ScrollPosition();
    const ViewPoint from = ClientToImagePoint(lastStroke_, scroll, Doc().Zoom());
    const ViewPoint to = ClientToImagePoint({client.x, client.y}, scroll, Doc().Zoom());
    // A final move that lands on the same image pixel adds nothing.
    if (last && from == to) return;
    const double dx = double(from.x) - to.x;
    const double dy = double(from.y) - to.y;
    // A move shorter than the spacing waits for the next, except the last.
    if (!last && TruncToInt32(std::sqrt(dx * dx + dy * dy)) < brush.Spacing()) return;
    const ImageRect changed =
        StampBrushStroke(Doc(), brush, lastStroke_.x, lastStroke_.y, client.x, client.y, scroll.x, scroll.y);
    lastStroke_ = {client.x, client.y};
    // strokeRect_ grows to cover every stamp, so EndBrushStroke receives the whole changed area.
    strokeRect_ = BoundingRect(strokeRect_, changed);
    RefreshImageRect(changed);
}

void CYemView::RefreshImageRect(const ImageRect& rect) {
    if (rect.IsEmpty()) return;
    const ViewPoint scroll = ScrollPosition();
    const int32_t zoom = Doc().Zoom();
    // Maps both corners to client points at the current scroll and zoom.
    const ViewPoint topLeft = ImageToClientPoint({rect.left, rect.top}, scroll, zoom);
    const ViewPoint bottomRight = ImageToClientPoint({rect.right, rect.bottom}, scroll, zoom);
    // One client pixel more on each side covers the rounding of the zoom.
    RefreshRect(wxRect(wxPoint(topLeft.x - 1, topLeft.y - 1), wxPoint(bottomRight.x + 1, bottomRight.y + 1)), false);
}

void CYemView::CloseOutline() {
    CYemDoc& doc = Doc();
    SelectionTools& tools = frame_.Selection().tools;
    // The working selection is cleared whatever the outline holds, and the display is marked for
    // rebuilding.
    tools.working.Clear();
    doc.displayDirty = 1;
    if (HasCapture()) ReleaseMouse();
    // One point makes no shape: the working selection stays empty.
    if (outline_.size() >= 2) {
        ViewPoint offset;
        doc.GetLayerOffset(&offset.x, &offset.y);
        // Turns the client points into a region in image and layer coordinates, then fills the
        // working selection from it at the image's size.
        const SelectionRegion region = OutlineRegion(outline_, ScrollPosition(), doc.Zoom(), offset);
        tools.working.FromRegion(region, doc.imageState.imageInfo.width, doc.imageState.imageInfo.height);
    }
    tools.working.BuildOutline();
    // Clearing the outline stops OnMotion, OnKeyDown and DrawOverlays from using it any further.
    outline_.clear();
}

void CYemView::RemoveLastPoint() {
    // The first point always stays; with fewer than two points there is nothing to take back.
    if (outline_.size() < 2) return;
    outline_.pop_back();
    rubberEnd_ = outline_.back();
    // The pointer jumps to the new last corner, so the rubber line starts from there again.
    WarpPointer(rubberEnd_.x, rubberEnd_.y);
    Refresh(false);
}

void CYemView::OnMotion(wxMouseEvent& event) {
    event.Skip();
    if (Doc().HasImage()) UpdateCursor(event.GetPosition());
    const ViewPoint point{event.GetX(), event.GetY()};
    // Only one branch applies per move, in this order: a stroke takes every move, then a rectangle
    // drag, then an outline.
    if (stroking_) {
        StrokeMove(event.GetPosition());
        return;
    }
    if (drag_.Active()) {
        drag_.Move(point);
        Refresh(false);
        return;
    }
    if (!HasCapture() || outline_.empty()) return;
    if (frame_.ToolMode() == kIdToolLasso) {
        // The lasso adds each new point that differs from the last, until kOutlinePointLimit is
        // reached.
        if (static_cast<int32_t>(outline_.size()) < kOutlinePointLimit && !(outline_.back() == point)) {
            outline_.push_back(point);
            Refresh(false);
        }
    } else if (frame_.ToolMode() == kIdToolPolygon) {
        // The polygon only moves its rubber end, since corners are added by clicks in OutlineDown.
        // At the limit, the rubber line stops following the pointer.
        if (static_cast<int32_t>(outline_.size()) < kOutlinePointLimit) {
            rubberEnd_ = point;
            Refresh(false);
        }
    }
}

void CYemView::OnButtonUp(wxMouseEvent& event) {
    event.Skip();
    if (stroking_) {
        // The stroke reaches the point where the button came up, then is
        // committed again without a new undo step; only what it changed is
        // composed anew for the screen.
        StrokeMove(event.GetPosition(), true);
        stroking_ = false;
        if (HasCapture()) ReleaseMouse();
        EndBrushStroke(Doc(), strokeRect_);
        strokeRect_ = {};
        return;
    }
    if (!drag_.Active()) return;
    // The release position counts before the drag ends.
    drag_.Move({event.GetX(), event.GetY()});
    if (HasCapture()) ReleaseMouse();
    ImageRect tracked;
    // A click without dragging changes nothing.
    if (!drag_.End(&tracked)) {
        Refresh(false);
        return;
    }
    // The tracked rectangle becomes the selection through SelectionFromTracker. It is then snapped
    // to the grid and written to the frame's fields.
    Doc().trackerRect = tracked;
    frame_.Selection().ClearWorkingSelection();
    SelectionFromTracker();
    SnapSelection();
    frame_.Selection().WriteSelectionFields();
    Redraw();
}

void CYemView::OnCaptureLost(wxMouseCaptureLostEvent& event) {
    // Losing the capture mid-stroke still ends the stroke with what it changed. A drag or an
    // outline is dropped without selecting anything.
    if (stroking_) {
        stroking_ = false;
        EndBrushStroke(Doc(), strokeRect_);
        strokeRect_ = {};
    }
    drag_.Cancel();
    outline_.clear();
    Refresh(false);
}

void CYemView::OnKeyDown(wxKeyEvent& event) {
    const int32_t tool = frame_.ToolMode();
    const int key = event.GetKeyCode();
    // Backspace takes back the last outline corner while an outline is being drawn. The key then
    // still goes through the arrow check and on to Skip.
    if (key == WXK_BACK && HasCapture() && (tool == kIdToolLasso || tool == kIdToolPolygon)) RemoveLastPoint();
    int32_t dx = 0, dy = 0;
    switch (key) {
        case WXK_LEFT: dx = -1; break;
        case WXK_RIGHT: dx = 1; break;
        case WXK_UP: dy = -1; break;
        case WXK_DOWN: dy = 1; break;
        default: break;
    }
    // Arrow keys nudge the selection, with Ctrl and Shift passed on. They are consumed here rather
    // than skipped.
    if ((dx != 0 || dy != 0) && Doc().HasImage()) {
        UserActs();
        frame_.Selection().NudgeSelection(dx, dy, event.ControlDown(), event.ShiftDown());
        return;
    }
    // All other keys go on to the other handlers.
    event.Skip();
}

void CYemView::UpdateCursor(const wxPoint& client) {
    wxStockCursor cursor = wxCURSOR_CROSS;
    const int32_t tool = frame_.ToolMode();
    if (tool == kIdToolText) {
        cursor = wxCURSOR_IBEAM;
    } else if (tool == kIdToolRectangle && !Doc().imageState.selectionRect.IsEmpty()) {
        // Any hit not listed here, including kTrackerOutside, keeps the cross cursor.
        switch (TrackerHitTest(Doc().trackerRect, {client.x, client.y})) {
            case 0:
            case 2: cursor = wxCURSOR_SIZENWSE; break;
            case 1:
            case 3: cursor = wxCURSOR_SIZENESW; break;
            case 4:
            case 6: cursor = wxCURSOR_SIZENS; break;
            case 5:
            case 7: cursor = wxCURSOR_SIZEWE; break;
            case kTrackerInside: cursor = wxCURSOR_SIZING; break;
            default: break;
        }
    }
    SetCursor(wxCursor(cursor));
}

void CYemView::DrawOverlays(wxImage& canvas) {
    CYemDoc& doc = Doc();
    RgbCanvas rgb{canvas.GetData(), canvas.GetWidth(), canvas.GetHeight()};
    // The marks collect shapes and are applied to the canvas by Apply below, before the text
    // preview and the seeds are drawn over them.
    InversionMarks marks(rgb.width, rgb.height);
    const FrameSelection& selection = frame_.Selection();
    const int32_t tool = frame_.ToolMode();
    auto point = [](ViewPoint p) { return SelectionPoint{p.x, p.y}; };
    if (tool == kIdToolRectangle && !doc.imageState.selectionRect.IsEmpty() && !drag_.Active()) {
        // Snapping here also brings the tracker in line with the current scroll and zoom before it
        // is drawn, and may clear a selection that snaps to nothing.
        SnapSelection();
        const ImageRect r = NormalizeRect(doc.trackerRect);
        if (!r.IsEmpty()) {
            DrawTracker(rgb, r);
            // The shape over the tracker while no mask has been made of it.
            if (!selection.tools.working.HasCoverage()) {
                // The rounding is a quarter of the shorter side: a 40 x 20 tracker gets 5.
                const int32_t e = std::min(r.Width(), r.Height()) / 4;
                switch (selection.tools.shape) {
                    case kShapeRounded: marks.RoundRect(r, e, e); break;
                    case kShapeEllipse: marks.Ellipse(r); break;
                    case kShapeDiamond: marks.Polyline(DiamondPoints(r), true); break;
                    case kShapeStar:
                        marks.Polyline(StarPoints(r), true);
                        marks.Ellipse(r);
                        break;
                    default: break;
                }
            }
        }
    }
    // A drag in progress shows its current rectangle as a frame.
    if (drag_.Active()) marks.Frame(drag_.Current());
    if ((tool == kIdToolLasso || tool == kIdToolPolygon) && !outline_.empty()) {
        std::vector<SelectionPoint> line;
        line.reserve(outline_.size() + 1);
        for (const ViewPoint& p : outline_) line.push_back(point(p));
        // The polygon's open line ends at the rubber point that follows the pointer.
        if (tool == kIdToolPolygon) line.push_back(point(rubberEnd_));
        marks.Polyline(line, false);
    }
    marks.Apply(rgb);
    if (tool == kIdToolText) {
        const ViewPoint scroll = ScrollPosition();
        frame_.Text().DrawPreview(rgb, scroll.x, scroll.y);
    }
    if (tool == kIdToolGrowCut) {
        const int32_t zoom = doc.Zoom();
        const ViewPoint scroll = ScrollPosition();
        for (const GrowCutSeed& seed : selection.seeds.Slots()) {
            if (seed.Empty()) continue;
            // Seeds are stored in image pixels. For example, seed x 50 at zoom 200 with scroll 30
            // lands at client x 70. Each seed is a square 3 pixels about its point, red when
            // exclude is set and green otherwise, framed in black.
            const int32_t x = zoom * seed.x / 100 - scroll.x;
            const int32_t y = zoom * seed.y / 100 - scroll.y;
            const ImageRect square{x - 3, y - 3, x + 3, y + 3};
            if (seed.exclude != 0) {
                FillCanvasRect(rgb, square, 255, 0, 0);
            } else {
                FillCanvasRect(rgb, square, 0, 255, 0);
            }
            FrameCanvasRect(rgb, square, 0, 0, 0);
        }
    }
}

void CYemView::OnWheel(wxMouseEvent& event) {
    // One page per wheel message, whatever its size.
    const int32_t page = std::max(GetClientSize().y, 1);
    const ViewPoint scroll = ScrollPosition();
    const int32_t target = event.GetWheelRotation() > 0 ? scroll.y - page : scroll.y + page;
    // Targets below 0 stop at 0, and -1 leaves the horizontal position alone.
    Scroll(-1, std::max(target, 0));
}

void CYemView::OnChar(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_TAB) {
        // Tab goes to the frame as a pane key and is not skipped.
        frame_.OnPaneNotify(static_cast<uint32_t>(kPaneKeyTab), this);
        return;
    }
    event.Skip();
}

void CYemView::OnAutoResizeItem(wxCommandEvent& event) {
    const int32_t size = AutoResizeSizeForItem(event.GetId());
    // Items for which AutoResizeSizeForItem returns a negative size are ignored; the event is
    // skipped either way.
    if (size >= 0) Doc().SetAutoResizeSize(size);
    event.Skip();
}
