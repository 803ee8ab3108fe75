// DctDenoise: 16 x 16 macro blocks of the source as luminance and 2 x 2
// subsampled chroma, each 8 x 8 block cosine-transformed, small
// coefficients dropped and the block transformed back; or, with the display
// flag, the luminance coefficients' magnitudes shown as grey.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/neighbourhood/dct_transform.h"
#include "stages/neighbourhood/window_kernels.h"

namespace {

// A macro block covers 16 x 16 pixels. It becomes four 8 x 8 luminance quarters and one 8 x 8
// block each for Cb and Cr, where each chroma value stands for a 2 x 2 pixel group.
constexpr int32_t kMacroSide = 16;
constexpr int32_t kSide = 8;
constexpr int32_t kBlockValues = kSide * kSide;
constexpr int32_t kBlocks = 6;   // four luminance quarters, then Cb and Cr
constexpr int32_t kCb = 4;
constexpr int32_t kCr = 5;
// Luminance is centred on zero before the forward transform, and FromBlocks adds the shift back.
constexpr double kLevelShift = 128.0;
// In the display, a coefficient of magnitude 10 shows as grey 80.
constexpr int32_t kDisplayGain = 8;

// Scratch for one macro block at a time. block holds the pixels read and later the pixels written
// back; spatial holds the six blocks in the pixel domain; coefficient holds their transforms.
// cosines is built on the first line and kept for the later lines.
struct DctScratch {
    DibPixel block[kMacroSide * kMacroSide];
    double spatial[kBlocks][kBlockValues];
    double coefficient[kBlocks][kBlockValues];
    DctCosines cosines;
};
static_assert(FitsStageScratch<DctScratch>(1));

// The luminance quarter of macro-block pixel (column l, row k) and its
// place in that quarter.
int32_t Quarter(int32_t l, int32_t k) { return (k / kSide) * 2 + l / kSide; }
// Example: pixel (l 10, k 3) lies in quarter 0 * 2 + 1 = 1, at place 3 * 8 + 2 = 26.
int32_t InQuarter(int32_t l, int32_t k) { return (k % kSide) * kSide + l % kSide; }
// The place of the pixel's 2 x 2 group in the 8 x 8 chroma block: pixel (10, 3) maps to 1 * 8 + 5
// = 13.
int32_t ChromaIndex(int32_t l, int32_t k) { return (k / 2) * kSide + l / 2; }

void ToBlocks(DctScratch& s) {
    for (int32_t k = 0; k < kMacroSide; ++k) {
        for (int32_t l = 0; l < kMacroSide; ++l) {
            const DibPixel& p = s.block[k * kMacroSide + l];
            // Mid grey 128 becomes 0, because the three weights sum to 1.
            s.spatial[Quarter(l, k)][InQuarter(l, k)] = 0.299 * p.red + 0.587 * p.green + 0.114 * p.blue - kLevelShift;
        }
    }
    for (int32_t gy = 0; gy < kSide; ++gy) {
        for (int32_t gx = 0; gx < kSide; ++gx) {
            int32_t red = 0;
            int32_t green = 0;
            int32_t blue = 0;
            for (int32_t k = 2 * gy; k < 2 * gy + 2; ++k) {
                for (int32_t l = 2 * gx; l < 2 * gx + 2; ++l) {
                    const DibPixel& p = s.block[k * kMacroSide + l];
                    red += p.red;
                    green += p.green;
                    blue += p.blue;
                }
            }
            // The sums of four pixels divided by 4 give the chroma of their mean. Each set of
            // weights sums to zero, so a grey group gives 0, and chroma needs no level shift.
            s.spatial[kCb][gy * kSide + gx] = (0.5 * blue - 0.3316 * green - 0.1684 * red) / 4;
            s.spatial[kCr][gy * kSide + gx] = (0.5 * red - 0.4187 * green - 0.0813 * blue) / 4;
        }
    }
}

// Rows from one set of blocks into the other, then the columns in place.
void TransformBlocks(const DctCosines& cosines, double (*to)[kBlockValues], const double (*from)[kBlockValues],
                     int32_t forward) {
    // Rows go from from into to with step 1, then the columns of to are transformed in place, so
    // from is left unchanged. forward 1 makes coefficients and 0 makes values.
    for (int32_t b = 0; b < kBlocks; ++b) {
        for (int32_t row = 0; row < kSide; ++row) {
            DctTransform8(cosines, to[b] + row * kSide, from[b] + row * kSide, 1, forward);
        }
        DctTransformColumns8(cosines, to[b], forward);
    }
}

// Reverses ToBlocks. Each pixel takes its quarter's luminance plus 128 and the chroma of its 2 x 2
// group. The results are passed to SetColour as blue, green and red, in the order InverseRow in
// the Fourier stage also uses.
void FromBlocks(DctScratch& s) {
    for (int32_t k = 0; k < kMacroSide; ++k) {
        for (int32_t l = 0; l < kMacroSide; ++l) {
            const double y = s.spatial[Quarter(l, k)][InQuarter(l, k)] + kLevelShift;
            const double cb = s.spatial[kCb][ChromaIndex(l, k)];
            const double cr = s.spatial[kCr][ChromaIndex(l, k)];
            SetColour(s.block[k * kMacroSide + l], ClampByte(TruncToInt32(y + 1.7718 * cb - 0.0012 * cr)),
                      ClampByte(TruncToInt32(y - 0.3441 * cb - 0.7139 * cr)), ClampByte(TruncToInt32(y + 1.402 * cr)));
        }
    }
}

// The chroma blocks are not shown. Each pixel shows the thresholded magnitude of the coefficient
// that sits at its own place in its quarter.
void ShowLuminanceCoefficients(DctScratch& s) {
    for (int32_t k = 0; k < kMacroSide; ++k) {
        for (int32_t l = 0; l < kMacroSide; ++l) {
            const double c = s.coefficient[Quarter(l, k)][InQuarter(l, k)];
            const uint8_t grey = ClampByte(TruncToInt32(kDisplayGain * std::fabs(c)));
            SetColour(s.block[k * kMacroSide + l], grey, grey, grey);
        }
    }
}

}  // namespace

void CFilterEngine::DctDenoise(int32_t threshold, int32_t display) {
    if (!running) {
        // With display on, the threshold is registered as 0. The limit is then 0 and c * c < 0
        // never holds, so every coefficient is shown as it is.
        AddStage2(&CFilterEngine::DctDenoise, 1, 0, 0, display != 0 ? 0 : threshold, display);
        return;
    }
    const int32_t n = lineLength;
    // An empty line, or one longer than kDibMaxSide, is skipped.
    if (n <= 0 || n > kDibMaxSide) return;
    auto& s = *StageScratchAs<DctScratch>(*this);
    if (firstLine) BuildDctCosines(s.cosines);
    // Only lines and pixels at multiples of 16 from the selection origin start a block.
    if ((alongRows ? lineY : lineX) % kMacroSide != 0) return;
    // The threshold is squared so the test works on c * c without a square root. Threshold 5 drops
    // every coefficient with magnitude below 5, in all six blocks, DC included.
    const double limit = static_cast<double>(threshold) * threshold;
    const int32_t word = DibRunWord(kMacroSide, kMacroSide);
    // j moves 16 pixels along the line, and stepX and stepY turn that into image coordinates for
    // either direction.
    for (int32_t j = 0; j < n; j += kMacroSide) {
        const int32_t x = selection.left + lineX + j * stepX;
        const int32_t y = selection.top + lineY + j * stepY;
        DibReadPixels(&sourceImage, x, y, word, kRunRect, s.block);
        ToBlocks(s);
        TransformBlocks(s.cosines, s.coefficient, s.spatial, 1);
        for (double(&block)[kBlockValues] : s.coefficient) {
            for (double& c : block) {
                if (c * c < limit) c = 0.0;
            }
        }
        if (display != 0) {
            ShowLuminanceCoefficients(s);
        } else {
            TransformBlocks(s.cosines, s.spatial, s.coefficient, 0);
            FromBlocks(s);
        }
        // Each result goes to workingImage, while blocks are always read from sourceImage, so no
        // block reads a neighbour that has already been denoised.
        DibWritePixels(&workingImage, x, y, word, kRunRect, s.block);
    }
}
