/*
 * Forwards each category's describe and run calls to the single global filter dialog. The slider
 * and check box additions always pass 1 as their last argument, and the centre-point query reads
 * the dialog's engine.
 */
#include "filters/filter_protocol.h"

int32_t FilterEnterCallbackMode() { return theFilterDialog.EnterCallbackMode(); }

void FilterClearControls() { theFilterDialog.ClearControls(); }

void FilterSetList(const char* entries, int32_t index) { theFilterDialog.AddFilterList(entries, index); }

void FilterAddSlider(const char* label, int32_t minimum, int32_t maximum, int32_t defaultValue, int32_t pageStep,
                     uint32_t flags) {
    theFilterDialog.AddSlider(label, minimum, maximum, defaultValue, pageStep, flags, 1);
}

void FilterAddCheckBox(const char* label, int32_t initialState, uint32_t linkBits) {
    theFilterDialog.AddCheckBox(label, initialState, linkBits, 1);
}

void FilterAddComboBox(const char* entries, int32_t index) { theFilterDialog.AddComboBox(entries, index); }

int32_t FilterRunDialog(FilterCategory category, const char* title, int32_t value) {
    return theFilterDialog.Run(category, title, value);
}

bool FilterHasCentrePoint() { return theFilterDialog.engine.HasCentrePoint(); }

// Ignores the title and does nothing; a category calls it for list indices it does not handle.
void NoOperation(const char*) {}
