#pragma once
// The filter dialog's preview, toolkit-free: the pictures the preview
// control shows (the source fitted into it, the last computed preview, a
// copy of the part of the document's display picture it previews), the
// view geometry, and the pipeline that turns a filter into a preview
// picture. The window paints what this holds.

#include <cstdint>
#include <vector>

#include "filters/filter_controller.h"
#include "filters/preview_geometry.h"
#include "imagelib/image_rect.h"
#include "imagelib/packed_dib.h"

// A picture ready for the screen: rows top first, red, green, blue bytes.
struct PreviewPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;

    bool Empty() const { return width <= 0 || height <= 0; }
    const uint8_t* Pixel(int32_t x, int32_t y) const {
        return rgb.data() + (static_cast<int64_t>(y) * width + x) * 3;
    }
};

// Converts block into picture when it parses, is an uncompressed 24- or
// 32-bit image and has exactly width x height pixels; anything else is
// refused (false, picture untouched).
bool PictureFromDib(PackedDib* block, int32_t width, int32_t height, PreviewPicture* picture);

// Copies rect out of a 24-bit display picture of width x height (rows
// bottom first, each padded to four bytes). Parts of rect outside the
// picture are black. False for no bits or an empty rect.
bool PictureFromDisplayBits(const uint8_t* bits, int32_t width, int32_t height, const ImageRect& rect,
                            PreviewPicture* picture);

// Milliseconds spent in each step of one preview.
struct PreviewTimings {
    double fitMs = 0;
    double runMs = 0;
    double enlargeMs = 0;
    double convertMs = 0;
};

// What the preview pipeline keeps from one preview to the next, so that
// previews of one size do not pay for fresh memory: the fitted copy, the
// enlargement, and a screen bitmap the control gave back when it showed a
// newer one. One set for the program (one filter dialog at a time).
struct PreviewBlocks {
    DibPtr fitted;
    DibPtr enlarged;
    std::vector<uint8_t> screen;
};
PreviewBlocks& ThePreviewBlocks();
// Frees them (the dialog closes).
void ReleasePreviewBlocks();

// One preview of a control of clientWidth x clientHeight: a nearest-sample
// copy of sourceRect of image (empty: all of it) fitted into half the
// control, the filter queued by queue run over the part the copy occupies,
// the result enlarged to the full control and converted. False when no copy,
// no result or no enlargement could be made. timings may be nullptr.
bool ComputePreviewPicture(FilterController& controller, PackedDib* image, const ImageRect& sourceRect,
                           int32_t clientWidth, int32_t clientHeight, const FilterQueueFunction& queue,
                           PreviewPicture* picture, PreviewTimings* timings);

// The preview control's state. The clicked point is the controller's
// centre pair, so the engine reads it and a repeated filter uses the last
// point.
class FilterPreview {
public:
    explicit FilterPreview(FilterController& controller) : controller_(controller) {}

    void SetClientSize(int32_t width, int32_t height) { geometry.SetClientSize(width, height); }

    // The source fitted into the control (a block of the client size).
    bool SetFitImageBits(PackedDib* block);
    // A computed preview; refused unless it has the client size.
    bool SetPreviewBits(PackedDib* block);
    bool SetPreviewPicture(PreviewPicture&& picture);

    // A new source: copies rect of the display picture (bits may be nullptr:
    // no 1:1 view then), clears the point, renders.
    void SetImage(const uint8_t* bits, int32_t width, int32_t height, const ImageRect& rect, int32_t mode);
    // The same source again in a view mode (a toggle, the end of a pan);
    // clears the point as every setting of the source does.
    void ResetView(int32_t mode);
    // The source copy at the pan origin, client-sized.
    void PictureAtPan(PreviewPicture* picture) const;
    // Drops the source copy when the dialog closes.
    void DropSource();

    PreviewClick Click(int32_t x, int32_t y);
    const int32_t* Point() const { return controller_.CentrePoint(); }
    bool HasPoint() const { return Point()[0] != -1 || Point()[1] != -1; }

    PreviewGeometry geometry;
    PreviewPicture fitPicture;   // the source fitted into the control
    PreviewPicture shown;        // what the control shows
    PreviewPicture source;       // the source rectangle of the display picture
    int32_t shownVersion = 0;    // counts changes of shown
    int32_t drawnOnce = 0;
    bool visible = false;

private:
    void RenderBackBuffer();

    FilterController& controller_;
    int32_t pictureWidth_ = 0;
    int32_t pictureHeight_ = 0;
};
