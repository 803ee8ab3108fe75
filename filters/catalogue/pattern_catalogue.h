#pragma once
// The pattern category ("模様"): its ranges of filters, the combo lists its
// rows share and the brush-tile table of its tiling filters.

#include <cstdint>

#include "filters/catalogue/catalogue_frame.h"
#include "filters/recipe_lists.h"

// The three tip shapes of the stamp and fill filters.
inline constexpr char kPatternTipShapeList[] = "●;■;◆";
// The curve layouts of the random-curve filters.
inline constexpr char kPatternCurveLayoutList[] = "ﾃﾞﾌｫﾙﾄ;ｳﾆ;ﾘﾝｸﾞ;ﾄﾗｲｱﾝｸﾞﾙ;ﾎﾞｯｸｽ";

// The brush tiles of the tiling filters; the same text as the button materials.
inline constexpr const auto& TileMaterialList = ButtonMaterialList;
// PaintBrushStrokes tip number of each TileMaterialList entry.
inline constexpr int32_t TileMaterialTips[] = {104, 105, 108, 107, 129, 130, 126, 103, 29, 28};
static_assert(sizeof(TileMaterialTips) / sizeof(TileMaterialTips[0]) == 10);

// Ranges of the category, by the families of filters they hold.
extern const CatalogueRange kPatternBackgroundsRange;
extern const CatalogueRange kPatternLiquidMetalRange;
extern const CatalogueRange kPatternNoisesRange;
extern const CatalogueRange kPatternShapeNoisesRange;
extern const CatalogueRange kPatternCloudNoiseRange;
extern const CatalogueRange kPatternScenesRange;
extern const CatalogueRange kPatternTilingsRange;
extern const CatalogueRange kPatternCellsRange;
extern const CatalogueRange kPatternBlocksRange;
extern const CatalogueRange kPatternFillsRange;
extern const CatalogueRange kPatternLinePatternsRange;

// Greys or enables slider row (counted from 0) of the filter dialog.
inline void EnablePatternRow(int32_t row, bool on) { theFilterDialog.sliderGroup.EnableRow(row, on); }
