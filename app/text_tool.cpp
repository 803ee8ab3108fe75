/*
 * Turns the text tool's options into a font description and splits the text box into lines. It
 * lays those lines out through a LineRenderer as coverage images and merges them with Combine. The
 * merged coverage then goes either onto the image through MapPixels at 32 bits, mixing colour and
 * alpha per pixel, or straight into an RGB preview canvas. Vertical text is made by turning
 * horizontally rendered lines a quarter clockwise. With an upright vertical face, full-width
 * characters stand unturned between turned runs of other characters.
 */
#include "app/text_tool.h"

#include <algorithm>

#include "app/pixel_map.h"
#include "imagelib/utf8_text.h"

int32_t ClampTextSize(int32_t size) { return std::clamp(size, kTextSizeMin, kTextSizeMax); }

TextFontSpec BuildTextFontSpec(const TextOptions& options, int32_t zoom) {
    TextFontSpec spec;
    spec.family = options.family;
    // The size is clamped first, then scaled by the zoom percent with integer truncation: size 72
    // at zoom 150 gives 72 x 150 / 100 = 108 pixels.
    spec.pixelHeight = ClampTextSize(options.size) * zoom / 100;
    spec.bold = (options.style & kTextStyleBold) != 0;
    spec.italic = (options.style & kTextStyleItalic) != 0;
    spec.vertical = options.vertical;
    return spec;
}

std::vector<std::string> SplitTextLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        size_t end = at;
        // The end > start test keeps the look-back inside the current line, and with an LF at
        // index 0 it avoids reading before the text.
        if (end > start && text[end - 1] == '\r') --end;
        lines.push_back(text.substr(start, end - start));
        start = at + 1;
    }
    // The rest after the last LF is always added, so empty text yields one empty line, and "abc"
    // plus LF yields "abc" and an empty line.
    lines.push_back(text.substr(start));
    return lines;
}

uint8_t CoverageImage::At(int32_t x, int32_t y) const {
    x -= left;
    y -= top;
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return values[static_cast<size_t>(y) * width + x];
}

CoverageImage CoverageImage::Combine(const std::vector<CoverageImage>& parts) {
    CoverageImage combined;
    bool any = false;
    int32_t right = 0, bottom = 0;
    for (const CoverageImage& part : parts) {
        if (part.Empty()) continue;
        if (!any) {
            combined.left = part.left;
            combined.top = part.top;
            right = part.left + part.width;
            bottom = part.top + part.height;
            any = true;
        }
        combined.left = std::min(combined.left, part.left);
        combined.top = std::min(combined.top, part.top);
        right = std::max(right, part.left + part.width);
        bottom = std::max(bottom, part.top + part.height);
    }
    if (!any) return combined;
    combined.width = right - combined.left;
    combined.height = bottom - combined.top;
    // Values start at 0 and each part is merged with max, so where parts overlap the stronger
    // coverage wins whatever their order.
    combined.values.assign(static_cast<size_t>(combined.width) * combined.height, 0);
    for (const CoverageImage& part : parts) {
        for (int32_t y = 0; y < part.height; ++y) {
            const uint8_t* source = part.values.data() + static_cast<size_t>(y) * part.width;
            uint8_t* target = combined.values.data() +
                              static_cast<size_t>(y + part.top - combined.top) * combined.width +
                              (part.left - combined.left);
            for (int32_t x = 0; x < part.width; ++x) target[x] = std::max(target[x], source[x]);
        }
    }
    return combined;
}

CoverageImage CoverageImage::TurnedClockwise() const {
    CoverageImage turned;
    // Example: a 5-wide, 10-high image at left 2, top 0 becomes 10 wide and 5 high at left -10,
    // top 2. Source row y lands in column height - 1 - y.
    turned.left = -(top + height);
    turned.top = left;
    turned.width = height;
    turned.height = width;
    turned.values.assign(values.size(), 0);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // (left + x, top + y) goes to (-(top + y) - 1, left + x).
            const int32_t column = height - 1 - y;
            turned.values[static_cast<size_t>(x) * turned.width + column] = values[static_cast<size_t>(y) * width + x];
        }
    }
    return turned;
}

bool IsFullWidthCodePoint(char32_t point) {
    return (point >= 0x1100 && point <= 0x115F) || (point >= 0x2E80 && point <= 0xA4CF) ||
           (point >= 0xAC00 && point <= 0xD7A3) || (point >= 0xF900 && point <= 0xFAFF) ||
           (point >= 0xFE30 && point <= 0xFE4F) || (point >= 0xFF00 && point <= 0xFF60) ||
           (point >= 0xFFE0 && point <= 0xFFE6) || (point >= 0x20000 && point <= 0x3FFFD);
}

namespace {

// One column of an upright vertical face, its reference point at (x, y):
// full-width characters upright, a cell apart; other runs turned.
void LayOutUprightColumn(LineRenderer& renderer, const std::string& line, int32_t x, int32_t y,
                         std::vector<CoverageImage>& parts) {
    const int32_t cell = renderer.CellHeight();
    int32_t down = 0;
    std::string run;
    auto flushRun = [&] {
        if (run.empty()) return;
        CoverageImage part = renderer.RenderLine(run).TurnedClockwise();
        part.left += x;
        part.top += y + down;
        parts.push_back(std::move(part));
        // The pen moves down by the run's horizontal advance, because the turned run's length now
        // runs downward.
        down += renderer.LineAdvance(run);
        run.clear();
    };
    for (size_t at = 0; at < line.size();) {
        const size_t start = at;
        char32_t point = 0;
        // Undecodable bytes count as U+FFFD, which lies outside the full-width ranges, so they
        // stay in the turned run with their raw bytes.
        if (!NextCodePoint(line, &at, &point)) point = U'\uFFFD';
        const std::string character = line.substr(start, at - start);
        // Characters that are not full-width gather into a run. The run is rendered and turned as
        // one piece when a full-width character or the end of the column arrives.
        if (!IsFullWidthCodePoint(point)) {
            run += character;
            continue;
        }
        flushRun();
        CoverageImage part = renderer.RenderLine(character);
        // The upright character is shifted one cell height left of the column's x, so it stands
        // inside the column, and the next piece starts a full cell lower.
        part.left += x - cell;
        part.top += y + down;
        parts.push_back(std::move(part));
        down += cell;
    }
    flushRun();
}

}  // namespace

CoverageImage LayOutText(LineRenderer& renderer, const std::string& text, int32_t x, int32_t y, bool vertical) {
    std::vector<CoverageImage> parts;
    const int32_t advance = renderer.CellHeight();
    for (const std::string& line : SplitTextLines(text)) {
        if (vertical && renderer.UprightVertical()) {
            LayOutUprightColumn(renderer, line, x, y, parts);
            x -= advance;
            continue;
        }
        CoverageImage part = renderer.RenderLine(line);
        if (vertical) part = part.TurnedClockwise();
        part.left += x;
        part.top += y;
        parts.push_back(std::move(part));
        if (vertical) {
            x -= advance;
        } else {
            y += advance;
        }
    }
    return CoverageImage::Combine(parts);
}

PackedDib* RenderTextOntoImage(PackedDib* image, const CoverageImage& coverage, int32_t offsetX, int32_t offsetY,
                               uint32_t colour) {
    const int32_t ink[3] = {static_cast<int32_t>((colour >> 16) & 0xFF), static_cast<int32_t>((colour >> 8) & 0xFF),
                            static_cast<int32_t>(colour & 0xFF)};  // blue, green, red
    return MapPixels(image, 32, [&](DibPixel& pixel, int32_t x, int32_t y) {
        const int32_t c = coverage.At(x + offsetX, y + offsetY);
        if (c == 0) return;
        const int32_t a = pixel.alpha;
        // Coverage is composited over the pixel's alpha. Because c is at least 1 here, alpha is at
        // least 1, so the division below never meets zero.
        const int32_t alpha = 255 - ((255 - a) * (255 - c)) / 255;
        // keep is the share of the old colour that survives, scaled by how much of the new alpha
        // the old pixel supplied. An opaque pixel under c 128 gives alpha 255 and keep 127. A
        // transparent one gives alpha 128 and keep 0, so it takes the ink outright.
        const int32_t keep = ((a * 256 / alpha) * (255 - c)) / 256;
        uint8_t* channels[3] = {&pixel.blue, &pixel.green, &pixel.red};
        for (int32_t i = 0; i < 3; ++i) {
            *channels[i] = static_cast<uint8_t>((*channels[i] * keep + (255 - keep) * ink[i]) / 255);
        }
        pixel.alpha = static_cast<uint8_t>(alpha);
    });
}

void DrawCoverage(RgbCanvas& canvas, const CoverageImage& coverage, uint32_t colour) {
    const int32_t ink[3] = {static_cast<int32_t>(colour & 0xFF), static_cast<int32_t>((colour >> 8) & 0xFF),
                            static_cast<int32_t>((colour >> 16) & 0xFF)};  // red, green, blue
    const int32_t top = std::max(coverage.top, 0);
    const int32_t bottom = std::min(coverage.top + coverage.height, canvas.height);
    const int32_t left = std::max(coverage.left, 0);
    const int32_t right = std::min(coverage.left + coverage.width, canvas.width);
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            const int32_t c = coverage.At(x, y);
            if (c == 0) continue;
            // Rows are width x 3 bytes with no gap between them; the offset is computed in 64
            // bits.
            uint8_t* pixel = canvas.rgb + (static_cast<int64_t>(y) * canvas.width + x) * 3;
            for (int32_t i = 0; i < 3; ++i) pixel[i] = static_cast<uint8_t>((pixel[i] * (255 - c) + ink[i] * c) / 255);
        }
    }
}
