#include "filters/catalogue/catalogues.h"
#include "filters/filter_categories.h"

// Not built yet: no list, no filters.
constinit const CatalogueCategory kPatternCatalogue{kPatternTitle, nullptr, 0, {}};

int32_t PatternCategory() { return RunCatalogue(kPatternCatalogue, PatternCategory); }
