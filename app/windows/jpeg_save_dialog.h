#pragma once
// The JPEG-save dialog: quality, smoothing and three switches, a preview of
// the compressed result with its file size, then a file name and the write.
// The settings it leaves are kept for the rest of the run.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "app/jpeg_save_settings.h"
#include "filters/slider_row_group.h"
#include "imagelib/packed_dib.h"

class wxButton;
class wxCheckBox;
class wxPanel;
class wxStaticText;
class CommandUi;
class SliderRowControls;

// Size of the preview area in pixels.
constexpr int32_t kJpegPreviewWidth = 320;
constexpr int32_t kJpegPreviewHeight = 240;

class CJpegSaveDialog : public wxDialog {
public:
    CJpegSaveDialog(wxWindow* parent, CommandUi& ui);
    ~CJpegSaveDialog() override;

    // Runs the dialog over image (not taken over; a 24-bit or normalised copy
    // is made when needed). Nothing happens when image does not parse; a
    // copy that cannot be had for want of memory throws std::bad_alloc
    // before the dialog shows. True when the file was written.
    bool Run(PackedDib* image, const std::filesystem::path& pathName, const std::string& temporaryFolder);

    // The buttons' actions, also for tests.
    void Preview();
    void Next();
    void Reset();
    const std::string& SizeText() const { return sizeText_; }
    bool HasPreview() const { return preview_ != nullptr; }
    // What the preview area paints; nullptr for a black area.
    PackedDib* ShownImage() const {
        return PreviewAreaImage(imageToSave_, preview_.get(), previewFailed_, dragging_);
    }

private:
    void StoreSettings();
    // Ends the dialog as Cancel does (whether or not a file was written).
    void CloseWithoutSaving();
    void PromptToPreview();
    void OnTimer(wxTimerEvent& event);
    void OnPaintPreview(wxPaintEvent& event);
    void OnPress(wxMouseEvent& event);
    void OnDrag(wxMouseEvent& event);
    void OnRelease(wxMouseEvent& event);

    CommandUi& ui_;
    PackedDib* imageToSave_ = nullptr;
    DibPtr copy_;
    DibPtr preview_;
    std::filesystem::path initialName_;
    std::string temporaryFolder_;
    std::string sizeText_;
    wxString previewCaption_;
    bool dragging_ = false;
    bool written_ = false;
    bool previewFailed_ = false;  // the last preview made none
    wxPoint dragStart_;
    int32_t offsetX_ = 0;
    int32_t offsetY_ = 0;
    int32_t committedX_ = 0;
    int32_t committedY_ = 0;

    CSliderGroup group_;
    std::unique_ptr<SliderRowControls> rows_[2];
    wxPanel* area_ = nullptr;
    wxCheckBox* subsample_ = nullptr;
    wxCheckBox* progressive_ = nullptr;
    wxCheckBox* greyscale_ = nullptr;
    wxButton* previewButton_ = nullptr;
    wxStaticText* sizeLabel_ = nullptr;
    wxTimer blink_;
};
