/*
 * Paints soft clouds by summing three wrapping colour lattices of nearly equal size, bilinearly
 * sampled through a 12-bit phase that wobbles slightly across rows and columns. On the pass's
 * first line the lattices, the wobble tables and a 256-entry tone table are built into the stage
 * scratch, drawn from the random state (reset to the seed when one is given). Every line then maps
 * each position to a lattice level, mixes in per-pixel random noise and looks the result up in the
 * tone table. With a seed, the line is also written to auxiliary image 1, in grey unless
 * keepColour is set.
 */
#include <algorithm>
#include <cstring>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/colour_word.h"
#include "imagelib/numeric.h"
#include "imagelib/tone_functions.h"

// Soft clouds from three random colour lattices of nearly equal size,
// summed so their beats hide the lattice and sampled through gently
// wobbling coordinates.

namespace {

// Flag bits above the low byte, which holds the lattice size: colour clouds use each channel's own
// level, and chroma only recentres each cell's luminance on 128.
constexpr uint32_t kColourClouds = 0x80000000u;
constexpr uint32_t kChromaOnly = 0x40000000u;
constexpr int32_t kLatticeMax = 100;
constexpr int32_t kLatticeCount = 3;
constexpr int32_t kWobbleEntries = 8193;
constexpr int32_t kPhaseBits = 12;
constexpr int32_t kPhaseMask = 0xFFF;
// A multiple of 4096 (100 x 4096), so the phase mask drops it and it only keeps the wobbled phase
// positive.
constexpr int32_t kWobbleBase = 409600;
constexpr int32_t kLatticeSpan = 255 * 255 * 3;   // one lattice's largest sum, per 255 of level

// One extra column and row hold copies of column 0 and row 0, so the cell right of or below the
// last one reads the wrapped cell without a bounds check.
struct Lattice {
    int32_t columns;
    int32_t rows;
    int32_t stride;   // columns + 1
    uint8_t cells[(kLatticeMax + 1) * (kLatticeMax + 1)][3];  // blue, green, red
};

struct CloudTables {
    int32_t offsetX;
    int32_t offsetY;
    int32_t noiseWeight;
    DibPixel tone[256];
    Lattice lattices[kLatticeCount];
    int32_t wobbleX[kWobbleEntries];
    int32_t wobbleY[kWobbleEntries];
};
static_assert(FitsStageScratch<CloudTables>(1));

int32_t Wobble(int32_t i, int32_t extent) {
    const double a = SmoothWave(FractionOf(2.0 * i / extent));
    const double b = SmoothWave(FractionOf(4.0 * i / extent));
    return kWobbleBase + TruncToInt32(4096 * ((a / 2 - 0.5) * 0.1 + (b / 2 - 0.5) * 0.05));
}

}  // namespace

void CFilterEngine::ColourCloudNoise(int32_t flags, int32_t power, int32_t contrast, int32_t colour, int32_t noise,
                                     int32_t seed, int32_t keepColour) {
    if (!running) {
        const int32_t direct = seed == 0 ? 1 : 0;
        AddStage7(&CFilterEngine::ColourCloudNoise, 1, direct, direct, flags, power, contrast, colour, noise, seed,
                  keepColour);
        // Line-local: the lattices and tables are drawn as on the pass's
        // first line, and every line paints from its position and its own
        // random state (with a seed, into its own line of auxiliary image 1).
        MarkLineLocal(1);
        return;
    }
    CloudTables& t = *StageScratchAs<CloudTables>(*this);
    const uint32_t bits = static_cast<uint32_t>(flags);
    const int32_t w = selection.width;
    const int32_t h = selection.height;
    // An empty selection returns here, before any division by w or h.
    if (w <= 0 || h <= 0) return;
    if (firstLine) {
        SetUpAsOnFirstLine([&] {
            if (seed != 0) randomState = seed;
            // Shifts the phase so the point at centreX, centreY lands where the middle of the
            // selection would.
            t.offsetX = TruncToInt32((w - 1) / 2.0 - centreX);
            t.offsetY = TruncToInt32((h - 1) / 2.0 - centreY);
            t.noiseWeight = noise * 256 / 100;
            const int32_t n = flags & 0xFF;
            for (int32_t k = 0; k < kLatticeCount; ++k) {
                Lattice& lattice = t.lattices[k];
                // With low byte 4 the lattices are 4 x 5, 5 x 6 and 6 x 7 (columns x rows),
                // clamped to 1..100.
                lattice.rows = std::clamp(n + 1 + k, 1, kLatticeMax);
                lattice.columns = std::clamp(n + k, 1, kLatticeMax);
                lattice.stride = lattice.columns + 1;
                for (int32_t r = 0; r < lattice.rows; ++r) {
                    for (int32_t c = 0; c < lattice.columns; ++c) {
                        uint8_t* cell = lattice.cells[r * lattice.stride + c];
                        int32_t rgb[3];
                        // Each channel is 0..254.
                        for (int32_t& v : rgb) v = (StepRandomSeed() % 25500) / 100;
                        if (bits & kChromaOnly) {
                            const int32_t shift = 128 - Luminance(rgb[0], rgb[1], rgb[2]);
                            for (int32_t& v : rgb) v = std::clamp(v + shift, 0, 255);
                        }
                        cell[0] = static_cast<uint8_t>(rgb[2]);
                        cell[1] = static_cast<uint8_t>(rgb[1]);
                        cell[2] = static_cast<uint8_t>(rgb[0]);
                    }
                    std::memcpy(lattice.cells[r * lattice.stride + lattice.columns],
                                lattice.cells[r * lattice.stride], 3);
                }
                std::memcpy(lattice.cells[lattice.rows * lattice.stride], lattice.cells[0],
                            static_cast<size_t>(lattice.stride) * 3);
            }
            // Entries run to the extent itself, clamped to the table's last entry, which the
            // lookups below also clamp to.
            for (int32_t i = 0; i <= std::min(w, kWobbleEntries - 1); ++i) t.wobbleX[i] = Wobble(i, w);
            for (int32_t i = 0; i <= std::min(h, kWobbleEntries - 1); ++i) t.wobbleY[i] = Wobble(i, h);
            DibPixel tint{};
            ColourCodeToPixel(&tint, colour);
            for (int32_t g = 0; g < 256; ++g) {
                const int32_t v = std::clamp(ToneCurvePower(ToneCurveS(g, contrast + 100), power), 0, 255);
                DibPixel& entry = t.tone[g];
                entry = (bits & kColourClouds) ? DibPixel{static_cast<uint8_t>(v), static_cast<uint8_t>(v),
                                                           static_cast<uint8_t>(v), 0, 0, 1}
                                               : tint;
                // The tone value also becomes alpha; the grey-tint branch scales the tint by it.
                entry.alpha = static_cast<uint8_t>(v);
                entry.key = 0;
                entry.inside = 1;
            }
        });
    }

    const int32_t m = t.noiseWeight;
    const bool wide = w > h;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j) {
        // The position's share of the width as a 12-bit phase, wrapping once per selection, nudged
        // by the other axis's wobble.
        const int32_t u = (((t.offsetX + x) << kPhaseBits) / w + t.wobbleY[std::min(y, kWobbleEntries - 1)]) & kPhaseMask;
        const int32_t v = (((t.offsetY + y) << kPhaseBits) / h + t.wobbleX[std::min(x, kWobbleEntries - 1)]) & kPhaseMask;
        // When the selection is wider than tall the two phases swap roles.
        const int32_t phaseColumn = wide ? v : u;
        const int32_t phaseRow = wide ? u : v;
        int32_t sums[3] = {0, 0, 0};   // blue, green, red
        for (const Lattice& lattice : t.lattices) {
            // Example: phase 2048 with 5 columns gives pc 10240, cell 10240 >> 12 = 2 and fraction
            // (10240 >> 4) & 255 = 128.
            const int32_t pc = phaseColumn * lattice.columns;
            const int32_t pr = phaseRow * lattice.rows;
            const int32_t fc = (pc >> 4) & 0xFF;
            const int32_t fr = (pr >> 4) & 0xFF;
            const uint8_t* c00 = lattice.cells[(pr >> kPhaseBits) * lattice.stride + (pc >> kPhaseBits)];
            const uint8_t* c01 = c00 + 3;
            const uint8_t* c10 = c00 + 3 * lattice.stride;
            const uint8_t* c11 = c10 + 3;
            for (int32_t k = 0; k < 3; ++k) {
                // The weights 255 - f and f sum to 255, so one lattice adds at most 255 x 255 x
                // level; dividing the three-lattice sum by kLatticeSpan gives their average level
                // in 0..255.
                sums[k] += (255 - fr) * ((255 - fc) * c00[k] + fc * c01[k]) + fr * ((255 - fc) * c10[k] + fc * c11[k]);
            }
        }
        // Noise weight m out of 256 mixes a random level 0..255 into the lattice level: with noise
        // 50, m is 128, so level 200 and random 100 give (200 x 128 + 128 x 100) >> 8 = 150.
        const int32_t d = m * ((StepRandomSeed() % 25600) / 100);
        DibPixel& out = outputLine[j];
        if (bits & kColourClouds) {
            uint8_t* channels[3] = {&out.blue, &out.green, &out.red};
            for (int32_t k = 0; k < 3; ++k) {
                // Noise outside 0..100 would index past the table.
                const int32_t index = std::clamp((((sums[k] / kLatticeSpan) * (256 - m) + d) >> 8), 0, 255);
                *channels[k] = t.tone[index].blue;
            }
        } else {
            const int32_t o = (sums[0] + sums[1] + sums[2]) / (3 * kLatticeSpan);
            // The mask keeps the index within 0..255 without clamping.
            const int32_t index = ((o * (256 - m) + d) & 0xFFFF) / 256;
            out = t.tone[index];
            out.blue = static_cast<uint8_t>(out.blue * out.alpha / 255);
            out.green = static_cast<uint8_t>(out.green * out.alpha / 255);
            out.red = static_cast<uint8_t>(out.red * out.alpha / 255);
        }
        x += stepX;
        y += stepY;
    }
    // A seeded run also stores the line, turned to its luminance grey unless keepColour is set.
    if (seed != 0) {
        if (keepColour == 0) {
            for (int32_t j = 0; j < lineLength; ++j) {
                DibPixel& p = outputLine[j];
                p.blue = p.green = p.red = static_cast<uint8_t>(Luminance(p.red, p.green, p.blue));
            }
        }
        WriteLineTo(&auxImage1, outputLine);
    }
}
