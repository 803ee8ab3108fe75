/*
 * Runs the JPEG-save dialog. Run makes a savable copy of the image when needed, loads the kept
 * settings into two slider rows and three check boxes, and shows the dialog modally. Any change to
 * a control clears the size text and starts the Preview button blinking on a timer. Preview then
 * writes a trial JPEG through WriteJpegPreview and shows its byte size; the preview area paints
 * what ShownImage picks and can be dragged to pan. Next asks for a path and writes the file, and
 * every way out of Run stores the settings back into KeptJpegSettings.
 */
#include "app/windows/jpeg_save_dialog.h"

#include <cerrno>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/command_ui.h"
#include "app/display_bitmap.h"
#include "app/image_memory.h"
#include "app/save_path.h"
#include "app/windows/two_slider_rows.h"
#include "codecs/jpeg_codec.h"
#include "imagelib/numeric.h"
#include "filters/windows/slider_row_view.h"
#include "platform/modal_hook.h"
#include "platform/text_convert.h"
#include "resources/app_strings.h"
#include "resources/dialog_ids.h"

namespace {

// The visible part of image, from column x and row y counted from the top.
wxBitmap PreviewBitmap(PackedDib* image, int32_t x, int32_t y, int32_t width, int32_t height) {
    // The whole image is composed on every paint, and only the visible window is copied out; a
    // failed composition or an empty size gives an invalid bitmap, which OnPaintPreview does not
    // draw.
    const std::unique_ptr<DisplayBitmap> picture = ComposeDisplayBitmap(image);
    if (!picture || width <= 0 || height <= 0) return wxBitmap();
    // false skips clearing the new image's bytes; the loops below write every one of them.
    wxImage out(width, height, false);
    unsigned char* data = out.GetData();
    for (int32_t row = 0; row < height; ++row) {
        // Each row starts at column x of row y+row counted from the top; the loop reverses the
        // order of each 3-byte pixel, since wxImage stores red first.
        const uint8_t* source = picture->PixelFromTop(x, y + row);
        for (int32_t column = 0; column < width; ++column, data += 3, source += 3) {
            data[0] = source[2];
            data[1] = source[1];
            data[2] = source[0];
        }
    }
    return wxBitmap(out);
}

}  // namespace

CJpegSaveDialog::CJpegSaveDialog(wxWindow* parent, CommandUi& ui)
    : wxDialog(parent, wxID_ANY, ToWx(kJpegSaveCaption)), ui_(ui), blink_(this) {
    area_ = new wxPanel(this, kIdcJpegPreviewArea, wxDefaultPosition, wxSize(kJpegPreviewWidth, kJpegPreviewHeight),
                        wxBORDER_SUNKEN);
    // The paint handler clears the area to black itself, and wxAutoBufferedPaintDC needs this
    // style to draw without a separate erase.
    area_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    area_->Bind(wxEVT_PAINT, &CJpegSaveDialog::OnPaintPreview, this);
    area_->Bind(wxEVT_LEFT_DOWN, &CJpegSaveDialog::OnPress, this);
    area_->Bind(wxEVT_RIGHT_DOWN, &CJpegSaveDialog::OnPress, this);
    area_->Bind(wxEVT_MOTION, &CJpegSaveDialog::OnDrag, this);
    area_->Bind(wxEVT_LEFT_UP, &CJpegSaveDialog::OnRelease, this);
    area_->Bind(wxEVT_RIGHT_UP, &CJpegSaveDialog::OnRelease, this);
    // A lost capture ends the drag without committing, so committedX_/committedY_ keep the last
    // released pan and the next press starts from there.
    area_->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { dragging_ = false; });

    wxFlexGridSizer* rowsSizer = MakeTwoSliderRows(
        this, rows_, [this](SliderRowControls* view, SliderPart part, int32_t code) {
            // A nonzero answer means the notification changed a value, so the shown size no longer
            // matches the settings and the Preview button starts blinking.
            if (group_.OnControlNotify(view, part, code) != 0) PromptToPreview();
        });
    subsample_ = new wxCheckBox(this, kIdcJpegSubsample, ToWx(kSubsampleText));
    progressive_ = new wxCheckBox(this, kIdcJpegProgressive, ToWx(kProgressiveText));
    greyscale_ = new wxCheckBox(this, kIdcJpegGreyscale, ToWx(kGreyscaleText));
    for (wxCheckBox* box : {subsample_, progressive_, greyscale_}) {
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { PromptToPreview(); });
    }
    auto* reset = new wxButton(this, kIdcJpegReset, ToWx(kResetText));
    previewButton_ = new wxButton(this, kIdcJpegPreview, ToWx(kPreviewText));
    sizeLabel_ = new wxStaticText(this, kIdcJpegSizeText, wxEmptyString, wxDefaultPosition, wxSize(100, 36));
    auto* next = new wxButton(this, kIdcJpegNext, ToWx(kNextText));
    reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Reset(); });
    previewButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Preview(); });
    next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Next(); });
    // blink_ was made with this dialog as its owner, so its ticks arrive here as wxEVT_TIMER
    // events.
    Bind(wxEVT_TIMER, &CJpegSaveDialog::OnTimer, this);
    // There is no OK or Cancel button: Enter, Esc and the close box close the
    // dialog without saving. Enter on a focused button presses that button.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
        // When a button has focus, Skip passes Enter on so that button is pressed instead of the
        // dialog closing.
        if ((enter && dynamic_cast<wxButton*>(FindFocus()) == nullptr) || key == WXK_ESCAPE) {
            CloseWithoutSaving();
            return;
        }
        event.Skip();
    });
    // The close box takes the same path, so the modal return code is always Cancel and Run reports
    // success through written_ alone.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseWithoutSaving(); });

    auto* switches = new wxBoxSizer(wxHORIZONTAL);
    for (wxCheckBox* box : {subsample_, progressive_, greyscale_}) {
        switches->Add(box, wxSizerFlags().Border(wxALL, 4));
    }
    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    actions->Add(reset, wxSizerFlags().Border(wxALL, 4));
    actions->Add(previewButton_, wxSizerFlags().Border(wxALL, 4));
    actions->Add(sizeLabel_, wxSizerFlags().CentreVertical().Border(wxALL, 4));
    actions->AddStretchSpacer();
    actions->Add(next, wxSizerFlags().Border(wxALL, 4));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(area_, wxSizerFlags().Centre().Border(wxALL, 6));
    top->Add(rowsSizer, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 6));
    top->Add(switches, wxSizerFlags().Border(wxLEFT | wxRIGHT, 6));
    top->Add(actions, wxSizerFlags().Expand().Border(wxALL, 6));
    SetSizerAndFit(top);
}

CJpegSaveDialog::~CJpegSaveDialog() { blink_.Stop(); }

bool CJpegSaveDialog::Run(PackedDib* image, const std::filesystem::path& pathName,
                          const std::string& temporaryFolder) {
    DibInfo info{};
    // An image whose header does not parse returns false at once, before any of the dialog's state
    // is touched.
    if (DibGetInfo(image, &info) == 0) return false;
    dragging_ = false;
    written_ = false;
    previewFailed_ = false;
    // Each run starts with the preview at the image's top-left corner and no drag under way,
    // whatever the last run left.
    offsetX_ = offsetY_ = committedX_ = committedY_ = 0;
    temporaryFolder_ = temporaryFolder;
    copy_.reset(MakeImageOrThrow([&] { return JpegCompatibleCopy(image); }));
    // When no copy was made, the caller's image is saved directly; it is only borrowed and never
    // freed here.
    imageToSave_ = copy_ ? copy_.get() : image;
    // With an empty path, kUntitledJpegName is the name Next offers in its save prompt.
    initialName_ = pathName.empty() ? std::filesystem::path(kUntitledJpegName) : pathName;

    const JpegSaveSettings& kept = KeptJpegSettings();
    // The group is cleared and the two rows made in the constructor are added again, so each run
    // sets their ranges and starting values from the kept settings.
    group_.Reset();
    group_.AddRow(rows_[0].get());
    group_.AddRow(rows_[1].get());
    group_.SetupRow(kQualityLabel, kJpegQualityMin, kJpegQualityMax, kept.quality, kJpegQualityPage, 0);
    group_.SetupRow(kSmoothingLabel, 0, kJpegSmoothingMax, kept.smoothing, kJpegSmoothingPage, 0);
    subsample_->SetValue(kept.subsample411 != 0);
    progressive_->SetValue(kept.progressive != 0);
    greyscale_->SetValue(kept.greyscale != 0);
    // The label is saved because the blink empties it; OnTimer and Preview restore the caption
    // from this copy.
    previewCaption_ = previewButton_->GetLabel();

    // The dialog is shown only when the image to save parses; otherwise Run still stores the
    // settings and returns false.
    if (imageToSave_ != nullptr && DibGetInfo(imageToSave_, &info) != 0) RunModal(*this);

    // Closing in any way keeps the settings for the next save of the run.
    preview_.reset();
    // written_ is set only by Next, so every other way of closing returns false.
    StoreSettings();
    blink_.Stop();
    copy_.reset();
    imageToSave_ = nullptr;
    return written_;
}

void CJpegSaveDialog::StoreSettings() {
    JpegSaveSettings& kept = KeptJpegSettings();
    // Slider values are truncated to whole numbers, and each switch is stored as 0 or 1.
    kept.quality = TruncToInt32(group_.GetValue(0));
    kept.smoothing = TruncToInt32(group_.GetValue(1));
    kept.subsample411 = subsample_->GetValue() ? 1 : 0;
    kept.progressive = progressive_->GetValue() ? 1 : 0;
    kept.greyscale = greyscale_->GetValue() ? 1 : 0;
}

void CJpegSaveDialog::PromptToPreview() {
    sizeText_.clear();
    sizeLabel_->SetLabel(wxEmptyString);
    // Clearing the size keeps an old preview's size from standing next to new settings; the timer
    // toggles the caption every kJpegBlinkMilliseconds until Preview stops it.
    blink_.Start(kJpegBlinkMilliseconds);
}

void CJpegSaveDialog::OnTimer(wxTimerEvent& event) {
    // An empty label gets the caption back and a shown caption is emptied, so the button flashes.
    previewButton_->SetLabel(previewButton_->GetLabel().empty() ? previewCaption_ : wxString());
}

void CJpegSaveDialog::Preview() {
    blink_.Stop();
    // The timer may have stopped on the blank phase, so the caption is put back.
    if (previewButton_->GetLabel().empty()) previewButton_->SetLabel(previewCaption_);
    wxBusyCursor wait;
    StoreSettings();
    // The old preview is freed before the new one is made, so both are never held at once. On
    // failure preview_ stays null and previewFailed_ is set, and bytes stays -1 unless the write
    // reports a size; JpegSizeText formats whichever it gets.
    preview_.reset();
    int64_t bytes = -1;
    preview_.reset(WriteJpegPreview(imageToSave_, KeptJpegSettings(), temporaryFolder_, &bytes));
    previewFailed_ = !preview_;
    sizeText_ = JpegSizeText(bytes);
    sizeLabel_->SetLabel(ToWx(sizeText_));
    area_->Refresh();
}

void CJpegSaveDialog::Next() {
    const std::optional<std::filesystem::path> path = AskSavePath(ui_, initialName_, ".jpg");
    // Cancelling the path prompt leaves the dialog open with nothing changed.
    if (!path) return;
    int32_t saved = 0;
    int error = 0;
    {
        wxBusyCursor wait;
        StoreSettings();
        const JpegSaveSettings& kept = KeptJpegSettings();
        // errno is cleared just before the save and read just after it, so the failure message
        // reports the save's own error and not one left over from earlier calls.
        errno = 0;
        saved = JpegSave(path->c_str(), imageToSave_, kept.quality, kept.smoothing, kept.progressive,
                         kept.subsample411, kept.greyscale);
        error = errno;
    }
    if (saved == 0) ui_.ShowMessage(SaveFailedMessage(error));
    written_ = saved != 0;
    // The dialog closes after any save attempt, whether or not it worked; written_ carries the
    // result out of Run.
    CloseWithoutSaving();
}

void CJpegSaveDialog::CloseWithoutSaving() {
    // Next can run while the dialog is not modal, as when it is called directly; then only the
    // return code is set.
    if (IsModal()) {
        EndModal(wxID_CANCEL);
    } else {
        SetReturnCode(wxID_CANCEL);
    }
}

void CJpegSaveDialog::Reset() {
    // The kept settings go back to their defaults at once, not just the controls; both flags make
    // each slider and its edit show the new value.
    KeptJpegSettings() = JpegSaveSettings{};
    group_.SetValue(0, kJpegQualityDefault, kUpdateTrackBar | kUpdateEdit);
    group_.SetValue(1, 0, kUpdateTrackBar | kUpdateEdit);
    subsample_->SetValue(false);
    progressive_->SetValue(false);
    greyscale_->SetValue(false);
}

void CJpegSaveDialog::OnPaintPreview(wxPaintEvent& event) {
    wxAutoBufferedPaintDC dc(area_);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    PackedDib* shown = ShownImage();
    DibInfo info{};
    // The area is painted black first, so it stays black when there is no picture or the picture
    // does not parse.
    if (shown == nullptr || DibGetInfo(shown, &info) == 0) return;
    const wxSize area = area_->GetClientSize();
    // PlacePreview takes the offsets by address along with the area and image sizes, and returns
    // where to draw and how much is visible; PreviewBitmap then cuts that much out, starting at
    // the offsets it left.
    const PreviewPlacement placement =
        PlacePreview(0, 0, area.x, area.y, info.width, info.height, &offsetX_, &offsetY_);
    const wxBitmap bitmap =
        PreviewBitmap(shown, offsetX_, offsetY_, placement.visibleWidth, placement.visibleHeight);
    if (bitmap.IsOk()) dc.DrawBitmap(bitmap, placement.x, placement.y);
}

void CJpegSaveDialog::OnPress(wxMouseEvent& event) {
    dragStart_ = event.GetPosition();
    // Both mouse buttons start a drag, and each starts from the last released pan.
    offsetX_ = committedX_;
    offsetY_ = committedY_;
    dragging_ = true;
    // Capturing the mouse keeps motion and release events coming after the pointer leaves the
    // area, so the drag still ends in OnRelease.
    if (!area_->HasCapture()) area_->CaptureMouse();
    area_->Refresh();
}

void CJpegSaveDialog::OnDrag(wxMouseEvent& event) {
    if (!dragging_) return;
    // The image follows the pointer.
    offsetX_ = committedX_ + dragStart_.x - event.GetX();
    // For example, a committed x of 100, a press at x=50 and a drag to x=30 give 100+50-30=120.
    // The view moves right in the image, so the picture slides left with the pointer.
    offsetY_ = committedY_ + dragStart_.y - event.GetY();
    area_->Refresh();
}

void CJpegSaveDialog::OnRelease(wxMouseEvent& event) {
    if (!dragging_) return;
    // Only a release commits the pan that the next press starts from.
    committedX_ = offsetX_;
    committedY_ = offsetY_;
    dragging_ = false;
    if (area_->HasCapture()) area_->ReleaseMouse();
    area_->Refresh();
}
