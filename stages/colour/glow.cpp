#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/filter_engine.h"
#include "engine/line_wavefront.h"
#include "engine/random_seed.h"
#include "engine/stage_tables.h"
#include "engine/tile_layout.h"
#include "imagelib/numeric.h"

// Glitter and sparkle glows: AccumulateGlow scatters flares into the mask
// plane, one per tile at a random bright pixel; ColourizeGlow, queued right
// after it, maps the mask through a colour ramp and smooths it 3 x 3.

namespace {

constexpr int32_t kMaxTileSide = 8192;
constexpr int32_t kLastRayType = 4;
constexpr int32_t kTypeStar = 2;
constexpr int32_t kTypeVerticalStreak = 4;
constexpr int32_t kTypeDiamond = 6;
constexpr int32_t kTypeBar = 7;
constexpr int32_t kTypeBubble = 10;
constexpr int32_t kFirstEmptyType = 12;
constexpr int32_t kRingRecords = kWorkLineRecords + 2;

struct GlowState {
    int32_t size;
    int32_t mix;          // f = strength x 256 / 100
    int32_t rest;         // 256 - f
    int32_t weights[256];
    uint8_t response[256];
};

// Entry: blue, green, red, alpha.
struct RampEntry {
    uint8_t channel[4];
};

struct ColourizeTables {
    RampEntry ramp[256];
    RampEntry ring[3][kRingRecords];
};
static_assert(FitsStageScratch<ColourizeTables>(1));

// The mask plane clipped to the image.
class MaskCanvas {
public:
    MaskCanvas(uint8_t* plane, int32_t width, int32_t height) : plane_(plane), width_(width), height_(height) {}
    bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    uint8_t* At(int32_t x, int32_t y) const { return plane_ + static_cast<size_t>(y) * width_ + x; }
    void Raise(int32_t x, int32_t y, int32_t value) {
        if (!Inside(x, y)) return;
        uint8_t* p = At(x, y);
        if (value > *p) *p = static_cast<uint8_t>(std::min(value, 255));
    }
    void Screen(int32_t x, int32_t y, int32_t value) {
        if (!Inside(x, y)) return;
        uint8_t* p = At(x, y);
        *p = static_cast<uint8_t>(255 - (255 - value) * (255 - *p) / 255);
    }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

private:
    uint8_t* plane_;
    int32_t width_;
    int32_t height_;
};

// One ray of length n from (x, y) along (sx, sy), with thickness side
// pixels on each side: across a straight ray, or offset in x and in y back
// toward the ray's start for a diagonal one.
void DrawRay(MaskCanvas& mask, const uint8_t* inverseSquare, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t n,
             int32_t thickness) {
    const bool diagonal = sx != 0 && sy != 0;
    for (int32_t k = 1; k < n; ++k) {
        const int32_t value = 255 - 255 * k / n;
        const int32_t rx = x + sx * k;
        const int32_t ry = y + sy * k;
        mask.Raise(rx, ry, value);
        for (int32_t l = 1; l <= thickness; ++l) {
            const int32_t side = inverseSquare[(255 * (thickness - l + 1) / (thickness + 1)) & 0xFF] * value / 255 + 1;
            if (diagonal) {
                mask.Raise(rx - sx * l, ry, side);
                mask.Raise(rx, ry - sy * l, side);
            } else {
                mask.Raise(rx + sy * l, ry + sx * l, side);
                mask.Raise(rx - sy * l, ry - sx * l, side);
            }
        }
    }
}

void DrawFlare(MaskCanvas& mask, const GlowState& g, const uint8_t* inverseSquare, int32_t type, int32_t x,
               int32_t y, int32_t n, int32_t thickness) {
    const int32_t h = n / 2;
    if (type <= kLastRayType) {
        if (type == kTypeVerticalStreak && n < 2) return;
        if (mask.Inside(x, y)) *mask.At(x, y) = 255;
        const int32_t straight[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        const int32_t diagonal[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        if (type == 0) {
            for (const auto& d : diagonal) DrawRay(mask, inverseSquare, x, y, d[0], d[1], n, thickness);
        } else if (type == 1 || type == kTypeStar) {
            for (const auto& d : straight) DrawRay(mask, inverseSquare, x, y, d[0], d[1], n, thickness);
            if (type == kTypeStar) {
                const int32_t shorter = (n * 160) >> 8;
                for (const auto& d : diagonal) DrawRay(mask, inverseSquare, x, y, d[0], d[1], shorter, thickness);
            }
        } else if (type == 3) {
            for (int32_t k = 0; k < 2; ++k) DrawRay(mask, inverseSquare, x, y, straight[k][0], straight[k][1], n, thickness);
        } else {
            for (int32_t k = 2; k < 4; ++k) DrawRay(mask, inverseSquare, x, y, straight[k][0], straight[k][1], n, thickness);
        }
        return;
    }
    if (n <= 0) return;
    const int32_t x0 = std::max(x - n, 0);
    const int32_t x1 = std::min(x + n - 1, mask.width() - 1);
    const int32_t y0 = std::max(y - n, 0);
    const int32_t y1 = std::min(y + n - 1, mask.height() - 1);
    const int32_t n2 = n * n;
    const int32_t hh = ((h * 192) >> 8) * ((h * 192) >> 8);
    const int32_t inner = (n - 2) * (n - 2);
    const int32_t span = n2 - inner + 1;
    const int32_t boxWidth = x1 - x0 + 1;
    const int32_t boxHeight = y1 - y0 + 1;
    for (int32_t yy = y0; yy <= y1; ++yy) {
        const int32_t dy = yy - y;
        for (int32_t xx = x0; xx <= x1; ++xx) {
            const int32_t dx = xx - x;
            const int32_t d2 = dx * dx + dy * dy;
            if (type == kTypeDiamond) {
                const int32_t e = std::abs(dx) + std::abs(dy);
                if (e <= n) mask.Screen(xx, yy, g.response[(n - e) * 255 / n]);
            } else if (type == kTypeBar) {
                const int32_t e = std::abs(dx) + 2 * std::max(0, std::abs(dy) - h);
                if (e <= n) mask.Screen(xx, yy, g.response[(n - e) * 255 / n]);
            } else if (type == kTypeBubble) {
                if (d2 > n2) continue;
                int32_t f = 0;
                if (d2 < inner) {
                    const int32_t gx = dx + boxWidth / 4;
                    const int32_t gy = dy + boxHeight / 4;
                    const int32_t lit = hh - gx * gx - gy * gy;
                    if (lit > 0) f = lit * 255 / hh;
                } else {
                    f = (d2 - inner) * 510 / span;
                    if (f > 255) f = 510 - f;
                }
                uint8_t* p = mask.At(xx, yy);
                *p = g.response[(255 - (255 - *p) * (255 - f) / 255) & 0xFF];
            } else if (d2 <= n2) {
                mask.Screen(xx, yy, g.response[(n2 - d2) * 255 / n2]);
            }
        }
    }
}

// What every tile of a glow pass reads, and the mask plane it draws on.
struct GlowPass {
    const DibInfo* image;          // the working image, which the pass only reads
    MaskCanvas mask;
    const GlowState* g;
    const uint8_t* inverseSquare;
    int32_t shape;
    int32_t thickness;
    int64_t tileBound;             // the most pixels a tile may have
};

// A rectangle of the working image read at once, in image coordinates.
struct GlowPixels {
    const DibPixel* pixels = nullptr;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// One tile, in image coordinates: the flare at the first pixel, in an order
// drawn from *random, that is bright enough and that no flare covers yet.
// Its pixels come from `read` when that holds them, else from the image.
void GlowTile(GlowPass& pass, int32_t* random, int32_t* permutation, DibPixel* pixels, int32_t left, int32_t top,
              int32_t width, int32_t height, const GlowPixels& read = {}) {
    const int32_t area = width * height;
    if (area <= 0 || area > pass.tileBound) return;
    const GlowState& g = *pass.g;
    if (read.pixels != nullptr && left >= read.left && top >= read.top && left + width <= read.left + read.width &&
        top + height <= read.top + read.height) {
        for (int32_t row = 0; row < height; ++row) {
            const DibPixel* from = read.pixels + static_cast<size_t>(top - read.top + row) * read.width + (left - read.left);
            std::copy(from, from + width, pixels + static_cast<size_t>(row) * width);
        }
    } else {
        DibReadPixels(pass.image, left, top, DibRunWord(width, height), kRunRect, pixels);
    }
    RandomPermutationFrom(*random, permutation, area);
    for (int32_t k = 0; k < area; ++k) {
        const int32_t index = permutation[k];
        const DibPixel& p = pixels[index];
        if (g.weights[Luminance(p.red, p.green, p.blue)] == 0) continue;
        const int32_t x = left + index % width;
        const int32_t y = top + index / width;
        if (!pass.mask.Inside(x, y) || *pass.mask.At(x, y) != 0) continue;
        *random = NextRandomSeed(*random);
        int32_t n = ((((*random % 67) + 34) * g.mix + 100 * g.rest) >> 8) * g.size / 100;
        n &= ~1;
        if (n == 0) continue;
        if (pass.shape < kFirstEmptyType) DrawFlare(pass.mask, g, pass.inverseSquare, pass.shape, x, y, n, pass.thickness);
        return;
    }
}

// How far from its pixel a flare of the pass may draw, on either axis: its
// size n (the draw gives the factor 34 .. 100) and its rays' thickness.
int64_t FlareReach(const GlowPass& pass) {
    const GlowState& g = *pass.g;
    int64_t reach = 0;
    for (int32_t q = 34; q <= 100; ++q) {
        int32_t n = ((q * g.mix + 100 * g.rest) >> 8) * g.size / 100;
        n &= ~1;
        reach = std::max(reach, std::abs(int64_t{n}));
    }
    return reach + std::abs(int64_t{pass.thickness}) + 1;
}

// A tile's pixels and random order, one set per worker, and the pixels of
// the worker's band of tiles.
struct GlowTileBuffers {
    std::vector<int32_t> permutation;
    std::vector<DibPixel> pixels;
    std::vector<DibPixel> band;
};

// How far along a band goes between two reports of its progress.
constexpr int32_t kGlowReportStep = 64;
// The most pixels of tile buffers the workers beyond the first may hold
// between them.
constexpr int64_t kGlowWorkerTilePixels = int64_t{1} << 18;
// The most pixels of a band of tiles a worker reads at once; a larger band
// reads each tile as it comes to it.
constexpr int64_t kGlowBandPixels = int64_t{1} << 16;

// Every tile of the pass, band of tiles after band as the runner would call
// them, each band from the random state of the line the runner calls it
// on. A tile reads and draws the mask plane only within the flare reach of
// its own pixels, so a band runs side by side with the band before it while
// it trails that band, along the bands, by twice the reach beyond the tile
// it runs. The pass does not write the image, which a band reads at once.
void GlowAllTiles(CFilterEngine& e, GlowPass& pass, int32_t* permutation, DibPixel* pixels) {
    const FilterStage& stage = e.stages[static_cast<size_t>(e.stageIndex)];
    const bool alongRows = e.alongRows != 0;
    const DibArea& selection = e.selection;
    const int32_t across = alongRows ? selection.height : selection.width;
    const int32_t along = alongRows ? selection.width : selection.height;
    const int32_t tileAcross = alongRows ? stage.tileHeight : stage.tileWidth;
    const int32_t tileAlong = alongRows ? stage.tileWidth : stage.tileHeight;
    const int32_t bands = TileCount(across, tileAcross);
    const int32_t tiles = TileCount(along, tileAlong);
    const int64_t lag = 2 * FlareReach(pass);
    int32_t workers = std::min(e.StageThreads(), bands);
    if (workers > 1 && pass.tileBound * (workers - 1) > kGlowWorkerTilePixels) workers = 1;
    std::vector<GlowTileBuffers> buffers(static_cast<size_t>(workers));
    for (size_t w = 1; w < buffers.size(); ++w) {
        buffers[w].permutation.resize(static_cast<size_t>(pass.tileBound));
        buffers[w].pixels.resize(static_cast<size_t>(pass.tileBound));
    }
    const int32_t firstRandom = e.randomState;
    std::vector<int32_t> endRandom(static_cast<size_t>(bands));
    RunWavefrontLines(bands, workers, [&](int32_t band, int32_t worker, WavefrontGate& gate) {
        const int32_t bandStart = TileBoundary(across, bands, band);
        const int32_t bandEnd = TileBoundary(across, bands, band + 1);
        GlowTileBuffers& own = buffers[static_cast<size_t>(worker)];
        int32_t* order = worker == 0 ? permutation : own.permutation.data();
        DibPixel* read = worker == 0 ? pixels : own.pixels.data();
        // The band's pixels in one read; its tiles take theirs from it.
        GlowPixels bandPixels;
        const int32_t bandSide = bandEnd - bandStart;
        if (int64_t{along} * bandSide <= kGlowBandPixels) {
            own.band.resize(static_cast<size_t>(along) * static_cast<size_t>(bandSide));
            bandPixels.pixels = own.band.data();
            bandPixels.left = selection.left + (alongRows ? 0 : bandStart);
            bandPixels.top = selection.top + (alongRows ? bandStart : 0);
            bandPixels.width = alongRows ? along : bandSide;
            bandPixels.height = alongRows ? bandSide : along;
            DibReadPixels(pass.image, bandPixels.left, bandPixels.top, DibRunWord(bandPixels.width, bandPixels.height),
                          kRunRect, own.band.data());
        }
        int32_t random = band == 0 ? firstRandom : e.LineSeed(LastPositionInTile(across, bands, band));
        int32_t reported = INT32_MIN;
        ForEachTileAlong(along, tiles, TileBandOffset(along, tiles, band, stage.staggered),
                         [&](int32_t, int32_t tileStart, int32_t tileEnd) {
            gate.WaitFor(static_cast<int32_t>(std::min<int64_t>(tileEnd + lag, INT32_MAX)));
            if (alongRows) {
                GlowTile(pass, &random, order, read, selection.left + tileStart, selection.top + bandStart,
                         tileEnd - tileStart, bandSide, bandPixels);
            } else {
                GlowTile(pass, &random, order, read, selection.left + bandStart, selection.top + tileStart, bandSide,
                         tileEnd - tileStart, bandPixels);
            }
            if (int64_t{tileEnd} - reported >= kGlowReportStep) {
                gate.Report(tileEnd);
                reported = tileEnd;
            }
        });
        endRandom[static_cast<size_t>(band)] = random;
    });
    e.randomState = endRandom.back();
}

}  // namespace

void CFilterEngine::AccumulateGlow(int32_t type, int32_t level, int32_t thickness, int32_t size, int32_t strength,
                                   int32_t tile) {
    // A tile side below 1 would queue a line stage: the side is 1..8192.
    const int32_t side = std::clamp(tile, 1, kMaxTileSide);
    if (!running) {
        AddStage6(&CFilterEngine::AccumulateGlow, side | side << 16, 0, 0, type, level, thickness, size, strength,
                  tile);
        return;
    }
    const int32_t shape = type & 0xFF;
    const int64_t tileBound = int64_t{std::min(side, selection.width)} * std::min(side, selection.height);
    const size_t permutationOffset = (sizeof(GlowState) + 7) & ~size_t{7};
    const size_t pixelsOffset = permutationOffset + static_cast<size_t>(tileBound) * sizeof(int32_t);
    const size_t totalBytes = pixelsOffset + static_cast<size_t>(tileBound) * sizeof(DibPixel);
    uint8_t* table = StageTable<uint8_t>(*this, totalBytes);
    if (table == nullptr || maskPlane == nullptr || tileArea <= 0 || tileArea > tileBound) return;
    GlowState& g = *reinterpret_cast<GlowState*>(table);
    int32_t* permutation = reinterpret_cast<int32_t*>(table + permutationOffset);
    DibPixel* pixels = reinterpret_cast<DibPixel*>(table + pixelsOffset);
    const uint8_t* square = curveTable[kCurveSquare];
    const uint8_t* inverseSquare = curveTable[kCurveInverseSquare];

    if (firstLine) {
        for (int32_t i = 0; i < 256; ++i) {
            switch (shape) {
                case 5: g.response[i] = square[square[i]]; break;
                case 6: g.response[i] = static_cast<uint8_t>(i); break;
                case 7:
                case 8: g.response[i] = static_cast<uint8_t>(i <= 16 ? 64 + 6 * i : 160 + (1536 - 96 * i) / 239); break;
                case 9: g.response[i] = inverseSquare[i]; break;
                case 10: g.response[i] = static_cast<uint8_t>(std::max(i, 1)); break;
                case 11: g.response[i] = static_cast<uint8_t>(TruncToInt32(std::sqrt(i / 255.0) * 128)); break;
                default: break;
            }
        }
        const bool doubled = shape <= kLastRayType || shape == kTypeBubble || shape >= kFirstEmptyType;
        g.size = doubled ? 2 * size : size;
        g.mix = strength * 256 / 100;
        g.rest = 256 - g.mix;
        FillMaskPlane(0);
        BuildLevelWeights(g.weights, level, 0);
    }

    GlowPass pass{&workingImage, MaskCanvas(maskPlane, sourceImage.width, sourceImage.height), &g, inverseSquare,
                  shape, thickness, tileBound};
    // Post-operations run on every line between the bands of tiles, and may
    // touch the mask plane or the random state there: the tiles then go
    // one at a time as the runner calls them.
    if (stages[static_cast<size_t>(stageIndex)].postOps[0] != kPostOpFree) {
        GlowTile(pass, &randomState, permutation, pixels, selection.left + tileLeft, selection.top + tileTop, tileWidth,
                 tileHeight);
        return;
    }
    GlowAllTiles(*this, pass, permutation, pixels);
    tilePassDone = 1;
}

void CFilterEngine::ColourizeGlow(int32_t drift, int32_t hue, int32_t saturation, int32_t full) {
    if (!running) {
        AddStage4(&CFilterEngine::ColourizeGlow, 1, 1, 1, drift, hue, saturation, full);
        // Line-local but for the mask plane, which it reads on its line and
        // the lines either side and never writes; its ramp depends on the
        // arguments alone, and a band's first line fills the rows above.
        MarkReadsMaskAcross();
        return;
    }
    ColourizeTables& t = *StageScratchAs<ColourizeTables>(*this);
    const int32_t n = lineLength;
    if (n <= 0 || n > kRingRecords - 2 || maskPlane == nullptr) return;
    if (firstLine) {
        for (int32_t k = 0; k < 256; ++k) {
            DibPixel colour{};
            if (hue == -1) {
                colour.blue = colour.green = colour.red = 255;
            } else {
                const int32_t h =
                    hue >= 0 ? hue : ((((((drift * 2160 * (255 - k)) / 100) >> 8) - hue + 298) % 360) + 360) % 360;
                ColourCodeToPixel(&colour, ((h + 360) << 16) | ((saturation & 0xFF) << 8) | (50 + 50 * k / 255));
            }
            RampEntry& e = t.ramp[k];
            e.channel[0] = colour.blue;
            e.channel[1] = colour.green;
            e.channel[2] = colour.red;
            if (full == 0) {
                for (int32_t c = 0; c < 3; ++c) e.channel[c] = static_cast<uint8_t>(e.channel[c] * k / 255);
            }
            e.channel[3] = static_cast<uint8_t>(k);
        }
    }
    // Row of line l in the ring: mask bytes of that line, clamped to the
    // image, mapped through the ramp, with one repeated entry at each end.
    const auto fillRow = [&](int32_t offset) {
        RampEntry* row = t.ring[((lineIndex + offset) % 3 + 3) % 3];
        int32_t x = lineImageX + offset * nextLineStepX;
        int32_t y = lineImageY + offset * nextLineStepY;
        x = std::clamp(x, 0, sourceImage.width - 1);
        y = std::clamp(y, 0, sourceImage.height - 1);
        const uint8_t* m = maskPlane + static_cast<size_t>(y) * sourceImage.width + x;
        const size_t step = static_cast<size_t>(stepY) * sourceImage.width + stepX;
        for (int32_t j = 0; j < n; ++j) row[j + 1] = t.ramp[m[j * step]];
        row[0] = row[1];
        row[n + 1] = row[n];
    };
    if (firstLine) {
        fillRow(-1);
        fillRow(0);
    }
    fillRow(1);
    const RampEntry* rows[3] = {t.ring[((lineIndex - 1) % 3 + 3) % 3], t.ring[lineIndex % 3],
                                t.ring[(lineIndex + 1) % 3]};
    for (int32_t j = 0; j < n; ++j) {
        int32_t sums[4] = {0, 0, 0, 0};
        for (const RampEntry* row : rows) {
            for (int32_t i = 0; i < 3; ++i) {
                for (int32_t c = 0; c < 4; ++c) sums[c] += row[j + i].channel[c];
            }
        }
        outputLine[j].blue = static_cast<uint8_t>(sums[0] / 9);
        outputLine[j].green = static_cast<uint8_t>(sums[1] / 9);
        outputLine[j].red = static_cast<uint8_t>(sums[2] / 9);
        outputLine[j].alpha = static_cast<uint8_t>(sums[3] / 9);
    }
}
