#pragma once
// The special-effects catalogue: its four ranges of filters and the values a
// run-mode call reads, named as the filter rows name them.
//
//   S[k]   the integer value of slider k, counted from 1;
//   Sd[k]  its value as the dialog shows it (1.15 on a row with two decimals);
//   C1, C2 the check boxes (0 or 1); K1..K3 the combo indexes, K1 the blend;
//   CP     whether a centre point has been clicked in the preview.

#include <cstdint>

#include "engine/engine_aliases.h"
#include "filters/catalogue/catalogue_frame.h"
#include "filters/filter_params.h"

// The flag word of a slider shown with two decimals, in a link group of its own.
inline constexpr uint32_t kTwoDecimals = 0x40000100u;

extern const CatalogueRange kEffectLightsRange;    // 0..28: lights, scanning, magic circles, rings
extern const CatalogueRange kEffectEnergyRange;    // 29..59: balls, flashes, explosions, flames
extern const CatalogueRange kEffectElectricRange;  // 60..99: beams, ice, thunder, sparks, particles
extern const CatalogueRange kEffectWeatherRange;   // 100..149: shapes, lines, smoke, weather, water

struct EffectCall {
    explicit EffectCall(const FilterParams& p);

    // Greys (on false) or enables slider row, counted from 0.
    static void EnableRow(int32_t row, bool on);

    // The filters of each range, by index in the whole category.
    void Lights(int32_t index);
    void Energy(int32_t index);
    void Electric(int32_t index);
    void Weather(int32_t index);

    CFilterEngine& e;
    int32_t S[kSliderRowCount + 1] = {};
    double Sd[kSliderRowCount + 1] = {};
    int32_t C1;
    int32_t C2;
    int32_t K1;
    int32_t K2;
    int32_t K3;
    bool CP;
};
