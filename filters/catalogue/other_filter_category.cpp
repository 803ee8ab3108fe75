#include "filters/catalogue/catalogues.h"
#include "filters/filter_categories.h"

// Not built yet: no list, no filters.
constinit const CatalogueCategory kOtherFilterCatalogue{kOtherFilterTitle, nullptr, 0, {}};

int32_t OtherFilterCategory() { return RunCatalogue(kOtherFilterCatalogue, OtherFilterCategory); }
