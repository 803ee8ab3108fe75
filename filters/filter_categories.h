#pragma once
// The eight filter categories: code, category function, title, number of
// filters and menu command. A title is one constant object: its address is
// the key under which the dialog remembers a category's parameters, so every
// category passes the constant below and never a copy.

#include <cstdint>
#include <span>

#include "filters/filter_dialog.h"

inline constexpr char kColourAdjustmentTitle[] = "ｶﾗｰ調整";
inline constexpr char kSpatialFilterTitle[] = "空間ﾌｨﾙﾀｰ";
inline constexpr char kTransformTitle[] = "変形";
inline constexpr char kTransparencyFilterTitle[] = "透過ﾌｨﾙﾀｰ";
inline constexpr char kSpecialEffectsTitle[] = "特殊効果";
inline constexpr char kArtisticTitle[] = "ｱｰﾃｨｽﾃｨｯｸ効果";
inline constexpr char kPatternTitle[] = "模様";
inline constexpr char kOtherFilterTitle[] = "その他";

constexpr int32_t kFirstCategoryCode = 1;
constexpr int32_t kLastCategoryCode = 8;
// Entry-point codes besides the categories.
constexpr int32_t kRepeatLastFilterCode = 0xFFFE;
constexpr int32_t kLastFilterExistsCode = 0xFFFF;

struct FilterCategoryEntry {
    int32_t code;
    const char* functionName;
    const char* title;
    int32_t filterCount;
    int32_t menuCommand;   // Ctrl+code
};

std::span<const FilterCategoryEntry> FilterCategories();
// The entry of code, or nullptr.
const FilterCategoryEntry* FindFilterCategory(int32_t code);
// The category function of code; nullptr for a category not built yet.
FilterCategory CategoryFunction(int32_t code);
// Puts category in place of code's function and returns the one it
// replaced; tests install small categories of their own this way.
FilterCategory InstallCategory(int32_t code, FilterCategory category);
// Whether filter index of code describes and runs: false for a filter of
// the catalogue not built yet (it runs as NoOperation) and for any filter of
// a category with no function.
bool FilterBuilt(int32_t code, int32_t index);
