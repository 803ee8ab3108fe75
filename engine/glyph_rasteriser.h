#pragma once
// What the character-art stage needs from the platform, without any
// toolkit: a rasteriser for single characters of a Gothic face and a sink
// for the finished text. The engine holds one of each, null by default (no
// rasteriser: no glyphs; no sink: no clipboard). The glyph table they fill
// belongs to the engine and is kept between runs.

#include <cstdint>
#include <string>
#include <string_view>

constexpr int32_t kGlyphBlockSide = 64;
constexpr int32_t kGlyphSideLimit = 16;
constexpr int32_t kGlyphRecords = 87;

class GlyphRasteriser {
public:
    virtual ~GlyphRasteriser() = default;
    // Chooses the fixed-pitch or the proportional face at a size in tenths
    // of a point; false when the face cannot be had.
    virtual bool SelectFace(int32_t pointTenths, bool fixedPitch) = 0;
    // The extent of one character (UTF-8): advance width by line height.
    virtual bool Extent(std::string_view character, int32_t* width, int32_t* height) = 0;
    // The character drawn white on black at (0, 0) into a 64 x 64 grey
    // block, row-major, one byte a pixel.
    virtual bool Render(std::string_view character, uint8_t* block) = 0;
};

class ClipboardSink {
public:
    virtual ~ClipboardSink() = default;
    // Places UTF-8 text on the clipboard; false when it cannot be opened.
    virtual bool PlaceText(std::string_view text) = 0;
};

struct AsciiGlyph {
    char bytes[4];       // the character in UTF-8
    int32_t length;      // its byte count
    int32_t width;       // 1..16
    int32_t height;      // 1..16
    int32_t score;       // the matcher's scratch
    uint32_t columns[kGlyphSideLimit];  // ink bits, row 0 in bit 31
    uint8_t grey[kGlyphSideLimit][kGlyphSideLimit];  // [row][column], ink bright
};

struct AsciiGlyphTable {
    bool built = false;
    int32_t pointSize = 0;
    int32_t fixedPitch = 0;
    int32_t width = 1;   // widest glyph
    int32_t height = 1;  // tallest glyph: the cell height
    int32_t count = 0;
    AsciiGlyph glyphs[kGlyphRecords] = {};
};

// The glyph table, and the text of the current run.
struct AsciiArtState {
    AsciiGlyphTable table;
    std::string text;
};
