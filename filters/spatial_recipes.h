#pragma once
// Recipes of the spatial filters that other categories reuse, queued on
// RecipeEngine() as a category case would. All values come from the
// arguments; none reads the filter's parameters.

#include <cstdint>

// Index of ColourRangeList with extra compose flags; index 0 puts a plain
// white line under the current one.
void RecipeExtractColourRange(int32_t index, int32_t flags);
// Crayon texture at strength over the lines, mixed in at amount.
void RecipeCrayonLines(int32_t on, int32_t strength, int32_t amount);
// Two linear-noise overlays at the low half of amounts, and a value-noise
// overlay at the high half when that is non-zero.
void RecipeErodedEdges(int32_t amounts);
// A wide box mean of radius mixed in at amount up to limit; p1..p3 go to
// the box stage.
void RecipeWideMeanLevels(int32_t radius, int32_t amount, int32_t limit, int32_t p1, int32_t p2, int32_t p3);
// Minimum and maximum of radius r combined into a sharpened line.
void RecipeMinMaxSharpen(int32_t r);
// Value noise of octaves and seed overlaid at amount.
void RecipeNoiseOverlay(int32_t octaves, int32_t amount, int32_t seed);
// Glowing outlines screened over the result, tinted by colour (a colour
// specification word; -1 leaves them untinted).
void RecipeGlowingEdges(int32_t on, int32_t colour);
// Flame haze: blur radius | noise strength << 16, style index 0..13 and an
// axis amount -100..100 (0: no axis remap).
void RecipeFlameHaze(int32_t blur, int32_t index, int32_t axis);
// Oil-paint brush strokes of size, mixed in at amount; a non-zero scatter
// roughens them and prepass draws a wavy white border first.
void RecipeOilPaintStrokes(int32_t size, int32_t amount, int32_t variation, int32_t scatter, int32_t prepass);
// The blurred edge strength into the mask plane, the source line back.
void RecipeEdgeGlowMask();
