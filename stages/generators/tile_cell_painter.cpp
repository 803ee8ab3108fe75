/*
 * One tile of a tiled stage is painted per call. The tile is read from the source, aux or working
 * image into the read buffer. The tile colour is settled in the engine's colour accumulator:
 * randomly, from the mean of translucent pixels, or through AverageColour. The tile may then be
 * skipped or moved to a random spot. One of three style groups paints the paint buffer, an
 * optional outline pass and a weighted mix with the read buffer follow, and the paint buffer is
 * written into the working image at the tile's place. The stage table holds 360 hue entries
 * followed by the read and paint buffers. Styles share state through TileCell, the engine
 * accumulator and its random seed, so the order of Draw calls fixes the picture.
 */
#include "stages/generators/tile_cell_painter.h"

#include <algorithm>

#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/colour/hue_ramps.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

// Hue entries at the head of the stage table; they are filled only for rainbow glass, and only on
// the first line.
constexpr int32_t kHueEntries = 360;
constexpr int32_t kStyleRainbowGlass = 25;

// Styles that paint from (w - 1) or (h - 1) and so have no picture on a tile
// one pixel wide or high; such a tile is written back as read.
bool NeedsTwoPixels(int32_t style) {
    switch (style) {
        case 5: case 6: case 7: case 8: case 11: case 13: case 14: case 15:
        case 22: case 23: case 24: case 26: case 27: case 28: case 29: case 40:
            return true;
        default:
            return false;
    }
}

// Styles that set alpha themselves and skip the outline pass and the mix.
bool WritesItsOwnAlpha(int32_t style) { return style == 21 || style == 26 || style == 30; }

// kTileReadSource takes precedence over kTileReadAux; with neither bit set the working image is
// read.
const DibInfo& TileSourceImage(const CFilterEngine& engine, uint32_t flags) {
    if ((flags & kTileReadSource) != 0) return engine.sourceImage;
    if ((flags & kTileReadAux) != 0) return ReadableImage(engine, engine.auxImage1);
    return engine.workingImage;
}

// The outline pass: flat pixels (same colour as the right and lower
// neighbours) become flat, the others edge.
void OutlineTile(const TileCell& tile, const DibPixel& flat, const DibPixel& edge) {
    for (int32_t row = 0; row < tile.h; ++row) {
        // The last row and column compare with themselves, so those pixels count as flat unless
        // their other neighbour differs.
        const int32_t below = row + 1 < tile.h ? row + 1 : row;
        for (int32_t col = 0; col < tile.w; ++col) {
            const int32_t right = col + 1 < tile.w ? col + 1 : col;
            // The buffer is walked row by row from the left and rewritten in place, so the right
            // and lower neighbours compared are still the painted colours, not yet the outline
            // colours.
            DibPixel& p = tile.Paint(col, row);
            const bool same = SameColourBytes(p, tile.Paint(right, row)) && SameColourBytes(p, tile.Paint(col, below));
            const DibPixel& to = same ? flat : edge;
            // Only the colour bytes change; alpha and the other fields are kept.
            p.blue = to.blue;
            p.green = to.green;
            p.red = to.red;
        }
    }
}

}  // namespace

// With w == 1 the first-column values win over the last-column ones, and with h == 1 the first-row
// values win.
int32_t RingBevel(int32_t col, int32_t row, int32_t w, int32_t h) {
    const bool first = col == 0;
    const bool last = col == w - 1;
    if (row == 0) return first ? 75 : last ? 25 : 100;
    if (row == h - 1) return first ? -25 : last ? -75 : -100;
    if (first) return 50;
    if (last) return -50;
    return 0;
}

// During registration the low 16 bits of a and b are packed into one word, with b's in the high
// half. That word, negated in unsigned arithmetic when e is non-zero, becomes the stage's count: a
// = 16, b = 8 gives 0x00080010.
void CFilterEngine::PaintTileCell(int32_t flags, int32_t a, int32_t b, int32_t d, int32_t e, int32_t f, int32_t g) {
    if (!running) {
        const uint32_t size = ((static_cast<uint32_t>(b) & 0xFFFFu) << 16) | (static_cast<uint32_t>(a) & 0xFFFFu);
        const int32_t count = static_cast<int32_t>(e != 0 ? 0u - size : size);
        AddStage7(&CFilterEngine::PaintTileCell, count, 0, 0, flags, a, b, d, e, f, g);
        return;
    }
    // Outside tile mode (a tile side of 0) the tile fields are stale.
    const FilterStage& stage = stages[static_cast<size_t>(stageIndex)];
    // Without a tile size on both the stage and the engine, nothing is read or written.
    if (stage.tileWidth == 0 || stage.tileHeight == 0 || tileWidth <= 0 || tileHeight <= 0) return;

    const uint32_t options = static_cast<uint32_t>(flags);
    // The low byte of flags selects the style; the option bits sit in the high byte.
    int32_t style = flags & 0xFF;
    const int32_t w = tileWidth;
    const int32_t h = tileHeight;
    // Buffers are sized for the larger of the stage's tile size clipped to the selection and this
    // tile. A 64x64 stage tile on a 50x100 selection gives 50 * 64 = 3200 pixels.
    const int64_t largest = int64_t{std::min(stage.tileWidth, selection.width)} * std::min(stage.tileHeight, selection.height);
    const int64_t tilePixels = std::max<int64_t>(largest, int64_t{w} * h);
    DibPixel* table = StageTable<DibPixel>(*this, static_cast<size_t>(kHueEntries + 2 * tilePixels));
    if (table == nullptr) return;
    DibPixel* hues = table;
    DibPixel* read = table + kHueEntries;
    // paint starts w*h pixels after read, which fits because w*h is at most tilePixels.
    DibPixel* paint = read + static_cast<size_t>(w) * static_cast<size_t>(h);
    const int32_t pixels = w * h;
    if (firstLine && style == kStyleRainbowGlass) {
        // Hues round the circle at full saturation and mid lightness.
        HueRampLine(hues, kHueEntries, 0, 100, 50);
    }

    // 1, 2: weights, the second colour and the tile as read.
    int32_t weight = d * 256 / 100;
    TileCell tile{*this, read, paint, w, h, style, options, f, g, DibPixel{}};
    if ((options & kTileSecondColour) != 0) ColourCodeToPixel(&tile.secondColour, g);
    const DibInfo& image = TileSourceImage(*this, options);
    // The tile is read at its position relative to the selection's corner.
    DibReadPixels(&image, selection.left + tileLeft, selection.top + tileTop, DibRunWord(w, h), kRunRect, read);

    // 3: the tile colour.
    if (f != 0) {
        // With f set, the tile colour is random, with draws taken for red, then green, then blue,
        // each 0..255.
        accumRed = tile.Draw(10000) * 256 / 10000;
        accumGreen = tile.Draw(10000) * 256 / 10000;
        accumBlue = tile.Draw(10000) * 256 / 10000;
        accumCount = 1;
    } else if ((options & kTileAverageTranslucent) != 0) {
        // Only pixels that are inside and not fully opaque enter the mean. Every pixel is made
        // opaque and copied to paint, so in this branch paint starts as the read tile.
        int64_t sums[3] = {0, 0, 0};
        int64_t count = 0;
        for (int32_t i = 0; i < pixels; ++i) {
            if (read[i].inside != 0 && read[i].alpha != 255) {
                sums[0] += read[i].red;
                sums[1] += read[i].green;
                sums[2] += read[i].blue;
                ++count;
            }
            read[i].alpha = 255;
            paint[i] = read[i];
        }
        if (count != 0) {
            accumRed = sums[0] / count;
            accumGreen = sums[1] / count;
            accumBlue = sums[2] / count;
            accumCount = count;
        } else {
            // With no translucent pixel the tile gets no style, and weight 0 below writes it back
            // as read.
            style = kTileStyleNone;
        }
    } else {
        AverageColour(pixels, read, 1, style == 21 ? 1 : 0);
    }

    // 4: random skipping and displacement.
    if (f == 0 && (options & kTileSkipAndDisplace) != 0 && style != kTileStyleNone) {
        const int32_t r = tile.Draw(10000);
        // The high word of g is the percentage of tiles kept. r/100 is 0..99, so a keep of 70
        // skips draws below 30, about 30% of tiles.
        if (r / 100 < 100 - (g >> 16)) {
            style = kTileStyleNone;
        } else if (const int32_t p = g & 0xFFFF; p != 0) {
            const int32_t r1 = tile.Draw(10000);
            const int32_t r2 = tile.Draw(10000);
            // The low word p moves the read position p percent of the way from the tile's own
            // corner toward a random spot that still fits in the selection.
            const int32_t x = ((100 - p) * tileLeft + TruncToInt32((selection.width - w) * r1 * 0.0001) * p) / 100;
            const int32_t y = ((100 - p) * tileTop + TruncToInt32((selection.height - h) * r2 * 0.0001) * p) / 100;
            DibReadPixels(&image, selection.left + x, selection.top + y, DibRunWord(w, h), kRunRect, read);
            // After a move, paint restarts from the moved read and the tile colour is recomputed
            // from it.
            std::copy(read, read + pixels, paint);
            AverageColour(pixels, read, 1, 0);
        }
    }

    // 5, 6: the style (a tile too thin for its style stays as read).
    if (style >= kTileStyleCount || (NeedsTwoPixels(style) && (w == 1 || h == 1))) style = kTileStyleNone;
    tile.style = style;
    if (style != kTileStyleNone) {
        // The groups are tried in order and each returns false for styles outside it; whatever is
        // left goes to the region styles.
        if (!PaintBasicStyle(tile) && !PaintBlockStyle(tile, hues)) PaintRegionStyle(tile);
    }

    // 7..9: outline pass and opacity mix.
    const bool ownAlpha = style != kTileStyleNone && WritesItsOwnAlpha(style);
    if (!ownAlpha) {
        // Weight 0 makes the mix reproduce the read colours exactly.
        if (style == kTileStyleNone) weight = 0;
        if ((options & (kTileOutlineColour | kTileOutlineBlackWhite)) != 0) {
            // Each outline channel is the tile colour plus a random offset in -g..+g, passed
            // through FoldIntoByte, halved and raised by 64. The three draws happen even when the
            // style is none, so the seed always advances by three here.
            const int32_t spread = 2 * g + 1;
            DibPixel outline{};
            outline.red = static_cast<uint8_t>(FoldIntoByte(tile.Red() + tile.Draw(10000) * spread / 10000 - g) / 2 + 64);
            outline.green = static_cast<uint8_t>(FoldIntoByte(tile.Green() + tile.Draw(10000) * spread / 10000 - g) / 2 + 64);
            outline.blue = static_cast<uint8_t>(FoldIntoByte(tile.Blue() + tile.Draw(10000) * spread / 10000 - g) / 2 + 64);
            if (style != kTileStyleNone) {
                if ((options & kTileOutlineColour) != 0) {
                    // Colour outline: flat pixels become the background pixel, edges the outline
                    // colour. Black-and-white outline: flat pixels white, edges black.
                    OutlineTile(tile, backgroundPixel, outline);
                } else {
                    OutlineTile(tile, DibPixel{255, 255, 255, 255, 0, 1}, DibPixel{0, 0, 0, 255, 0, 1});
                }
            }
        }
        // Mix: for example weight 128, read 200 and paint 100 give (200*128 + 100*128) >> 8 = 150;
        // alpha is forced to 255.
        const int32_t keep = 256 - weight;
        for (int32_t i = 0; i < pixels; ++i) {
            DibPixel& p = paint[i];
            const DibPixel& q = read[i];
            p.blue = static_cast<uint8_t>((q.blue * keep + p.blue * weight) >> 8);
            p.green = static_cast<uint8_t>((q.green * keep + p.green * weight) >> 8);
            p.red = static_cast<uint8_t>((q.red * keep + p.red * weight) >> 8);
            p.alpha = 255;
        }
    }

    // 10: the tile goes into the working image.
    DibWritePixels(&workingImage, selection.left + tileLeft, selection.top + tileTop, DibRunWord(w, h), kRunRect, paint);
}
