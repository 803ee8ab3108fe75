#pragma once
// The size dialog: a width and a height in pixels, in two modes. Resize
// keeps the proportion of the start size while its box is ticked; new image
// turns the box into a transparency switch and adds a fill-colour button.

#include <cstdint>
#include <memory>
#include <string>

#include <wx/dialog.h>

#include "app/command_ui.h"
#include "filters/slider_row_group.h"

class wxButton;
class wxCheckBox;
class SliderRowControls;

constexpr int32_t kSizeMin = 1;
constexpr int32_t kSizeMax = 8192;
// Both rows in link group 1, proportional; the group's mask switches it.
constexpr uint32_t kSizeLinkWord = 0x201;
constexpr uint32_t kSizeLinkMask = 1;

// What new-image mode remembers for the rest of the run.
struct NewImageMemory {
    int32_t width = 512;
    int32_t height = 512;
    int32_t transparent = 0;
    uint32_t colour = 0xFFFFFF;
};
NewImageMemory& RememberedNewImage();

class CResizeDialog : public wxDialog {
public:
    explicit CResizeDialog(wxWindow* parent);
    ~CResizeDialog() override;

    // Starts at width x height, or at the remembered new-image size when
    // both are 0; true only for OK. The answer is read afterwards.
    bool Run(int32_t width, int32_t height, const std::string& caption, SizeDialogMode mode);

    int32_t width = 0;
    int32_t height = 0;
    int32_t transparent = 0;
    uint32_t colour = 0;

    CSliderGroup& Group() { return group_; }

private:
    void InitRows(int32_t startWidth, int32_t startHeight);
    void OnCheck();
    void OnChooseColour();
    void Finish();

    SizeDialogMode mode_ = SizeDialogMode::kResize;
    CSliderGroup group_;
    std::unique_ptr<SliderRowControls> rows_[2];
    wxCheckBox* check_ = nullptr;
    wxButton* colourButton_ = nullptr;
};
