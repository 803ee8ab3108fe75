#pragma once
// One-channel tone curves. v is a channel value 0..255 and s a strength,
// normally -100..100 (0 leaves v unchanged); each returns the new value.

#include <cstdint>

// A power curve: negative strengths darken, positive ones brighten. Strengths
// beyond 100 are allowed and steepen the curve further.
int32_t ToneCurvePower(int32_t v, int32_t s);

// An S-shaped curve about the middle: positive strengths push values away
// from 127.5 (more contrast), negative ones toward it.
int32_t ToneCurveS(int32_t v, int32_t s);

// Linear brightness: negative strengths scale toward 0, positive ones mix
// toward 255, by s percent.
int32_t ToneBrightness(int32_t v, int32_t s);

// Linear contrast about the middle, clamped to 0..255. Negative strengths
// (down to -100, where every value becomes 127 or 128) flatten.
int32_t ToneContrast(int32_t v, int32_t s);
