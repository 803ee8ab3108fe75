#pragma once
// Pixel access of the brush-stroke painter: single pixels and the pixels
// under a tip, read and written straight from the rows of a 24- or 32-bit
// image when every point lies inside the clip rectangle, and through the
// image library's run functions otherwise (clamped reads with the inside
// flag cleared, clipped writes).

#include <algorithm>
#include <cstdint>

#include "imagelib/packed_dib.h"
#include "imagelib/pixel_run_addressing.h"
#include "imagelib/pixel_runs.h"
#include "stages/generators/brush_tip.h"

// The bounding box of a tip's point list, in tip-grid cells.
struct TipBounds {
    int32_t left;
    int32_t top;
    int32_t right;   // inclusive
    int32_t bottom;  // inclusive
};

// Byte addresses of the pixels around an origin, for a box of offsets known
// to lie inside the image: the sum is formed before the pointer, so the
// origin itself may lie outside.
struct PixelGrid {
    uint8_t* bits;
    int64_t origin;    // byte offset of the origin pixel from bits
    int64_t rowStep;   // byte offset of the pixel one row down
    int32_t bytes;     // per pixel

    uint8_t* At(int32_t dx, int32_t dy) const { return bits + (origin + dy * rowStep + int64_t{dx} * bytes); }
};

// How far ahead a walk down a column (see StrokeImage::LineStart) asks for
// its pixels: each lies in a row of its own, which the memory would not
// guess.
constexpr int32_t kLineWalkAhead = 16;

class StrokeImage {
public:
    StrokeImage() = default;
    // A private copy of info with one record per point and no write options.
    explicit StrokeImage(const DibInfo& info)
        : copy_(info),
          clipX_(MakeAxisClip(info.clipLeft, info.clipRight, info.width)),
          clipY_(MakeAxisClip(info.clipTop, info.clipBottom, info.height)),
          bytes_(info.bitCount == 24 ? 3 : info.bitCount == 32 ? 4 : 0),
          direct_(info.bits != nullptr && bytes_ != 0 && !clipX_.empty && !clipY_.empty) {
        copy_.recordStep = 1;
        copy_.markMap = nullptr;
        copy_.skipCount = 0;
        copy_.screenCombine = 0;
    }

    // Pixel (x, y), clamped into the clip rectangle with the inside flag
    // cleared when it had to be.
    DibPixel Read(int32_t x, int32_t y) const {
        DibPixel pixel{0, 0, 0, 255, 0, 1};
        if (!direct_) {
            DibReadPixels(&copy_, x, y, DibRunWord(1, 1), kRunRect, &pixel);
            return pixel;
        }
        const int32_t cx = ClampToClip(clipX_, x, &pixel.inside);
        const int32_t cy = ClampToClip(clipY_, y, &pixel.inside);
        const uint8_t* p = RowAddress(copy_, cy) + static_cast<int64_t>(cx) * bytes_;
        pixel.blue = p[0];
        pixel.green = p[1];
        pixel.red = p[2];
        if (bytes_ == 4) pixel.alpha = p[3];
        return pixel;
    }
    // Stores the colour of pixel at (x, y) when it lies in the clip rectangle.
    void Write(int32_t x, int32_t y, const DibPixel& pixel) const {
        if (!direct_) {
            DibWritePixels(&copy_, x, y, DibRunWord(1, 1), kRunRect, &pixel);
            return;
        }
        if (!InClip(clipX_, x) || !InClip(clipY_, y)) return;
        uint8_t* p = RowAddress(copy_, y) + static_cast<int64_t>(x) * bytes_;
        p[0] = pixel.blue;
        p[1] = pixel.green;
        p[2] = pixel.red;
    }

    // Asks the memory for pixel (x, y) ahead of a Read; a hint that changes
    // nothing. Always inline: the compiler counts a function that only
    // prefetches as free of effects and drops its calls.
    [[gnu::always_inline]] void Prefetch(int32_t x, int32_t y) const {
        if (!direct_ || !InClip(clipX_, x) || !InClip(clipY_, y)) return;
        __builtin_prefetch(RowAddress(copy_, y) + static_cast<int64_t>(x) * bytes_);
    }

    // Whether reads and writes go straight to the rows.
    bool Direct() const { return direct_; }
    // The image's pixels.
    const uint8_t* Bits() const { return copy_.bits; }
    // The pixels any read or write of box around (x, y) can reach, in image
    // coordinates: the box clamped into the clip rectangle, as reads are.
    TipBounds Reach(const TipBounds& box, int32_t x, int32_t y) const {
        auto clamp = [](int64_t v, const AxisClip& clip) {
            return static_cast<int32_t>(std::clamp<int64_t>(v, clip.lo, clip.hi - 1));
        };
        return {clamp(int64_t{x} + box.left, clipX_), clamp(int64_t{y} + box.top, clipY_),
                clamp(int64_t{x} + box.right, clipX_), clamp(int64_t{y} + box.bottom, clipY_)};
    }

    // Whether every offset of box around (x, y) lies inside the clip
    // rectangle of a directly addressed image, so that GridAt may read it.
    bool Covers(const TipBounds& box, int32_t x, int32_t y) const { return Inside(box, x, y); }
    // The addresses around (x, y); only for offsets of a box Covers accepted.
    PixelGrid GridAt(int32_t x, int32_t y) const {
        const int64_t stored = copy_.topDown ? y : int64_t{copy_.height} - 1 - y;
        const int64_t rowStep = copy_.topDown ? copy_.stride : -int64_t{copy_.stride};
        return {copy_.bits, stored * copy_.stride + int64_t{x} * bytes_, rowStep, bytes_};
    }
    // The first byte of the line of `length` pixels from (x, y), along the
    // row or down the column, and in *step the bytes to the next pixel,
    // when the line lies in the clip rectangle of a directly addressed
    // image; nullptr otherwise.
    const uint8_t* LineStart(int32_t x, int32_t y, int32_t length, bool alongRows, int64_t* step) const {
        if (!direct_ || length < 1) return nullptr;
        const TipBounds line{0, 0, alongRows ? length - 1 : 0, alongRows ? 0 : length - 1};
        if (!Inside(line, x, y)) return nullptr;
        const PixelGrid grid = GridAt(x, y);
        *step = alongRows ? grid.bytes : grid.rowStep;
        return grid.At(0, 0);
    }
    // Asks the memory for the rows of box around (x, y), as far as they lie
    // inside the clip rectangle. Always inline, as Prefetch.
    [[gnu::always_inline]] void PrefetchBox(const TipBounds& box, int32_t x, int32_t y) const {
        if (!direct_) return;
        const int64_t left = std::max<int64_t>(int64_t{x} + box.left, clipX_.lo);
        const int64_t right = std::min<int64_t>(int64_t{x} + box.right, int64_t{clipX_.hi} - 1);
        const int64_t top = std::max<int64_t>(int64_t{y} + box.top, clipY_.lo);
        const int64_t bottom = std::min<int64_t>(int64_t{y} + box.bottom, int64_t{clipY_.hi} - 1);
        if (left > right) return;
        const int64_t first = left * bytes_;
        const int64_t last = right * bytes_ + bytes_ - 1;
        for (int64_t row = top; row <= bottom; ++row) {
            const uint8_t* r = RowAddress(copy_, static_cast<int32_t>(row));
            for (int64_t b = first; b <= last; b += kCacheLine) __builtin_prefetch(r + b);
            __builtin_prefetch(r + last);
        }
    }

    // The pixels of the tip's point list placed with its grid origin at (x, y).
    void ReadTip(const BrushTip& tip, const TipBounds& bounds, int32_t x, int32_t y, DibPixel* records) const {
        if (!Inside(bounds, x, y)) {
            DibReadPixels(&copy_, x, y, tip.count, DibOffsets(&tip.positions[0].x), records);
            return;
        }
        const PixelGrid grid = GridAt(x, y);
        for (int32_t i = 0; i < tip.count; ++i) {
            const uint8_t* p = grid.At(tip.positions[i].x, tip.positions[i].y);
            DibPixel& pixel = records[i];
            pixel.blue = p[0];
            pixel.green = p[1];
            pixel.red = p[2];
            pixel.alpha = bytes_ == 4 ? p[3] : 255;
            pixel.key = 0;
            pixel.inside = 1;
        }
    }
    // Where the tip reaches past the clip rectangle, only the pixels whose
    // colour changed are stored: others may be read meanwhile by a thread
    // that relies on no stroke changing them.
    void WriteTip(const BrushTip& tip, const TipBounds& bounds, int32_t x, int32_t y, const DibPixel* records) const {
        if (!direct_) {
            DibWritePixels(&copy_, x, y, tip.count, DibOffsets(&tip.positions[0].x), records);
            return;
        }
        if (!Inside(bounds, x, y)) {
            const bool storeAlpha = bytes_ == 4 && copy_.keepAlpha == 0;
            for (int32_t i = 0; i < tip.count; ++i) {
                const int32_t px = x + tip.positions[i].x;
                const int32_t py = y + tip.positions[i].y;
                if (!InClip(clipX_, px) || !InClip(clipY_, py)) continue;
                uint8_t* p = RowAddress(copy_, py) + static_cast<int64_t>(px) * bytes_;
                const DibPixel& r = records[i];
                if (p[0] == r.blue && p[1] == r.green && p[2] == r.red && (!storeAlpha || p[3] == r.alpha)) continue;
                p[0] = r.blue;
                p[1] = r.green;
                p[2] = r.red;
                if (storeAlpha) p[3] = r.alpha;
            }
            return;
        }
        for (int32_t i = 0; i < tip.count; ++i) {
            uint8_t* p =
                RowAddress(copy_, y + tip.positions[i].y) + static_cast<int64_t>(x + tip.positions[i].x) * bytes_;
            p[0] = records[i].blue;
            p[1] = records[i].green;
            p[2] = records[i].red;
        }
    }

private:
    static constexpr int64_t kCacheLine = 64;

    bool Inside(const TipBounds& bounds, int32_t x, int32_t y) const {
        return direct_ && int64_t{x} + bounds.left >= clipX_.lo && int64_t{x} + bounds.right < clipX_.hi &&
               int64_t{y} + bounds.top >= clipY_.lo && int64_t{y} + bounds.bottom < clipY_.hi;
    }

    DibInfo copy_{};
    AxisClip clipX_{0, 0, true};
    AxisClip clipY_{0, 0, true};
    int32_t bytes_ = 0;
    bool direct_ = false;
};
