#include <algorithm>
#include <cstring>

#include "engine/filter_engine.h"

// The engine's colour histograms, the luminance map and the preview overlay
// that draws the histograms at the end of every line.

namespace {

// The overlay needs this many counted pixels; one bar unit is 1/64 of them.
constexpr uint32_t kOverlayMinimumTotal = 64;
constexpr int32_t kOverlayUnitShift = 6;
// The overlay takes the last sixth of a line.
constexpr int32_t kOverlayWidthDivisor = 6;
constexpr uint8_t kOverlayGuideGrey = 127;

// Which bars the selector shows.
constexpr int32_t kOverlayRedOnly = 1;
constexpr int32_t kOverlayGreenOnly = 2;
constexpr int32_t kOverlayBlueOnly = 3;
constexpr int32_t kOverlayLumaOnly = 4;

bool NearGuide(int32_t bin, int32_t guide) { return guide - 1 <= bin && bin <= guide + 1; }

}  // namespace

void CFilterEngine::AccumulateHistogram() {
    if (!running || outputLine == nullptr) return;
    if (firstLine) {
        std::memset(histogram, 0, sizeof(histogram));
        std::memset(histogramSum, 0, sizeof(histogramSum));
        histogramTotal = 0;
    }
    for (int32_t i = 0; i < lineLength; ++i) {
        const DibPixel& p = outputLine[i];
        if (p.alpha == 0) continue;
        const int32_t luma = Luminance(p.red, p.green, p.blue);
        ++histogram[kHistogramRed][p.red];
        ++histogram[kHistogramGreen][p.green];
        ++histogram[kHistogramBlue][p.blue];
        ++histogram[kHistogramLuma][luma];
        histogramSum[kHistogramRed] += p.red;
        histogramSum[kHistogramGreen] += p.green;
        histogramSum[kHistogramBlue] += p.blue;
        histogramSum[kHistogramLuma] += static_cast<uint32_t>(luma);
        ++histogramTotal;
    }
}

void CFilterEngine::AddHistograms(const CFilterEngine& from) {
    for (int32_t which = 0; which < kHistogramCount; ++which) {
        for (int32_t bin = 0; bin < kHistogramBins; ++bin) histogram[which][bin] += from.histogram[which][bin];
        histogramSum[which] += from.histogramSum[which];
    }
    histogramTotal += from.histogramTotal;
}

// The luminance byte moves all three channels by one offset; then each
// channel goes through its own byte.
void CFilterEngine::ApplyLumaMap() {
    if (!running || inputLine == nullptr || outputLine == nullptr) return;
    bool shifts = false;
    for (int32_t i = 0; i < 256; ++i) shifts |= lumaMap[i][4] != i;
    if (!shifts) {
        // No luminance moves any pixel (the usual map of all three channels
        // alike): each channel goes through its byte alone.
        for (int32_t i = 0; i < lineLength; ++i) {
            const DibPixel& in = inputLine[i];
            DibPixel& out = outputLine[i];
            out.red = lumaMap[in.red][2];
            out.green = lumaMap[in.green][1];
            out.blue = lumaMap[in.blue][0];
            out.alpha = in.alpha;
        }
        return;
    }
    const uint8_t* clamp = clampTable + 256;
    for (int32_t i = 0; i < lineLength; ++i) {
        const DibPixel& in = inputLine[i];
        DibPixel& out = outputLine[i];
        const int32_t luma = Luminance(in.red, in.green, in.blue);
        const int32_t shift = lumaMap[luma][4] - luma;
        out.red = lumaMap[clamp[in.red + shift]][2];
        out.green = lumaMap[clamp[in.green + shift]][1];
        out.blue = lumaMap[clamp[in.blue + shift]][0];
        out.alpha = in.alpha;
    }
}

void CFilterEngine::HistogramOverlay(int32_t selector, int32_t guide1, int32_t guide2) {
    if (!running) {
        AddStage3(&CFilterEngine::HistogramOverlay, 1, 1, 1, selector, guide1, guide2);
        return;
    }
    if (inputLine == nullptr || outputLine == nullptr || lineLength <= 0) return;
    std::memcpy(outputLine, inputLine, static_cast<size_t>(lineLength) * sizeof(DibPixel));
    // Previews only.
    if (applyRun) return;
    const uint32_t total = std::max<uint32_t>(histogramTotal, 1);
    if (total < kOverlayMinimumTotal || lineCount <= 0) return;

    const int32_t width = lineLength / kOverlayWidthDivisor;
    const int64_t unit = total >> kOverlayUnitShift;
    const int32_t bin = std::clamp(lineIndex * kHistogramBins / lineCount, 0, kHistogramBins - 1);
    auto bar = [&](int32_t which, bool shown) -> int64_t {
        return shown ? int64_t{width} * histogram[which][bin] / unit : 0;
    };
    const bool all = selector < kOverlayRedOnly || selector > kOverlayLumaOnly;
    const int64_t red = bar(kHistogramRed, all || selector == kOverlayRedOnly);
    const int64_t green = bar(kHistogramGreen, all || selector == kOverlayGreenOnly);
    const int64_t blue = bar(kHistogramBlue, all || selector == kOverlayBlueOnly);
    const int64_t luma = bar(kHistogramLuma, selector == kOverlayLumaOnly);
    const bool guide = NearGuide(bin, guide1) || NearGuide(bin, guide2);

    // k counts from the line's last pixel.
    for (int32_t k = 0; k < width; ++k) {
        DibPixel& p = outputLine[lineLength - 1 - k];
        p.red = p.green = p.blue = p.alpha = 255;
        if (k >= 1) {
            const int64_t j = k - 1;
            if (j < red || j < luma) p.blue = p.green = 0;
            if (j < green || j < luma) p.red = p.blue = 0;
            if (j < blue || j < luma) p.green = p.red = 0;
        }
        if (guide) p.red = p.green = p.blue = kOverlayGuideGrey;
    }
}
