#pragma once
// The transparency category "透過ﾌｨﾙﾀｰ": its three ranges of filters and the
// shorthands its recipes share. Every filter edits, makes or uses the alpha
// channel; each range lives in a file of its own:
//
//   0..20    the alpha operations       transparency_filter_category.cpp
//   21..76   erasers, outlines, objects transparency_objects.cpp
//   77..132  the region filters         transparency_regions.cpp

#include <cstdint>

#include "engine/filter_engine.h"
#include "filters/catalogue/catalogue_frame.h"

extern const CatalogueRange kTransparencyAlphaOperations;
extern const CatalogueRange kTransparencyObjects;
extern const CatalogueRange kTransparencyBallsAndObjects;
extern const CatalogueRange kTransparencyRegions;

// Slider row flags as the rows of this category use them: a row that shows
// its value with two decimals, and the pair of rows that the link check box
// keeps equal; the check box that is that link switch.
constexpr uint32_t kRowHundredths = 0x40000100u;
constexpr uint32_t kRowLinked = 0x101u;
constexpr uint32_t kLinkSwitch = 1u;

// The next queued stage sees every pixel as opaque grey of the pixel's
// alpha ("alpha as grey"), or of 255 - alpha ("alpha as inverted grey").
void AlphaAsGrey(CFilterEngine& e);
void AlphaAsInvertedGrey(CFilterEngine& e);
// The next queued stage sees its lines through channel mode 4 (luminance as
// grey), 5 (luminance x 256 in blue and green) or 6 (luminance in the key byte).
void AttachChannelMode(CFilterEngine& e, int32_t mode);
// The next queued stage sees its lines with random noise, chance and
// strength in percent.
void AttachWindowNoise(CFilterEngine& e, int32_t chance, int32_t strength);
