#pragma once
// Short chains of stages that filters of every category share. Each queues
// on RecipeEngine() exactly as a category case would; r is a radius in
// pixels and amounts are percent unless said otherwise.

#include <cstdint>

// Softened, then the most frequent colour within r (clamped to 2..7).
void RecipeModeSmoothing(int32_t r);
// Tile cells of the style, glowed twice and coloured by hue (-1: by a
// four-corner gradient with corner mode, unless tiles has bit 0x800000,
// which ends the recipe after the glow). Previews use half the size.
void RecipeGlowingBlocks(int32_t tiles, int32_t size, int32_t style, int32_t hue, int32_t corner);
// Pencil lines from two blurs of radius r; mode 2 and above adds a final
// blend of that mode.
void RecipeSketchLines(int32_t r, int32_t amount, int32_t mode);
// A wide box blur of r, then the blurred-compose operation at amount with arg.
void RecipeBlurredCompose(int32_t r, int32_t amount, int32_t arg);
void RecipeStandardBlurredCompose();
// A quick HDR look: repeats chain steps (two at least) and an optional
// extra pass, mixed in at amount.
void RecipeQuickHdr(int32_t r, int32_t amount, int32_t repeats, int32_t extraPass);
// amount <= 0 softens with a wide box of |r|; amount > 0 boosts the detail
// against it (a negative r picks the second form). x, y and z go to the box.
void RecipeWideSoftenOrBoost(int32_t r, int32_t amount, int32_t x, int32_t y, int32_t z);
// Shading from blurs at r, 2r and 4r.
void RecipeMultiScaleShading(int32_t r, int32_t amount1, int32_t amount2);
// Bands of local density around r; r <= 0 scatters and sharpens instead.
void RecipeDensityBands(int32_t r);
// Faded colours: blur (< 0 soften, 0 none, > 0 Gaussian in pixels), the
// channel permutation of PermuteChannelSettings, and two mix amounts.
void RecipeAgedColours(int32_t blur, int32_t amount1, int32_t permutation, int32_t amount2);
// Posterize levels per channel packed red | green << 8 | blue << 16.
void RecipeRgbLevelSplit(int32_t levels, int32_t amount);
// A colour-cloud overlay; strength below 100 weakens it.
void RecipeCloudOverlay(int32_t on, int32_t strength);
// A watercolour wash over value noise of that scale; soften > 0 smooths it.
void RecipeWatercolourWash(int32_t amount, int32_t soften, int32_t scale);
// Threshold edges after an optional blur; thresholds packed low | high << 16
// (a zero high half repeats the low one); darken 1 or 2 darkens the lines.
void RecipeThresholdEdges(int32_t r, int32_t thresholds, int32_t amount, int32_t darken);
// Colouring-book outlines over a grid-cell warp with cell argument.
void RecipeColouringBookLines(int32_t edgeA, int32_t edgeB, int32_t amount, int32_t cell);
