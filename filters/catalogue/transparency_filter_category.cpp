#include "filters/catalogue/catalogues.h"
#include "filters/filter_categories.h"

// Not built yet: no list, no filters.
constinit const CatalogueCategory kTransparencyFilterCatalogue{kTransparencyFilterTitle, nullptr, 0, {}};

int32_t TransparencyFilterCategory() { return RunCatalogue(kTransparencyFilterCatalogue, TransparencyFilterCategory); }
