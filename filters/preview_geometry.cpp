/*
 * Keeps the control's size, the source rectangle in display picture coordinates and the view mode,
 * and maps between them. In fit view the source is letterboxed into the client, and a click
 * becomes a point in 1/kPointScale units of the placed image. In one-to-one view a client-sized
 * pan rectangle is dragged across the source. Clicks are refused while panning or outside fit
 * view, and pans are refused in fit view.
 */
#include "filters/preview_geometry.h"

#include <algorithm>
#include <cstdlib>

ImageRect ScaleRect(const ImageRect& rect, int32_t percent) {
    // Multiplies in 64 bits and truncates: 401 at 50 percent gives 200.
    auto scale = [percent](int32_t v) { return static_cast<int32_t>(static_cast<int64_t>(v) * percent / 100); };
    ImageRect out{scale(rect.left), scale(rect.top), scale(rect.right), scale(rect.bottom)};
    // The result is kept at least one pixel wide and tall, so a 1 x 1 client still gives a
    // non-empty box.
    out.right = std::max(out.right, out.left + 1);
    out.bottom = std::max(out.bottom, out.top + 1);
    return out;
}

void PreviewGeometry::SetClientSize(int32_t width, int32_t height) {
    clientWidth_ = std::max(width, 0);
    clientHeight_ = std::max(height, 0);
}

bool PreviewGeometry::SetSource(int32_t pictureWidth, int32_t pictureHeight, const ImageRect& rect, int32_t mode) {
    panning_ = false;
    // The keep mode resolves to whichever view is current.
    if (mode == kPreviewKeepView) mode = fitView_ ? kPreviewFitView : kPreviewOneToOne;
    const ImageRect source = rect.IsEmpty() ? ImageRect{0, 0, pictureWidth, pictureHeight} : rect;
    const bool changed = !hasSource_ || pictureWidth != pictureWidth_ || pictureHeight != pictureHeight_ ||
                         !(source == sourceRect_);
    if (changed) {
        hasSource_ = true;
        pictureWidth_ = pictureWidth;
        pictureHeight_ = pictureHeight;
        sourceRect_ = source;
        sourceWidth_ = std::abs(source.Width());
        sourceHeight_ = std::abs(source.Height());
        // Centres the pan on the source: a source 1000 wide with a 400 client gives pan left 300.
        panRect_.left = source.left + sourceWidth_ / 2 - clientWidth_ / 2;
        panRect_.top = source.top + sourceHeight_ / 2 - clientHeight_ / 2;
        panRect_.right = panRect_.left + clientWidth_;
        panRect_.bottom = panRect_.top + clientHeight_;
    }
    // One-to-one falls back to fit view unless the source is larger than the client in both
    // directions.
    fitView_ = mode != kPreviewOneToOne || !OneToOneAllowed();
    return changed;
}

bool PreviewGeometry::OneToOneAllowed() const {
    return sourceWidth_ > clientWidth_ && sourceHeight_ > clientHeight_;
}

ImageRect PreviewGeometry::ImageRectInClient() const {
    const ImageRect client{0, 0, clientWidth_, clientHeight_};
    if (!fitView_ || !Ready()) return client;
    // The scales are 16.16 fixed point, and the smaller one decides which axis fills the client.
    const int64_t sx = (static_cast<int64_t>(clientWidth_) << 16) / std::max(sourceWidth_, 1);
    const int64_t sy = (static_cast<int64_t>(clientHeight_) << 16) / std::max(sourceHeight_, 1);
    ImageRect placed;
    // Example: a source of 800 x 400 in a 400 x 400 client gives scales 0.5 and 1.0. The width
    // fills, h is 200 and top is 100.
    if (sx <= sy) {
        const int32_t h = static_cast<int32_t>((sourceHeight_ * sx) >> 16);
        placed.left = 0;
        placed.right = clientWidth_;
        placed.top = clientHeight_ / 2 - h / 2;
        placed.bottom = placed.top + std::max(h, 1);
    } else {
        const int32_t w = static_cast<int32_t>((sourceWidth_ * sy) >> 16);
        placed.top = 0;
        placed.bottom = clientHeight_;
        placed.left = clientWidth_ / 2 - w / 2;
        placed.right = placed.left + std::max(w, 1);
    }
    return placed;
}

PreviewClick PreviewGeometry::Click(int32_t x, int32_t y, int32_t point[2]) {
    if (!Ready() || panning_ || !fitView_) return PreviewClick::kIgnored;
    const ImageRect placed = ImageRectInClient();
    if (x < placed.left || x >= placed.right || y < placed.top || y >= placed.bottom) return PreviewClick::kIgnored;
    const bool pointSet = point[0] != -1 || point[1] != -1;
    // A click within kPointRemoveReach of the last set pixel removes the point instead of moving
    // it.
    if (pointSet && x >= pointPixelX_ - kPointRemoveReach && x < pointPixelX_ + kPointRemoveReach &&
        y >= pointPixelY_ - kPointRemoveReach && y < pointPixelY_ + kPointRemoveReach) {
        point[0] = point[1] = -1;
        return PreviewClick::kRemoved;
    }
    pointPixelX_ = x;
    pointPixelY_ = y;
    const int64_t width = std::max(placed.Width(), 1);
    const int64_t height = std::max(placed.Height(), 1);
    // Rounds up, so a click on placed.left gives 0 and a click one pixel in gives at least 1.
    point[0] = static_cast<int32_t>(((x - placed.left) * int64_t{kPointScale} + width - 1) / width);
    point[1] = static_cast<int32_t>(((y - placed.top) * int64_t{kPointScale} + height - 1) / height);
    return PreviewClick::kSet;
}

bool PreviewGeometry::StartPan(int32_t x, int32_t y) {
    if (!Ready() || panning_ || fitView_) return false;
    dragStartX_ = x;
    dragStartY_ = y;
    savedPanRect_ = panRect_;
    panning_ = true;
    return true;
}

void PreviewGeometry::MovePan(int32_t x, int32_t y) {
    if (!panning_) return;
    // The new corner is the saved one moved against the drag. Right and bottom are clamped to the
    // source first, then left and top. Because left is clamped last, a source narrower than the
    // client keeps the pan at source.left.
    const int32_t right = std::min(savedPanRect_.right + dragStartX_ - x, sourceRect_.right);
    const int32_t bottom = std::min(savedPanRect_.bottom + dragStartY_ - y, sourceRect_.bottom);
    panRect_.left = std::max(right - clientWidth_, sourceRect_.left);
    panRect_.top = std::max(bottom - clientHeight_, sourceRect_.top);
    panRect_.right = panRect_.left + clientWidth_;
    panRect_.bottom = panRect_.top + clientHeight_;
}

bool PreviewGeometry::EndPan() {
    // Reports whether a pan was in progress, so the caller can tell an ended drag from a spare
    // call.
    const bool was = panning_;
    panning_ = false;
    return was;
}
