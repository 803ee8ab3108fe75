// Times flattening three 4000 x 3000 32-bit layers in each of the 33 blend
// modes (goal: normal mode within 0.5 s on one core) and reports the slowest.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/layer_stack.h"
#include "bench/processor_seconds.h"
#include "bench/synthetic_photo.h"
#include "imagelib/blend_modes.h"
#include "imagelib/packed_dib.h"
#include "imagelib/work_buffer.h"

int main() {
    // Flattening the layers needs the shared work buffer.
    if (WorkBufferAlloc() == nullptr) return 1;
    const int32_t w = 4000, h = 3000;
    DibPtr photo = MakeSyntheticPhoto(w, h);
    // If the photo could not be made, layer is also null and the program exits with 1.
    DibPtr layer(photo ? DibDuplicate(photo.get(), kDibDupTo32) : nullptr);
    if (!layer) return 1;
    // The stack holds three copies of one 32-bit picture: the first layer and two duplicates of
    // layer 0.
    LayerStack stack;
    stack.InitFirstLayer(layer.get());
    stack.Duplicate(0);
    stack.Duplicate(0);
    double slowest = 0;
    int32_t slowestMode = 0;
    for (int32_t mode = 0; mode < static_cast<int32_t>(kBlendModeCount); ++mode) {
        // Only the layers at positions 0 and 1 get the mode and 70 % opacity; position 2 keeps its
        // settings.
        for (int32_t position : {0, 1}) {
            stack.MakeCurrent(position);
            stack.SetBlendMode(mode);
            stack.SetOpacity(70);
        }
        // The flattened result is freed with std::free inside the timed call. Seconds measures
        // processor time.
        const double seconds = Seconds([&] { std::free(stack.Flatten(-1)); });
        if (mode == 0) std::printf("%-28s %8.1f ms (goal 500 ms)\n", "flatten 3 layers, normal", seconds * 1000);
        // A strict comparison means that in a tie the earlier mode is reported.
        if (seconds > slowest) {
            slowest = seconds;
            slowestMode = mode;
        }
    }
    std::printf("%-28s %8.1f ms (mode %d)\n", "flatten 3 layers, slowest", slowest * 1000, slowestMode);
    return 0;
}
