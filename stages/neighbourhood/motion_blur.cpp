// MotionBlur: each pixel averaged with the pixels along a straight direction
// (or sharpened against that average), from sheared running sums kept in
// bins of doubles. The stage reads whole lines itself and writes its result
// into the working image.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"

namespace {

// The motion direction: |slope| <= 1 and whether the stage runs on columns.
struct MotionSlope {
    double slope;
    bool columns;
};

MotionSlope SlopeOf(const CFilterEngine& engine, int32_t angle) {
    const double degrees = engine.HasCentrePoint() ? 360.0 - engine.CentrePointAngle()
                                                   : static_cast<double>((int64_t{angle} + 360000) % 360);
    const double theta = degrees * std::numbers::pi / 180.0;
    const double s = -std::sin(theta);
    const double c = std::cos(theta);
    if (std::fabs(c) < std::fabs(s)) return {c / s, true};
    return {s / c, false};
}

// One bin: sums of red, green and blue weighted by the inside flag, and the
// sum of inside flags.
struct MotionBin {
    double red;
    double green;
    double blue;
    double count;
};

// Adds (sign 1) or removes (sign -1) line k's pixels to the bins of its shear.
void SpreadLine(MotionBin* bins, const DibPixel* line, int32_t n, int64_t k, double slope, double sign) {
    const double t = static_cast<double>(k) * slope;
    const int32_t first = TruncToInt32(t);
    const double phase = t - first;
    const double near = sign * (1.0 - phase);
    const double far = sign * phase;
    MotionBin* bin = bins + first;
    for (int32_t i = 0; i < n; ++i) {
        const double inside = line[i].inside;
        const double red = line[i].red * inside;
        const double green = line[i].green * inside;
        const double blue = line[i].blue * inside;
        bin[i].red += near * red;
        bin[i].green += near * green;
        bin[i].blue += near * blue;
        bin[i].count += near * inside;
        bin[i + 1].red += far * red;
        bin[i + 1].green += far * green;
        bin[i + 1].blue += far * blue;
        bin[i + 1].count += far * inside;
    }
}

double MeanOf(double sum, double count) { return count > 0.0 ? sum / count : 0.0; }

}  // namespace

void CFilterEngine::MotionBlur(int32_t length, int32_t amount, int32_t angle, int32_t fromAuxiliary) {
    if (!running) {
        // The stage must run on columns for steep directions and on rows
        // otherwise; it turns the whole queue when its place would not.
        const MotionSlope slope = SlopeOf(*this, angle);
        const int32_t turn = (firstOrientation ? 1 : 0) + (fixedOrientation ? 0 : stageCount);
        if (((turn & 1) != 0) != slope.columns) firstOrientation = firstOrientation ? 0 : 1;
        AddStage4(&CFilterEngine::MotionBlur, 1, 0, 0, length, amount, angle, fromAuxiliary);
        return;
    }
    const int32_t n = lineLength;
    const int32_t lines = lineCount;
    if (length <= 0 || n <= 0 || lines <= 0) return;
    // Without an auxiliary image the source image stands in for it.
    const DibInfo* image = fromAuxiliary != 0 && auxImage1.bits != nullptr ? &auxImage1 : &sourceImage;
    const MotionSlope motion = SlopeOf(*this, angle);
    const bool positive = motion.slope > 0.0;
    const double slope = std::fabs(motion.slope);
    const int64_t binCount = int64_t{TruncToInt32(slope * lines + 1.0)} + n + 128;

    auto* bins = reinterpret_cast<MotionBin*>(stageScratch);
    auto* lineBuffer = reinterpret_cast<DibPixel*>(bins + binCount);
    DibPixel* current = lineBuffer + n;

    // Reads line k of the selection (mirrored for a positive slope) into buffer.
    const int32_t runWord = alongRows ? DibRunWord(n, 1) : DibRunWord(1, n);
    auto linePosition = [&](int64_t k, int32_t& x, int32_t& y) {
        const auto actual = static_cast<int32_t>(positive ? lines - 1 - k : k);
        x = selection.left + (alongRows ? 0 : actual);
        y = selection.top + (alongRows ? actual : 0);
    };
    // Lines outside the selection contribute nothing; they would also fall
    // outside the bins.
    auto spread = [&](int64_t k, double sign) {
        if (k < 0 || k >= lines) return;
        int32_t x = 0;
        int32_t y = 0;
        linePosition(k, x, y);
        DibReadPixels(image, x, y, runWord, kRunRect, lineBuffer);
        SpreadLine(bins, lineBuffer, n, k, slope, sign);
    };

    const int64_t li = lineIndex;
    const int64_t span = 2 * int64_t{length} + 1;
    if (firstLine) {
        std::memset(bins, 0, static_cast<size_t>(binCount) * sizeof(MotionBin));
        // Only lines inside the selection count, so the first line's work
        // does not grow with the length either.
        const int64_t lastEntering = std::min<int64_t>(li + length, lines - 1);
        for (int64_t k = li; k <= lastEntering; ++k) spread(k, 1.0);
        for (int64_t k = std::max<int64_t>(li - span, 0); k <= li - length - 1; ++k) spread(k, -1.0);
    } else {
        spread(li + length, 1.0);
        spread(li + length - span, -1.0);
    }

    int32_t x = 0;
    int32_t y = 0;
    linePosition(li, x, y);
    DibReadPixels(image, x, y, runWord, kRunRect, current);
    const double t = static_cast<double>(li) * slope;
    const int32_t g = TruncToInt32(t);
    const double phase = t - g;
    const int32_t f = -TruncToInt32(amount * 256.0 / 100.0);
    const double factor = amount / 100.0;
    auto channel = [&](int32_t value, double mean) {
        if (amount <= 0) return std::clamp((TruncToInt32(mean) * f + value * (256 - f)) >> 8, 0, 255);
        return std::clamp(value + TruncToInt32(factor * (value - mean)), 0, 255);
    };
    for (int32_t i = 0; i < n; ++i) {
        const MotionBin& a = bins[g + i];
        const MotionBin& b = bins[g + i + 1];
        const double red = (1.0 - phase) * MeanOf(a.red, a.count) + phase * MeanOf(b.red, b.count);
        const double green = (1.0 - phase) * MeanOf(a.green, a.count) + phase * MeanOf(b.green, b.count);
        const double blue = (1.0 - phase) * MeanOf(a.blue, a.count) + phase * MeanOf(b.blue, b.count);
        DibPixel& p = current[i];
        p.red = static_cast<uint8_t>(channel(p.red, red));
        p.green = static_cast<uint8_t>(channel(p.green, green));
        p.blue = static_cast<uint8_t>(channel(p.blue, blue));
    }
    DibWritePixels(&workingImage, x, y, runWord, kRunRect, current);
}
