#pragma once
// The colour-reduction dialog: colour count, dither strength and the
// weights of Y, Cb and Cr, kept for the rest of the run (also on Cancel).

#include <memory>

#include <wx/dialog.h>

#include "app/colour_reduce_settings.h"
#include "filters/windows/slider_row_view.h"

constexpr int kIdcColourReduceReset = 1061;

class CColorReduceDialog : public wxDialog {
public:
    explicit CColorReduceDialog(wxWindow* parent);
    // Runs the dialog through RunModal (not an override of ShowModal, which
    // RunModal itself calls); the values of its rows whatever the answer.
    int Run();
    const ColourReduceValues& Values() const { return values_; }
    ColourReduceRows& Rows() { return rows_; }

private:
    std::unique_ptr<SliderRowControls> views_[5];
    ColourReduceRows rows_;
    ColourReduceValues values_;
};
