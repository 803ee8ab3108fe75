/*
 * Transfers the colour statistics of a reference image onto a target: both are converted into
 * three log-space axes, each target axis is shifted and scaled to the reference's mean and
 * standard deviation, and the values are converted back into a copy of the target. ColourTransfer
 * fixes the order: copy, convert both, match, write back, and then, when either strength is below
 * 100, ColourTransferMix blends the copy's luminance and chroma with the untreated target's. The
 * conversions move rows through operation run 0; the mix uses runs 1 and 2.
 */
#include "imagelib/colour_transfer.h"

#include <cmath>
#include <cstdlib>

#include "imagelib/colour_coefficients.h"
#include "imagelib/numeric.h"
#include "imagelib/operation_runs.h"
#include "imagelib/pixel_runs.h"

namespace {

constexpr int32_t kFullStrength = 100;

// Three doubles (l, alpha, beta) per pixel, row by row. A block of the
// image blocks' own, so that running out of it counts as theirs does.
struct LabArray {
    double* values = nullptr;
    int64_t pixels = 0;
    ~LabArray() { DibFreeBlock(values); }
    bool Allocate(const DibInfo& info) {
        // The pixel and byte counts are formed in 64 bits before the size check.
        pixels = int64_t{info.width} * info.height;
        const uint64_t bytes = static_cast<uint64_t>(pixels) * 3u * sizeof(double);
        if (bytes > SIZE_MAX) return false;
        values = reinterpret_cast<double*>(DibAllocBlock(static_cast<size_t>(bytes), false));
        return values != nullptr;
    }
};

// Divisors that give the three log-space axes unit length.
struct LabConstants {
    double root2 = std::sqrt(2.0);
    double root3 = std::sqrt(3.0);
    double root6 = std::sqrt(6.0);
};

void LabFromDibArea(const DibInfo& info, double* out) {
    const LabConstants k;
    DibPixel* run = OperationRun(0);
    for (int32_t y = 0; y < info.height; ++y) {
        DibReadPixels(&info, 0, y, DibRunWord(info.width, 1), kRunRect, run);
        for (int32_t x = 0; x < info.width; ++x, out += 3) {
            const double rgb[3] = {run[x].red * kTransferScale + kTransferLift,
                                   run[x].green * kTransferScale + kTransferLift,
                                   run[x].blue * kTransferScale + kTransferLift};
            double lms[3];
            for (int32_t r = 0; r < 3; ++r) {
                // Each channel, scaled and lifted, goes through the RGB-to-LMS matrix and then the
                // natural log.
                lms[r] = std::log(kRgbToLms[r][0] * rgb[0] + kRgbToLms[r][1] * rgb[1] + kRgbToLms[r][2] * rgb[2]);
            }
            // l sums the three logs, alpha sets L and M against twice S, and beta is L minus M.
            out[0] = (lms[0] + lms[1] + lms[2]) / k.root3;
            out[1] = (lms[0] + lms[1] - 2 * lms[2]) / k.root6;
            out[2] = (lms[0] - lms[1]) / k.root2;
        }
    }
}

uint8_t ClampChannel(double v) {
    if (!(v > 0.0)) return 0;  // NaN counts as 0
    if (v > 255.0) return 255;
    // Values in range truncate toward zero.
    return static_cast<uint8_t>(TruncToInt32(v));
}

// Writes the array into result, keeping each pixel's alpha as result holds it.
void LabToDibArea(const double* in, const DibInfo& result) {
    const LabConstants k;
    DibPixel* run = OperationRun(0);
    for (int32_t y = 0; y < result.height; ++y) {
        DibReadPixels(&result, 0, y, DibRunWord(result.width, 1), kRunRect, run);
        for (int32_t x = 0; x < result.width; ++x, in += 3) {
            // Exact inverse of LabFromDibArea's axes: for example l + a + b = (L + M + S)/3 + (L +
            // M - 2S)/6 + (L - M)/2 = L.
            const double l = in[0] / k.root3;
            const double a = in[1] / k.root6;
            const double b = in[2] / k.root2;
            const double lms[3] = {std::exp(l + a + b), std::exp(l + a - b), std::exp(l - 2 * a)};
            double rgb[3];
            for (int32_t r = 0; r < 3; ++r) {
                rgb[r] = kLmsToRgb[r][0] * lms[0] + kLmsToRgb[r][1] * lms[1] + kLmsToRgb[r][2] * lms[2];
            }
            run[x].red = ClampChannel(rgb[0]);
            run[x].green = ClampChannel(rgb[1]);
            run[x].blue = ClampChannel(rgb[2]);
        }
        DibWritePixels(&result, 0, y, DibRunWord(result.width, 1), kRunRect, run);
    }
}

// Population mean and variance per axis, both divided by the pixel count.
void LabMeanVariance(const LabArray& array, double* means, double* variances) {
    for (int32_t c = 0; c < 3; ++c) {
        double sum = 0;
        for (int64_t i = 0; i < array.pixels; ++i) sum += array.values[3 * i + c];
        means[c] = sum / static_cast<double>(array.pixels);
        double spread = 0;
        for (int64_t i = 0; i < array.pixels; ++i) {
            const double d = array.values[3 * i + c] - means[c];
            spread += d * d;
        }
        variances[c] = spread / static_cast<double>(array.pixels);
    }
}

void MatchLabStatistics(LabArray& target, const LabArray& reference) {
    double targetMean[3], targetVariance[3], referenceMean[3], referenceVariance[3];
    LabMeanVariance(target, targetMean, targetVariance);
    LabMeanVariance(reference, referenceMean, referenceVariance);
    for (int32_t c = 0; c < 3; ++c) {
        // Example: target mean 0.5 with deviation 0.1 and reference mean 0.2 with deviation 0.3: v
        // = 0.6 becomes (0.6 - 0.5) x 3 + 0.2 = 0.5.
        const double targetDeviation = std::sqrt(targetVariance[c]);
        const double referenceDeviation = std::sqrt(referenceVariance[c]);
        for (int64_t i = 0; i < target.pixels; ++i) {
            double& v = target.values[3 * i + c];
            // A flat channel has nothing to scale: it takes the reference's mean.
            v = targetDeviation > 0.0
                    ? (v - targetMean[c]) * referenceDeviation / targetDeviation + referenceMean[c]
                    : referenceMean[c];
        }
    }
}

int32_t Clamp255(int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

}  // namespace

// Changes result in place, blending its luminance toward untreated by luminanceStrength percent
// and each channel's offset from luminance by colourStrength percent. Nothing happens unless both
// images parse, a work buffer exists and the sizes match.
void ColourTransferMix(PackedDib* untreated, PackedDib* result, int32_t luminanceStrength, int32_t colourStrength) {
    DibInfo before;
    DibInfo after;
    if (!DibGetInfo(untreated, &before) || !DibGetInfo(result, &after) || WorkBuffer() == nullptr) return;
    if (before.width != after.width || before.height != after.height) return;
    const int32_t a = luminanceStrength;
    const int32_t b = colourStrength;
    // Two separate runs hold the untreated and result rows at the same time.
    DibPixel* old = OperationRun(1);
    DibPixel* run = OperationRun(2);
    const int32_t word = DibRunWord(after.width, 1);
    for (int32_t y = 0; y < after.height; ++y) {
        DibReadPixels(&before, 0, y, word, kRunRect, old);
        DibReadPixels(&after, 0, y, word, kRunRect, run);
        for (int32_t x = 0; x < after.width; ++x) {
            const int32_t yu = LuminanceOf(old[x].red, old[x].green, old[x].blue);
            const int32_t yn = LuminanceOf(run[x].red, run[x].green, run[x].blue);
            const int32_t luminance = (a * yn + (kFullStrength - a) * yu) / kFullStrength;
            uint8_t* channels[3] = {&run[x].red, &run[x].green, &run[x].blue};
            const int32_t untreatedChannels[3] = {old[x].red, old[x].green, old[x].blue};
            for (int32_t c = 0; c < 3; ++c) {
                const int32_t cn = *channels[c];
                const int32_t cu = untreatedChannels[c];
                // Example with luminance strength 100 and colour strength 0: luminance is the new
                // yn and each channel becomes yn + (cu - yu), the untreated colour at the new
                // brightness.
                const int32_t v = luminance + (b * (cn - yn) + (kFullStrength - b) * (cu - yu)) / kFullStrength;
                *channels[c] = static_cast<uint8_t>(Clamp255(v));
            }
        }
        DibWritePixels(&after, 0, y, word, kRunRect, run);
    }
}

PackedDib* ColourTransfer(PackedDib* target, PackedDib* reference, int32_t luminanceStrength,
                          int32_t colourStrength) {
    DibInfo targetInfo;
    if (!DibGetInfo(target, &targetInfo) || WorkBuffer() == nullptr) return nullptr;
    // Paletted targets are copied to 24 bits so the matched colours are not bound to a table;
    // other depths keep theirs.
    DibPtr result(DibDuplicate(target, targetInfo.paletted ? kDibDupTo24 : 0));
    DibInfo referenceInfo;
    DibInfo resultInfo;
    if (!result || !DibGetInfo(result.get(), &resultInfo)) return nullptr;
    // A reference that does not parse gives the untreated copy.
    if (!DibGetInfo(reference, &referenceInfo)) return result.release();

    {
        // The arrays live only in this block, so both are freed before the mix.
        LabArray targetLab;
        LabArray referenceLab;
        // If either array cannot be allocated, nullptr is returned and the copy is not released to
        // the caller.
        if (!targetLab.Allocate(targetInfo) || !referenceLab.Allocate(referenceInfo)) return nullptr;
        // The values come from the untreated target; only the copy receives the matched colours.
        LabFromDibArea(targetInfo, targetLab.values);
        LabFromDibArea(referenceInfo, referenceLab.values);
        MatchLabStatistics(targetLab, referenceLab);
        LabToDibArea(targetLab.values, resultInfo);
    }
    // At full strength on both, the matched result stands as it is.
    if (luminanceStrength < kFullStrength || colourStrength < kFullStrength) {
        ColourTransferMix(target, result.get(), luminanceStrength, colourStrength);
    }
    return result.release();
}
