#include "app/growcut.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"

namespace {

// 1 / (3 x 255²): a full-range difference in all three channels weakens an
// attack to nothing.
constexpr double kDifferenceScale = 5.126233499935922e-6;
// Bytes per pixel a run is charged with when deciding whether it fits:
// the working arrays (colour 4, flag 1, labels 2, strengths 16, the list of
// changes up to 4), the result copy 4, and room to spare.
constexpr int64_t kBytesPerPixel = 40;

// Neighbours in the order their attacks are tried; the last winner decides.
constexpr int32_t kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

struct Cells {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> colour;  // blue, green, red, unused per pixel
    std::vector<uint8_t> active;
    std::vector<int8_t> label, nextLabel;  // -1 background, 0 none, +1 object
    std::vector<double> strength, nextStrength;
    // Pixels whose next label and strength differ from the current ones.
    std::vector<uint32_t> changed;
};

// One visit of pixel p at (x, y). Border pixels test that their neighbours
// lie inside; interior pixels have all eight at fixed distances.
template <bool kBorder>
inline void Visit(Cells& c, const int64_t* offsets, int32_t x, int32_t y) {
    const int64_t p = static_cast<int64_t>(y) * c.width + x;
    const double* strength = c.strength.data();
    uint8_t* active = c.active.data();
    const double strengthP = strength[p];
    active[p] = strengthP < 1.0;
    const uint8_t* colourP = &c.colour[static_cast<size_t>(p) * 4];
    int64_t winner = -1;
    double best = 0;
    for (int32_t k = 0; k < 8; ++k) {
        if (kBorder) {
            const int32_t nx = x + kNeighbours[k][0];
            const int32_t ny = y + kNeighbours[k][1];
            if (nx < 0 || ny < 0 || nx >= c.width || ny >= c.height) continue;
        }
        const int64_t q = p + offsets[k];
        const uint8_t* colourQ = &c.colour[static_cast<size_t>(q) * 4];
        const int32_t db = colourP[0] - colourQ[0];
        const int32_t dg = colourP[1] - colourQ[1];
        const int32_t dr = colourP[2] - colourQ[2];
        const int32_t d2 = db * db + dg * dg + dr * dr;
        const double g = 1 - d2 * kDifferenceScale;
        const double strengthQ = strength[q];
        const double attack = g * strengthQ;
        // Every neighbour that beats p takes it in turn: the last one wins.
        const bool wins = attack > strengthP;
        winner = wins ? q : winner;
        best = wins ? attack : best;
        active[q] = strengthQ < 1.0;
    }
    if (winner >= 0) {
        c.nextLabel[static_cast<size_t>(p)] = c.label[static_cast<size_t>(winner)];
        c.nextStrength[static_cast<size_t>(p)] = best;
        c.changed.push_back(static_cast<uint32_t>(p));
    }
}

// One pass; true when a label or strength changed. The changes are then
// taken over, so next and current agree again.
bool Pass(Cells& c) {
    int64_t offsets[8];
    for (int32_t k = 0; k < 8; ++k) offsets[k] = static_cast<int64_t>(kNeighbours[k][1]) * c.width + kNeighbours[k][0];
    c.changed.clear();
    for (int32_t y = 0; y < c.height; ++y) {
        const bool borderRow = y == 0 || y == c.height - 1;
        const uint8_t* active = &c.active[static_cast<size_t>(static_cast<int64_t>(y) * c.width)];
        for (int32_t x = 0; x < c.width; ++x) {
            if (active[x] == 0) continue;
            if (borderRow || x == 0 || x == c.width - 1) {
                Visit<true>(c, offsets, x, y);
            } else {
                Visit<false>(c, offsets, x, y);
            }
        }
    }
    for (uint32_t p : c.changed) {
        c.label[p] = c.nextLabel[p];
        c.strength[p] = c.nextStrength[p];
    }
    return !c.changed.empty();
}

}  // namespace

void GrowCutSeeds::Reset() { slots_.fill(GrowCutSeed{}); }

void GrowCutSeeds::Toggle(int32_t x, int32_t y, int32_t exclude) {
    for (GrowCutSeed& seed : slots_) {
        if (seed.Empty()) continue;
        if (x >= seed.x - kGrowCutSeedReach && x <= seed.x + kGrowCutSeedReach && y >= seed.y - kGrowCutSeedReach &&
            y <= seed.y + kGrowCutSeedReach) {
            seed.x = seed.y = kGrowCutEmptySlot;
            return;
        }
    }
    for (GrowCutSeed& seed : slots_) {
        if (seed.Empty()) {
            seed = {x, y, exclude};
            return;
        }
    }
}

int32_t GrowCutSeeds::Count() const {
    return static_cast<int32_t>(std::count_if(slots_.begin(), slots_.end(), [](const GrowCutSeed& s) { return !s.Empty(); }));
}

bool GrowCutFitsMemory(int64_t width, int64_t height) {
    // On Linux a large allocation succeeds and the process dies when the
    // pages are touched, so the run asks for no more than half the memory.
    const int64_t pages = sysconf(_SC_PHYS_PAGES);
    const int64_t pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return true;
    return width * height * kBytesPerPixel <= pages / 2 * pageSize;
}

PackedDib* RunGrowCut(PackedDib* image, const GrowCutSeeds& seeds, int32_t offsetX, int32_t offsetY,
                      GrowCutOutcome* outcome) {
    *outcome = GrowCutOutcome{};
    DibInfo info{};
    if (DibGetInfo(image, &info) == 0 || !GrowCutFitsMemory(info.width, info.height)) return nullptr;
    DibPtr copy(DibDuplicate(image, kDibDupTo32));
    DibInfo copyInfo{};
    if (!copy || DibGetInfo(copy.get(), &copyInfo) == 0) return nullptr;

    Cells c;
    c.width = info.width;
    c.height = info.height;
    const size_t n = static_cast<size_t>(static_cast<int64_t>(c.width) * c.height);
    c.colour.resize(n * 4);
    c.active.assign(n, 0);
    c.label.assign(n, 0);
    c.strength.assign(n, 0.0);
    std::vector<DibPixel> row(static_cast<size_t>(c.width));
    for (int32_t y = 0; y < c.height; ++y) {
        DibReadPixels(&info, 0, y, DibRunWord(c.width, 1), kRunRect, row.data());
        uint8_t* out = &c.colour[static_cast<size_t>(static_cast<int64_t>(y) * c.width) * 4];
        for (const DibPixel& p : row) {
            *out++ = p.blue;
            *out++ = p.green;
            *out++ = p.red;
            *out++ = 0;
        }
    }
    for (const GrowCutSeed& seed : seeds.Slots()) {
        if (seed.Empty()) continue;
        const int32_t sx = seed.x - offsetX;
        const int32_t sy = seed.y - offsetY;
        if (sx < 0 || sy < 0 || sx >= c.width || sy >= c.height) continue;
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t x = std::clamp(sx + dx, 0, c.width - 1);
                const int32_t y = std::clamp(sy + dy, 0, c.height - 1);
                const size_t p = static_cast<size_t>(static_cast<int64_t>(y) * c.width + x);
                c.label[p] = seed.exclude != 0 ? -1 : 1;
                c.strength[p] = 1.0;
                c.active[p] = 1;
            }
        }
    }
    c.changed.reserve(n);
    c.nextLabel = c.label;
    c.nextStrength = c.strength;

    ProgressBegin(kGrowCutMaxPasses);
    for (int32_t pass = 0; pass < kGrowCutMaxPasses; ++pass) {
        const bool changed = Pass(c);
        outcome->passes = pass + 1;
        if (ProgressTick() != 0) {
            ProgressEnd();
            outcome->status = GrowCutStatus::kCancelled;
            return nullptr;
        }
        if (!changed) break;
    }

    for (int32_t y = 0; y < c.height; ++y) {
        DibReadPixels(&copyInfo, 0, y, DibRunWord(c.width, 1), kRunRect, row.data());
        const size_t base = static_cast<size_t>(static_cast<int64_t>(y) * c.width);
        for (int32_t x = 0; x < c.width; ++x) {
            outcome->activePixels += c.active[base + static_cast<size_t>(x)] != 0;
            row[static_cast<size_t>(x)].alpha = c.label[base + static_cast<size_t>(x)] >= 1 ? 255 : 0;
        }
        DibWritePixels(&copyInfo, 0, y, DibRunWord(c.width, 1), kRunRect, row.data());
    }
    ProgressEnd();
    outcome->status = GrowCutStatus::kDone;
    outcome->pixels = static_cast<int64_t>(n);
    char text[96];
    std::snprintf(text, sizeof text, "%d/%d (%f)", outcome->activePixels, static_cast<int32_t>(n),
                  static_cast<double>(outcome->activePixels) / static_cast<double>(n));
    outcome->statusText = text;
    return copy.release();
}
