#pragma once
// The short chains of stages several special effects share. Each queues on
// RecipeEngine() in run mode and keeps no state; one that is switched off
// (on 0, or an amount that says nothing) queues nothing and writes no word.

#include <cstdint>

// A soft glow: a box soften at amount, a screen of it and a light soften.
void RecipeSoftGlow(int32_t on, int32_t amount);
// Zoom-blur streaks of amount over a copy in auxiliary image 1; only
// amount 0 is skipped. flag 0 lets the blur take the centre point.
void RecipeZoomBlurStreaks(int32_t amount, int32_t flag);
// A band of horizon light of amount (<= 0: nothing).
void RecipeHorizonLight(int32_t amount);
// Burst rays of length amount, screened on (<= 0: nothing).
void RecipeRayBurst(int32_t amount);
// Two passes of spark strokes glowed over the image, through both
// auxiliary images.
void RecipeSparkGlow(int32_t on);
// A neon glow around lines: a maximum of radius (half on the preview)
// and three wide box glows of 2, 4 and 8 times it.
void RecipeNeonLineGlow(int32_t radius);
// Particle strokes grown by radius, glowed and tinted hsb(hue, saturation, brightness).
void RecipeParticles(int32_t style, int32_t a, int32_t b, int32_t c, int32_t colour, int32_t radius, int32_t hue,
                     int32_t saturation, int32_t brightness);
// The soft light over rain and snow.
void RecipePrecipitation();
// The base figure of the magic-circle effects, type an index of
// MagicCircleBaseList; any other type sets only the black background.
void RecipeMagicCircleBase(int32_t type);
