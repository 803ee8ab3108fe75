/*
 * Three tile stages share one pattern. When the engine is not running, each queues itself through
 * AddStage2 with the clamped side packed into both 16-bit halves of one word. When it runs, each
 * call draws the current tile into the working image at offsets relative to the selection's
 * top-left. PinArtTiles and RingMosaicTiles first average the tile's source pixels through
 * AverageTile and draw from that colour. RandomTileRotation instead resamples the source
 * bilinearly under a random turn.
 */
#include <algorithm>
#include <cmath>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/colour_coefficients.h"
#include "imagelib/numeric.h"
#include "stages/colour/write_options_scope.h"

// Tile renderers: each tile of the source is drawn into the working image
// as a pin, a turned photograph or a ring, often reaching into its
// neighbours.

namespace {

// Upper bound for TileSide, so side | side << 16 stays inside int32_t: 8192 << 16 is 536870912.
constexpr int32_t kMaxTileSide = 8192;

// A tile side below 1 would queue a line stage instead of tiles.
int32_t TileSide(int32_t side) { return std::clamp(side, 1, kMaxTileSide); }

// Saturates instead of wrapping: 300 gives 255 and -5 gives 0.
uint8_t ClampByte(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Fields go in blue, green, red order, with each channel clamped and alpha fixed at 255.
DibPixel Opaque(int32_t red, int32_t green, int32_t blue) {
    return DibPixel{ClampByte(blue), ClampByte(green), ClampByte(red), 255, 0, 1};
}

// Reads the current tile of the source and leaves its average in the
// accumulators; false when the tile table cannot be had.
bool AverageTile(CFilterEngine& e) {
    // An empty or negative tile returns before StageTable is asked for a table of that size.
    if (e.tileArea <= 0) return false;
    DibPixel* tile = StageTable<DibPixel>(e, static_cast<size_t>(e.tileArea));
    if (tile == nullptr) return false;
    // The tile is read as one rectangular run of tileWidth by tileHeight, offset by the
    // selection's top-left.
    DibReadPixels(&e.sourceImage, e.selection.left + e.tileLeft, e.selection.top + e.tileTop,
                  DibRunWord(e.tileWidth, e.tileHeight), kRunRect, tile);
    // The averaged channels land in accumRed, accumGreen and accumBlue, which the callers read
    // next.
    e.AverageColour(e.tileArea, tile, 1, 0);
    return true;
}

void PutPixel(const DibInfo& image, const DibArea& area, int32_t x, int32_t y, const DibPixel& pixel) {
    // Writes one pixel, with x and y taken relative to the area's top-left.
    DibWritePixels(&image, area.left + x, area.top + y, DibRunWord(1, 1), kRunRect, &pixel);
}

}  // namespace

void CFilterEngine::PinArtTiles(int32_t size, int32_t lengthPercent) {
    const int32_t side = TileSide(size);
    if (!running) {
        AddStage2(&CFilterEngine::PinArtTiles, side | side << 16, 0, 0, size, lengthPercent);
        return;
    }
    // Nothing is drawn when the tile is empty or its table is unavailable.
    if (!AverageTile(*this)) return;
    const int32_t red = static_cast<int32_t>(accumRed);
    const int32_t green = static_cast<int32_t>(accumGreen);
    const int32_t blue = static_cast<int32_t>(accumBlue);
    const int32_t luma = LuminanceOf(red, green, blue);
    const int32_t w = tileWidth;
    const int32_t h = tileHeight;
    const int32_t x0 = tileLeft;
    const int32_t y1 = tileBottom;
    // The pin length is lengthPercent of the tile height, scaled by brightness, and is at least 1
    // so k / n below never divides by zero. For example, 80% with luma 255 and h 20 gives 16; luma
    // 0 gives 1.
    const int32_t n = std::max(TruncToInt32(lengthPercent * 0.01 * (luma / 255.0) * h), 1);

    // recordStep is zeroed for these writes, and keep puts it back on return.
    WriteOptionsScope keep(workingImage);
    workingImage.recordStep = 0;

    // The shaft, shaded across and darkening toward its foot.
    for (int32_t x = TruncToInt32(0.25 * w); x < TruncToInt32(0.75 * w); ++x) {
        for (int32_t k = 0; k <= n; ++k) {
            // k counts up from the tile bottom, so shade goes from 0 at the foot to 224 at the
            // top. With x at w / 2, k = n and luma 100, lift is (224 - 100) * 0.75 = 93.
            const double shade = 224 * PowerOf(static_cast<double>(k) / n, 4);
            const int32_t lift = TruncToInt32(((x - w / 2) * 10 + shade - luma) * 0.75);
            PutPixel(workingImage, selection, x0 + x, y1 - k, Opaque(red + lift, green + lift, blue + lift));
        }
    }
    // The head: a shaded ellipse over the shaft's top.
    const int32_t rows = h / 2;
    // Rows and columns start at -1 and reach one past the half height and width. u and v are
    // normalised over rows + 2 and w + 2 steps, so r < 1 is an ellipse inside that one-pixel
    // margin.
    for (int32_t i = -1; i <= rows; ++i) {
        const double v = ((i + 1.0) / (rows + 2) - 0.5) * 2;
        for (int32_t c = -1; c <= w; ++c) {
            const double u = ((c + 1.0) / (w + 2) - 0.5) * 2;
            const double r = std::sqrt(u * u + v * v);
            if (!(r < 1)) continue;
            // Brightest at the centre: r = 0 gives (255 - luma) * 0.75, and the rim gives (64 -
            // luma) * 0.75.
            const int32_t lift = TruncToInt32(((1 - r) * 191 + 64 - luma) * 0.75);
            // The head's middle row, i near h / 4, lands on y1 - n, the top of the shaft.
            PutPixel(workingImage, selection, x0 + c, y1 + i - h / 4 - n, Opaque(red + lift, green + lift, blue + lift));
        }
    }
}

void CFilterEngine::RandomTileRotation(int32_t size, int32_t largestAngle) {
    const int32_t side = TileSide(size);
    if (!running) {
        AddStage2(&CFilterEngine::RandomTileRotation, side | side << 16, 0, 0, size, largestAngle);
        return;
    }
    // The seed is taken before the empty-tile return below, so it is drawn even for a tile that is
    // then skipped.
    const int32_t s = StepRandomSeed();
    // For a non-negative seed, the turn spans minus to plus largestAngle, and adding 3600000 keeps
    // the sum non-negative before % 360. For example, largestAngle 30 with s % 20000 = 0 gives
    // -30, which becomes 3599970 % 360 = 330.
    const int32_t degrees = (largestAngle * (s % 20000 - 10000) / 10000 + 3600000) % 360;
    if (tileArea <= 0) return;
    const double theta = degrees * kDegreesToRadians;
    const double cosine = std::cos(theta);
    const double sine = std::sin(theta);
    // hw and hh map columns and rows onto the range -1 to 1 around the tile centre.
    const double hw = (tileWidth - 1) / 2.0;
    const double hh = (tileHeight - 1) / 2.0;
    for (int32_t i = 0; i < tileHeight; ++i) {
        // A tile one pixel high (or wide) has no half side: its offset is 0.
        const double v = hh > 0 ? (i - hh) / hh : 0.0;
        for (int32_t j = 0; j < tileWidth; ++j) {
            const double u = hw > 0 ? (j - hw) / hw : 0.0;
            // Rotated coordinates are widened by 1.1, so the edges sample up to 10% beyond the
            // tile. r is the larger of the absolute offsets, a square distance.
            const double X = (u * cosine - v * sine) * 1.1;
            const double Y = (u * sine + v * cosine) * 1.1;
            const double r = std::max(std::fabs(X), std::fabs(Y));
            DibPixel sample{};
            // X = -1 samples the tile's left edge, and X = 1 samples its right edge.
            SampleBilinear(&sourceImage, (X + 1) * hw + tileLeft + selection.left,
                           (Y + 1) * hh + tileTop + selection.top, &sample);
            DibPixel out = sample;
            // Beyond 0.95 the pixel is white, and its alpha falls from 255 to 0 at r = 1 and
            // beyond. For example, r = 0.975 gives 127.
            if (r > 0.95) {
                out.blue = out.green = out.red = 255;
                out.alpha = ClampByte(TruncToInt32(255 * (1 - (std::min(r, 1.0) - 0.95) * 20)));
            } else {
                // All four bytes blend toward 255, with k reaching 1 already at r = 0.90. That
                // leaves 0.90 to 0.95 solid white.
                const double k = std::clamp((r - 0.85) * 20, 0.0, 1.0);
                uint8_t* bytes[4] = {&out.blue, &out.green, &out.red, &out.alpha};
                for (uint8_t* b : bytes) *b = ClampByte(TruncToInt32(k * 255 + (1 - k) * *b));
            }
            out.inside = 1;
            PutPixel(workingImage, selection, tileLeft + j, tileTop + i, out);
        }
    }
}

void CFilterEngine::RingMosaicTiles(int32_t size, int32_t jitter) {
    const int32_t side = TileSide(size);
    if (!running) {
        AddStage2(&CFilterEngine::RingMosaicTiles, side | side << 16, 0, 0, size, jitter);
        return;
    }
    // Skips the tile when nothing was averaged.
    if (!AverageTile(*this) || accumCount == 0) return;
    // Compresses each channel into the range 32 to 255: 0 gives 32, and 255 * 224 >> 8 = 223 gives
    // 255.
    const int32_t red = (static_cast<int32_t>(accumRed) * 224 >> 8) + 32;
    const int32_t green = (static_cast<int32_t>(accumGreen) * 224 >> 8) + 32;
    const int32_t blue = (static_cast<int32_t>(accumBlue) * 224 >> 8) + 32;
    const int32_t luma = LuminanceOf(red, green, blue);
    // The integer division runs first. With luma 255, f is 4.0, so the ring's box reaches three
    // half-tiles past each side; with luma 32, it is (12480 / 255 + 10) * 0.01 = 0.58.
    const double f = ((2 * 195 * luma) / 255 + 10) * 0.01;
    const int32_t cx = tileWidth / 2;
    const int32_t cy = tileHeight / 2;
    const int32_t left = TruncToInt32(cx - cx * f) + tileLeft;
    const int32_t top = TruncToInt32(cy - cy * f) + tileTop;
    const int32_t right = TruncToInt32(cx * (1 + f)) + tileLeft;
    const int32_t bottom = TruncToInt32(cy * (1 + f)) + tileTop;
    // An empty box returns here, which also keeps halfW and halfH from being zero below.
    if (right <= left || bottom <= top) return;

    // For non-negative seeds, s % spread - jitter lies between -jitter and jitter; jitter 0 adds
    // nothing.
    const int32_t spread = 2 * jitter + 1;
    const int32_t s1 = StepRandomSeed();
    const int32_t s2 = StepRandomSeed();
    const int32_t s3 = StepRandomSeed();
    const int32_t ringRed = FoldChannel(red + s1 % spread - jitter);
    const int32_t ringGreen = FoldChannel(green + s2 % spread - jitter);
    const int32_t ringBlue = FoldChannel(blue + s3 % spread - jitter);

    const double midX = (left + right) / 2.0;
    const double midY = (top + bottom) / 2.0;
    const double halfW = (right - left) / 2.0;
    const double halfH = (bottom - top) / 2.0;
    for (int32_t y = top; y < bottom; ++y) {
        const double ny = (y - midY) / halfH;
        for (int32_t x = left; x < right; ++x) {
            const double nx = (x - midX) / halfW;
            const double d = std::sqrt(nx * nx + ny * ny);
            // Only the band from 0.75 to 1 of the normalised ellipse is drawn. k is a tent that
            // rises from 0 at 0.75 to 1 at 0.875 and falls back to 0 at 1.
            if (d < 0.75 || d > 1) continue;
            double k = (d - 0.75) * 8;
            if (k > 1) k = 2 - k;
            DibPixel under{};
            // Pixels whose read returns 0 are left alone.
            if (DibReadPixels(&workingImage, selection.left + x, selection.top + y, DibRunWord(1, 1), kRunRect,
                              &under) == 0) {
                continue;
            }
            DibPixel ring = under;
            ring.red = ClampByte(TruncToInt32(ringRed * k));
            ring.green = ClampByte(TruncToInt32(ringGreen * k));
            ring.blue = ClampByte(TruncToInt32(ringBlue * k));
            // The ring is written only where its weighted luminance beats what is already there.
            // Where rings overlap, the brighter one stays.
            if (299 * ring.red + 587 * ring.green + 114 * ring.blue > 299 * under.red + 587 * under.green + 114 * under.blue) {
                PutPixel(workingImage, selection, x, y, ring);
            }
        }
    }
}
