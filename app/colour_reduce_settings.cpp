/*
 * Keeps the optimised-palette reduction's settings for the whole run in one static, moves them
 * between it and a five-row slider group, and runs the reduction from them. Rows 0 to 4 are
 * colours, dither, Y, Cb and Cr in Setup, Reset and Close alike.
 */
#include "app/colour_reduce_settings.h"

#include "app/edit_commands.h"
#include "app/yem_doc.h"
#include "imagelib/colour_reduction.h"
#include "imagelib/fixed_palettes.h"
#include "imagelib/numeric.h"

namespace {

constexpr ColourReduceValues kDefaults{};

}  // namespace

ColourReduceValues& KeptColourReduceValues() {
    // Starts from ColourReduceValues' defaults on first use and lasts to the end of the run.
    static ColourReduceValues kept;
    return kept;
}

void ColourReduceRows::Setup(SliderRowView* const (&views)[5]) {
    const ColourReduceValues& kept = KeptColourReduceValues();
    group_.Reset();
    for (SliderRowView* view : views) group_.AddRow(view);
    group_.SetupRow("色数(&N)", 2, 256, kept.colours, 16, 0);
    group_.SetupRow("ﾃﾞｨｻﾞ(&D)", 0, 100, kept.dither, 10, 0);
    group_.SetupRow("Y(&Y)", 1, 10, kept.y, 1, 0);
    group_.SetupRow("Cb(&B)", 1, 10, kept.cb, 1, 0);
    group_.SetupRow("Cr(&R)", 1, 10, kept.cr, 1, 0);
}

void ColourReduceRows::Reset() {
    const int32_t values[] = {kDefaults.colours, kDefaults.dither, kDefaults.y, kDefaults.cb, kDefaults.cr};
    // Both the trackbar and the edit field of each row are updated.
    for (int32_t row = 0; row < 5; ++row) group_.SetValue(row, values[row], kUpdateTrackBar | kUpdateEdit);
}

ColourReduceValues ColourReduceRows::Close() {
    ColourReduceValues& kept = KeptColourReduceValues();
    // Slider values are truncated to whole numbers.
    kept.colours = TruncToInt32(group_.GetValue(0));
    kept.dither = TruncToInt32(group_.GetValue(1));
    kept.y = TruncToInt32(group_.GetValue(2));
    kept.cb = TruncToInt32(group_.GetValue(3));
    kept.cr = TruncToInt32(group_.GetValue(4));
    return kept;
}

void ReduceToOptimisedPalette(CYemDoc& doc, const ColourReduceValues& values) {
    if (!doc.HasImage()) return;
    // The reduction takes the weights as Cr, Cb, Y.
    const uint8_t weights[3] = {static_cast<uint8_t>(values.cr), static_cast<uint8_t>(values.cb),
                                static_cast<uint8_t>(values.y)};
    PackedDib* image = doc.imageState.currentImage;
    CommitMadeImage(doc, [&] {
        // The image is both source and target; CommitMadeImage commits what the lambda returns.
        return ReduceToPalette(image, image, values.colours, values.dither, kPaletteOptimised, nullptr, weights);
    });
}
