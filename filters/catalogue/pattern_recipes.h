#pragma once
// Recipes of the pattern filters, two of which the other category's
// textures share; each queues on RecipeEngine() as a category case would.

#include <cstdint>

// Improved Perlin noise of scale a once per colour channel, seeded b,
// b + 4321 and b + 6789, combined; c >= 0 thresholds each channel at c,
// c < 0 thresholds nothing and adds a contrast tail.
void RecipeThreeChannelPerlinNoise(int32_t a, int32_t b, int32_t c);
// A cellular field turned into a lit tile relief.
void RecipeTileRelief();
// Three 3 x 3 softening passes of growing strength.
void RecipeTripleSoften();
// Fills the cells of the web drawn on the current line with their mean
// colours: a > 0 fills with colour noise b (a >= 2 also thickens the lines
// by a - 2 and softens), a <= 0 fills the other way and takes a median;
// c != 0 inverts the web first.
void RecipeWebFill(int32_t a, int32_t b, int32_t c);
// The mask of busy areas that the square-packing filters fill around.
void RecipeSquarePreparation();
