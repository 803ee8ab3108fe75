// Times the selection masks and GrowCut on synthetic photographs: morphing
// at three radii, similar colour over the whole image and as a flood,
// blending a filter result by coverage, building the outline, and a GrowCut
// run on a 1000 x 1000 crop seeded in the middle and along the border.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/growcut.h"
#include "app/selection_mask.h"
#include "app/selection_tools.h"
#include "bench/processor_seconds.h"
#include "bench/synthetic_photo.h"
#include "imagelib/packed_dib.h"
#include "imagelib/work_buffer.h"

namespace {

// Processor time of this process: on a busy machine the wall clock also
// counts the time other programs had the core.
void Report(const char* name, double seconds, double pixels) {
    std::printf("%-28s %8.1f ms %8.1f MP/s\n", name, seconds * 1000, pixels / seconds / 1e6);
}

}  // namespace

int main() {
    if (WorkBufferAlloc() == nullptr) return 1;
    const int32_t w = kBenchPhotoWidth, h = kBenchPhotoHeight;
    const double pixels = static_cast<double>(w) * h;
    DibPtr photo = MakeSyntheticPhoto(w, h);
    if (!photo) return 1;
    CSelectionMask mask;
    mask.FromRegion(ShapeRegion({100, 100, w - 100, h - 100}, kShapeEllipse), w, h);
    for (int32_t radius : {1, 16, 255}) {
        char name[40];
        std::snprintf(name, sizeof name, "Morph radius %d", radius);
        Report(name, Seconds([&] { mask.Morph(radius, 0); }), pixels);
    }
    CSelectionMask similar;
    Report("similar colour, whole", Seconds([&] { SelectSimilarColour(similar, photo.get(), w / 2, h / 2, 60, true); }),
           pixels);
    Report("similar colour, flood", Seconds([&] { SelectSimilarColour(similar, photo.get(), w / 2, h / 2, 255, false); }),
           pixels);
    DibPtr source(DibDuplicate(photo.get(), kDibDupTo32));
    DibPtr result(DibDuplicate(photo.get(), kDibDupTo32));
    Report("BlendByCoverage", Seconds([&] { mask.BlendByCoverage(source.get(), result.get()); }), pixels);
    Report("BuildOutline", Seconds([&] { mask.BuildOutline(); }), pixels);

    // GrowCut on a crop of the photograph.
    const int32_t side = 1000;
    DibPtr crop = MakeSyntheticPhoto(side, side);
    GrowCutSeeds seeds;
    seeds.Toggle(side / 2, side / 2, 0);
    for (int32_t i = 0; i < side; i += 8) {
        seeds.Toggle(i, 0, 1);
        seeds.Toggle(i, side - 1, 1);
        seeds.Toggle(0, i, 1);
        seeds.Toggle(side - 1, i, 1);
    }
    GrowCutOutcome outcome;
    DibPtr cut;
    const double run = Seconds([&] { cut.reset(RunGrowCut(crop.get(), seeds, 0, 0, &outcome)); });
    std::printf("GrowCut %d x %d: %d passes, %.1f ms, %.2f ms per pass, %s\n", side, side, outcome.passes, run * 1000,
                run * 1000 / std::max(outcome.passes, 1), outcome.statusText.c_str());
    return cut ? 0 : 1;
}
