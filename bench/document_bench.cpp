// Times what the document does around a filter on a 4000 x 3000 photograph,
// without windows: committing a finished result (blend through the
// selection, undo step, display picture), and Undo and Redo, each until the
// display picture holds the new image. The filter itself is not timed: the
// entry point hands over a result made beforehand. Goal: 150 ms each.
//
// Wall clock, the median of several rounds: the cost is mostly memory
// (fresh pages, whole-picture passes), which processor time hides in part.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/display_bitmap.h"
#include "app/filter_commands.h"
#include "app/yem_doc.h"
#include "bench/synthetic_photo.h"
#include "imagelib/packed_dib.h"
#include "imagelib/work_buffer.h"
#include "resources/command_ids.h"

namespace {

constexpr int32_t kRounds = 7;

// The result the stand-in entry point hands over next.
PackedDib* gPreparedResult = nullptr;

int32_t HandOverPreparedResult(ImageState* state, int32_t) {
    state->filterResult = gPreparedResult;
    gPreparedResult = nullptr;
    return state->filterResult != nullptr ? 1 : 0;
}

double WallMilliseconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Report(const char* name, const std::vector<double>& milliseconds) {
    std::printf("%-34s %8.1f ms median, %8.1f min, %8.1f max\n", name, Median(milliseconds),
                *std::min_element(milliseconds.begin(), milliseconds.end()),
                *std::max_element(milliseconds.begin(), milliseconds.end()));
}

// Apply, Undo and Redo on a document holding photo, kRounds times each.
void TimeDocument(const char* label, PackedDib* photo) {
    CYemDoc doc;
    doc.SetImage(DibDuplicate(photo, 0), "photo.bmp");
    std::vector<double> apply;
    std::vector<double> undo;
    std::vector<double> redo;
    std::vector<double> compose;
    for (int32_t round = 0; round < kRounds; ++round) {
        // A filter's result: a fresh block of the same size, its pixels changed.
        gPreparedResult = DibDuplicate(photo, 0);
        if (gPreparedResult == nullptr) return;
        DibInfo info{};
        DibGetInfo(gPreparedResult, &info);
        info.bits[round % 64] ^= 0xFF;
        apply.push_back(WallMilliseconds(
            [&] { RunFilterCategory(doc, 1, kIdToolRectangle, HandOverPreparedResult); }));
        undo.push_back(WallMilliseconds([&] { doc.OnEditUndo(); }));
        redo.push_back(WallMilliseconds([&] { doc.OnEditRedo(); }));
        compose.push_back(WallMilliseconds([&] { ComposeDisplayBitmap(doc.imageState.currentImage); }));
    }
    std::printf("%s\n", label);
    Report("  apply (commit and display)", apply);
    Report("  undo", undo);
    Report("  redo", redo);
    Report("  whole display picture, fresh", compose);
}

}  // namespace

int main() {
    if (WorkBufferAlloc() == nullptr) return 1;
    DibPtr photo = MakeSyntheticPhoto();
    if (!photo) return 1;
    DibPtr photo32(DibDuplicate(photo.get(), kDibDupTo32));
    if (!photo32) return 1;
    TimeDocument("24-bit photograph, 4000 x 3000", photo.get());
    TimeDocument("32-bit photograph, 4000 x 3000", photo32.get());
    return 0;
}
