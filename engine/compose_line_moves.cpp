#include <algorithm>
#include <cstdint>

#include "engine/compose_call.h"
#include "engine/compose_codes.h"
#include "engine/filter_engine.h"

// Compose operations that move pixels along the line. Each works in an
// order that lets D be the same line as A.

namespace {

int32_t ClampIndex(int64_t index, int32_t last) { return static_cast<int32_t>(std::clamp<int64_t>(index, 0, last)); }

}  // namespace

// Op 141: the line shifted by value, its end pixels repeated.
void ComposeShift(ComposeCall& call) {
    const int32_t last = call.length - 1;
    if (call.value < 0) {
        for (int32_t i = 0; i <= last; ++i) call.d[i] = call.a[ClampIndex(int64_t{i} - call.value, last)];
    } else {
        for (int32_t i = last; i >= 0; --i) call.d[i] = call.a[ClampIndex(int64_t{i} - call.value, last)];
    }
}

// Op 142: red taken arg pixels ahead and blue arg pixels behind, each mixed
// in by the amount. Both indices stay on the line for any arg.
void ComposeFringe(ComposeCall& call) {
    const int32_t last = call.length - 1;
    for (int32_t i = 0; i <= last; ++i) {
        const int32_t j = last - i;
        const int32_t redFrom = ClampIndex(int64_t{i} + call.arg, last);
        const int32_t blueFrom = ClampIndex(int64_t{j} - call.arg, last);
        call.d[i].red = ComposeByte(ComposeMix(call, call.a[redFrom].red, call.a[i].red));
        call.d[i].green = call.a[i].green;
        call.d[j].blue = ComposeByte(ComposeMix(call, call.a[blueFrom].blue, call.a[j].blue));
    }
}

// Op 157: D is B mirrored end to end; in place when D is B.
void ComposeMirror(ComposeCall& call) {
    const int32_t last = call.length - 1;
    if (call.d == call.b) {
        std::reverse(call.d, call.d + call.length);
        return;
    }
    for (int32_t i = 0; i <= last; ++i) call.d[i] = call.b[last - i];
}

// Op 185: each pixel becomes the window pixel within value (0..8) lines and
// positions whose colour is nearest to A's; the first found wins ties.
void ComposeNearestColour(ComposeCall& call) {
    CFilterEngine& engine = call.engine;
    // The window exists only for stages that run with it.
    if (!ComposeHasWindow(engine)) return;
    const int32_t r = std::clamp(call.value, 0, kWindowMargin);
    for (int32_t k = kWindowCentre - r; k <= kWindowCentre + r; ++k) {
        if (engine.window[k] == nullptr) return;
    }
    for (int32_t i = 0; i < call.length; ++i) {
        const DibPixel a = call.a[i];
        const DibPixel* best = nullptr;
        int32_t bestDistance = 0;
        for (int32_t k = kWindowCentre - r; k <= kWindowCentre + r; ++k) {
            const DibPixel* line = engine.window[k];
            for (int32_t x = i - r; x <= i + r; ++x) {
                const DibPixel& p = line[x];
                const int32_t dr = a.red - p.red;
                const int32_t dg = a.green - p.green;
                const int32_t db = a.blue - p.blue;
                const int32_t distance = dr * dr + dg * dg + db * db;
                if (best == nullptr || distance < bestDistance) {
                    best = &p;
                    bestDistance = distance;
                }
            }
        }
        call.d[i] = *best;
    }
}
