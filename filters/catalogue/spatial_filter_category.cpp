#include "filters/catalogue/catalogues.h"
#include "filters/filter_categories.h"

// Not built yet: no list, no filters.
constinit const CatalogueCategory kSpatialFilterCatalogue{kSpatialFilterTitle, nullptr, 0, {}};

int32_t SpatialFilterCategory() { return RunCatalogue(kSpatialFilterCatalogue, SpatialFilterCategory); }
