// Stages that repeat or cut the picture along its lines: the seamless
// cross-fade, mirrored slices, pie slices pushed apart and bands slid
// sideways.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/geometry/geometric_conventions.h"

namespace {

// The curve has one entry for every distance 0..256 from the line's middle, both ends included,
// since the blend indexes it by |e| clamped to 256.
constexpr int32_t kSeamCurveSize = 257;

// The S-curve of the cross-fade: 0 at 0, 128 at 128, 256 at 256; softness k
// shapes it. Weights stay within 0..256 whatever k is.
void BuildSeamCurve(int32_t* curve, int32_t softness) {
    // b runs from -1 at entry 0 through 0 at entry 128 to 1 at entry 256. The shaped value keeps
    // b's sign and takes 1 - (1 - |b|)^(k+1) as its size, so k = 0 gives a straight line and a
    // larger k makes it rise more steeply around entry 128.
    for (int32_t i = 0; i < kSeamCurveSize; ++i) {
        const double b = i / 128.0 - 1.0;
        const double sign = b >= 0 ? 1.0 : -1.0;
        const double shaped = sign * (1.0 - std::pow(1.0 - std::fabs(b), softness + 1.0));
        const int32_t value = TruncToInt32((shaped + 1.0) * 128.0);
        // An INT32_MIN result is replaced by the midpoint 128. Any other result is clamped to
        // 0..256, the weight range the blend's shift by 8 relies on.
        curve[i] = value == INT32_MIN ? 128 : std::clamp(value, 0, 256);
    }
}

void CopyLine(const DibPixel* in, DibPixel* out, int32_t length) { std::copy(in, in + length, out); }

}  // namespace

void CFilterEngine::SeamlessTileStage(int32_t softness, int32_t orientation) {
    if (!running) {
        if (orientation == 2) firstOrientation = 1;
        // Orientation 0 queues a count of 2 and any other orientation a count of 1, and
        // MarkLineLocal gets the same count. Orientation 2 also sets firstOrientation before
        // queuing.
        AddStage2(&CFilterEngine::SeamlessTileStage, orientation == 0 ? 2 : 1, 1, 1, softness, orientation);
        // Line-local: blends its own input line with itself.
        MarkLineLocal(orientation == 0 ? 2 : 1);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    int32_t* curve = StageScratchAs<int32_t>(*this);
    static_assert(FitsStageScratch<int32_t>(kSeamCurveSize));
    // The curve lives in the stage scratch and is built only on the first line; later lines of the
    // run reuse it.
    if (firstLine) BuildSeamCurve(curve, softness);
    const int32_t length = lineLength;
    // c is at least 2, so c - 1 is never 0 for a line of one pixel.
    const int32_t c = std::max(length, 2);
    const int32_t half = length / 2;
    for (int32_t i = 0; i < length; ++i) {
        // e runs from -256 at the first pixel, through 0 at the middle, to 256 at the last. The
        // weight is therefore 256 at both ends and 0 at the middle. Length 5: i = 0 takes input[2]
        // whole, i = 2 keeps input[2], and i = 4 takes input[(4 + 2) % 5] = input[1].
        const int32_t e = (512 * i - 256 * c + 256) / (c - 1);
        const int32_t weight = curve[std::min(std::abs(e), 256)];
        const int32_t rest = 256 - weight;
        const DibPixel& own = inputLine[i];
        // The partner lies half a line further on, wrapping round. The ends of the output take
        // neighbouring pixels from the middle of the input, so the line's two ends continue into
        // each other.
        const DibPixel& partner = inputLine[(i + half) % length];
        DibPixel& out = outputLine[i];
        // The weights sum to 256, so the shift by 8 gives a mean that stays within 0..255.
        out.blue = static_cast<uint8_t>((weight * partner.blue + rest * own.blue) >> 8);
        out.green = static_cast<uint8_t>((weight * partner.green + rest * own.green) >> 8);
        out.red = static_cast<uint8_t>((weight * partner.red + rest * own.red) >> 8);
        out.alpha = static_cast<uint8_t>((weight * partner.alpha + rest * own.alpha) >> 8);
    }
}

void CFilterEngine::MirrorTileStage(int32_t slices, int32_t flags) {
    if (!running) {
        AddStage2(&CFilterEngine::MirrorTileStage, 2, 1, 1, slices, flags);
        // Line-local: mirrors its own input line.
        MarkLineLocal(2);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    const int32_t length = lineLength;
    const bool rows = alongRows != 0;
    const int32_t k = std::min(length, slices);
    // Lines of the unmirrored direction, and fewer than one slice, stay as
    // they are.
    if ((rows && (flags & 2)) || (!rows && (flags & 1)) || k < 1) {
        CopyLine(inputLine, outputLine, length);
        return;
    }
    // Each slice [b, e) shows a run of d pixels starting half a slice before the centre. The run
    // is written forwards from b and backwards from e - 1, and s0 is clamped so it stays inside
    // the line. Length 10, two slices, centre 5: the first slice has b = 0, e = 5, d = 3 and s0 =
    // 3, giving in[3] in[4] in[5] in[4] in[3].
    const int32_t centre = TruncToInt32(rows ? centreX : centreY);
    for (int32_t j = 0; j < k; ++j) {
        const int32_t b = j * length / k;
        const int32_t e = length * (j + 1) / k;
        const int32_t d = (e - b + 1) / 2;
        const int32_t s0 = std::clamp(centre - (e - b) / 2, 0, length - d);
        for (int32_t i = 0; i < d; ++i) {
            outputLine[b + i] = inputLine[s0 + i];
            outputLine[e - 1 - i] = inputLine[s0 + i];
        }
    }
}

namespace {

struct SliceOffset {
    int32_t x;
    int32_t y;
};

}  // namespace

void CFilterEngine::PieSliceShiftStage(int32_t slices, int32_t amount) {
    if (!running) {
        AddStage2(&CFilterEngine::PieSliceShiftStage, 1, 0, 1, slices, amount);
        // Line-local while its slice table fits the stage scratch: reads the source image, which no pass writes.
        if (FitsStageScratch<SliceOffset>(static_cast<size_t>(std::max(slices, 1)))) MarkLineLocal(1);
        return;
    }
    if (outputLine == nullptr || lineLength <= 0) return;
    // At least one slice, so every angle finds an offset.
    const int32_t n = std::max(slices, 1);
    SliceOffset* offsets = StageTable<SliceOffset>(*this, static_cast<size_t>(n));
    if (offsets == nullptr) return;
    // The offsets are computed on the first line and kept in the stage table for the rest of the
    // run.
    if (firstLine) {
        for (int32_t i = 0; i < n; ++i) {
            // g is slice i's middle angle in degrees plus 30. The offset points that way with a
            // length of amount x 0.005 half widths and half heights, so amount 100 moves a slice
            // by half of each half size.
            const int32_t g = ((360 * (i + 1)) / n + (360 * i) / n) / 2 + 30;
            const double radians = g * kGeometryDegreesToRadians;
            offsets[i].x = TruncToInt32(amount * std::sin(radians) * selection.halfWidth * 0.005);
            offsets[i].y = TruncToInt32(amount * std::cos(radians) * selection.halfHeight * 0.005);
        }
    }
    int32_t x = lineX;
    int32_t y = lineY;
    for (int32_t i = 0; i < lineLength; ++i, x += stepX, y += stepY) {
        // Adding 360000 keeps the angle positive, so its fraction of a turn lies in 0..1 and n
        // times it picks a slice. The clamp keeps the index inside the table.
        const double degrees =
            (4.7123889803850005 - std::atan2(y - centreY, x - centreX)) * 57.29577951307855 + 360000.0;
        const double turns = TruncFraction(degrees / 360.0);
        const int32_t slice = std::clamp(TruncToInt32(n * turns), 0, n - 1);
        // Each pixel is read from the source at its own position, moved by its slice's offset.
        KeepPixel(*this, sourceImage, x + offsets[slice].x, y + offsets[slice].y, &outputLine[i]);
    }
}

void CFilterEngine::BandSlideStage(int32_t bands, int32_t amount, int32_t wrap) {
    if (!running) {
        AddStage3(&CFilterEngine::BandSlideStage, 1, 1, 1, bands, amount, wrap);
        return;
    }
    if (outputLine == nullptr || inputLine == nullptr || lineLength <= 0) return;
    // At least one band, so the band index never falls before the table.
    const int32_t n = std::max(bands, 1);
    int32_t* shifts = StageTable<int32_t>(*this, static_cast<size_t>(n));
    if (shifts == nullptr) return;
    if (firstLine) {
        // Each band gets one random shift in -10000..10000 on the first line, and the shift is
        // kept for the run.
        for (int32_t i = 0; i < n; ++i) shifts[i] = StepRandomSeed() % 20001 - 10000;
    }
    const int32_t length = lineLength;
    // lineX + lineY is scaled by n / lineCount to pick a band; with a lineCount of 0, every line
    // uses band 0.
    const int32_t band = std::clamp(lineCount > 0 ? n * (lineX + lineY) / lineCount : 0, 0, n - 1);
    // The shift is a fraction of the line length in ten-thousandths, scaled by amount as a
    // percentage. Amount 100, shift 5000 and length 200 give an offset of 100.
    const int32_t offset = amount * (shifts[band] * length / 10000) / 100;
    for (int32_t j = 0; j < length; ++j) {
        const int32_t from = offset + j;
        if (wrap != 0) {
            // C++ % keeps the sign of from, so a negative remainder is raised by length. Offset -3
            // on length 10 makes pixel 0 read input[7].
            const int32_t m = from % length;
            outputLine[j] = inputLine[m < 0 ? m + length : m];
        } else {
            // Without wrapping, pixels shifted in from beyond the line take the background pixel.
            outputLine[j] = (from >= 0 && from < length) ? inputLine[from] : backgroundPixel;
        }
    }
}
