/*
 * Turns whole images by quarter turns or by any angle, and picks between the two paths. For 90 and
 * 270 degrees on 8-, 24- and 32-bit images, DibRotate90 moves bytes tile by tile. For every other
 * case it moves one source row or column per step through a pixel run, with a DibReadPixels and
 * DibWritePixels pair. DibRotateAny maps each destination pixel back into the source and samples
 * it bilinearly into a new 32-bit block. DibRotate sends whole quarter turns to DibRotate90 only
 * when the canvas may change shape. Every path wraps its work in ProgressBegin and ProgressEnd.
 */
#include "imagelib/dib_rotate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "imagelib/bilinear_sample.h"
#include "imagelib/numeric.h"
#include "imagelib/operation_result.h"
#include "imagelib/operation_runs.h"
#include "imagelib/pixel_run_addressing.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"

namespace {

// Side of the square tiles a quarter turn moves: both the source lines a
// tile reads and the destination rows it writes stay in the cache.
constexpr int32_t kRotateTile = 64;

// A quarter turn of a 1-, 3- or 4-byte-per-pixel image, tile by tile, as
// bytes (these depths store back exactly what they read). Destination
// pixel (x, y) is source pixel (y, h - 1 - x) at 90 degrees and
// (w - 1 - y, x) at 270. Progress ticks once per source line, as the
// line-by-line turn does.
template <int Bytes>
void RotateQuarterTiles(const DibInfo& source, const DibInfo& target, bool clockwise) {
    // Memory step from one image row of the source to the next.
    const int64_t rowStep = source.topDown ? source.stride : -int64_t{source.stride};
    // 90: along a destination row the source walks up a column; 270: down.
    const int64_t along = clockwise ? -rowStep : rowStep;
    // Each outer index is one step of the line-by-line turn: a destination column (one source row)
    // at 90, a destination row (one source column) at 270.
    const int32_t outer = clockwise ? target.width : target.height;
    const int32_t inner = clockwise ? target.height : target.width;
    for (int32_t o0 = 0; o0 < outer; o0 += kRotateTile) {
        const int32_t o1 = std::min(o0 + kRotateTile, outer);
        for (int32_t i0 = 0; i0 < inner; i0 += kRotateTile) {
            const int32_t i1 = std::min(i0 + kRotateTile, inner);
            // Tile corners in destination coordinates; the outer index is x at 90 and y at 270.
            const int32_t x0 = clockwise ? o0 : i0;
            const int32_t x1 = clockwise ? o1 : i1;
            const int32_t y0 = clockwise ? i0 : o0;
            const int32_t y1 = clockwise ? i1 : o1;
            for (int32_t y = y0; y < y1; ++y) {
                // The tile row starts at its first source pixel and then steps by along, one
                // source row per destination pixel, instead of recomputing addresses. At 90 on a
                // 4-row source, destination (0, 2) reads source (2, 3) and (1, 2) reads (2, 2).
                const int32_t sx = clockwise ? y : source.width - 1 - y;
                const int32_t sy = clockwise ? source.height - 1 - x0 : x0;
                const uint8_t* from = RowAddress(source, sy) + static_cast<int64_t>(sx) * Bytes;
                uint8_t* to = RowAddress(target, y) + static_cast<int64_t>(x0) * Bytes;
                for (int32_t x = x0; x < x1; ++x, to += Bytes, from += along) std::memcpy(to, from, Bytes);
            }
        }
        // Ticks once per outer index after the whole tile column, so the total equals steps in
        // DibRotate90.
        for (int32_t k = o0; k < o1; ++k) ProgressTick();
    }
}

// The tiled turn for the depths it serves; false for the others.
bool RotateQuarterAsBytes(const DibInfo& source, const DibInfo& target, bool clockwise) {
    switch (source.bitCount) {
        case 8: RotateQuarterTiles<1>(source, target, clockwise); return true;
        case 24: RotateQuarterTiles<3>(source, target, clockwise); return true;
        case 32: RotateQuarterTiles<4>(source, target, clockwise); return true;
        default: return false;
    }
}

}  // namespace

PackedDib* DibRotate90(PackedDib* image, int32_t angle) {
    DibInfo source;
    if (!DibGetInfo(image, &source) || WorkBuffer() == nullptr) return nullptr;
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270) return nullptr;
    // 90 and 270 swap the sides, so a 300 x 200 source gives a 200 x 300 result.
    const bool quarter = angle == 90 || angle == 270;
    const int32_t width = quarter ? source.height : source.width;
    const int32_t height = quarter ? source.width : source.height;
    DibInfo target;
    PackedDib* result = CreateResultLike(image, source, width, height, &target);
    if (result == nullptr) return nullptr;

    // Holds one source row or column between the read and the write of each step below.
    DibPixel* run = OperationRun(0);
    const int32_t rowWord = DibRunWord(source.width, 1);
    // A step is a source row for 0, 90 and 180 and a source column for 270, so progress counts the
    // source height or width.
    const int32_t steps = angle == 270 ? source.width : source.height;
    ProgressBegin(steps);
    // ProgressBegin has already run, so the tiled path ticks the same total. Other depths, and the
    // 0 and 180 cases, fall through to the loop.
    if (quarter && RotateQuarterAsBytes(source, target, angle == 90)) {
        ProgressEnd();
        return result;
    }
    for (int32_t i = 0; i < steps; ++i) {
        switch (angle) {
        case 0:
            DibReadPixels(&source, 0, i, rowWord, kRunRect, run);
            DibWritePixels(&target, 0, i, rowWord, kRunRect, run);
            break;
        case 90:
            // Source row i becomes a destination column, read top to bottom.
            DibReadPixels(&source, 0, i, rowWord, kRunRect, run);
            // The row is written as a 1-wide run down column h - 1 - i, so source pixel (x, i)
            // lands at (h - 1 - i, x).
            DibWritePixels(&target, source.height - 1 - i, 0, DibRunWord(1, source.width), kRunRect, run);
            break;
        case 180:
            DibReadPixels(&source, 0, i, rowWord, kRunRect, run);
            // Reversing the run mirrors the row left to right; writing it to the mirrored row
            // completes the half turn.
            std::reverse(run, run + source.width);
            DibWritePixels(&target, 0, source.height - 1 - i, rowWord, kRunRect, run);
            break;
        default:
            // 270: source column i becomes a destination row, left to right.
            DibReadPixels(&source, i, 0, DibRunWord(1, source.height), kRunRect, run);
            // The column, read top to bottom, becomes row w - 1 - i, so source pixel (i, y) lands
            // at (y, w - 1 - i).
            DibWritePixels(&target, 0, source.width - 1 - i, DibRunWord(source.height, 1), kRunRect, run);
            break;
        }
        ProgressTick();
    }
    ProgressEnd();
    return result;
}

PackedDib* DibRotateAny(PackedDib* image, double angle, int32_t enlarge) {
    DibInfo source;
    if (!DibGetInfo(image, &source) || WorkBuffer() == nullptr) return nullptr;
    // The turn centres on (w - 1) / 2, so a 100-wide image turns about x = 49.5, midway between
    // its two middle pixel centres.
    const double sourceMidX = (source.width - 1) / 2.0;
    const double sourceMidY = (source.height - 1) / 2.0;
    int64_t width = source.width;
    int64_t height = source.height;
    // The canvas becomes the bounding box of the four turned corner centres. At 0 degrees a 100 x
    // 50 image has corners at x = -49.5 and 49.5, so ceil(49.5) - floor(-49.5) = 100 columns.
    if (enlarge) {
        // fmod keeps the sign of angle, so -30 comes out as -30 and is moved to 330.
        double turn = std::fmod(angle, 360.0);
        if (turn < 0) turn += 360.0;
        const double r = turn * kDegreeToRadian;
        const double cosR = std::cos(r);
        const double sinR = std::sin(r);
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (int32_t corner = 0; corner < 4; ++corner) {
            const double x = (corner & 1) ? sourceMidX : -sourceMidX;
            const double y = (corner & 2) ? sourceMidY : -sourceMidY;
            const double turnedX = x * cosR - y * sinR;
            const double turnedY = x * sinR + y * cosR;
            if (corner == 0 || turnedX < minX) minX = turnedX;
            if (corner == 0 || turnedX > maxX) maxX = turnedX;
            if (corner == 0 || turnedY < minY) minY = turnedY;
            if (corner == 0 || turnedY > maxY) maxY = turnedY;
        }
        width = TruncToInt32(std::ceil(maxX)) - int64_t{TruncToInt32(std::floor(minX))};
        height = TruncToInt32(std::ceil(maxY)) - int64_t{TruncToInt32(std::floor(minY))};
    }
    // The size is checked in 64 bits, so an oversized canvas fails here instead of wrapping in the
    // int32_t conversion.
    if (width < 1 || width > kDibMaxSide || height < 1 || height > kDibMaxSide) return nullptr;
    DibInfo target;
    PackedDib* result = CreateResultBlock(static_cast<int32_t>(width), static_cast<int32_t>(height), 32, 0, &target);
    if (result == nullptr) return nullptr;

    // Destination pixels map back by the inverse turn, -angle. For angles below 36000 the fmod
    // argument stays positive, so 30 degrees gives 330.
    const double t = std::fmod(36000.0 - angle, 360.0) * kDegreeToRadian;
    const double cosT = std::cos(t);
    const double sinT = std::sin(t);
    const double targetMidX = (target.width - 1) / 2.0;
    const double targetMidY = (target.height - 1) / 2.0;
    DibPixel* run = OperationRun(0);
    ProgressBegin(target.height);
    for (int32_t row = 0; row < target.height; ++row) {
        const double v = row - targetMidY;
        for (int32_t column = 0; column < target.width; ++column) {
            const double u = column - targetMidX;
            // The sampling point is the offset (u, v) from the destination centre, turned back and
            // moved to the source centre. At 0 degrees it is column - targetMidX + sourceMidX.
            const double x = u * cosT - v * sinT + sourceMidX;
            const double y = u * sinT + v * cosT + sourceMidY;
            DibPixel& pixel = run[column];
            SampleBilinear(&source, x, y, &pixel);
            // A transparent sample also gets zero colour, so every uncovered pixel is the same
            // transparent black whatever colour the sampler left.
            if (pixel.alpha == 0) pixel.blue = pixel.green = pixel.red = 0;
        }
        DibWritePixels(&target, 0, row, DibRunWord(target.width, 1), kRunRect, run);
        ProgressTick();
    }
    ProgressEnd();
    return result;
}

PackedDib* DibRotate(PackedDib* image, double angle, int32_t enlarge) {
    // Without enlarge the result keeps the source size, which a quarter turn of a non-square image
    // could not, so every angle is sampled.
    if (!enlarge) return DibRotateAny(image, angle, 0);
    // The angle is brought to 0..360 (for angles above -36000), so -90 gives 270. Only exact
    // values match; 90.0001 is sampled.
    const double a = std::fmod(angle + 36000.0, 360.0);
    if (a == 0.0 || a == 90.0 || a == 180.0 || a == 270.0) {
        return DibRotate90(image, TruncToInt32(a));
    }
    return DibRotateAny(image, angle, enlarge);
}
