// The region fill in one scan. The walks (region_fill_walks.cpp) measure
// a region, take its colour and walk it again to paint it; but walk 1
// retraces walk 0's steps exactly (the same seed, the same order of
// directions, and the unentered pixels of the region are exactly those
// walk 0 left), so walk 0 already leaves each pixel's mask code, and the
// paint needs only to know whose pixel it is. So each region is walked
// once, leaving in every pixel it takes the region's number in place of
// the colour it has just added to the sums; the budget of the lines
// decides which line's random numbers each region's colour draws, as on
// the walks; and then every row is painted from the numbers, side by side.
//
// Regions that lie inside a band of rows are walked by their band, side by
// side: a region's walk depends on nothing outside it, and the regions of
// one band meet in scan order there as on the walks. What a band cannot
// settle is left to the scan of the whole selection that follows: the
// regions that reach a band's first or last row (marked first, and walked
// by the scan), and the boundary pixels such a region or another band may
// claim, which the scan claims or passes in scan order. The scan also
// spends the budget and draws every region's colour in order.

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "engine/engine_constants.h"
#include "engine/engine_threads.h"
#include "imagelib/pixel_run_addressing.h"
#include "stages/generators/region_fill_codes.h"

namespace {

using namespace region_fill;

// Marks of the bands, left for the scan: a pixel of a region that reaches
// a band's first or last row, and a boundary pixel a band passed unclaimed.
// Neither is a byte a walk leaves, claims or enters; a mask that holds
// them already goes to the walks.
constexpr uint8_t kMaskCrossing = 0xF4;
constexpr uint8_t kMaskBandDone = 0xF5;
// The seed's mask byte once walk 0 has left it.
constexpr uint8_t kMeasuredSeed = (kSeedCode << 4) | kMeasuredLowNibble;

// Region numbers fill the three colour bytes; the colours of this many
// regions at most are kept (8 bytes each), beyond which the walks fill.
constexpr int64_t kMostRegions = int64_t{1} << 21;
constexpr int64_t kStepsPerProgress = 4096;
// About as often as the walks test for a cancel (every 4096 of their steps,
// some five a pixel); a power of two.
constexpr int64_t kPixelsPerPoll = 512;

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

// The bands of rows: band k is rows first[k] .. first[k + 1] - 1.
struct RowBands {
    int32_t count;
    std::vector<int32_t> first;

    RowBands(int32_t rows, int32_t threads) : count(std::clamp(threads, 1, rows)) {
        for (int32_t k = 0; k <= count; ++k) first.push_back(BandStart(rows, k, count));
    }
};

// Whether the mask holds a byte the walks or the bands take for one of
// their own marks, and the most regions each band can seed: a seed has no
// region pixel above it or to its left.
bool MaskSuits(const RegionFillPlanes& planes, const RowBands& bands, std::vector<int64_t>* seeds) {
    seeds->assign(static_cast<size_t>(bands.count), 0);
    std::vector<uint8_t> foreign(static_cast<size_t>(bands.count), 0);
    RunRowBands(bands.count, planes.height, [&](int32_t band, int32_t first, int32_t end) {
        int64_t count = 0;
        bool marks = false;
        for (int32_t y = first; y < end; ++y) {
            const uint8_t* row = planes.mask + y * planes.maskStride;
            const uint8_t* above = y > 0 ? row - planes.maskStride : nullptr;
            for (int32_t x = 0; x < planes.width; ++x) {
                const uint8_t m = row[x];
                marks = marks || m == kMaskClaimed || (m & 15) == kMeasuredLowNibble || m == kMaskCrossing ||
                        m == kMaskBandDone;
                if (m == kMaskRegion && (x == 0 || row[x - 1] != kMaskRegion) &&
                    (above == nullptr || above[x] != kMaskRegion)) {
                    ++count;
                }
            }
        }
        (*seeds)[static_cast<size_t>(band)] = count;
        foreign[static_cast<size_t>(band)] = marks ? 1 : 0;
    });
    return std::none_of(foreign.begin(), foreign.end(), [](uint8_t f) { return f != 0; });
}

// What a walk has taken so far.
struct Taken {
    int64_t red;
    int64_t green;
    int64_t blue;
    int64_t count;
};

// Adds pixel q's colour and leaves the region's number in its place.
Taken Take(Taken t, uint8_t* q, uint32_t number) {
    t.red += q[2];
    t.green += q[1];
    t.blue += q[0];
    ++t.count;
    q[0] = static_cast<uint8_t>(number);
    q[1] = static_cast<uint8_t>(number >> 8);
    q[2] = static_cast<uint8_t>(number >> 16);
    return t;
}

// Walk 0 of the walks from the seed (x, y) through the pixels of mask byte
// `region`, the same steps in the same order, with the pixel writes of
// walk 1 left to the paint. claim(x, y, mask) says whether a claimable
// neighbour is the walk's to claim now; poll() is asked now and then
// whether the run is cancelled, which ends the walk where it stands.
//
// The walks count a pixel's directions down in its mask byte at every try;
// here the labels are the four tries of a pixel in their order, and a walk
// that enters a neighbour leaves in the pixel's byte the countdown of the
// tries after it, and on its way back resumes at that try (the bytes a
// neighbour's test can see are never the region's byte nor have the lowest
// three bits clear, as there). Each byte ends as walk 0 leaves it.
// Everything the walk uses is held in locals: its byte stores could alias
// any memory it would otherwise read again after each of them.
template <int32_t kBytes, typename Claim, typename Poll>
Taken WalkRegion(const RegionFillPlanes& planes, const SelectionPixels& pixels, int32_t x, int32_t y, uint32_t number,
                 uint8_t region, Claim claim, Poll poll) {
    const int64_t stride = planes.maskStride;
    const int64_t rowStep = pixels.rowStep;
    const int32_t lastX = planes.width - 1;
    const int32_t lastY = planes.height - 1;
    uint8_t* m = planes.mask + y * stride + x;
    uint8_t* p = pixels.At(x, y);
    Taken taken = Take(Taken{0, 0, 0, 0}, p, number);
    int32_t code = kSeedCode;
    uint8_t b;
    uint8_t* n;
tryUp:
    if (y != 0) {
        n = m - stride;
        b = *n;
        if (b == region) {
            taken = Take(taken, p - rowStep, number);
            *m = static_cast<uint8_t>((code << 4) | 14);
            code = 6;
            *n = static_cast<uint8_t>((code << 4) | 15);
            --y;
            m = n;
            p -= rowStep;
            if ((taken.count & (kPixelsPerPoll - 1)) == 0 && poll()) return taken;
            goto tryUp;
        }
        if ((b & 7) == 0 && claim(x, y - 1, n)) {
            taken = Take(taken, p - rowStep, number);
            *n = kMaskClaimed;
        }
    }
tryRight:
    if (x != lastX) {
        n = m + 1;
        b = *n;
        if (b == region) {
            taken = Take(taken, p + kBytes, number);
            *m = static_cast<uint8_t>((code << 4) | 13);
            code = 5;
            *n = static_cast<uint8_t>((code << 4) | 15);
            ++x;
            m = n;
            p += kBytes;
            if ((taken.count & (kPixelsPerPoll - 1)) == 0 && poll()) return taken;
            goto tryUp;
        }
        if ((b & 7) == 0 && claim(x + 1, y, n)) {
            taken = Take(taken, p + kBytes, number);
            *n = kMaskClaimed;
        }
    }
tryDown:
    if (y != lastY) {
        n = m + stride;
        b = *n;
        if (b == region) {
            taken = Take(taken, p + rowStep, number);
            *m = static_cast<uint8_t>((code << 4) | 12);
            code = 4;
            *n = static_cast<uint8_t>((code << 4) | 15);
            ++y;
            m = n;
            p += rowStep;
            if ((taken.count & (kPixelsPerPoll - 1)) == 0 && poll()) return taken;
            goto tryUp;
        }
        if ((b & 7) == 0 && claim(x, y + 1, n)) {
            taken = Take(taken, p + rowStep, number);
            *n = kMaskClaimed;
        }
    }
tryLeft:
    if (x != 0) {
        n = m - 1;
        b = *n;
        if (b == region) {
            taken = Take(taken, p - kBytes, number);
            *m = static_cast<uint8_t>((code << 4) | 11);
            code = 3;
            *n = static_cast<uint8_t>((code << 4) | 15);
            --x;
            m = n;
            p -= kBytes;
            if ((taken.count & (kPixelsPerPoll - 1)) == 0 && poll()) return taken;
            goto tryUp;
        }
        if ((b & 7) == 0 && claim(x - 1, y, n)) {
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
            return taken;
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

template <typename Claim, typename Poll>
Taken WalkRegion(const RegionFillPlanes& planes, const SelectionPixels& pixels, int32_t x, int32_t y, uint32_t number,
                 uint8_t region, Claim claim, Poll poll) {
    return pixels.bytes == 3 ? WalkRegion<3>(planes, pixels, x, y, number, region, claim, poll)
                             : WalkRegion<4>(planes, pixels, x, y, number, region, claim, poll);
}

// Marks kMaskCrossing every region pixel of rows first .. end - 1 joined
// inside them to a region pixel of row first or end - 1, a run at a time.
void MarkCrossingRegions(const RegionFillPlanes& planes, int32_t first, int32_t end) {
    const int64_t stride = planes.maskStride;
    const int32_t lastX = planes.width - 1;
    std::vector<std::pair<int32_t, int32_t>> stack;
    auto pushRuns = [&](int32_t y, int32_t left, int32_t right) {
        const uint8_t* row = planes.mask + y * stride;
        for (int32_t x = left; x <= right; ++x) {
            if (row[x] == kMaskRegion && (x == left || row[x - 1] != kMaskRegion)) stack.emplace_back(x, y);
        }
    };
    pushRuns(first, 0, lastX);
    if (end - 1 != first) pushRuns(end - 1, 0, lastX);
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        uint8_t* row = planes.mask + y * stride;
        if (row[x] != kMaskRegion) continue;
        int32_t left = x;
        int32_t right = x;
        while (left > 0 && row[left - 1] == kMaskRegion) --left;
        while (right < lastX && row[right + 1] == kMaskRegion) ++right;
        std::fill(row + left, row + right + 1, kMaskCrossing);
        if (y > first) pushRuns(y - 1, left, right);
        if (y + 1 < end) pushRuns(y + 1, left, right);
    }
}

// A region a band walked: what it took, and the boundary pixels next to it
// it could not settle (contested[first .. end - 1] of its band).
struct BandRegion {
    Taken taken;
    size_t contestedFirst;
    size_t contestedEnd;
};

struct BandWalks {
    std::vector<BandRegion> regions;
    std::vector<int64_t> contested;  // y * width + x
};

// A band's own regions in scan order, numbered from `number`; the boundary
// pixels it passes unclaimed and can settle become kMaskBandDone.
void WalkBandRegions(const RegionFillPlanes& planes, const SelectionPixels& pixels, int32_t first, int32_t end,
                     uint32_t number, BandWalks* walks) {
    MarkCrossingRegions(planes, first, end);
    const int64_t stride = planes.maskStride;
    const int32_t lastX = planes.width - 1;
    // A boundary pixel on the band's edge rows may be claimed by a region
    // of another band, and one next to a crossing region by that region.
    auto contested = [&](int32_t x, int32_t y, const uint8_t* m) {
        if (y == first || y == end - 1) return true;
        return m[-stride] == kMaskCrossing || m[stride] == kMaskCrossing || (x > 0 && m[-1] == kMaskCrossing) ||
               (x < lastX && m[1] == kMaskCrossing);
    };
    for (int32_t y = first; y < end; ++y) {
        uint8_t* row = planes.mask + y * stride;
        for (int32_t x = 0; x <= lastX; ++x) {
            const uint8_t m = row[x];
            if (m == kMaskBoundary) {
                if (!contested(x, y, row + x)) row[x] = kMaskBandDone;
                continue;
            }
            if (m != kMaskRegion) continue;
            BandRegion region;
            region.contestedFirst = walks->contested.size();
            region.taken = WalkRegion(planes, pixels, x, y, number++, kMaskRegion,
                                      [&](int32_t cx, int32_t cy, const uint8_t* c) {
                                          if (!contested(cx, cy, c)) return true;
                                          walks->contested.push_back(int64_t{cy} * planes.width + cx);
                                          return false;
                                      },
                                      [] { return false; });
            region.contestedEnd = walks->contested.size();
            walks->regions.push_back(region);
        }
    }
}

// The 8 mask bytes from m, and which of them are `byte` (the high bit of
// each such byte set, exactly).
uint64_t WordAt(const uint8_t* m) {
    uint64_t word;
    std::memcpy(&word, m, sizeof word);
    return word;
}
uint64_t BytesEqual(uint64_t word, uint8_t byte) {
    constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7Fu;
    const uint64_t v = word ^ (0x0101010101010101u * byte);
    return ~(((v & kLows) + kLows) | v) & ~kLows;
}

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

// Paints every pixel a walk took from its region's number, and leaves the
// mask codes walk 1 would: 2 for a claimed pixel, the low nibble 3 for a
// region pixel, and 2 for the boundary pixels the bands passed.
void PaintFromNumbers(const RegionFillPlanes& planes, const SelectionPixels& pixels, const std::vector<uint32_t>& colours,
                      const RowBands& bands) {
    const int32_t bytes = pixels.bytes;
    RunRowBands(bands.count, planes.height, [&](int32_t, int32_t first, int32_t end) {
        for (int32_t y = first; y < end; ++y) {
            uint8_t* mask = planes.mask + y * planes.maskStride;
            uint8_t* p = pixels.At(0, y);
            for (int32_t x = 0; x < planes.width; ++x, p += bytes) {
                const uint8_t m = mask[x];
                int32_t slot;
                if (m == kMaskBandDone) {
                    mask[x] = kMaskDone;
                    continue;
                }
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
    const RowBands bands(planes.height, threads);
    std::vector<int64_t> seeds;
    if (!MaskSuits(planes, bands, &seeds)) return false;
    // Band k numbers its regions from base[k]; the scan numbers the
    // crossing regions after all of them.
    std::vector<uint32_t> base(static_cast<size_t>(bands.count));
    int64_t mostRegions = 0;
    for (int32_t k = 0; k < bands.count; ++k) {
        base[static_cast<size_t>(k)] = static_cast<uint32_t>(mostRegions);
        mostRegions += seeds[static_cast<size_t>(k)];
    }
    if (mostRegions > kMostRegions) return false;

    const SelectionPixels pixels(planes, bytes);
    std::vector<BandWalks> walks(static_cast<size_t>(bands.count));
    RunRowBands(bands.count, planes.height, [&](int32_t band, int32_t first, int32_t end) {
        WalkBandRegions(planes, pixels, first, end, base[static_cast<size_t>(band)], &walks[static_cast<size_t>(band)]);
    });

    LineBudget budget(schedule);
    std::vector<uint32_t> colours(2 * static_cast<size_t>(mostRegions));
    uint32_t crossingNumber = static_cast<uint32_t>(mostRegions);
    std::vector<size_t> nextRegion(static_cast<size_t>(bands.count), 0);
    const int64_t total = int64_t{planes.width} * planes.height;
    int64_t stepsToProgress = kStepsPerProgress;
    const auto alwaysClaim = [](int32_t, int32_t, const uint8_t*) { return true; };
    int32_t band = 0;
    int64_t passed = 0;
    bool linesLeft = true;
    for (int32_t y = 0; y < planes.height && linesLeft; ++y) {
        while (y >= bands.first[static_cast<size_t>(band) + 1]) ++band;
        BandWalks& bandWalks = walks[static_cast<size_t>(band)];
        uint8_t* row = planes.mask + y * planes.maskStride;
        for (int32_t x = 0; x < planes.width; ++x) {
            // A band's passes cost the budget and nothing else: the scan
            // counts them and spends them at its next stop, which reaches
            // the same line as spending them one by one (the budget only
            // grows when a stop finds it spent).
            if (x % 8 == 0 && x + 8 <= planes.width) {
                const uint64_t word = WordAt(row + x);
                if ((BytesEqual(word, kMaskBoundary) | BytesEqual(word, kMaskCrossing) |
                     BytesEqual(word, kMeasuredSeed)) == 0) {
                    passed += std::popcount(BytesEqual(word, kMaskBandDone));
                    x += 7;
                    continue;
                }
            }
            const uint8_t m = row[x];
            if (m == kMaskBandDone) {
                ++passed;
                continue;
            }
            if (m != kMaskBoundary && m != kMaskCrossing && m != kMeasuredSeed) continue;
            budget.Spend(2 * passed);
            passed = 0;
            linesLeft = budget.Reach();
            if (!linesLeft) break;
            if (m == kMaskBoundary) {
                row[x] = kMaskDone;
                budget.Spend(2);
                continue;
            }
            uint32_t number;
            Taken taken;
            if (m == kMaskCrossing) {
                number = crossingNumber++;
                colours.resize(2 * size_t{crossingNumber});
                bool cancelled = false;
                taken = WalkRegion(planes, pixels, x, y, number, kMaskCrossing, alwaysClaim, [&] {
                    cancelled = progress(0, 1);
                    return cancelled;
                });
                if (cancelled) return true;
            } else {
                const size_t index = nextRegion[static_cast<size_t>(band)]++;
                const BandRegion& region = bandWalks.regions[index];
                number = base[static_cast<size_t>(band)] + static_cast<uint32_t>(index);
                taken = region.taken;
                for (size_t k = region.contestedFirst; k < region.contestedEnd; ++k) {
                    const int64_t at = bandWalks.contested[k];
                    const int32_t cy = static_cast<int32_t>(at / planes.width);
                    const int32_t cx = static_cast<int32_t>(at % planes.width);
                    uint8_t* c = planes.mask + cy * planes.maskStride + cx;
                    if ((*c & 7) != 0) continue;
                    *c = kMaskClaimed;
                    taken = Take(taken, pixels.At(cx, cy), number);
                }
            }
            stepsToProgress -= taken.count;
            if (stepsToProgress <= 0) {
                stepsToProgress = kStepsPerProgress;
                if (progress(int64_t{y} * planes.width + x, total)) return true;
            }
            budget.Spend(2 * taken.count);
            const int64_t sums[3] = {taken.red, taken.green, taken.blue};
            int32_t colour[3];
            RegionColour(rule, taken.count, sums, budget.randomState(), colour);
            int32_t boundaryColour[3];
            for (int32_t i = 0; i < 3; ++i) {
                boundaryColour[i] = rule.tone[colour[i]] & ~1 & 255;
                colour[i] |= 1;
            }
            colours[2 * size_t{number}] = Packed(colour);
            colours[2 * size_t{number} + 1] = Packed(boundaryColour);
        }
    }
    PaintFromNumbers(planes, pixels, colours, bands);
    return true;
}
