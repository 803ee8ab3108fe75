/*
 * Builds the brush dialog over a BrushModel and the document. It holds tip thumbnails, a
 * hand-painted picker made of a saturation/brightness field and a hue strip, random placement with
 * a spacing slider, a strip of colour slots, and hue, saturation and brightness rows that pair a
 * slider with a number field. Controls write into the model; colour changes then go through
 * SetColour, which applies them, repaints and calls the owner's callback. busy_ is raised while
 * controls are set from the model, so the handlers those updates trigger do nothing.
 */
#include "app/windows/brush_dialog.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/brush_model.h"
#include "app/brush_stroke.h"
#include "app/selection_tools.h"
#include "app/windows/dib_thumbnail.h"
#include "app/yem_doc.h"
#include "imagelib/fit_copies.h"
#include "platform/text_convert.h"

namespace {

constexpr int kTipThumbnail = 16;
// Fixed sizes keep the picker's and the strip's divisions away from zero.
const wxSize kPickerSize(160, 100);
// The strip is exactly as wide as the slot cells that PaintSlots draws side by side.
const wxSize kSlotsSize(kBrushSlotCount * kBrushSlotCellWidth, 14);

wxColour ColourOf(uint32_t colour) { return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// Inverts the pixels of rect in an RGB picture.
void Invert(wxImage& picture, const wxRect& rect) {
    // wxRect's right and bottom are inclusive, hence the <= below. Clipping first lets markers
    // near an edge hang over without writing outside the picture.
    const wxRect clipped = rect.Intersect(wxRect(0, 0, picture.GetWidth(), picture.GetHeight()));
    for (int y = clipped.GetTop(); y <= clipped.GetBottom(); ++y) {
        for (int x = clipped.GetLeft(); x <= clipped.GetRight(); ++x) {
            picture.SetRGB(x, y, 255 - picture.GetRed(x, y), 255 - picture.GetGreen(x, y),
                           255 - picture.GetBlue(x, y));
        }
    }
}

wxSlider* ColourRow(wxWindow* parent, wxSizer* sizer, const char* label, int sliderId, int editId, int maximum,
                    int page, wxTextCtrl** edit) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    // The slider starts at half its range; ShowSlot later sets it to the current slot's value.
    auto* slider = new wxSlider(parent, sliderId, maximum / 2, 0, maximum, wxDefaultPosition, wxSize(120, -1));
    slider->SetPageSize(page);
    row->Add(slider, 1, wxALIGN_CENTER_VERTICAL);
    *edit = new wxTextCtrl(parent, editId, "", wxDefaultPosition, wxSize(44, -1), wxTE_RIGHT);
    row->Add(*edit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    sizer->Add(row, 0, wxEXPAND | wxALL, 2);
    return slider;
}

}  // namespace

CBrushDialog::CBrushDialog(wxWindow* parent, BrushModel& brush, CYemDoc& doc, std::function<void()> onColourChanged)
    : wxDialog(parent, wxID_ANY, ToWx(" ﾌﾞﾗｼ"), wxDefaultPosition, wxDefaultSize, wxCAPTION),
      brush_(brush),
      doc_(doc),
      onColourChanged_(std::move(onColourChanged)) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    tips_ = new wxListCtrl(this, kIdcBrushTips, wxDefaultPosition, wxSize(200, 120),
                           wxLC_ICON | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    tips_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { ChooseTip(static_cast<int32_t>(event.GetIndex())); });
    top->Add(tips_, 1, wxEXPAND | wxALL, 4);

    picker_ = new wxPanel(this, kIdcBrushPicker, wxDefaultPosition, kPickerSize, wxBORDER_NONE);
    picker_->SetMinSize(kPickerSize);
    picker_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    picker_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintPicker(); });
    picker_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { ClickPicker(event.GetX(), event.GetY()); });
    top->Add(picker_, 0, wxALL, 4);

    auto* spacingRow = new wxBoxSizer(wxHORIZONTAL);
    random_ = new wxCheckBox(this, kIdcBrushRandom, ToWx("ﾗﾝﾀﾞﾑ配置"));
    // The box starts checked, and the model is set to match whatever random held before.
    random_->SetValue(true);
    brush_.random = true;
    random_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { brush_.random = random_->GetValue(); });
    spacingRow->Add(random_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    spacingRow->Add(new wxStaticText(this, wxID_ANY, ToWx("間隔")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    // The slider starts from the model's position and writes back only on wxEVT_SCROLL_CHANGED,
    // which comes at the end of a drag or key step.
    spacing_ = new wxSlider(this, kIdcBrushSpacing, brush_.SpacingPosition(), 0, kBrushSpacingMax);
    spacing_->SetPageSize(5);
    spacing_->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent&) { brush_.SetSpacingPosition(spacing_->GetValue()); });
    spacingRow->Add(spacing_, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(spacingRow, 0, wxEXPAND | wxALL, 2);

    slots_ = new wxPanel(this, kIdcBrushSlots, wxDefaultPosition, kSlotsSize, wxBORDER_NONE);
    slots_->SetMinSize(kSlotsSize);
    slots_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    slots_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintSlots(); });
    slots_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { ClickSlots(event.GetX()); });
    top->Add(slots_, 0, wxALL, 4);

    hue_ = ColourRow(this, top, "H", kIdcBrushHue, kIdcBrushHueEdit, 360, 30, &hueEdit_);
    saturation_ = ColourRow(this, top, "S", kIdcBrushSaturation, kIdcBrushSaturationEdit, 100, 10, &saturationEdit_);
    brightness_ = ColourRow(this, top, "B", kIdcBrushBrightness, kIdcBrushBrightnessEdit, 100, 10, &brightnessEdit_);
    for (const int id : {kIdcBrushHue, kIdcBrushSaturation, kIdcBrushBrightness}) {
        // All three sliders apply only when a change ends, and OnTrackEnd then reads all three
        // values at once.
        FindWindow(id)->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent&) { OnTrackEnd(); });
    }
    for (const int id : {kIdcBrushHueEdit, kIdcBrushSaturationEdit, kIdcBrushBrightnessEdit}) {
        FindWindow(id)->Bind(wxEVT_TEXT, [this, id](wxCommandEvent&) { OnEdit(id); });
    }
    SetSizerAndFit(top);
    // Enter and Esc never close the window.
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);
    FillTips();
    // The number fields show the current slot from the start, as the sliders do.
    ShowSlot();
    busy_ = false;
}

void CBrushDialog::FillTips() {
    // AssignImageList below hands ownership of this image list to the control.
    auto* images = new wxImageList(kTipThumbnail, kTipThumbnail, false, brush_.TipCount());
    for (int32_t i = 0; i < brush_.TipCount(); ++i) {
        images->Add(DibThumbnail(brush_.Tip(i), kTipThumbnail, kPreviewBrushMode));
    }
    tips_->AssignImageList(images, wxIMAGE_LIST_NORMAL);
    for (int32_t i = 0; i < brush_.TipCount(); ++i) {
        DibInfo info{};
        DibGetInfo(brush_.Tip(i), &info);
        // Each tip is labelled with its larger side in pixels and shows the image of the same
        // index.
        tips_->InsertItem(i, wxString::Format("%d", std::max(info.width, info.height)), i);
    }
}

void CBrushDialog::ChooseTip(int32_t index) {
    if (busy_) return;
    brush_.SelectTipIndex(index);
}

void CBrushDialog::SetColour(int32_t colour) {
    // SetBrushColour runs first, so the repaints and the callback see the updated model and
    // document.
    SetBrushColour(doc_, brush_, colour);
    slots_->Refresh();
    picker_->Refresh();
    if (onColourChanged_) onColourChanged_();
}

void CBrushDialog::ShowSlot() {
    const BrushColourSlot& slot = brush_.Slot(brush_.CurrentSlot());
    // busy_ covers these updates so their events do not write values back; ChangeValue also sends
    // no text event.
    busy_ = true;
    hue_->SetValue(slot.hue);
    saturation_->SetValue(slot.saturation);
    brightness_->SetValue(slot.brightness);
    hueEdit_->ChangeValue(wxString::Format("%d", slot.hue));
    saturationEdit_->ChangeValue(wxString::Format("%d", slot.saturation));
    brightnessEdit_->ChangeValue(wxString::Format("%d", slot.brightness));
    busy_ = false;
}

void CBrushDialog::ClickPicker(int32_t x, int32_t y) {
    const wxSize size = picker_->GetClientSize();
    // Only a click that the model accepts updates the controls and the colour.
    if (!brush_.ClickPicker(x, y, size.x, size.y)) return;
    ShowSlot();
    SetColour(kBrushNoOverride);
}

void CBrushDialog::ClickSlots(int32_t x) {
    brush_.ClickSlotStrip(std::max(x, 0));
    ShowSlot();
    SetColour(kBrushNoOverride);
}

void CBrushDialog::OnTrackEnd() {
    if (busy_) return;
    // All three values are taken from the sliders whichever one moved, then ShowSlot rewrites the
    // number fields from what the model kept.
    brush_.SetHue(hue_->GetValue());
    brush_.SetSaturation(saturation_->GetValue());
    brush_.SetBrightness(brightness_->GetValue());
    ShowSlot();
    SetColour(kBrushNoOverride);
}

void CBrushDialog::OnEdit(int id) {
    if (busy_) return;
    auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(id));
    if (edit == nullptr) return;
    // The number the text starts with goes to the model as read; the sliders then show the slot's
    // value as the model holds it.
    const int32_t value = LeadingNumber(FromWx(edit->GetValue()));
    if (id == kIdcBrushHueEdit) brush_.SetHue(value);
    if (id == kIdcBrushSaturationEdit) brush_.SetSaturation(value);
    if (id == kIdcBrushBrightnessEdit) brush_.SetBrightness(value);
    // The track bars follow; the edits keep what was typed.
    const BrushColourSlot& slot = brush_.Slot(brush_.CurrentSlot());
    busy_ = true;
    hue_->SetValue(slot.hue);
    saturation_->SetValue(slot.saturation);
    brightness_->SetValue(slot.brightness);
    busy_ = false;
    SetColour(kBrushNoOverride);
}

void CBrushDialog::PaintPicker() {
    wxAutoBufferedPaintDC dc(picker_);
    const wxSize size = picker_->GetClientSize();
    // The hue strip takes the rightmost kBrushHueStripWidth columns, and the rest is the
    // saturation/brightness field.
    const int32_t fieldWidth = size.x - kBrushHueStripWidth;
    if (fieldWidth < 2 || size.y < 2) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return;
    }
    const BrushColourSlot& slot = brush_.Slot(brush_.CurrentSlot());
    wxImage picture(size.x, size.y, false);
    for (int32_t row = 0; row < size.y; ++row) {
        for (int32_t column = 0; column < fieldWidth; ++column) {
            // Each field pixel's colour comes from PickerFieldColour for the slot's hue, and each
            // row also fills the strip with that row's hue.
            const uint32_t colour = PickerFieldColour(slot.hue, column, row, fieldWidth, size.y);
            picture.SetRGB(column, row, colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        }
        const uint32_t hue = PickerHueRowColour(row, size.y);
        picture.SetRGB(wxRect(fieldWidth, row, kBrushHueStripWidth, 1), hue & 0xFF, (hue >> 8) & 0xFF,
                       (hue >> 16) & 0xFF);
    }
    // The current hue is marked by inverting its row of the strip: hue 180 on a 100-high picker
    // marks row 50.
    Invert(picture, wxRect(fieldWidth, size.y * slot.hue / 360, kBrushHueStripWidth, 1));
    const int32_t x = fieldWidth * slot.saturation / 100;
    // Saturation runs left to right and brightness from 100 at the top to 0 at the bottom.
    // Saturation 50 and brightness 75 on a 100-high picker put the cross at half the field width,
    // row 25.
    const int32_t y = (100 - slot.brightness) * size.y / 100;
    // The cross is two inverted 9-pixel lines centred on the point; Invert clips any part that
    // falls off the picture.
    Invert(picture, wxRect(x, y - 4, 1, 9));
    Invert(picture, wxRect(x - 4, y, 9, 1));
    dc.DrawBitmap(wxBitmap(picture), 0, 0);
}

void CBrushDialog::PaintSlots() {
    wxAutoBufferedPaintDC dc(slots_);
    const wxSize size = slots_->GetClientSize();
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int32_t slot = 0; slot < kBrushSlotCount; ++slot) {
        dc.SetBrush(wxBrush(ColourOf(brush_.GetSlotColour(slot))));
        dc.DrawRectangle(slot * kBrushSlotCellWidth, 0, kBrushSlotCellWidth, size.y);
    }
    // The current slot: a one-pixel inverted frame.
    const int32_t left = brush_.CurrentSlot() * kBrushSlotCellWidth;
    // wxINVERT keeps the frame visible on any slot colour, and the function is set back to wxCOPY
    // afterwards.
    dc.SetLogicalFunction(wxINVERT);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(left, 0, kBrushSlotCellWidth, size.y);
    dc.SetLogicalFunction(wxCOPY);
}
