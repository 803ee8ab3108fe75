// Edge sharpeners: WarpSharp pulls pixels toward nearby edges by resampling
// at positions displaced along the gradient of a blurred edge map;
// MSharpenFilter unsharp-masks only where the blurred copy shows an edge;
// XSharpenFilter pushes a pixel toward the nearer local extreme.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/colour_coefficients.h"
#include "imagelib/numeric.h"
#include "stages/neighbourhood/window_kernels.h"

namespace {

// Fixed-point one for the cubic weights. After the correction in BuildCubicTable, each table row
// of four weights sums to about this value.
constexpr int32_t kCubicOne = 16384;

// The window pixel dx along and dy across image axes from the line's pixel i.
struct WindowAt {
    // WindowPixel is called with the rows flag, so kernels address neighbours along image x and y
    // whichever way the lines run.
    DibPixel* const* window;
    bool rows;
    const DibPixel& operator()(int32_t i, int32_t dx, int32_t dy) const { return WindowPixel(window, rows, i, dx, dy); }
};

// Weights are in thousandths, so white gives 255.0.
double LumaOf(const DibPixel& p) { return 0.001 * (587 * p.green + 299 * p.red + 114 * p.blue); }
int32_t GreyOf(const DibPixel& p) { return LuminanceOf(p.red, p.green, p.blue); }

void BuildCubicTable(int32_t (*table)[4], int32_t cubic) {
    // Each of the 256 rows holds the four cubic-convolution weights for t = i / 256, with
    // parameter a = cubic / 10. For any t these weights sum exactly to 1 before rounding. At t = 0
    // they are {0, 1, 0, 0}.
    const double a = cubic / 10.0;
    for (int32_t i = 0; i < 256; ++i) {
        const double t = i / 256.0;
        const double t2 = t * t;
        const double t3 = t2 * t;
        const double w[4] = {a * (t3 - 2 * t2 + t), 1 - (a + 3) * t2 + (a + 2) * t3,
                             (2 * a + 3) * t2 - a * t - (a + 2) * t3, a * t2 - a * t3};
        int32_t sum = 0;
        for (int32_t k = 0; k < 4; ++k) {
            table[i][k] = TruncToInt32(std::floor(w[k] * kCubicOne + 0.5));
            sum += table[i][k];
        }
        // The rounding shortfall is spread over the four weights, and the shift floors it. A sum
        // of 16380 gives g 1 and a total of 16384; a sum of 16382 gives g 0.
        const int32_t g = (kCubicOne - sum) >> 2;
        for (int32_t k = 0; k < 4; ++k) table[i][k] += g;
    }
}

}  // namespace

void CFilterEngine::WarpSharp(int32_t depth, int32_t blur, int32_t bump, int32_t cubic, int32_t mode) {
    if (!running) {
        AddStage5(&CFilterEngine::WarpSharp, 1, 1, 1, std::clamp(depth, 0, 256), blur, std::clamp(bump, 0, 256), cubic,
                  mode);
        return;
    }
    const int32_t n = lineLength;
    // Any mode other than 0 or 1 copies the line unchanged.
    if (n <= 0 || (mode != 0 && mode != 1)) {
        for (int32_t i = 0; i < n; ++i) outputLine[i] = inputLine[i];
        return;
    }
    const WindowAt at{window, alongRows != 0};
    if (mode == 0) {
        // With bump 256 the edge value is capped at 4096, which fits in the two bytes it is stored
        // in.
        const double ceiling = 16.0 * bump;
        for (int32_t i = 0; i < n; ++i) {
            auto l = [&](int32_t dx, int32_t dy) { return LumaOf(at(i, dx, dy)); };
            // gv is the difference between the luma sums of the rows above and below, and gh the
            // difference between the left and right columns. A flat area gives 0 for both.
            const double gv = std::fabs((l(0, -1) + l(1, -1) + l(-1, -1)) - (l(0, 1) + l(1, 1) + l(-1, 1)));
            const double gh = std::fabs((l(-1, 0) + l(-1, 1) + l(-1, -1)) - (l(1, 0) + l(1, 1) + l(1, -1)));
            // Example: gv 10 and gh 0 give 3 * 10 + 10 = 40, unless the ceiling is lower.
            const int32_t edge = TruncToInt32(std::min(3.0 * (gh + gv) + std::fabs(gv - gh), ceiling));
            DibPixel out = inputLine[i];
            // Only blue and green carry the edge value, low byte first. Red and the other fields
            // keep the input pixel's values.
            out.blue = static_cast<uint8_t>(edge & 255);
            out.green = static_cast<uint8_t>((edge >> 8) & 255);
            outputLine[i] = out;
        }
        return;
    }

    NeighbourhoodStageState& state = neighbourhoodState;
    // The table lives in neighbourhoodState and is rebuilt only when the cubic parameter changes.
    if (!state.warpCubicReady || state.warpCubicParameter != cubic) {
        BuildCubicTable(state.warpCubicTable, cubic);
        state.warpCubicParameter = cubic;
        state.warpCubicReady = true;
    }
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t x = lineX + i * stepX;
        const int32_t y = lineY + i * stepY;
        // The sample position stays inside the selection.
        state.warpLowerX = -256 * x;
        // The bounds are in 1/256 pixel and keep 256 x + dx between 0 and 256 width - 257. For a
        // one-pixel-wide selection the upper bound is -1, below the lower bound 0, so std::max
        // turns the range into 0..0 and std::clamp still gets low <= high.
        state.warpUpperX = width * 256 - 257 - 256 * x;
        state.warpLowerY = -256 * y;
        state.warpUpperY = height * 256 - 257 - 256 * y;
        // The displacement is in 1/256 pixel and rounded. An Edge16 difference of 512 with depth
        // 128 gives (65536 + 128) >> 8 = 256, one whole pixel.
        const int32_t dx = std::clamp(((Edge16(at(i, -1, 0)) - Edge16(at(i, 1, 0))) * depth + 128) >> 8,
                                      state.warpLowerX, std::max(state.warpLowerX, state.warpUpperX));
        const int32_t dy = std::clamp(((Edge16(at(i, 0, -1)) - Edge16(at(i, 0, 1))) * depth + 128) >> 8,
                                      state.warpLowerY, std::max(state.warpLowerY, state.warpUpperY));
        // The whole-pixel part, with one subtracted so that the four taps fall at -1 to +2 around
        // the sample point.
        const int32_t left = selection.left + x + (dx >> 8) - 1;
        const int32_t top = selection.top + y + (dy >> 8) - 1;
        // dx & 255 picks the fraction. For dx = -64, the shift gives -1 and the mask gives 192, so
        // the sample point is -0.25 pixel.
        const int32_t* across = state.warpCubicTable[dx & 255];
        const int32_t* down = state.warpCubicTable[dy & 255];
        int32_t q = 0;
        for (int32_t row = 0; row < 4; ++row) {
            int32_t r = 0;
            for (int32_t column = 0; column < 4; ++column) {
                DibPixel p;
                ReadPixelAt(&sourceImage, left + column, top + row, &p);
                // Luma times 16: white gives about 4080.
                const int32_t v = TruncToInt32(0.016 * (587 * p.green + 299 * p.red + 114 * p.blue));
                r += across[column] * v;
            }
            q += down[row] * ((r + 1024) >> 11);
        }
        // The shifts of 11 and 17 remove the 2 ^ 14 of each weight set. A flat area of luma 100
        // gives v 1600, r 16384 * 1600, 12800 after >> 11, and q back at 1600, so q >> 4 is 100.
        q = std::clamp((q + 65536) >> 17, -278, 4468);
        DibPixel source;
        ReadPixelAt(&sourceImage, selection.left + x, selection.top + y, &source);
        // The same shift is added to all three channels, so the resampled grey replaces the
        // source's grey.
        const int32_t shift = (q >> 4) - GreyOf(source);
        DibPixel out = source;
        out.red = ClampByte(source.red + shift);
        out.green = ClampByte(source.green + shift);
        out.blue = ClampByte(source.blue + shift);
        // The inside flag comes from the input line, not from the source pixel read at this
        // position.
        out.inside = inputLine[i].inside;
        outputLine[i] = out;
    }
}

void CFilterEngine::MSharpenFilter(int32_t threshold, int32_t strength) {
    if (!running) {
        AddStage2(&CFilterEngine::MSharpenFilter, 1, 1, 1, threshold, std::clamp(strength, 0, 255));
        // Line-local: reads its window and its own line of the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    // u is the source pixel from operandLine, and b is the centre of this stage's window.
    ReadLineFrom(&sourceImage, operandLine);
    const WindowAt at{window, alongRows != 0};
    for (int32_t i = 0; i < n; ++i) {
        const DibPixel& u = operandLine[i];
        const DibPixel& b = at(i, 0, 0);
        // The four pairs are the centre with its next pixel along x, with its next pixel along y,
        // and with its diagonal neighbour, plus the two off-centre pixels with each other.
        const DibPixel* pairs[4][2] = {{&b, &at(i, 1, 0)}, {&b, &at(i, 0, 1)}, {&b, &at(i, 1, 1)}, {&at(i, 1, 0), &at(i, 0, 1)}};
        if (!alongRows) {
            // Along columns the line runs down: the next line is to the right.
            pairs[0][1] = &at(i, 0, 1);
            pairs[1][1] = &at(i, 1, 0);
            pairs[3][0] = &at(i, 0, 1);
            pairs[3][1] = &at(i, 1, 0);
        }
        bool edge = false;
        for (const auto& pair : pairs) {
            // With threshold 0 or below, every pixel counts as an edge.
            edge = edge || std::abs(pair[0]->blue - pair[1]->blue) >= threshold ||
                   std::abs(pair[0]->green - pair[1]->green) >= threshold ||
                   std::abs(pair[0]->red - pair[1]->red) >= threshold;
        }
        if (!edge) {
            outputLine[i] = u;
            continue;
        }
        // Each channel is sharpened as 4u - 3b, floored at 0.
        int32_t h[3] = {std::max(4 * u.blue - 3 * b.blue, 0), std::max(4 * u.green - 3 * b.green, 0),
                        std::max(4 * u.red - 3 * b.red, 0)};
        const int32_t largest = std::max({h[0], h[1], h[2]});
        // Scaling keeps the ratios between channels and brings the largest to 255: {510, 255, 0}
        // becomes {255, 127, 0}.
        if (largest > 255) {
            for (int32_t& c : h) c = c * 255 / largest;
        }
        DibPixel out = u;
        // Strength 255 gives h, and 0 gives u unchanged.
        out.blue = static_cast<uint8_t>((strength * h[0] + (255 - strength) * u.blue) / 255);
        out.green = static_cast<uint8_t>((strength * h[1] + (255 - strength) * u.green) / 255);
        out.red = static_cast<uint8_t>((strength * h[2] + (255 - strength) * u.red) / 255);
        outputLine[i] = out;
    }
}

void CFilterEngine::XSharpenFilter(int32_t threshold, int32_t strength) {
    if (!running) {
        AddStage2(&CFilterEngine::XSharpenFilter, 1, 1, 1, threshold, std::clamp(strength, 0, 255));
        return;
    }
    const int32_t n = lineLength;
    for (int32_t i = 0; i < n; ++i) {
        int32_t low = 255;
        int32_t high = 0;
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t k = window[kWindowCentre + dy][i + dx].key;
                low = std::min(low, k);
                high = std::max(high, k);
            }
        }
        const int32_t centre = window[kWindowCentre][i].key;
        // On a tie the centre goes toward the high extreme.
        const bool toHigh = centre - low >= high - centre;
        const int32_t target = toHigh ? high : low;
        const int32_t distance = toHigh ? high - centre : centre - low;
        DibPixel out = inputLine[i];
        // Only pixels close to an extreme move. With low 10, high 50 and centre 40, the target is
        // 50 and the distance is 10, so threshold 20 with strength 255 adds 10 to every channel.
        if (distance < threshold) {
            const int32_t delta = (strength * target + (255 - strength) * centre) / 255 - centre;
            out.blue = ClampByte(out.blue + delta);
            out.green = ClampByte(out.green + delta);
            out.red = ClampByte(out.red + delta);
        }
        outputLine[i] = out;
    }
}
