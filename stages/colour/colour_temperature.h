#pragma once
// The colour of a light source of a given temperature.

#include <cstdint>

// Temperature in kelvin and relative luminance (1.0 = full), worked in
// single precision throughout; returns red in bits 0..7, green in 8..15 and
// blue in 16..23, each clamped to 0..255.
uint32_t ColourTemperatureToRgb(float temperature, float luminance);
