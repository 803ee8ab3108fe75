/*
 * Turns colour statistics into what the histogram window draws and shows. It provides the zoom
 * curve for the bar scale, bar heights, the level under a mouse position, and formatted text for
 * averages, deviations, a checksum and totals. Each function is pure and reads only the statistics
 * it is given.
 */
#include "app/histogram_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "imagelib/numeric.h"

namespace {

std::string Format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string FormatUnsigned(const char* pattern, uint32_t value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, static_cast<unsigned>(value));
    return text;
}

}  // namespace

// A steep zoom curve: position 100 gives 1, and position 50 gives 0.5⁶ = 0.015625.
double HistogramScale(int32_t position) { return std::pow(position / 100.0, 6.0); }

int32_t HistogramLargest(int64_t total, double scale) {
    // The count shown at full height, never below 1, so later divisions are safe: 10000 pixels at
    // scale 0.015625 give 156.
    return std::max(1, TruncToInt32(static_cast<double>(total) * scale));
}

int32_t HistogramBarHeight(int32_t count, int32_t largest, int32_t height) {
    if (largest < 1) largest = 1;
    const int64_t bar = static_cast<int64_t>(std::min(count, largest)) * height / largest;
    // Counts above largest are capped at full height, and a nonzero count that rounds to zero
    // still gets one pixel. For example, count 3 with largest 1000 and height 100 gives 300 / 1000
    // = 0, which becomes 1.
    return bar == 0 && count != 0 ? 1 : static_cast<int32_t>(bar);
}

int32_t HistogramLevelAt(int32_t x, int32_t width) {
    if (width <= 1) return 0;
    // Spreads the width over levels 0..255 with truncation: with width 128, x 64 gives 64 × 255 /
    // 127 = 128, and x 127 gives 255.
    return std::clamp(x, 0, width - 1) * 255 / (width - 1);
}

uint32_t UsableColours(int32_t bitCount) {
    if (bitCount <= 0) return 0;
    // Depths above 24 bits are capped at 2²⁴ colours: 8 bits gives 256, and 32 bits gives
    // 16777216.
    return bitCount > 24 ? 1u << 24 : 1u << bitCount;
}

const int32_t* HistogramCounts(const ColourStatistics& stats, int32_t channel) {
    switch (channel) {
        case 1: return stats.redHistogram;
        case 2: return stats.greenHistogram;
        case 3: return stats.blueHistogram;
        default: return stats.luminanceHistogram;
    }
}

HistogramTexts ChannelTexts(const ColourStatistics& stats, int32_t channel) {
    const int64_t sums[] = {stats.sumLuminance, stats.sumRed, stats.sumGreen, stats.sumBlue};
    const int64_t deviations[] = {stats.deviationLuminance, stats.deviationRed, stats.deviationGreen,
                                  stats.deviationBlue};
    const int32_t index = std::clamp(channel, 0, 3);
    // An empty image divides by 1, so its averages show as 0.00 rather than failing.
    const double pixels = stats.pixelCount > 0 ? stats.pixelCount : 1;
    // Adds the low 32 bits of the three channel sums, wrapping on overflow; the result is shown as
    // eight hex digits.
    const uint32_t checksum = static_cast<uint32_t>(stats.sumRed) + static_cast<uint32_t>(stats.sumGreen) +
                              static_cast<uint32_t>(stats.sumBlue);
    return {Format("%.2f ", static_cast<double>(sums[index]) / pixels),
            Format("%.2f ", static_cast<double>(deviations[index]) / pixels), FormatUnsigned("%.8X ", checksum)};
}

HistogramTotals TotalTexts(const ColourStatistics& stats, int32_t bitCount) {
    const double pixels = stats.pixelCount > 0 ? stats.pixelCount : 1;
    // Distinct colours are capped at the pixel count, so the percentage never exceeds 100.
    const double shown = std::min(stats.distinctColours, stats.pixelCount);
    return {FormatUnsigned("%u ", static_cast<uint32_t>(stats.pixelCount)),
            FormatUnsigned("%u ", static_cast<uint32_t>(stats.distinctColours)), Format("%.2f ", shown * 100 / pixels),
            FormatUnsigned("%u ", UsableColours(bitCount))};
}
