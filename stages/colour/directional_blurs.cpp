#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "engine/wave_shapes.h"
#include "imagelib/numeric.h"
#include "stages/colour/hue_ramps.h"

// Streak blurs: each output pixel is a weighted mean of up to nine samples
// of a whole image along a segment, an arc round the run's centre, or the
// path to the centre, optionally weighted per channel by a hue ramp.

namespace {

constexpr int32_t kMaxSamples = 9;
constexpr int32_t kHueSaturation = 100;
constexpr int32_t kHueLightness = 50;

// The tables of the three blurs. Zoom and rotation use only the hues.
struct StreakTables {
    DibPixel hues[kMaxSamples];
    int32_t offsets[2 * kMaxSamples];
    int32_t count;
    int32_t weights[kMaxSamples][4];  // red, green, blue, 255
};
static_assert(FitsStageScratch<StreakTables>(1));

// The sample positions of a whole line (selection coordinates) and the
// samples themselves, read in one point list after the tables.
struct StreakLine {
    int32_t positions[2 * kMaxSamples * kWorkLineRecords];
    DibPixel samples[kMaxSamples * kWorkLineRecords];
};
constexpr size_t kStreakLineOffset = (sizeof(StreakTables) + 7) & ~size_t{7};
static_assert(FitsStageScratch<StreakLine>(1, kStreakLineOffset));

// The shared accumulation over n samples: per channel the sum of value x
// weight x factor over the sum of weight x factor (at least 1), and alpha
// the largest factor. weights[k] is red, green, blue; factors[k] the
// sample's effective alpha.
void AccumulateSamples(DibPixel* out, const DibPixel* samples, const int32_t (*weights)[4], const int32_t* factors,
                       int32_t n) {
    int32_t sumR = 0, sumG = 0, sumB = 0;
    int32_t divR = 0, divG = 0, divB = 0;
    int32_t largest = 0;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t a = factors[k];
        const int32_t wr = weights[k][0] * a;
        const int32_t wg = weights[k][1] * a;
        const int32_t wb = weights[k][2] * a;
        sumR += samples[k].red * wr;
        sumG += samples[k].green * wg;
        sumB += samples[k].blue * wb;
        divR += wr;
        divG += wg;
        divB += wb;
        largest = std::max(largest, a);
    }
    out->red = static_cast<uint8_t>(sumR / std::max(1, divR));
    out->green = static_cast<uint8_t>(sumG / std::max(1, divG));
    out->blue = static_cast<uint8_t>(sumB / std::max(1, divB));
    out->alpha = static_cast<uint8_t>(largest);
}

// Per-sample channel weights of the hue entries.
void HueWeights(const DibPixel* hues, int32_t (*weights)[4]) {
    for (int32_t k = 0; k < kMaxSamples; ++k) {
        weights[k][0] = hues[k].red;
        weights[k][1] = hues[k].green;
        weights[k][2] = hues[k].blue;
        weights[k][3] = 255;
    }
}

// Reads the n samples of every pixel of the line at once and accumulates
// each pixel's samples with their alphas, faded when fade is set.
void AccumulateLine(CFilterEngine& engine, const DibInfo* image, StreakLine& line, int32_t n,
                    const int32_t (*weights)[4], bool fade) {
    const int32_t length = engine.lineLength;
    DibReadPixels(image, engine.selection.left, engine.selection.top, n * length, DibOffsets(line.positions),
                  line.samples);
    int32_t factors[kMaxSamples];
    for (int32_t j = 0; j < length; ++j) {
        const DibPixel* samples = line.samples + static_cast<size_t>(j) * n;
        for (int32_t k = 0; k < n; ++k) factors[k] = fade ? samples[k].alpha * (n - k) / n : samples[k].alpha;
        AccumulateSamples(&engine.outputLine[j], samples, weights, factors, n);
    }
}

}  // namespace

void CFilterEngine::ZoomBlur(int32_t amount, int32_t phase, int32_t image, int32_t centre) {
    if (!running) {
        AddStage4(&CFilterEngine::ZoomBlur, 1, 1, 1, amount, phase, image, centre);
        // Line-local over the source image, which no pass writes, or over
        // auxiliary image 1 while it exists and the pass leaves it alone (a
        // missing one would leave the last line's samples in place).
        if (image == 0) {
            MarkLineLocal(1);
        } else {
            MarkReadsAuxAcross(1);
        }
        return;
    }
    StreakTables& t = *StageScratchAs<StreakTables>(*this);
    if (firstLine) {
        HueRampLine(t.hues, kMaxSamples, phase, kHueSaturation, kHueLightness);
        HueWeights(t.hues, t.weights);
    }
    const DibInfo* from = image == 0 ? &sourceImage : &auxImage1;
    const int32_t f = 1024 - (std::abs(amount) * 1024) / 100;
    const int32_t qx = centre != 0 ? selection.width : centreX2;
    const int32_t qy = centre != 0 ? selection.height : centreY2;
    if (lineLength <= 0 || lineLength > kWorkLineRecords) return;
    StreakLine& line = *StageScratchAs<StreakLine>(*this, kStreakLineOffset);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j) {
        int32_t* positions = line.positions + 2 * kMaxSamples * j;
        const int32_t dx = 2 * x - qx;
        const int32_t dy = 2 * y - qy;
        const int32_t gx = ((dx * f) >> 10) - dx;
        const int32_t gy = ((dy * f) >> 10) - dy;
        for (int32_t k = 0; k < kMaxSamples; ++k) {
            positions[2 * k] = (2 * x + ((gx * k) >> 3)) >> 1;
            positions[2 * k + 1] = (2 * y + ((gy * k) >> 3)) >> 1;
        }
        x += stepX;
        y += stepY;
    }
    AccumulateLine(*this, from, line, kMaxSamples, t.weights, false);
}

void CFilterEngine::RotationalBlur(int32_t amount, int32_t phase, int32_t image) {
    if (!running) {
        AddStage3(&CFilterEngine::RotationalBlur, 1, 1, 1, amount, phase, image);
        // Line-local over the source image, which no pass writes, or over
        // the auxiliary image it reads while that exists and the pass leaves
        // it alone (a missing one would leave the last line's samples in
        // place).
        if (image == 1 || image == 2) {
            MarkReadsAuxAcross(image);
        } else {
            MarkLineLocal(1);
        }
        return;
    }
    StreakTables& t = *StageScratchAs<StreakTables>(*this);
    if (firstLine) {
        HueRampLine(t.hues, kMaxSamples, phase, kHueSaturation, kHueLightness);
        HueWeights(t.hues, t.weights);
    }
    const DibInfo* from = image == 1 ? &auxImage1 : image == 2 ? &auxImage2 : &sourceImage;
    // Sample order: -A, -0.75A, -0.5A, -0.25A, the pixel, +0.25A .. +A.
    const double a = 60 * amount * 0.01;
    const double fractions[4] = {1.0, 0.75, 0.5, 0.25};
    double sines[kMaxSamples];
    double cosines[kMaxSamples];
    for (int32_t k = 0; k < 4; ++k) {
        const double negative = (360 - fractions[k] * a) * kDegreesToRadians;
        const double positive = fractions[3 - k] * a * kDegreesToRadians;
        sines[k] = std::sin(negative);
        cosines[k] = std::cos(negative);
        sines[5 + k] = std::sin(positive);
        cosines[5 + k] = std::cos(positive);
    }
    sines[4] = 0;
    cosines[4] = 1;
    const double cx = centreX;
    const double cy = centreY;
    if (lineLength <= 0 || lineLength > kWorkLineRecords) return;
    StreakLine& line = *StageScratchAs<StreakLine>(*this, kStreakLineOffset);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j) {
        int32_t* positions = line.positions + 2 * kMaxSamples * j;
        const double dx = x - cx;
        const double dy = y - cy;
        for (int32_t k = 0; k < kMaxSamples; ++k) {
            if (k == 4) {
                positions[8] = x;
                positions[9] = y;
                continue;
            }
            positions[2 * k] = TruncToInt32(dx * cosines[k] - dy * sines[k] + cx);
            positions[2 * k + 1] = TruncToInt32(dy * cosines[k] + dx * sines[k] + cy);
        }
        x += stepX;
        y += stepY;
    }
    AccumulateLine(*this, from, line, kMaxSamples, t.weights, false);
}

void CFilterEngine::DirectionalBlur(int32_t count, int32_t distance, int32_t falloff, int32_t angle, int32_t phase,
                                    int32_t image, int32_t fade) {
    if (!running) {
        AddStage7(&CFilterEngine::DirectionalBlur, 1, 1, 1, count, distance, falloff, angle, phase, image, fade);
        // Line-local over the source image, which no pass writes, or over
        // auxiliary image 1 while it exists and the pass leaves it alone (a
        // missing one would leave the last line's samples in place).
        if (image == 0) {
            MarkLineLocal(1);
        } else {
            MarkReadsAuxAcross(1);
        }
        return;
    }
    StreakTables& t = *StageScratchAs<StreakTables>(*this);
    if (firstLine) {
        t = StreakTables{};
        const double length = distance * 0.005 *
                              std::sqrt(selection.halfWidth * selection.halfWidth +
                                        selection.halfHeight * selection.halfHeight);
        // The sample buffer holds nine: a larger count is taken as nine.
        const int32_t n = count > 1 ? std::min(count, kMaxSamples) : kMaxSamples;
        t.count = n;
        const int32_t reduced = (angle + 360000) % 360;
        for (int32_t i = 0; i < n; ++i) {
            double theta;
            double scale = 1.0;
            if (count > 1) {
                theta = (i * 360.0 / n + reduced) * kDegreesToRadians;
            } else {
                theta = reduced * kDegreesToRadians;
                scale = 1 - 0.25 * i;
            }
            t.offsets[2 * i] = TruncToInt32(-std::sin(theta) * scale * length);
            t.offsets[2 * i + 1] = TruncToInt32(std::cos(theta) * scale * length);
        }
        HueRampLine(t.hues, n, phase, kHueSaturation, kHueLightness);
        for (int32_t i = 0; i < n; ++i) {
            const int32_t d = ((1 << (n - 1 - i)) * (100 - falloff) + falloff + 25400) / 100;
            t.weights[i][0] = d * t.hues[i].red / 255;
            t.weights[i][1] = d * t.hues[i].green / 255;
            t.weights[i][2] = d * t.hues[i].blue / 255;
            t.weights[i][3] = 255;
        }
    }
    const DibInfo* from = image == 0 ? &sourceImage : &auxImage1;
    if (lineLength <= 0 || lineLength > kWorkLineRecords) return;
    StreakLine& line = *StageScratchAs<StreakLine>(*this, kStreakLineOffset);
    const int32_t n = t.count;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t j = 0; j < lineLength; ++j) {
        int32_t* positions = line.positions + 2 * static_cast<size_t>(n) * j;
        for (int32_t k = 0; k < n; ++k) {
            positions[2 * k] = x + t.offsets[2 * k];
            positions[2 * k + 1] = y + t.offsets[2 * k + 1];
        }
        x += stepX;
        y += stepY;
    }
    AccumulateLine(*this, from, line, n, t.weights, fade != 0);
}
