#pragma once
// The text tool's model: the option values as a font description, the line
// split of the text box, the layout of the lines into one coverage picture
// (horizontal lines downward, vertical columns leftward), and the text laid
// over an image in the drawing colour with its coverage as opacity.

#include <cstdint>
#include <string>
#include <vector>

#include "app/overlay_drawing.h"
#include "imagelib/packed_dib.h"

constexpr int32_t kTextSizeMin = 6;
constexpr int32_t kTextSizeMax = 200;
constexpr int32_t kTextSizeInitial = 72;
constexpr int32_t kTextStyleBold = 1;
constexpr int32_t kTextStyleItalic = 2;

// A font as the renderer takes it: the cell height in pixels is also the
// line advance.
struct TextFontSpec {
    std::string family;
    int32_t pixelHeight = kTextSizeInitial;
    bool bold = false;
    bool italic = false;
    bool vertical = false;
};

// The option bar's values.
struct TextOptions {
    std::string family;
    int32_t style = 0;  // bit 0 bold, bit 1 italic
    int32_t size = kTextSizeInitial;
    bool vertical = false;
};

int32_t ClampTextSize(int32_t size);
// The font for the options at zoom percent: height = size x zoom / 100.
TextFontSpec BuildTextFontSpec(const TextOptions& options, int32_t zoom);

// The lines of a text box's content: split at each LF; a CR just before the
// LF is dropped with it; the text after the last LF is the last line.
std::vector<std::string> SplitTextLines(const std::string& text);

// Coverage values 0..255 over a rectangle of some coordinate space.
struct CoverageImage {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> values;  // rows top to bottom

    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t At(int32_t x, int32_t y) const;  // 0 outside
    // The parts laid over each other (the larger value wins) over the
    // rectangle that holds them all.
    static CoverageImage Combine(const std::vector<CoverageImage>& parts);
    // Turned a quarter clockwise about the origin: (x, y) goes to (-y - 1, x).
    CoverageImage TurnedClockwise() const;
};

// Renders one line horizontally with the reference point (the cell's
// top-left corner) at the origin.
class LineRenderer {
public:
    virtual ~LineRenderer() = default;
    virtual CoverageImage RenderLine(const std::string& utf8Line) = 0;
    virtual int32_t CellHeight() const = 0;
    // A vertical ("@") face: full-width characters of a vertical line stand
    // upright one below another instead of turning with the line.
    virtual bool UprightVertical() const { return false; }
    // How far the pen moves over the text laid as one horizontal line.
    virtual int32_t LineAdvance(const std::string& utf8Line) {
        const CoverageImage line = RenderLine(utf8Line);
        return line.Empty() ? 0 : line.left + line.width;
    }
};

// Full-width characters (CJK, kana, Hangul, full-width forms), which a
// vertical face sets upright; half-width katakana and Latin are not.
bool IsFullWidthCodePoint(char32_t point);

// Every line of text from the reference point (x, y): horizontal lines go
// down by the cell height; vertical lines are turned a quarter clockwise,
// each column left of its reference point, the next one further left by the
// cell height. With an upright vertical face each full-width character of a
// column stands upright in the column, the next one a cell height further
// down; runs of other characters turn with the line and take their advance.
CoverageImage LayOutText(LineRenderer& renderer, const std::string& text, int32_t x, int32_t y, bool vertical);

// A 32-bit copy of image with the text laid over it in colour (0x00BBGGRR):
// image pixel (x, y) takes the coverage at (x + offsetX, y + offsetY), the
// layer's offset in the displayed picture. nullptr when image does not read.
PackedDib* RenderTextOntoImage(PackedDib* image, const CoverageImage& coverage, int32_t offsetX, int32_t offsetY,
                               uint32_t colour);

// The preview: coverage (in canvas coordinates) mixed into the RGB canvas in
// colour (0x00BBGGRR), coverage 255 giving the colour itself.
void DrawCoverage(RgbCanvas& canvas, const CoverageImage& coverage, uint32_t colour);
