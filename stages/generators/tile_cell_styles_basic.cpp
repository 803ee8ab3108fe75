// Tile-cell styles 0..15: flat colour, row, column and diagonal means,
// ramps, discs, pyramid, bevelled and stained tiles, weave, box, ball,
// palette disc and glass capsule.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imagelib/numeric.h"
#include "stages/generators/tile_cell_painter.h"

namespace {

// Integer channel sums; with no pixels added, Mean returns a zero-initialised pixel.
struct Sums {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    int32_t count = 0;
    void Add(const DibPixel& p) {
        red += p.red;
        green += p.green;
        blue += p.blue;
        ++count;
    }
    DibPixel Mean() const {
        DibPixel m{};
        if (count != 0) {
            m.red = static_cast<uint8_t>(red / count);
            m.green = static_cast<uint8_t>(green / count);
            m.blue = static_cast<uint8_t>(blue / count);
        }
        return m;
    }
};

// The tile colour scaled by factor / 256.
void ScaleTileColour(const TileCell& tile, DibPixel* p, int32_t factor) {
    // The scaled channels may exceed 255 and are clamped by SetColour.
    SetColour(p, tile.Red() * factor >> 8, tile.Green() * factor >> 8, tile.Blue() * factor >> 8);
}

// Maps index 0..n-1 to -scale..+scale: n = 5 and scale 256 give -256, -128, 0, 128, 256. n must be
// at least 2; the styles that call it are all in NeedsTwoPixels' list.
int32_t Centred(int32_t i, int32_t n, int32_t scale) { return (2 * i - (n - 1)) * scale / (n - 1); }

// Each line is painted with its own mean read colour. An anti-diagonal k holds the pixels with col
// + row == k, so a 3x2 tile has 4 of them, and k = 1 covers (1,0) and (0,1).
void PaintMeans(const TileCell& tile, int32_t kind) {
    // kind 1 rows, 2 columns, 3 anti-diagonals.
    const int32_t lines = kind == 1 ? tile.h : kind == 2 ? tile.w : tile.w + tile.h - 1;
    for (int32_t k = 0; k < lines; ++k) {
        Sums sums;
        // Walk only the pixels of line k.
        if (kind == 1) {
            for (int32_t col = 0; col < tile.w; ++col) sums.Add(tile.Read(col, k));
        } else if (kind == 2) {
            for (int32_t row = 0; row < tile.h; ++row) sums.Add(tile.Read(k, row));
        } else {
            // The row range keeps col = k - row inside 0..w-1.
            for (int32_t row = std::max(0, k - tile.w + 1); row <= std::min(k, tile.h - 1); ++row) {
                sums.Add(tile.Read(k - row, row));
            }
        }
        const DibPixel mean = sums.Mean();
        if (kind == 1) {
            for (int32_t col = 0; col < tile.w; ++col) SetColour(&tile.Paint(col, k), mean.red, mean.green, mean.blue);
        } else if (kind == 2) {
            for (int32_t row = 0; row < tile.h; ++row) SetColour(&tile.Paint(k, row), mean.red, mean.green, mean.blue);
        } else {
            for (int32_t row = std::max(0, k - tile.w + 1); row <= std::min(k, tile.h - 1); ++row) {
                SetColour(&tile.Paint(k - row, row), mean.red, mean.green, mean.blue);
            }
        }
    }
}

// The tile colour is split into Y, Cb and Cr using the ITU-R BT.601 weights. Cb is ramped by
// column and Cr by row, each by -64..+64, before converting back. Width 5 gives column steps of 0,
// 32, 64, 96, 128, which become -64 to +64.
void PaintChromaRamp(const TileCell& tile) {
    const double r = tile.Red();
    const double g = tile.Green();
    const double b = tile.Blue();
    const double y = (2990 * r + 5870 * g + 1140 * b) * 0.0001;
    const double cb = (5000 * b - 1684 * r - 3316 * g) * 0.0001;
    const double cr = (5000 * r - 4187 * g - 813 * b) * 0.0001;
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        const double cb2 = cb + col * 128 / (tile.w - 1) - 64;
        const double cr2 = cr + row * 128 / (tile.h - 1) - 64;
        SetColour(&p, TruncToInt32((10000 * y + 14020 * cr2) * 0.0001),
                  TruncToInt32((10000 * y - 3441 * cb2 - 7139 * cr2) * 0.0001),
                  TruncToInt32((10000 * y + 17718 * cb2 - 12 * cr2) * 0.0001));
    });
}

// Takes the mean of each quarter and blends the four means bilinearly across the tile. The first
// index is the column half: width 5 puts columns 0..2 in the left half and 3..4 in the right.
void PaintQuarterBlend(const TileCell& tile) {
    Sums quarters[2][2];
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel&) {
        quarters[col * 2 / tile.w][row * 2 / tile.h].Add(tile.Read(col, row));
    });
    DibPixel m[2][2];
    for (int32_t i = 0; i < 2; ++i) {
        for (int32_t j = 0; j < 2; ++j) m[i][j] = quarters[i][j].Mean();
    }
    auto mix = [](int32_t a, int32_t b, int32_t t) { return (a * (256 - t) + b * t) >> 8; };
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        // ty and tx run from 0 at the first row or column to 256 at the last.
        const int32_t ty = row * 256 / (tile.h - 1);
        const int32_t tx = col * 256 / (tile.w - 1);
        auto channel = [&](uint8_t DibPixel::*c) {
            const int32_t left = mix(m[0][0].*c, m[0][1].*c, ty);
            const int32_t right = mix(m[1][0].*c, m[1][1].*c, ty);
            return mix(left, right, tx);
        };
        SetColour(&p, channel(&DibPixel::red), channel(&DibPixel::green), channel(&DibPixel::blue));
    });
}

// A disc fading from the full tile colour at the centre. The fade follows 1 - (1 - a/384)^4.
// Corners, where u² + v² exceeds 384 * 256, are black.
void PaintSoftDisc(const TileCell& tile) {
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        const int32_t u = Centred(col, tile.w, 256);
        const int32_t v = Centred(row, tile.h, 256);
        const int32_t a = 384 - ((u * u + v * v) >> 8);
        if (a < 0) {
            SetColour(&p, 0, 0, 0);
            return;
        }
        const int32_t a2 = 256 - a * 256 / 384;
        const int32_t sq = (a2 * a2) >> 8;
        ScaleTileColour(tile, &p, 256 - ((sq * sq) >> 8));
    });
}

// Offset is the distance to the nearest edge on a 0..128 scale, less 64: +64 at the centre and -64
// along the edges.
void PaintPyramid(const TileCell& tile) {
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        const int32_t u = Centred(col, tile.w, 128);
        const int32_t v = Centred(row, tile.h, 128);
        const int32_t offset = std::min(128 - std::abs(v), 128 - std::abs(u)) - 64;
        SetColour(&p, tile.Red() + offset, tile.Green() + offset, tile.Blue() + offset);
    });
}

// The outer ring goes black (tile colour -255, clamped), and the inner pixels take RingBevel of
// the inner tile. Width or height 2 leaves no inner pixel, so RingBevel never runs.
void PaintBevelledTile(const TileCell& tile) {
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        const bool ring = col == 0 || row == 0 || col == tile.w - 1 || row == tile.h - 1;
        const int32_t offset = ring ? -255 : RingBevel(col - 1, row - 1, tile.w - 2, tile.h - 2);
        SetColour(&p, tile.Red() + offset, tile.Green() + offset, tile.Blue() + offset);
    });
}

void PaintStainedTile(const TileCell& tile) {
    // One random tint per tile, drawn red, then green, then blue. The border is painted in the
    // engine's white pixel, and inner pixels mix a quarter tint with three quarters of the read
    // colour.
    const int32_t red = tile.Draw(10000) * 256 / 10000;
    const int32_t green = tile.Draw(10000) * 256 / 10000;
    const int32_t blue = tile.Draw(10000) * 256 / 10000;
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        if (col == 0 || row == 0 || col == tile.w - 1 || row == tile.h - 1) {
            SetColour(&p, tile.engine.whitePixel.red, tile.engine.whitePixel.green, tile.engine.whitePixel.blue);
            return;
        }
        const DibPixel& q = tile.Read(col, row);
        SetColour(&p, (red + 3 * q.red) >> 2, (green + 3 * q.green) >> 2, (blue + 3 * q.blue) >> 2);
    });
}

void PaintWeave(const TileCell& tile) {
    // Tiles alternate between horizontal and vertical strands in a checkerboard of tile column and
    // row.
    const bool horizontal = ((tile.engine.tileColumn ^ tile.engine.tileRow) & 1) != 0;
    const int32_t length = horizontal ? tile.w : tile.h;
    const int32_t across = horizontal ? tile.h : tile.w;
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        const int32_t along = horizontal ? col : row;
        // The first and last sixth along the strand are black: a length of 12 blackens positions
        // 0, 1, 10 and 11.
        if (along < length / 6 || along >= length - length / 6) {
            SetColour(&p, 0, 0, 0);
            return;
        }
        const int32_t q = Centred(horizontal ? row : col, across, 128);
        // Across the strand the factor falls from 256 in the middle to 128 at the sides.
        ScaleTileColour(tile, &p, 256 - ((q * q) >> 7));
    });
}

void PaintBoxCorner(const TileCell& tile) {
    // Pixels within k of the top or left get 256 - min(row, col) * 192 / k. For an 8x8 tile k is
    // 5, so (3,4) gets 256 - 115 = 141 and everything else gets 64.
    const int32_t k = std::min(tile.w, tile.h) / 2 + 1;
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        const int32_t factor = (col < k || row < k) ? 256 - std::min(row, col) * 192 / k : 64;
        ScaleTileColour(tile, &p, factor);
    });
}

void PaintBall(const TileCell& tile) {
    const uint8_t* curve = tile.engine.curveTable[kCurveInverseSquare];
    const int32_t colour[3] = {tile.Red(), tile.Green(), tile.Blue()};
    int32_t light[3];
    // The highlight colour runs each channel plus 16, capped at 255, twice through the
    // inverse-square curve.
    for (int32_t i = 0; i < 3; ++i) light[i] = curve[curve[std::min(colour[i] + 16, 255)]];
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        const int32_t u = Centred(col, tile.w, 256);
        const int32_t v = Centred(row, tile.h, 256);
        // l is 256 at the centre. At 192 and above it blends toward the highlight, reaching full
        // highlight at the centre; from 0 to 192 it shades the tile colour down; below 0 it is
        // black.
        const int32_t l = 256 - ((u * u + v * v) >> 8);
        int32_t out[3] = {0, 0, 0};
        if (l >= 192) {
            const int32_t hl = ((l - 192) * (l - 192)) >> 6;
            for (int32_t i = 0; i < 3; ++i) out[i] = (light[i] * hl + colour[i] * (64 - hl)) >> 6;
        } else if (l >= 0) {
            for (int32_t i = 0; i < 3; ++i) out[i] = colour[i] * l / 192;
        }
        SetColour(&p, out[0], out[1], out[2]);
    });
}

void PaintPaletteDisc(const TileCell& tile) {
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        const int32_t u = Centred(col, tile.w, 256);
        const int32_t v = Centred(row, tile.h, 256);
        // l is the squared distance capped at 256, so the centre keeps the tile colour and pixels
        // at or beyond the middle of each edge go white.
        const int32_t l = std::min((u * u + v * v) >> 8, 256);
        SetColour(&p, (255 * l + tile.Red() * (256 - l)) >> 8, (255 * l + tile.Green() * (256 - l)) >> 8,
                  (255 * l + tile.Blue() * (256 - l)) >> 8);
    });
}

double Power8(double x) {
    const double x2 = x * x;
    const double x4 = x2 * x2;
    return x4 * x4;
}

// A capsule: a rectangle whose shorter sides are rounded, with distance measured past its straight
// middle in units of half the shorter side. Pixels past distance 1 take the background. The lower
// half shades with distance, and the upper half carries a highlight centred at ny = 0.7.
void PaintGlassCapsule(const TileCell& tile) {
    const double hw = (tile.w - 1) / 2.0;
    const double hh = (tile.h - 1) / 2.0;
    const bool wide = hw >= hh;
    const double ex = wide ? hw - hh : 0.0;
    const double ey = wide ? 0.0 : hh - hw;
    const double scale = 1.0 / (wide ? hh : hw);
    const int32_t colour[3] = {tile.Red(), tile.Green(), tile.Blue()};
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        const DibPixel& background = tile.engine.backgroundPixel;
        const double nx = std::max(std::fabs(col - hw) - ex, 0.0) * scale;
        const double ny = std::max(std::fabs(row - hh) - ey, 0.0) * scale;
        const double r = std::sqrt(nx * nx + ny * ny);
        const double q = 1.05 * r;
        if (q > 1.05) {
            SetColour(&p, background.red, background.green, background.blue);
            return;
        }
        double s = 0.5;
        // Between r = 1/1.05 and 1, s stays 0.5, which leaves the colour unchanged apart from the
        // rim darkening.
        if (q <= 1.0) {
            if (row >= hh) {
                const double m = 1.0 - Power8(q);
                s = (ny + 1.0) * 0.5 * m + (1.0 - m) * 0.5;
            } else {
                const double tx = 1.25 * nx;
                const double ty = 2.0 * (ny - 0.7);
                // t < 1 keeps the highlight inside nx < 0.4 and |ny - 0.7| < 0.25.
                const double t = 2.0 * std::sqrt(tx * tx + ty * ty);
                if (t < 1.0) {
                    const double m = 1.0 - Power8(t);
                    const double z = 4.0 * (ny - 0.7);
                    const double s0 = (z >= -1.0 && z <= 1.0) ? (z + 1.0) * 0.25 + 0.5 : 0.5;
                    s = (1.0 - m) * 0.5 + m * s0;
                }
            }
        }
        s = std::clamp(s, 0.0, 1.0);
        const double k = 2.0 * s;
        double rim = r;
        // Eight squarings give r^256, which darkens only near the edge: r = 0.995 gives about
        // 0.28.
        for (int32_t i = 0; i < 8; ++i) rim *= rim;
        int32_t out[3];
        for (int32_t i = 0; i < 3; ++i) {
            // k above 1 screens toward white and k below 1 darkens: k = 1.5 and a channel of 100
            // give 255 - 155 * 0.5, truncated to 177.
            const int32_t shaded = k > 1.0 ? TruncToInt32(255 - (255 - colour[i]) * (2.0 - k)) : TruncToInt32(colour[i] * k);
            out[i] = TruncToInt32(shaded * (1.0 - rim));
        }
        SetColour(&p, out[0], out[1], out[2]);
    });
}

}  // namespace

bool PaintBasicStyle(const TileCell& tile) {
    switch (tile.style) {
        case 0:
            ForEachPixel(tile, [&](int32_t, int32_t, DibPixel& p) { SetColour(&p, tile.Red(), tile.Green(), tile.Blue()); });
            return true;
        case 1:
        case 2:
        case 3:
            PaintMeans(tile, tile.style);
            return true;
        case 4:
            ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
                // A diagonal ramp from +128 at the top-left corner; row + col tops out at w + h -
                // 2, so the offset never reaches -128 exactly.
                const int32_t offset = 128 - (row + col) * 256 / (tile.w + tile.h);
                SetColour(&p, tile.Red() + offset, tile.Green() + offset, tile.Blue() + offset);
            });
            return true;
        case 5:
            PaintChromaRamp(tile);
            return true;
        case 6:
            PaintQuarterBlend(tile);
            return true;
        case 7:
            PaintSoftDisc(tile);
            return true;
        case 8:
            PaintPyramid(tile);
            return true;
        case 9:
            PaintBevelledTile(tile);
            return true;
        case 10:
            PaintStainedTile(tile);
            return true;
        case 11:
            PaintWeave(tile);
            return true;
        case 12:
            PaintBoxCorner(tile);
            return true;
        case 13:
            PaintBall(tile);
            return true;
        case 14:
            PaintPaletteDisc(tile);
            return true;
        case 15:
            PaintGlassCapsule(tile);
            return true;
        default:
            return false;
    }
}
