#pragma once
// A per-run table that starts with a 360-colour hue ramp and goes on with
// the stage's own records, for the generators that colour by a ramp.

#include <cstddef>
#include <cstdint>

#include "engine/filter_engine.h"
#include "engine/stage_tables.h"

constexpr int32_t kHueRampEntries = 360;

template <typename T>
struct RampWithRecords {
    DibPixel* ramp;  // kHueRampEntries colours
    T* records;      // count records after the ramp
};

// The ramp's bytes, rounded up so that the records after it are aligned.
constexpr size_t kRampBytes = (kHueRampEntries * sizeof(DibPixel) + alignof(std::max_align_t) - 1) /
                              alignof(std::max_align_t) * alignof(std::max_align_t);

// True when the ramp and count records of T fit the stage scratch, which
// every engine has of its own (a larger table is in a run block).
template <typename T>
constexpr bool RampTableFitsScratch(size_t count) {
    return FitsStageScratch<T>(count, kRampBytes);
}

// The ramp and count records of T in one stage table; both nullptr when
// the table cannot be made. Later lines get the same table back.
template <typename T>
RampWithRecords<T> RampTable(CFilterEngine& engine, size_t count) {
    if (count > (SIZE_MAX - kRampBytes) / sizeof(T)) return {nullptr, nullptr};
    uint8_t* block = StageTable<uint8_t>(engine, kRampBytes + count * sizeof(T));
    if (block == nullptr) return {nullptr, nullptr};
    return {reinterpret_cast<DibPixel*>(block), reinterpret_cast<T*>(block + kRampBytes)};
}
