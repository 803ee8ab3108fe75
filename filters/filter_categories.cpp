#include "filters/filter_categories.h"

namespace {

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

// Each catalogue puts its category function in its place when it lands.
FilterCategory categoryFunctions[kLastCategoryCode] = {
    nullptr,  // ColourAdjustmentCategory
    nullptr,  // SpatialFilterCategory
    nullptr,  // TransformCategory
    nullptr,  // TransparencyFilterCategory
    nullptr,  // SpecialEffectsCategory
    nullptr,  // ArtisticCategory
    nullptr,  // PatternCategory
    nullptr,  // OtherFilterCategory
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
