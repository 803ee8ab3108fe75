#pragma once
// The recipes of the other category ("その他"): short chains its textures,
// gems and composites share. Each queues on RecipeEngine(), returns nothing
// and keeps no state.

#include <cstdint>

// Hard light of the source over the result, at 100 - amount percent.
void RecipeHardLightBlend(int32_t amount);
// Linear light of the detail against a wide mean, through auxiliary image 1,
// mixed in at amount percent.
void RecipeLinearLightDetail(int32_t amount);
// A paper ground: colour clouds of divisions cells (CMY colours when cmy),
// a corner gradient from seed, tinted by hue (-1: none), and with strokes
// nonzero two passes of brush strokes seeded 1111 x (seed + 1) and (seed + 2).
void RecipePaperTexture(int32_t cmy, int32_t divisions, int32_t hue, int32_t seed, int32_t strokes);
// Value noise of octaves in three passes seeded seed, seed + 4321 and
// seed + 6789, one pass per colour channel (red, green, blue), added
// through auxiliary image 1.
void RecipeThreeChannelValueNoise(int32_t octaves, int32_t seed, int32_t flags);
