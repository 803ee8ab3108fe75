// Region fill through the mask plane: FlagQuantisedEdges marks where the
// median quantised colour changes, RegionGrowFill floods every 4-connected
// area of unfilled pixels with its (varied) mean colour and paints the
// boundary pixels around it through a tone table.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/pixel_run_addressing.h"
#include "stages/generators/generator_conventions.h"

namespace {

// Mask codes of the region walk.
constexpr uint8_t kMaskBoundary = 0;
constexpr uint8_t kMaskClaimed = 1;
constexpr uint8_t kMaskDone = 2;
constexpr uint8_t kMaskRegion = 255;
constexpr uint8_t kSeedCode = 15;
constexpr uint8_t kMeasuredLowNibble = 11;  // a pixel walk 0 left behind
constexpr int32_t kLastTry = 3;             // countdown value once all four directions are tried

constexpr uint32_t kFillWhiteOrBlack = 0x08000000u;
constexpr uint32_t kFillShrinkBySize = 0x04000000u;
constexpr uint32_t kFillKeepLuma = 0x02000000u;
constexpr uint32_t kFillBrightness = 0x01000000u;
constexpr uint32_t kFillSaturation = 0x00800000u;
constexpr int32_t kKeptRegionPixels = 4096;
constexpr int32_t kStepsPerCancelTest = 4096;

constexpr int32_t kMaxEdgeRadius = 7;

int32_t Clamp255(int32_t x) { return std::clamp(x, 0, 255); }

struct EdgeState {
    uint32_t levelBit[256];
    int32_t radius;
    int32_t levels;
    uint32_t previous[kWorkLineRecords];
    uint32_t histogram[kWorkLineRecords][3];
};
static_assert(FitsStageScratch<EdgeState>(1));

struct FillState {
    int32_t x;
    int32_t y;
    int64_t budget;
    int32_t tone[256];
};
static_assert(FitsStageScratch<FillState>(1));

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

// One region of RegionGrowFill: the two walks from a seed.
class RegionWalk {
public:
    RegionWalk(CFilterEngine& engine, const ImagePixels& pixels) : engine_(engine), pixels_(pixels) {
        const DibArea& area = engine.selection;
        left_ = area.left;
        top_ = area.top;
        width_ = area.width;
        height_ = area.height;
        stride_ = engine.sourceImage.width;
    }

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
    int64_t sum(int32_t channel) const { return sums_[channel]; }

private:
    uint8_t* Mask(int32_t x, int32_t y) const {
        return engine_.maskPlane + static_cast<int64_t>(top_ + y) * stride_ + left_ + x;
    }
    void Add(int32_t x, int32_t y) {
        int32_t rgb[3];
        pixels_.Read(left_ + x, top_ + y, rgb);
        sums_[0] += rgb[0];
        sums_[1] += rgb[1];
        sums_[2] += rgb[2];
        ++count_;
    }
    void PaintPixel(int32_t x, int32_t y, const int32_t* colour, bool keep, bool interior) const {
        if (!keep) {
            pixels_.Write(left_ + x, top_ + y, colour);
            return;
        }
        int32_t rgb[3];
        pixels_.Read(left_ + x, top_ + y, rgb);
        for (int32_t& c : rgb) c = interior ? (c | 1) : (c & ~1);
        pixels_.Write(left_ + x, top_ + y, rgb);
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
            if (steps % kStepsPerCancelTest == 0 && engine_.PassProgress(0, 1)) return;
            uint8_t* m = Mask(x, y);
            const int32_t countdown = *m & 7;
            if (countdown > kLastTry) {
                const int32_t direction = 7 - countdown;
                *m = static_cast<uint8_t>(*m - 1);
                const int32_t nx = x + dx[direction];
                const int32_t ny = y + dy[direction];
                if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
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

    CFilterEngine& engine_;
    const ImagePixels& pixels_;
    int32_t left_ = 0;
    int32_t top_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int64_t stride_ = 0;
    int64_t count_ = 0;
    int64_t sums_[3] = {0, 0, 0};
};

// The colour of a region after walk 0: varied as the options say.
void RegionColour(CFilterEngine& engine, uint32_t options, int32_t amount, const RegionWalk& walk, int32_t* rgb) {
    const int64_t n = walk.count();
    const int64_t divisor = std::max<int64_t>(n, 1);
    for (int32_t i = 0; i < 3; ++i) rgb[i] = static_cast<int32_t>(walk.sum(i) / divisor);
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
        const int32_t f = ((engine.StepRandomSeed() % 10000) * spread / 10000 + 16) * 16;
        for (int32_t i = 0; i < 3; ++i) rgb[i] = Clamp255(luma + ((rgb[i] - luma) * f >> 8));
    } else if ((options & kFillBrightness) != 0) {
        const int32_t v = FoldIntoByte((engine.StepRandomSeed() % 20000 - 10000) * spread / 10000 + luma);
        for (int32_t i = 0; i < 3; ++i) rgb[i] = Clamp255(rgb[i] + v - luma);
    } else {
        for (int32_t i = 0; i < 3; ++i) {
            rgb[i] = FoldIntoByte(rgb[i] + (engine.StepRandomSeed() % 10000) * (2 * spread + 1) / 10000 - spread);
        }
        if ((options & kFillKeepLuma) != 0) {
            const int32_t shift = luma - Luminance(rgb[0], rgb[1], rgb[2]);
            for (int32_t i = 0; i < 3; ++i) rgb[i] = Clamp255(rgb[i] + shift);
        }
    }
}

const uint8_t* ToneCurve(const CFilterEngine& engine, uint32_t options) {
    switch (options >> 28) {
        case 1: return engine.curveTable[kCurveSquare];
        case 2: return engine.curveTable[kCurveInverseSquare];
        case 4: return engine.curveTable[kCurveS];
        case 8: return engine.curveTable[kCurveInverseS];
        default: return nullptr;
    }
}

}  // namespace

void CFilterEngine::FlagQuantisedEdges(int32_t levels, int32_t radius, int32_t boost) {
    if (!running) {
        AddStage3(&CFilterEngine::FlagQuantisedEdges, 1, 1, 1, levels, radius, boost);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    EdgeState* state = StageScratchAs<EdgeState>(*this);
    const int32_t n = lineLength;
    if (firstLine) {
        FillMaskPlane(255);
        state->radius = std::clamp(radius, 0, kMaxEdgeRadius);
        state->levels = std::clamp(levels, 2, 4);
        std::memset(state->histogram, 0, sizeof(uint32_t) * 3 * static_cast<size_t>(n));
        for (int32_t v = 0; v < 256; ++v) state->levelBit[v] = static_cast<uint32_t>((v * state->levels) >> 5) & ~7u;
    }
    const int32_t b = state->radius;
    const uint32_t magnitude = boost < 0 ? 0u - static_cast<uint32_t>(boost) : static_cast<uint32_t>(boost);
    const int32_t h = static_cast<int32_t>(magnitude * 256u) / 100;
    auto addRow = [&](const DibPixel* row, int32_t sign) {
        for (int32_t i = 0; i < n; ++i) {
            const int32_t r = row[i].red;
            const int32_t g = row[i].green;
            const int32_t bl = row[i].blue;
            const int32_t rb = Clamp255(r + ((h * (2 * r - g - bl)) >> 8));
            const int32_t gb = Clamp255(g + ((h * (2 * g - r - bl)) >> 8));
            const int32_t bb = Clamp255(bl + ((h * (2 * bl - r - g)) >> 8));
            uint32_t* word = state->histogram[i];
            const uint32_t unit = static_cast<uint32_t>(sign);
            word[0] += unit << state->levelBit[rb];
            word[1] += unit << state->levelBit[gb];
            word[2] += unit << state->levelBit[bb];
        }
    };
    if (firstLine) {
        for (int32_t k = -b; k <= b; ++k) addRow(window[kWindowCentre + k], 1);
    } else {
        addRow(window[kWindowCentre + b], 1);
        addRow(window[kWindowCentre - b - 1], -1);
    }
    // The horizontal window as a running sum of packed counters.
    uint32_t sums[3] = {0, 0, 0};
    for (int32_t i = 0; i < std::min(b, n); ++i) {
        for (int32_t c = 0; c < 3; ++c) sums[c] += state->histogram[i][c];
    }
    uint32_t left = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (i + b < n) {
            for (int32_t c = 0; c < 3; ++c) sums[c] += state->histogram[i + b][c];
        }
        if (i - b - 1 >= 0) {
            for (int32_t c = 0; c < 3; ++c) sums[c] -= state->histogram[i - b - 1][c];
        }
        uint32_t code = 0;
        for (int32_t c = 0; c < 3; ++c) {
            const int32_t c0 = sums[c] & 255;
            const int32_t c1 = (sums[c] >> 8) & 255;
            const int32_t c2 = (sums[c] >> 16) & 255;
            const int32_t c3 = (sums[c] >> 24) & 255;
            const int32_t half = (c0 + c1 + c2 + c3) / 2;
            const uint32_t level = c0 + c1 < c2 + c3 ? (c3 >= half ? 3 : 2) : (c0 < half ? 1 : 0);
            code |= level << (2 * c);
        }
        if ((i > 0 && code != left) || (!firstLine && code != state->previous[i])) {
            maskLine[static_cast<int64_t>(i) * maskStep] = 0;
        }
        state->previous[i] = code;
        left = code;
    }
    ReadLineFrom(&sourceImage, outputLine);
}

void CFilterEngine::RegionGrowFill(int32_t options, int32_t amount) {
    if (!running) {
        AddStage2(&CFilterEngine::RegionGrowFill, 1, 0, 0, options, amount < 0 ? 0 - amount : amount);
        return;
    }
    if (maskPlane == nullptr || lineLength <= 0) return;
    FillState* state = StageScratchAs<FillState>(*this);
    const uint32_t o = static_cast<uint32_t>(options);
    if (firstLine) {
        state->x = 0;
        state->y = 0;
        state->budget = 0;
        const int32_t k = options & 0xFF;
        const uint8_t* curve = ToneCurve(*this, o);
        const int32_t weight = k * 256 / 100;
        for (int32_t v = 0; v < 256; ++v) state->tone[v] = curve != nullptr ? (curve[v] * weight + v * (256 - weight)) >> 8 : k;
    }
    state->budget += 2 * int64_t{lineLength};
    const ImagePixels pixels(workingImage);
    RegionWalk walk(*this, pixels);
    const int64_t stride = sourceImage.width;
    while (state->budget >= 1 && state->y < selection.height) {
        const int32_t x = state->x;
        const int32_t y = state->y;
        if (++state->x >= selection.width) {
            state->x = 0;
            ++state->y;
        }
        uint8_t* m = maskPlane + (selection.top + y) * stride + selection.left + x;
        if (*m == kMaskBoundary) {
            *m = kMaskDone;
            state->budget -= 2;
            continue;
        }
        if (*m != kMaskRegion) continue;
        state->budget -= walk.Measure(x, y);
        if (PassProgress(int64_t{y} * selection.width + x, int64_t{selection.width} * selection.height)) return;
        int32_t colour[3];
        RegionColour(*this, o, amount, walk, colour);
        int32_t interior[3];
        int32_t boundary[3];
        for (int32_t i = 0; i < 3; ++i) {
            interior[i] = colour[i] | 1;
            boundary[i] = state->tone[colour[i]] & ~1 & 255;
        }
        const bool keep = (o & kFillShrinkBySize) != 0 && walk.count() >= kKeptRegionPixels;
        state->budget -= walk.Paint(x, y, interior, boundary, keep);
    }
}
