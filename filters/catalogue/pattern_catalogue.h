#pragma once
// The pattern category ("模様"): its ranges of filters, the combo lists its
// rows share and the brush-tile table of its tiling filters.

#include <cstdint>

#include "filters/catalogue/catalogue_frame.h"
#include "filters/catalogue/stroke_tables.h"
#include "filters/recipe_lists.h"

// The curve layouts of the random-curve filters.
inline constexpr char kPatternCurveLayoutList[] = "ﾃﾞﾌｫﾙﾄ;ｳﾆ;ﾘﾝｸﾞ;ﾄﾗｲｱﾝｸﾞﾙ;ﾎﾞｯｸｽ";

// The stroke combos of the brush filters and the PaintBrushStrokes bits
// of their entries, ORed into one flag word.
inline constexpr const auto& StrokeColourList = BrushColourList;
inline constexpr const auto& StrokeTipList = BrushTipList;
inline constexpr const auto& StrokeDirectionList = BrushDirectionList;
inline constexpr const auto& StrokeColourModeBits = ColourCodes;
inline constexpr const auto& StrokeTipNumbers = TipCodes;
inline constexpr const auto& StrokeDirectionBits = BrushDirectionCodes;

// The brush tiles of the tiling filters; the same text as the button materials.
inline constexpr const auto& TileMaterialList = ButtonMaterialList;
// PaintBrushStrokes tip number of each TileMaterialList entry.
inline constexpr const auto& TileMaterialTips = StickerTipCodes;

// Ranges of the category, by the families of filters they hold.
extern const CatalogueRange kPatternBackgroundsRange;
extern const CatalogueRange kPatternNoisesRange;
extern const CatalogueRange kPatternScenesRange;
extern const CatalogueRange kPatternTilingsRange;
extern const CatalogueRange kPatternCellsRange;
extern const CatalogueRange kPatternBlocksRange;
extern const CatalogueRange kPatternFillsRange;
extern const CatalogueRange kPatternLinePatternsRange;

// Greys or enables slider row (counted from 0) of the filter dialog.
inline void EnablePatternRow(int32_t row, bool on) { theFilterDialog.sliderGroup.EnableRow(row, on); }
