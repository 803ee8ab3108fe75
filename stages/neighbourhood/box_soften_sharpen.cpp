#include <algorithm>
#include <cstring>

#include "engine/filter_engine.h"
#include "imagelib/work_buffer.h"
#include "stages/neighbourhood/column_means.h"
#include "stages/neighbourhood/window_kernels.h"

namespace {

// Colour amount that means "all channels alike with the amount".
constexpr int32_t kBoxUniformColour = INT32_MIN;
// The window must also hold line -r-1, so the largest radius that runs is 7.
constexpr int32_t kBoxRunRadiusMax = kWindowRadiusMax - 1;
constexpr int32_t kThresholdSpan = 256;

// Stage scratch, built on the first line.
struct BoxScratch {
    int32_t radius;
    int32_t a;           // amount factor of 256
    int32_t c;           // colour amount factor
    int32_t uniform;
    int32_t threshold[2 * kThresholdSpan + 1];  // entry j + 256: j shrunk toward 0 by the threshold
    ColumnSums columns[kWorkLineRecords];       // blue, green, red, pixels counted
};
static_assert(sizeof(BoxScratch) <= kWindowRingOffset);
static_assert((2 * kBoxRunRadiusMax + 1) * (2 * kBoxRunRadiusMax + 1) < kColumnMeanCountLimit);

}  // namespace

void CFilterEngine::BoxSoftenSharpen(int32_t radius, int32_t amount, int32_t colourAmount, int32_t threshold) {
    if (!running) {
        AddStage4(&CFilterEngine::BoxSoftenSharpen, 1, 1, 1, std::clamp(radius, 0, kWindowRadiusMax), amount,
                  colourAmount, threshold);
        // Line-local: its column sums come from the window, and a band starts them afresh.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0 || n > kDibMaxSide || inputLine == nullptr || outputLine == nullptr || stageScratch == nullptr) return;
    const DibPixel* in = inputLine;
    DibPixel* out = outputLine;
    const int32_t r = std::clamp(radius, 0, kBoxRunRadiusMax);
    if (r == 0) {
        CopyLine(out, in, n);
        return;
    }
    BoxScratch& s = *reinterpret_cast<BoxScratch*>(stageScratch);
    const int32_t li = lineIndex;
    const int32_t lines = lineCount;
    if (firstLine) {
        s.radius = r;
        s.a = PercentFactor(amount);
        s.c = PercentFactor(colourAmount);
        s.uniform = (colourAmount == kBoxUniformColour || colourAmount == amount) ? 1 : 0;
        for (int32_t j = -kThresholdSpan; j <= kThresholdSpan; ++j) {
            s.threshold[j + kThresholdSpan] = j >= threshold ? j - threshold : j <= -threshold ? j + threshold : 0;
        }
        // The sums of the pass's first line, or of a band's: lines -r .. r - 1
        // of the window here, line r below.
        std::memset(s.columns, 0, static_cast<size_t>(n) * sizeof(s.columns[0]));
        for (int32_t k = -r; k < r; ++k) {
            if (li + k >= 0 && li + k < lines) column_means::CountLine(s.columns, window[kWindowCentre + k], n, 1, true);
        }
    }
    // Only pixels read from inside the clip rectangle count.
    const bool leaves = !firstLine && li - r - 1 >= 0 && li - r - 1 < lines;
    FollowLines(s.columns, li + r < lines ? window[kWindowCentre + r] : nullptr,
                leaves ? window[kWindowCentre - r - 1] : nullptr, n, true);

    const int32_t a = s.a;
    const int32_t c = s.c;
    const int32_t* t = s.threshold + kThresholdSpan;
    // Pixels without any counted neighbour keep the input pixel.
    if (s.uniform && amount <= 0 && a >= 0 && a <= 256) {
        // Within 0..255 without clamping.
        column_means::SoftenLine(s.columns, n, r, in, out, a);
        return;
    }
    if (s.uniform && amount > 0 && threshold == 0) {
        // The threshold table maps every difference to itself.
        column_means::SharpenLine(s.columns, n, r, in, out, a);
        return;
    }
    CopyLine(out, in, n);
    if (s.uniform && amount > 0) {
        column_means::SlideColumnMeans(s.columns, n, r, [&](int32_t m, int32_t mB, int32_t mG, int32_t mR) {
            const DibPixel& x = in[m];
            SetColour(out[m], ClampByte(x.blue + ((a * t[x.blue - mB]) >> 8)),
                      ClampByte(x.green + ((a * t[x.green - mG]) >> 8)), ClampByte(x.red + ((a * t[x.red - mR]) >> 8)));
        });
        return;
    }
    if (s.uniform) {
        const int32_t keep = 256 - a;
        column_means::SlideColumnMeans(s.columns, n, r, [&](int32_t m, int32_t mB, int32_t mG, int32_t mR) {
            const DibPixel& x = in[m];
            SetColour(out[m], ClampByte((keep * x.blue + a * mB) >> 8), ClampByte((keep * x.green + a * mG) >> 8),
                      ClampByte((keep * x.red + a * mR) >> 8));
        });
        return;
    }
    // Split mode: luminance and colour offsets from it, each with its own amount.
    column_means::SlideColumnMeans(s.columns, n, r, [&](int32_t m, int32_t mB, int32_t mG, int32_t mR) {
        const DibPixel& x = in[m];
        const int32_t ym = Luminance(mR, mG, mB);
        const int32_t yx = Luminance(x.red, x.green, x.blue);
        const int32_t y = amount > 0 ? yx + ((t[yx - ym] * a) >> 8) : (yx * (256 - a) + a * ym) >> 8;
        auto channel = [&](int32_t value, int32_t mean) {
            const int32_t d = value - yx;
            const int32_t cm = mean - ym;
            if (colourAmount > 0) return ClampByte(y + d + ((c * (d - cm)) >> 8));
            return ClampByte(y + ((d * (256 - c) + c * cm) >> 8));
        };
        SetColour(out[m], channel(x.blue, mB), channel(x.green, mG), channel(x.red, mR));
    });
}
