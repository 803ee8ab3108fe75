/*
 * Builds slider rows and routes their notifications. MakeTwoSliderRows fills the caller's two-slot
 * array with rows 0 and 1 in a new four-column grid, and forwards each row's changes to notify.
 * MakeGroupRow builds one row from the given ids and forwards its changes straight to a slider
 * group.
 */
#include "app/windows/two_slider_rows.h"

#include <wx/sizer.h>

#include "resources/dialog_ids.h"

wxFlexGridSizer* MakeTwoSliderRows(wxWindow* parent, std::unique_ptr<SliderRowControls> (&rows)[2],
                                   const SliderRowNotify& notify) {
    auto* sizer = new wxFlexGridSizer(4, wxSize(4, 2));
    // Column 1 takes any spare width when the dialog grows.
    sizer->AddGrowableCol(1);
    rows[0] = std::make_unique<SliderRowControls>(parent, sizer, kIdcRow0Label, kIdcRow0Track, kIdcRow0Edit,
                                                  kIdcRow0Spin);
    rows[1] = std::make_unique<SliderRowControls>(parent, sizer, kIdcRow1Label, kIdcRow1Track, kIdcRow1Edit,
                                                  kIdcRow1Spin);
    for (auto& row : rows) {
        SliderRowControls* view = row.get();
        // Each lambda captures its own row pointer, so notify learns which row changed. That
        // pointer stays valid only while rows owns the row.
        view->onNotify = [notify, view](SliderPart part, int32_t code) { notify(view, part, code); };
    }
    return sizer;
}

std::unique_ptr<SliderRowControls> MakeGroupRow(wxWindow* parent, wxSizer* sizer, const SliderRowIds& ids,
                                                CSliderGroup& group) {
    auto row = std::make_unique<SliderRowControls>(parent, sizer, ids.label, ids.track, ids.edit, ids.spin);
    SliderRowControls* view = row.get();
    // The group is captured by reference and must outlive the row.
    view->onNotify = [&group, view](SliderPart part, int32_t code) { group.OnControlNotify(view, part, code); };
    return row;
}
