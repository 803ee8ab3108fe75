#pragma once
// Numeric helpers shared by every module.
//
// The system's arithmetic is 32-bit with wrap-around (every target is built
// with -fwrapv) and truncating division. Doubles become integers only through
// TruncToInt32, and random numbers come only from the filter engine's own
// generator or from CrtRandom below, never from rand() or <random>.

#include <cstdint>
#include <limits>

// Truncates toward zero like a C cast, but is defined for every input: NaN
// and values outside the int32_t range give INT32_MIN, the "integer
// indefinite" value an x86 conversion produces.
constexpr int32_t TruncToInt32(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// The C run-time library's generator, whose exact sequence some stages rely
// on: state = state * 214013 + 2531011, result (state >> 16) & 0x7FFF.
// glibc's rand() is a different generator and must never be used instead.
class CrtRandom {
public:
    static constexpr int32_t kMax = 0x7FFF;

    constexpr explicit CrtRandom(uint32_t seed = 1) : state_(seed) {}
    constexpr void Seed(uint32_t seed) { state_ = seed; }
    constexpr int32_t Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int32_t>((state_ >> 16) & 0x7FFFu);
    }
    constexpr uint32_t State() const { return state_; }
    // Moves on by `draws` steps at once, as that many Next() calls would.
    constexpr void Skip(uint64_t draws) { state_ = CrtSkip::Of(draws).Apply(state_); }

    // `draws` steps of the generator as one affine map of the state, made
    // by squaring in O(log draws).
    struct CrtSkip {
        uint32_t multiplier = 1;
        uint32_t increment = 0;

        constexpr uint32_t Apply(uint32_t state) const { return state * multiplier + increment; }
        static constexpr CrtSkip Of(uint64_t draws) {
            CrtSkip result;
            CrtSkip power{214013u, 2531011u};
            for (; draws != 0; draws >>= 1) {
                // The powers of one map commute, so the order of the two is free.
                if ((draws & 1) != 0) result = {result.multiplier * power.multiplier, power.Apply(result.increment)};
                power = {power.multiplier * power.multiplier, power.Apply(power.increment)};
            }
            return result;
        }
    };

private:
    uint32_t state_;
};

// The program-wide instance behind CrtSrand/CrtRand, for code written
// against the run-time library's global srand/rand pair.
CrtRandom& CrtGlobalRandom();
inline void CrtSrand(uint32_t seed) { CrtGlobalRandom().Seed(seed); }
inline int32_t CrtRand() { return CrtGlobalRandom().Next(); }
