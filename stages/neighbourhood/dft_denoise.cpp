// DftDenoise: the luminance of the selection through a two-dimensional
// Fourier transform, a disc about the highest frequencies attenuated, and
// the change of luminance after the way back added to every channel; or,
// with the spectrum flag, the transform's magnitudes shown as grey. The
// complex plane (powers of two on each side, zero-filled beyond the
// selection) is held as the run block over five passes: rows, columns,
// the filter over rows, the inverse columns and the inverse rows.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/neighbourhood/fft_line.h"
#include "stages/neighbourhood/window_kernels.h"

namespace {

constexpr int32_t kPassesWithSpectrum = 4;
constexpr int32_t kPasses = 5;
constexpr int32_t kColumnBlock = 16;   // plane columns transformed together
constexpr int32_t kForward = 1;
constexpr int32_t kInverse = -1;

struct DftScratch {
    double spectrumSum;
    int32_t planeWidth;    // m
    int32_t planeHeight;   // l
    int32_t done;          // plane lines of the current pass finished so far
    FftTables tables;
    DibPixel pixels[kDibMaxSide];
    FftBlockLine lines[kColumnBlock];
};
static_assert(FitsStageScratch<DftScratch>(1));

double LumaOf(const DibPixel& p) { return 0.299 * p.red + 0.587 * p.green + 0.114 * p.blue; }

void ForwardRow(CFilterEngine& e, DftScratch& s, FftPlaneElement* plane, int32_t y) {
    const int32_t m = s.planeWidth;
    const int32_t width = e.selection.width;
    FftComplex* line = s.lines[0];
    std::fill(line, line + m, FftComplex{0.0, 0.0});
    if (y < e.selection.height) {
        DibReadPixels(&e.sourceImage, e.selection.left, e.selection.top + y, DibRunWord(width, 1), kRunRect,
                      s.pixels);
        for (int32_t x = 0; x < width; ++x) line[x].re = LumaOf(s.pixels[x]);
    }
    PrepareFftTables(s.tables, m, kForward);
    FftInPlace(line, s.tables);
    FftStoreLine(line, plane, int64_t{y} * m, 1, m);
}

// Columns first .. last - 1 transformed in blocks; with sum, the magnitude
// of every stored real part is added to it, column by column.
void TransformColumns(DftScratch& s, FftPlaneElement* plane, int32_t first, int32_t last, int32_t direction,
                      double* sum) {
    const int32_t m = s.planeWidth;
    const int32_t l = s.planeHeight;
    PrepareFftTables(s.tables, l, direction);
    for (int32_t x = first; x < last; x += kColumnBlock) {
        const int32_t count = std::min(kColumnBlock, last - x);
        FftLoadColumns(s.lines, plane, m, x, count, l);
        for (int32_t c = 0; c < count; ++c) FftInPlace(s.lines[c], s.tables);
        FftStoreColumns(s.lines, plane, m, x, count, l);
        if (sum == nullptr) continue;
        for (int32_t c = 0; c < count; ++c) {
            for (int32_t y = 0; y < l; ++y) *sum += std::fabs(plane[int64_t{y} * m + x + c].re);
        }
    }
}

// Scales the elements of plane row y inside the disc of radius range percent
// of the corner distance by (r / L) to the power strength / 100.
void FilterRow(const DftScratch& s, FftPlaneElement* plane, int32_t y, int32_t range, int32_t strength) {
    const int32_t m = s.planeWidth;
    const int32_t l = s.planeHeight;
    const double limit = std::sqrt(2.0) * range / 100.0;
    const double exponent = strength / 100.0;
    const double v = 2.0 * y / std::max(l - 1, 1) - 1.0;
    FftPlaneElement* row = plane + int64_t{y} * m;
    for (int32_t x = 0; x < m; ++x) {
        const double u = 2.0 * x / std::max(m - 1, 1) - 1.0;
        const double r = std::sqrt(u * u + v * v);
        if (!(r < limit)) continue;
        const auto g = static_cast<float>(std::pow(r / limit, exponent));
        row[x].re *= g;
        row[x].im *= g;
    }
}

void ShowSpectrumColumn(CFilterEngine& e, DftScratch& s, const FftPlaneElement* plane, int32_t x) {
    const int32_t m = s.planeWidth;
    const int32_t l = s.planeHeight;
    const int32_t width = e.selection.width;
    const int32_t height = e.selection.height;
    const int32_t word = DibRunWord(1, height);
    const int32_t column = x * m / width;
    DibReadPixels(&e.workingImage, e.selection.left + x, e.selection.top, word, kRunRect, s.pixels);
    for (int32_t y = 0; y < height; ++y) {
        const FftPlaneElement& element = plane[int64_t{y * l / height} * m + column];
        // A spectrum summing to 0 (a black selection) shows black.
        const uint8_t grey =
            s.spectrumSum == 0.0
                ? 0
                : ClampByte(TruncToInt32(std::fabs(element.re) * 255.0 * m * l / (2.0 * s.spectrumSum)));
        SetColour(s.pixels[y], grey, grey, grey);
    }
    DibWritePixels(&e.workingImage, e.selection.left + x, e.selection.top, word, kRunRect, s.pixels);
}

void InverseRow(CFilterEngine& e, DftScratch& s, FftPlaneElement* plane, int32_t y) {
    const int32_t m = s.planeWidth;
    const int32_t width = e.selection.width;
    const int32_t word = DibRunWord(width, 1);
    FftComplex* line = s.lines[0];
    FftLoadLine(line, plane, int64_t{y} * m, 1, m);
    PrepareFftTables(s.tables, m, kInverse);
    FftInPlace(line, s.tables);
    DibReadPixels(&e.sourceImage, e.selection.left, e.selection.top + y, word, kRunRect, s.pixels);
    for (int32_t x = 0; x < width; ++x) {
        DibPixel& p = s.pixels[x];
        const int32_t delta = TruncToInt32(line[x].re - LumaOf(p));
        SetColour(p, ClampByte(p.blue + delta), ClampByte(p.green + delta), ClampByte(p.red + delta));
    }
    DibWritePixels(&e.workingImage, e.selection.left, e.selection.top + y, word, kRunRect, s.pixels);
}

}  // namespace

void CFilterEngine::DftDenoise(int32_t range, int32_t strength, int32_t spectrum) {
    if (!running) {
        // A negative strength would make the attenuation infinite at the disc's centre.
        AddStage3(&CFilterEngine::DftDenoise, spectrum != 0 ? kPassesWithSpectrum : kPasses, 0, 0, range,
                  std::max(strength, 0), spectrum);
        return;
    }
    const int32_t width = selection.width;
    const int32_t height = selection.height;
    if (lineLength <= 0 || width <= 0 || height <= 0 || width > kDibMaxSide || height > kDibMaxSide) return;
    auto& s = *StageScratchAs<DftScratch>(*this);
    const int32_t m = FftPlaneSide(width);
    const int32_t l = FftPlaneSide(height);
    const int64_t bytes = int64_t{m} * l * static_cast<int64_t>(sizeof(FftPlaneElement));
    if (passIndex == 0 && firstLine) {
        AllocateRunBlock(kRunBlockOwnerFourierPlane, bytes);
        s.spectrumSum = 0.0;
    }
    auto* plane = static_cast<FftPlaneElement*>(RunBlockOf(kRunBlockOwnerFourierPlane, bytes));
    if (plane == nullptr) return;
    if (firstLine) {
        s.planeWidth = m;
        s.planeHeight = l;
        s.done = 0;
        s.tables.length = 0;
    }

    // Plane lines of this pass (rows or columns) and the selection lines
    // they stand for. The lines of a pass are independent, so each call
    // finishes its share in order, whichever way the runner goes; the
    // lines beyond the selection come with the last call.
    const bool rowPass = passIndex % 2 == 0;
    const bool showSpectrum = spectrum != 0 && passIndex == 3;
    const int32_t selected = rowPass ? height : width;
    const int32_t planeLines = passIndex == 4 ? height : showSpectrum ? width : rowPass ? l : m;
    int32_t target = lastLine ? planeLines
                              : std::min(planeLines, static_cast<int32_t>(int64_t{lineIndex + 1} * selected /
                                                                          std::max(lineCount, 1)));
    if (!rowPass && !showSpectrum && !lastLine) target -= target % kColumnBlock;
    const int32_t first = s.done;
    if (target <= first) return;
    s.done = target;

    switch (passIndex) {
        case 0:
            for (int32_t y = first; y < target; ++y) ForwardRow(*this, s, plane, y);
            break;
        case 1:
            TransformColumns(s, plane, first, target, kForward, spectrum != 0 ? &s.spectrumSum : nullptr);
            break;
        case 2:
            for (int32_t y = first; y < target; ++y) FilterRow(s, plane, y, range, strength);
            break;
        case 3:
            if (showSpectrum) {
                for (int32_t x = first; x < target; ++x) ShowSpectrumColumn(*this, s, plane, x);
            } else {
                TransformColumns(s, plane, first, target, kInverse, nullptr);
            }
            break;
        case 4:
            if (spectrum == 0) {
                for (int32_t y = first; y < target; ++y) InverseRow(*this, s, plane, y);
            }
            break;
        default:
            break;
    }
}
