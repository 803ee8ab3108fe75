#pragma once
// The palette dialog's toolkit-free half: reading and writing the colour
// table of a paletted image, the 16 x 16 grid's cell arithmetic, the
// read-outs' hue, saturation and brightness, and the three text layouts the
// palette exports as.

#include <cstdint>
#include <string>

#include "imagelib/logical_palette.h"
#include "imagelib/packed_dib.h"

// The grid's side in cells.
constexpr int32_t kPaletteGridCells = 16;

// Entries of the colour table that header describes: for a 12-byte core
// header 2^bits up to 8 bits, else 0; for the other headers 0 above 8 bits,
// else biClrUsed when it is 1..256, else 2^bits.
int32_t PaletteEntryCount(const uint8_t* header);

// The image's colour table as red, green, blue with flags 0. false (palette
// untouched) when the count is outside 1..256 or the block does not hold
// that many entries.
bool LoadPalette(PackedDib* image, LogicalPalette* palette);

// Writes palette's entries back into image's table in the table's blue,
// green, red order, leaving each 4-byte entry's reserved byte alone.
void StorePalette(PackedDib* image, const LogicalPalette& palette);

// A byte copy of image with palette stored in its table; nullptr when the
// copy cannot be made.
PackedDib* PaletteEditedCopy(PackedDib* image, const LogicalPalette& palette);

struct HueSaturationBrightness {
    int32_t hue;         // 0..239: red 0, yellow 40, green 80, cyan 120, blue 160, magenta 200
    int32_t saturation;  // largest channel - smallest
    int32_t brightness;  // (299 R + 587 G + 114 B) / 1000
};
HueSaturationBrightness RgbToHsb(int32_t red, int32_t green, int32_t blue);

// The cell under point (x, y) of a grid of width x height pixels.
int32_t PaletteCellAt(int32_t x, int32_t y, int32_t width, int32_t height);

struct PaletteCellBounds {
    int32_t left, top, right, bottom;  // right and bottom exclusive
};
PaletteCellBounds PaletteCellRect(int32_t index, int32_t width, int32_t height);

// The export menu's three layouts, in menu order.
enum class PaletteTextLayout { kLogPalette = 0, kRgbQuad = 1, kColorRef = 2 };
constexpr const char* kPaletteExportMenu[] = {"LOGPALETTE形式で出力", "RGBQUAD形式で出力", "COLORREF形式で出力"};

// The exported text, every line ended by CR LF.
std::string PaletteExportText(const LogicalPalette& palette, PaletteTextLayout layout);

// The name an export is written to: ".txt" appended when the chosen name has
// no extension of its own.
std::string PaletteExportPath(const std::string& chosen);

// Writes text to path through the safe save: an existing file is replaced
// only by the whole text. False, with errno the system's reason, when the
// file cannot be created or written completely; the old file is then as it
// was, and a new name is left unused.
bool WriteTextFile(const std::string& path, const std::string& text);
