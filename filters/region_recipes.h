#pragma once
// Recipes of the transform and transparency filters that other categories
// reuse, queued on RecipeEngine().

#include <cstdint>

// Three crack networks of StoneNoise of sizes a + 10, a + 5 and a, layered
// and widened.
void RecipeLightningNetwork(int32_t a);
// A radial shading around the clicked point into the mask plane, at amount
// a; 1 when queued, 0 (and nothing queued) without a point.
int32_t RecipeCentreShading(int32_t a);
// The opaque region of the image as a blurred alpha mask: size is the blur
// radius (negative: a quarter of it in previews); withBlur adds a blurred
// compose first; flags bit 0x20000000 shapes the blurred alpha as grey
// instead of through the power curve, bit 31 inverts it and bit 0x40000000
// picks the second colour-key mode.
void RecipeAlphaRegion(int32_t flags, int32_t withBlur, int32_t size);
// Glitter of count sparkles of size, hue colourHigh, added over the result.
void RecipeGlitter(int32_t on, int32_t count, int32_t size, int32_t colourHigh);
// Cell borders from the result's edges, written into the mask plane.
void RecipeCellBorders();
// A strong sharpen, then the nearest-colour compose step.
void RecipeSharpenNearestColour();
