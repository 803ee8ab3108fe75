/*
 * Keeps the add-margins settings in one function-local static that outlives each dialog. Setup
 * seeds four slider rows from it, Close copies the rows and flags back, and AddMarginsFromValues
 * turns the values into the document's margin call. Setup must run before Close, because Close
 * reads rows 0..3 as top, bottom, left and right.
 */
#include "app/margin_settings.h"

#include "app/edit_commands.h"
#include "imagelib/dib_margins.h"
#include "imagelib/numeric.h"

namespace {

constexpr double kMarginMax = 200;
constexpr double kMarginPage = 10;
// Link group 1, every row taking the same value.
constexpr uint32_t kMarginLink = 0x101;

}  // namespace

// Built on first use with the struct's defaults, and changed only by Close.
MarginValues& KeptMarginValues() {
    static MarginValues kept;
    return kept;
}

void MarginRows::Setup(SliderRowView* const (&views)[4]) {
    const MarginValues& kept = KeptMarginValues();
    // Reset comes before AddRow so that a second Setup does not append four more rows; the order
    // of the rows added here is the index order Close reads back.
    group_.Reset();
    for (SliderRowView* view : views) group_.AddRow(view);
    group_.SetupRow("上辺(&T)", 0, kMarginMax, kept.top, kMarginPage, kMarginLink);
    group_.SetupRow("下辺(&B)", 0, kMarginMax, kept.bottom, kMarginPage, kMarginLink);
    group_.SetupRow("左辺(&L)", 0, kMarginMax, kept.left, kMarginPage, kMarginLink);
    group_.SetupRow("右辺(&R)", 0, kMarginMax, kept.right, kMarginPage, kMarginLink);
    SetEqual(kept.equal);
}

void MarginRows::SetEqual(bool equal) { group_.SetLinkMask(equal ? 1 : 0); }

MarginValues MarginRows::Close(uint32_t colour, bool equal, bool transparent) {
    MarginValues& kept = KeptMarginValues();
    kept.top = TruncToInt32(group_.GetValue(0));
    kept.bottom = TruncToInt32(group_.GetValue(1));
    kept.left = TruncToInt32(group_.GetValue(2));
    kept.right = TruncToInt32(group_.GetValue(3));
    kept.colour = colour;
    kept.equal = equal;
    kept.transparent = transparent;
    return kept;
}

void AddMarginsFromValues(CYemDoc& doc, const MarginValues& values) {
    // Only the low 24 bits of the colour are passed, so the cast always gives a non-negative
    // int32; 0xFFFFFF stays 16777215.
    AddMargins(doc, values.left, values.top, values.right, values.bottom,
               values.transparent ? kMarginTransparent : static_cast<int32_t>(values.colour & 0xFFFFFF));
}
