#include "filters/catalogue/catalogues.h"
#include "filters/filter_categories.h"

// Not built yet: no list, no filters.
constinit const CatalogueCategory kSpecialEffectsCatalogue{kSpecialEffectsTitle, nullptr, 0, {}};

int32_t SpecialEffectsCategory() { return RunCatalogue(kSpecialEffectsCatalogue, SpecialEffectsCategory); }
