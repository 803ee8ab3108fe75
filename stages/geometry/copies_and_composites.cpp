// Pictures built from copies of the whole image: thumbnails round a large
// copy, a fan of turned and shrinking copies, copies pasted at random free
// places, a row of copies in a band, and a turned, zoomed copy combined
// with the current image.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

// One copy of the fan. Output distances from its centre are turned and multiplied by scale before
// sampling, so a larger scale shows a smaller copy.
struct TurnedCopy {
    double centreX;
    double centreY;
    double cosA;
    double sinA;
    double scale;
};

// Mode 1 shows only the turned copy. Where both pixels have alpha, modes 11 and 12 keep the darker
// or lighter channel, and any other mode keeps the copy's colour.
constexpr int32_t kModeSample = 1;
constexpr int32_t kModeDarken = 11;
constexpr int32_t kModeLighten = 12;

}  // namespace

// Splits the selection into a cells-by-cells grid. Each cell of the outer ring shows the whole
// image shrunk, and the inner cells together show one large copy.
void CFilterEngine::BorderThumbnailsStage(int32_t cells) {
    if (!running) {
        AddStage1(&CFilterEngine::BorderThumbnailsStage, 1, 0, 1, cells);
        // Line-local: samples its output line from the source image, which no pass writes.
        MarkLineLocal(1);
        return;
    }
    const double w = selection.width;
    const double h = selection.height;
    LineSampler sampler(*this, sourceImage);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double d = cells * x / w;
        const double g = cells * y / h;
        const int32_t e = TruncToInt32(d);
        const int32_t k = TruncToInt32(g);
        double fx = d - e;
        double fy = g - k;
        // With cells = 4 and w = 400, x = 50 lies in ring cell 0 and samples 200, while x = 150
        // gives d = 1.5, an inner cell, and samples 0.25 * 400 = 100. Cells of 2 or fewer leave no
        // inner cell, so the division by cells - 2 runs only when that is at least 1.
        if (!(e < 1 || e >= cells - 1 || k < 1 || k >= cells - 1)) {
            fx = (d - 1.0) / (cells - 2);
            fy = (g - 1.0) / (cells - 2);
        }
        sampler.Add(i, fx * w, fy * h);
    }
    sampler.Flush();
}

// Copy i sits between the selection centre (i = 0) and the effect centre (i = n - 1). It is turned
// by i / (n - 1) of angle and shown at 1 / (3i / n + 1) of full size, so with n = 4 the last copy
// takes the full angle at 1 / 3.25 size.
void CFilterEngine::RotatedCopiesStage(int32_t copies, int32_t angle, int32_t source) {
    if (!running) {
        AddStage3(&CFilterEngine::RotatedCopiesStage, 1, 0, 1, copies, angle, source);
        // Line-local while its table of copies fits the stage scratch: samples the source (or an auxiliary) image.
        if (FitsStageScratch<TurnedCopy>(static_cast<size_t>(std::max(copies, 0)))) MarkSamplesImage(SourceCodeAux(source));
        return;
    }
    const int32_t n = std::max(copies, 0);
    TurnedCopy* const table = StageTable<TurnedCopy>(*this, static_cast<size_t>(n));
    const double halfX = selection.halfWidth;
    const double halfY = selection.halfHeight;
    if (table == nullptr) {
        for (int32_t i = 0; i < lineLength; ++i) outputLine[i] = backgroundPixel;
        return;
    }
    if (firstLine) {
        const double d = n >= 2 ? n - 1 : 1;
        for (int32_t i = 0; i < n; ++i) {
            const double turn = i * static_cast<double>(angle) / d * kGeometryDegreesToRadians;
            table[i] = TurnedCopy{(i * centreX + (d - i) * halfX) / d, ((d - i) * halfY + i * centreY) / d,
                                  std::cos(turn), std::sin(turn), 3.0 * i / n + 1.0};
        }
    }
    const DibInfo& image = SourceCodeImage(*this, source);
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        bool covered = false;
        // Copies are tried from the last down, so a later, smaller copy covers earlier ones; a
        // pixel no copy's box holds becomes background.
        for (int32_t c = n - 1; c >= 0 && !covered; --c) {
            const TurnedCopy& copy = table[c];
            const double ex = x - copy.centreX;
            const double ey = y - copy.centreY;
            const double px = (ex * copy.cosA - ey * copy.sinA) * copy.scale;
            const double py = copy.scale * (ex * copy.sinA + ey * copy.cosA);
            if (std::fabs(px) > halfX || std::fabs(py) > halfY) continue;
            covered = true;
            sampler.Add(i, halfX + px, halfY + py);
        }
        if (!covered) outputLine[i] = backgroundPixel;
    }
    sampler.Flush();
}

// Pastes scaled copies of the source image straight into the working image, centred at random
// points not yet covered; each line makes lineLength tries.
void CFilterEngine::RandomCopiesStage(int32_t size) {
    if (!running) {
        AddStage1(&CFilterEngine::RandomCopiesStage, 1, 0, 0, size);
        return;
    }
    if (workingImage.bits == nullptr) return;
    const int32_t w = selection.width;
    const int32_t h = selection.height;
    if (firstLine) {
        workingImage.recordStep = 0;
        DibWritePixels(&workingImage, selection.left, selection.top, DibRunWord(w, h), kRunRect, &backgroundPixel);
        workingImage.recordStep = 1;
    }
    const bool behind = workingImage.bitCount > 24 && alphaWanted != 0;
    DibPixel* const row = StageScratchAs<DibPixel>(*this);
    for (int32_t attempt = 0; attempt < lineLength; ++attempt) {
        if (PassProgress(int64_t{lineIndex} * lineLength + attempt, int64_t{lineCount} * lineLength)) return;
        const int32_t gx = (StepRandomSeed() % 10000) * w / 10000;
        const int32_t gy = (StepRandomSeed() % 10000) * h / 10000;
        DibPixel at;
        ReadPixelAt(&workingImage, selection.left + gx, selection.top + gy, &at);
        // Every pasted pixel gets the low bit of blue set below, so a copy starts only at an
        // unmarked point.
        if (at.blue & 1) continue;
        // A copy spans size percent of the selection times a random 0.25..1.0: size 20 with a draw
        // of 5000 gives d = 1000, a tenth of the width and height.
        const int32_t d = size * (StepRandomSeed() % 7501 + 2500) / 100;
        const int32_t cw = d * w / 10000;
        const int32_t ch = d * h / 10000;
        // Copies that round to nothing, or are wider than kWorkLineRecords, are skipped.
        if (cw <= 0 || ch <= 0 || cw > kWorkLineRecords) continue;
        const int32_t left = selection.left + gx - (cw >> 1);
        const int32_t top = selection.top + gy - (ch >> 1);
        for (int32_t i = 0; i < ch; ++i) {
            DibReadPixels(&workingImage, left, top + i, DibRunWord(cw, 1), kRunRect, row);
            const int32_t sy = selection.top + i * h / ch;
            for (int32_t j = 0; j < cw; ++j) {
                DibPixel copy;
                ReadPixelAt(&sourceImage, selection.left + j * w / cw, sy, &copy);
                DibPixel& work = row[j];
                if (behind) {
                    // The existing pixel stays in front: x is the union of the two alphas and m,
                    // about copy.alpha * (255 - work.alpha) / x, is the copy's share. An empty
                    // work pixel therefore takes the copy whole, and an opaque one is kept.
                    const int32_t x = 255 - (255 - copy.alpha) * (255 - work.alpha) / 255;
                    if (x != 0) {
                        const int32_t m = ((copy.alpha * 256 / x) * (255 - work.alpha)) >> 8;
                        const auto mix = [m](uint8_t c, uint8_t o) {
                            return static_cast<uint8_t>((c * m + o * (255 - m)) / 255);
                        };
                        work.blue = mix(copy.blue, work.blue);
                        work.green = mix(copy.green, work.green);
                        work.red = mix(copy.red, work.red);
                        work.alpha = static_cast<uint8_t>(x);
                    }
                } else {
                    work = copy;
                }
                work.blue |= 1;
            }
            DibWritePixels(&workingImage, left, top + i, DibRunWord(cw, 1), kRunRect, row);
        }
    }
}

// Rows whose height fraction yn lies in c..3c, with c = 0.5^level, show the image squeezed into
// that band of height 2c; other rows are background. x is scaled by the same 1 / (2c) before
// TruncFraction. Level 2 gives the band 0.25..0.75.
void CFilterEngine::CopyRowStage(int32_t level, int32_t source) {
    if (!running) {
        AddStage2(&CFilterEngine::CopyRowStage, 1, 0, 1, level, source);
        // Line-local: samples its output line from the source (or an auxiliary) image, which its pass leaves alone.
        MarkSamplesImage(SourceCodeAux(source));
        return;
    }
    const double c = std::pow(0.5, level);
    const DibInfo& image = SourceCodeImage(*this, source);
    LineSampler sampler(*this, image);
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double yn = y * selection.invLastRow;
        if (!(c <= yn && yn < 3.0 * c)) {
            outputLine[i] = backgroundPixel;
            continue;
        }
        const double sx = TruncFraction(x * selection.invLastColumn / (2.0 * c)) * selection.lastColumn;
        const double sy = (yn - c) / (2.0 * c) * selection.lastRow;
        sampler.Add(i, sx, sy);
    }
    sampler.Flush();
}

// Samples the source along offsets from the selection centre turned through -angle degrees and
// times 100 / zoom, so zoom 200 shows it twice as large. It then combines this with the input line
// by mode.
void CFilterEngine::RotateCompositeStage(int32_t zoom, int32_t angle, int32_t mode) {
    if (!running) {
        AddStage3(&CFilterEngine::RotateCompositeStage, 1, 1, 1, zoom, angle, mode);
        // Line-local: its input line and samples of the source image.
        MarkLineLocal(1);
        return;
    }
    // Subtracting from 360000 keeps the remainder non-negative for angles up to 360000.
    const double theta = ((360000 - angle) % 360) * kGeometryDegreesToRadians;
    const double q = 100.0 / std::max(zoom, 1);
    const double cosT = std::cos(theta);
    const double sinT = std::sin(theta);
    const double halfX = selection.halfWidth;
    const double halfY = selection.halfHeight;
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        const double dx = x - halfX;
        const double dy = y - halfY;
        DibPixel sample;
        SampleSelection(*this, sourceImage, FoldX(selection, halfX + q * (cosT * dx - sinT * dy)),
                        FoldY(selection, halfY + q * (cosT * dy + sinT * dx)), &sample);
        DibPixel& out = outputLine[i];
        const DibPixel in = inputLine[i];
        out = sample;
        if (mode == kModeSample) continue;
        // With either pixel fully transparent there is no blend: a transparent sample leaves the
        // input, and a transparent input leaves the sample.
        if (in.alpha * sample.alpha != 0) {
            if (mode == kModeDarken) {
                out.blue = std::min(in.blue, sample.blue);
                out.green = std::min(in.green, sample.green);
                out.red = std::min(in.red, sample.red);
            } else if (mode == kModeLighten) {
                out.blue = std::max(in.blue, sample.blue);
                out.green = std::max(in.green, sample.green);
                out.red = std::max(in.red, sample.red);
            }
            out.alpha = std::max(in.alpha, sample.alpha);
        } else if (sample.alpha == 0) {
            out = in;
        }
    }
}
