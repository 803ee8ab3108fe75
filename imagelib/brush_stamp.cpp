/*
 * Stamps a brush onto a 24- or 32-bit DIB at (x, y). The brush is a list of dabs ending at
 * strength 0, and each dab's colour is mixed in by its strength times opacity. Each dab can also
 * be copied into a bottom-up 24-bit preview laid over a checkerboard. With random set, a shared
 * state is stepped once per stamp and picks one of four orientations for the whole list.
 * BrushStampRandomState and BrushStampSetRandomState read and restore that state, so a sequence of
 * stamps can be repeated.
 */
#include "imagelib/brush_stamp.h"

namespace {

uint32_t gRandomState = 0;

uint32_t StepState(uint32_t s) {
    // factor is odd and is taken from bits 1..14 of the state; the new state keeps the low 30 bits
    // and adds factor squared in unsigned arithmetic.
    const uint32_t factor = (s & 0x7FFEu) | 1u;
    return (s & 0x3FFFFFFFu) + factor * factor;
}

// Orientations: identity, the two diagonal mirrors and the half turn.
void Orient(int32_t orientation, int32_t dx, int32_t dy, int32_t* ox, int32_t* oy) {
    switch (orientation) {
    // Case 1 swaps the axes (mirror across the main diagonal), and case 2 mirrors across the other
    // diagonal.
    case 1: *ox = dy; *oy = dx; break;
    case 2: *ox = -dy; *oy = -dx; break;
    case 3: *ox = -dx; *oy = -dy; break;
    // Orientation 0, and any value outside 1..3, leaves the offset as it is.
    default: *ox = dx; *oy = dy; break;
    }
}

// Row size of a 24-bit DIB padded to a multiple of 4 bytes: width 5 gives (120 + 31) / 8 = 18, cut
// to 16.
int32_t Stride24(int32_t width) { return static_cast<int32_t>(((int64_t{width} * 24 + 31) / 8) & ~int64_t{3}); }

}  // namespace

uint32_t BrushStampRandomState() { return gRandomState; }
void BrushStampSetRandomState(uint32_t state) { gRandomState = state; }

void BrushStamp(const DibInfo* target, const DibInfo* previewInfo, uint8_t* previewPixels, int32_t x, int32_t y,
                const int32_t* offset, int32_t mode, int32_t opacity, int32_t random, const BrushPoint* list) {
    if (list == nullptr || target == nullptr || target->bits == nullptr) return;
    if (target->bitCount != 24 && target->bitCount != 32) return;
    int32_t orientation = 0;
    if (random) {
        gRandomState = StepState(gRandomState);
        // state % 10000 split into quarters, so 7300 gives orientation 2.
        orientation = static_cast<int32_t>(gRandomState % 10000u) / 2500;
    }
    opacity = opacity < 0 ? 0 : (opacity > 100 ? 100 : opacity);
    const int32_t offsetX = offset ? offset[0] : 0;
    const int32_t offsetY = offset ? offset[1] : 0;
    const DibInfo& preview = previewInfo ? *previewInfo : *target;
    const int32_t previewStride = Stride24(preview.width);
    const int32_t bytesPerPixel = target->bitCount / 8;
    const bool wide = target->bitCount == 32;

    // The list ends at the first dab with strength 0. Each dab's offset is turned, then the target
    // offset is subtracted.
    for (const BrushPoint* dab = list; dab->strength != 0; ++dab) {
        int32_t ox;
        int32_t oy;
        Orient(orientation, dab->dx, dab->dy, &ox, &oy);
        const int32_t px = x + ox - offsetX;
        const int32_t py = y + oy - offsetY;
        if (px < 0 || px >= target->width || py < 0 || py >= target->height) continue;
        // Bottom-up images store the last row first.
        const int32_t row = target->topDown ? py : target->height - 1 - py;
        uint8_t* pixel = target->bits + static_cast<int64_t>(row) * target->stride + px * bytesPerPixel;

        // Opacity becomes 0..256 (50 gives 128), so l is the dab's strength scaled by it and m is
        // what remains of kBrushFullWeight.
        const int32_t l = dab->strength * (opacity * 256 / 100);
        const int32_t m = kBrushFullWeight - l;
        const uint8_t dabColour[3] = {dab->blue, dab->green, dab->red};
        int32_t alpha = 255;
        if (wide) {
            alpha = pixel[3];
            // raised adds the dab's coverage l / 256 to the pixel's alpha as 1 - (1 - a)(1 - b).
            const int32_t raised = 255 - (255 - l / 256) * (255 - alpha) / 255;
            if (mode == kBrushErase) {
                // Erase lowers alpha by m / 256 and keeps colour, while opaque mode only raises
                // alpha.
                alpha = (m / 256) * alpha / 255;
            } else if (mode == kBrushOpaque) {
                alpha = raised;
            } else {
                const bool transparent = alpha == 0;
                for (int32_t c = 0; c < 3; ++c) {
                    // A fully transparent pixel mixes from the dab colour itself, so its hidden
                    // colour does not show through.
                    const int32_t base = transparent ? dabColour[c] : pixel[c];
                    pixel[c] = static_cast<uint8_t>((base * m + dabColour[c] * l) / kBrushFullWeight);
                }
                alpha = raised;
            }
            pixel[3] = static_cast<uint8_t>(alpha);
        } else {
            // 24-bit pixels mix colour only, and alpha stays 255 for the preview.
            for (int32_t c = 0; c < 3; ++c) {
                pixel[c] = static_cast<uint8_t>((pixel[c] * m + dabColour[c] * l) / kBrushFullWeight);
            }
        }

        if (previewPixels == nullptr) continue;
        // The preview uses the position before the offset is subtracted; without previewInfo it
        // takes the target's size.
        const int32_t qx = x + ox;
        const int32_t qy = y + oy;
        if (qx < 0 || qx >= preview.width || qy < 0 || qy >= preview.height) continue;
        // Squares of 2^kBrushCheckerShift pixels alternate where that bit of qx ^ qy flips.
        const int32_t checker = ((qx ^ qy) >> kBrushCheckerShift) & 1 ? kBrushCheckerLight : kBrushCheckerDark;
        uint8_t* shown = previewPixels + static_cast<int64_t>(preview.height - 1 - qy) * previewStride + qx * 3;
        for (int32_t c = 0; c < 3; ++c) {
            // The updated target colour is laid over the checker by the pixel's new alpha.
            shown[c] = static_cast<uint8_t>((pixel[c] * alpha + checker * (255 - alpha)) / 255);
        }
    }
}
