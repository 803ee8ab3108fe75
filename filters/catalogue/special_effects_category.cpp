/*
 * Declares the special-effects category: a table of 150 effect names and its four ranges, bound
 * into one CatalogueCategory that SpecialEffectsCategory hands to RunCatalogue. When an effect
 * runs, an EffectCall is built from that run's FilterParams. It copies the check boxes, the combos
 * and the centre-point state, and reads every slider once into S and Sd. A range's run method then
 * reads these copies. EnableRow acts on the dialog, not on any call's state.
 */
#include "filters/catalogue/catalogues.h"
#include "filters/catalogue/special_effects_catalogue.h"
#include "filters/filter_categories.h"
#include "filters/filter_protocol.h"
#include "filters/recipe_engine.h"

namespace {

// The 150 effects, ten to a line (the first of line n is effect 10n).
// clang-format off
constexpr char kSpecialEffectsList[] =
    "ｽﾎﾟｯﾄﾗｲﾄ●;点光源●;線光源●;ﾘｱﾗｲﾄ●;ｱｯﾊﾟｰﾗｲﾄ;ｸﾛｽﾗｲﾄ;ｽﾄﾗｲﾌﾟﾗｲﾄ;ｽﾋﾟｰﾄﾞﾗｲﾄ●;ﾘｶﾊﾞﾘｰ●;ｷﾗｷﾗ●;"
    "ﾋｯﾄ●;ｿｳﾙ●;斬撃●;ｽｷｬﾆﾝｸﾞ●;ｽｷｬﾆﾝｸﾞ(Radial)●;ｽｷｬﾆﾝｸﾞ(Block)●;魔法陣●;ｼｰﾙﾄﾞ●;ﾘﾌﾚｸﾄ●;ｸﾛｽ●;"
    "水平線●;ﾘﾝｸﾞ●;ﾘﾝｸﾞ(ﾗｲﾝ)●;ﾘﾝｸﾞ(放射状)●;ﾘﾝｸﾞ(球体)●;ﾘﾝｸﾞ(ﾊﾞｰｽﾄ)●;ｽﾋﾟﾛｸﾞﾗﾌ●;ｽﾋﾟﾛｸﾞﾗﾌ(虹色)●;Vortex●;ﾌﾟﾗｽﾞﾏﾎﾞｰﾙ●;"
    "ｻﾝﾀﾞｰﾎﾞｰﾙ●;ﾌｧｲｱｰﾎﾞｰﾙ●;ｱｲｽﾎﾞｰﾙ●;ﾊﾟｰﾃｨｸﾙﾎﾞｰﾙ●;水玉ﾎﾞｰﾙ●;ﾁｬｰｼﾞ●;噴射炎●;ﾏｽﾞﾙﾌﾗｯｼｭ●;ﾌﾗｯｼｭ●;ｽｰﾊﾟｰﾉｳﾞｧ●;"
    "逆光●;閃光●;Rays●;放射光●;光輪●;虹●;ｵｰﾛﾗ●;破裂●;衝撃波●;爆発●;"
    "爆炎●;爆炎2●;爆煙●;炎●;炎(線形)●;炎(焚火)●;炎(ﾘﾝｸﾞ)●;炎(渦)●;炎(ﾊﾞｰｽﾄ)●;炎(魔法陣)●;"
    "光弾●;光弾(放射状);光線●;光線(ﾘﾝｸﾞ)●;光線(ﾊﾞｰｽﾄ)●;流星(指定方向)●;流星(放射状)●;氷(ﾌﾞﾛｯｸ)●;氷(指定方向)●;氷(放射状)●;"
    "発光●;ｸﾛｽﾌｨﾙﾀｰ;Bokeh;稲妻●;ｻﾝﾀﾞｰ(全体)●;ｻﾝﾀﾞｰ(ﾘﾝｸﾞ)●;ｻﾝﾀﾞｰ(ﾎﾞﾙﾄ)●;ｻﾝﾀﾞｰ(ｳｪｰﾌﾞ)●;ｻﾝﾀﾞｰ(ｽﾄｰﾑ)●;ｻﾝﾀﾞｰ(線形)●;"
    "ｻﾝﾀﾞｰ(放射状)●;ｻﾝﾀﾞｰ(Vortex)●;ｽﾊﾟｰｸ●;ｽﾊﾟｰｸ(ﾚﾍﾞﾙ指定);ｽﾊﾟｰｸ(爆発)●;ｽﾊﾟｰｸ(球体)●;ｽﾊﾟｰｸ(指定方向)●;ｽﾊﾟｰｸ(放射状)●;ｽﾊﾟｰｸ(渦)●;ｽﾊﾟｰｸ(線形)●;"
    "ｽﾊﾟｰｸ(ﾊﾟﾀｰﾝ)●;ｽﾊﾟｰｸ(魔法陣)●;放電●;ﾌﾟﾗｽﾞﾏ●;ｴﾚｸﾄﾘｯｸｼｮｯｸ●;ﾏｼﾞｯｸﾀﾞｽﾄ●;ﾊﾟｰﾃｨｸﾙ●;ﾊﾟｰﾃｨｸﾙ(爆発)●;ﾊﾟｰﾃｨｸﾙ(ﾘﾝｸﾞ)●;ﾊﾟｰﾃｨｸﾙ(渦)●;"
    "Shape(指定方向);Shape(円環)●;Shape(放射状)●;ｸﾞﾘｯﾀｰ(蛍)●;ｸﾞﾘｯﾀｰ(火花)●;ｸﾞﾘｯﾀｰ(ﾘﾝｸﾞ)●;ｸﾞﾘｯﾀｰ(渦)●;ｸﾞﾘｯﾀｰ(ﾊﾞｰｽﾄ)●;ｸﾞﾘｯﾀｰ(放射状)●;ｸﾞﾘｯﾀｰ(ﾗｲﾝ);"
    "ｸﾞﾘｯﾀｰ(ﾌｪｱﾘｰﾀﾞｽﾄ)●;ｸﾞﾘｯﾀｰ(魔法陣)●;ﾌﾞﾛｯｸ(光のｶｰﾃﾝ)●;ﾌﾞﾛｯｸ(ﾓｻﾞｲｸCD)●;ﾌﾞﾛｯｸ(渦)●;ﾌﾞﾛｯｸ(魔法陣)●;Shapeﾗｲﾝ;Mazeﾗｲﾝ;ﾈｵﾝﾗｲﾝ;Bezierﾗｲﾝ●;"
    "ｴﾅｼﾞｰﾌﾞﾗｽﾄ●;CellularRay●;ｽﾄﾚﾝｼﾞｱﾄﾗｸﾀｰ●;光の筋;ｽﾊﾟｰｸﾗｲﾝ●;噴煙●;炎上●;火柱●;水柱●;湯気●;"
    "煙●;竜巻●;かまいたち●;風(放射状)●;霧●;雨●;雪;滝;ｼｬﾎﾞﾝ玉;泡;"
    "弾痕;罅割れ●;赤錆;腐食;液体●;洪水●;水面;雨のさざ波;水滴;水滴(雨)";
// clang-format on

constexpr const CatalogueRange* kRanges[] = {&kEffectLightsRange, &kEffectEnergyRange, &kEffectElectricRange,
                                             &kEffectWeatherRange};

}  // namespace

// The count of 150 has to match the number of names in kSpecialEffectsList, and the four ranges
// cover indexes 0 to 149 in order.
constinit const CatalogueCategory kSpecialEffectsCatalogue{kSpecialEffectsTitle, kSpecialEffectsList, 150, kRanges};

int32_t SpecialEffectsCategory() { return RunCatalogue(kSpecialEffectsCatalogue, SpecialEffectsCategory); }

EffectCall::EffectCall(const FilterParams& p)
    : e(RecipeEngine()),
      C1(p.checkState1),
      C2(p.checkState2),
      K1(p.comboIndex1),
      K2(p.comboIndex2),
      K3(p.comboIndex3),
      CP(FilterHasCentrePoint()) {
    // Index 0 of S and Sd is never written and stays zero from the member initialisers, so S[k]
    // lines up with slider k counted from 1.
    for (int32_t k = 1; k <= kSliderRowCount; ++k) {
        S[k] = p.SliderInt(k);
        Sd[k] = p.SliderValue(k);
    }
}

// Static, because it reaches theFilterDialog directly; a case can call it before any engine stage.
void EffectCall::EnableRow(int32_t row, bool on) { theFilterDialog.sliderGroup.EnableRow(row, on); }
