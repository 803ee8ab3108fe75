// Tile-cell styles 16..32: halftone blocks, stitch, knit, sequin, studded
// brick, rainbow glass, square ring, glass grids, tilted brick, tread plate
// and symmetry.

#include <algorithm>
#include <cmath>

#include "imagelib/numeric.h"
#include "stages/generators/tile_cell_painter.h"

namespace {

// Degrees per radian, used to turn the sequin rim angle into degrees.
constexpr double kDegreesPerRadian = 57.29577951;

void SetBackground(const TileCell& tile, DibPixel* p) {
    const DibPixel& b = tile.engine.backgroundPixel;
    SetColour(p, b.red, b.green, b.blue);
}

// Squares x the given number of times, giving x^(2^squarings): Power(t, 2) is t^4.
double Power(double x, int32_t squarings) {
    for (int32_t i = 0; i < squarings; ++i) x *= x;
    return x;
}

void PaintHalftoneBlock(const TileCell& tile) {
    CFilterEngine& engine = tile.engine;
    // Styles 19 and 20 scale the engine's accumulator itself, so the darker colour is also what
    // the outline pass reads afterwards.
    engine.JitterColour(tile.g);
    if (tile.style == 19 || tile.style == 20) {
        engine.accumRed = engine.accumRed * 160 / 256;
        engine.accumGreen = engine.accumGreen * 160 / 256;
        engine.accumBlue = engine.accumBlue * 160 / 256;
    }
    // These styles are not in NeedsTwoPixels' list, so a one-pixel side is handled here; otherwise
    // hw or hh would be zero below.
    if (tile.w == 1 || tile.h == 1) {
        ForEachPixel(tile, [&](int32_t, int32_t, DibPixel& p) { SetBackground(tile, &p); });
        return;
    }
    const double hw = (tile.w - 1) / 2.0;
    const double hh = (tile.h - 1) / 2.0;
    // gain scales depth below the level to bytes: a 9x9 tile gives 1020, so a depth of 0.1 gives
    // 102.
    const double gain = (hw + hh) * 127.5;
    const bool perChannel = (tile.flags & kTileDotPerChannel) != 0;
    const double grey = tile.Luma() / 256.0;
    const double level[3] = {tile.Red() / 256.0, tile.Green() / 256.0, tile.Blue() / 256.0};
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        SetBackground(tile, &p);
        const double u = (col - hw + 0.25) / hw;
        const double v = (row - hh + 0.25) / hh;
        double d = 0.0;
        switch (tile.style) {
            // The distance shapes are: 16 a circle (squared), 17 a square, 18 a diamond, 19
            // horizontal lines and 20 vertical lines.
            case 16: d = u * u + v * v; break;
            case 17: d = std::max(std::fabs(u), std::fabs(v)); break;
            case 18: d = std::fabs(u) + std::fabs(v); break;
            case 19: d = std::fabs(v); break;
            default: d = std::fabs(u); break;
        }
        auto dot = [&](double t) { return static_cast<uint8_t>(std::min(255, TruncToInt32((t - d) * gain))); };
        // A dot covers pixels whose distance is below the level, so a brighter tile gets a larger
        // dot. Pixels outside the dot keep the background.
        if (!perChannel) {
            if (d < grey) p.blue = p.green = p.red = dot(grey);
            return;
        }
        if (d < level[0]) p.red = dot(level[0]);
        if (d < level[1]) p.green = dot(level[1]);
        if (d < level[2]) p.blue = dot(level[2]);
    });
}

void PaintStitch(const TileCell& tile) {
    const int32_t r = tile.Draw(10000);
    // a is drawn from 0.5 up to 1.0, and b = 1.5 - a weights the other axis.
    const double a = 0.5 + r * 0.00005;
    const double b = 1.5 - a;
    const int32_t base = tile.g * 255 / 100;
    const bool cross = tile.engine.accumCount >= int64_t{tile.h} * tile.w * 255 / 2;
    const int32_t colour[3] = {tile.Red(), tile.Green(), tile.Blue()};
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        double x = 2.0 * col / tile.w;
        double y = 2.0 * row / tile.h;
        if (x >= 1.0) x = 2.0 - x;
        if (y >= 1.0) y = 2.0 - y;
        // x and y fold to 0 at the tile edges and 1 at the middle, so only the corners, where the
        // weighted sum is 0.05 or less, are darkened to half.
        const double k = y * y * b + x * x * a > 0.05 ? 1.0 : 0.5;
        const double c = std::fabs(2.0 * x - 1.0);
        // Every pixel takes one draw, so the seed advances by w*h here.
        const int32_t r2 = tile.Draw(2000);
        const int32_t grey = TruncToInt32(base * ((1.0 - c) * 0.1 + 0.9) * (r2 * 0.0001 + 0.8) * k);
        p.alpha = 255;
        if (!cross) {
            SetColour(&p, grey, grey, grey);
            return;
        }
        const double sx = (static_cast<double>(col) / tile.w - 0.5) * 2.0;
        const double sy = (static_cast<double>(row) / tile.h - 0.5) * 2.0;
        const double t = std::fabs(sx) - std::fabs(sy);
        // m is 1 where |sx| equals |sy|, painting an X in the tile colour over the grey.
        const double m = Power(1.0 - Power(t, 2), 3);
        int32_t out[3];
        for (int32_t i = 0; i < 3; ++i) out[i] = TruncToInt32(colour[i] * m + grey * (1.0 - m));
        SetColour(&p, out[0], out[1], out[2]);
    });
}

void PaintKnit(const TileCell& tile) {
    DibPixel stitch{};
    // A negative g gives a lightened tile colour. Otherwise a colour word is chosen by luma, g mod
    // 360 is added to its high 16 bits, and the result is decoded by ColourCodeToPixel.
    if (tile.g < 0) {
        SetColour(&stitch, tile.Red() * 7 / 8 + 32, tile.Green() * 7 / 8 + 32, tile.Blue() * 7 / 8 + 32);
    } else {
        const int32_t word = tile.Luma() < 128 ? 0x01686432 : 0x01686464;
        tile.engine.ColourCodeToPixel(&stitch, word + (tile.g % 360) * 0x10000);
    }
    const int32_t middle = (tile.w - 1) >> 1;
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        bool on = false;
        // Columns 0, w-1, middle and middle+1 never carry the stitch: width 8 gives a middle of 3,
        // leaving a gap at columns 3 and 4.
        if (col > 0 && col < tile.w - 1 && col != middle && col != middle + 1) {
            const double sx = (static_cast<double>(col) / (tile.w - 1) - 0.5) * 2.0;
            const double sy = 1.0 - static_cast<double>(row) / (tile.h - 1);
            // sy is 1 at the top row and 0 at the bottom, so the on-pixels form a V.
            on = std::min(std::fabs(std::fabs(sx) - sy), 1.0) <= 0.25;
        }
        if (on) {
            SetColour(&p, stitch.red, stitch.green, stitch.blue);
        } else {
            SetBackground(tile, &p);
        }
    });
}

void PaintSequin(const TileCell& tile) {
    int32_t order[10];
    tile.engine.RandomPermutation(order, 10);
    const int32_t colour[3] = {TruncToInt32(tile.Red() * 0.75), TruncToInt32(tile.Green() * 0.75),
                               TruncToInt32(tile.Blue() * 0.75)};
    const uint8_t* s = tile.engine.curveTable[kCurveS];
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        // xi and eta are quantised to steps of 1/256 by the integer division before scaling.
        const double xi = ((2 * col - (tile.w - 1)) * 256 / (tile.w - 1)) / 256.0;
        const double eta = ((2 * row - (tile.h - 1)) * 256 / (tile.h - 1)) / 256.0;
        const double r = std::sqrt(xi * xi + eta * eta);
        if (r >= 1.0) {
            SetColour(&p, 0, 0, 0);
            return;
        }
        int32_t k = 32;
        double t = (eta + 1.0) * 5.0;
        // The inner disc is banded top to bottom and brightened by 32. The ring from 0.6 to 1 is
        // banded in ten sectors by angle and darkened by 32.
        if (r >= 0.6) {
            k = -32;
            t = Fraction(((kThreeQuarterTurn - std::atan2(eta, xi)) * kDegreesPerRadian + 360000.0) / 360.0) * 10.0;
        }
        const int32_t i = TruncToInt32(t);
        const double f = s[s[TruncToInt32(Fraction(t) * 256) & 255]] / 256.0;
        // i + 1 wraps through % 10, so the last band blends into the first; f passes through the S
        // curve twice.
        const double val = std::clamp(((1.0 - f) * order[i % 10] + f * order[(i + 1) % 10]) * 0.15, 0.0, 1.0);
        const double m = 0.75 * val;
        int32_t out[3];
        for (int32_t c = 0; c < 3; ++c) out[c] = TruncToInt32(ClampByte(colour[c] + k) * (1.0 - m) + 255 * m);
        SetColour(&p, out[0], out[1], out[2]);
    });
}

void PaintStuddedBrick(const TileCell& tile) {
    const int32_t levels = std::clamp(tile.g, 2, 8);
    int32_t colour[3] = {tile.Red(), tile.Green(), tile.Blue()};
    // Posterises to levels steps, then compresses into 32..223: levels 4 and a channel of 200 give
    // step 3, then 255, then 223.
    for (int32_t& c : colour) c = ((levels * c >> 8) * 255 / (levels - 1) * 192 >> 8) + 32;
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        // Fraction of 2 * col / (w - 1) repeats across the tile, giving a 2x2 grid of studs with
        // dx and dy in -1..1.
        const double dx = (Fraction(2.0 * col / (tile.w - 1)) - 0.5) * 2.0;
        const double dy = (Fraction(2.0 * row / (tile.h - 1)) - 0.5) * 2.0;
        const double rm = 1.5 * std::sqrt(dx * dx + dy * dy);
        double a = 0.0;
        if (rm > 1.0) {
            const double ro = 1.5 * std::sqrt((dx - 0.25) * (dx - 0.25) + (dy - 0.25) * (dy - 0.25));
            // Outside a stud, a shadow is cast from a centre moved by 0.25 on both axes.
            a = ro > 1.0 ? 0.0 : -(1.0 - Power(ro, 4));
        } else {
            double rim = 0.0;
            if (rm >= 0.8) {
                // On the stud's outer fifth, a rim highlight varies with angle.
                rim = 1.0 - std::fabs(2.0 * Fraction((kThreeQuarterTurn - std::atan2(dy, dx)) * kInverseTurn + 1000000.0 + 0.375) - 1.0);
            }
            a = 1.0 - Power(rm, 4) + rim;
        }
        const int32_t offset = RingBevel(col, row, tile.w, tile.h) + TruncToInt32(a * 32);
        SetColour(&p, colour[0] + offset, colour[1] + offset, colour[2] + offset);
    });
}

void PaintRainbowGlass(const TileCell& tile, const DibPixel* hues) {
    const int32_t luma = tile.Luma();
    int32_t tint[3] = {tile.Red(), tile.Green(), tile.Blue()};
    // The tint is 75% tile colour plus 25% luma, compressed into 32..223.
    for (int32_t& c : tint) c = ((75 * c + 25 * luma) / 100) * 192 / 256 + 32;
    const int32_t h0 = tile.Draw(360);
    const int32_t h1 = tile.Draw(360);
    const double hw = (tile.w - 1) / 2.0;
    const double span = hw >= 1.0 ? hw : 1.0;
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        if (col == 0 || row == 0 || col == tile.w - 1 || row == tile.h - 1) {
            SetBackground(tile, &p);
            return;
        }
        // t runs 0..1 over each half. The left half takes hues starting at h0 and the right half
        // at h1; m peaks at 0.25 mid-half.
        double t = (col - hw) / span;
        int32_t start = h1;
        if (t < 0.0) {
            t += 1.0;
            start = h0;
        }
        const double m = std::min(t, 1.0 - t) * 2.0 / 8.0;
        const DibPixel& hue = hues[(start + TruncToInt32(t * 360)) % 360];
        SetColour(&p, TruncToInt32(m * hue.red + (1.0 - m) * tint[0]), TruncToInt32(m * hue.green + (1.0 - m) * tint[1]),
                  TruncToInt32(m * hue.blue + (1.0 - m) * tint[2]));
    });
}

// Maps columns and rows to -1..1 around the tile's middle.
struct UnitOffsets {
    double hw;
    double hh;
    double U(int32_t col) const { return (col - hw) / hw; }
    double V(int32_t row) const { return (row - hh) / hh; }
};
UnitOffsets OffsetsOf(const TileCell& tile, bool atLeastOne) {
    double hw = (tile.w - 1) / 2.0;
    double hh = (tile.h - 1) / 2.0;
    // Styles calling with false (26 to 29) are all in NeedsTwoPixels' list, so hw and hh are
    // already at least 0.5; styles 30 and 31 are not in it and ask for the floor of 1.
    if (atLeastOne) {
        hw = std::max(hw, 1.0);
        hh = std::max(hh, 1.0);
    }
    return {hw, hh};
}

void PaintSquareRing(const TileCell& tile) {
    tile.engine.JitterColour(tile.g);
    const UnitOffsets o = OffsetsOf(tile, false);
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        const double m = std::max(std::fabs(o.U(col)), std::fabs(o.V(row)));
        // Only the square band from 0.7 to 0.9 is opaque in the tile colour; the rest is
        // transparent black. For width 11, column 9 has u = 0.8, inside the band.
        const int32_t a = m >= 0.7 && m <= 0.9 ? 255 : 0;
        SetColour(&p, a * tile.Red() / 255, a * tile.Green() / 255, a * tile.Blue() / 255);
        p.alpha = static_cast<uint8_t>(a);
    });
}

void PaintGlassGrid(const TileCell& tile) {
    const UnitOffsets o = OffsetsOf(tile, false);
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        const double u = o.U(col);
        const double v = o.V(row);
        double d = 0.0;
        // Style 27 uses squared circular distance and 28 squared square distance. The third form,
        // 1 - ||u| - |v||, is high near the diagonals. Pixels at 0.81 (0.9 squared) and above are
        // screened brighter: 100 becomes 161.
        if (tile.style == 27) {
            d = u * u + v * v;
        } else if (tile.style == 28) {
            d = std::max(std::fabs(u), std::fabs(v));
            d *= d;
        } else {
            d = 1.0 - std::fabs(std::fabs(u) - std::fabs(v));
            d *= d;
        }
        if (d >= 0.81) {
            SetColour(&p, ScreenByte(tile.Red()), ScreenByte(tile.Green()), ScreenByte(tile.Blue()));
        } else {
            SetColour(&p, tile.Red(), tile.Green(), tile.Blue());
        }
    });
}

void PaintTiltedBrick(const TileCell& tile) {
    const CFilterEngine& engine = tile.engine;
    const DibArea& area = engine.selection;
    const double cu = (engine.tileLeft + tile.w / 2 - area.halfWidth) * area.invHalfWidth;
    const double cv = (engine.tileTop + tile.h / 2 - area.halfHeight) * area.invHalfHeight;
    // Opacity is set per tile: only tiles whose centre lies far out in the selection, by the
    // average of round and square distance being 0.8 or more, are opaque.
    const double q = (std::sqrt(cu * cu + cv * cv) + std::max(std::fabs(cu), std::fabs(cv))) / 2.0;
    const uint8_t alpha = q >= 0.8 ? 255 : 0;
    const int32_t r = tile.Draw(10000);
    // r * 17 / 10000 - 8 spans -8..8 degrees, and draws from 2942 to 7058 are forced to -4 or 4.
    // For example r = 1000 gives -7.
    int32_t degrees = r * 17 / 10000 - 8;
    if (r > 2941 && r <= 4705) degrees = -4;
    if (r > 4705 && r < 7059) degrees = 4;
    // The second draw brightens or darkens the tile colour by 50 before it is halved.
    const int32_t step = tile.Draw(10000) < 5000 ? -50 : 50;
    const double theta = degrees * 0.017453292519943295;
    const double cs = std::cos(theta);
    const double sn = std::sin(theta);
    const UnitOffsets o = OffsetsOf(tile, true);
    const int32_t colour[3] = {ClampByte(tile.Red() + step) >> 1, ClampByte(tile.Green() + step) >> 1,
                               ClampByte(tile.Blue() + step) >> 1};
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        p.alpha = alpha;
        if (col == 0 || row == 0 || col == tile.w - 1 || row == tile.h - 1) {
            SetColour(&p, 192, 192, 192);
            return;
        }
        const double u = o.U(col);
        const double v = o.V(row);
        const double z = cs * u - sn * v;
        const double y = cs * v + sn * u;
        // The brick is the tilted unit square; the border and the corners the tilt uncovers are
        // grey 192.
        if (std::max(std::fabs(y), std::fabs(z)) <= 1.0) {
            SetColour(&p, colour[0], colour[1], colour[2]);
        } else {
            SetColour(&p, 192, 192, 192);
        }
    });
}

void PaintTreadPlate(const TileCell& tile) {
    const CFilterEngine& engine = tile.engine;
    // Only tiles at odd column + row parity get a bar, tilted 45 or 315 degrees by row parity.
    const bool bar = ((engine.tileColumn ^ engine.tileRow) & 1) != 0;
    const double theta = ((engine.tileRow & 1) != 0 ? 315 : 45) * 0.017453292519943295;
    const double cs = std::cos(theta);
    const double sn = std::sin(theta);
    const UnitOffsets o = OffsetsOf(tile, true);
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        int32_t grey = 64;
        if (bar) {
            const double u = o.U(col);
            const double v = o.V(row);
            // z is scaled by 4 and y by 0.5, so the lit diamond is narrow across the bar and long
            // along it.
            const double z = (cs * u - sn * v) * 4.0;
            const double y = (cs * v + sn * u) * 0.5;
            grey = std::fabs(z) + std::fabs(y) > 1.0 ? 64 : 192;
        }
        SetColour(&p, grey, grey, grey);
    });
}

void PaintSymmetry(const TileCell& tile) {
    // The lookup index is the bevel plus the four-way mean, running from -100 to 355, and it is
    // taken from clampTable + 256.
    const uint8_t* clamp = tile.engine.clampTable + 256;
    ForEachPixel(tile, [&](int32_t col, int32_t row, DibPixel& p) {
        const int32_t bevel = tile.g != 0 ? RingBevel(col, row, tile.w, tile.h) : 0;
        // All four mirror positions get the same mean, so apart from the bevel the tile becomes
        // symmetric on both axes.
        const DibPixel& a = tile.Read(col, row);
        const DibPixel& b = tile.Read(tile.w - 1 - col, row);
        const DibPixel& c = tile.Read(col, tile.h - 1 - row);
        const DibPixel& d = tile.Read(tile.w - 1 - col, tile.h - 1 - row);
        p.red = clamp[bevel + (a.red + b.red + c.red + d.red) / 4];
        p.green = clamp[bevel + (a.green + b.green + c.green + d.green) / 4];
        p.blue = clamp[bevel + (a.blue + b.blue + c.blue + d.blue) / 4];
    });
}

}  // namespace

bool PaintBlockStyle(const TileCell& tile, const DibPixel* hues) {
    switch (tile.style) {
        case 16: case 17: case 18: case 19: case 20:
            PaintHalftoneBlock(tile);
            return true;
        case 21:
            PaintStitch(tile);
            return true;
        case 22:
            PaintKnit(tile);
            return true;
        case 23:
            PaintSequin(tile);
            return true;
        case 24:
            PaintStuddedBrick(tile);
            return true;
        case 25:
            // The hues used here were filled only on the first line, by PaintTileCell.
            PaintRainbowGlass(tile, hues);
            return true;
        case 26:
            PaintSquareRing(tile);
            return true;
        case 27: case 28: case 29:
            PaintGlassGrid(tile);
            return true;
        case 30:
            PaintTiltedBrick(tile);
            return true;
        case 31:
            PaintTreadPlate(tile);
            return true;
        case 32:
            PaintSymmetry(tile);
            return true;
        default:
            return false;
    }
}
