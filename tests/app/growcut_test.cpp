/*
 * These tests cover RunGrowCut, a seeded region-growing labelling. It returns a 32-bit picture
 * whose alpha is 255 on the object and 0 elsewhere, and fills a GrowCutOutcome with status, pass
 * count and status text. GrowCutSeeds holds the seeds, which Toggle adds or removes, and
 * RunGrowCut takes them with an offset between seed and layer coordinates. Progress callbacks
 * registered globally can cancel a run. The last test repeats the automaton in plain code and
 * requires the same alpha for every pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/growcut.h"
#include "imagelib/numeric.h"
#include "imagelib/work_buffer.h"
#include "imagelib/pixel_runs.h"
#include "imagelib/progress.h"
#include "tests/support/pixel_at.h"

namespace {

// Left half dark, right half light, with the given step between them.
DibPtr TwoHalves(int32_t w, int32_t h, uint8_t left, uint8_t right, uint8_t alpha = 255) {
    // The picture is 32 bits with every channel equal to the chosen grey and the given alpha. With
    // w = 10, columns 0..4 take the left value and columns 5..9 the right.
    DibPtr image(DibCreate(w, h, 32, kDibCreateFillZero));
    DibInfo info{};
    DibGetInfo(image.get(), &info);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t v = x < w / 2 ? left : right;
            const DibPixel p{v, v, v, alpha, 0, 0};
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    return image;
}

// Counts pixels labelled as object, that is, alpha exactly 255.
int32_t OpaqueCount(PackedDib* image, int32_t w, int32_t h) {
    int32_t n = 0;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) n += PixelAt(image, x, y).alpha == 255;
    }
    return n;
}

TEST(GrowCut, NoSeedsMakesEverythingTransparent) {
    DibPtr image = TwoHalves(8, 6, 10, 200);
    GrowCutSeeds seeds;
    GrowCutOutcome outcome;
    DibPtr result(RunGrowCut(image.get(), seeds, 0, 0, &outcome));
    ASSERT_TRUE(result);
    EXPECT_EQ(OpaqueCount(result.get(), 8, 6), 0);
    // 48 is 8 × 6 pixels, none of them labelled, and a single pass still runs.
    EXPECT_EQ(outcome.statusText, "0/48 (0.000000)");
    EXPECT_EQ(outcome.passes, 1);
}

TEST(GrowCut, AFullRangeStepStopsTheObject) {
    // The result sets its own alpha, so an input alpha of 0 does not carry over.
    DibPtr image = TwoHalves(10, 6, 0, 255, 0);  // transparent before: replaced
    GrowCutSeeds seeds;
    // The third argument is 0 for an object seed and nonzero for a background seed, as
    // ReferenceLabels reads it.
    seeds.Toggle(2, 3, 0);
    GrowCutOutcome outcome;
    DibPtr result(RunGrowCut(image.get(), seeds, 0, 0, &outcome));
    ASSERT_TRUE(result);
    // 30 is 5 columns × 6 rows: growth from the seed fills the dark half and stops at the 0-to-255
    // step.
    EXPECT_EQ(OpaqueCount(result.get(), 10, 6), 30);  // the whole left half and nothing more
    EXPECT_EQ(PixelAt(result.get(), 4, 0).alpha, 255);
    EXPECT_EQ(PixelAt(result.get(), 5, 0).alpha, 0);
    EXPECT_EQ(outcome.status, GrowCutStatus::kDone);

    // A background seed on the right takes its half; the object keeps its own.
    seeds.Toggle(8, 3, 1);
    DibPtr both(RunGrowCut(image.get(), seeds, 0, 0, &outcome));
    EXPECT_EQ(OpaqueCount(both.get(), 10, 6), 30);
}

TEST(GrowCut, SeedsToggleCapAndOffsets) {
    GrowCutSeeds seeds;
    seeds.Toggle(10, 10, 0);
    EXPECT_EQ(seeds.Count(), 1);
    // A toggle within 3 pixels of an existing seed in both x and y removes that seed, whatever its
    // kind.
    seeds.Toggle(13, 7, 1);  // within 3 both ways: removes
    EXPECT_EQ(seeds.Count(), 0);
    seeds.Toggle(10, 10, 0);
    // A distance of 4 in x is outside the removal window, so this toggle adds a seed.
    seeds.Toggle(14, 10, 1);  // 4 away: a second seed
    EXPECT_EQ(seeds.Count(), 2);
    seeds.Reset();
    // Seeds 10 apart never remove each other, so the extra toggle past the last slot is simply
    // dropped. The last kept seed is at (kGrowCutSeedSlots − 1) × 10.
    for (int32_t i = 0; i < kGrowCutSeedSlots + 1; ++i) seeds.Toggle(i * 10, 0, 0);
    EXPECT_EQ(seeds.Count(), kGrowCutSeedSlots);
    EXPECT_EQ(seeds.Slots().back().x, (kGrowCutSeedSlots - 1) * 10);

    // A corner seed sets its clamped block; seeds outside the layer count not.
    DibPtr image = TwoHalves(6, 6, 0, 255);
    GrowCutSeeds corner;
    // The offset 100 is subtracted from each seed, so its 3×3 block is clamped to rows and columns
    // 4..5.
    corner.Toggle(105, 105, 1);  // (5, 5) after the offset
    corner.Toggle(50, 50, 0);    // outside
    GrowCutOutcome outcome;
    DibPtr result(RunGrowCut(image.get(), corner, 100, 100, &outcome));
    ASSERT_TRUE(result);
    // Only the background seed lies on the layer; with no object seed, no pixel becomes opaque.
    EXPECT_EQ(OpaqueCount(result.get(), 6, 6), 0);
}

// The tick callback returns 1, which makes RunGrowCut give up with kCancelled.
int32_t CancelTick() { return 1; }
void NoBegin(int32_t) {}
void NoEnd() {}

TEST(GrowCut, CancelLeavesNoResult) {
    DibPtr image = TwoHalves(6, 6, 0, 20);
    GrowCutSeeds seeds;
    seeds.Toggle(1, 1, 0);
    ProgressSetCallbacks(NoBegin, CancelTick, NoEnd);
    GrowCutOutcome outcome;
    DibPtr result(RunGrowCut(image.get(), seeds, 0, 0, &outcome));
    // The callbacks are global, so they are cleared before any assertion can end the test. Later
    // runs are then not cancelled.
    ProgressSetCallbacks(nullptr, nullptr, nullptr);
    EXPECT_FALSE(result);
    EXPECT_EQ(outcome.status, GrowCutStatus::kCancelled);
    // A cancelled run leaves both the seed list and the input picture untouched.
    EXPECT_EQ(seeds.Count(), 1);
    EXPECT_EQ(PixelAt(image.get(), 1, 1).alpha, 255);
}

TEST(GrowCut, OversizedRunsAreRefused) {
    // int64 sides keep the product from overflowing: 2^24 × 2^24 = 2^48 pixels is refused.
    EXPECT_TRUE(GrowCutFitsMemory(100, 100));
    EXPECT_FALSE(GrowCutFitsMemory(int64_t{1} << 24, int64_t{1} << 24));
}

}  // namespace

namespace {

// GrowCut as written, with whole-array copies after each pass, for
// comparing labels on a small noisy picture.
std::vector<int32_t> ReferenceLabels(PackedDib* image, int32_t w, int32_t h, const std::vector<GrowCutSeed>& seeds) {
    // Colours are stored per pixel as int blue, green, red triples, so channel differences can be
    // squared without byte wrap-around.
    std::vector<int32_t> colour(static_cast<size_t>(w * h) * 3);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const DibPixel p = PixelAt(image, x, y);
            colour[static_cast<size_t>((y * w + x) * 3)] = p.blue;
            colour[static_cast<size_t>((y * w + x) * 3 + 1)] = p.green;
            colour[static_cast<size_t>((y * w + x) * 3 + 2)] = p.red;
        }
    }
    // Labels are +1 for object, −1 for background and 0 for unreached. Strength runs from 0 to 1.
    std::vector<double> label(static_cast<size_t>(w * h), 0), strength(label.size(), 0);
    std::vector<int32_t> active(label.size(), 0);
    // Each seed marks its 3×3 block, clamped to the picture. A seed at (0, 0) therefore sets only
    // (0, 0), (1, 0), (0, 1) and (1, 1), some of them several times.
    for (const GrowCutSeed& s : seeds) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t x = std::clamp(s.x + dx, 0, w - 1), y = std::clamp(s.y + dy, 0, h - 1);
                label[static_cast<size_t>(y * w + x)] = s.exclude != 0 ? -1.0 : 1.0;
                strength[static_cast<size_t>(y * w + x)] = 1.0;
                active[static_cast<size_t>(y * w + x)] = 1;
            }
        }
    }
    // Neighbours are visited row by row, starting from the upper left.
    const int32_t order[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int32_t pass = 0; pass < kGrowCutMaxPasses; ++pass) {
        // Reads within a pass use label and strength from the end of the previous pass. Writes go
        // to the copies, so the order of pixels does not change the outcome.
        std::vector<double> nextLabel = label, nextStrength = strength;
        bool changed = false;
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const size_t p = static_cast<size_t>(y * w + x);
                // Pixels that are not active are not attacked in this pass.
                if (active[p] == 0) continue;
                // A pixel stays active only while its old strength is below 1. A seed cell, at
                // 1.0, is switched off on its first visit.
                active[p] = strength[p] < 1.0;
                for (const auto& o : order) {
                    const int32_t qx = x + o[0], qy = y + o[1];
                    if (qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
                    const size_t q = static_cast<size_t>(qy * w + qx);
                    int32_t d2 = 0;
                    for (int32_t c = 0; c < 3; ++c) d2 += (colour[p * 3 + c] - colour[q * 3 + c]) * (colour[p * 3 + c] - colour[q * 3 + c]);
                    // The attack is the neighbour's strength, reduced in proportion to the squared
                    // colour distance; equal colours pass the full strength. A winning attack
                    // copies the neighbour's label and sets the attack as the new strength.
                    const double attack = (1 - d2 * 5.126233499935922e-6) * strength[q];
                    if (attack > strength[p]) {
                        nextLabel[p] = label[q];
                        nextStrength[p] = attack;
                        changed = true;
                    }
                    // The attacking neighbour is marked active only while its own strength is
                    // below 1.
                    active[q] = strength[q] < 1.0;
                }
            }
        }
        label = nextLabel;
        strength = nextStrength;
        // The loop ends on the first pass with no change, or after kGrowCutMaxPasses passes.
        if (!changed) break;
    }
    std::vector<int32_t> alpha(label.size());
    // Only labels of +1 reach 0.5, so background (−1) and unreached (0) pixels both get alpha 0.
    for (size_t i = 0; i < label.size(); ++i) alpha[i] = label[i] >= 0.5 ? 255 : 0;
    return alpha;
}

TEST(GrowCut, MatchesTheAutomatonAsWrittenOnANoisyPicture) {
    const int32_t w = 23, h = 17;
    // A 24-bit picture: the 32-bit copy converts through the work buffer.
    if (WorkBuffer() == nullptr) {
        ASSERT_NE(WorkBufferAlloc(), nullptr);
    }
    DibPtr image(DibCreate(w, h, 24, kDibCreateFillZero));
    DibInfo info{};
    ASSERT_TRUE(DibGetInfo(image.get(), &info));
    // A fixed seed gives the same noise on every run. Blue and green rise from the base by 0..39
    // while red falls by 0..39, so base 40 leaves red between 1 and 40 without wrapping.
    CrtRandom random(99);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t base = x < 11 ? 40 : 200;
            const DibPixel p{static_cast<uint8_t>(base + random.Next() % 40), static_cast<uint8_t>(base + random.Next() % 40),
                             static_cast<uint8_t>(base - random.Next() % 40), 255, 0, 0};
            DibWritePixels(&info, x, y, DibRunWord(1, 1), kRunRect, &p);
        }
    }
    GrowCutSeeds seeds;
    // The seed at (0, 0) checks that a clamped corner block matches the reference.
    const std::vector<GrowCutSeed> placed = {{3, 8, 0}, {19, 2, 1}, {20, 14, 1}, {0, 0, 0}};
    for (const GrowCutSeed& s : placed) seeds.Toggle(s.x, s.y, s.exclude);
    GrowCutOutcome outcome;
    DibPtr result(RunGrowCut(image.get(), seeds, 0, 0, &outcome));
    ASSERT_TRUE(result) << static_cast<int>(outcome.status);
    // The reference uses the same seed list and the unchanged input picture.
    const std::vector<int32_t> expected = ReferenceLabels(image.get(), w, h, placed);
    int32_t differing = 0;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) differing += PixelAt(result.get(), x, y).alpha != expected[static_cast<size_t>(y * w + x)];
    }
    // Every pixel must agree with the reference, and at least one must be object.
    EXPECT_EQ(differing, 0);
    EXPECT_GT(OpaqueCount(result.get(), w, h), 0);
}

}  // namespace
