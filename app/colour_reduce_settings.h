#pragma once
// The settings of the reduction to an optimised palette: colour count,
// dither strength and the importance of Y, Cb and Cr, kept for the rest of
// the run. The dialog's five rows live in a slider group; the rows are read
// back when the dialog closes, whether by OK or by Cancel.

#include <cstdint>

#include "filters/slider_row_group.h"

class CYemDoc;

struct ColourReduceValues {
    int32_t colours = 256;
    int32_t dither = 70;
    int32_t y = 10;
    int32_t cb = 5;
    int32_t cr = 5;
};

// The values the next opening of the dialog starts from.
ColourReduceValues& KeptColourReduceValues();

class ColourReduceRows {
public:
    // Binds the five rows to views (any may be nullptr) and sets them up
    // from the kept values.
    void Setup(SliderRowView* const (&views)[5]);
    // The rows back to 256, 70, 10, 5 and 5; the kept values stay.
    void Reset();
    // Reads every row into the kept values and returns them.
    ColourReduceValues Close();
    CSliderGroup& Group() { return group_; }

private:
    CSliderGroup group_;
};

// Reduces the current image to an optimised palette by values and commits it.
void ReduceToOptimisedPalette(CYemDoc& doc, const ColourReduceValues& values);
