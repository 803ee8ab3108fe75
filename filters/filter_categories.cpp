/*
 * Maps the category codes 1 to 8 onto a fixed table of entries and onto a table of category
 * functions that can be replaced. Each code indexes both tables at code minus kFirstCategoryCode,
 * and a code outside the range gives nullptr or false. The function table starts with a
 * catalogue's function only where that catalogue has a list. InstallCategory swaps entries in that
 * table, so FilterBuilt accepts a replacement outright but checks the catalogue row when the
 * built-in function is installed.
 */
#include "filters/filter_categories.h"

#include "filters/catalogue/catalogues.h"

namespace {

// Rows are in code order, so code 1 sits at index 0; FindFilterCategory depends on that order.
constexpr FilterCategoryEntry kCategories[] = {
    {1, "ColourAdjustmentCategory", kColourAdjustmentTitle, 138, 33253},
    {2, "SpatialFilterCategory", kSpatialFilterTitle, 150, 33289},
    {3, "TransformCategory", kTransformTitle, 136, 33285},
    {4, "TransparencyFilterCategory", kTransparencyFilterTitle, 133, 33358},
    {5, "SpecialEffectsCategory", kSpecialEffectsTitle, 150, 33307},
    {6, "ArtisticCategory", kArtisticTitle, 150, 33282},
    {7, "PatternCategory", kPatternTitle, 150, 33353},
    {8, "OtherFilterCategory", kOtherFilterTitle, 150, 33287},
};

// The catalogues in code order; one without a list is not built yet.
const CatalogueCategory* const kCatalogues[kLastCategoryCode] = {
    &kColourAdjustmentCatalogue, &kSpatialFilterCatalogue, &kTransformCatalogue, &kTransparencyFilterCatalogue,
    &kSpecialEffectsCatalogue,   &kArtisticCatalogue,      &kPatternCatalogue,   &kOtherFilterCatalogue,
};

const FilterCategory kCatalogueFunctions[kLastCategoryCode] = {
    ColourAdjustmentCategory, SpatialFilterCategory, TransformCategory, TransparencyFilterCategory,
    SpecialEffectsCategory,   ArtisticCategory,      PatternCategory,   OtherFilterCategory,
};

// slot is zero-based, code minus one; a catalogue whose list is null gives nullptr, which
// CategoryFunction reports as a category not built yet.
FilterCategory BuiltFunction(int32_t slot) {
    return kCatalogues[slot]->list != nullptr ? kCatalogueFunctions[slot] : nullptr;
}

// Tests put small categories of their own in place of these.
FilterCategory categoryFunctions[kLastCategoryCode] = {
    BuiltFunction(0), BuiltFunction(1), BuiltFunction(2), BuiltFunction(3),
    BuiltFunction(4), BuiltFunction(5), BuiltFunction(6), BuiltFunction(7),
};

bool IsCategoryCode(int32_t code) { return code >= kFirstCategoryCode && code <= kLastCategoryCode; }

}  // namespace

std::span<const FilterCategoryEntry> FilterCategories() { return kCategories; }

const FilterCategoryEntry* FindFilterCategory(int32_t code) {
    return IsCategoryCode(code) ? &kCategories[code - kFirstCategoryCode] : nullptr;
}

FilterCategory CategoryFunction(int32_t code) {
    return IsCategoryCode(code) ? categoryFunctions[code - kFirstCategoryCode] : nullptr;
}

FilterCategory InstallCategory(int32_t code, FilterCategory category) {
    if (!IsCategoryCode(code)) return nullptr;
    const FilterCategory previous = categoryFunctions[code - kFirstCategoryCode];
    categoryFunctions[code - kFirstCategoryCode] = category;
    return previous;
}

// Example: code 3 gives slot 2; if a function other than the catalogue's own is installed there,
// any index counts as built, otherwise row index must exist in that catalogue.
bool FilterBuilt(int32_t code, int32_t index) {
    if (!IsCategoryCode(code)) return false;
    const int32_t slot = code - kFirstCategoryCode;
    const FilterCategory installed = categoryFunctions[slot];
    if (installed == nullptr) return false;
    // A category a test installed describes every filter it lists.
    if (installed != kCatalogueFunctions[slot]) return true;
    return FindCatalogueRow(*kCatalogues[slot], index) != nullptr;
}
