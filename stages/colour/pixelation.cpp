/*
 * Pixelates in two stages: PixelateShrink averages each run of b pixels into one pixel packed at
 * the line's start, and PixelateEnlarge reads those packed pixels from auxiliary image 1 and
 * paints each as a b by b block, optionally framed. ScaleAboutCentre resamples auxiliary image 1
 * about the run's centre. Each method registers its stage when the engine is not running and works
 * line by line once it is.
 */
#include <algorithm>
#include <cstring>

#include "engine/filter_engine.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/drawing.h"

// Pixelation: block means packed into the corner, the packed image blown
// back up as flat blocks, and resampling of auxiliary image 1 about the
// run's centre.

void CFilterEngine::PixelateShrink(int32_t block) {
    const int32_t b = std::max(block, 2);
    if (!running) {
        AddStage1(&CFilterEngine::PixelateShrink, 2, 1, 1, b);
        MarkLineLocal(2);
        return;
    }
    const int32_t n = lineLength;
    std::memset(outputLine, 0, static_cast<size_t>(std::max(n, 0)) * sizeof(DibPixel));
    if (n <= 0) return;
    int32_t k = 0;
    for (int64_t j = 0; j < n; j += b, ++k) {
        // A block of more than 8.4 million pixels passes 32 bits.
        int64_t sums[3] = {0, 0, 0};
        for (int64_t i = j; i < j + b; ++i) {
            // Clamping pads a short last block with the line's last pixel, so dividing by b still
            // gives its mean: with n = 10 and b = 4 the third block averages pixels 8, 9, 9, 9.
            const DibPixel& p = inputLine[std::min<int64_t>(i, n - 1)];
            sums[0] += p.blue;
            sums[1] += p.green;
            sums[2] += p.red;
        }
        DibPixel& out = outputLine[k];
        out.blue = static_cast<uint8_t>(sums[0] / b);
        out.green = static_cast<uint8_t>(sums[1] / b);
        out.red = static_cast<uint8_t>(sums[2] / b);
    }
    // The last block repeated as a margin of four.
    const int32_t last = k - 1;
    // There k ends at 3, so outputs 3 to 6 copy block 2 and outputs 7 to 9 stay zeroed; the min
    // keeps each copy inside the line.
    for (int32_t m = 1; m <= 4; ++m) outputLine[std::min(last + m, n - 1)] = outputLine[last];
}

void CFilterEngine::PixelateEnlarge(int32_t block, int32_t outline) {
    const int32_t b = std::max(block, 2);
    if (!running) {
        AddStage2(&CFilterEngine::PixelateEnlarge, 1, 0, 0, b, outline);
        return;
    }
    if (auxBlock1 == nullptr) return;
    DibPixel frame{};
    if (outline != -1) ColourCodeToPixel(&frame, outline);
    for (int32_t j = 0; j < lineLength; ++j) {
        const int32_t x = lineX + j * stepX;
        const int32_t y = lineY + j * stepY;
        // Only each block's top-left position paints, reading its packed pixel at the coordinates
        // divided by b.
        if (x % b + y % b != 0) continue;
        DibPixel fill{};
        DibReadPixels(&auxImage1, selection.left + x / b, selection.top + y / b, DibRunWord(1, 1), kRunRect, &fill);
        const int32_t ix = selection.left + x;
        const int32_t iy = selection.top + y;
        FillRectFrame(&workingImage, ix, iy, ix + b, iy + b, &fill, outline != -1 ? &frame : nullptr);
    }
}

void CFilterEngine::ScaleAboutCentre(int32_t percent) {
    if (!running) {
        AddStage1(&CFilterEngine::ScaleAboutCentre, 1, 0, 1, percent);
        return;
    }
    if (auxBlock1 == nullptr) {
        std::memcpy(outputLine, inputLine, static_cast<size_t>(std::max(lineLength, 0)) * sizeof(DibPixel));
        return;
    }
    // At 50 percent a pixel 100 to the right of centre samples 50 to the right, so the image
    // doubles about the centre.
    const double f = percent * 0.01;
    for (int32_t j = 0; j < lineLength; ++j) {
        const int32_t x = lineX + j * stepX;
        const int32_t y = lineY + j * stepY;
        SampleBilinear(&auxImage1, centreX + f * (x - centreX) + selection.left,
                       centreY + f * (y - centreY) + selection.top, &outputLine[j]);
    }
}
