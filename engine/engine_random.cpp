#include <climits>
#include <utility>

#include "engine/filter_engine.h"
#include "engine/random_seed.h"

namespace {

constexpr int32_t kLowSeedMask = kSeedSquareMask | 1;
// The low bits must be a whole number of bits the square depends on alone,
// and the state below bit 30 must hold them with a square added in int32.
static_assert((kLowSeedMask & (kLowSeedMask + 1)) == 0 && (kSeedKeepMask & (kSeedKeepMask + 1)) == 0);
static_assert((kSeedKeepMask & kLowSeedMask) == kLowSeedMask);
static_assert(int64_t{kSeedKeepMask} + int64_t{kLowSeedMask} * kLowSeedMask <= INT32_MAX);

uint32_t SquareOf(int32_t low) {
    const uint32_t m = static_cast<uint32_t>((low & kSeedSquareMask) | 1);
    return m * m;
}

}  // namespace

RandomSeedJump::RandomSeedJump(int32_t start) : start_(start) {
    const uint32_t keep = kSeedKeepMask;
    std::vector<int32_t> seenAt(static_cast<size_t>(kLowSeedMask) + 1, -1);
    int32_t low = start & kLowSeedMask;
    uint32_t sum = 0;
    while (seenAt[static_cast<size_t>(low)] < 0) {
        seenAt[static_cast<size_t>(low)] = static_cast<int32_t>(low_.size());
        low_.push_back(static_cast<uint16_t>(low));
        sums_.push_back(sum);
        const uint32_t square = SquareOf(low);
        sum = (sum + square) & keep;
        low = static_cast<int32_t>((static_cast<uint32_t>(low) + square) & kLowSeedMask);
    }
    sums_.push_back(sum);
    cycleStart_ = seenAt[static_cast<size_t>(low)];
    cycleLength_ = static_cast<int64_t>(low_.size()) - cycleStart_;
}

int32_t RandomSeedJump::StateAfter(int64_t draws) const {
    if (draws <= 0) return start_;
    // The last draw's own state, as its walk position and the laps of the
    // cycle before it; each lap adds the cycle's squares once more.
    const int64_t last = draws - 1;
    int64_t at = last;
    uint32_t laps = 0;
    if (last >= cycleStart_) {
        at = cycleStart_ + (last - cycleStart_) % cycleLength_;
        laps = static_cast<uint32_t>((last - cycleStart_) / cycleLength_);
    }
    const uint32_t lap = sums_[static_cast<size_t>(cycleStart_ + cycleLength_)] - sums_[static_cast<size_t>(cycleStart_)];
    const uint32_t sum = sums_[static_cast<size_t>(at)] + laps * lap;
    const uint32_t kept = (static_cast<uint32_t>(start_) + sum) & static_cast<uint32_t>(kSeedKeepMask);
    return static_cast<int32_t>(kept + SquareOf(low_[static_cast<size_t>(at)]));
}

void RandomPermutationFrom(int32_t& state, int32_t* values, int32_t count) {
    if (values == nullptr) return;
    for (int32_t i = 0; i < count; ++i) values[i] = i;
    // Each position is swapped with a strictly later one, so the result is
    // one single cycle through all positions.
    for (int32_t j = 1; j < count; ++j) {
        const int64_t span = int64_t{97} * (count - j);
        state = NextRandomSeed(state);
        const int64_t ahead = (state % span) / 97;
        std::swap(values[j - 1], values[j + ahead]);
    }
}

void CFilterEngine::RandomPermutation(int32_t* values, int32_t count) {
    RandomPermutationFrom(randomState, values, count);
}
