/*
 * Reduces an image's colours row by row with error diffusion, either to uniform per-channel levels
 * or to a palette of up to 256 entries. ReduceToPalette picks a given, fixed or optimised palette
 * and turns it into the working Y/Cb/Cr form, ReduceColours checks the arguments, and the two
 * private reductions build a result block and its colour table. Each row then passes through
 * DiffuseRows, whose pixel callback picks the reduced value and stores the scaled error in
 * ErrorRows. The start of the work buffer holds first the colour histogram and then the inverse
 * colour cube built from the palette, so the histogram must be used up before the cube is set up;
 * the error rows sit just past the cube.
 */
#include "imagelib/colour_reduction.h"

#include <algorithm>
#include <cstring>

#include "imagelib/colour_coefficients.h"
#include "imagelib/fixed_palettes.h"
#include "imagelib/inverse_colour_cube.h"
#include "imagelib/operation_result.h"
#include "imagelib/operation_runs.h"
#include "imagelib/optimised_palette.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"

namespace {

// Work buffer layout: the inverse colour cube (or, before it is built, the
// colour histogram of the optimised palette) at the start, then two error
// rows of four integers per pixel with one spare pixel at each end, so the
// neighbours of the first and last pixels read zeros.
constexpr int32_t kErrorRowsOffset = static_cast<int32_t>(sizeof(CubeCell)) * kCubeCells;
// Spare pixels around the line: Store writes pixel x into slot x + 1, so slot 0 and the slots past
// the width are never written and stay zero.
constexpr int32_t kErrorRowPixels = kWorkLineRecords + 4;
constexpr int32_t kErrorRowInts = kErrorRowPixels * 4;
// Both error rows and the colour histogram must end before kOperationRunsOffset.
static_assert(kErrorRowsOffset + 2 * kErrorRowInts * 4 <= kOperationRunsOffset);
static_assert(static_cast<int64_t>(sizeof(ColourCell)) * kHistogramCells <= kOperationRunsOffset);

// 2^24 is the number of 24-bit colours; a levels word or level product this large gives a plain
// 24-bit copy instead.
constexpr int32_t kColourCountLimit = 1 << 24;

// Two rows of diffused error with four ints per pixel: previous_ is the finished row above and
// current_ the row being filled. NextRow swaps them without clearing, so the old row is
// overwritten slot by slot as the new one is stored, and reads of current_ reach only slots
// already written this row or the never-written slot 0.
class ErrorRows {
public:
    ErrorRows() {
        auto* base = reinterpret_cast<int32_t*>(WorkBufferArea(kErrorRowsOffset));
        std::memset(base, 0, sizeof(int32_t) * 2 * kErrorRowInts);
        previous_ = base;
        current_ = base + kErrorRowInts;
    }
    // Error of component c reaching pixel x of the current row.
    int32_t Diffused(int32_t x, int32_t c) const {
        // With Store's one-slot shift, slot x holds pixel x - 1, so current_[4x] is the left
        // neighbour. Example at strength 100 with only a left error of -5500: 7 x -5500 / 1600 =
        // -24.
        const int32_t* p = previous_ + 4 * x + c;  // p[0]: upper left, p[4]: above, p[8]: upper right
        return (kDiffuseLeft * current_[4 * x + c] + kDiffuseUpperLeft * p[0] + kDiffuseAbove * p[4] +
                kDiffuseUpperRight * p[8]) /
               kDiffuseDivisor;
    }
    // The error must already carry the strength in percent, which the divisor 1600 removes
    // together with the weight total of 16.
    void Store(int32_t x, int32_t c, int32_t error) { current_[4 * (x + 1) + c] = error; }
    void NextRow() { std::swap(previous_, current_); }

private:
    int32_t* previous_;
    int32_t* current_;
};

int32_t Clamp255(int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Reads the source a row at a time into one run, hands every record of it to
// reducePixel(errors, x, record) to be replaced by its reduced form, and
// writes the run to the same row of the target. The error rows move on with
// each row.
template <typename ReducePixel>
void DiffuseRows(const DibInfo& source, const DibInfo& target, ReducePixel reducePixel) {
    // Constructing ErrorRows zeroes both rows, so the first image row sees no error from above.
    ErrorRows errors;
    DibPixel* run = OperationRun(0);
    const int32_t word = DibRunWord(source.width, 1);
    ProgressBegin(source.height);
    for (int32_t y = 0; y < source.height; ++y) {
        DibReadPixels(&source, 0, y, word, kRunRect, run);
        // reducePixel changes each record in place, so the same run is written back to the target
        // row.
        for (int32_t x = 0; x < source.width; ++x) reducePixel(errors, x, run[x]);
        DibWritePixels(&target, 0, y, word, kRunRect, run);
        errors.NextRow();
        ProgressTick();
    }
    ProgressEnd();
}

// Decodes the levels word, quantises each channel through a nearest-level table and diffuses the
// error per channel, or only the luminance for grey. Out-of-range words become copies; a word
// giving fewer than two levels on any channel fails.
PackedDib* ReduceToLevels(PackedDib* image, const DibInfo& source, int32_t levelsWord, int32_t strength) {
    // Example: kLevels32Bit (-1) gives a 32-bit copy.
    if (levelsWord <= 0) return DibDuplicate(image, kDibDupTo32);
    if (levelsWord > kColourCountLimit) return DibDuplicate(image, kDibDupTo24);
    const bool grey = levelsWord < 256;
    int32_t levels[3];  // red, green, blue
    if (grey) {
        levels[0] = levels[1] = levels[2] = levelsWord + 1;
    } else {
        for (int32_t c = 0; c < 3; ++c) levels[c] = ((levelsWord >> (8 * c)) & 0xFF) + 1;
    }
    const int64_t product = grey ? levels[0] : int64_t{levels[0]} * levels[1] * levels[2];
    // kLevels24Bit (0xFFFFFF) passes the check above but gives 256 levels per channel, a product
    // of exactly 2^24, so it also becomes a 24-bit copy.
    if (product >= kColourCountLimit) return DibDuplicate(image, kDibDupTo24);
    // A zero byte in a colour word, as in 0x100, means one level on that channel and fails here.
    if (levels[0] < 2 || levels[1] < 2 || levels[2] < 2) return nullptr;

    DibInfo target;
    PackedDib* result = CreateResultBlock(source.width, source.height, static_cast<int32_t>(product),
                                          kDibCreateColourCount, &target);
    if (result == nullptr) return nullptr;

    // table[c][t]: the nearer of the two levels around t (the lower on a tie).
    uint8_t table[3][256];
    // Worked for 2 levels (n = 1): t = 127 gives k = 0, below 127 and above 128, so level 0; t =
    // 128 gives below 128 and above 127, so level 1.
    for (int32_t c = 0; c < 3; ++c) {
        const int32_t n = levels[c] - 1;
        for (int32_t t = 0; t < 256; ++t) {
            const int32_t k = t * n / 256;
            const int32_t below = t - k * 255 / n;
            const int32_t above = (k + 1) * 255 / n - t;
            table[c][t] = static_cast<uint8_t>((below < 0 ? -below : below) <= (above < 0 ? -above : above) ? k : k + 1);
        }
    }
    if (target.paletted) {
        uint8_t rgba[256 * 4] = {};
        for (int32_t i = 0; i < product; ++i) {
            // Entry i is decoded the same way the pixel key is built below: red varies fastest,
            // then green, then blue; a grey palette uses i on all three.
            const int32_t k[3] = {i % levels[0], grey ? i : (i / levels[0]) % levels[1],
                                  grey ? i : i / (levels[0] * levels[1])};
            for (int32_t c = 0; c < 3; ++c) {
                const int32_t n = levels[c] - 1;
                // Each entry is k x 255 / n rounded up; the fourth byte stays 0.
                rgba[4 * i + c] = static_cast<uint8_t>((k[c] * 255 + n - 1) / n);
            }
        }
        DibSetPalette(result, 0, static_cast<int32_t>(product), rgba);
    }

    DiffuseRows(source, target, [&](ErrorRows& errors, int32_t x, DibPixel& p) {
        const int32_t luminance = LuminanceOf(p.red, p.green, p.blue);
        const int32_t values[3] = {grey ? luminance : p.red, grey ? luminance : p.green, grey ? luminance : p.blue};
        int32_t index[3];
        int32_t output[3];
        // Grey reduces only component 0, so only that error slot is ever stored.
        for (int32_t c = 0; c < (grey ? 1 : 3); ++c) {
            const int32_t n = levels[c] - 1;
            const int32_t v = Clamp255(values[c] + errors.Diffused(x, c));
            index[c] = table[c][v];
            // Example, grey with 2 levels at strength 100: v = 200 gives index 1, output 255 and a
            // stored error of 100 x (200 - 255) = -5500.
            output[c] = index[c] * 255 / n;
            errors.Store(x, c, strength * (v - output[c]));
        }
        if (grey) {
            p.key = static_cast<uint8_t>(index[0]);
            p.red = p.green = p.blue = static_cast<uint8_t>(output[0]);
        } else {
            // Index in the palette's order: red + red levels x (green + green levels x blue).
            p.key = static_cast<uint8_t>(index[0] + levels[0] * (index[1] + levels[1] * index[2]));
            p.red = static_cast<uint8_t>(output[0]);
            p.green = static_cast<uint8_t>(output[1]);
            p.blue = static_cast<uint8_t>(output[2]);
        }
        // Every reduced pixel is opaque.
        p.alpha = 255;
    });
    return result;
}

// The working palette back in RGB, as the colour table of an optimised reduction.
void WorkingToRgba(const WorkingPalette& palette, uint8_t* rgba) {
    for (int32_t i = 0; i < palette.count; ++i) {
        const int32_t y = palette.entries[i].y;
        const int32_t cb = palette.entries[i].cb;
        const int32_t cr = palette.entries[i].cr;
        // Inverse of the Y/Cb/Cr coefficients; each constant is the chroma terms times 128 and
        // removes the +128 centring, for example 1794560 = 14020 x 128.
        rgba[4 * i] = static_cast<uint8_t>(Clamp255((10000 * y + 14020 * cr - 1794560) / 10000));
        rgba[4 * i + 1] = static_cast<uint8_t>(Clamp255((10000 * y - 3441 * cb - 7139 * cr + 1354240) / 10000));
        rgba[4 * i + 2] = static_cast<uint8_t>(Clamp255((10000 * y + 17718 * cb - 12 * cr - 2266368) / 10000));
        rgba[4 * i + 3] = 0;
    }
}

// Builds the inverse colour cube for the palette, then for each pixel adds the diffused Y/Cb/Cr
// error, looks up the entry index in the cube and stores the difference to that entry as the new
// error.
PackedDib* ReduceToWorkingPalette(const DibInfo& source, int32_t strength, const WorkingPalette& palette,
                                  const LogicalPalette* sourcePalette) {
    auto* cube = reinterpret_cast<CubeCell*>(WorkBufferArea(0));
    if (!DiffusionSetup(cube, palette)) return nullptr;
    DibInfo target;
    PackedDib* result =
        CreateResultBlock(source.width, source.height, palette.count, kDibCreateColourCount, &target);
    if (result == nullptr) return nullptr;
    uint8_t rgba[256 * 4] = {};
    if (sourcePalette != nullptr) {
        for (int32_t i = 0; i < palette.count; ++i) {
            rgba[4 * i] = sourcePalette->entries[i].red;
            rgba[4 * i + 1] = sourcePalette->entries[i].green;
            rgba[4 * i + 2] = sourcePalette->entries[i].blue;
        }
    } else {
        WorkingToRgba(palette, rgba);
    }
    DibSetPalette(result, 0, palette.count, rgba);

    // Errors are clamped only for a palette without its own RGB table, which ReduceToPalette
    // passes only for the optimised palette.
    const bool clampErrors = sourcePalette == nullptr;
    const int32_t limits[3] = {kOptimisedErrorLimitY, kOptimisedErrorLimitChroma, kOptimisedErrorLimitChroma};
    DiffuseRows(source, target, [&](ErrorRows& errors, int32_t x, DibPixel& p) {
        int32_t sums[3] = {LuminanceOf(p.red, p.green, p.blue), ChromaBlueOf(p.red, p.green, p.blue),
                           ChromaRedOf(p.red, p.green, p.blue)};
        for (int32_t c = 0; c < 3; ++c) {
            int32_t error = errors.Diffused(x, c);
            if (clampErrors) error = std::clamp(error, -limits[c], limits[c]);
            sums[c] += error;
        }
        // Only the cube lookup is clamped to 0..255; the errors stored below use the unclamped
        // sums.
        const int32_t index = cube[CubeCellOf(Clamp255(sums[0]), Clamp255(sums[1]), Clamp255(sums[2]))].index;
        const YccEntry& chosen = palette.entries[index];
        errors.Store(x, 0, strength * (sums[0] - chosen.y));
        errors.Store(x, 1, strength * (sums[1] - chosen.cb));
        errors.Store(x, 2, strength * (sums[2] - chosen.cr));
        // Only key is set; the colour bytes keep the source values.
        p.key = static_cast<uint8_t>(index);
    });
    return result;
}

}  // namespace

PackedDib* ReduceColourLevels(PackedDib* image, int32_t levels, int32_t strength) {
    return ReduceColours(image, levels, strength, nullptr, nullptr);
}

PackedDib* ReduceColours(PackedDib* image, int32_t levels, int32_t strength, const WorkingPalette* palette,
                         const LogicalPalette* sourcePalette) {
    DibInfo source;
    if (!DibGetInfo(image, &source) || WorkBuffer() == nullptr) return nullptr;
    // Without a palette the levels word decides everything and sourcePalette is ignored.
    if (palette == nullptr) return ReduceToLevels(image, source, levels, strength);
    if (palette->count < 1 || palette->count > kPaletteMaxEntries) return nullptr;
    // The RGB table must cover every working entry, because its first palette.count entries become
    // the colour table.
    if (sourcePalette != nullptr && sourcePalette->count < palette->count) return nullptr;
    return ReduceToWorkingPalette(source, strength, *palette, sourcePalette);
}

PackedDib* ReduceToPalette(PackedDib* image, PackedDib* histogramSource, int32_t colourCount, int32_t strength,
                           int32_t paletteChoice, const LogicalPalette* givenPalette, const uint8_t* weights) {
    if (WorkBuffer() == nullptr) return nullptr;
    // A given palette takes precedence over paletteChoice.
    const LogicalPalette* palette = givenPalette != nullptr ? givenPalette : FixedPalette(paletteChoice);
    if (palette != nullptr) {
        if (palette->count < 1 || palette->count > kPaletteMaxEntries) return nullptr;
        const WorkingPalette working = ToWorkingPalette(*palette);
        // The palette is passed as its own RGB form, so its colours become the table exactly and
        // the errors are not clamped.
        return ReduceColours(image, 0, strength, &working, palette);
    }
    if (paletteChoice != kPaletteOptimised) return nullptr;
    // The histogram occupies the start of the work buffer that DiffusionSetup later overwrites
    // with the cube, so BuildPalette must finish with it first; histogramSource may be a different
    // image from the one reduced.
    auto* histogram = reinterpret_cast<ColourCell*>(WorkBufferArea(0));
    WorkingPalette working;
    if (!BuildColourHistogram(histogram, histogramSource) ||
        !BuildPalette(&working, histogram, colourCount, weights)) {
        return nullptr;
    }
    return ReduceColours(image, 0, strength, &working, nullptr);
}
