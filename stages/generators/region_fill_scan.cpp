// The region fill in one scan. The walks (region_fill_walks.cpp) measure
// a region, take its colour and walk it again to paint it; but walk 1
// retraces walk 0's steps exactly (the same seed, the same order of
// directions, and the unentered pixels of the region are exactly those
// walk 0 left), so walk 0 already leaves each pixel's mask code, and the
// paint needs only to know whose pixel it is. So the scan walks each region
// once, leaving in every pixel it takes the region's number in place of the
// colour it has just added to the sums; the budget of the lines decides
// which line's random numbers each region's colour draws, as on the walks;
// and then every row is painted from the numbers, side by side.

#include <algorithm>
#include <vector>

#include "engine/engine_constants.h"
#include "engine/engine_threads.h"
#include "imagelib/pixel_run_addressing.h"
#include "stages/generators/region_fill_codes.h"

namespace {

using namespace region_fill;

// Region numbers fill the three colour bytes; the colours of this many
// regions at most are kept (8 bytes each), beyond which the walks fill.
constexpr int64_t kMostRegions = int64_t{1} << 21;
constexpr int64_t kStepsPerProgress = int64_t{1} << 16;

// The selection's pixels of the working image, 3 or 4 bytes each: row y
// starts at origin + y * rowStep (rows go up or down in memory).
struct SelectionPixels {
    uint8_t* origin;
    int64_t rowStep;
    int32_t bytes;

    SelectionPixels(const RegionFillPlanes& planes, int32_t pixelBytes) : bytes(pixelBytes) {
        origin = RowAddress(planes.image, planes.top) + int64_t{planes.left} * pixelBytes;
        rowStep = planes.height > 1 ? RowAddress(planes.image, planes.top + 1) - RowAddress(planes.image, planes.top) : 0;
    }
    uint8_t* At(int32_t x, int32_t y) const { return origin + y * rowStep + int64_t{x} * bytes; }
};

int32_t StoredBytes(const DibInfo& image) {
    if (image.bits == nullptr) return 0;
    if (image.bitCount == 24) return 3;
    const bool plain32 = image.bitCount == 32 && (image.compression == 0 || (image.masks[0] == 0xFF0000u &&
                                                                              image.masks[1] == 0xFF00u &&
                                                                              image.masks[2] == 0xFFu));
    return plain32 ? 4 : 0;
}

// Whether the mask holds a byte the walks take for one of their own marks,
// and the most regions there can be: a seed has no region pixel above it
// or to its left.
bool MaskSuits(const RegionFillPlanes& planes, int32_t threads, int64_t* mostRegions) {
    const int32_t bands = std::clamp(threads, 1, std::max(planes.height, 1));
    std::vector<int64_t> seeds(static_cast<size_t>(bands), 0);
    std::vector<uint8_t> foreign(static_cast<size_t>(bands), 0);
    RunRowBands(bands, planes.height, [&](int32_t band, int32_t first, int32_t end) {
        int64_t count = 0;
        bool marks = false;
        for (int32_t y = first; y < end; ++y) {
            const uint8_t* row = planes.mask + y * planes.maskStride;
            const uint8_t* above = y > 0 ? row - planes.maskStride : nullptr;
            for (int32_t x = 0; x < planes.width; ++x) {
                const uint8_t m = row[x];
                marks = marks || m == kMaskClaimed || (m & 15) == kMeasuredLowNibble;
                if (m == kMaskRegion && (x == 0 || row[x - 1] != kMaskRegion) &&
                    (above == nullptr || above[x] != kMaskRegion)) {
                    ++count;
                }
            }
        }
        seeds[static_cast<size_t>(band)] = count;
        foreign[static_cast<size_t>(band)] = marks ? 1 : 0;
    });
    *mostRegions = 0;
    for (int32_t k = 0; k < bands; ++k) {
        if (foreign[static_cast<size_t>(k)] != 0) return false;
        *mostRegions += seeds[static_cast<size_t>(k)];
    }
    return true;
}

// Walk 0 of the walks from a seed, the same steps in the same order, with
// the pixel writes of walk 1 left to the paint: each pixel taken adds its
// colour to the sums and keeps the region's number in its place. The walks
// count a pixel's directions down in its mask byte at every try; here the
// next direction stays in a register while the walk is at the pixel, and
// the byte takes it when the walk moves on (the bytes a neighbour's test
// can see are never 255 nor have the lowest three bits clear, as there),
// and each byte ends as walk 0 leaves it.
class RegionMeasure {
public:
    RegionMeasure(const RegionFillPlanes& planes, const SelectionPixels& pixels) : planes_(planes), pixels_(pixels) {}

    // Returns the pixels taken.
    int64_t Walk(int32_t x, int32_t y, uint32_t number) {
        return pixels_.bytes == 3 ? WalkFrom<3>(x, y, number) : WalkFrom<4>(x, y, number);
    }

    int64_t count() const { return count_; }
    const int64_t* sums() const { return sums_; }

private:
    // What a walk has taken so far.
    struct Taken {
        int64_t red;
        int64_t green;
        int64_t blue;
        int64_t count;
    };
    // Adds pixel q's colour and leaves the region's number in its place.
    static Taken Take(Taken t, uint8_t* q, uint32_t number) {
        t.red += q[2];
        t.green += q[1];
        t.blue += q[0];
        ++t.count;
        q[0] = static_cast<uint8_t>(number);
        q[1] = static_cast<uint8_t>(number >> 8);
        q[2] = static_cast<uint8_t>(number >> 16);
        return t;
    }

    // Everything the walk uses is held in locals: its byte stores could
    // alias any member, which would be read again after each of them. The
    // labels are the four tries of a pixel in their order: a walk that
    // enters a neighbour leaves in the pixel's byte the countdown of the
    // tries after it, and on its way back resumes at that try.
    template <int32_t kBytes>
    int64_t WalkFrom(int32_t x, int32_t y, uint32_t number) {
        const int64_t stride = planes_.maskStride;
        const int64_t rowStep = pixels_.rowStep;
        const int32_t lastX = planes_.width - 1;
        const int32_t lastY = planes_.height - 1;
        uint8_t* m = planes_.mask + y * stride + x;
        uint8_t* p = pixels_.At(x, y);
        Taken taken = Take(Taken{0, 0, 0, 0}, p, number);
        int32_t code = kSeedCode;
        uint8_t b;
        uint8_t* n;
    tryUp:
        if (y != 0) {
            n = m - stride;
            b = *n;
            if (b == kMaskRegion) {
                taken = Take(taken, p - rowStep, number);
                *m = static_cast<uint8_t>((code << 4) | 14);
                code = 6;
                *n = static_cast<uint8_t>((code << 4) | 15);
                --y;
                m = n;
                p -= rowStep;
                goto tryUp;
            }
            if ((b & 7) == 0) {
                taken = Take(taken, p - rowStep, number);
                *n = kMaskClaimed;
            }
        }
    tryRight:
        if (x != lastX) {
            n = m + 1;
            b = *n;
            if (b == kMaskRegion) {
                taken = Take(taken, p + kBytes, number);
                *m = static_cast<uint8_t>((code << 4) | 13);
                code = 5;
                *n = static_cast<uint8_t>((code << 4) | 15);
                ++x;
                m = n;
                p += kBytes;
                goto tryUp;
            }
            if ((b & 7) == 0) {
                taken = Take(taken, p + kBytes, number);
                *n = kMaskClaimed;
            }
        }
    tryDown:
        if (y != lastY) {
            n = m + stride;
            b = *n;
            if (b == kMaskRegion) {
                taken = Take(taken, p + rowStep, number);
                *m = static_cast<uint8_t>((code << 4) | 12);
                code = 4;
                *n = static_cast<uint8_t>((code << 4) | 15);
                ++y;
                m = n;
                p += rowStep;
                goto tryUp;
            }
            if ((b & 7) == 0) {
                taken = Take(taken, p + rowStep, number);
                *n = kMaskClaimed;
            }
        }
    tryLeft:
        if (x != 0) {
            n = m - 1;
            b = *n;
            if (b == kMaskRegion) {
                taken = Take(taken, p - kBytes, number);
                *m = static_cast<uint8_t>((code << 4) | 11);
                code = 3;
                *n = static_cast<uint8_t>((code << 4) | 15);
                --x;
                m = n;
                p -= kBytes;
                goto tryUp;
            }
            if ((b & 7) == 0) {
                taken = Take(taken, p - kBytes, number);
                *n = kMaskClaimed;
            }
        }
    finished:
        *m = static_cast<uint8_t>((code << 4) | kMeasuredLowNibble);
        switch (code) {
            case 6:  // entered going up: back down
                ++y;
                m += stride;
                p += rowStep;
                break;
            case 5:
                --x;
                --m;
                p -= kBytes;
                break;
            case 4:
                --y;
                m -= stride;
                p -= rowStep;
                break;
            case 3:
                ++x;
                ++m;
                p += kBytes;
                break;
            default:  // the seed
                count_ = taken.count;
                sums_[0] = taken.red;
                sums_[1] = taken.green;
                sums_[2] = taken.blue;
                return taken.count;
        }
        b = *m;
        code = b >> 4;
        switch (b & 7) {
            case 6: goto tryRight;
            case 5: goto tryDown;
            case 4: goto tryLeft;
            default: goto finished;
        }
    }

    const RegionFillPlanes& planes_;
    const SelectionPixels& pixels_;
    int64_t count_ = 0;
    int64_t sums_[3] = {0, 0, 0};
};

uint32_t Packed(const int32_t* rgb) {
    return static_cast<uint32_t>(rgb[2]) | (static_cast<uint32_t>(rgb[1]) << 8) | (static_cast<uint32_t>(rgb[0]) << 16);
}

// The walks' budget of the lines: the line that reaches each seed or
// boundary pixel of the scan, and the random state its regions draw from.
class LineBudget {
public:
    explicit LineBudget(const RegionFillSchedule& schedule) : schedule_(schedule) {
        budget_ = 2 * int64_t{schedule.lineLength};
        randomState_ = schedule.seedBase;
    }
    // False when no line is left (the walks never get there).
    bool Reach() {
        while (budget_ < 1) {
            if (++line_ >= schedule_.lineCount) return false;
            budget_ += 2 * int64_t{schedule_.lineLength};
            randomState_ = line_ * kLineSeedFactor + schedule_.seedBase;
        }
        return true;
    }
    void Spend(int64_t cost) { budget_ -= cost; }
    int32_t* randomState() { return &randomState_; }

private:
    const RegionFillSchedule& schedule_;
    int64_t budget_;
    int32_t line_ = 0;
    int32_t randomState_;
};

// Paints every pixel the scan took from its region's number, and leaves
// the mask codes walk 1 would: 2 for a claimed pixel, the low nibble 3 for
// a region pixel.
void PaintFromNumbers(const RegionFillPlanes& planes, const SelectionPixels& pixels, const std::vector<uint32_t>& colours,
                      int32_t threads) {
    const int32_t bytes = pixels.bytes;
    RunRowBands(threads, planes.height, [&](int32_t, int32_t first, int32_t end) {
        for (int32_t y = first; y < end; ++y) {
            uint8_t* mask = planes.mask + y * planes.maskStride;
            uint8_t* p = pixels.At(0, y);
            for (int32_t x = 0; x < planes.width; ++x, p += bytes) {
                const uint8_t m = mask[x];
                int32_t slot;
                if (m == kMaskClaimed) {
                    mask[x] = kMaskDone;
                    slot = 1;
                } else if ((m & 15) == kMeasuredLowNibble) {
                    mask[x] = static_cast<uint8_t>((m & 0xF0) | kPaintedLowNibble);
                    slot = 0;
                } else {
                    continue;
                }
                const uint32_t number = p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
                const uint32_t colour = colours[2 * size_t{number} + static_cast<size_t>(slot)];
                p[0] = static_cast<uint8_t>(colour);
                p[1] = static_cast<uint8_t>(colour >> 8);
                p[2] = static_cast<uint8_t>(colour >> 16);
            }
        }
    });
}

}  // namespace

bool FillRegionsInOneScan(const RegionFillPlanes& planes, const RegionFillRule& rule, const RegionFillSchedule& schedule,
                          int32_t threads, const RegionFillProgress& progress) {
    const int32_t bytes = StoredBytes(planes.image);
    if (bytes == 0 || (rule.options & kFillShrinkBySize) != 0 || planes.width <= 0 || planes.height <= 0) return false;
    int64_t mostRegions = 0;
    if (!MaskSuits(planes, threads, &mostRegions) || mostRegions > kMostRegions) return false;

    const SelectionPixels pixels(planes, bytes);
    RegionMeasure measure(planes, pixels);
    LineBudget budget(schedule);
    std::vector<uint32_t> colours;
    colours.reserve(2 * static_cast<size_t>(mostRegions));
    const int64_t total = int64_t{planes.width} * planes.height;
    int64_t stepsToProgress = kStepsPerProgress;
    bool linesLeft = true;
    for (int32_t y = 0; y < planes.height && linesLeft; ++y) {
        uint8_t* row = planes.mask + y * planes.maskStride;
        for (int32_t x = 0; x < planes.width; ++x) {
            const uint8_t m = row[x];
            if (m != kMaskBoundary && m != kMaskRegion) continue;
            linesLeft = budget.Reach();
            if (!linesLeft) break;
            if (m == kMaskBoundary) {
                row[x] = kMaskDone;
                budget.Spend(2);
                continue;
            }
            stepsToProgress -= measure.Walk(x, y, static_cast<uint32_t>(colours.size() / 2));
            if (stepsToProgress <= 0) {
                stepsToProgress = kStepsPerProgress;
                if (progress(int64_t{y} * planes.width + x, total)) return true;
            }
            budget.Spend(2 * measure.count());
            int32_t colour[3];
            RegionColour(rule, measure.count(), measure.sums(), budget.randomState(), colour);
            int32_t boundary[3];
            for (int32_t i = 0; i < 3; ++i) {
                boundary[i] = rule.tone[colour[i]] & ~1 & 255;
                colour[i] |= 1;
            }
            colours.push_back(Packed(colour));
            colours.push_back(Packed(boundary));
        }
    }
    PaintFromNumbers(planes, pixels, colours, threads);
    return true;
}
