/*
 * Draws two radial patterns about the effect centre. RadialSegmentsStage fills rings with random
 * coloured arcs, using tables drawn into the stage scratch on the first line; it never reads the
 * image. PolarMosaicStage runs two passes over a grid of rings by sectors. The first pass adds
 * each input pixel into its cell. The second turns the sums into means, greys or random colours on
 * its first line, then blends each pixel from its cell and its neighbours by a weight curve.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

// Rings of random arcs: 32 ring slots of up to 32 arcs, and an empty core.
constexpr int32_t kRingSlots = 32;
constexpr int32_t kArcSlots = 32;
// Ring indices below 7 show the background; each later ring uses slot ring % 32.
constexpr int32_t kEmptyCoreRings = 7;
constexpr int32_t kMinimumArcs = 4;

struct SegmentTables {
    int32_t arcs[kRingSlots];
    int32_t phase[kRingSlots];
    DibPixel colour[kRingSlots][kArcSlots];
};
static_assert(FitsStageScratch<SegmentTables>(1));

// Ring-and-sector mosaic cells: colour sums from the first pass, mean
// colours for the second; a curve of ring blend weights in front.
struct MosaicCell {
    int64_t blue;
    int64_t green;
    int64_t red;
    int64_t count;
};
constexpr int32_t kCurveEntries = 129;
// The 129 curve integers fill whole cells at the front of the table: 516 bytes round up to 17
// cells of 32 bytes.
constexpr size_t kCurveCells = (kCurveEntries * sizeof(int32_t) + sizeof(MosaicCell) - 1) / sizeof(MosaicCell);
constexpr size_t kMosaicCellLimit = size_t{1} << 22;
constexpr int32_t kPlainRings = 5;          // rings always blank in the blank modes
constexpr int32_t kBlankMode = 1;            // whole rings blank
constexpr int32_t kRandomBlankMode = 2;      // single cells blank
constexpr uint32_t kRandomColours = 0x80000000u;
constexpr double kThreeHalfPi = 4.7123889803850005;
constexpr double kTwoPi = 6.283185307179586;

// Where a pixel lies among the rings and sectors, as fractional values.
struct MosaicPlace {
    double ring;
    double sector;
};

// q is rings per pixel, from c rings across the half diagonal. With a half diagonal of 500 and c
// of 10, q is 1/50.0001, so a corner 500 away reaches just under ring 10 and rings is 9 + 2 = 11.
struct MosaicGeometry {
    int32_t sectors;
    int32_t rings;
    double q;

    MosaicGeometry(const CFilterEngine& e, int32_t b, int32_t c) : sectors(std::max(b, 1)) {
        q = 1.0 / (std::sqrt(e.selection.halfWidth * e.selection.halfWidth +
                             e.selection.halfHeight * e.selection.halfHeight) / c + 0.0001);
        // A c of 0 or below gives q = 0, which puts every pixel in ring 0.
        if (!std::isfinite(q) || q < 0.0) q = 0.0;
        double farthest = 0.0;
        for (const double cx : {0.0, e.selection.lastColumn})
            for (const double cy : {0.0, e.selection.lastRow})
                farthest = std::max(farthest, std::hypot(cx - e.centreX, cy - e.centreY));
        // One ring more than the farthest corner reaches, for the blend toward the next ring.
        rings = TruncToInt32(farthest * q) + 2;
        if (rings < 2) rings = 2;
    }
    size_t CellCount() const { return static_cast<size_t>(rings) * static_cast<size_t>(sectors); }
    MosaicPlace Place(double dx, double dy) const {
        const double ring = std::sqrt(dx * dx + dy * dy) * q;
        // Turns run from 0.25 to 1.25, and the added 1 keeps the value positive. With 8 sectors, a
        // pixel straight right of the centre gets (0.75 + 1) * 8 = 14, which is sector (8 + 14) %
        // 8 = 6.
        const double sector = sectors * ((kThreeHalfPi - std::atan2(dy, dx)) / kTwoPi + 1.0);
        return {ring, sector};
    }
    int32_t Sector(double sectorValue) const { return (sectors + TruncToInt32(sectorValue)) % sectors; }
    int32_t Ring(double ringValue) const { return std::min(TruncToInt32(ringValue), rings - 1); }
};

// Weight 0 gives a and 256 gives b. For example, a 100, b 200 and weight 64 give (19200 + 12800)
// >> 8 = 125.
int32_t Blend(int32_t a, int32_t b, int32_t weight) { return ((256 - weight) * a + weight * b) >> 8; }

}  // namespace

void CFilterEngine::RadialSegmentsStage(int32_t rings, int32_t maxArcs, int32_t colour, int32_t variation) {
    if (!running) {
        AddStage4(&CFilterEngine::RadialSegmentsStage, 1, 1, 1, rings, maxArcs, colour, variation);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    SegmentTables& t = *StageScratchAs<SegmentTables>(*this);
    if (firstLine) {
        DibPixel base = backgroundPixel;
        ColourCodeToPixel(&base, colour);
        base.inside = 1;
        for (int32_t slot = 0; slot < kRingSlots; ++slot) {
            const int32_t arcDraw = StepRandomSeed() % 10000;
            // MaxArcs 12 with a draw of 5000 gives 4 + 8 * 5000 / 10000 = 8 arcs; a maxArcs below
            // 5 keeps 4. The phase is a whole percent of a turn.
            t.arcs[slot] = maxArcs >= kMinimumArcs + 1 ? kMinimumArcs + (maxArcs - kMinimumArcs) * arcDraw / 10000
                                                       : kMinimumArcs;
            t.phase[slot] = (StepRandomSeed() % 10000) / 100;
        }
        for (int32_t slot = 0; slot < kRingSlots; ++slot) {
            for (int32_t arc = 0; arc < kArcSlots; ++arc) {
                DibPixel& entry = t.colour[slot][arc];
                // About half the entries, those whose draw is above 4999, become background.
                if (StepRandomSeed() % 10000 > 4999) {
                    entry = backgroundPixel;
                    continue;
                }
                auto vary = [&](uint8_t channel) {
                    // Shifts the channel by a draw spread from minus variation to plus variation.
                    // Even slots are then halved, so alternate rings come out darker.
                    const int32_t v = ReflectByte(channel + (StepRandomSeed() % 10000) * (2 * variation + 1) / 10000 -
                                                  variation);
                    return static_cast<uint8_t>((slot & 1) == 0 ? v >> 1 : v);
                };
                entry = base;
                entry.red = vary(base.red);
                entry.green = vary(base.green);
                entry.blue = vary(base.blue);
            }
        }
    }
    const double half = std::sqrt(selection.halfWidth * selection.halfWidth + selection.halfHeight * selection.halfHeight);
    const double k = half > 0.0 ? rings / half : 0.0;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double dx = x - centreX;
        const double dy = y - centreY;
        const int32_t o = TruncToInt32(std::sqrt(dx * dx + dy * dy) * k);
        if (o < kEmptyCoreRings) {
            outputLine[i] = backgroundPixel;
            continue;
        }
        const int32_t slot = o % kRingSlots;
        const double v = PolarTurns(dx, dy) + t.phase[slot] / 100.0;
        // The modulo keeps arc counts above 32 inside the colour table.
        const int32_t arc = TruncToInt32((v - TruncToInt32(v)) * t.arcs[slot]) % kArcSlots;
        outputLine[i] = t.colour[slot][arc];
    }
}

void CFilterEngine::PolarMosaicStage(int32_t mode, int32_t sectors, int32_t rings, int32_t smooth, int32_t power) {
    if (!running) {
        AddStage5(&CFilterEngine::PolarMosaicStage, 2, 1, 1, mode, sectors, rings, smooth, power);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    const MosaicGeometry g(*this, sectors, rings);
    // A mosaic finer than its table can hold leaves the picture as it is.
    MosaicCell* table = g.CellCount() <= kMosaicCellLimit ? StageTable<MosaicCell>(*this, kCurveCells + g.CellCount())
                                                          : nullptr;
    if (table == nullptr) {
        std::copy(inputLine, inputLine + lineLength, outputLine);
        return;
    }
    int32_t* curve = reinterpret_cast<int32_t*>(table);
    MosaicCell* cells = table + kCurveCells;
    auto cell = [&](int32_t ring, int32_t sector) -> MosaicCell& {
        return cells[static_cast<size_t>(ring) * static_cast<size_t>(g.sectors) + static_cast<size_t>(sector)];
    };
    int32_t x = lineX;
    int32_t y = lineY;
    if (passIndex == 0) {
        // Pass 0 clears the sums on its first line, then adds each input pixel to its cell and
        // copies the pixel through.
        if (firstLine) std::fill(cells, cells + g.CellCount(), MosaicCell{});
        for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
            const DibPixel& p = inputLine[i];
            const MosaicPlace place = g.Place(x - centreX, y - centreY);
            MosaicCell& c = cell(g.Ring(place.ring), g.Sector(place.sector));
            c.blue += p.blue;
            c.green += p.green;
            c.red += p.red;
            ++c.count;
            outputLine[i] = p;
        }
        return;
    }
    if (firstLine) {
        for (int32_t i = 0; i < kCurveEntries; ++i) {
            // Power 0 keeps the curve linear; power 2 takes 96 to 72 and then to 40, pulling the
            // middle weights toward 0.
            int32_t h = i;
            // The squaring settles at 0 or 128 long before 64 rounds.
            for (int32_t n = 0; n < std::min(power, 64); ++n) h = (h * h) >> 7;
            curve[i] = h;
        }
        // Colour draws run on their own copy of randomState, which is swapped in and back out
        // around them, so they form a sequence apart from the blank draws.
        int32_t colourState = randomState;
        const int32_t blankMode = mode & 0xFF;
        for (int32_t j = 0; j < g.rings; ++j) {
            MosaicCell last{};
            bool ringBlank = false;
            if (blankMode == kBlankMode) {
                // Without a seed, the blank rings are those where j & 3 < 2: rings 0, 1, 4, 5, 8,
                // 9 and so on.
                ringBlank = j < kPlainRings || (seedBase != 0 ? StepRandomSeed() % 10000 < 5000 : (j & 3) < 2);
            }
            for (int32_t s = 0; s < g.sectors; ++s) {
                MosaicCell& c = cell(j, s);
                if (c.count > 0) {
                    // An empty cell takes the mean of the last filled cell before it in the ring,
                    // or black if none came before. Each cell keeps its own count.
                    last = MosaicCell{c.blue / c.count, c.green / c.count, c.red / c.count, 1};
                }
                c = MosaicCell{last.blue, last.green, last.red, c.count};
                bool blank = ringBlank;
                if (blankMode == kRandomBlankMode) blank = j < kPlainRings || StepRandomSeed() % 10000 < 5000;
                if (blankMode == kBlankMode || blankMode == kRandomBlankMode) {
                    // Blank cells turn black; the others alternate between 124 and 132 in a
                    // checkerboard of ring and sector.
                    const int64_t grey = blank ? 0 : (((j ^ s) & 1) != 0 ? 124 : 132);
                    c.blue = c.green = c.red = grey;
                }
                // Black cells, blank ones included, stay black when random colours are on.
                if ((static_cast<uint32_t>(mode) & kRandomColours) != 0 && (c.blue | c.green | c.red) != 0) {
                    const int32_t kept = randomState;
                    randomState = colourState;
                    c.red = (StepRandomSeed() % 10000) * 256 / 10000;
                    c.green = (StepRandomSeed() % 10000) * 256 / 10000;
                    c.blue = (StepRandomSeed() % 10000) * 256 / 10000;
                    colourState = randomState;
                    randomState = kept;
                }
            }
        }
    }
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const MosaicPlace place = g.Place(x - centreX, y - centreY);
        const int32_t l = g.Ring(place.ring);
        // Fr is the ring fraction in 256ths, w is its distance from the ring's middle, and l2 is
        // the nearer neighbouring ring. A ring value of 3.75 gives fr 192, w 64 and l2 = 4; with
        // power 0 that mixes 3/4 of ring 3 with 1/4 of ring 4.
        const int32_t fr = TruncToInt32((place.ring - TruncToInt32(place.ring)) * 256.0);
        const int32_t w = fr > 128 ? fr - 128 : 128 - fr;
        const int32_t l2 = fr > 128 ? std::min(l + 1, g.rings - 1) : std::max(l, 1) - 1;
        const int32_t u = curve[std::min(w, kCurveEntries - 1)];
        const int32_t o = g.Sector(place.sector);
        int32_t n = 0;
        int32_t o2 = o;
        // Without smooth, n is 0, so only the pixel's own sector counts along the angle.
        if (smooth != 0) {
            const int32_t fs = TruncToInt32((place.sector - TruncToInt32(place.sector)) * 256.0);
            n = fs > 128 ? fs - 128 : 128 - fs;
            o2 = fs > 128 ? (o + 1) % g.sectors : (o + g.sectors - 1) % g.sectors;
        }
        const MosaicCell& a = cell(l, o);
        const MosaicCell& b = cell(l, o2);
        const MosaicCell& c = cell(l2, o);
        const MosaicCell& d = cell(l2, o2);
        auto mix = [&](int64_t pa, int64_t pb, int64_t pc, int64_t pd) {
            const int32_t inner = Blend(static_cast<int32_t>(pa), static_cast<int32_t>(pb), n);
            const int32_t outer = Blend(static_cast<int32_t>(pc), static_cast<int32_t>(pd), n);
            return static_cast<uint8_t>(Blend(inner, outer, u));
        };
        DibPixel& out = outputLine[i];
        out.blue = mix(a.blue, b.blue, c.blue, d.blue);
        out.green = mix(a.green, b.green, c.green, d.green);
        out.red = mix(a.red, b.red, c.red, d.red);
        // Alpha comes from the input pixel, not from the cell.
        out.alpha = inputLine[i].alpha;
    }
}
