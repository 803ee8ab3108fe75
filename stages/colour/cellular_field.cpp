#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"
#include "imagelib/numeric.h"
#include "stages/colour/cellular_noise.h"

// A grey cellular texture: pass 0 computes the field over the selection and
// its range, pass 1 stretches it to 0..255. Everything is single precision.

namespace {

constexpr float kRangeMinimumStart = 10000.0f;
constexpr float kRangeMaximumStart = 0.0f;
constexpr float kSmallestRange = 0.0001f;
constexpr float kOctaveWeight = 0.65f;
constexpr float kOctaveShift = 7.0f;
constexpr int32_t kListedOctaves = 64;

float OctaveWeight(int32_t octave) { return std::pow(kOctaveWeight, static_cast<float>(octave)); }

float Pow8(float value) {
    const float square = value * value;
    const float fourth = square * square;
    return fourth * fourth;
}

float Distance(float dx, float dy, int32_t type) {
    switch (type) {
        case 1: return std::fabs(dx) + std::fabs(dy);
        case 2: return std::max(std::fabs(dx), std::fabs(dy));
        case 3: return dx * dx + dy * dy + dx * dy;
        case 4: return Pow8(dx) + std::fabs(dy);
        case 5: return std::fabs(dx) + Pow8(dy);
        default: return dx * dx + dy * dy;
    }
}

// Keeps f1 <= f2 the two smallest distances seen so far.
inline void KeepNearestTwo(float distance, float* f1, float* f2) {
    if (distance < *f1) {
        if (*f1 < *f2) *f2 = *f1;
        *f1 = distance;
    } else if (distance < *f2) {
        *f2 = distance;
    }
}

float Combine(float f1, float f2, int32_t combination) {
    switch (combination) {
        case 0: return 1.0f - f1;
        case 1: return 1.0f - f2;
        case 2: return f2 - f1;
        case 3: return f1 + f2;
        case 4: return f1 - f2;
        case 5: return f1 * f2;
        case 6:
            if (f2 < f1) std::swap(f1, f2);
            return f2 == 0.0f ? 1.0f : 1.0f - f1 / f2;
        default: return 0.0f;
    }
}

// The two nearest distances to the nine points, in their cell order, with
// the metric fixed at compile time.
template <int32_t Type>
float NearestTwo(const CellularCellPoints& points, float x, float y, int32_t combination) {
    float f1 = FLT_MAX;
    float f2 = FLT_MAX;
    for (int32_t k = 0; k < points.count; ++k) {
        const float distance = Distance(x - points.px[k], y - points.py[k], Type);
        KeepNearestTwo(distance, &f1, &f2);
    }
    return Combine(f1, f2, combination);
}

// Refreshes points when (x, y) lies outside their cell, then measures.
template <int32_t Type>
float CachedNoise(const int32_t* table, float x, float y, int32_t combination, CellularCellPoints* points) {
    const int32_t ix = TruncToInt32(x);
    const int32_t iy = TruncToInt32(y);
    if (!points->filled || points->ix != ix || points->iy != iy) {
        const int32_t rowX = table[1];
        const int32_t rowY = table[2];
        int32_t k = 0;
        for (int32_t cx = ix - 1; cx <= ix + 1; ++cx) {
            for (int32_t cy = iy - 1; cy <= iy + 1; ++cy, ++k) {
                points->px[k] = static_cast<float>(cx) +
                                static_cast<float>(table[(table[(cy + rowX) & 255] + cx) & 255]) / 256.0f;
                points->py[k] = static_cast<float>(cy) +
                                static_cast<float>(table[(table[(cy + rowY) & 255] + cx) & 255]) / 256.0f;
            }
        }
        points->count = k;
        points->ix = ix;
        points->iy = iy;
        points->filled = true;
    }
    return NearestTwo<Type>(*points, x, y, combination);
}

// Calls body with the metric as a compile-time constant.
template <typename Body>
void WithMetric(int32_t distanceType, Body&& body) {
    switch (distanceType) {
        case 1: body(std::integral_constant<int32_t, 1>{}); break;
        case 2: body(std::integral_constant<int32_t, 2>{}); break;
        case 3: body(std::integral_constant<int32_t, 3>{}); break;
        case 4: body(std::integral_constant<int32_t, 4>{}); break;
        case 5: body(std::integral_constant<int32_t, 5>{}); break;
        default: body(std::integral_constant<int32_t, 0>{}); break;
    }
}

int64_t FieldBytes(const CFilterEngine& e) {
    return int64_t{e.selection.width} * e.selection.height * static_cast<int64_t>(sizeof(float));
}

// Pass 0's set-up: the shuffled table, drawn from the first line's random
// state, and the field, zeroed.
void SetUpCellularField(CFilterEngine& e) {
    if (e.lineLength <= 0) return;
    int32_t* table = e.colourState.cellularTable;
    for (int32_t k = 0; k < kCellularTableSize; ++k) table[k] = k;
    for (int32_t k = 0; k < kCellularTableSize; ++k) std::swap(table[k], table[e.StepRandomSeed() & 255]);
    e.AllocateRunBlock(kRunBlockOwnerCellularField, FieldBytes(e));
}

// Whether the lines of pass 0 met a value that does not compare (NaN), in
// the stage scratch of the engine that ran them.
int32_t& MetUnordered(const CFilterEngine& e) { return *reinterpret_cast<int32_t*>(e.stageScratch); }
static_assert(FitsStageScratch<int32_t>(1));

// Adds the range a later band of pass 0 gathered to the range of the lines
// before it. A NaN becomes the minimum and the next value replaces it, so
// after a band that met one the minimum is the band's own; a band after a
// NaN minimum starts the minimum from its first value, as every later band
// does (from a NaN) to keep that value for this case.
void MergeCellularRange(CFilterEngine& into, const CFilterEngine& from) {
    ColourStageState& to = into.colourState;
    const ColourStageState& band = from.colourState;
    if (MetUnordered(from) != 0 || (std::isnan(to.cellularMinimum) && !std::isnan(band.cellularMinimum))) {
        to.cellularMinimum = band.cellularMinimum;
    } else if (band.cellularMinimum < to.cellularMinimum) {
        to.cellularMinimum = band.cellularMinimum;
    }
    if (band.cellularMaximum > to.cellularMaximum) to.cellularMaximum = band.cellularMaximum;
}

}  // namespace

float CellularNoiseCached(const int32_t* table, float x, float y, int32_t distanceType, int32_t combination,
                          CellularCellPoints* points) {
    float value = 0.0f;
    WithMetric(distanceType, [&](auto type) { value = CachedNoise<decltype(type)::value>(table, x, y, combination, points); });
    return value;
}

float CellularNoise(const int32_t* table, float x, float y, int32_t distanceType, int32_t combination) {
    const int32_t ix = TruncToInt32(x);
    const int32_t iy = TruncToInt32(y);
    const int32_t rowX = table[1];
    const int32_t rowY = table[2];
    float f1 = FLT_MAX;
    float f2 = FLT_MAX;
    for (int32_t cx = ix - 1; cx <= ix + 1; ++cx) {
        for (int32_t cy = iy - 1; cy <= iy + 1; ++cy) {
            const float px = static_cast<float>(cx) +
                             static_cast<float>(table[(table[(cy + rowX) & 255] + cx) & 255]) / 256.0f;
            const float py = static_cast<float>(cy) +
                             static_cast<float>(table[(table[(cy + rowY) & 255] + cx) & 255]) / 256.0f;
            const float distance = Distance(x - px, y - py, distanceType);
            KeepNearestTwo(distance, &f1, &f2);
        }
    }
    return Combine(f1, f2, combination);
}

void CFilterEngine::CellularField(int32_t distanceType, int32_t combination, int32_t octaves, int32_t scale) {
    if (!running) {
        AddStage4(&CFilterEngine::CellularField, 2, 1, 1, distanceType, combination, octaves, scale);
        // Both passes run in bands: a point's value depends on its position
        // and the table alone, and each line works only its own points of
        // the field. The table and the field are pass 0's set-up, made once
        // before its bands split; the range is gathered band by band and
        // merged in line order before pass 1 stretches by it.
        MarkLineLocal(2);
        StageRecord(stageCount - 2).setUp = &SetUpCellularField;
        MarkGathering(2, &MergeCellularRange);
        return;
    }
    const int32_t n = lineLength;
    if (n <= 0) return;
    // Both passes start from the line as it is, so a field that could not
    // be allocated leaves the image untouched.
    std::memcpy(outputLine, inputLine, static_cast<size_t>(n) * sizeof(DibPixel));
    ColourStageState& state = colourState;
    const int64_t width = selection.width;

    if (passIndex == 0 && firstLine) {
        SetUpOnFirstLine(&SetUpCellularField);
        // Each band gathers the range of its own lines. The pass's first
        // line starts from the range's opening values; a later band's first
        // line starts the minimum from no value at all (a NaN, which its
        // first value replaces), which the merge needs after a NaN minimum.
        state.cellularMinimum = lineIndex == 0 ? kRangeMinimumStart : std::numeric_limits<float>::quiet_NaN();
        state.cellularMaximum = kRangeMaximumStart;
        MetUnordered(*this) = 0;
    }
    float* field = static_cast<float*>(RunBlockOf(kRunBlockOwnerCellularField, FieldBytes(*this)));
    if (field == nullptr) return;
    const auto fieldIndex = [&](int32_t j) {
        return (int64_t{lineY} + int64_t{j} * stepY) * width + lineX + int64_t{j} * stepX;
    };

    if (passIndex == 0) {
        const float f = static_cast<float>(scale) * 0.01f / static_cast<float>(std::min(selection.width, selection.height));
        // Weight 0.65^i and frequency f x 2^i of the first octaves, once per line.
        const int32_t listed = std::clamp(octaves, 0, kListedOctaves);
        float weights[kListedOctaves];
        float frequencies[kListedOctaves];
        for (int32_t i = 0; i < listed; ++i) {
            weights[i] = OctaveWeight(i);
            frequencies[i] = f * std::ldexp(1.0f, i);
        }
        // Neighbouring points of a line mostly share their cell in every
        // listed octave, so each octave keeps its cell's feature points.
        CellularCellPoints cells[kListedOctaves];
        const int32_t* table = state.cellularTable;
        WithMetric(distanceType, [&](auto type) {
            for (int32_t j = 0; j < n; ++j) {
                const float x = static_cast<float>(lineX + j * stepX);
                const float y = static_cast<float>(lineY + j * stepY);
                float value = 0.0f;
                for (int32_t i = 0; i < octaves; ++i) {
                    const float weight = i < listed ? weights[i] : OctaveWeight(i);
                    const float frequency = i < listed ? frequencies[i] : f * std::ldexp(1.0f, i);
                    const float shift = kOctaveShift * static_cast<float>(i);
                    const float cx = shift + x * frequency;
                    const float cy = shift + y * frequency;
                    value += weight * (i < listed ? CachedNoise<decltype(type)::value>(table, cx, cy, combination, &cells[i])
                                                  : CellularNoise(table, cx, cy, distanceType, combination));
                }
                field[fieldIndex(j)] = value;
                // A value that does not compare (NaN) becomes the minimum.
                if (!(value >= state.cellularMinimum)) state.cellularMinimum = value;
                if (std::isnan(value)) MetUnordered(*this) = 1;
                if (value > state.cellularMaximum) state.cellularMaximum = value;
            }
        });
        return;
    }

    float range = state.cellularMaximum - state.cellularMinimum;
    if (range < kSmallestRange) range = kSmallestRange;
    for (int32_t j = 0; j < n; ++j) {
        float& value = field[fieldIndex(j)];
        value -= state.cellularMinimum;
        const uint8_t grey = static_cast<uint8_t>(std::clamp(TruncToInt32(255.0f * value / range), 0, 255));
        DibPixel& out = outputLine[j];
        out.blue = out.green = out.red = grey;
    }
}
