#pragma once
// Reducing an image's colours with error diffusion, either to uniform
// channel levels (the colour-depth commands) or to a palette (the fixed Web,
// Windows and Mac palettes, a given palette, or an optimised one). Every
// function returns a new block, or nullptr on failure; the caller owns it
// and frees it with free(). Sources are never changed. A failure for want of
// memory, the result's or the palette flood's, has an image block refused on
// the way (DibAllocFailures).

#include <cstdint>

#include "imagelib/logical_palette.h"
#include "imagelib/packed_dib.h"

// Levels words of the colour-depth commands. Values 256 and above hold red
// levels - 1 in bits 0..7, green levels - 1 in bits 8..15 and blue levels - 1
// in bits 16..23; values 1..255 mean grey with value + 1 levels; 0 or less
// asks for a 32-bit copy and 0xFFFFFF or more for a 24-bit copy.
constexpr int32_t kLevelsBlackWhite = 1;
constexpr int32_t kLevels4Bit = 0x10101;
constexpr int32_t kLevels8Bit = 0x30707;
constexpr int32_t kLevels16Bit = 0x1F1F1F;
constexpr int32_t kLevels24Bit = 0xFFFFFF;
constexpr int32_t kLevels32Bit = -1;

// Error diffusion: the error reaching a pixel is (7 left + 3 upper left + 5
// above + 1 upper right) / 1600 of the stored errors, which already carry
// the strength in percent. Floyd-Steinberg with the diagonal weights
// exchanged, kept so for the same output.
constexpr int32_t kDiffuseLeft = 7;
constexpr int32_t kDiffuseUpperLeft = 3;
constexpr int32_t kDiffuseAbove = 5;
constexpr int32_t kDiffuseUpperRight = 1;
constexpr int32_t kDiffuseDivisor = 1600;

// Optimised palettes clamp the diffused error per component before use.
constexpr int32_t kOptimisedErrorLimitY = 16;
constexpr int32_t kOptimisedErrorLimitChroma = 8;

// ReduceColours (image, levels, strength, nullptr, nullptr).
PackedDib* ReduceColourLevels(PackedDib* image, int32_t levels, int32_t strength);

// strength is the diffusion in percent (0: nearest level or cell). With a
// palette (1..256 entries in Y/Cb/Cr) the image is reduced to it and levels
// is ignored; sourcePalette, when given, is the palette's own RGB form and
// becomes the colour table, otherwise the table is converted back from the
// working palette and the diffused errors are clamped.
PackedDib* ReduceColours(PackedDib* image, int32_t levels, int32_t strength, const WorkingPalette* palette,
                         const LogicalPalette* sourcePalette);

// Chooses the palette and reduces image to it: a given palette when
// givenPalette is set (1..256 entries), else by paletteChoice a fixed
// palette (kPaletteWeb, kPaletteWindows, kPaletteMac) or the optimised
// palette of colourCount colours from histogramSource's colours with the
// importance weights (three bytes Cr, Cb, Y, or nullptr).
PackedDib* ReduceToPalette(PackedDib* image, PackedDib* histogramSource, int32_t colourCount, int32_t strength,
                           int32_t paletteChoice, const LogicalPalette* givenPalette, const uint8_t* weights);
