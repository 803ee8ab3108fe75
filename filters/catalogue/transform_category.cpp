#include "filters/catalogue/catalogues.h"
#include "filters/filter_categories.h"

// Not built yet: no list, no filters.
constinit const CatalogueCategory kTransformCatalogue{kTransformTitle, nullptr, 0, {}};

int32_t TransformCategory() { return RunCatalogue(kTransformCatalogue, TransformCategory); }
