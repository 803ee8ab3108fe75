#pragma once
// The functions through which every category talks to the filter dialog.
// A category function has one shape:
//
//   int32_t SomeCategory() {
//       const int32_t mode = FilterEnterCallbackMode();          // 0 describe, 1 run
//       const int32_t index = theFilterDialog.GetLastFilter(kSomeTitle);
//       if (mode == 0) { FilterClearControls(); FilterSetList(kSomeList, index); }
//       switch (index) {
//           case 0: if (mode == 0) { FilterAddSlider(...); } else { ...queue stages... } break;
//           default: NoOperation(kSomeTitle); break;
//       }
//       if (mode == 0) FilterRunDialog(SomeCategory, kSomeTitle, 0);
//       return 0;
//   }

#include <cstdint>
#include <string>

#include "filters/filter_dialog.h"

int32_t FilterEnterCallbackMode();
void FilterClearControls();
void FilterSetList(const char* entries, int32_t index);
// Whole numbers, in hundredths or tenths when the flags say so.
void FilterAddSlider(const char* label, int32_t minimum, int32_t maximum, int32_t defaultValue, int32_t pageStep,
                     uint32_t flags);
void FilterAddCheckBox(const char* label, int32_t initialState, uint32_t linkBits);
void FilterAddComboBox(const char* entries, int32_t index);
// Runs the dialog when a window is attached; returns 1 when a result image
// was made. Without a window (the runner, tests) it returns 0 at once.
int32_t FilterRunDialog(FilterCategory category, const char* title, int32_t value);
bool FilterHasCentrePoint();
void NoOperation(const char* title);
