#pragma once
// The other category ("その他"): its ranges of filters and the mask options
// its pixel scramblers share.

#include <cstdint>

#include "filters/catalogue/catalogue_frame.h"
#include "filters/recipe_lists.h"

// Ranges of the category, by the families of filters they hold.
extern const CatalogueRange kOtherScramblersRange;
extern const CatalogueRange kOtherTexturesRange;
extern const CatalogueRange kOtherMediaCellularRange;
extern const CatalogueRange kOtherMaterialStylesRange;
extern const CatalogueRange kOtherGemsGlassRange;

// Check box 1 on: the scrambled result is colour-inverted (RgbXor = 255, then
// ApplyColourAdjust(0)); off: the result keeps the source's own depth.
void SetMaskInvertOption();
// Check box 2 on: the run's first stage goes along columns.
void SetMaskSecondOption();

// Greys or enables slider row (counted from 0) of the filter dialog.
inline void EnableOtherRow(int32_t row, bool on) { theFilterDialog.sliderGroup.EnableRow(row, on); }
