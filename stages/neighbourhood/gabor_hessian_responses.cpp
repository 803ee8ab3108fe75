// GaborFilter: the luminance convolved with a Gabor kernel, its magnitude
// stretched to grey. HessianFilter: circles drawn over a copy of the image
// at the peaks of a local contrast response. Both keep one response per
// selected pixel in a plane of doubles held as the run block.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/colour_coefficients.h"
#include "imagelib/drawing.h"
#include "imagelib/numeric.h"
#include "stages/neighbourhood/window_kernels.h"

namespace {

// Starting bounds set far outside any response, so the first response of a run replaces both the
// minimum and the maximum.
constexpr double kGaborPi = 3.14159265359;
constexpr double kGaborTwoPi = 6.28318530718;
constexpr int32_t kDegreesTurn = 360;
constexpr int32_t kAngleBias = 3600000;   // keeps the angle's remainder non-negative
constexpr double kResponseLow = 99999999.0;
constexpr double kResponseHigh = -99999999.0;
constexpr int32_t kKernelSide = 2 * kWindowRadiusMax + 1;
constexpr int32_t kChunk = 8;             // pixels summed side by side
// Lumas of a window line: the line's margins, then room for the last chunk.
constexpr int32_t kLumaRow = kWorkLineRecords + 2 * kChunk;
// A circle beyond this radius has no point inside any image.
constexpr int32_t kCircleRadiusMax = 2 * kDibMaxSide;

// Lives in the stage scratch across the lines of a run: minimum and maximum carry on from line to
// line, the kernel is built once on the first line, and row holds one selection row during the
// final grey pass.
struct GaborScratch {
    double minimum;
    double maximum;
    double kernel[kKernelSide * kKernelSide];
    double luma[kKernelSide][kLumaRow];   // window line i + r, index x + r
    DibPixel row[kWorkLineRecords];
};
static_assert(FitsStageScratch<GaborScratch>(1));

struct HessianScratch {
    DibPixel colour;
};

// The response plane of the running stage, made on its first line.
double* ResponsePlane(CFilterEngine& e, bool allocate) {
    // Size is computed in 64 bits, so a wide selection cannot overflow 32-bit arithmetic.
    const int64_t bytes = int64_t{e.selection.width} * e.selection.height * static_cast<int64_t>(sizeof(double));
    // Only the first line allocates; later lines and passes look up the same block by owner and
    // size.
    if (allocate) e.AllocateRunBlock(kRunBlockOwnerResponsePlane, bytes);
    return static_cast<double*>(e.RunBlockOf(kRunBlockOwnerResponsePlane, bytes));
}

// Maps the j-th pixel of the current line to its row-major index in the selection plane. For
// example, with lineX 4, lineY 0, stepX 0, stepY 1 and width 10, j = 3 gives y = 3 and index 34.
int64_t PlaneIndex(const CFilterEngine& e, int32_t j) {
    const int32_t x = e.lineX + j * e.stepX;
    const int32_t y = e.lineY + j * e.stepY;
    return int64_t{y} * e.selection.width + x;
}

void BuildGaborKernel(double* kernel, int32_t r, int32_t wavelength, int32_t orientation, int32_t phase,
                      int32_t aspect, int32_t bandwidth) {
    const double lambda = wavelength;
    const double octaves = std::pow(2.0, static_cast<double>(bandwidth));
    // Sigma comes from the wavelength and the bandwidth in octaves. For example, wavelength 8 and
    // bandwidth 1 give octaves 2, a factor of 3, and sigma of about 2.546 × 0.589 × 3 ≈ 4.50.
    const double sigma = lambda / kGaborPi * std::sqrt(std::log(2.0) / 2.0) * (octaves + 1.0) / (octaves - 1.0);
    // For example, orientation -90 becomes 3599910 % 360 = 270.
    const int32_t degrees = (orientation + kAngleBias) % kDegreesTurn;
    const double angle = degrees * kGaborPi / 180.0;
    const double psi = phase * kGaborPi / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const int32_t side = 2 * r + 1;
    for (int32_t i = -r; i <= r; ++i) {
        for (int32_t j = -r; j <= r; ++j) {
            // Rotates the offset (j, i) by the angle. xr runs along the orientation, and the
            // aspect scales the perpendicular axis yr.
            const double xr = j * c + i * s;
            const double yr = i * c - j * s;
            const double gy = aspect * yr;
            kernel[(i + r) * side + (j + r)] =
                std::exp(-(xr * xr + gy * gy) / (2.0 * sigma * sigma)) * std::cos(psi + kGaborTwoPi * xr / lambda);
        }
    }
}

}  // namespace

void CFilterEngine::GaborFilter(int32_t radius, int32_t wavelength, int32_t orientation, int32_t phase,
                                int32_t aspect, int32_t bandwidth) {
    if (!running) {
        // The window holds eight lines each side; a wavelength below one
        // pixel would divide by zero.
        AddStage6(&CFilterEngine::GaborFilter, 1, 1, 0, std::clamp(radius, 0, kWindowRadiusMax),
                  std::max(wavelength, 1), orientation, phase, aspect, bandwidth);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0 || n > kDibMaxSide) return;
    const int32_t r = std::clamp(radius, 0, kWindowRadiusMax);
    auto* scratch = StageScratchAs<GaborScratch>(*this);
    // If there is no plane, the line is skipped entirely.
    double* plane = ResponsePlane(*this, firstLine != 0);
    if (plane == nullptr) return;
    if (firstLine) {
        // Uses the same clamps the stage was registered with, so the kernel matches r.
        BuildGaborKernel(scratch->kernel, r, std::max(wavelength, 1), orientation, phase, aspect, bandwidth);
        scratch->minimum = kResponseLow;
        scratch->maximum = kResponseHigh;
    }

    // Lumas of window lines -r..r over columns -r..n+r-1, zero beyond.
    const int32_t side = 2 * r + 1;
    const int32_t chunks = (n + kChunk - 1) / kChunk;
    // Reads columns -r .. n+r-1 of each window line, so those lines must stay readable r pixels
    // beyond both ends.
    const int32_t filled = n + 2 * r;
    for (int32_t i = 0; i < side; ++i) {
        const DibPixel* line = window[kWindowCentre - r + i];
        double* luma = scratch->luma[i];
        for (int32_t x = 0; x < filled; ++x) {
            const DibPixel& p = line[x - r];
            luma[x] = LuminanceOf(p.red, p.green, p.blue);
        }
        // Pads the tail so the last chunk's spare lanes read zeros. Their sums are then dropped by
        // count. For example, n = 20 gives 3 chunks, and the last chunk keeps 4 of its 8 lanes.
        std::fill(luma + filled, luma + chunks * kChunk + 2 * r, 0.0);
    }

    // Each pixel sums its kernel in row-major order; kChunk pixels at a time.
    double minimum = scratch->minimum;
    double maximum = scratch->maximum;
    for (int32_t chunk = 0; chunk < chunks; ++chunk) {
        const int32_t x0 = chunk * kChunk;
        double sum[kChunk] = {};
        const double* k = scratch->kernel;
        for (int32_t i = 0; i < side; ++i) {
            const double* luma = scratch->luma[i] + x0;
            for (int32_t j = 0; j < side; ++j, ++k) {
                const double w = *k;
                // Kernel entry (i, j) meets the luma at column offset j - r on window line i - r,
                // so the kernel is applied unflipped.
                for (int32_t t = 0; t < kChunk; ++t) sum[t] += w * luma[j + t];
            }
        }
        const int32_t count = std::min(kChunk, n - x0);
        for (int32_t t = 0; t < count; ++t) {
            const double response = std::fabs(sum[t]);
            plane[PlaneIndex(*this, x0 + t)] = response;
            if (response < minimum) minimum = response;
            if (response > maximum) maximum = response;
        }
    }
    scratch->minimum = minimum;
    scratch->maximum = maximum;
    // The plane is complete only after the last line, so the grey stretch waits until then.
    if (!lastLine) return;

    // Stretches the run's range of responses onto 0..255. For example, a minimum of 2 and a
    // maximum of 53 give k = 5, so a response of 12 becomes grey 50. Equal bounds turn every pixel
    // black.
    const double k = maximum == minimum ? 0.0 : 255.0 / (maximum - minimum);
    const int32_t width = selection.width;
    const int32_t word = DibRunWord(width, 1);
    for (int32_t y = 0; y < selection.height; ++y) {
        // Each selection row is read, given its grey colour and written back; SetColour touches
        // only the colour of each pixel.
        DibReadPixels(&workingImage, selection.left, selection.top + y, word, kRunRect, scratch->row);
        const double* responses = plane + int64_t{y} * width;
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t grey = ClampByte(TruncToInt32(k * (responses[x] - minimum)));
            SetColour(scratch->row[x], grey, grey, grey);
        }
        DibWritePixels(&workingImage, selection.left, selection.top + y, word, kRunRect, scratch->row);
    }
}

void CFilterEngine::HessianFilter(int32_t radius, int32_t threshold, int32_t colour) {
    if (!running) {
        AddStage3(&CFilterEngine::HessianFilter, 2, 1, 0, radius, threshold, colour);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0 || n > kDibMaxSide) return;
    auto* scratch = StageScratchAs<HessianScratch>(*this);
    const bool rows = alongRows != 0;
    // The maximum lives in the engine's neighbourhood state rather than in the scratch, and pass 1
    // reads the value that pass 0 left there.
    double& maximum = neighbourhoodState.hessianMaximum;
    double* plane = ResponsePlane(*this, passIndex == 0 && firstLine != 0);
    if (plane == nullptr) return;

    if (passIndex == 0) {
        if (firstLine) maximum = kResponseHigh;
        for (int32_t i = 0; i < n; ++i) {
            auto k = [&](int32_t dx, int32_t dy) { return int32_t{WindowPixel(window, rows, i, dx, dy).key}; };
            int32_t sum = 0;
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx) sum += k(dx, dy);
            }
            const double mean = sum / 9.0;
            // Sobel-weighted differences of the key channel: left column minus right column, then
            // top row minus bottom row.
            const int32_t gx = (2 * k(-1, 0) + k(-1, -1) + k(-1, 1)) - (2 * k(1, 0) + k(1, -1) + k(1, 1));
            const int32_t gy = (k(-1, -1) + 2 * k(0, -1) + k(1, -1)) - (k(-1, 1) + 2 * k(0, 1) + k(1, 1));
            // Squared gradient divided by the local mean plus one; the one avoids division by zero
            // on all-zero keys. For example, gx 40, gy 30 and mean 49 give 2500 / 50 = 50.
            const double response = (static_cast<double>(gx) * gx + static_cast<double>(gy) * gy) / (mean + 1.0);
            plane[PlaneIndex(*this, i)] = response;
            if (response > maximum) maximum = response;
        }
        return;
    }
    if (passIndex != 1) return;

    if (firstLine) {
        // The copy runs once, before any circle is drawn, so later lines never overwrite circles
        // that earlier lines drew.
        CopySelectionLines(&workingImage, &sourceImage);
        // Zeroed first, so any fields that ColourCodeToPixel leaves unset are zero.
        scratch->colour = DibPixel{};
        ColourCodeToPixel(&scratch->colour, colour);
    }
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    // The threshold is in thousandths of the run's maximum. For example, threshold 50 with a
    // maximum of 2000 gives 100.
    const double least = threshold * maximum * 0.001;
    const int32_t circle = std::min(radius, kCircleRadiusMax);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t x = lineX + i * stepX;
        const int32_t y = lineY + i * stepY;
        const double v = plane[int64_t{y} * width + x];
        double largest = v;
        for (int32_t dy = -1; dy <= 1; ++dy) {
            // Clamping repeats the edge rows and columns, so a border pixel is compared partly
            // against itself.
            const double* row = plane + int64_t{std::clamp(y + dy, 0, height - 1)} * width;
            for (int32_t dx = -1; dx <= 1; ++dx) largest = std::max(largest, row[std::clamp(x + dx, 0, width - 1)]);
        }
        // Every pixel of a flat plateau equals largest, so each one draws a circle. The strict
        // comparison means an all-zero plane draws nothing.
        if (v == largest && v > least) {
            // The plane uses selection coordinates, so the selection's offset turns the centre
            // into image coordinates.
            DrawCircle(&workingImage, selection.left + x, selection.top + y, circle, &scratch->colour);
        }
    }
}
