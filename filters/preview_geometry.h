#pragma once
// Where things sit in the filter dialog's preview control: the rectangle the
// fitted image occupies (16.16 fixed point), a click turned into the point
// filters take their centre from (1/10000 of the fitted image, rounded up),
// removal of the point by a click near it, the pan rectangle of the 1:1
// view clamped to the source, and when the 1:1 view exists at all.

#include <cstdint>

#include "imagelib/image_rect.h"

// Each coordinate times percent / 100, truncated toward zero; right at
// least left + 1 and bottom at least top + 1.
ImageRect ScaleRect(const ImageRect& rect, int32_t percent);

// View modes SetSource takes: keep the current one, ask for the 1:1 view
// (granted only for a source larger than the control both ways), fit.
constexpr int32_t kPreviewKeepView = -1;
constexpr int32_t kPreviewOneToOne = 0;
constexpr int32_t kPreviewFitView = 1;

// A click within this many pixels of the point (left and above; one fewer
// right and below) removes it.
constexpr int32_t kPointRemoveReach = 6;
// The point's unit: 1/10000 of the fitted image's width and height.
constexpr int32_t kPointScale = 10000;

enum class PreviewClick { kIgnored, kSet, kRemoved };

class PreviewGeometry {
public:
    // The control's client size, taken once; 0 x 0 means no buffers, and
    // then clicks, pans and previews are refused.
    void SetClientSize(int32_t width, int32_t height);
    bool Ready() const { return clientWidth_ > 0 && clientHeight_ > 0; }
    int32_t ClientWidth() const { return clientWidth_; }
    int32_t ClientHeight() const { return clientHeight_; }

    // A source rectangle of a picture of pictureWidth x pictureHeight (an
    // empty rect: all of it). The same picture and rectangle as before keep
    // the pan position; anything else centres it. Returns true when the
    // source differs from the last one.
    bool SetSource(int32_t pictureWidth, int32_t pictureHeight, const ImageRect& rect, int32_t mode);
    // The 1:1 view exists only for a source larger than the control both ways.
    bool OneToOneAllowed() const;

    // The rectangle the image occupies in the client area: all of it in 1:1 view.
    ImageRect ImageRectInClient() const;

    // A left click at (x, y) in fit view. point is the centre pair, -1 -1
    // when there is none; it is set, removed or left alone.
    PreviewClick Click(int32_t x, int32_t y, int32_t point[2]);

    // Panning in 1:1 view: start at a click, follow the mouse, end.
    bool StartPan(int32_t x, int32_t y);
    void MovePan(int32_t x, int32_t y);
    bool EndPan();

    bool FitView() const { return fitView_; }
    bool Panning() const { return panning_; }
    const ImageRect& SourceRect() const { return sourceRect_; }
    const ImageRect& PanRect() const { return panRect_; }
    // What a preview computes from: the source in fit view, the pan
    // rectangle in 1:1 view.
    const ImageRect& PreviewSourceRect() const { return fitView_ ? sourceRect_ : panRect_; }
    int32_t PointPixelX() const { return pointPixelX_; }
    int32_t PointPixelY() const { return pointPixelY_; }
    // The mode that toggles the view on a right click.
    int32_t ToggledMode() const { return fitView_ ? kPreviewOneToOne : kPreviewFitView; }

private:
    int32_t clientWidth_ = 0;
    int32_t clientHeight_ = 0;
    bool hasSource_ = false;
    int32_t pictureWidth_ = 0;
    int32_t pictureHeight_ = 0;
    ImageRect sourceRect_;
    int32_t sourceWidth_ = 0;
    int32_t sourceHeight_ = 0;
    ImageRect panRect_;
    ImageRect savedPanRect_;
    int32_t dragStartX_ = 0;
    int32_t dragStartY_ = 0;
    bool panning_ = false;
    bool fitView_ = true;
    int32_t pointPixelX_ = 0;
    int32_t pointPixelY_ = 0;
};
