#include <algorithm>
#include <cstdint>

#include "engine/filter_engine.h"
#include "imagelib/work_buffer.h"
#include "stages/neighbourhood/window_kernels.h"

namespace {

constexpr int32_t kPerMille = 1000;

// Radius in pixels: a negative radius -q is q per mille of the larger
// selection side; the result is clamped to what the window holds.
int32_t ExtremumRadius(int32_t radius, int32_t largerSide) {
    int64_t pixels = radius;
    if (radius < 0) pixels = -int64_t{radius} * largerSide / kPerMille;
    return static_cast<int32_t>(std::clamp<int64_t>(pixels, 0, kWindowRadiusMax));
}

struct Smaller {
    static constexpr int32_t kNone = 256;
    static int32_t Pick(int32_t a, int32_t b) { return std::min(a, b); }
};
struct Larger {
    static constexpr int32_t kNone = -1;
    static int32_t Pick(int32_t a, int32_t b) { return std::max(a, b); }
};

// Per-column extremes over the column's counted pixels with |dy| <= k,
// then the extreme of the clipped square from the columns' runs. Both go a
// whole line of one channel at a time over 16-bit planes (positions
// -r .. n + r - 1, a pixel not counted standing as kNone), so the loops
// run in vector steps.
template <typename Order>
void ExtremumLine(DibPixel* const* window, const DibPixel* in, DibPixel* out, int32_t n, int32_t r, int32_t f,
                  int16_t* scratch) {
    const int32_t columns = n + 2 * r;
    // Plane slots: 0 and 1 the rows above and below, 2 + k the run of k
    // (k = 0 the line itself), r + 3 the square's extreme.
    auto plane = [&](int32_t slot, int32_t c) { return scratch + (static_cast<size_t>(slot) * 3 + c) * columns; };
    auto pick = [](int16_t a, int16_t b) { return static_cast<int16_t>(Order::Pick(a, b)); };
    auto load = [&](const DibPixel* row, int32_t slot) {
        int16_t* blue = plane(slot, 0);
        int16_t* green = plane(slot, 1);
        int16_t* red = plane(slot, 2);
        const DibPixel* q = row - r;
        for (int32_t i = 0; i < columns; ++i) {
            const bool counted = q[i].inside != 0;
            blue[i] = static_cast<int16_t>(counted ? q[i].blue : Order::kNone);
            green[i] = static_cast<int16_t>(counted ? q[i].green : Order::kNone);
            red[i] = static_cast<int16_t>(counted ? q[i].red : Order::kNone);
        }
    };
    load(window[kWindowCentre], 2);
    for (int32_t k = 1; k <= r; ++k) {
        load(window[kWindowCentre - k], 0);
        load(window[kWindowCentre + k], 1);
        for (int32_t c = 0; c < 3; ++c) {
            const int16_t* up = plane(0, c);
            const int16_t* down = plane(1, c);
            const int16_t* before = plane(1 + k, c);
            int16_t* run = plane(2 + k, c);
            for (int32_t i = 0; i < columns; ++i) run[i] = pick(before[i], pick(up[i], down[i]));
        }
    }
    for (int32_t c = 0; c < 3; ++c) {
        int16_t* e = plane(r + 3, c);
        const int16_t* centre = plane(2 + r, c) + r;
        for (int32_t m = 0; m < n; ++m) e[m] = centre[m];
        for (int32_t j = 1; j <= r; ++j) {
            const int16_t* run = plane(2 + r + 1 - j, c) + r;
            const int16_t* left = run - j;
            const int16_t* right = run + j;
            for (int32_t m = 0; m < n; ++m) e[m] = pick(e[m], pick(left[m], right[m]));
        }
    }
    const int16_t* blue = plane(r + 3, 0);
    const int16_t* green = plane(r + 3, 1);
    const int16_t* red = plane(r + 3, 2);
    for (int32_t m = 0; m < n; ++m) {
        if (blue[m] == Order::kNone || green[m] == Order::kNone || red[m] == Order::kNone) continue;
        const DibPixel& x = in[m];
        SetColour(out[m], (blue[m] * f + x.blue * (256 - f)) >> 8, (green[m] * f + x.green * (256 - f)) >> 8,
                  (red[m] * f + x.red * (256 - f)) >> 8);
    }
}

// Radius 0: the 2 x 2 block of the pixel, the one before it and the same
// two on the previous line, inside flags not consulted.
template <typename Order>
void HalfStepLine(DibPixel* const* window, const DibPixel* in, DibPixel* out, int32_t n, int32_t f) {
    const DibPixel* above = window[kWindowCentre - 1];
    for (int32_t m = 0; m < n; ++m) {
        const DibPixel* q[4] = {&in[m], &in[m - 1], &above[m], &above[m - 1]};
        int32_t e[3] = {q[0]->blue, q[0]->green, q[0]->red};
        for (int32_t i = 1; i < 4; ++i) {
            e[0] = Order::Pick(e[0], q[i]->blue);
            e[1] = Order::Pick(e[1], q[i]->green);
            e[2] = Order::Pick(e[2], q[i]->red);
        }
        const DibPixel& x = in[m];
        SetColour(out[m], (e[0] * f + x.blue * (256 - f)) >> 8, (e[1] * f + x.green * (256 - f)) >> 8,
                  (e[2] * f + x.red * (256 - f)) >> 8);
    }
}

template <typename Order>
void RunExtremum(CFilterEngine& e, int32_t radius, int32_t amount) {
    const int32_t n = CopyInputLine(e);
    if (n == 0) return;
    const DibPixel* in = e.inputLine;
    DibPixel* out = e.outputLine;
    const int32_t r = ExtremumRadius(radius, e.largerSide);
    const int32_t f = amount * 256 / 100;
    if (r == 0) {
        HalfStepLine<Order>(e.window, in, out, n, f);
    } else {
        ExtremumLine<Order>(e.window, in, out, n, r, f, reinterpret_cast<int16_t*>(e.stageScratch));
    }
}

// A negative radius stays per mille until the run knows the selection.
int32_t QueuedRadius(int32_t radius) { return radius < 0 ? radius : std::min(radius, kWindowRadiusMax); }

// Key byte of each pixel of a cross: the pixel, the one on the previous and
// next line, the one before and after it on the line.
struct Cross {
    const DibPixel* x;
    const DibPixel* up;
    const DibPixel* down;
    const DibPixel* left;
    const DibPixel* right;
};

template <typename Choose>
void CrossLine(CFilterEngine& e, Choose choose) {
    const int32_t n = e.lineLength;
    if (n <= 0 || e.inputLine == nullptr || e.outputLine == nullptr) return;
    const DibPixel* up = e.window[kWindowCentre - 1];
    const DibPixel* mid = e.window[kWindowCentre];
    const DibPixel* down = e.window[kWindowCentre + 1];
    for (int32_t m = 0; m < n; ++m) {
        e.outputLine[m] = *choose(Cross{mid + m, up + m, down + m, mid + m - 1, mid + m + 1});
    }
}

}  // namespace

void CFilterEngine::MinimumFilter(int32_t radius, int32_t amount) {
    if (!running) {
        AddStage2(&CFilterEngine::MinimumFilter, 1, 1, 1, QueuedRadius(radius), std::clamp(amount, 0, kPercentMax));
        // Line-local: reads its window alone.
        MarkLineLocal(1);
        return;
    }
    RunExtremum<Smaller>(*this, radius, amount);
}

void CFilterEngine::MaximumFilter(int32_t radius, int32_t amount) {
    if (!running) {
        AddStage2(&CFilterEngine::MaximumFilter, 1, 1, 1, QueuedRadius(radius), std::clamp(amount, 0, kPercentMax));
        // Line-local: reads its window alone.
        MarkLineLocal(1);
        return;
    }
    RunExtremum<Larger>(*this, radius, amount);
}

void CFilterEngine::CrossDilate() {
    if (!running) {
        AddStage0(&CFilterEngine::CrossDilate, 1, 1, 1);
        // Line-local: reads the key bytes of its window alone, where the
        // window's luminance-key reads write them.
        MarkReadsWindowKeys();
        return;
    }
    CrossLine(*this, [](const Cross& c) {
        const DibPixel* pick = c.x->key > std::max(c.up->key, c.left->key) ? c.x
                               : c.up->key < c.left->key                 ? c.left
                                                                          : c.up;
        if (std::max(c.right->key, c.down->key) >= pick->key) pick = c.right->key < c.down->key ? c.down : c.right;
        return pick;
    });
}

void CFilterEngine::CrossErode() {
    if (!running) {
        AddStage0(&CFilterEngine::CrossErode, 1, 1, 1);
        // Line-local: reads the key bytes of its window alone, where the
        // window's luminance-key reads write them.
        MarkReadsWindowKeys();
        return;
    }
    CrossLine(*this, [](const Cross& c) {
        const DibPixel* pick = c.x->key < std::min(c.left->key, c.up->key) ? c.x
                               : c.left->key < c.up->key                   ? c.left
                                                                            : c.up;
        if (pick->key >= std::min(c.down->key, c.right->key)) pick = c.down->key < c.right->key ? c.down : c.right;
        return pick;
    });
}
