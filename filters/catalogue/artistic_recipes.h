#pragma once
// The painting recipes the artistic filters share, and that the pattern and
// other categories call as well. Each queues on RecipeEngine() exactly as a
// filter case would and keeps no state.
//
// The brush-stroke chains paint around PaintBrushStrokes. Most take
//   size       the brush size in pixels,
//   opacity    how much of the painting is kept over its preparation (percent),
//   roughness  PaintBrushStrokes' third word: a signed percentage in the high
//              half, the colour roughness 0..64 in the low half,
//   sharpness  a final sharpening amount (0 none),
//   frame      non-zero: a white frame is kept around the painting.

#include <cstdint>

// Building blocks.
// Softened, optionally edge-weighted, then the least-variance filter of 3.
void RecipeVarianceEdges(int32_t edges);
// Soften and extremum filter with the radius clamped to 2..7.
void RecipeSmoothedDensity(int32_t radius);
// Local luminosity detail against a wide box of radius, mixed at amount.
void RecipeLuminosityDetail(int32_t radius, int32_t amount);
// The standard blurred-compose contrast boost when on, else a plain reload.
void RecipeOptionalBlurredCompose(int32_t on);
// Airbrush shading of the current result, mixed at amount.
void RecipeAirbrushShade(int32_t amount);
// The edge pass of the shape paintings; extra adds a second screen.
void RecipeShapeEdges(int32_t extra);
// count passes of adaptive smoothing and local contrast (none for count <= 0).
void RecipeSeedFillPasses(int32_t count, int32_t amount, int32_t smoothing);
// count rank filters of radius 1 (none for count <= 0).
void RecipeRepeatRankFilter(int32_t count);
// An edge screen over the result when on.
void RecipeEdgeScreen(int32_t on);
// Cloud noise painted with brush strokes (32 pixels on the preview, 64 at
// full size), blended with the unfiltered image by mode at opacity; extra
// adds a soft-light finish.
void RecipeNoiseBrushStrokes(int32_t mode, int32_t opacity, int32_t extra);
// A flow field: base field 1..8 by type (none for other types), then the
// common tail with the wide box at amount.
void RecipeFlowField(int32_t type, int32_t amount);

// Brush-stroke chains.
void RecipeIllustrationStrokes(int32_t size, int32_t amount, int32_t threshold);
void RecipePowderStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t frame);
void RecipePastelStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t frame);
void RecipeEmbossStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame);
void RecipeRandomDirectionStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame);
void RecipeDryBrushStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame);
// sharpness is the wetness amount here.
void RecipeWetBrushStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame);
void RecipeFlatBrushStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame);
void RecipeGrungeStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame);
// percent of the strokes' length kept (25 or 50); unpainted 0..100 leaves
// paper showing; no final mix at opacity 100.
void RecipeWatercolourStrokes(int32_t size, int32_t opacity, int32_t percent, int32_t unpainted, int32_t frame);
void RecipeOpaqueWatercolourStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame);
void RecipeGouacheStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame);
void RecipeImpastoStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame);
// depth is the relief depth of the second, fixed size-16 pass.
void RecipeAcrylicStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t depth, int32_t frame);
void RecipePaletteKnifeStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame);
void RecipeScratchyStrokes(int32_t size, int32_t opacity, int32_t roughness, int32_t sharpness, int32_t frame);
