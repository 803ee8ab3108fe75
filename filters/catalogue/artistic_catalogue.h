#pragma once
// The ranges of the artistic category, each defined in the file of its
// filters and gathered by filters/catalogue/artistic_category.cpp.

#include "filters/catalogue/catalogue_frame.h"

extern const CatalogueRange kArtisticPensAndPrints;     // 0..23
extern const CatalogueRange kArtisticMediaPaintings;    // 24..49
extern const CatalogueRange kArtisticReducedPaintings;  // 50..70
extern const CatalogueRange kArtisticBrushPaintings;    // 71..106
extern const CatalogueRange kArtisticHdrPaintings;      // 107..149
