/*
 * Runs one catalogue category through the dialog. The dialog's remembered filter index is matched
 * to the range that holds it, and then one of two things happens: in describe mode that filter's
 * constant row is queued as dialog controls, and in run mode the range's run function gets the
 * current parameters. FindRange is the one lookup that RunCatalogue and FindCatalogueRow share.
 */
#include "filters/catalogue/catalogue_frame.h"

#include "filters/filter_protocol.h"

namespace {

const CatalogueRange* FindRange(const CatalogueCategory& category, int32_t index) {
    for (const CatalogueRange* range : category.ranges) {
        // Ranges are tried in span order and the first one holding index wins. The subtraction
        // tests index < first + rows.size() without forming that sum, and an empty range never
        // matches.
        if (index >= range->first && index - range->first < static_cast<int32_t>(range->rows.size())) return range;
    }
    return nullptr;
}

void DescribeRow(const CatalogueRow& row) {
    for (const CatalogueControl& control : row.controls) {
        switch (control.kind) {
            case kControlSlider:
                FilterAddSlider(control.text, control.minimum, control.maximum, control.defaultValue,
                                control.pageStep, control.flags);
                break;
            case kControlCheckBox:
                FilterAddCheckBox(control.text, control.defaultValue, control.flags);
                break;
            case kControlComboBox:
                FilterAddComboBox(control.text, control.defaultValue);
                break;
            default:
                // Any kind outside the three ends the row and later entries are not read. This
                // includes the -1 that every unused control keeps.
                return;
        }
    }
}

}  // namespace

const CatalogueRow* FindCatalogueRow(const CatalogueCategory& category, int32_t index) {
    const CatalogueRange* range = FindRange(category, index);
    return range != nullptr ? &range->rows[static_cast<size_t>(index - range->first)] : nullptr;
}

int32_t RunCatalogue(const CatalogueCategory& category, FilterCategory self) {
    // Mode 0 is describe mode. The index is the filter last picked under this category's title, so
    // both modes act on the same filter.
    const int32_t mode = FilterEnterCallbackMode();
    const int32_t index = theFilterDialog.GetLastFilter(category.title);
    if (mode == 0) {
        FilterClearControls();
        FilterSetList(category.list, index);
    }
    const CatalogueRange* range = FindRange(category, index);
    // An uncovered index goes to NoOperation in either mode. In describe mode the dialog still
    // opens afterwards, with no controls queued.
    if (range == nullptr) {
        NoOperation(category.title);
    } else if (mode == 0) {
        DescribeRow(range->rows[static_cast<size_t>(index - range->first)]);
    } else {
        range->run(index, theFilterDialog.params);
    }
    if (mode == 0) FilterRunDialog(self, category.title, 0);
    return 0;
}
