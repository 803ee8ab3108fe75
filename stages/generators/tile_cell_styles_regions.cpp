// Tile-cell styles 33..48: adaptive two-region splits, relief tile, display
// stripes, shine, lamp tile, grid and the two-region curve shapes.

#include <algorithm>
#include <cmath>

#include "imagelib/colour_word.h"
#include "imagelib/numeric.h"
#include "stages/generators/tile_cell_painter.h"

namespace {


// A region's colour: its mean varied by up to f per channel, a fresh
// random value for red, green and blue in turn.
DibPixel VariedMean(const TileCell& tile, const double* sums, double count) {
    DibPixel colour{};
    int32_t out[3];
    for (int32_t i = 0; i < 3; ++i) {
        // The draw, scaled by 2 * tile.f + 1 over 10000, has tile.f taken off and is added to the
        // channel's truncated mean; FoldIntoByte then turns the sum into the byte stored.
        out[i] = FoldIntoByte(tile.Draw(10000) * (2 * tile.f + 1) / 10000 + TruncToInt32(sums[i] / count) - tile.f);
    }
    colour.red = static_cast<uint8_t>(out[0]);
    colour.green = static_cast<uint8_t>(out[1]);
    colour.blue = static_cast<uint8_t>(out[2]);
    return colour;
}

// Region (0..7) of a pixel in each of the four candidate cuts.
void CutRegions(bool round, double x, double y, int32_t* regions) {
    // Cut c always yields region 2c or 2c + 1, so the four entries never share a region. For
    // example, the round test at x = y = 0.2 gives 0.08 < 1, which is region 1.
    if (round) {
        regions[0] = x * x + y * y < 1.0 ? 1 : 0;
        regions[1] = y * y + (1 - x) * (1 - x) >= 1.0 ? 2 : 3;
        regions[2] = x * x + (1 - y) * (1 - y) >= 1.0 ? 4 : 5;
        regions[3] = (1 - x) * (1 - x) + (1 - y) * (1 - y) >= 1.0 ? 6 : 7;
    } else {
        regions[0] = x + y < 1.0 ? 1 : 0;
        regions[1] = (1 - x) + y >= 1.0 ? 2 : 3;
        regions[2] = x >= 0.5 ? 4 : 5;
        regions[3] = y >= 0.5 ? 6 : 7;
    }
}

// Two passes over the tile. The first sums colour, squares and count for all eight regions, one
// region per cut per pixel. The second paints each pixel with the colour of its region under the
// chosen cut.
void PaintAdaptiveSplit(const TileCell& tile) {
    const bool round = tile.style == 36;
    double sums[8][3] = {};
    double squares[8] = {};
    double counts[8] = {};
    int32_t regions[4];
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel&) {
        CutRegions(round, static_cast<double>(col) / tile.w, static_cast<double>(row) / tile.h, regions);
        const DibPixel& p = tile.Read(col, row);
        const double r = p.red;
        const double g = p.green;
        const double b = p.blue;
        for (const int32_t k : regions) {
            sums[k][0] += r;
            sums[k][1] += g;
            sums[k][2] += b;
            squares[k] += r * r + g * g + b * b;
            counts[k] += 1.0;
        }
    });
    double spread[8];
    DibPixel colours[8];
    for (int32_t k = 0; k < 8; ++k) {
        const double n = counts[k];
        // n·Σ(r²+g²+b²) − Σ(channel sum)² equals n² times the variance summed over the channels,
        // so it is 0 when a region is uniform or empty.
        spread[k] = n * squares[k] - sums[k][0] * sums[k][0] - sums[k][1] * sums[k][1] - sums[k][2] * sums[k][2];
        colours[k] = DibPixel{};
        // An empty region keeps the all-zero colour and is never averaged, so there is no division
        // by a zero count.
        if (n > 0) {
            colours[k] = VariedMean(tile, sums[k], n);
            // The blue low bit is forced to k & 1, so the two sides of a cut always differ in
            // blue, even when their means match.
            colours[k].blue = static_cast<uint8_t>((colours[k].blue & ~1) | (k & 1));
        }
    }
    // Style 33 tries cuts 2..3 (the halves), style 34 tries cuts 0..1 (the diagonals), and styles
    // 35 and 36 try all four; style 36 also uses the round cuts.
    const int32_t first = tile.style == 33 ? 2 : 0;
    const int32_t last = tile.style == 34 ? 1 : 3;
    int32_t best = first;
    // A cut is scored by its more uniform side. The strict < below keeps the lowest cut on a tie.
    double bestSpread = std::min(spread[2 * first], spread[2 * first + 1]);
    for (int32_t cut = first + 1; cut <= last; ++cut) {
        const double s = std::min(spread[2 * cut], spread[2 * cut + 1]);
        if (s < bestSpread) {
            bestSpread = s;
            best = cut;
        }
    }
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        CutRegions(round, static_cast<double>(col) / tile.w, static_cast<double>(row) / tile.h, regions);
        const DibPixel& c = colours[regions[best]];
        SetColour(&p, c.red, c.green, c.blue);
    });
}

void PaintRelief(const TileCell& tile) {
    const int32_t direction = tile.Draw(10000) / 2500;
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        int32_t factor = 128;
        // Border pixels keep factor 128, half brightness. Inside, factor = 128 + trunc(128·(1 − (1
        // − t)²)); for t = 0.5 that gives 128 + 96 = 224, and for t = 1 it gives 256, the full
        // colour after >> 8.
        if (col != 0 && row != 0 && col != tile.w - 1 && row != tile.h - 1) {
            const double x = static_cast<double>(col) / tile.w;
            const double y = static_cast<double>(row) / tile.h;
            // Direction 0 ramps with x, 1 with 1 − x, 2 with y, and any other value with 1 − y.
            double t = direction == 0 ? x : direction == 1 ? 1 - x : direction == 2 ? y : 1 - y;
            t = std::clamp(t, 0.0, 1.0);
            factor = 128 + TruncToInt32(128 * (1.0 - (1.0 - t) * (1.0 - t)));
        }
        SetColour(&p, tile.Red() * factor >> 8, tile.Green() * factor >> 8, tile.Blue() * factor >> 8);
    });
}

void PaintDisplayStripes(const TileCell& tile) {
    const DibPixel& b = tile.engine.backgroundPixel;
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        SetColour(&p, b.red, b.green, b.blue);
        // Only the first and last rows stay pure background. Between them, col * 3 / tile.w splits
        // the columns into thirds; with tile.w = 9, columns 0–2, 3–5 and 6–8 take cases 0, 1 and
        // 2.
        if (row < 1 || row > tile.h - 2) return;
        switch (col * 3 / tile.w) {
            case 0: p.red = static_cast<uint8_t>(ScreenByte(tile.Red())); break;
            case 1: p.green = static_cast<uint8_t>(ScreenByte(tile.Green())); break;
            default: p.blue = static_cast<uint8_t>(ScreenByte(tile.Blue())); break;
        }
    });
}

// Blends each read pixel toward white by m, which depends on angle and distance from the tile
// centre.
void PaintShine(const TileCell& tile) {
    tile.engine.accumRed = tile.engine.accumGreen = tile.engine.accumBlue = 255;
    const double phase = tile.Draw(10000) * 0.0001;
    const double hw = (tile.w - 1) / 2.0;
    const double hh = (tile.h - 1) / 2.0;
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        // Dividing by hw + 2 rather than hw keeps even the edge pixels inside the unit circle.
        const double xi = (col - hw) / (hw + 2.0);
        const double eta = (row - hh) / (hh + 2.0);
        double a = Fraction((kThreeQuarterTurn - std::atan2(eta, xi)) * kInverseTurn + 1000000.0 + phase) * 2.0;
        // Folds the doubled angle fraction into a triangle that rises from 0 to 1 and back, so the
        // brightness sweeps once around the centre. The phase turns where the peak falls.
        if (a > 1.0) a = 2.0 - a;
        const double rho = std::min(std::sqrt(xi * xi + eta * eta), 1.0);
        const double r2 = rho * rho;
        const double r8 = r2 * r2 * r2 * r2;
        // (1 − r⁸) sends m to 0 at the rim. At the centre, m = (a + 1)/4, which lies between 0.25
        // and 0.5.
        const double m = (1.0 - r8) * (a + 1.0) / 2.0 * (r2 + 1.0) / 2.0;
        const DibPixel& q = tile.Read(col, row);
        SetColour(&p, TruncToInt32(q.red * (1.0 - m) + 255 * m), TruncToInt32(q.green * (1.0 - m) + 255 * m),
                  TruncToInt32(q.blue * (1.0 - m) + 255 * m));
    });
}

void PaintLamp(const TileCell& tile) {
    CFilterEngine& engine = tile.engine;
    const int32_t luma = tile.Luma();
    // Above mid luma, the accumulator colour comes from DecodeColourSpec(tile.g), read with its
    // low byte as red; otherwise it is black.
    const uint32_t rgb = luma > 127 ? DecodeColourSpec(tile.g) : 0;
    engine.accumRed = rgb & 0xFF;
    engine.accumGreen = (rgb >> 8) & 0xFF;
    engine.accumBlue = (rgb >> 16) & 0xFF;
    // Paints style 7 through a copy, so the caller's tile keeps style 40.
    TileCell disc = tile;
    disc.style = 7;
    PaintBasicStyle(disc);
}

void PaintGrid(const TileCell& tile) {
    const DibPixel& white = tile.engine.whitePixel;
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        if (col == 0 || row == 0) {
            SetColour(&p, white.red, white.green, white.blue);
        } else {
            SetColour(&p, tile.Red(), tile.Green(), tile.Blue());
        }
    });
}

// 42 picks 4 or 5 by the parity of column ^ row. 43 gives 0 or 1 on odd rows and 3 or 2 on even
// rows. 44 gives 3 or 0, with the column parity reversed between odd and even rows. 45 adds a
// random bit to 4 or 6. 46 and 47 take draw / 2500, offset by 8 for 47. Style 48 takes draw · 12 /
// 10000.
int32_t CurveShape(const TileCell& tile) {
    const int32_t column = tile.engine.tileColumn;
    const bool oddRow = (tile.engine.tileRow & 1) != 0;
    const bool odd = ((column ^ tile.engine.tileRow) & 1) != 0;
    switch (tile.style) {
        case 42:
            return odd ? 4 : 5;
        case 43:
            return oddRow ? (column & 1) : ((~column) & 1) | 2;
        case 44:
            return oddRow ? ((column & 1) == 0 ? 3 : 0) : ((column & 1) != 0 ? 3 : 0);
        case 45:
            return (tile.Draw(10000) > 4999 ? 1 : 0) | (odd ? 4 : 6);
        case 46:
            return tile.Draw(10000) / 2500;
        case 47:
            return tile.Draw(10000) / 2500 + 8;
        default:
            return tile.Draw(10000) * 12 / 10000;
    }
}

// tl, tr, bl and br are squared distances to the four corners in tile units, so a value below 1
// lies inside the unit quarter disc round that corner. The max in shapes 4–7 is below 1 only where
// both terms are, which is the overlap of the two discs or ellipses.
double ShapeMeasure(int32_t shape, double x, double y) {
    const double tl = x * x + y * y;
    const double tr = (1 - x) * (1 - x) + y * y;
    const double bl = x * x + (1 - y) * (1 - y);
    const double br = (1 - x) * (1 - x) + (1 - y) * (1 - y);
    auto sq = [](double v) { return v * v; };
    switch (shape) {
        case 0: return tl;
        case 1: return tr;
        case 2: return bl;
        case 3: return br;
        case 4: return std::max(tl, br);
        case 5: return std::max(tr, bl);
        case 6: return std::max(sq(1.25 * (1 - x)) + sq(0.8 * (2 * y - 1)), sq(1.25 * x) + sq(0.8 * (2 * y - 1)));
        case 7: return std::max(sq(1.25 * (1 - y)) + sq(0.8 * (2 * x - 1)), sq(1.25 * y) + sq(0.8 * (2 * x - 1)));
        default: {
            // Shapes 8–11 are rings: |√d − 0.5|·4 is 0 at distance 0.5 and reaches 1 at 0.25 and
            // 0.75. Any shape above 10 measures from br.
            const double d = shape == 8 ? tl : shape == 9 ? tr : shape == 10 ? bl : br;
            return std::fabs((std::sqrt(d) - 0.5) * 4.0);
        }
    }
}

void PaintCurveShape(const TileCell& tile) {
    const int32_t shape = CurveShape(tile);
    double sums[2][3] = {};
    double counts[2] = {};
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel&) {
        const double a = ShapeMeasure(shape, static_cast<double>(col) / tile.w, static_cast<double>(row) / tile.h);
        const int32_t k = a >= 1.0 ? 1 : 0;
        const DibPixel& p = tile.Read(col, row);
        sums[k][0] += p.red;
        sums[k][1] += p.green;
        sums[k][2] += p.blue;
        counts[k] += 1.0;
    });
    DibPixel colours[2] = {};
    for (int32_t k = 0; k < 2; ++k) {
        if (counts[k] > 0) colours[k] = VariedMean(tile, sums[k], counts[k]);
    }
    // The black-and-white flag is checked last, so it wins over a second colour.
    if ((tile.flags & kTileSecondColour) != 0) colours[1] = tile.secondColour;
    if ((tile.flags & kTileRegionsBlackWhite) != 0) {
        colours[0] = DibPixel{0, 0, 0, 0, 0, 0};
        colours[1] = DibPixel{255, 255, 255, 0, 0, 0};
    }
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        const double a = ShapeMeasure(shape, static_cast<double>(col) / tile.w, static_cast<double>(row) / tile.h);
        // Raising min(a, 1) to the 32nd power keeps m near 0 until a nears 1; for example 0.9³² ≈
        // 0.034. So only a thin band at the region edge is blended, and a ≥ 1 gives colours[1]
        // pure.
        double m = std::min(a, 1.0);
        m *= m;  // ^2
        m *= m;  // ^4
        m *= m;  // ^8
        m *= m;  // ^16
        m *= m;  // ^32
        auto mix = [&](uint8_t c0, uint8_t c1) { return TruncToInt32(c0 * (1.0 - m) + c1 * m); };
        SetColour(&p, mix(colours[0].red, colours[1].red), mix(colours[0].green, colours[1].green),
                  mix(colours[0].blue, colours[1].blue));
    });
}

}  // namespace

// Returns true after painting styles 33–48, and false, painting nothing, for any other style.
bool PaintRegionStyle(const TileCell& tile) {
    switch (tile.style) {
        case 33: case 34: case 35: case 36:
            PaintAdaptiveSplit(tile);
            return true;
        case 37:
            PaintRelief(tile);
            return true;
        case 38:
            PaintDisplayStripes(tile);
            return true;
        case 39:
            PaintShine(tile);
            return true;
        case 40:
            PaintLamp(tile);
            return true;
        case 41:
            PaintGrid(tile);
            return true;
        case 42: case 43: case 44: case 45: case 46: case 47: case 48:
            PaintCurveShape(tile);
            return true;
        default:
            return false;
    }
}
