#pragma once
// The eight catalogue categories: their frames (filters/catalogue/catalogue_frame.h)
// and category functions. A catalogue whose list is still null is not built.

#include <cstdint>

#include "filters/catalogue/catalogue_frame.h"

extern const CatalogueCategory kColourAdjustmentCatalogue;
extern const CatalogueCategory kSpatialFilterCatalogue;
extern const CatalogueCategory kTransformCatalogue;
extern const CatalogueCategory kTransparencyFilterCatalogue;
extern const CatalogueCategory kSpecialEffectsCatalogue;
extern const CatalogueCategory kArtisticCatalogue;
extern const CatalogueCategory kPatternCatalogue;
extern const CatalogueCategory kOtherFilterCatalogue;

int32_t ColourAdjustmentCategory();
int32_t SpatialFilterCategory();
int32_t TransformCategory();
int32_t TransparencyFilterCategory();
int32_t SpecialEffectsCategory();
int32_t ArtisticCategory();
int32_t PatternCategory();
int32_t OtherFilterCategory();
