/*
 * Produces the 16-pixel tool-bar bitmap for a command id. ToolBarPicture first asks the toolkit's
 * art provider for the stock image that StockArt maps a few ids to. Failing that, it paints on a
 * white bitmap with DrawPicture, falling back to a plain square for ids that have no drawing. It
 * then masks the white out so that only the ink shows.
 */
#include "app/windows/toolbar_pictures.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>

#include "resources/command_ids.h"

namespace {

// Drawn on white, which the mask then makes transparent.
const wxColour kPaper(255, 255, 255);
// The dark grey used for the outlines, and for the fills of most drawings.
const wxColour kInk(40, 40, 40);

// Category colours of the eight filter buttons, in menu order.
const wxColour kFilterColours[] = {{220, 60, 60},  {60, 140, 220}, {60, 170, 90},  {150, 150, 150},
                                   {230, 160, 40}, {170, 80, 200}, {40, 170, 170}, {120, 100, 70}};
// Runs parallel to kFilterColours: an id's index here selects both its colour and the number
// printed on it.
constexpr int32_t kFilterIds[] = {kIdFilterColourAdjustment, kIdFilterSpatial,   kIdFilterTransform,
                                  kIdFilterTransparency,     kIdFilterSpecialEffects, kIdFilterArtistic,
                                  kIdFilterPattern,          kIdFilterOther};

// Centres the text using its measured extent. For example, text 6 pixels wide starts at x = (16 -
// 6) / 2 = 5.
void DrawLetter(wxDC& dc, const wxString& text, const wxColour& colour) {
    dc.SetFont(wxFont(wxFontInfo(8).Bold()));
    dc.SetTextForeground(colour);
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, (kToolPictureSize - extent.x) / 2, (kToolPictureSize - extent.y) / 2);
}

// Returns false when there is no drawing for id.
bool DrawPicture(wxDC& dc, int32_t id) {
    // Sets the default pen and an empty brush, so each shape below is drawn as an outline unless
    // its case sets a brush of its own.
    dc.SetPen(wxPen(kInk));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (size_t i = 0; i < std::size(kFilterIds); ++i) {
        if (kFilterIds[i] != id) continue;
        // A filter id becomes a rounded square in its colour, with a darker edge and its one-based
        // position as the label. For example, kIdFilterSpatial, at index 1, shows 2.
        dc.SetBrush(wxBrush(kFilterColours[i]));
        dc.SetPen(wxPen(kFilterColours[i].ChangeLightness(60)));
        dc.DrawRoundedRectangle(1, 1, 14, 14, 3);
        DrawLetter(dc, wxString::Format("%d", static_cast<int>(i + 1)), *wxWHITE);
        return true;
    }
    switch (id) {
        case kIdRepeatLastFilter:
            // Draws an arc about the centre (8, 8), running from (12, 8) to (4, 8). The two short
            // lines from (12, 8) form an arrow head at the arc's start.
            dc.DrawArc(12, 8, 4, 8, 8, 8);
            dc.DrawLine(12, 8, 14, 5);
            dc.DrawLine(12, 8, 9, 6);
            return true;
        case kIdResize:
            dc.DrawRectangle(1, 6, 8, 8);
            dc.DrawRectangle(1, 1, 14, 13);
            dc.DrawLine(9, 6, 14, 1);
            return true;
        case kIdReduceColours:
        case kIdPalette: {
            // Four 7-pixel cells in a 2 x 2 grid: i % 2 picks the column and i / 2 the row, so
            // cell 3 sits at (8, 8).
            const wxColour cells[] = {*wxRED, *wxGREEN, *wxBLUE, wxColour(240, 200, 0)};
            for (int32_t i = 0; i < 4; ++i) {
                dc.SetBrush(wxBrush(cells[i]));
                dc.DrawRectangle(1 + (i % 2) * 7, 1 + (i / 2) * 7, 7, 7);
            }
            return true;
        }
        case kIdSlideShow: {
            dc.DrawRectangle(1, 2, 14, 12);
            dc.SetBrush(wxBrush(kInk));
            const wxPoint play[] = {{6, 5}, {6, 11}, {11, 8}};
            dc.DrawPolygon(3, play);
            return true;
        }
        case kIdHistogram:
            dc.SetBrush(wxBrush(kInk));
            for (int32_t i = 0; i < 5; ++i) {
                // Gives bar heights 5, 10, 4, 9 and 3 for i = 0 to 4. Because each bar starts at
                // 15 - h, every bar stands on row 15.
                const int32_t h = (i * 5 + 3) % 11 + 2;
                dc.DrawRectangle(1 + i * 3, 15 - h, 2, h);
            }
            return true;
        case kIdCapture:
            dc.DrawRoundedRectangle(1, 4, 14, 10, 2);
            dc.DrawRectangle(5, 2, 6, 2);
            dc.DrawCircle(8, 9, 3);
            return true;
        case kIdBrushWindow:
        case kIdToolBrush:
            dc.SetPen(wxPen(kInk, 2));
            dc.DrawLine(14, 1, 7, 9);
            dc.SetBrush(wxBrush(kInk));
            dc.DrawCircle(5, 12, 3);
            return true;
        case kIdAutoResizeMenu:
            DrawLetter(dc, "A", kInk);
            // The frame is drawn after the letter. The transparent brush set at the start keeps
            // the letter visible inside it.
            dc.DrawRectangle(0, 0, 16, 16);
            return true;
        case kIdHideEditPane:
            dc.DrawRectangle(1, 2, 14, 12);
            dc.DrawLine(6, 2, 6, 14);
            // Fills the part to the right of the divider line at x = 6.
            dc.SetBrush(wxBrush(wxColour(180, 180, 180)));
            dc.DrawRectangle(6, 2, 9, 12);
            return true;
        case kIdToggleSpeedMode: {
            dc.SetBrush(wxBrush(wxColour(240, 190, 0)));
            const wxPoint bolt[] = {{9, 1}, {3, 9}, {8, 9}, {6, 15}, {13, 6}, {8, 6}};
            dc.DrawPolygon(6, bolt);
            return true;
        }
        case kIdToolRectangle:
            dc.SetPen(wxPen(kInk, 1, wxPENSTYLE_SHORT_DASH));
            dc.DrawRectangle(2, 3, 12, 10);
            return true;
        case kIdToolPolygon: {
            const wxPoint outline[] = {{2, 13}, {4, 3}, {13, 2}, {9, 8}, {14, 13}};
            dc.DrawPolygon(5, outline);
            return true;
        }
        case kIdToolLasso:
            dc.DrawEllipse(2, 2, 12, 8);
            dc.DrawLine(5, 9, 4, 15);
            return true;
        case kIdToolSimilarColour:
            dc.SetPen(wxPen(kInk, 2));
            dc.DrawLine(2, 14, 9, 7);
            dc.SetPen(wxPen(wxColour(220, 160, 0)));
            dc.DrawLine(11, 1, 11, 9);
            dc.DrawLine(7, 5, 15, 5);
            dc.DrawLine(8, 2, 14, 8);
            return true;
        case kIdToolGrowCut:
            DrawLetter(dc, "G", wxColour(0, 120, 0));
            return true;
        case kIdToolText:
            DrawLetter(dc, "T", kInk);
            return true;
        case kIdToolEraser: {
            dc.SetBrush(wxBrush(wxColour(240, 150, 170)));
            const wxPoint block[] = {{1, 11}, {8, 3}, {14, 8}, {7, 15}};
            dc.DrawPolygon(4, block);
            return true;
        }
        default:
            return false;
    }
}

// Only these ids have stock art. Any other id gets an empty art id, which ToolBarPicture takes as
// the signal to draw the picture itself.
wxArtID StockArt(int32_t id) {
    switch (id) {
        case kIdEditUndo: return wxART_UNDO;
        case kIdEditRedo: return wxART_REDO;
        case kIdFileOpen: return wxART_FILE_OPEN;
        case kIdZoomIn: return wxART_PLUS;
        case kIdZoomOut: return wxART_MINUS;
        default: return wxArtID();
    }
}

}  // namespace

wxBitmap ToolBarPicture(int32_t commandId) {
    const wxSize size(kToolPictureSize, kToolPictureSize);
    const wxArtID art = StockArt(commandId);
    // A stock bitmap that the provider cannot supply falls through to the drawn picture.
    if (!art.empty()) {
        const wxBitmap stock = wxArtProvider::GetBitmap(art, wxART_TOOLBAR, size);
        if (stock.IsOk()) return stock;
    }
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kPaper));
        dc.Clear();
        if (!DrawPicture(dc, commandId)) {
            dc.SetPen(wxPen(kInk));
            // An unknown id still gets a visible square rather than a blank button.
            dc.DrawRectangle(2, 2, 12, 12);
        }
    }
    // Every pixel that is exactly kPaper becomes transparent, so the button shows only what was
    // drawn in other colours.
    bitmap.SetMask(new wxMask(bitmap, kPaper));
    return bitmap;
}
