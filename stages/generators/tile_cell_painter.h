#pragma once
// The tile-cell painter's shared state: one tile as read, the buffer its
// style paints, the tile colour and the arguments, and the styles in three
// groups (0..15, 16..32, 33..48).

#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "stages/generators/generator_conventions.h"

// Option bits of the painter's flags argument.
constexpr uint32_t kTileReadSource = 0x80000000u;
constexpr uint32_t kTileReadAux = 0x40000000u;
constexpr uint32_t kTileAverageTranslucent = 0x20000000u;
constexpr uint32_t kTileSkipAndDisplace = 0x10000000u;
constexpr uint32_t kTileOutlineBlackWhite = 0x08000000u;
constexpr uint32_t kTileOutlineColour = 0x04000000u;
constexpr uint32_t kTileSecondColour = 0x02000000u;
constexpr uint32_t kTileRegionsBlackWhite = 0x01000000u;
constexpr uint32_t kTileDotPerChannel = 0x00800000u;

constexpr int32_t kTileStyleCount = 49;
constexpr int32_t kTileStyleNone = -1;

struct TileCell {
    CFilterEngine& engine;
    const DibPixel* read;   // w x h, row by row
    DibPixel* paint;        // w x h, row by row
    int32_t w;
    int32_t h;
    int32_t style;
    uint32_t flags;
    int32_t f;
    int32_t g;
    DibPixel secondColour;  // the colour of g under kTileSecondColour

    const DibPixel& Read(int32_t col, int32_t row) const { return read[row * w + col]; }
    DibPixel& Paint(int32_t col, int32_t row) const { return paint[row * w + col]; }
    // The tile colour as the engine's colour accumulator holds it.
    int32_t Red() const { return static_cast<int32_t>(engine.accumRed); }
    int32_t Green() const { return static_cast<int32_t>(engine.accumGreen); }
    int32_t Blue() const { return static_cast<int32_t>(engine.accumBlue); }
    int32_t Luma() const { return Luminance(Red(), Green(), Blue()); }
    int32_t Draw(int32_t modulus) const { return engine.StepRandomSeed() % modulus; }
};

constexpr int32_t ScreenByte(int32_t c) { return 255 - (255 - c) * (255 - c) / 255; }
inline bool SameColourBytes(const DibPixel& a, const DibPixel& b) {
    return a.blue == b.blue && a.green == b.green && a.red == b.red;
}
inline void SetColour(DibPixel* pixel, int32_t red, int32_t green, int32_t blue) {
    pixel->red = ClampByte(red);
    pixel->green = ClampByte(green);
    pixel->blue = ClampByte(blue);
}

// Angles of the styles that measure round the tile's middle.
constexpr double kThreeQuarterTurn = 4.712388980385;
constexpr double kInverseTurn = 0.159154943091884854;

inline double Fraction(double t) { return t - std::trunc(t); }

// paint(col, row, pixel) for every pixel of the paint buffer, row by row.
template <typename Paint>
void ForEachPixel(const TileCell& tile, Paint paint) {
    for (int32_t row = 0; row < tile.h; ++row) {
        for (int32_t col = 0; col < tile.w; ++col) paint(col, row, tile.Paint(col, row));
    }
}

// The bevel of a tile's outer ring (styles 24 and 32): first row +100 (its
// first pixel +75, its last +25), last row -100 (first -25, last -75),
// first column +50, last column -50.
int32_t RingBevel(int32_t col, int32_t row, int32_t w, int32_t h);

// Paint one style into the paint buffer. Each returns false when the style
// is not in its group.
bool PaintBasicStyle(const TileCell& tile);
bool PaintBlockStyle(const TileCell& tile, const DibPixel* hues);  // hues: 360 round the circle
bool PaintRegionStyle(const TileCell& tile);
