#pragma once
// The settings of the add-margins command: four margins (linked to one value
// while "equal margins" is on), their colour and whether they are
// transparent, kept for the rest of the run. The rows are read back when the
// dialog closes, whether by OK or by Cancel.

#include <cstdint>

#include "filters/slider_row_group.h"

class CYemDoc;

struct MarginValues {
    int32_t top = 50;
    int32_t bottom = 50;
    int32_t left = 50;
    int32_t right = 50;
    uint32_t colour = 0xFFFFFF;  // 0x00BBGGRR
    bool equal = true;
    bool transparent = false;
};

MarginValues& KeptMarginValues();

class MarginRows {
public:
    // Binds top, bottom, left and right to views (any may be nullptr) and
    // sets them up from the kept values.
    void Setup(SliderRowView* const (&views)[4]);
    void SetEqual(bool equal);
    // Reads the rows and flags into the kept values and returns them.
    MarginValues Close(uint32_t colour, bool equal, bool transparent);
    CSliderGroup& Group() { return group_; }

private:
    CSliderGroup group_;
};

// Adds the margins (transparent or in their colour) and commits the result.
void AddMarginsFromValues(CYemDoc& doc, const MarginValues& values);
