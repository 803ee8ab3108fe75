// The region fill by two walks from each seed, a line's budget at a time:
// walk 0 measures the region and claims the outline pixels next to it,
// walk 1 paints them. This is the way every image and mask can take; the
// one scan (region_fill_scan.cpp) is held to it byte for byte.

#include <algorithm>

#include "engine/engine_constants.h"
#include "engine/random_seed.h"
#include "imagelib/pixel_run_addressing.h"
#include "stages/generators/generator_conventions.h"
#include "stages/generators/region_fill_codes.h"

namespace region_fill {
namespace {

constexpr int32_t kStepsPerCancelTest = 4096;

int32_t Clamp255(int32_t x) { return std::clamp(x, 0, 255); }

int32_t Draw(int32_t* randomState) {
    *randomState = NextRandomSeed(*randomState);
    return *randomState;
}

// Single pixels of the working image: stored bytes for 24-bit and plain
// 32-bit images, the run functions for anything else.
class ImagePixels {
public:
    explicit ImagePixels(const DibInfo& image) : image_(image) {
        const bool plain32 = image.bitCount == 32 && (image.compression == 0 ||
                                                       (image.masks[0] == 0xFF0000u && image.masks[1] == 0xFF00u &&
                                                        image.masks[2] == 0xFFu));
        bytes_ = image.bitCount == 24 ? 3 : plain32 ? 4 : 0;
    }
    void Read(int32_t x, int32_t y, int32_t* rgb) const {
        if (bytes_ != 0) {
            const uint8_t* p = RowAddress(image_, y) + static_cast<int64_t>(x) * bytes_;
            rgb[0] = p[2];
            rgb[1] = p[1];
            rgb[2] = p[0];
            return;
        }
        DibPixel pixel{};
        DibReadPixels(&image_, x, y, DibRunWord(1, 1), kRunRect, &pixel);
        rgb[0] = pixel.red;
        rgb[1] = pixel.green;
        rgb[2] = pixel.blue;
    }
    // Writes red, green and blue; alpha stays.
    void Write(int32_t x, int32_t y, const int32_t* rgb) const {
        if (bytes_ != 0) {
            uint8_t* p = RowAddress(image_, y) + static_cast<int64_t>(x) * bytes_;
            p[2] = static_cast<uint8_t>(rgb[0]);
            p[1] = static_cast<uint8_t>(rgb[1]);
            p[0] = static_cast<uint8_t>(rgb[2]);
            return;
        }
        DibInfo info = image_;
        info.keepAlpha = 1;
        DibPixel pixel{static_cast<uint8_t>(rgb[2]), static_cast<uint8_t>(rgb[1]), static_cast<uint8_t>(rgb[0]), 255, 0, 1};
        DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &pixel);
    }

private:
    const DibInfo& image_;
    int32_t bytes_;
};

// One region: the two walks from a seed.
class RegionWalk {
public:
    RegionWalk(const RegionFillPlanes& planes, const ImagePixels& pixels, const RegionFillProgress& progress)
        : planes_(planes), pixels_(pixels), progress_(progress) {}

    // Walk 0 from (x, y): sums, count and claimed boundary; returns the cost.
    int64_t Measure(int32_t x, int32_t y) {
        count_ = 0;
        sums_[0] = sums_[1] = sums_[2] = 0;
        int64_t cost = 0;
        Add(x, y);
        ++cost;
        Walk(x, y, [&](int32_t nx, int32_t ny, uint8_t* m, uint8_t code) {
            if (*m == kMaskRegion) {
                *m = static_cast<uint8_t>((code << 4) | 15);
                Add(nx, ny);
                ++cost;
                return true;
            }
            if ((*m & 7) == 0) {
                *m = kMaskClaimed;
                Add(nx, ny);
                ++cost;
            }
            return false;
        });
        return cost;
    }

    // Walk 1 from (x, y): paints interior and claimed boundary pixels;
    // keep leaves their colours and only sets or clears the lowest bits.
    int64_t Paint(int32_t x, int32_t y, const int32_t* interior, const int32_t* boundary, bool keep) {
        int64_t cost = 1;
        *Mask(x, y) = static_cast<uint8_t>((kSeedCode << 4) | 7);
        PaintPixel(x, y, interior, keep, true);
        Walk(x, y, [&](int32_t nx, int32_t ny, uint8_t* m, uint8_t code) {
            if ((*m & 15) == kMeasuredLowNibble) {
                *m = static_cast<uint8_t>((code << 4) | 7);
                PaintPixel(nx, ny, interior, keep, true);
                ++cost;
                return true;
            }
            if (*m == kMaskClaimed) {
                *m = kMaskDone;
                PaintPixel(nx, ny, boundary, keep, false);
                ++cost;
            }
            return false;
        });
        return cost;
    }

    int64_t count() const { return count_; }
    const int64_t* sums() const { return sums_; }

private:
    uint8_t* Mask(int32_t x, int32_t y) const { return planes_.mask + y * planes_.maskStride + x; }
    void Add(int32_t x, int32_t y) {
        int32_t rgb[3];
        pixels_.Read(planes_.left + x, planes_.top + y, rgb);
        sums_[0] += rgb[0];
        sums_[1] += rgb[1];
        sums_[2] += rgb[2];
        ++count_;
    }
    void PaintPixel(int32_t x, int32_t y, const int32_t* colour, bool keep, bool interior) const {
        if (!keep) {
            pixels_.Write(planes_.left + x, planes_.top + y, colour);
            return;
        }
        int32_t rgb[3];
        pixels_.Read(planes_.left + x, planes_.top + y, rgb);
        for (int32_t& c : rgb) c = interior ? (c | 1) : (c & ~1);
        pixels_.Write(planes_.left + x, planes_.top + y, rgb);
    }

    // The stack-free depth-first walk: a pixel's mask byte holds how it was
    // entered (high nibble: 6 up, 5 right, 4 down, 3 left, 15 the seed) and
    // a countdown of the directions left to try (low three bits 7..3: up,
    // right, down, left). visit(x, y, mask, code) returns true when it
    // entered the neighbour.
    template <typename Visit>
    void Walk(int32_t x, int32_t y, Visit visit) {
        static constexpr int32_t dx[4] = {0, 1, 0, -1};
        static constexpr int32_t dy[4] = {-1, 0, 1, 0};
        // A region may be the whole picture: the walk tests for a cancel
        // now and then, and a cancelled run keeps nothing it leaves.
        for (int32_t steps = 1;; ++steps) {
            if (steps % kStepsPerCancelTest == 0 && progress_(0, 1)) return;
            uint8_t* m = Mask(x, y);
            const int32_t countdown = *m & 7;
            if (countdown > kLastTry) {
                const int32_t direction = 7 - countdown;
                *m = static_cast<uint8_t>(*m - 1);
                const int32_t nx = x + dx[direction];
                const int32_t ny = y + dy[direction];
                if (nx < 0 || ny < 0 || nx >= planes_.width || ny >= planes_.height) continue;
                if (visit(nx, ny, Mask(nx, ny), static_cast<uint8_t>(6 - direction))) {
                    x = nx;
                    y = ny;
                }
                continue;
            }
            const int32_t entered = *m >> 4;
            if (entered == kSeedCode || entered < 3 || entered > 6) return;
            const int32_t back = (6 - entered + 2) & 3;
            x += dx[back];
            y += dy[back];
        }
    }

    const RegionFillPlanes& planes_;
    const ImagePixels& pixels_;
    const RegionFillProgress& progress_;
    int64_t count_ = 0;
    int64_t sums_[3] = {0, 0, 0};
};

}  // namespace

void RegionColour(const RegionFillRule& rule, int64_t n, const int64_t* sums, int32_t* randomState, int32_t* rgb) {
    const uint32_t options = rule.options;
    const int32_t amount = rule.amount;
    const int64_t divisor = std::max<int64_t>(n, 1);
    for (int32_t i = 0; i < 3; ++i) rgb[i] = static_cast<int32_t>(sums[i] / divisor);
    const int32_t luma = Luminance(rgb[0], rgb[1], rgb[2]);
    int32_t spread = amount;
    if ((options & kFillWhiteOrBlack) != 0) {
        const int64_t square = int64_t{amount} * amount;
        rgb[0] = rgb[1] = rgb[2] = n < square ? 255 : 0;
        spread = 0;
    } else if ((options & kFillShrinkBySize) != 0) {
        spread = static_cast<int32_t>((kKeptRegionPixels - std::min<int64_t>(n, kKeptRegionPixels)) * amount / kKeptRegionPixels);
    }
    if ((options & kFillSaturation) != 0) {
        const int32_t f = ((Draw(randomState) % 10000) * spread / 10000 + 16) * 16;
        for (int32_t i = 0; i < 3; ++i) rgb[i] = Clamp255(luma + ((rgb[i] - luma) * f >> 8));
    } else if ((options & kFillBrightness) != 0) {
        const int32_t v = FoldIntoByte((Draw(randomState) % 20000 - 10000) * spread / 10000 + luma);
        for (int32_t i = 0; i < 3; ++i) rgb[i] = Clamp255(rgb[i] + v - luma);
    } else {
        for (int32_t i = 0; i < 3; ++i) {
            rgb[i] = FoldIntoByte(rgb[i] + (Draw(randomState) % 10000) * (2 * spread + 1) / 10000 - spread);
        }
        if ((options & kFillKeepLuma) != 0) {
            const int32_t shift = luma - Luminance(rgb[0], rgb[1], rgb[2]);
            for (int32_t i = 0; i < 3; ++i) rgb[i] = Clamp255(rgb[i] + shift);
        }
    }
}

}  // namespace region_fill

void WalkRegionsWithBudget(const RegionFillPlanes& planes, const RegionFillRule& rule, RegionWalkPosition* position,
                           int32_t* randomState, const RegionFillProgress& progress) {
    using namespace region_fill;
    const ImagePixels pixels(planes.image);
    RegionWalk walk(planes, pixels, progress);
    const uint32_t o = rule.options;
    while (position->budget >= 1 && position->y < planes.height) {
        const int32_t x = position->x;
        const int32_t y = position->y;
        if (++position->x >= planes.width) {
            position->x = 0;
            ++position->y;
        }
        uint8_t* m = planes.mask + y * planes.maskStride + x;
        if (*m == kMaskBoundary) {
            *m = kMaskDone;
            position->budget -= 2;
            continue;
        }
        if (*m != kMaskRegion) continue;
        position->budget -= walk.Measure(x, y);
        if (progress(int64_t{y} * planes.width + x, int64_t{planes.width} * planes.height)) return;
        int32_t colour[3];
        RegionColour(rule, walk.count(), walk.sums(), randomState, colour);
        int32_t interior[3];
        int32_t boundary[3];
        for (int32_t i = 0; i < 3; ++i) {
            interior[i] = colour[i] | 1;
            boundary[i] = rule.tone[colour[i]] & ~1 & 255;
        }
        const bool keep = (o & kFillShrinkBySize) != 0 && walk.count() >= kKeptRegionPixels;
        position->budget -= walk.Paint(x, y, interior, boundary, keep);
    }
}
