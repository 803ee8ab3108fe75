#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/filter_engine.h"
#include "stages/neighbourhood/edge_operator_values.h"
#include "stages/neighbourhood/window_kernels.h"

namespace {

using namespace edge_operator;

// Pixels a chunk of the line works on: the window lines it reads, as lanes,
// stay in the first-level cache.
constexpr int32_t kEdgeChunk = 256;
constexpr int32_t kEdgeChunkLanes = 3 * (kEdgeChunk + 2 * kWindowRadiusMax);
constexpr int32_t kEdgeLaneRows = 9;

// How far the wide kinds reach, across lines and along them: the spaced
// lines step two pixels and then two aside.
template <int32_t Type>
constexpr int32_t WideReach() {
    if constexpr (Type == kEdgeLineSpaced) return 4;
    if constexpr (Type == kEdgeLine5x5 || Type == kEdgeLineRotated) return 2;
    return 0;
}

// The operator in lanes. Each chunk first copies the window lines it reads
// (three, or five to nine for the wide kinds) into 16-bit lanes reaching as far
// beyond the chunk as the taps do; the value of every lane is then the
// same integer expression as the pixel-by-pixel definition, over data laid
// out so that the compiler takes many lanes a step.
template <int32_t Type>
void EdgeLine(DibPixel* const* window, DibPixel* out, int32_t n, int32_t a, int32_t b, int32_t f) {
    constexpr int32_t wide = WideReach<Type>();
    const int32_t reach = wide != 0 ? wide : b;  // b >= a
    int32_t lines[kEdgeLaneRows];
    int32_t lineCount = 0;
    if (wide != 0) {
        for (int32_t dy = -wide; dy <= wide; ++dy) lines[lineCount++] = dy;
    } else {
        lines[lineCount++] = 0;
        if (a != 0) lines[lineCount++] = -a;
        lines[lineCount++] = b;
    }
    alignas(16) int16_t lanes[kEdgeLaneRows][kEdgeChunkLanes];
    alignas(16) int32_t values[3 * kEdgeChunk];
    const int16_t* rows[kWindowLines] = {};
    for (int32_t m0 = 0; m0 < n; m0 += kEdgeChunk) {
        const int32_t count = std::min(kEdgeChunk, n - m0);
        for (int32_t k = 0; k < lineCount; ++k) {
            const DibPixel* from = window[kWindowCentre + lines[k]] + m0 - reach;
            int16_t* to = lanes[k];
            for (int32_t p = 0; p < count + 2 * reach; ++p, to += 3) {
                to[0] = from[p].blue;
                to[1] = from[p].green;
                to[2] = from[p].red;
            }
            rows[kWindowCentre + lines[k]] = lanes[k] + 3 * reach;
        }
        const ptrdiff_t laneCount = 3 * count;
        for (ptrdiff_t j = 0; j < laneCount; ++j) values[j] = Formed<Type>(EdgeValue<Type>(LaneTaps{rows, j}, a, b), f);
        DibPixel* line = out + m0;
        for (int32_t p = 0; p < count; ++p) {
            line[p].blue = static_cast<uint8_t>(values[3 * p]);
            line[p].green = static_cast<uint8_t>(values[3 * p + 1]);
            line[p].red = static_cast<uint8_t>(values[3 * p + 2]);
        }
    }
}

template <int32_t... Types>
void RunEdgeType(int32_t type, DibPixel* const* window, DibPixel* out, int32_t n, int32_t a, int32_t b, int32_t f,
                 std::integer_sequence<int32_t, Types...>) {
    ((type == Types ? EdgeLine<Types>(window, out, n, a, b, f) : void()), ...);
}

}  // namespace

void CFilterEngine::EdgeOperator(int32_t type, int32_t distance, int32_t strength) {
    if (!running) {
        if (type == kEdgeEmboss || type == kEdgeRoberts) {
            strength *= 2;
            distance -= 1;
        }
        AddStage3(&CFilterEngine::EdgeOperator, 1, 1, 1, type, distance, strength);
        // Line-local: reads its window alone.
        MarkLineLocal(1);
        return;
    }
    const int32_t n = CopyInputLine(*this);
    if (n == 0 || type < kEdgeEmboss || type > kEdgeDeadZone) return;
    const int32_t a = std::clamp(distance, 0, kWindowRadiusMax);
    const int32_t b = std::max(a, 1);
    RunEdgeType(type, window, outputLine, n, a, b, PercentFactor(strength),
                std::make_integer_sequence<int32_t, kEdgeDeadZone + 1>{});
}
