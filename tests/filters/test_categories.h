#pragma once
// Small categories of the tests' own, installed in place of a category
// code: they follow the category shape with the table's title and a list
// as long as the table's count, and queue a few known recipes.

#include <string>

#include "engine/compose_codes.h"
#include "engine/engine_aliases.h"
#include "filters/filter_categories.h"
#include "filters/filter_protocol.h"

namespace test_categories {

// Filter 0 inverts unless "量" is 0; filter 1 blurs, with a row of hundredths, a
// check box that switches row 3 and a combo box; filter 2 asks for an alpha
// result; every further index is not described ("ﾃｽﾄn").
inline const char* ListFor(int32_t count) {
    // One list object per length, built once: the dialog compares lists by address.
    static std::string built[256];
    std::string& text = built[count & 0xFF];
    if (text.empty()) {
        text = "反転;ぼかし;透明";
        for (int32_t i = 3; i < count; ++i) text += ";ﾃｽﾄ" + std::to_string(i);
    }
    return text.c_str();
}

inline const char* kComboEntries = "ｱ;ｲ;ｳ;ｴ";

template <int32_t Code>
int32_t Category() {
    const FilterCategoryEntry& entry = *FindFilterCategory(Code);
    const int32_t mode = FilterEnterCallbackMode();
    const int32_t index = theFilterDialog.GetLastFilter(entry.title);
    CFilterEngine& engine = theFilterDialog.engine;
    const FilterParams& p = theFilterDialog.params;
    if (mode == 0) {
        FilterClearControls();
        FilterSetList(ListFor(entry.filterCount), index);
    }
    switch (index) {
        case 0:
            if (mode == 0) {
                FilterAddSlider("量", 0, 100, 100, 10, 0);
            } else {
                if (p.SliderInt(1) > 0) engine.ComposeLine(kComposeInvert, p.SliderInt(1), 0);
            }
            break;
        case 1:
            if (mode == 0) {
                FilterAddSlider("半径", 1, 8, 2, 1, 0);
                FilterAddSlider("強さ", 0, 100, 29, 10, kSliderHundredths);
                FilterAddSlider("比率", 0, 100, 50, 10, 0);
                FilterAddCheckBox("反転", 0, 0);
                FilterAddComboBox(kComboEntries, 1);
            } else {
                theFilterDialog.sliderGroup.EnableRow(2, p.checkState1 == 0);
                engine.TentBlur(p.SliderInt(1), 0, 0);
                if (p.checkState1) engine.ComposeLine(kComposeInvert, SliderScaled(p.SliderValue(2), 100), 0);
            }
            break;
        case 2:
            if (mode == 0) {
                FilterAddSlider("量", 0, 100, 100, 10, 0);
            } else {
                KeepAlpha(engine) = 1;
                engine.ComposeLine(kComposeInvert, p.SliderInt(1), 0);
            }
            break;
        default:
            NoOperation(entry.title);
            break;
    }
    if (mode == 0) FilterRunDialog(&Category<Code>, entry.title, 0);
    return 0;
}

inline FilterCategory ForCode(int32_t code) {
    static constexpr FilterCategory kAll[] = {nullptr,      &Category<1>, &Category<2>, &Category<3>, &Category<4>,
                                              &Category<5>, &Category<6>, &Category<7>, &Category<8>};
    return code >= 1 && code <= 8 ? kAll[code] : nullptr;
}

// Installs the test category for code while in scope.
class Installed {
public:
    explicit Installed(int32_t code) : Installed(code, ForCode(code)) {}
    // category nullptr: the code behaves as a category not built.
    Installed(int32_t code, FilterCategory category) : code_(code), previous_(InstallCategory(code, category)) {}
    ~Installed() { InstallCategory(code_, previous_); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    int32_t code_;
    FilterCategory previous_;
};

}  // namespace test_categories
