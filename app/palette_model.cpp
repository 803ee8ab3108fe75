/*
 * Works on a packed DIB's colour table and on the palette dialog's data, with no window code.
 * PaletteEntryCount reads the header to size the table. Loading and storing copy entries between
 * the table's blue, green, red bytes and a LogicalPalette, and PaletteEditedCopy stores into a
 * duplicate so the original image keeps its colours. The rest is arithmetic for the 16 x 16 grid,
 * the HSB read-out, and export text that WriteTextFile passes to SafeSaveFile through a callback.
 */
#include "app/palette_model.h"

#include <cstdio>
#include <cstring>

#include "codecs/safe_save.h"

namespace {

// Little-endian reads. The top byte is widened to uint32_t before its shift, so a byte above 0x7F
// cannot shift into an int's sign bit.
uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

void AppendHex(std::string& text, int32_t value, const char* tail) {
    char buffer[16];
    // Only the low byte is printed, so each value shows as exactly two hex digits; 300 prints
    // 0x2c.
    std::snprintf(buffer, sizeof buffer, "0x%02x%s", static_cast<unsigned>(value & 0xFF), tail);
    text += buffer;
}

// A line of four bytes: the three given and a zero.
void AppendFourBytes(std::string& text, int32_t first, int32_t second, int32_t third) {
    text += '\t';
    AppendHex(text, first, ", ");
    AppendHex(text, second, ", ");
    AppendHex(text, third, ", ");
    text += "0x00,\r\n";
}

}  // namespace

int32_t PaletteEntryCount(const uint8_t* header) {
    // A core header keeps its bit count at offset 10; the other headers keep it at offset 14 and
    // their used count at offset 32.
    if (ReadU32(header) == kCoreHeaderSize) {
        const int32_t bits = ReadU16(header + 10);
        // For example, 4 bits gives 16 entries; above 8 bits there is no table.
        return bits <= 8 ? 1 << bits : 0;
    }
    const int32_t bits = ReadU16(header + 14);
    if (bits > 8) return 0;
    const uint32_t used = ReadU32(header + 32);
    // A used count of 0, or one above 256, falls back to 2^bits; 8 bits with 0 used gives 256.
    return used >= 1 && used <= 256 ? static_cast<int32_t>(used) : 1 << bits;
}

bool LoadPalette(PackedDib* image, LogicalPalette* palette) {
    DibInfo info{};
    if (image == nullptr || DibGetInfo(image, &info) == 0) return false;
    const int32_t count = PaletteEntryCount(image);
    // The table the block really holds bounds what is read.
    if (count < 1 || count > kPaletteMaxEntries || count > info.tableEntries) return false;
    palette->version = kLogicalPaletteVersion;
    palette->count = static_cast<uint16_t>(count);
    for (int32_t i = 0; i < count; ++i) {
        // entrySize steps over 3-byte core entries and 4-byte entries alike, and each entry's
        // bytes run blue, green, red.
        const uint8_t* entry = info.colourTable + i * info.entrySize;
        palette->entries[i] = PaletteEntry{entry[2], entry[1], entry[0], 0};
    }
    return true;
}

void StorePalette(PackedDib* image, const LogicalPalette& palette) {
    DibInfo info{};
    if (image == nullptr || DibGetInfo(image, &info) == 0) return;
    const int32_t count = PaletteEntryCount(image);
    // Nothing is written unless the palette holds at least the table's count; a shorter palette
    // leaves the image as it was.
    if (count < 1 || count > info.tableEntries || count > palette.count) return;
    for (int32_t i = 0; i < count; ++i) {
        uint8_t* entry = info.colourTable + i * info.entrySize;
        entry[0] = palette.entries[i].blue;
        entry[1] = palette.entries[i].green;
        entry[2] = palette.entries[i].red;
    }
}

PackedDib* PaletteEditedCopy(PackedDib* image, const LogicalPalette& palette) {
    PackedDib* copy = DibDuplicate(image, 0);
    if (copy != nullptr) StorePalette(copy, palette);
    return copy;
}

HueSaturationBrightness RgbToHsb(int32_t red, int32_t green, int32_t blue) {
    // The order of the channels picks the sector: its base on the 240-step
    // circle, the direction the middle channel turns it, and which channel
    // is the middle one. Ties go to the earlier channel of red, green, blue.
    int32_t largest = 0, smallest = 0, middle = 0, base = 0, step = 0;
    if (red < green) {
        if (red < blue) {
            if (green < blue) {
                largest = blue, smallest = red, middle = green, base = 400, step = -40;
            } else {
                largest = green, smallest = red, middle = blue, base = 320, step = 40;
            }
        } else {
            largest = green, smallest = blue, middle = red, base = 320, step = -40;
        }
    } else if (red < blue) {
        largest = blue, smallest = green, middle = red, base = 400, step = 40;
    } else if (green < blue) {
        largest = red, smallest = green, middle = blue, base = 240, step = -40;
    } else {
        largest = red, smallest = blue, middle = green, base = 240, step = 40;
    }
    const int32_t range = largest - smallest;
    // A grey has range 0, so its hue comes from the base alone. Equal channels take the last
    // branch and give hue 0.
    const int32_t turn = range == 0 ? 0 : step * (middle - smallest) / range;
    // % 240 folds bases of 240..400 back onto the circle. For (255,128,0), the last branch gives
    // 40 * 128 / 255 = 20, so hue is (240 + 20) % 240 = 20, saturation 255, and brightness 151381
    // / 1000 = 151.
    return {(base + turn) % 240, range, (299 * red + 587 * green + 114 * blue) / 1000};
}

int32_t PaletteCellAt(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return 0;
    // Integer scaling maps each axis to a cell; x 100 in a 320-wide grid is column 5. The point is
    // not clamped to the grid.
    return x * kPaletteGridCells / width + (y * kPaletteGridCells / height) * kPaletteGridCells;
}

PaletteCellBounds PaletteCellRect(int32_t index, int32_t width, int32_t height) {
    const int32_t row = index / kPaletteGridCells;
    const int32_t column = index % kPaletteGridCells;
    // Each edge uses the same division as its neighbour's edge, so the cells tile with no gaps
    // even when the width is not a multiple of 16; width 100 gives column 1 the span 6..12.
    return {column * width / kPaletteGridCells, row * height / kPaletteGridCells,
            (column + 1) * width / kPaletteGridCells, (row + 1) * height / kPaletteGridCells};
}

std::string PaletteExportText(const LogicalPalette& palette, PaletteTextLayout layout) {
    std::string text;
    const int32_t count = palette.count;
    if (layout == PaletteTextLayout::kLogPalette) {
        // The LOGPALETTE layout puts a version line and the entry count ahead of the entries.
        text += "\t0x0300,\r\n\t" + std::to_string(count) + ",\r\n";
    }
    for (int32_t i = 0; i < count; ++i) {
        const PaletteEntry& entry = palette.entries[i];
        switch (layout) {
            case PaletteTextLayout::kLogPalette:
                AppendFourBytes(text, entry.red, entry.green, entry.blue);
                break;
            case PaletteTextLayout::kRgbQuad:
                // RGBQUAD lines run blue, green, red, and LOGPALETTE lines run red, green, blue;
                // each ends with a zero byte.
                AppendFourBytes(text, entry.blue, entry.green, entry.red);
                break;
            case PaletteTextLayout::kColorRef:
                text += "\tRGB(";
                AppendHex(text, entry.red, ", ");
                AppendHex(text, entry.green, ", ");
                AppendHex(text, entry.blue, "),\r\n");
                break;
        }
    }
    return text;
}

std::string PaletteExportPath(const std::string& chosen) {
    const size_t dot = chosen.rfind('.');
    const size_t slash = chosen.rfind('/');
    // A dot counts only when it comes after the last slash and is not the name's first character.
    // So "dir.v/name" and "/x/.hidden" get ".txt", while "a.png" is kept.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return hasExtension ? chosen : chosen + ".txt";
}

namespace {

bool WriteWholeText(std::FILE* file, void* context) {
    const auto* text = static_cast<const std::string*>(context);
    // Returns true only when every byte is written; a short write makes it return false.
    return std::fwrite(text->data(), 1, text->size(), file) == text->size();
}

}  // namespace

bool WriteTextFile(const std::string& path, const std::string& text) {
    // The writer only reads its context.
    return SafeSaveFile(path.c_str(), WriteWholeText, const_cast<std::string*>(&text));
}
