#include "filters/catalogue/catalogues.h"
#include "filters/filter_categories.h"

// Not built yet: no list, no filters.
constinit const CatalogueCategory kColourAdjustmentCatalogue{kColourAdjustmentTitle, nullptr, 0, {}};

int32_t ColourAdjustmentCategory() { return RunCatalogue(kColourAdjustmentCatalogue, ColourAdjustmentCategory); }
