#pragma once
// The two slider rows that the size and JPEG-save dialogs share: rows 0 and
// 1 with their resource ids, in a four-column sizer whose slider column
// grows. Each row reports its changes to notify with itself as the view.

#include <cstdint>
#include <functional>
#include <memory>

#include "filters/windows/slider_row_view.h"

class wxFlexGridSizer;
class wxSizer;
class wxWindow;

using SliderRowNotify = std::function<void(SliderRowControls* view, SliderPart part, int32_t code)>;

wxFlexGridSizer* MakeTwoSliderRows(wxWindow* parent, std::unique_ptr<SliderRowControls> (&rows)[2],
                                   const SliderRowNotify& notify);

// One slider row's control ids: label, track bar, edit box, spin button.
struct SliderRowIds {
    int label, track, edit, spin;
};

// Makes the row of ids in parent and sizer, reporting its changes to group.
std::unique_ptr<SliderRowControls> MakeGroupRow(wxWindow* parent, wxSizer* sizer, const SliderRowIds& ids,
                                                CSliderGroup& group);
