/*
 * Stamps at most one grey disc per call into the tile the engine gives, at a pixel picked from a
 * random order of that tile. With a centre set, a pixel qualifies only inside an ellipse about the
 * centre and within tolerance of the centre's source colour; with none, the first pixel in the
 * order is taken. The first line fills the stage scratch with the ellipse scale, the disc offsets
 * and that reference colour, which later calls reuse.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/bilinear_sample.h"
#include "imagelib/numeric.h"
#include "imagelib/pixel_runs.h"
#include "stages/generators/generator_conventions.h"

namespace {

constexpr int32_t kLargestDisc = 31;
constexpr int32_t kLargestTile = 100;
// offsets holds an (x, y) pair for every point of this square, so any clamped radius fits.
constexpr int32_t kDiscSide = 2 * kLargestDisc + 1;

struct DiscStampState {
    double scale;            // the selection-relative ellipse factor
    DibPixel reference;
    int32_t points;
    int32_t offsets[2 * kDiscSide * kDiscSide];
    DibPixel tile[kLargestTile * kLargestTile];
    int32_t order[kLargestTile * kLargestTile];
};
static_assert(FitsStageScratch<DiscStampState>(1));

// The tile side is about 1.5 times the radius: radius 10 gives 31 >> 1 = 15, held to 1..100 so it
// fits tile and order.
constexpr int32_t DiscTile(int32_t radius) { return std::clamp((3 * radius + 1) >> 1, 1, kLargestTile); }

int32_t LargestDifference(const DibPixel& a, const DibPixel& b) {
    return std::max({std::abs(a.blue - b.blue), std::abs(a.green - b.green), std::abs(a.red - b.red)});
}

}  // namespace

void CFilterEngine::KeyColourDiscStamp(int32_t radius, int32_t tolerance, int32_t size) {
    if (!running) {
        const int32_t d = DiscTile(radius);
        AddStage3(&CFilterEngine::KeyColourDiscStamp, (d << 16) | d, 0, 0, radius, tolerance, size);
        return;
    }
    if (workingImage.bits == nullptr || tileWidth <= 0 || tileHeight <= 0) return;
    DiscStampState& s = *StageScratchAs<DiscStampState>(*this);
    if (firstLine) {
        // Example: size 100 with half-width and half-height 200 gives (1/200 + 1/200) * 1 * 0.5 =
        // 1/200, so the ellipse reaches 200 pixels from the centre.
        s.scale = (InverseOrZero(selection.halfHeight) + InverseOrZero(selection.halfWidth)) *
                  (100.0 / std::max(static_cast<double>(size), 0.5)) * 0.5;
        const int32_t a = std::clamp(radius, 1, kLargestDisc);
        s.points = 0;
        for (int32_t dy = -a; dy <= a; ++dy) {
            for (int32_t dx = -a; dx <= a; ++dx) {
                // Only points on or inside the circle are kept; a = 1 gives 5 points.
                if (dx * dx + dy * dy > a * a) continue;
                s.offsets[2 * s.points] = dx;
                s.offsets[2 * s.points + 1] = dy;
                ++s.points;
            }
        }
        ReadPixelAt(&sourceImage, selection.left + TruncToInt32(centreX), selection.top + TruncToInt32(centreY),
                    &s.reference);
    }
    const int32_t w = std::min(tileWidth, kLargestTile);
    const int32_t h = std::min(tileHeight, kLargestTile);
    const int32_t area = w * h;
    const bool clicked = centreSet != 0;
    if (clicked) {
        DibReadPixels(&sourceImage, selection.left + tileLeft, selection.top + tileTop, DibRunWord(w, h), kRunRect,
                      s.tile);
    }
    RandomPermutation(s.order, area);
    int32_t taken = -1;
    for (int32_t q = 0; q < area && taken < 0; ++q) {
        const int32_t p = s.order[q];
        if (!clicked) {
            taken = p;
            break;
        }
        const double ex = s.scale * (p % w + tileLeft - centreX);
        const double ey = s.scale * (p / w + tileTop - centreY);
        if (ey * ey + ex * ex <= 1.0 && LargestDifference(s.tile[p], s.reference) <= tolerance) taken = p;
    }
    // No qualifying pixel leaves the tile without a disc.
    if (taken < 0) return;
    // The grey is the seed modulo 25600 divided by 100, so 0..255.
    const uint8_t grey = static_cast<uint8_t>(StepRandomSeed() % 25600 / 100);
    const DibPixel stamp{grey, grey, grey, 255, 0, 0};
    workingImage.recordStep = 0;
    DibWritePixels(&workingImage, selection.left + tileLeft + taken % w, selection.top + tileTop + taken / w, s.points,
                   DibOffsets(s.offsets), &stamp);
    workingImage.recordStep = 1;
}
