#pragma once
// RecipeReliefMaterial: the current result turned into a lit relief in one
// of 35 material styles, queued on RecipeEngine().
//
// style 0 does nothing; styles above 35 only ask for both auxiliary images.
// p1 is mostly a blur radius (its sign picks a second blur form), p2 a
// relief depth or strength, p3 a compose flag word ORed into the final
// compositing, p4 the final amount, p5 an angle or a second blur radius and
// p6 a finishing variant, each as the style uses it.

#include <cstdint>

void RecipeReliefMaterial(int32_t style, int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5, int32_t p6);
