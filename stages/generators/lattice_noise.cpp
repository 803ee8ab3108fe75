#include <algorithm>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/generators/generator_conventions.h"
#include "stages/generators/lattice_noise.h"

namespace {

constexpr int32_t kMaxOctaves = 10;
// Contrast margin of the stretched value noise, by octave count - 1.
constexpr int32_t kStretchMargins[kMaxOctaves] = {0, 16, 32, 48, 54, 60, 64, 68, 70, 72};
constexpr int32_t kLatticeRow = 57;       // lattice index of (x, y) is x + 57 y
constexpr int32_t kFractionBits = 10;     // a lattice cell of the finest octave is 1024 units
constexpr int32_t kFractionOne = 1 << kFractionBits;
constexpr int32_t kOffsetDraw = 10000;    // offsets are (draw below 10000) * side / 10000

// The 2002 reference permutation of improved Perlin noise.
constexpr uint8_t kPerlinPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

struct ValueNoiseTable {
    int32_t octaves;
    int32_t shifts[kMaxOctaves];  // entry i: 10 - i
    int32_t margin;
    int32_t xOff;
    int32_t yOff;
};

struct PerlinTable {
    double inverseScale;
    int32_t xOff;
    int32_t yOff;
    int32_t p[512];  // the permutation twice
};
static_assert(FitsStageScratch<ValueNoiseTable>(1) && FitsStageScratch<PerlinTable>(1));

double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }
double Lerp(double t, double a, double b) { return a + t * (b - a); }

// Perlin's gradient of a corner hash at the distances (x, y, 0).
double Gradient(int32_t hash, double x, double y) {
    const int32_t h = hash & 15;
    const double u = h < 8 ? x : y;
    const double v = h < 4 ? y : ((h == 12 || h == 14) ? x : 0.0);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

// First line of both noises: the seed argument replaces the random state
// (0 keeps the one the runner set from the seed base), then the lattice
// offsets are drawn, x first.
void SeedNoiseOffsets(CFilterEngine& engine, int32_t seed, int32_t* xOff, int32_t* yOff) {
    if (seed != 0) engine.randomState = seed;
    *xOff = engine.StepRandomSeed() % kOffsetDraw * engine.selection.width / kOffsetDraw;
    *yOff = engine.StepRandomSeed() % kOffsetDraw * engine.selection.height / kOffsetDraw;
}

// The four lattice values around a cell of one octave, kept while the line
// stays in that cell and shifted on when it moves one cell along x.
struct LatticeCell {
    int32_t cx = 0;
    int32_t cy = 0;
    int32_t c00 = 0;
    int32_t c10 = 0;
    int32_t c01 = 0;
    int32_t c11 = 0;
    bool valid = false;

    void Move(int32_t x, int32_t y) {
        if (valid && y == cy) {
            if (x == cx) return;
            if (x == cx + 1) {
                const int32_t n = x + kLatticeRow * y;
                cx = x;
                c00 = c10;
                c01 = c11;
                c10 = ValueNoiseHash(n + 1);
                c11 = ValueNoiseHash(n + kLatticeRow + 1);
                return;
            }
        }
        const int32_t n = x + kLatticeRow * y;
        cx = x;
        cy = y;
        c00 = ValueNoiseHash(n);
        c10 = ValueNoiseHash(n + 1);
        c01 = ValueNoiseHash(n + kLatticeRow);
        c11 = ValueNoiseHash(n + kLatticeRow + 1);
        valid = true;
    }
};

}  // namespace

int32_t ValueNoiseHash(int32_t n) {
    n = n ^ (n << 13);
    const int32_t v = n * (n * n * n * 15731 + 789221) + 580877;
    return (v >> 16) & 255;
}

double ImprovedPerlinAt(const int32_t* p, double x, double y) {
    const int32_t xi = TruncToInt32(x);
    const int32_t yi = TruncToInt32(y);
    const int32_t cx = xi & 255;
    const int32_t cy = yi & 255;
    const double xf = x - xi;
    const double yf = y - yi;
    const double u = Fade(xf);
    const double v = Fade(yf);
    const int32_t a = p[cx] + cy;
    const int32_t b = p[cx + 1] + cy;
    // The z lattice coordinate is 1 with no fraction, so only the first z
    // layer contributes.
    const double g00 = Gradient(p[p[a] + 1], xf, yf);
    const double g10 = Gradient(p[p[b] + 1], xf - 1.0, yf);
    const double g01 = Gradient(p[p[a + 1] + 1], xf, yf - 1.0);
    const double g11 = Gradient(p[p[b + 1] + 1], xf - 1.0, yf - 1.0);
    return Lerp(v, Lerp(u, g00, g10), Lerp(u, g01, g11));
}

const uint8_t* ImprovedPerlinPermutation() { return kPerlinPermutation; }


void CFilterEngine::ValueNoise(int32_t octaves, int32_t seed, int32_t stretch) {
    if (!running) {
        AddStage3(&CFilterEngine::ValueNoise, 1, 1, 1, octaves, seed, stretch);
        // Line-local: the offsets are drawn as on the pass's first line, and
        // every line paints from its position alone (its lattice cells start
        // afresh on each line).
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    ValueNoiseTable* table = StageScratchAs<ValueNoiseTable>(*this);
    if (firstLine) {
        SetUpAsOnFirstLine([&] {
            table->octaves = std::clamp(octaves, 1, kMaxOctaves);
            for (int32_t i = 0; i < table->octaves; ++i) table->shifts[i] = kFractionBits - i;
            table->margin = kStretchMargins[table->octaves - 1];
            SeedNoiseOffsets(*this, seed, &table->xOff, &table->yOff);
        });
    }
    const int32_t count = table->octaves;
    const int32_t margin = table->margin;
    LatticeCell cells[kMaxOctaves];
    int32_t x = lineX + table->xOff;
    int32_t y = lineY + table->yOff;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        int32_t value = ValueNoiseHash(x + kLatticeRow * y);
        for (int32_t o = 1; o < count; ++o) {
            const int32_t g = table->shifts[o];
            const int32_t px = x << g;
            const int32_t py = y << g;
            LatticeCell& cell = cells[o];
            cell.Move(px >> kFractionBits, py >> kFractionBits);
            const int32_t fx = px & (kFractionOne - 1);
            const int32_t fy = py & (kFractionOne - 1);
            const int32_t b = (fy * (cell.c01 * (kFractionOne - fx) + cell.c11 * fx) +
                               (kFractionOne - fy) * (cell.c00 * (kFractionOne - fx) + cell.c10 * fx)) >>
                              (2 * kFractionBits);
            value = (160 * value + 96 * b) >> 8;
        }
        if (stretch != 0) {
            value = std::clamp(value, margin, 255 - margin);
            value = (value - margin) * 255 / (255 - 2 * margin);
        }
        WriteGrey(&outputLine[i], value);
    }
}

void CFilterEngine::ImprovedPerlinNoise(int32_t scale, int32_t seed) {
    if (!running) {
        AddStage2(&CFilterEngine::ImprovedPerlinNoise, 1, 1, 1, scale, seed);
        // Line-local: the offsets are drawn as on the pass's first line, and
        // every line paints from its position alone.
        MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    PerlinTable* table = StageScratchAs<PerlinTable>(*this);
    if (firstLine) {
        SetUpAsOnFirstLine([&] {
            // A lattice cell is at least one pixel: a scale of 0 would divide by 0.
            table->inverseScale = 1.0 / std::max(scale, 1);
            SeedNoiseOffsets(*this, seed, &table->xOff, &table->yOff);
            for (int32_t i = 0; i < 512; ++i) table->p[i] = kPerlinPermutation[i & 255];
        });
    }
    const double inverse = table->inverseScale;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double noise = ImprovedPerlinAt(table->p, x * inverse + table->xOff, y * inverse + table->yOff);
        const int32_t level = TruncToInt32(255.0 * noise);
        WriteGrey(&outputLine[i], (level < 0 ? -level : level) & 255);
    }
}
