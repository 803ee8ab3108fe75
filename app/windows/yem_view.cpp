#include "app/windows/yem_view.h"

#include <algorithm>
#include <vector>

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "app/auto_resize_menu.h"
#include "app/marching_ants.h"
#include "app/windows/main_frame.h"
#include "app/windows/yem_app.h"
#include "app/yem_doc.h"
#include "resources/command_ids.h"

namespace {

constexpr int kAntsIntervalMs = 1000;

// Background outside the image in speed mode: navy.
const wxColour kSpeedModeBackground(0, 0, 128);

// Inverts the one-pixel frame of rect (client pixels) in canvas, the way an
// inverting raster operation would, clipped to the canvas.
void InvertFrame(wxImage& canvas, const ImageRect& rect) {
    const int32_t width = canvas.GetWidth();
    const int32_t height = canvas.GetHeight();
    unsigned char* data = canvas.GetData();
    auto invert = [&](int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        unsigned char* p = data + (static_cast<int64_t>(y) * width + x) * 3;
        p[0] = static_cast<unsigned char>(255 - p[0]);
        p[1] = static_cast<unsigned char>(255 - p[1]);
        p[2] = static_cast<unsigned char>(255 - p[2]);
    };
    const ImageRect r = NormalizeRect(rect);
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
    const int32_t x0 = std::max(r.left, -1), x1 = std::min(r.right - 1, width);
    const int32_t y0 = std::max(r.top, -1), y1 = std::min(r.bottom - 1, height);
    for (int32_t x = x0; x <= x1; ++x) {
        invert(x, r.top);
        if (r.bottom - 1 != r.top) invert(x, r.bottom - 1);
    }
    for (int32_t y = y0 + 1; y < y1; ++y) {
        if (y == r.top || y == r.bottom - 1) continue;
        invert(r.left, y);
        if (r.right - 1 != r.left) invert(r.right - 1, y);
    }
}

}  // namespace

CYemView::CYemView(wxWindow* parent, CMainFrame& frame)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      frame_(frame) {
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
    Bind(wxEVT_MENU, &CYemView::OnAutoResizeItem, this, 0, kAutoResizeItemCount - 1);
    // The scroll bars' arrows do nothing; dragging and paging still scroll.
    auto ignore = [](wxScrollWinEvent&) {};
    Bind(wxEVT_SCROLLWIN_LINEUP, ignore);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, ignore);
    antsTimer_.SetOwner(this);
    Bind(wxEVT_TIMER, &CYemView::OnAntsTimer, this, antsTimer_.GetId());
    antsTimer_.Start(kAntsIntervalMs);
    UpdateScrollSizes();
}

void CYemView::OnAntsTimer(wxTimerEvent&) {
    const bool rectEmpty = Doc().imageState.selectionRect.IsEmpty();
    if (!MarchingAntsShouldStep(frame_.ToolMode(), HasCapture(), rectEmpty)) return;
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
    if (shown == nullptr || DibGetInfo(shown, &info) == 0) {
        SetVirtualSize(1, 1);
        return;
    }
    const int32_t zoom = Doc().Zoom();
    SetVirtualSize(zoom * info.width / 100, zoom * info.height / 100);
}

void CYemView::SetGridStep(int32_t step) {
    gridStep_ = step < 1 ? 1 : step;
    OnUpdate();
}

void CYemView::ClientToImage(const wxPoint& client) {
    if (!Doc().HasImage()) return;
    scroll_ = ScrollPosition();
    lastImagePoint_ = ClientToImagePoint({client.x, client.y}, scroll_, Doc().Zoom());
}

void CYemView::SnapSelection() {
    CYemDoc& doc = Doc();
    doc.imageState.selectionRect = SnapSelectionRect(doc.imageState.selectionRect, gridStep_);
    doc.UpdateLayerSelection();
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

void CYemView::RenderClient(wxImage& canvas) {
    CYemDoc& doc = Doc();
    const int32_t width = canvas.GetWidth();
    const int32_t height = canvas.GetHeight();
    const wxColour background = doc.imageState.speedMode != 0
                                    ? kSpeedModeBackground
                                    : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    canvas.SetRGB(wxRect(0, 0, width, height), background.Red(), background.Green(), background.Blue());

    const DisplayBitmap* bitmap = doc.imageState.displayBitmap;
    if (bitmap == nullptr) return;
    const int32_t zoom = doc.Zoom();
    const ViewPoint scroll = ScrollPosition();
    const int32_t shownWidth = zoom * bitmap->width / 100;
    const int32_t shownHeight = zoom * bitmap->height / 100;
    const int32_t columns = std::min(width, shownWidth - scroll.x);
    const int32_t rows = std::min(height, shownHeight - scroll.y);
    // Nearest pixel through the mouse's own mapping, so a pixel drawn at a
    // client point is the pixel a click there reports.
    std::vector<int32_t> sourceColumn(static_cast<size_t>(std::max(columns, 0)));
    for (int32_t x = 0; x < columns; ++x) {
        sourceColumn[static_cast<size_t>(x)] = std::min((x + scroll.x) * 100 / zoom, bitmap->width - 1);
    }
    unsigned char* data = canvas.GetData();
    for (int32_t y = 0; y < rows; ++y) {
        const int32_t sourceRow = std::min((y + scroll.y) * 100 / zoom, bitmap->height - 1);
        const uint8_t* source = bitmap->PixelFromTop(0, sourceRow);
        unsigned char* out = data + static_cast<int64_t>(y) * width * 3;
        for (int32_t x = 0; x < columns; ++x) {
            const uint8_t* p = source + sourceColumn[static_cast<size_t>(x)] * 3;
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
            out += 3;
        }
    }

    if (frame_.ToolMode() == kIdToolRectangle && !doc.imageState.selectionRect.IsEmpty()) {
        SnapSelection();
        if (!doc.trackerRect.IsEmpty()) InvertFrame(canvas, doc.trackerRect);
    }
    if (rubberBanding_) InvertFrame(canvas, rubber_);
}

void CYemView::OnPaint(wxPaintEvent& event) {
    wxPaintDC dc(this);
    CYemDoc& doc = Doc();
    if (doc.displayDirty != 0) doc.RebuildDisplayBitmap();
    const wxSize client = GetClientSize();
    if (client.x > 0 && client.y > 0) {
        wxImage canvas(client.x, client.y, false);
        RenderClient(canvas);
        dc.DrawBitmap(wxBitmap(canvas), 0, 0);
    }
    TheApp().Idle().SetViewHasPainted();
}

void CYemView::Redraw() {
    Refresh(true);
    if (frame_.GetStatusBar() != nullptr) frame_.GetStatusBar()->Refresh(false);
}

void CYemView::OnLeftDown(wxMouseEvent& event) {
    SetFocus();
    event.Skip();
    if (!Doc().HasImage()) return;
    ClientToImage(event.GetPosition());
    if (frame_.ToolMode() == kIdToolRectangle && !HasCapture()) {
        rubberBanding_ = true;
        rubberStart_ = {event.GetX(), event.GetY()};
        rubber_ = {rubberStart_.x, rubberStart_.y, rubberStart_.x, rubberStart_.y};
        CaptureMouse();
    }
}

void CYemView::OnRightDown(wxMouseEvent& event) {
    event.Skip();
    if (!Doc().HasImage()) return;
    ClientToImage(event.GetPosition());
    if (frame_.ToolMode() == kIdToolRectangle) {
        Doc().ClearSelection(true);
        Redraw();
    }
}

void CYemView::OnMotion(wxMouseEvent& event) {
    event.Skip();
    if (Doc().HasImage()) SetCursor(wxCursor(frame_.ToolMode() == kIdToolText ? wxCURSOR_IBEAM : wxCURSOR_CROSS));
    if (!rubberBanding_) return;
    rubber_ = NormalizeRect({rubberStart_.x, rubberStart_.y, event.GetX(), event.GetY()});
    Refresh(false);
}

void CYemView::OnButtonUp(wxMouseEvent& event) {
    event.Skip();
    if (!rubberBanding_) return;
    rubberBanding_ = false;
    if (HasCapture()) ReleaseMouse();
    // A click without dragging keeps the old selection.
    if (rubber_.IsEmpty()) {
        Refresh(false);
        return;
    }
    Doc().trackerRect = rubber_;
    SelectionFromTracker();
    SnapSelection();
    Redraw();
}

void CYemView::OnCaptureLost(wxMouseCaptureLostEvent& event) {
    rubberBanding_ = false;
    Refresh(false);
}

void CYemView::OnWheel(wxMouseEvent& event) {
    // One page per wheel message, whatever its size.
    const int32_t page = std::max(GetClientSize().y, 1);
    const ViewPoint scroll = ScrollPosition();
    const int32_t target = event.GetWheelRotation() > 0 ? scroll.y - page : scroll.y + page;
    Scroll(-1, std::max(target, 0));
}

void CYemView::OnChar(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_TAB) {
        frame_.OnPaneNotify(static_cast<uint32_t>(kPaneKeyTab), this);
        return;
    }
    event.Skip();
}

void CYemView::OnAutoResizeItem(wxCommandEvent& event) {
    const int32_t size = AutoResizeSizeForItem(event.GetId());
    if (size >= 0) Doc().SetAutoResizeSize(size);
    event.Skip();
}
