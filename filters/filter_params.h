#pragma once
// The two records between a filter category and the filter dialog: the
// control descriptions a category queues in describe mode and the parameter
// snapshot it reads in run mode.

#include <cmath>
#include <cstdint>

#include "filters/slider_row_group.h"
#include "imagelib/numeric.h"

// Kinds of control description.
constexpr int32_t kControlCheckBox = 0;
constexpr int32_t kControlComboBox = 1;
constexpr int32_t kControlFilterList = 2;
constexpr int32_t kControlSlider = 3;

// Controls a layout can assign descriptions to.
constexpr int32_t kControlQueueSize = 21;
constexpr int32_t kCheckBoxCount = 2;
constexpr int32_t kComboBoxCount = 3;

// Parameter memory: a fixed table; nothing is added once the guard count is
// reached, so two records appended together never pass the table's size.
constexpr int32_t kParamTableSize = 1200;
constexpr int32_t kParamTableGuard = 1199;
// A last-filter record holds this bit with the index in the low 16 bits.
constexpr uint32_t kLastFilterFlag = 0x80000000u;
constexpr int32_t kLastFilterIndexMask = 0xFFFF;

constexpr uint32_t kDefaultButtonColour = 0xFFFFFFu;  // 0x00BBGGRR

// Slider numbers in the description queue are whole numbers scaled by this
// factor into user units, by the flags' decimal bits (hundredths win).
constexpr double SliderUnitFactor(uint32_t flags) {
    if ((flags & kSliderHundredths) != 0) return 0.01;
    if ((flags & kSliderTenths) != 0) return 0.1;
    return 1.0;
}

struct FilterControlDesc {
    int32_t kind;
    const char* text;       // label, or ";"-separated entries; not copied
    double minimum;         // user units
    double maximum;
    double defaultValue;    // slider default; selected index of a combo box or list
    double pageStep;
    uint32_t flags;         // slider flags; a check box's link bits
    int32_t initialState;   // check box: 0 or 1
    int32_t enabled;
};

struct FilterSliderSetting {
    int32_t sliderInt;      // the value truncated toward zero
    double sliderValue;     // user units
    bool operator==(const FilterSliderSetting&) const = default;
};

struct FilterParams {
    const char* categoryKey;   // the category's title, compared by address
    int32_t checkState1;
    int32_t checkState2;
    int32_t comboIndex1;
    int32_t comboIndex2;
    int32_t comboIndex3;
    int32_t filterIndex;       // a last-filter record has kLastFilterFlag set
    FilterSliderSetting slider[kSliderRowCount];
    int32_t buttonMode;
    uint32_t buttonColour;

    // Slider k counted from 1, as the catalogues number them.
    int32_t SliderInt(int32_t k) const { return slider[k - 1].sliderInt; }
    double SliderValue(int32_t k) const { return slider[k - 1].sliderValue; }
    bool operator==(const FilterParams&) const = default;
};

// A slider's real value times factor, rounded to the nearest integer with
// halves away from zero. Catalogues turn rows of hundredths and tenths into
// whole stage arguments with it: truncating 0.29 x 100 (stored as
// 28.999...) would give 28 for a shown 0.29.
inline int32_t SliderScaled(double value, int32_t factor) {
    return TruncToInt32(std::round(value * factor));
}
