#pragma once
// GrowCut: cutting an object out of an image by seeded region growing. The
// user marks object pixels and background pixels; labels and strengths
// spread from them over the eight neighbours, each attack weakened by the
// colour difference, and the labels become the image's alpha channel.

#include <array>
#include <cstdint>
#include <string>

#include "imagelib/packed_dib.h"

constexpr int32_t kGrowCutSeedSlots = 1024;
// x and y of an empty slot.
constexpr int32_t kGrowCutEmptySlot = static_cast<int32_t>(0x88888888u);
// Passes of one run at most.
constexpr int32_t kGrowCutMaxPasses = 128;
// A click this close (either way) to a seed removes it.
constexpr int32_t kGrowCutSeedReach = 3;

struct GrowCutSeed {
    int32_t x = kGrowCutEmptySlot;  // display coordinates
    int32_t y = kGrowCutEmptySlot;
    int32_t exclude = 0;             // 1 = background
    bool Empty() const { return x == kGrowCutEmptySlot && y == kGrowCutEmptySlot; }
};

class GrowCutSeeds {
public:
    GrowCutSeeds() { Reset(); }
    void Reset();
    // Removes the first seed within reach of (x, y), or else puts a new
    // seed in the first empty slot; nothing when every slot is used.
    void Toggle(int32_t x, int32_t y, int32_t exclude);
    const std::array<GrowCutSeed, kGrowCutSeedSlots>& Slots() const { return slots_; }
    int32_t Count() const;

private:
    std::array<GrowCutSeed, kGrowCutSeedSlots> slots_;
};

enum class GrowCutStatus { kDone, kCancelled, kRefused };

struct GrowCutOutcome {
    GrowCutStatus status = GrowCutStatus::kRefused;
    int32_t activePixels = 0;
    int64_t pixels = 0;
    int32_t passes = 0;
    // "active/all (ratio)" for the status bar after a finished run.
    std::string statusText;
};

// Runs GrowCut over image with the seeds (display coordinates minus the
// layer offset give image pixels). Returns a new 32-bit image (caller owns)
// whose alpha is 255 on the object and 0 elsewhere, or nullptr when the run
// was cancelled through the progress tick or refused: no image, or an image
// whose working arrays would not fit in half the physical memory.
PackedDib* RunGrowCut(PackedDib* image, const GrowCutSeeds& seeds, int32_t offsetX, int32_t offsetY,
                      GrowCutOutcome* outcome);

// Whether a run over width x height pixels may allocate its arrays.
bool GrowCutFitsMemory(int64_t width, int64_t height);
