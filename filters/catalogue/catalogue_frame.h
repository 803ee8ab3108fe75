#pragma once
// The frame every filter category of the catalogue shares. A category is its
// title, its ";"-separated filter list and one or more ranges of filters;
// a range holds one constant row of control descriptions per filter, in the
// order the filter adds them, and a run function that switches over the
// index and queues the filter's stages.
//
//   describe mode: FilterClearControls, FilterSetList, the filter's row
//                  walked into FilterAddSlider / CheckBox / ComboBox, then
//                  FilterRunDialog;
//   run mode:      the range's run function with the current FilterParams.
//
// An index no range covers is a filter not built yet: it describes and runs
// as NoOperation, and FilterBuilt (filters/filter_categories.h) says so.

#include <cstdint>
#include <span>

#include "filters/filter_dialog.h"
#include "filters/filter_params.h"

// One control description, in the units the queue functions take (slider
// numbers in hundredths or tenths when the flags say so).
struct CatalogueControl {
    int32_t kind = -1;          // kControlSlider, kControlCheckBox, kControlComboBox; -1 ends a row
    const char* text = nullptr; // label, or the ";"-separated entries of a combo box
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t defaultValue = 0;   // slider default; check box state; combo index
    int32_t pageStep = 0;
    uint32_t flags = 0;         // slider flags; check-box link bits
};

// "label" minimum..maximum (default, page step[, flags]).
constexpr CatalogueControl Slider(const char* label, int32_t minimum, int32_t maximum, int32_t defaultValue,
                                  int32_t pageStep, uint32_t flags = 0) {
    return {kControlSlider, label, minimum, maximum, defaultValue, pageStep, flags};
}
// check "label" (initial state[, link bits]).
constexpr CatalogueControl Check(const char* label, int32_t initialState, uint32_t linkBits = 0) {
    return {kControlCheckBox, label, 0, 0, initialState, 0, linkBits};
}
// combo "a;b;c" (default index).
constexpr CatalogueControl Combo(const char* entries, int32_t defaultIndex) {
    return {kControlComboBox, entries, 0, 0, defaultIndex, 0, 0};
}

// More than the dialog's queue holds, so that a row can list every control
// its Part gives even where the queue drops the last ones.
constexpr int32_t kCatalogueRowControls = 24;

struct CatalogueRow {
    CatalogueControl controls[kCatalogueRowControls];
};

// The queue calls of one filter, in run mode: index is the filter's number
// in the whole category.
using CatalogueRunFunction = void (*)(int32_t index, const FilterParams& p);

struct CatalogueRange {
    int32_t first;                          // index of rows[0]
    std::span<const CatalogueRow> rows;
    CatalogueRunFunction run;
};

struct CatalogueCategory {
    const char* title;   // the category table's title constant: the parameter key
    const char* list;    // the constant filter list
    int32_t count;       // filters in the list
    std::span<const CatalogueRange* const> ranges;
};

// One call of a category function: describe or run, as FilterEnterCallbackMode says.
int32_t RunCatalogue(const CatalogueCategory& category, FilterCategory self);

// The row of index, or nullptr when no range holds it.
const CatalogueRow* FindCatalogueRow(const CatalogueCategory& category, int32_t index);
