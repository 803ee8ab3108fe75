/*
 * Builds a PNG contact sheet with one tile for each filter of a chosen category. Each filter runs
 * headless on the input scaled to fit a tile. A successful result is centred over a checkerboard,
 * and a failure gets a grey box with its reason. Tiles and labels are painted into an in-memory
 * Canvas, which is then copied row by row into a 24-bit DIB and saved. One glyph face is selected
 * before the loop and reused for every label, and a fixed date holds for all filter runs.
 */
#include "bench/filter_sheet.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "codecs/png_codec.h"
#include "engine/date_source.h"
#include "filters/filter_categories.h"
#include "filters/headless_filter.h"
#include "imagelib/dib_resize.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/utf8_text.h"
#include "platform/glyphs/gothic_glyphs.h"

namespace {

// Every tile is the picture fitted into this box, above a label strip.
constexpr int32_t kTileWidth = 192;
constexpr int32_t kTileHeight = 144;
constexpr int32_t kLabelHeight = 16;
constexpr int32_t kGap = 4;
// A cell is a tile plus its trailing gap and label strip: 192+4 = 196 wide, 144+16+4 = 164 high.
constexpr int32_t kCellWidth = kTileWidth + kGap;
constexpr int32_t kCellHeight = kTileHeight + kLabelHeight + kGap;
constexpr int32_t kLabelPointTenths = 90;
// Checker squares are 8 pixels on a side and alternate between greys 204 and 255.
constexpr int32_t kCheckerSide = 8;
// Each glyph renders into a 64 by 64 byte block, and its drawn width is clipped to that.
constexpr int32_t kGlyphBlockSide = 64;

// The sheet as plain rows of pixels until it is written.
struct Canvas {
    int32_t width;
    int32_t height;
    std::vector<DibPixel> pixels;
    // Pixels are stored row-major with no bounds check, so every caller keeps x and y inside the
    // canvas itself.
    DibPixel& At(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

DibPixel Grey(uint8_t level) { return DibPixel{level, level, level, 255, 0, 1}; }

// Clips the rectangle to the canvas, so parts that are negative or overhang the edge are skipped.
void FillRect(Canvas& canvas, int32_t left, int32_t top, int32_t width, int32_t height, DibPixel colour) {
    for (int32_t y = std::max(top, 0); y < std::min(top + height, canvas.height); ++y) {
        for (int32_t x = std::max(left, 0); x < std::min(left + width, canvas.width); ++x) canvas.At(x, y) = colour;
    }
}

// The image centred in the tile whose top left is (left, top); alpha over a
// checkerboard so that transparent parts show.
void PlaceImage(Canvas& canvas, int32_t left, int32_t top, PackedDib* image) {
    DibInfo info{};
    if (!DibGetInfo(image, &info)) return;
    // An image larger than the tile is cropped to its top-left part, so it never spills into a
    // neighbouring tile.
    const int32_t width = std::min(info.width, kTileWidth);
    const int32_t height = std::min(info.height, kTileHeight);
    // For example, an image 150 wide gets x0 = left + (192-150)/2 = left + 21.
    const int32_t x0 = left + (kTileWidth - width) / 2;
    const int32_t y0 = top + (kTileHeight - height) / 2;
    // The buffer holds a full image row because each read asks for info.width pixels of row y.
    std::vector<DibPixel> row(static_cast<size_t>(info.width));
    for (int32_t y = 0; y < height; ++y) {
        DibReadPixels(&info, 0, y, DibRunWord(info.width, 1), kRunRect, row.data());
        for (int32_t x = 0; x < width; ++x) {
            const DibPixel p = row[static_cast<size_t>(x)];
            // Only 32-bit images carry alpha; any other depth is drawn fully opaque.
            const int32_t a = info.bitCount == 32 ? p.alpha : 255;
            const uint8_t check = ((x / kCheckerSide + y / kCheckerSide) & 1) != 0 ? 204 : 255;
            // Rounded blend of colour over checker; for c=0, a=128 and check=255 it gives
            // (32385+127)/255 = 127.
            auto over = [&](uint8_t c) { return static_cast<uint8_t>((c * a + check * (255 - a) + 127) / 255); };
            canvas.At(x0 + x, y0 + y) = DibPixel{over(p.blue), over(p.green), over(p.red), 255, 0, 1};
        }
    }
}

// Draws text in black from (left, top), clipped to width.
void DrawLabel(Canvas& canvas, GothicGlyphs& glyphs, int32_t left, int32_t top, int32_t width, std::string_view text) {
    std::vector<uint8_t> block(kGlyphBlockSide * kGlyphBlockSide);
    int32_t x = left;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = at;
        char32_t point = 0;
        // Invalid UTF-8 ends the label at that point.
        if (!NextCodePoint(text, &at, &point)) break;
        const std::string_view character = text.substr(start, at - start);
        int32_t advance = 0;
        int32_t height = 0;
        // A character with no extent is skipped without moving x.
        if (!glyphs.Extent(character, &advance, &height)) continue;
        // Drawing stops at the first character that would not fit entirely within width.
        if (x + advance > left + width) break;
        std::fill(block.begin(), block.end(), 0);
        if (glyphs.Render(character, block.data(), kGlyphBlockSide)) {
            // Glyph rows below the 16-pixel label height are dropped.
            for (int32_t gy = 0; gy < std::min(height, kLabelHeight); ++gy) {
                for (int32_t gx = 0; gx < std::min(advance, kGlyphBlockSide); ++gx) {
                    const int32_t cx = x + gx;
                    const int32_t cy = top + gy;
                    // Only the right and bottom edges are checked, so callers must pass a
                    // non-negative left and top.
                    if (block[static_cast<size_t>(gy * kGlyphBlockSide + gx)] != 0 && cx < canvas.width &&
                        cy < canvas.height) {
                        canvas.At(cx, cy) = Grey(0);
                    }
                }
            }
        }
        x += advance;
    }
}

bool WriteCanvas(const Canvas& canvas, const std::string& path) {
    // The canvas pixels are all opaque, so a 24-bit sheet loses nothing.
    std::unique_ptr<PackedDib, decltype(&std::free)> sheet(DibCreate(canvas.width, canvas.height, 24, 0), &std::free);
    DibInfo info{};
    if (!sheet || !DibGetInfo(sheet.get(), &info)) return false;
    for (int32_t y = 0; y < canvas.height; ++y) {
        DibWritePixels(&info, 0, y, DibRunWord(canvas.width, 1), kRunRect,
                       &canvas.pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.width)]);
    }
    return PngSave(path.c_str(), sheet.get(), kPngAllFilters, false);
}

// The reason a tile shows no result.
std::string Reason(const HeadlessFilterResult& result) {
    // A run that reports done but returns no image still counts as a failure.
    if (result.status == HeadlessFilterStatus::kDone && result.image == nullptr) return "no image";
    return HeadlessFilterFailureText(result);
}

}  // namespace

bool WriteContactSheet(const SheetOptions& options, PackedDib* input, const std::string& path, std::string* error) {
    const FilterCategoryEntry* entry = FindFilterCategory(options.code);
    // Fails unless the category exists and has a function.
    if (entry == nullptr || CategoryFunction(entry->code) == nullptr) {
        *error = "category " + std::to_string(options.code) + " is not built";
        return false;
    }
    DibInfo info{};
    if (!DibGetInfo(input, &info) || info.width < 1 || info.height < 1) {
        *error = "the input is no image";
        return false;
    }
    // The smaller ratio keeps the aspect and can enlarge small inputs. For example, 1000x200 gives
    // min(0.192, 0.72), which becomes 192x38 after truncation.
    const double scale = std::min(static_cast<double>(kTileWidth) / info.width,
                                  static_cast<double>(kTileHeight) / info.height);
    const int32_t fitWidth = std::max(1, static_cast<int32_t>(info.width * scale));
    const int32_t fitHeight = std::max(1, static_cast<int32_t>(info.height * scale));
    DibPtr fitted(DibResize(input, fitWidth, fitHeight));
    if (!fitted) {
        *error = "cannot fit the input to a tile";
        return false;
    }
    GothicGlyphs glyphs;
    if (!glyphs.SelectFace(kLabelPointTenths, false)) {
        *error = "no IPAPGothic face for the labels";
        return false;
    }

    // Rows are a ceiling division; 10 filters in 4 columns take 13/4 = 3 rows.
    const int32_t columns = std::max(1, options.columns);
    const int32_t rows = (entry->filterCount + columns - 1) / columns;
    // The extra gap is the leading margin, so 4 columns and 3 rows give 788 by 496.
    Canvas canvas{columns * kCellWidth + kGap, rows * kCellHeight + kGap, {}};
    canvas.pixels.assign(static_cast<size_t>(canvas.width) * static_cast<size_t>(canvas.height), Grey(255));

    // Every filter run sees the same fixed date, which is cleared after the loop and before the
    // sheet is written.
    SetFixedDate(CalendarDate{2011, 7, 15});
    for (int32_t index = 0; index < entry->filterCount; ++index) {
        // Index 5 with 4 columns lands at column 1, row 1, which is left 200 and top 168.
        const int32_t left = kGap + (index % columns) * kCellWidth;
        const int32_t top = kGap + (index / columns) * kCellHeight;
        HeadlessFilterRequest request;
        request.code = entry->code;
        request.index = index;
        // Every filter gets the same fitted image, not the original input.
        request.image = fitted.get();
        request.applyRun = options.previewSizes ? 0 : 1;
        const HeadlessFilterResult result = RunFilterHeadless(request);
        const bool made = result.status == HeadlessFilterStatus::kDone && result.image != nullptr;
        if (made) {
            PlaceImage(canvas, left, top, result.image.get());
        } else {
            FillRect(canvas, left, top, kTileWidth, kTileHeight, Grey(160));
            // The reason is inset 4 pixels on each side and centred vertically at top+64.
            DrawLabel(canvas, glyphs, left + 4, top + kTileHeight / 2 - kLabelHeight / 2, kTileWidth - 8, Reason(result));
        }
        const std::string label = std::to_string(index) + " " + result.filterName;
        // The caption sits one pixel below the tile, in the label strip.
        DrawLabel(canvas, glyphs, left, top + kTileHeight + 1, kTileWidth, label);
    }
    ClearFixedDate();
    if (!WriteCanvas(canvas, path)) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}
