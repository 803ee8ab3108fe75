/*
 * LinearFillStage works in two passes: the first adds every pixel's colour to a bin chosen by its
 * position along a gradient, and the first line of the second pass turns each bin into its mean
 * colour plus random jitter, which the second pass then paints. PostageStampBorder keeps the
 * picture inside an inset rectangle and turns the margin into opaque white paper, a perforated
 * strip with round holes cut through alpha, and a fully transparent edge. RainStreakLayer writes
 * its speckles to auxiliary image 1, not to the output line. Each stage, called while the engine
 * is not running, only registers itself with its arguments.
 */
#include <algorithm>
#include <cmath>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/numeric.h"

// Three position- and chance-driven stages: bands along a gradient filled
// with their own mean colour, the postage-stamp border with perforation
// holes, and the speckle line of the rain layer.

namespace {

// The bin index is trunc(bands × g), so gradients that exceed 1 (diagonal, radial) reach bins past
// the first `bands`; for example, 10 bands at g = 2.35 give bin 23. Indices wrap only past 16 ×
// bands.
constexpr int32_t kBinsPerBand = 16;
constexpr int32_t kMaxBands = 100;
constexpr int32_t kLastKind = 6;

// Pass 0 fills sum and count, and the first line of each later pass derives colour from them.
struct BandBin {
    int64_t sum[3];  // red, green, blue
    int64_t count;
    uint8_t colour[3];
};
constexpr int32_t kMaxBins = kBinsPerBand * kMaxBands;
// The scratch must hold the largest bin table, because pass 0 clears all kMaxBins whatever the
// band count.
static_assert(FitsStageScratch<BandBin>(kMaxBins));

// Position along the gradient of the given kind; kinds outside 0..6 have
// no gradient of their own and run as kind 0.
double GradientAt(int32_t kind, double x, double y, double width, double height, double dx, double dy, double m) {
    switch (kind) {
        case 1: return x / width;
        case 2: return (x + y) / width;
        case 3: return 1 - x / width + y / width;
        // For 200 × 100 at dx = 100, dy = 50 this gives √12500 / 100 ≈ 1.118, beyond one band
        // cycle.
        case 4: return std::sqrt(dx * dx + dy * dy) / m;
        case 5: return std::max(std::abs(dx), std::abs(dy)) / m;
        case 6: return (std::abs(dx) + std::abs(dy)) / m;
        default: return y / height;
    }
}

}  // namespace

void CFilterEngine::LinearFillStage(int32_t kind, int32_t bands, int32_t jitter) {
    if (!running) {
        AddStage3(&CFilterEngine::LinearFillStage, 2, 1, 1, kind, bands, jitter);
        return;
    }
    const int32_t count = std::clamp(bands, 2, kMaxBands);
    const int32_t binCount = kBinsPerBand * count;
    const int32_t gradient = kind >= 0 && kind <= kLastKind ? kind : 0;
    BandBin* bins = StageScratchAs<BandBin>(*this);

    // Clearing happens once, at the start of pass 0, so sums from a previous run never mix in.
    if (passIndex == 0 && firstLine) {
        for (int32_t b = 0; b < kMaxBins; ++b) bins[b] = BandBin{};
    }
    if (passIndex != 0 && firstLine) {
        for (int32_t b = 0; b < binCount; ++b) {
            BandBin& bin = bins[b];
            if (bin.count == 0) continue;
            for (int32_t c = 0; c < 3; ++c) {
                const int32_t mean = static_cast<int32_t>(bin.sum[c] / bin.count);
                // For a non-negative random value, (r % 10000) × (2j + 1) / 10000 lies in 0..2j,
                // so the value lies in mean − j .. mean + j. For example, mean 100, j = 5 and r %
                // 10000 = 7300 give 8 + 95 = 103.
                const int32_t value = (StepRandomSeed() % 10000) * (2 * jitter + 1) / 10000 + mean - jitter;
                bin.colour[c] = static_cast<uint8_t>(FoldChannel(value));
            }
        }
    }

    const double width = selection.width;
    const double height = selection.height;
    const double m = std::min(width, height);
    for (int32_t i = 0; i < lineLength; ++i) {
        const int32_t x = lineX + i * stepX;
        const int32_t y = lineY + i * stepY;
        const double g = GradientAt(gradient, x, y, width, height, x - centreX, y - centreY, m);
        int32_t b = TruncToInt32(count * g) % binCount;
        // C++ `%` keeps the dividend's sign, so a negative index is shifted up into 0..binCount −
        // 1.
        if (b < 0) b += binCount;
        const DibPixel& in = inputLine[i];
        DibPixel& out = outputLine[i];
        // Alpha and other fields always come from the input, and in pass 0 the pixel passes
        // through unchanged.
        out = in;
        BandBin& bin = bins[b];
        if (passIndex == 0) {
            bin.sum[0] += in.red;
            bin.sum[1] += in.green;
            bin.sum[2] += in.blue;
            ++bin.count;
        } else {
            out.red = bin.colour[0];
            out.green = bin.colour[1];
            out.blue = bin.colour[2];
        }
    }
}

void CFilterEngine::PostageStampBorder(int32_t holes) {
    const int32_t n = std::max(holes, 1);
    if (!running) {
        AddStage1(&CFilterEngine::PostageStampBorder, 1, 1, 1, n);
        return;
    }
    const double width = selection.width;
    const double height = selection.height;
    const double m = std::min(width, height);
    // Holes per side scale with the side's share of the shorter side. For 300 × 200 with n = 4:
    // countX = 7, countY = 5, pitchX ≈ 42.86, pitchY = 40.
    const double countX = TruncToInt32(n * width / m) + 1;
    const double countY = TruncToInt32(n * height / m) + 1;
    const double pitchX = width / countX;
    const double pitchY = height / countY;
    // A larger exponent keeps s^exponent near 0 over more of the disc, giving a flatter hole with
    // a sharper rim. n = 4 gives 64, and n ≥ 65 gives 4.
    const int32_t exponent = n < 65 ? 68 - n : 4;

    struct Bounds {
        int32_t left, right, top, bottom;
        bool Inside(int32_t x, int32_t y) const { return left < x && x < right && top < y && y < bottom; }
    };
    auto inset = [&](double share) {
        return Bounds{TruncToInt32(pitchX * share), TruncToInt32(width - pitchX * share), TruncToInt32(pitchY * share),
                      TruncToInt32(height - pitchY * share)};
    };
    // Insets in pitches: the picture starts 1 pitch in, paper 2/3, and the perforation strip 1/3.
    // With pitchX ≈ 42.86 the left edges are 42, 28 and 14.
    const Bounds picture = inset(1.0);
    const Bounds paper = inset(2.0 / 3.0);
    const Bounds perforation = inset(1.0 / 3.0);

    for (int32_t i = 0; i < lineLength; ++i) {
        const int32_t x = lineX + i * stepX;
        const int32_t y = lineY + i * stepY;
        DibPixel& out = outputLine[i];
        if (picture.Inside(x, y)) {
            out = inputLine[i];
            continue;
        }
        out = whitePixel;
        out.alpha = 255;
        if (paper.Inside(x, y)) continue;
        // Pixels outside the perforation strip become fully transparent.
        if (!perforation.Inside(x, y)) {
            out.alpha = 0;
            continue;
        }
        const double fx = x * countX / width;
        const double fy = y * countY / height;
        // u and v run from −1 to 1 across one hole cell, with 0 at its centre.
        const double u = 2 * (fx - std::trunc(fx) - 0.5);
        const double v = 2 * (fy - std::trunc(fy) - 0.5);
        const double s = 2 * std::sqrt(u * u + v * v);
        // s < 1 means within a quarter pitch of the cell centre. Alpha is 0 at the centre and
        // rises toward 255 at the rim; beyond it the paper stays opaque.
        const double k = s < 1 ? std::pow(s, exponent) : 1.0;
        out.alpha = static_cast<uint8_t>(TruncToInt32(255 * k));
    }
}

void CFilterEngine::RainStreakLayer(int32_t chance) {
    if (!running) {
        // The auxiliary image is requested at registration, before any line is written to it.
        wantAuxImage1 = 1;
        AddStage1(&CFilterEngine::RainStreakLayer, 1, 0, 0, chance);
        return;
    }
    for (int32_t i = 0; i < lineLength; ++i) {
        const int32_t v = StepRandomSeed() % 10000;
        // `chance` is out of 10000, and hits get grey 240..255. For example, chance 500 and v =
        // 250 give 8 + 240 = 248. With chance ≤ 0 nothing passes, so no division by zero occurs.
        const int32_t grey = v < chance ? v * 16 / chance + 240 : 0;
        const uint8_t g = static_cast<uint8_t>(grey);
        operandLine[i] = DibPixel{g, g, g, 255, 0, 1};
    }
    WriteLineTo(&auxImage1, operandLine);
}
