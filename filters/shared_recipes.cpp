/*
 * Queues the small recipes that several filter categories share, each fetching the dialog's engine
 * and appending a fixed run of stages whose arguments come from the caller's values. Several
 * parameters are packed words unpacked here: a byte per channel, two 16-bit halves, a sign that
 * selects a variant. Pending colour and window settings are written just before the call that
 * applies or attaches them. RecipeGlowingBlocks reads finalRun to scale down previews, and some
 * recipes call other recipes in this file as building blocks.
 */
#include "filters/shared_recipes.h"

#include <algorithm>

#include "engine/compose_call.h"
#include "filters/filter_finishers.h"
#include "filters/recipe_engine.h"
#include "stages/generators/generator_conventions.h"

void RecipeModeSmoothing(int32_t r) {
    CFilterEngine& e = RecipeEngine();
    // r is held to 2..7, and the soften radius is (r + 1) / 2: r = 7 gives 4, r = 2 gives 1 and r
    // = 10 is treated as 7.
    r = std::clamp(r, 2, 7);
    e.BoxSoftenSharpen((r + 1) >> 1, -99, kAllChannels, 0);
    e.ModeFilter(r);
}

void RecipeGlowingBlocks(int32_t tiles, int32_t size, int32_t style, int32_t hue, int32_t corner) {
    CFilterEngine& e = RecipeEngine();
    const bool onImage = finalRun(e) != 0;
    // Previews halve the block size (20 becomes 10) and compose the glow at 70 instead of 100.
    if (!onImage) size >>= 1;
    e.PaintTileCell(tiles, size, size, 100, 0, 0, style);
    const int32_t glow = onImage ? 100 : 70;
    e.WideBoxFilter(size, -100, 0, 0, 0);
    e.ComposeLine(17, glow, 0);
    e.WideBoxFilter(2 * size, -100, 0, 0, 0);
    e.ComposeLine(17, glow, 0);
    if (hue < 0) {
        // With bit 0x800000 of tiles set, the recipe returns after one compose and skips the final
        // 0x4000003 line.
        if ((tiles & 0x800000) != 0) {
            e.ComposeLine(147, 50, 0);
            return;
        }
        e.FourCornerGradient(0, 0, 0, 0, 100, 50, corner + 1);
        e.ComposeLine(Bits(0x200000B6), 100, 0);
        e.ComposeLine(18, 100, 0);
        e.ComposeLine(147, 100, 0);
    } else {
        e.ComposeLine(147, -100, 0);
        e.ComposeLine(182, 100, 0);
        // The hue reaches the compose step through HueCode as the third argument.
        e.ComposeLine(Bits(0x20004012), 100, HueCode(hue, 100, 50));
    }
    e.ComposeLine(Bits(0x4000003), 100, 0);
}

void RecipeSketchLines(int32_t r, int32_t amount, int32_t mode) {
    CFilterEngine& e = RecipeEngine();
    e.wantAuxImage1 = 1;
    e.TentBlur(r, kAllChannels, 0);
    e.ComposeLine(Bits(0x200000B4), 100, 0);
    e.TentBlur(r, kAllChannels, 0);
    e.ComposeLine(147, amount, 0);
    e.ComposeLine(Bits(0x2009C), 100, 0);
    e.ComposeLine(Bits(0x30000093), amount, 0);
    e.ComposeLine(46, 5, 255);
    e.ComposeLine(Bits(0x24000019), 100, 0);
    // Only modes 2 and up add a line, with the mode in the low bits: mode 5 gives 0x10000005.
    if (mode >= 2) e.ComposeLine(mode | Bits(0x10000000), 100, 0);
}

void RecipeBlurredCompose(int32_t r, int32_t amount, int32_t arg) {
    CFilterEngine& e = RecipeEngine();
    e.WideBoxFilter(r, -100, 0, 0, 0);
    e.ComposeLine(159, amount, arg);
}

// The blurred compose with radius 16, amount 100 and argument 1.
void RecipeStandardBlurredCompose() { RecipeBlurredCompose(16, 100, 1); }

void RecipeQuickHdr(int32_t r, int32_t amount, int32_t repeats, int32_t extraPass) {
    CFilterEngine& e = RecipeEngine();
    e.WideBoxFilter(r, -100, 0, 0, 0);
    e.ComposeLine(147, -100, 0);
    e.ComposeLine(156, 100, 0);
    e.ComposeLine(Bits(0x20012), 100, 0);
    // The loop adds repeats - 2 copies, so repeats of 2 or less still give the pair of lines
    // around it and repeats = 4 gives four lines in all.
    for (int32_t k = 2; k < repeats; ++k) e.ComposeLine(Bits(0x4020012), 100, 0);
    e.ComposeLine(Bits(0x4000012), 100, 0);
    if (extraPass != 0) e.ComposeLine(120, 100, 0);
    e.ComposeLine(1, amount, 0);
}

void RecipeWideSoftenOrBoost(int32_t r, int32_t amount, int32_t x, int32_t y, int32_t z) {
    CFilterEngine& e = RecipeEngine();
    const int32_t radius = ComposeAbs(r);
    // A zero or negative amount goes straight to the box filter. A positive one blurs at -100 and
    // composes at the amount, passing 1 when r is negative.
    if (amount <= 0) {
        e.WideBoxFilter(radius, amount, x, y, z);
        return;
    }
    e.WideBoxFilter(radius, -100, x, y, z);
    e.ComposeLine(136, amount, r < 0 ? 1 : 0);
    e.ComposeLine(18, 100, 0);
}

void RecipeMultiScaleShading(int32_t r, int32_t amount1, int32_t amount2) {
    CFilterEngine& e = RecipeEngine();
    e.BoxSoftenSharpen(4, -100, kAllChannels, 0);
    e.ComposeLine(79, Bits(0x800FF9C), 0);
    e.ComposeLine(147, -100, 0);
    e.ComposeLine(179, 100, 0);
    // Scales are 1, 2 and 4, so r = 3 blurs at 3, 6 and 12. The last scale ends with 0x4000011 and
    // skips the compose 1 line.
    for (int32_t scale = 1; scale <= 4; scale *= 2) {
        RecipeBlurredCompose(r * scale, 100, 0);
        e.ComposeLine(Bits(0x2020013), amount1, 0);
        if (scale < 4) {
            e.ComposeLine(Bits(0x4010011), amount2, 0);
            e.ComposeLine(1, 0, 0);
        } else {
            e.ComposeLine(Bits(0x4000011), amount2, 0);
        }
    }
}

void RecipeDensityBands(int32_t r) {
    CFilterEngine& e = RecipeEngine();
    // A positive r takes this branch and returns. Zero or negative r scatters and then sharpens
    // through a channel-mode-6 window attached just before the sharpen.
    if (r > 0) {
        e.wantAuxImage1 = 1;
        e.TentBlur(r, 0, 0);
        e.ShapedExtremumFilter(0x400000, r, 100);
        e.ComposeLine(180, 100, 0);
        e.ComposeLine(1, 0, 0);
        e.ShapedExtremumFilter(0x800000, r, 100);
        e.ComposeLine(Bits(0x10000062), 100, 0);
        return;
    }
    e.ScatterPixels(0, -90, 0, 64);
    e.pendingWindowTransform[WindowWord::WindowChannelMode] = 6;
    e.AttachWindowTransform();
    e.XSharpenFilter(60, 255);
}

void RecipeAgedColours(int32_t blur, int32_t amount1, int32_t permutation, int32_t amount2) {
    CFilterEngine& e = RecipeEngine();
    // A negative blur softens by its magnitude, zero loads the line unchanged, and a positive blur
    // is scaled by 100 for the Gaussian: 3 gives 300.
    if (blur < 0) {
        e.BoxSoftenSharpen(ComposeAbs(blur), 100, kAllChannels, 0);
    } else if (blur == 0) {
        e.LoadLine();
    } else {
        e.GaussianBlur(blur * 100);
    }
    e.ComposeLine(35, 25, 0);
    e.pendingAdjust[AdjustWord::saturation1] = -40;
    e.pendingAdjust[AdjustWord::toneRed + AdjustWord::lighten] = 10;
    e.pendingAdjust[AdjustWord::toneBlue + AdjustWord::linearContrast] = -25;
    // Runs after the three pending settings are written and before ApplyColourAdjust(0), which
    // applies all of them.
    PermuteChannelSettings(permutation);
    e.ApplyColourAdjust(0);
    e.ComposeLine(37, 0, 33);
    e.ComposeLine(38, 0, -33);
    e.ComposeLine(108, amount1, 0x1676400);
    e.ComposeLine(1, amount2, 0);
}

void RecipeRgbLevelSplit(int32_t levels, int32_t amount) {
    CFilterEngine& e = RecipeEngine();
    e.LoadLine();
    e.ComposeLine(146, 66, 0);
    e.ComposeLine(46, 64, 192);
    e.ComposeLine(182, 100, 0);
    // levels holds one byte per channel with red lowest: 0x040608 gives red 8, green 6 and blue 4.
    e.pendingAdjust[AdjustWord::toneRed + AdjustWord::posterize] = levels & 0xFF;
    e.pendingAdjust[AdjustWord::toneGreen + AdjustWord::posterize] = (levels >> 8) & 0xFF;
    e.pendingAdjust[AdjustWord::toneBlue + AdjustWord::posterize] = (levels >> 16) & 0xFF;
    e.ApplyColourAdjust(0);
    e.ComposeLine(Bits(0x4000003), 100, 0);
    e.ComposeLine(36, 50, 1);
    e.ComposeLine(147, 25, 0);
    e.ComposeLine(48, 56, 200);
    e.ComposeLine(1, amount, 0);
}

void RecipeCloudOverlay(int32_t on, int32_t strength) {
    if (on == 0) return;
    CFilterEngine& e = RecipeEngine();
    e.ColourCloudNoise(Bits(0x80000003), 0, 100, 0x1676432, 0, 0, 0);
    e.ComposeLine(18, 100, 0);
    // A strength below 100 adds a compose at strength - 100 (60 gives -40). At 100 or more the
    // line is left out.
    if (strength < 100) e.ComposeLine(147, strength - 100, 0);
}

void RecipeWatercolourWash(int32_t amount, int32_t soften, int32_t scale) {
    CFilterEngine& e = RecipeEngine();
    e.ValueNoise(scale, 0, 0);
    e.ComposeLine(179, 100, 0);
    e.ComposeLine(Bits(0x20020025), -100, 0);
    e.ComposeLine(Bits(0x2000002D), 16, 255);
    e.ComposeLine(35, 200, 0);
    e.ComposeLine(Bits(0x4000047), 100, 0);
    e.ComposeLine(1, amount, 0);
    if (soften > 0) {
        e.BoxSoftenSharpen(2, -100, kAllChannels, 0);
        // soften * 8 is kept to the low 16 bits under bit 0x20000000: soften 50 gives 400, the
        // word 0x20000190.
        e.ComposeLine(79, Bits(0x20000000) | ((soften * 8) & 0xFFFF), 0);
    }
}

void RecipeThresholdEdges(int32_t r, int32_t thresholds, int32_t amount, int32_t darken) {
    CFilterEngine& e = RecipeEngine();
    if (r > 0) e.TentBlur(r, 0, 0);
    const int32_t low = thresholds & 0xFFFF;
    const int32_t high = thresholds >> 16;
    // thresholds holds the low value in its low half and the high value in its high half. A high
    // half of 0 uses the low value for both.
    e.ToneDither(low, high != 0 ? high : low);
    if (amount > 0) {
        e.ComposeLine(Bits(0x60020099), amount, 0);
        e.ComposeLine(Bits(0x400000F), 100, 0);
    }
    if (darken != 0) {
        e.BoxSoftenSharpen(1, -75, kAllChannels, 0);
        // darken 2 gives -400, and any other nonzero value gives -100.
        e.ComposeLine(37, darken == 2 ? -400 : -100, 200);
    }
}

void RecipeColouringBookLines(int32_t edgeA, int32_t edgeB, int32_t amount, int32_t cell) {
    CFilterEngine& e = RecipeEngine();
    // cell is the fourth argument of the grid warp that starts the line art.
    e.GridCellWarp(3, 1, 32, cell, 0);
    e.BoxSoftenSharpen(3, -100, kAllChannels, 0);
    e.VarianceFilter(3);
    e.EdgeOperator(5, edgeA, edgeB);
    e.ComposeLine(147, amount, 0);
    e.ComposeLine(36, 200, 0);
}
