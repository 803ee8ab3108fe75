/*
 * Draws a DIB into a client-sized RGB buffer, either fitted with nearest-pixel sampling or
 * magnified with bilinear weights. SetClientSize must run first, because it sizes the buffer that
 * both drawing paths write into. Render works out the fit scale and chooses the path. For zoom 2
 * and above, it first moves the stored centre by the clicked point, measured at the previous
 * drawing's scale. The zoom and centre persist between calls, so each magnified Render builds on
 * the last one. Both paths read source rows through ReadRow into rowCache_.
 */
#include "browse/slide_show_renderer.h"

#include <algorithm>

#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"

namespace {

constexpr int32_t kSubPixel = 256;

}  // namespace

void SlideShowRenderer::SetClientSize(int32_t width, int32_t height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    // Three bytes per pixel, and the whole buffer is reset to black.
    rgb_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3, 0);
}

// One source row, clamped into the picture, with the last pixel repeated
// once past its end.
void SlideShowRenderer::ReadRow(const DibInfo& info, int32_t row, std::vector<DibPixel>* cache) {
    // The extra slot is what lets bilinear sampling read x0 + 1 at the last column. Clamping the
    // row means a read of y0 + 1 below the last row gets the last row again.
    cache->resize(static_cast<size_t>(info.width) + 1);
    DibReadPixels(&info, 0, std::clamp(row, 0, info.height - 1), DibRunWord(info.width, 1), kRunRect, cache->data());
    (*cache)[static_cast<size_t>(info.width)] = (*cache)[static_cast<size_t>(info.width) - 1];
}

bool SlideShowRenderer::Render(PackedDib* image, int32_t zoom, int32_t x, int32_t y) {
    DibInfo info{};
    if (image == nullptr || DibGetInfo(image, &info) == 0 || info.width < 1 || info.height < 1) return false;
    // Sizes are spans between the first and last pixel centres, at least 1. For example, an
    // 801x601 image in a 1601x1201 client gives w 800, h 600, cw 1600 and ch 1200, so the scale is
    // min(2, 2, 4) = 2.
    const double w = std::max(info.width - 1, 1);
    const double h = std::max(info.height - 1, 1);
    const double cw = std::max(width_ - 1, 1);
    const double ch = std::max(height_ - 1, 1);
    const double scale = std::min({cw / w, ch / h, kSlideMaxFitScale});
    if (zoom <= 1) {
        zoom_ = 1;
        centreX_ = w / 2;
        centreY_ = h / 2;
        RenderFitted(info, scale);
        return true;
    }
    // This is source pixels per client pixel in the last drawing, taken from zoom_ before it
    // changes. With zoom_ 1 and scale 2 it is 0.5, so a click 100 pixels right of centre moves
    // centreX_ 50 source pixels right.
    const double previous = 1.0 / (zoom_ * scale);
    centreX_ += (x - cw / 2) * previous;
    centreY_ += (y - ch / 2) * previous;
    zoom_ = std::min(zoom, kSlideMaxZoom);
    RenderMagnified(info, scale);
    return true;
}

void SlideShowRenderer::RenderFitted(const DibInfo& info, double scale) {
    const double w = std::max(info.width - 1, 1);
    const double h = std::max(info.height - 1, 1);
    const double cw = std::max(width_ - 1, 1);
    const double ch = std::max(height_ - 1, 1);
    // With the example, cw/2 = 800 and (w/2)*scale = 800, so left is 0 and right is 0 + 1600,
    // which is within the width of 1601.
    int32_t left = std::max(TruncToInt32(cw / 2 - (w / 2) * scale), 0);
    int32_t top = std::max(TruncToInt32(ch / 2 - (h / 2) * scale), 0);
    int32_t right = std::min(left + TruncToInt32(scale * w), width_);
    int32_t bottom = std::min(top + TruncToInt32(scale * h), height_);
    // These clamps keep the fitted area at least one pixel wide and tall and inside the buffer,
    // even for a client of 1x1.
    right = std::max(right, left + 1);
    bottom = std::max(bottom, top + 1);
    left = std::min(left, width_ - 1);
    top = std::min(top, height_ - 1);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    fit_[0] = left;
    fit_[1] = top;
    fit_[2] = right;
    fit_[3] = bottom;

    std::fill(rgb_.begin(), rgb_.end(), 0);
    const int32_t shownWidth = right - left;
    const int32_t shownHeight = bottom - top;
    columnMap_.resize(static_cast<size_t>(shownWidth));
    for (int32_t dx = 0; dx < shownWidth; ++dx) {
        // Nearest source column, with 64-bit multiplication so the product cannot overflow. dx is
        // always below shownWidth, so the result stays below info.width. For example, width 801
        // and shownWidth 1600 map dx 1599 to 800.
        columnMap_[static_cast<size_t>(dx)] = static_cast<int32_t>(int64_t{dx} * info.width / shownWidth);
    }
    int32_t heldRow = -1;
    std::vector<DibPixel>& row = rowCache_[0];
    for (int32_t dy = 0; dy < shownHeight; ++dy) {
        const auto sourceRow = static_cast<int32_t>(int64_t{dy} * info.height / shownHeight);
        // Neighbouring output rows that map to the same source row share a single read.
        if (sourceRow != heldRow) {
            ReadRow(info, sourceRow, &row);
            heldRow = sourceRow;
        }
        uint8_t* out = rgb_.data() + (static_cast<size_t>(top + dy) * width_ + left) * 3;
        for (int32_t dx = 0; dx < shownWidth; ++dx) {
            const DibPixel& p = row[static_cast<size_t>(columnMap_[static_cast<size_t>(dx)])];
            out[0] = p.red;
            out[1] = p.green;
            out[2] = p.blue;
            out += 3;
        }
    }
    rowCache_[1].clear();
}

void SlideShowRenderer::RenderMagnified(const DibInfo& info, double scale) {
    const double w = std::max(info.width - 1, 1);
    const double h = std::max(info.height - 1, 1);
    const double cw = std::max(width_ - 1, 1);
    const double ch = std::max(height_ - 1, 1);
    // g is source pixels per client pixel at the current zoom, and sourceLeft and sourceTop put
    // the centre at the client's middle.
    const double g = 1.0 / (zoom_ * scale);
    const double sourceLeft = centreX_ - g * cw / 2;
    const double sourceTop = centreY_ - g * ch / 2;
    auto mapAxis = [g](std::vector<int32_t>* map, int32_t size, double start, double last) {
        map->resize(static_cast<size_t>(size));
        for (int32_t i = 0; i < size; ++i) {
            // Positions outside 0..last map to -1 and are drawn black. Other positions are stored
            // in 1/256 pixel, so 10.5 becomes 2688, which splits into x0 10 and fx 128.
            const double s = i * g + start;
            (*map)[static_cast<size_t>(i)] = s < 0 || s > last ? -1 : TruncToInt32(s * kSubPixel);
        }
    };
    mapAxis(&columnMap_, width_, sourceLeft, w);
    mapAxis(&rowMap_, height_, sourceTop, h);

    // Records which source row each cache holds during this call.
    int32_t held[2] = {-1, -1};
    for (int32_t j = 0; j < height_; ++j) {
        uint8_t* out = rgb_.data() + static_cast<size_t>(j) * width_ * 3;
        const int32_t rowEntry = rowMap_[static_cast<size_t>(j)];
        if (rowEntry < 0) {
            std::fill(out, out + static_cast<size_t>(width_) * 3, 0);
            continue;
        }
        const int32_t y0 = rowEntry / kSubPixel;
        const int32_t fy = rowEntry % kSubPixel;
        // Keep whichever of the two rows a cache holds already.
        int32_t upper = held[0] == y0 ? 0 : held[1] == y0 ? 1 : -1;
        int32_t lower = held[0] == y0 + 1 ? 0 : held[1] == y0 + 1 ? 1 : -1;
        if (upper < 0) {
            // If neither row is held, the upper row takes whichever cache the lower row has not
            // claimed.
            upper = lower == 0 ? 1 : 0;
            ReadRow(info, y0, &rowCache_[upper]);
            held[upper] = y0;
        }
        if (lower < 0) {
            lower = 1 - upper;
            ReadRow(info, y0 + 1, &rowCache_[lower]);
            held[lower] = y0 + 1;
        }
        const DibPixel* a = rowCache_[upper].data();
        const DibPixel* b = rowCache_[lower].data();
        for (int32_t i = 0; i < width_; ++i) {
            const int32_t columnEntry = columnMap_[static_cast<size_t>(i)];
            if (columnEntry < 0) {
                out[0] = out[1] = out[2] = 0;
            } else {
                // Map entries never pass the last column; the caches hold one
                // pixel more, so x0 + 1 stays inside them.
                const int32_t x0 = std::min(columnEntry / kSubPixel, info.width - 1);
                const int32_t fx = columnEntry % kSubPixel;
                // The four weights always add up to 65536. For example, fx 128 and fy 0 give w00 =
                // w10 = 32768, an even mix of two columns.
                const int32_t w00 = (kSubPixel - fx) * (kSubPixel - fy);
                const int32_t w10 = fx * (kSubPixel - fy);
                const int32_t w01 = (kSubPixel - fx) * fy;
                const int32_t w11 = fx * fy;
                auto mix = [&](uint8_t DibPixel::*channel) {
                    // The weighted sum is at most 255 * 65536, which fits in int32, and dividing
                    // by 65536 brings it back to 0..255.
                    return static_cast<uint8_t>((a[x0].*channel * w00 + a[x0 + 1].*channel * w10 +
                                                 b[x0].*channel * w01 + b[x0 + 1].*channel * w11) /
                                                (kSubPixel * kSubPixel));
                };
                out[0] = mix(&DibPixel::red);
                out[1] = mix(&DibPixel::green);
                out[2] = mix(&DibPixel::blue);
            }
            out += 3;
        }
    }
}
