#pragma once
// Where the next randomly placed dabs of the brush painter land, read ahead
// from the run-time generator so that their pixels can be asked for early.

#include <cstdint>

#include "imagelib/numeric.h"
#include "imagelib/packed_dib.h"

// The run-time library generator 0 .. kSteps - 1 steps on, each as one map.
struct CrtJumps {
    static constexpr int32_t kSteps = 32;
    CrtRandom::CrtSkip jumps[kSteps];
    constexpr CrtJumps() {
        for (int32_t n = 0; n < kSteps; ++n) jumps[n] = CrtRandom::CrtSkip::Of(static_cast<uint64_t>(n));
    }
    // The number the nth draw from state gives (n < kSteps).
    constexpr int32_t DrawAfter(uint32_t state, int32_t n) const {
        return static_cast<int32_t>((jumps[n].Apply(state) >> 16) & 0x7FFFu);
    }
};
inline constexpr CrtJumps kCrtJumps{};

// Randomly placed dabs read their pixel from anywhere in the image, and
// most of those reads would wait for the memory. Where the next dabs land is
// known from the generator as long as no stroke draws from it in between and
// each dab draws as many numbers as the last one: the pixels of the dabs
// that far ahead are asked for early. After a stroke, or a dab that drew
// otherwise, all of them are asked for again. (Asking for the rows under
// the tips of the strokes ahead as well costs more than it saves.)
class DabLookahead {
public:
    static constexpr int32_t kDabsAhead = 8;
    static_assert(3 * kDabsAhead + 2 < CrtJumps::kSteps);

    // Calls prefetch(x, y) with the image position of each dab ahead not yet
    // asked for. Always inline: the compiler counts a function that only
    // prefetches as free of effects and drops its calls.
    template <typename Place, typename Prefetch>
    [[gnu::always_inline]] void Ask(const DibArea& area, Place place, Prefetch prefetch) {
        const uint32_t state = CrtGlobalRandom().State();
        for (int32_t d = asked_ ? kDabsAhead : 1; d <= kDabsAhead; ++d) {
            const int32_t n = d * draws_;
            const int32_t x = place(kCrtJumps.DrawAfter(state, n + 1), area.width);
            const int32_t y = place(kCrtJumps.DrawAfter(state, n + 2), area.height);
            prefetch(area.left + x, area.top + y);
        }
        asked_ = true;
    }
    // The dab drew this many numbers.
    void Drew(int32_t draws) {
        if (draws != draws_) asked_ = false;
        draws_ = draws;
    }
    // A stroke drew an unknown count of numbers.
    void Lost() { asked_ = false; }

private:
    int32_t draws_ = 3;
    bool asked_ = false;
};
