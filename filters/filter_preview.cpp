/*
 * Turns packed bitmaps and the document's bottom-up display bits into top-down red-green-blue
 * pictures, and runs the preview pipeline: fit the source into half the control, run the filter
 * over the fitted copy, enlarge the result to the control and convert it. The fitted copy, the
 * enlargement and a spare screen bitmap sit in one program-wide PreviewBlocks set, so previews of
 * one size reuse their memory. SetPreviewPicture hands the replaced screen bitmap to that set, and
 * ComputePreviewPicture takes it back for the next picture. FilterPreview holds the fitted
 * picture, the shown picture and a copy of the source rectangle. RenderBackBuffer picks between
 * the fitted picture and the pan copy by the geometry's view mode.
 */
#include "filters/filter_preview.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "imagelib/fit_copies.h"

namespace {

// Passed to ScaleRect, this halves the client rectangle: a 400 x 300 control gives a 200 x 150 box
// for the fitted copy.
constexpr int32_t kPreviewHalfPercent = 50;

// Uses the monotonic clock, so changes to the wall clock do not distort the step timings.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One row of blue-green-red(-x) pixels into red-green-blue.
template <int32_t Step>
void ConvertRow(const uint8_t* in, uint8_t* out, int32_t width) {
    // Step is the number of source bytes per pixel (3 or 4). With 4 the fourth byte is skipped,
    // and the output always takes 3 bytes per pixel.
    for (int32_t x = 0; x < width; ++x, in += Step, out += 3) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
    }
}

}  // namespace

bool PictureFromDib(PackedDib* block, int32_t width, int32_t height, PreviewPicture* picture) {
    DibInfo info{};
    // Every check comes before the first write, so a refused block leaves picture as it was.
    if (picture == nullptr || block == nullptr || DibGetInfo(block, &info) == 0) return false;
    if (info.width != width || info.height != height || width <= 0 || height <= 0) return false;
    if (info.bitCount == 24) {
        if (info.compression != static_cast<int32_t>(kBiRgb)) return false;
    } else if (info.bitCount == 32) {
        // Bitfield 32-bit blocks are accepted only with these masks, which put red, green and blue
        // in the same bytes as plain 32-bit pixels, so ConvertRow<4> still reads byte 2 as red.
        const bool plainMasks = info.masks[0] == 0xFF0000u && info.masks[1] == 0xFF00u && info.masks[2] == 0xFFu;
        if (info.compression != static_cast<int32_t>(kBiRgb) &&
            !(info.compression == static_cast<int32_t>(kBiBitfields) && plainMasks)) {
            return false;
        }
    } else {
        return false;
    }
    const int64_t rowBytes = static_cast<int64_t>(width) * (info.bitCount / 8);
    // The stride must hold one full row, and height rows at that stride must fit in the stated
    // image size. Example: width 10 at 24 bits needs a stride of at least 30, and at stride 32
    // with height 5 needs 160 bytes.
    if (info.stride < rowBytes || static_cast<int64_t>(info.stride) * height > info.imageSize) return false;
    picture->width = width;
    picture->height = height;
    picture->rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int32_t y = 0; y < height; ++y) {
        // Bottom-up blocks store the lowest screen row first, so with height 100 output row 0
        // reads stored row 99.
        const int32_t storedRow = info.topDown ? y : height - 1 - y;
        const uint8_t* in = info.bits + static_cast<int64_t>(storedRow) * info.stride;
        uint8_t* out = picture->rgb.data() + static_cast<int64_t>(y) * width * 3;
        if (info.bitCount == 24) {
            ConvertRow<3>(in, out, width);
        } else {
            ConvertRow<4>(in, out, width);
        }
    }
    return true;
}

bool PictureFromDisplayBits(const uint8_t* bits, int32_t width, int32_t height, const ImageRect& rect,
                            PreviewPicture* picture) {
    if (picture == nullptr || bits == nullptr || rect.IsEmpty() || width <= 0 || height <= 0) return false;
    // Display rows are padded to a multiple of four bytes: width 5 gives 15 bytes, rounded up to
    // 16.
    const int64_t stride = (static_cast<int64_t>(width) * 3 + 3) & ~int64_t{3};
    picture->width = rect.Width();
    picture->height = rect.Height();
    // The picture is zeroed first, so any part of rect outside the display picture stays black.
    picture->rgb.assign(static_cast<size_t>(picture->width) * picture->height * 3, 0);
    const int32_t left = std::max(rect.left, 0);
    const int32_t right = std::min(rect.right, width);
    // Columns and rows are clipped to the picture. When rect lies wholly to one side, left < right
    // fails and no row is copied. With rect.left -10, copying starts 10 pixels into each output
    // row.
    for (int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, height) && left < right; ++y) {
        // The display picture is bottom-up, so picture row y is stored at row height - 1 - y.
        const uint8_t* in = bits + static_cast<int64_t>(height - 1 - y) * stride + static_cast<int64_t>(left) * 3;
        uint8_t* out = picture->rgb.data() +
                       ((static_cast<int64_t>(y - rect.top) * picture->width) + (left - rect.left)) * 3;
        ConvertRow<3>(in, out, right - left);
    }
    return true;
}

PreviewBlocks& ThePreviewBlocks() {
    // A function-local static, built on the first call and shared by every caller.
    static PreviewBlocks blocks;
    return blocks;
}

void ReleasePreviewBlocks() {
    PreviewBlocks& blocks = ThePreviewBlocks();
    blocks.fitted.reset();
    blocks.enlarged.reset();
    // Swapping with an empty vector gives back the capacity, which clear would keep.
    std::vector<uint8_t>().swap(blocks.screen);
}

bool ComputePreviewPicture(FilterController& controller, PackedDib* image, const ImageRect& sourceRect,
                           int32_t clientWidth, int32_t clientHeight, const FilterQueueFunction& queue,
                           PreviewPicture* picture, PreviewTimings* timings) {
    PreviewTimings local;
    // When timings is nullptr the times go to a local and are discarded. Each time is written
    // before its step's failure check, so on failure the later fields keep their earlier values.
    PreviewTimings& times = timings != nullptr ? *timings : local;
    if (image == nullptr || picture == nullptr || clientWidth <= 0 || clientHeight <= 0) return false;
    PreviewBlocks& blocks = ThePreviewBlocks();
    // A kept block is written into again when the new one has its layout;
    // one of another layout replaces it.
    auto keep = [](DibPtr& kept, PackedDib* made) {
        // The kept pointer is replaced only by a different non-null block. A null result leaves
        // the old block kept and reports failure.
        if (made != nullptr && made != kept.get()) kept.reset(made);
        return made != nullptr;
    };
    // For a 401 x 301 control this is 0,0,200,150.
    const ImageRect box = ScaleRect(ImageRect{0, 0, clientWidth, clientHeight}, kPreviewHalfPercent);
    ImageRect placed;
    auto start = std::chrono::steady_clock::now();
    // An empty sourceRect passes nullptr, which fits the whole image. placed is written from its
    // left field onward with the rectangle the copy occupies inside box.
    const bool fitted = keep(blocks.fitted, DibFitIntoReusing(blocks.fitted.get(), image,
                                                              sourceRect.IsEmpty() ? nullptr : sourceRect.AsArray(),
                                                              box.AsArray(), &placed.left));
    times.fitMs = MillisecondsSince(start);
    if (!fitted) return false;
    start = std::chrono::steady_clock::now();
    // The filter runs only over placed, not over the whole box. result is owned here and released
    // on return; only its enlargement is kept.
    DibPtr result(controller.Preview(blocks.fitted.get(), placed.AsArray(), queue));
    times.runMs = MillisecondsSince(start);
    if (!result) return false;
    start = std::chrono::steady_clock::now();
    // The filtered result is enlarged to the full client size, into the kept enlargement block
    // where possible.
    const bool enlarged = keep(blocks.enlarged, DibMakePreviewReusing(blocks.enlarged.get(), result.get(),
                                                                      clientWidth, clientHeight, nullptr, 1));
    times.enlargeMs = MillisecondsSince(start);
    if (!enlarged) return false;
    start = std::chrono::steady_clock::now();
    // The screen bitmap the last shown preview gave back, when the caller's
    // picture has none of this size.
    const size_t screenBytes = static_cast<size_t>(clientWidth) * static_cast<size_t>(clientHeight) * 3;
    // The spare is taken only when the caller's buffer has the wrong size and the spare fits
    // exactly, so PictureFromDib's resize reuses its memory. The caller's old buffer becomes the
    // spare.
    if (picture->rgb.size() != screenBytes && blocks.screen.size() == screenBytes) picture->rgb.swap(blocks.screen);
    const bool converted = PictureFromDib(blocks.enlarged.get(), clientWidth, clientHeight, picture);
    times.convertMs = MillisecondsSince(start);
    return converted;
}

bool FilterPreview::SetFitImageBits(PackedDib* block) {
    if (!geometry.Ready()) return false;
    // The block must match the client size exactly, or fitPicture is left unchanged.
    return PictureFromDib(block, geometry.ClientWidth(), geometry.ClientHeight(), &fitPicture);
}

bool FilterPreview::SetPreviewBits(PackedDib* block) {
    PreviewPicture picture;
    if (!geometry.Ready() || !PictureFromDib(block, geometry.ClientWidth(), geometry.ClientHeight(), &picture)) {
        return false;
    }
    return SetPreviewPicture(std::move(picture));
}

bool FilterPreview::SetPreviewPicture(PreviewPicture&& picture) {
    // The byte count is checked too, because pictures may arrive here without going through
    // PictureFromDib.
    if (!geometry.Ready() || picture.width != geometry.ClientWidth() || picture.height != geometry.ClientHeight() ||
        picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3) {
        return false;
    }
    // The replaced bitmap serves the next preview of this size.
    if (shown.rgb.size() == picture.rgb.size()) ThePreviewBlocks().screen.swap(shown.rgb);
    shown = std::move(picture);
    ++shownVersion;
    return true;
}

void FilterPreview::SetImage(const uint8_t* bits, int32_t width, int32_t height, const ImageRect& rect,
                             int32_t mode) {
    // The point is cleared even when the call then returns early.
    controller_.ClearCentrePoint();
    if (!geometry.Ready() || width <= 0 || height <= 0) return;
    pictureWidth_ = width;
    pictureHeight_ = height;
    geometry.SetSource(width, height, rect, mode);
    // When the copy fails (for example when bits is nullptr), source is emptied so PictureAtPan
    // draws black rather than a stale copy.
    if (!PictureFromDisplayBits(bits, width, height, geometry.SourceRect(), &source)) source = PreviewPicture{};
    RenderBackBuffer();
}

void FilterPreview::ResetView(int32_t mode) {
    controller_.ClearCentrePoint();
    // pictureWidth_ is positive only after a SetImage that passed its checks.
    if (!geometry.Ready() || pictureWidth_ <= 0) return;
    // Passing the current source rectangle keeps the pan position, because SetSource recentres
    // only when the source changes.
    geometry.SetSource(pictureWidth_, pictureHeight_, geometry.SourceRect(), mode);
    RenderBackBuffer();
}

void FilterPreview::PictureAtPan(PreviewPicture* picture) const {
    const int32_t width = geometry.ClientWidth();
    const int32_t height = geometry.ClientHeight();
    picture->width = width;
    picture->height = height;
    picture->rgb.assign(static_cast<size_t>(width) * height * 3, 0);
    // With no source copy the picture stays all black.
    if (source.Empty()) return;
    const ImageRect& pan = geometry.PanRect();
    const ImageRect& origin = geometry.SourceRect();
    for (int32_t y = 0; y < height; ++y) {
        // The pan and source rectangles are in display picture coordinates. With origin.top 100
        // and pan.top 150, client row 0 reads row 50 of the copy.
        const int32_t sy = pan.top + y - origin.top;
        if (sy < 0 || sy >= source.height) continue;
        const int32_t sx0 = pan.left - origin.left;
        const int32_t first = std::max(0, -sx0);
        // Columns are clipped to the copy. sx0 = -20 gives first = 20, and sx0 = 100 with a copy
        // 300 wide gives last = 200.
        const int32_t last = std::min(width, source.width - sx0);
        if (first >= last) continue;
        std::memcpy(picture->rgb.data() + (static_cast<int64_t>(y) * width + first) * 3, source.Pixel(sx0 + first, sy),
                    static_cast<size_t>(last - first) * 3);
    }
}

void FilterPreview::RenderBackBuffer() {
    if (geometry.FitView()) {
        // The fitted picture is copied, so it stays available for the next switch back to fit
        // view.
        shown = fitPicture;
    } else {
        PictureAtPan(&shown);
    }
    ++shownVersion;
}

void FilterPreview::DropSource() {
    source = PreviewPicture{};
    // The program-wide preview blocks are freed along with the source copy.
    ReleasePreviewBlocks();
    geometry.EndPan();
}

PreviewClick FilterPreview::Click(int32_t x, int32_t y) {
    // The current point is copied so the geometry can compare a click against it and overwrite it.
    int32_t point[2] = {Point()[0], Point()[1]};
    const PreviewClick result = geometry.Click(x, y, point);
    // A removal writes -1,-1 here, which the controller stores as its cleared point.
    if (result != PreviewClick::kIgnored) controller_.SetCentrePoint(point[0], point[1]);
    return result;
}
