/*
 * Runs the text tool for the main frame. FillFontList runs once and fills the option bar's font
 * list, and only after it has run do edits, previews and commits act. ReadOptions reads the bar's
 * controls each time a font is built. Rebuild opens face_ at the view's zoom for the preview.
 * Commit opens a second face at 100 %, because the text is laid out in image pixels, and then
 * clears the text, including the bar's text box.
 */
#include "app/windows/frame_text.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "app/image_memory.h"
#include "app/option_bar_layout.h"
#include "app/selection_tools.h"
#include "app/windows/main_frame.h"
#include "app/windows/option_bar.h"
#include "app/windows/yem_view.h"
#include "app/yem_doc.h"
#include "platform/text_convert.h"
#include "resources/command_ids.h"

void FrameText::FillFontList() {
    if (!fontListPending_) return;
    fontListPending_ = false;
    COptionBar* bar = frame_.OptionBar();
    auto* names = bar != nullptr ? dynamic_cast<wxChoice*>(bar->Control(kIdOptionFontName)) : nullptr;
    if (names == nullptr) return;
    if (initialFamily_.empty()) initialFamily_ = DefaultFontFamily();
    names->Clear();
    for (const std::string& family : ListFontFamilies()) names->Append(ToWx(family));
    const int found = names->FindString(ToWx(initialFamily_), true);
    // If the family isn't listed, found is wxNOT_FOUND and the list is left with no selection, so
    // ReadOptions falls back to the first family.
    names->SetSelection(found);
    if (auto* sizes = dynamic_cast<wxComboBox*>(bar->Control(kIdOptionFontSize))) {
        const int size = sizes->FindString(wxString::Format("%d", kTextSizeInitial), true);
        if (size != wxNOT_FOUND) sizes->SetSelection(size);
    }
    // Setting ready_ before Rebuild lets OnOptionChanged, DrawPreview and Commit act from now on.
    ready_ = true;
    Rebuild(frame_.Document().Zoom());
}

TextOptions FrameText::ReadOptions() const {
    TextOptions options;
    COptionBar* bar = frame_.OptionBar();
    if (bar == nullptr) return options;
    if (auto* names = dynamic_cast<wxChoice*>(bar->Control(kIdOptionFontName))) {
        const int selected = names->GetSelection();
        if (selected != wxNOT_FOUND) {
            options.family = FromWx(names->GetString(static_cast<unsigned>(selected)));
        } else if (names->GetCount() > 0) {
            options.family = FromWx(names->GetString(0));
        }
    }
    // A selection of -1, meaning none, becomes style 0.
    options.style = std::max(bar->GetSelection(kIdOptionFontStyle), 0);
    if (auto* sizes = dynamic_cast<wxComboBox*>(bar->Control(kIdOptionFontSize))) {
        const int selected = sizes->GetSelection();
        // An entry chosen from the list wins; otherwise the size comes from whatever is typed in
        // the box.
        const wxString text = selected != wxNOT_FOUND ? sizes->GetString(static_cast<unsigned>(selected))
                                                      : sizes->GetValue();
        options.size = LeadingNumber(FromWx(text));
    }
    options.vertical = bar->IsChecked(kIdOptionVertical);
    return options;
}

void FrameText::Rebuild(int32_t zoom) {
    // The zoom is remembered so that DrawPreview reopens the face only when the view's zoom has
    // changed since the last build.
    fontZoom_ = zoom;
    face_.Open(BuildTextFontSpec(ReadOptions(), zoom));
}

void FrameText::OnOptionChanged() {
    // Changes made while another tool is active, or before the font list is filled, are ignored.
    if (frame_.ToolMode() != kIdToolText || !ready_) return;
    if (COptionBar* bar = frame_.OptionBar()) text_ = bar->GetText(kIdOptionText);
    Rebuild(frame_.Document().Zoom());
    if (frame_.View() != nullptr) frame_.View()->Refresh(false);
}

void FrameText::SetPosition(int32_t x, int32_t y) {
    x_ = x;
    y_ = y;
    if (frame_.View() != nullptr) frame_.View()->Refresh(false);
}

void FrameText::Nudge(int32_t dx, int32_t dy, bool ctrl) {
    // With Ctrl held one key moves 8 pixels, so dx = -1 takes x_ from 20 to 12.
    const int32_t step = ctrl ? 8 : 1;
    SetPosition(x_ + dx * step, y_ + dy * step);
}

void FrameText::DrawPreview(RgbCanvas& canvas, int32_t scrollX, int32_t scrollY) {
    if (!ready_ || text_.empty()) return;
    const int32_t zoom = frame_.Document().Zoom();
    if (zoom != fontZoom_ || !face_.IsOpen()) Rebuild(zoom);
    if (!face_.IsOpen()) return;
    // Image coordinates are scaled by the zoom percent and then scrolled: x_ = 50 at zoom 200 with
    // scrollX = 30 gives 200*50/100 - 30 = 70.
    const CoverageImage coverage = LayOutText(face_, text_, zoom * x_ / 100 - scrollX, zoom * y_ / 100 - scrollY,
                                              face_.Spec().vertical);
    DrawCoverage(canvas, coverage, frame_.Document().imageState.drawingColour);
}

void FrameText::Commit() {
    CYemDoc& doc = frame_.Document();
    if (!doc.HasImage() || frame_.ToolMode() != kIdToolText || !ready_ || !face_.IsOpen() || text_.empty()) return;
    {
        DocWaitCursor wait;
        FontFace actualSize;
        if (actualSize.Open(BuildTextFontSpec(ReadOptions(), 100))) {
            const CoverageImage coverage = LayOutText(actualSize, text_, x_, y_, actualSize.Spec().vertical);
            int32_t offsetX = 0, offsetY = 0;
            doc.GetLayerOffset(&offsetX, &offsetY);
            PackedDib* result = MakeImageOrThrow([&] {
                return RenderTextOntoImage(doc.imageState.currentImage, coverage, offsetX, offsetY,
                                           doc.imageState.drawingColour);
            });
            if (result != nullptr) doc.CommitImage(result);
        }
    }
    text_.clear();
    if (COptionBar* bar = frame_.OptionBar()) {
        // ChangeValue sends no text-changed event, so clearing the box does not run
        // OnOptionChanged again.
        if (auto* box = dynamic_cast<wxTextCtrl*>(bar->Control(kIdOptionText))) box->ChangeValue("");
    }
    if (frame_.View() != nullptr) frame_.View()->Refresh(false);
}
