/*
 * Builds the "other" filter category: its 150 filter names, the control rows and runner for the
 * twelve pixel scramblers (filters 0 to 11), and the category record that joins these with all
 * five ranges. OtherFilterCategory passes that record, and itself, to RunCatalogue and returns its
 * result. RunScramblers is the scramblers' runner. It reads the current FilterParams, sets engine
 * flags on RecipeEngine() and calls one rearranging stage for the chosen index. It then lets
 * SetMaskInvertOption choose between appending a colour inversion and marking the run to keep the
 * source's depth. The two option setters read theFilterDialog.params directly, so they see
 * whatever check states the dialog holds at the time of the call.
 */
#include "filters/catalogue/catalogues.h"
#include "filters/catalogue/other_filter_catalogue.h"
#include "filters/filter_categories.h"
#include "filters/recipe_engine.h"

namespace {

// The 150 filters of the category, by index: seven literals joined at
// compile time, each but the last ending in ";", so the list has no empty
// entry and no closing ";". Being one constant, it is built once and never
// changes, and every describe call hands the dialog the same pointer.
constexpr char kOtherFilterList[] =
    // Literal 1: 12 entries
    "ﾏｽｸ(格子反転);ﾏｽｸ(Win);ﾏｽｸ(ｽﾄﾗｲﾌﾟ);ﾏｽｸ(破裂);ﾏｽｸ(拡散);ﾏｽｸ(引っ掻き);ﾏｽｸ(分割);ﾏｽｸ(波形);ﾏｽｸ(ねじれ);ﾏｽｸ(ｽｸﾗﾝﾌﾞﾙ);"
    "ﾏｽｸ(拡散ｶﾞﾗｽ);ﾏｽｸ(格子ｶﾞﾗｽ);"
    // Literal 2: 70 entries
    "ﾃｸｽﾁｬ;ﾃｸｽﾁｬ(ﾌﾟﾁﾌﾟﾁ);ﾃｸｽﾁｬ(迷路);ﾃｸｽﾁｬ(ｶﾗｰﾊﾞｰ);ﾃｸｽﾁｬ(ﾁｪｯｸ柄);ﾃｸｽﾁｬ(古紙);ﾃｸｽﾁｬ(ﾉｰﾄ用紙);ﾃｸｽﾁｬ(ｱｽﾌｧﾙﾄ);ﾃｸｽﾁｬ(芝生);ﾃｸｽﾁｬ(金属);"
    "ﾃｸｽﾁｬ(ﾒﾀﾙﾌﾟﾚｰﾄ);ﾃｸｽﾁｬ(織物);ﾃｸｽﾁｬ(ﾃﾞﾆﾑ);ﾃｸｽﾁｬ(迷彩);ﾃｸｽﾁｬ(板);ﾃｸｽﾁｬ(大理石);ﾃｸｽﾁｬ(雲模様);ﾃｸｽﾁｬ(煙);ﾃｸｽﾁｬ(ｱｲｽｳｫｰﾙ);ﾃｸｽﾁｬ(海面);"
    "ﾃｸｽﾁｬ(ﾎﾛｸﾞﾗﾌｨｯｸ);ﾃｸｽﾁｬ(虹色ｸﾛﾑ);ﾃｸｽﾁｬ(虹色ﾌｫｲﾙ);ﾃｸｽﾁｬ(虹色勾配);ﾃｸｽﾁｬ(RGBｽﾗｲﾑ)●;ﾃｸｽﾁｬ(RGBﾌﾞﾛﾌﾞ)●;ﾃｸｽﾁｬ(RGBPerlin);ﾃｸｽﾁｬ(RGBPerlin2);ﾃｸｽﾁｬ(ｸﾞﾘｯﾀｰ);ﾃｸｽﾁｬ(ｳｫｰﾀｰｻｰﾌｪｽ);"
    "ﾃｸｽﾁｬ(粒子);ﾃｸｽﾁｬ(Bokeh)●;ﾃｸｽﾁｬ(多角形ﾗｲﾝ)●;ﾃｸｽﾁｬ(ﾎﾞｯｸｽﾗｲﾝ);ﾃｸｽﾁｬ(水玉);ﾃｸｽﾁｬ(多円形ﾀｲﾙ);ﾃｸｽﾁｬ(壁画);ﾃｸｽﾁｬ(ﾏﾝﾃﾞﾙﾌﾞﾛ);ﾃｸｽﾁｬ(ｸﾚﾖﾝ)●;ﾃｸｽﾁｬ(ﾊｰﾄﾞﾊﾟｽﾃﾙ)●;"
    "ﾃｸｽﾁｬ(ｿﾌﾄﾊﾟｽﾃﾙ)●;ﾃｸｽﾁｬ(ｽﾎﾟﾝｼﾞ)●;ﾃｸｽﾁｬ(ｶﾞｯｼｭ)●;ﾃｸｽﾁｬ(ｳｪｯﾄﾌﾞﾗｼ)●;ﾃｸｽﾁｬ(ﾄﾞﾗｲﾌﾞﾗｼ)●;ﾃｸｽﾁｬ(淡彩)●;ﾃｸｽﾁｬ(水彩)●;ﾃｸｽﾁｬ(油彩)●;ﾃｸｽﾁｬ(ｸﾞﾗﾝｼﾞ)●;ﾃｸｽﾁｬ(WavyLine)●;"
    "ﾃｸｽﾁｬ(皮);ﾃｸｽﾁｬ(岩石);ﾃｸｽﾁｬ(湿った岩);ﾃｸｽﾁｬ(ぬるぬる岩);ﾃｸｽﾁｬ(蒼白石);ﾃｸｽﾁｬ(小石);ﾃｸｽﾁｬ(ﾌｫｲﾙ);ﾃｸｽﾁｬ(ｸﾘｽﾀﾙ);ﾃｸｽﾁｬ(ｽﾗｲﾐｰ);ﾃｸｽﾁｬ(ﾋﾟﾗﾐｯﾄﾞ);"
    "ﾃｸｽﾁｬ(ｴｲﾘｱﾝﾏｯﾌﾟ);ﾃｸｽﾁｬ(ｸﾗﾝﾌﾟﾙﾍﾟｰﾊﾟｰ);ﾃｸｽﾁｬ(ひび割れ);ﾃｸｽﾁｬ(溶岩);ﾃｸｽﾁｬ(氷);ﾃｸｽﾁｬ(炎);ﾃｸｽﾁｬ(放電)●;ﾃｸｽﾁｬ(ﾗｲﾄﾆﾝｸﾞ);ﾃｸｽﾁｬ(ﾌﾟﾗｽﾞﾏ)●;ﾃｸｽﾁｬ(ｽﾌｨｱ)●;"
    // Literal 3: 35 entries
    "ｽﾀｲﾙ(ﾏｰｷｭﾘｰ);ｽﾀｲﾙ(ｼﾞｪﾙ);ｽﾀｲﾙ(ﾓﾙﾃﾝﾒﾀﾙ);ｽﾀｲﾙ(ﾒﾀﾘｯｸ);ｽﾀｲﾙ(ｸﾞﾗｽ);ｽﾀｲﾙ(ｸﾘｽﾀﾙ);ｽﾀｲﾙ(ﾜｯｸｽ);ｽﾀｲﾙ(ｴﾝﾎﾞｽ);ｽﾀｲﾙ(ｽﾄｰﾝｴﾝﾎﾞｽ);ｽﾀｲﾙ(ﾒﾀﾙｴﾝﾎﾞｽ);"
    "ｽﾀｲﾙ(ｸﾞﾗｽｴﾝﾎﾞｽ);ｽﾀｲﾙ(硝子);ｽﾀｲﾙ(ﾗｯﾌﾟ);ｽﾀｲﾙ(ｷｬﾝﾄﾞﾙﾜｯｸｽ);ｽﾀｲﾙ(ｸﾘｱｼﾞｪﾙ);ｽﾀｲﾙ(ｸﾘｱﾒﾀﾙ);ｽﾀｲﾙ(粒状ﾒﾀﾙ);ｽﾀｲﾙ(粘土);ｽﾀｲﾙ(Flatface凸凹);ｽﾀｲﾙ(Flatface硝子);"
    "ｽﾀｲﾙ(Flatfaceｾﾙ);ｽﾀｲﾙ(DoG石膏);ｽﾀｲﾙ(DoGｸﾞﾗｽ);ｽﾀｲﾙ(Sobelﾈｵﾝｽﾄｰﾝ);ｽﾀｲﾙ(Sobelﾈｵﾝﾒﾀﾙ);ｽﾀｲﾙ(HvPatｼﾞｪﾑ);ｽﾀｲﾙ(HvPatﾊﾟｽﾀ);ｽﾀｲﾙ(Patonｽﾄｰﾝ);ｽﾀｲﾙ(Patonﾌﾞﾛﾌﾞ);ｽﾀｲﾙ(Patonﾈｯﾄ);"
    "ｽﾀｲﾙ(HvLinesﾀｲﾙ);ｽﾀｲﾙ(HvLinesｷｬﾝﾃﾞｨ);ｽﾀｲﾙ(HvLinesﾒｯｼｭ);ｽﾀｲﾙ(Vanderbrug蝋);ｽﾀｲﾙ(Vanderbrug雫);"
    // Literal 4: 4 entries
    "Gem(Cellularﾉｲｽﾞ);Gem(ﾎﾞﾛﾉｲ分割);Gem(Cells);Gem(ﾌﾞﾗｼｽﾄﾛｰｸ);"
    // Literal 5: 5 entries
    "ﾉｲｽﾞ(ﾋﾟｰﾘﾝｸﾞ);ﾉｲｽﾞ(ｸﾞﾗﾝｼﾞ);ﾉｲｽﾞ(ﾘﾆｱｸﾞﾗﾝｼﾞ);ﾉｲｽﾞ(ｸﾗｯｸ);ﾉｲｽﾞ(ﾙｰｼﾞｭﾈｽ);"
    // Literal 6: 22 entries
    "合成(ﾗﾝﾀﾞﾑ複製);合成(等間隔ﾌﾞﾗｼ);合成(ﾎﾞﾛﾉｲｶﾞﾗｽ);合成(ﾎﾟﾘｺﾞﾝｶﾞﾗｽ);合成(ﾓｻﾞｲｸｶﾞﾗｽ);合成(QuadTreeｶﾞﾗｽ);合成(煉瓦);合成(ｸﾞﾘｯﾀｰ);合成(Perlinﾉｲｽﾞ);合成(Techno);"
    "合成(RGBﾁｭｰﾌﾞ);合成(等高線);合成(ｼｪｲﾌﾟﾍﾟｲﾝﾄﾉｲｽﾞ);合成(ｱﾙﾐﾎｲﾙ);合成(小石);合成(ﾌﾞﾚｲﾝｾﾞﾘｰ);合成(ｵｲﾘｰｾﾞﾘｰ);合成(水玉模様);合成(ｸﾚﾖﾝ);合成(ﾊｰﾄﾞﾊﾟｽﾃﾙ);"
    "合成(ｿﾌﾄﾊﾟｽﾃﾙ);合成(ｶﾞｯｼｭ);"
    // Literal 7: 2 entries
    "FDoG(ｶﾞﾗｽ);FDoG(ｽﾃﾝﾄﾞｸﾞﾗｽ)";


// Filters 0 to 11: the pixel scramblers. They only move pixels and keep the
// source's alpha; "色反転" inverts the result, and only then may it change depth.
constexpr CatalogueRow kScramblerRows[] = {
    /* 0 ﾏｽｸ(格子反転) */ {{
        Slider("大きさ", 8, 32, 8, 8),
        Slider("乱数値", 0, 100, 0, 10),
        Check("色反転", 0),
        Combo("上下左右反転;左右反転;上下反転;上下左右対称;渦巻き;拡散", 0),
    }},
    /* 1 ﾏｽｸ(Win) */ {{
        Check("色反転", 0),
        Check("垂直処理", 0),
    }},
    /* 2 ﾏｽｸ(ｽﾄﾗｲﾌﾟ) */ {{
        Slider("間隔", 4, 32, 8, 4),
        Check("色反転", 0),
        Check("垂直処理", 1),
    }},
    /* 3 ﾏｽｸ(破裂) */ {{
        Slider("適用量", 0, 100, 20, 10),
        Check("色反転", 0),
    }},
    /* 4 ﾏｽｸ(拡散) */ {{
        Slider("大きさ", 2, 64, 16, 4),
        Check("色反転", 0),
    }},
    /* 5 ﾏｽｸ(引っ掻き) */ {{
        Slider("大きさ", 2, 64, 16, 4),
        Check("色反転", 0),
        Check("両方向", 1),
    }},
    /* 6 ﾏｽｸ(分割) */ {{
        Slider("分割数", 2, 64, 8, 4),
        Check("色反転", 0),
        Check("逆変換", 0),
    }},
    /* 7 ﾏｽｸ(波形) */ {{
        Slider("分割数", 1, 8, 4, 1),
        Slider("水平方向", 0, 20, 10, 1),
        Slider("垂直方向", 0, 20, 10, 1),
        Check("色反転", 0),
        Check("逆変換", 0),
    }},
    /* 8 ﾏｽｸ(ねじれ) */ {{
        Slider("間隔", 1, 5, 1, 1),
        Check("色反転", 0),
        Check("逆変換", 0),
    }},
    /* 9 ﾏｽｸ(ｽｸﾗﾝﾌﾞﾙ) */ {{
        Slider("大きさ", 0, 64, 32, 8),
        Check("色反転", 0),
        Check("逆変換", 0),
    }},
    /* 10 ﾏｽｸ(拡散ｶﾞﾗｽ) */ {{
        Slider("大きさ", 8, 64, 16, 4),
        Check("色反転", 0),
        Check("逆変換", 0),
        Combo("円形;四角形;菱形;八角形", 0),
    }},
    /* 11 ﾏｽｸ(格子ｶﾞﾗｽ) */ {{
        Slider("大きさ", 1, 5, 4, 1),
        Check("色反転", 0),
        Check("逆変換", 0),
    }},
};

// The index is the filter's position in the whole category. Indices outside 0 to 11 fall to the
// default case and add no stage.
void RunScramblers(int32_t index, const FilterParams& p) {
    CFilterEngine& e = RecipeEngine();
    // Sliders are counted from 1 here. S(1) is the first slider of the row, so for ﾏｽｸ(格子反転) S(1)
    // is "大きさ" and S(2) is "乱数値".
    const auto S = [&p](int32_t k) { return p.SliderInt(k); };
    // In each scrambler row the first check box is "色反転". The second is "垂直処理", "両方向" or "逆変換",
    // depending on the filter; rows 3 and 4 have no second check box.
    const int32_t C1 = p.checkState1, C2 = p.checkState2;
    const int32_t K1 = p.comboIndex1;
    // "逆変換": the stage's inverse rearrangement.
    const int32_t sign = C2 != 0 ? -1 : 1;
    switch (index) {
        case 0:  // ﾏｽｸ(格子反転): the stage inverts the blocks itself
            // Rows are counted from 0, so row 1 is the "乱数値" slider. It stays enabled only for
            // combo entry 0, "上下左右反転"; choosing, say, "渦巻き" (index 4) greys it.
            EnableOtherRow(1, K1 == 0);
            KeepAlphaIf32(e) = 1;
            // C1 goes into the stage, so this case does not call SetMaskInvertOption. It repeats
            // only that function's off branch on the next line.
            e.GridBlockFlip(K1, S(1), S(2), C1);
            if (C1 == 0) KeepSourceDepth(e) = 1;
            break;
        case 1:  // ﾏｽｸ(Win): the stage inverts the groups itself
            KeepAlphaIf32(e) = 1;
            // This must come before the stage call, because it only sets ColumnsFirst, and the
            // stage runs with whatever flags are set by then.
            SetMaskSecondOption();
            // As in case 0, the stage receives C1 itself, so no inversion stage is appended
            // afterwards.
            e.ShuffleSixteenGroups(C1);
            if (C1 == 0) KeepSourceDepth(e) = 1;
            break;
        case 2:  // ﾏｽｸ(ｽﾄﾗｲﾌﾟ)
            KeepAlphaIf32(e) = 1;
            SetMaskSecondOption();
            // The band width is the "間隔" slider, from 4 to 32 in steps of 4.
            e.ReverseAlternateBands(S(1));
            // Called after the stage, so when "色反転" is on, the inversion is applied to the
            // rearranged pixels.
            SetMaskInvertOption();
            break;
        case 3:  // ﾏｽｸ(破裂)
            KeepAlphaIf32(e) = 1;
            // The first slider, "適用量" (0 to 100), is the only amount. With no second check box, C2
            // and the sign play no part here.
            e.SwapTowardMiddle(S(1));
            SetMaskInvertOption();
            break;
        case 4:  // ﾏｽｸ(拡散)
            KeepAlphaIf32(e) = 1;
            e.SwapWithRandomNeighbour(S(1));
            SetMaskInvertOption();
            break;
        case 5:  // ﾏｽｸ(引っ掻き)
            KeepAlphaIf32(e) = 1;
            // Here C2 is "両方向", which is on by default, and it is passed as is rather than turned
            // into a sign.
            e.MirrorDiagonalRuns(S(1), C2);
            SetMaskInvertOption();
            break;
        case 6:  // ﾏｽｸ(分割)
            KeepAlphaIf32(e) = 1;
            // The same "分割数" value fills both count arguments, e.g. 8 and 8 at the default. C2
            // ("逆変換") is passed as a flag, not as a sign.
            e.DeinterleaveLine(S(1), S(1), C2);
            SetMaskInvertOption();
            break;
        case 7:  // ﾏｽｸ(波形): "逆変換" also starts with columns, which undoes the rows-first pass
            KeepAlphaIf32(e) = 1;
            SetMaskSecondOption();
            // Both offsets share one sign. At the defaults with "逆変換" on, the stage gets 4, -10
            // and -10.
            e.WaveShiftLines(S(1), sign * S(2), sign * S(3));
            SetMaskInvertOption();
            break;
        case 8:  // ﾏｽｸ(ねじれ)
            KeepAlphaIf32(e) = 1;
            e.RotateBorderRings(sign * S(1));
            SetMaskInvertOption();
            break;
        case 9:  // ﾏｽｸ(ｽｸﾗﾝﾌﾞﾙ)
            KeepAlphaIf32(e) = 1;
            e.RandomShiftLines(sign * S(1));
            SetMaskInvertOption();
            break;
        case 10:  // ﾏｽｸ(拡散ｶﾞﾗｽ)
            KeepAlphaIf32(e) = 1;
            // K1 is the patch-shape combo (円形 to 八角形, 0 to 3), and the sign rides on the size: 16
            // becomes -16.
            e.RotateRandomPatches(sign * S(1), K1);
            SetMaskInvertOption();
            break;
        case 11:  // ﾏｽｸ(格子ｶﾞﾗｽ)
            KeepAlphaIf32(e) = 1;
            e.ShiftWithinCells(sign * S(1));
            SetMaskInvertOption();
            break;
        default:
            break;
    }
}

// The range pointers the category record receives. The record stores this array; the order here is
// the order in which the ranges are handed over.
constexpr const CatalogueRange* kRanges[] = {&kOtherScramblersRange, &kOtherTexturesRange, &kOtherMediaCellularRange,
                                              &kOtherMaterialStylesRange, &kOtherGemsGlassRange};

}  // namespace

// Reads the dialog's check box 1, not a FilterParams argument, so it must run while the dialog
// still holds the chosen filter's states.
void SetMaskInvertOption() {
    CFilterEngine& e = RecipeEngine();
    if (theFilterDialog.params.checkState1 != 0) {
        // XOR with 255 flips each 8-bit channel value, e.g. 200 becomes 55 and 0 becomes 255.
        // ApplyColourAdjust(0) then applies the pending word.
        e.pendingAdjust[AdjustWord::RgbXor] = 255;
        e.ApplyColourAdjust(0);
    } else {
        // The off branch adds no colour stage and only flags the run to keep the source's depth.
        KeepSourceDepth(e) = 1;
    }
}

// Only ever sets ColumnsFirst. With check box 2 off, it leaves the flag as it was.
void SetMaskSecondOption() {
    if (theFilterDialog.params.checkState2 != 0) ColumnsFirst(RecipeEngine()) = 1;
}

// Rows are looked up by filter index minus 0, so row k of kScramblerRows belongs to filter k.
constinit const CatalogueRange kOtherScramblersRange{0, kScramblerRows, RunScramblers};

// The count 150 equals the sum of the list's literals: 12 + 70 + 35 + 4 + 5 + 22 + 2.
constinit const CatalogueCategory kOtherFilterCatalogue{kOtherFilterTitle, kOtherFilterList, 150, kRanges};

int32_t OtherFilterCategory() { return RunCatalogue(kOtherFilterCatalogue, OtherFilterCategory); }
