#include "filters/catalogue/catalogues.h"
#include "filters/filter_categories.h"

// Not built yet: no list, no filters.
constinit const CatalogueCategory kArtisticCatalogue{kArtisticTitle, nullptr, 0, {}};

int32_t ArtisticCategory() { return RunCatalogue(kArtisticCatalogue, ArtisticCategory); }
