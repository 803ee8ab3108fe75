// PositionalBlur: a box blur along the line whose half-width varies per
// pixel with its position (or with the mask plane), over four passes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/filter_engine.h"
#include "imagelib/numeric.h"
#include "stages/neighbourhood/count_division.h"

namespace {

constexpr int32_t kPositionSteps = 4096;
constexpr int32_t kMaxBlurRadius = 255;
// Two bytes of radius must average without exceeding the divisor table: 2 x 255 + 1 = 511 values
// at most.
static_assert(2 * kMaxBlurRadius + 1 <= kCountDivisorMax);
// Converts degrees to radians.
constexpr double kDegrees = 0.01745329251994;

enum PositionType : int32_t { kElliptic = 0, kAlongDirection = 1, kFromCentreLine = 2, kFromMask = 3 };

}  // namespace

void CFilterEngine::PositionalBlur(int32_t strength, int32_t exponent, int32_t aspect, int32_t angle, int32_t type) {
    if (!running) {
        // The stage runs four passes over each line; pass 0 also turns each pixel's position into
        // a radius stored in its mask byte.
        AddStage5(&CFilterEngine::PositionalBlur, 4, 1, 1, strength, exponent, aspect, angle, type);
        // Line-local: reads its input line and the mask bytes of its own line.
        MarkLineLocal(4);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    // Scratch: the radius table, then the halving table, then prefix sums.
    uint8_t* radiusTable = stageScratch;
    uint8_t* half = radiusTable + kPositionSteps + 1;
    // The radius table (4097 bytes) and the halving table (256 bytes) end well before byte 8192;
    // the three channels' prefix sums follow, n + 1 ints each.
    int32_t* prefix = reinterpret_cast<int32_t*>(stageScratch + 8192);
    const size_t step = static_cast<size_t>(maskStep);
    if (firstLine) {
        // Each pass blurs by about half the stored radius, rounding down while passIndex >> 1 is 0
        // and up otherwise: byte 5 gives 2, then 3.
        for (int32_t m = 0; m < 256; ++m) half[m] = static_cast<uint8_t>((m + (passIndex >> 1)) >> 1);
    }
    if (passIndex == 0 && maskLine != nullptr) {
        // Example: strength 100 over an 800 x 600 selection gives 100 x 600 / 800 = 75.
        const int64_t reach = int64_t{strength} * std::min(selection.width, selection.height) / 800;
        const int32_t maxRadius = static_cast<int32_t>(std::clamp<int64_t>(reach, 1, kMaxBlurRadius));
        if (firstLine) {
            // A negative exponent makes the power infinite near 0, so every
            // entry is kept within 0..R and fits its mask byte.
            for (int32_t k = 0; k <= kPositionSteps; ++k) {
                // Exponent 200 at k = 2048 gives 0.5^2 x R = R / 4.
                const double t = std::pow(double{1} * k / kPositionSteps, exponent / 100.0) * maxRadius;
                radiusTable[k] = static_cast<uint8_t>(std::clamp(TruncToInt32(t), 0, maxRadius));
            }
        }
        const double halfW = (selection.width - 1) / 2.0;
        const double halfH = (selection.height - 1) / 2.0;
        double fx, fy;
        // Aspect 50 leaves both axes at 1; aspect 100 gives fx = 2 / halfW and fy = 0.5 / halfH.
        if (aspect > 50) {
            fx = (1 + (aspect - 50) * 0.02) / halfW;
            fy = (1 - (aspect - 50) * 0.01) / halfH;
        } else {
            fx = (1 - (50 - aspect) * 0.01) / halfW;
            fy = (1 + (50 - aspect) * 0.02) / halfH;
        }
        // The sum (180 - angle) mod 360 stays non-negative for any angle up to 36180: angle 0
        // gives 180.
        const double theta = ((36180 - angle) % 360) * kDegrees;
        const double sinTheta = std::sin(theta), cosTheta = std::cos(theta);
        for (int32_t i = 0; i < n; ++i) {
            const double dx = lineX + i * stepX - centreX;
            const double dy = lineY + i * stepY - centreY;
            uint8_t& byte = maskLine[i * step];
            double p;
            switch (type) {
                case kElliptic: p = 0.5 * std::sqrt((dx * fx) * (dx * fx) + (dy * fy) * (dy * fy)); break;
                case kFromCentreLine: p = 0.5 * std::abs(dy) / halfH; break;
                case kFromMask: p = byte / 255.0; break;
                // Any other type value takes this case. Points behind the centre give negative p,
                // which is clamped to 0.
                default: p = 0.5 * (dx / halfW * sinTheta + dy / halfH * cosTheta); break;
            }
            // A selection one pixel wide or high makes halfW or halfH zero, and 0 / 0 is NaN; such
            // p counts as 0.
            p = std::isnan(p) ? 0.0 : std::clamp(p, 0.0, 1.0);
            byte = radiusTable[TruncToInt32(p * kPositionSteps)];
        }
    }
    for (int32_t c = 0; c < 3; ++c) {
        uint8_t DibPixel::*channel = c == 0 ? &DibPixel::blue : c == 1 ? &DibPixel::green : &DibPixel::red;
        int32_t* sums = prefix + static_cast<size_t>(c) * (n + 1);
        sums[0] = 0;
        for (int32_t k = 0; k < n; ++k) sums[k + 1] = sums[k] + inputLine[k].*channel;
    }
    // The window i - g .. i + g is clipped to the line, so count shrinks near the ends: i = 0 and
    // g = 3 gives 4.
    for (int32_t i = 0; i < n; ++i) {
        // Without a mask g is 0, and each pixel is copied unchanged.
        const int32_t g = maskLine != nullptr ? half[maskLine[i * step]] : 0;
        const int32_t from = std::max(0, i - g);
        const int32_t to = std::min(n - 1, i + g);
        const int32_t count = to - from + 1;
        DibPixel out = inputLine[i];
        // count is at most 2 x 255 + 1 and each sum at most 255 x count.
        out.blue = static_cast<uint8_t>(DivideByCount(prefix[to + 1] - prefix[from], count));
        out.green = static_cast<uint8_t>(DivideByCount(prefix[(n + 1) + to + 1] - prefix[(n + 1) + from], count));
        out.red = static_cast<uint8_t>(DivideByCount(prefix[2 * (n + 1) + to + 1] - prefix[2 * (n + 1) + from], count));
        outputLine[i] = out;
    }
}
